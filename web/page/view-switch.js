// The switch between the two views: the board view (the default on touch screens and narrow
// windows, as page.css puts it first) and the terminal view. Once the switch is used its
// choice holds, and the style sheet shows it (#play's data-view). A browser that cannot make
// the terminal plays in the board view, and says so where the switch was.
import {otherView, switchWords, viewShown} from './views.js';
import {showWord} from './words-shown.js';

const boardFirst = window.matchMedia('(max-width: 700px), (pointer: coarse)'); // as page.css

// `onSwitch(view)` is called after each use of the switch, with the view now shown.
export function makeViewSwitch(onSwitch) {
  const play = document.getElementById('play');
  const button = document.getElementById('view-switch');
  let switched = null; // the view the switch chose; until it is used, the style sheet's

  function view() {
    return viewShown(switched, boardFirst.matches);
  }

  function label() {
    const {text, pressed} = switchWords(view());
    showWord(button, text);
    button.setAttribute('aria-pressed', String(pressed));
  }

  function choose(chosen) {
    switched = chosen;
    play.dataset.view = switched;
  }

  function switchView() {
    choose(otherView(view()));
    label();
    onSwitch(switched);
  }

  function cannotShowTerminal() {
    choose('board');
    const why = document.createElement('span');
    why.id = 'no-terminal';
    showWord(why, 'noTerminal');
    button.replaceWith(why);
  }

  function follow() {
    boardFirst.addEventListener('change', label);
    button.addEventListener('click', switchView);
    label();
  }

  return {view, cannotShowTerminal, follow};
}
