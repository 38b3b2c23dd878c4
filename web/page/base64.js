// The bytes behind base64 text: how the page carries its WebAssembly, its font and xterm.js.
// The browser's own decoder where it has one (Uint8Array.fromBase64), else atob and a copy.
import {bytesOfSlices} from './base64-slices.js';

export function bytesOfBase64(text) {
  if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text);
  return bytesOfSlices([atob(text)]);
}
