// The player's settings the browser remembers (local storage): each a switch, off until the
// player turns it on ('sound', 'moveNumbers'). Where the storage is turned off or full the
// switch still works, for this page only. A switch is a button with aria-pressed.
import {storage} from './kept-game.js';

const kKey = 'ishioki-settings';

// The settings remembered, from the stored text: {name: true} for each switch turned on.
export function readSettings(text) {
  try {
    const settings = JSON.parse(text);
    if (settings === null || typeof settings !== 'object' || Array.isArray(settings)) return {};
    return Object.fromEntries(Object.entries(settings).filter(([, on]) => on === true));
  } catch (e) {
    return {};
  }
}

function remembered() {
  try {
    return readSettings(storage('localStorage').getItem(kKey));
  } catch (e) {
    return {};
  }
}

function remember(name, on) {
  try {
    const settings = {...remembered(), [name]: on};
    storage('localStorage').setItem(kKey, JSON.stringify(readSettings(JSON.stringify(settings))));
  } catch (e) {
    // not remembered: the switch holds for this page
  }
}

// Wires the switch `button` to the setting `name`: shown as remembered, `changed(on,
// pressed)` told at once (pressed false) and at each press (pressed true). Gives a function that tells whether it is on.
export function setUpSwitch(button, name, changed) {
  let on = remembered()[name] === true;
  const show = (pressed) => {
    button.setAttribute('aria-pressed', String(on));
    changed(on, pressed);
  };
  button.addEventListener('click', () => {
    on = !on;
    remember(name, on);
    show(true);
  });
  show(false);
  return () => on;
}
