// The bytes behind base64 text: how the page carries its WebAssembly, its font and xterm.js.
// The browser's own decoder where it has one (Uint8Array.fromBase64), else atob and a copy.
export function bytesOfBase64(text) {
  if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text);
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
