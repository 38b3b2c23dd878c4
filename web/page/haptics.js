// A refusal a player feels: where the program refused a square that was tapped or clicked,
// a short double buzz on a device that can vibrate (navigator.vibrate; nothing elsewhere),
// unless reduced motion is asked. A square typed, or chosen on the grid by keys, is refused
// in words alone, as is a tap the page itself answers (the finish prompt's hint).
import {kRefusal} from './program-text.js';

export const kRefusalVibration = [30, 60, 30]; // milliseconds: on, off, on

// The vibration for what the program said after the last line was entered, or null.
//   tapped         the line was a square tapped or clicked
//   said           what the program wrote before it waited again
//   reducedMotion  the player asks for less motion
export function refusalVibration({tapped, said, reducedMotion}) {
  return tapped && !reducedMotion && said.includes(kRefusal) ? kRefusalVibration : null;
}

// Vibrates `pattern` where the device can; says whether it was asked to.
export function vibrate(pattern) {
  if (!pattern || typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') {
    return false;
  }
  return navigator.vibrate(pattern);
}
