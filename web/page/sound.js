// The page's sounds, made by Web Audio (an oscillator: no sound file): a short tick when the
// program has placed a stone, a low buzz when it refused a square. Which one is decided here
// from what the program said (program-text.js); nothing sounds for a game given back.
import {kRefusal, readBoards} from './program-text.js';
import {setUpSwitch} from './settings.js';

// Each sound: the oscillator's wave and pitch (Hz), its length (s) and loudness (0 to 1).
export const kSounds = {
  stone: {wave: 'triangle', pitch: 880, seconds: 0.07, loudness: 0.3},
  refusal: {wave: 'square', pitch: 160, seconds: 0.18, loudness: 0.12},
};

// The sound for what the program wrote before it waited again (`said`), or null: a refusal
// that is its last word; else a board it drew with a stone on it (a move placed, the last of
// moves pasted at once); nothing for a game given back (`restored`), nor for a new game's
// empty board.
export function soundFor({said, restored}) {
  if (restored) return null;
  const boards = readBoards(said);
  const last = boards[boards.length - 1];
  if (said.lastIndexOf(kRefusal) > (last ? last.at : -1)) return 'refusal';
  const stone = last && last.board.some((row) => row.some((s) => s === '●' || s === '○'));
  return stone ? 'stone' : null;
}

// Plays the sounds while `isOn()`. A browser starts audio only after a gesture of the
// player's, so that the audio is made (or woken) at the switch's press and at each tap or key
// while the sound is on; a sound asked for before that is not heard.
export function makeSounds(isOn) {
  let context = null;

  function wake() {
    if (!isOn()) return;
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) return;
    try {
      if (!context) context = new Context();
      if (context.state === 'suspended') context.resume().catch(() => {});
    } catch (e) {
      context = null; // no audio here: the game goes on in silence
    }
  }

  function play(name) {
    const sound = kSounds[name];
    if (!sound || !isOn() || !context || context.state !== 'running') return false;
    const now = context.currentTime;
    const oscillator = context.createOscillator();
    const gain = context.createGain();
    oscillator.type = sound.wave;
    oscillator.frequency.value = sound.pitch;
    gain.gain.setValueAtTime(sound.loudness, now);
    gain.gain.exponentialRampToValueAtTime(0.001, now + sound.seconds);
    oscillator.connect(gain).connect(context.destination);
    oscillator.start(now);
    oscillator.stop(now + sound.seconds);
    return true;
  }

  for (const name of ['pointerdown', 'keydown']) {
    document.addEventListener(name, wake, {capture: true, passive: true});
  }
  return {wake, play};
}

// Wires the sound's switch (settings.js, off until turned on) to the sounds of the program's
// waits.
export function setUpSound(runner) {
  const button = document.getElementById('sound-switch');
  let on = false;
  const sounds = makeSounds(() => on);
  setUpSwitch(button, 'sound', (turnedOn, pressed) => {
    on = turnedOn;
    if (pressed) sounds.wake(); // the player's press: audio may start
  });
  runner.events.addEventListener('waiting', (event) => {
    const name = soundFor(event.detail);
    if (name) sounds.play(name);
  });
}
