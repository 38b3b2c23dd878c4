// How a player chooses a square on this device, in a word: タップ where there is a touch
// screen, クリック where there is none. The words of the page that say it follow the device
// (a tablet's keyboard cover, a touch screen plugged in).
function touchScreen() {
  return window.matchMedia('(any-pointer: coarse)');
}

export function pressWord() {
  return touchScreen().matches ? 'タップ' : 'クリック';
}

// Calls `hook` now and whenever the word changes.
export function followPressWord(hook) {
  hook(pressWord());
  touchScreen().addEventListener('change', () => hook(pressWord()));
}
