// Base64 text cut into slices that decode on their own (each a whole number of 4-character
// groups), and the bytes of the decoded slices put together: how the page decodes its
// WebAssembly a slice a task where no worker can do it at once.
export function base64Slices(text, size) {
  const step = Math.max(4, size - (size % 4));
  const slices = [];
  for (let start = 0; start < text.length; start += step) {
    slices.push(text.slice(start, start + step));
  }
  return slices;
}

// `decoded`: the binary strings (one character a byte) of each slice, in order.
export function bytesOfSlices(decoded) {
  const bytes = new Uint8Array(decoded.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of decoded) {
    for (let i = 0; i < part.length; i++) bytes[at++] = part.charCodeAt(i);
  }
  return bytes;
}
