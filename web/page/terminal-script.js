// xterm.js's script, kept in the page gzipped (base64) in a script element that does not run:
// unpacked, then run as a script element of its own, which the page's
// Content-Security-Policy allows by its hash, as it does the page's other scripts. The page
// does it once, when the terminal is first shown (globalThis.Terminal is there after).
import {bytesOfBase64} from './base64.js';

export async function runTerminalScript() {
  const packed = bytesOfBase64(document.getElementById('terminal-script').textContent);
  const unpacking = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
  const script = document.createElement('script');
  script.textContent = await new Response(unpacking).text();
  document.head.appendChild(script);
}
