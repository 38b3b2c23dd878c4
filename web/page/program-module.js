// The program's WebAssembly module, compiled once, away from the page's critical path, and
// instantiated for every run (a new game, an undo) without compiling it again.
//   The served page links the module as a file of its own (<link id="program-file">, put in
//   by the build): the browser compiles it while it downloads (WebAssembly.compileStreaming)
//   and the service worker keeps it beside the page.
//   The single file carries it as base64 (<script id="program-wasm">): decoded by the
//   browser's own decoder (Uint8Array.fromBase64, about a millisecond) or, where there is
//   none, in slices, one task each; then compiled asynchronously (WebAssembly.compile), which
//   the engines do on threads of their own. A worker made from a Blob was tried for both
//   steps: making it took the main thread 14 to 33 ms on a CPU slowed 6 times, more than
//   the decoding it saved.
import {bytesOfBase64} from './base64.js';
import {base64Slices, bytesOfSlices} from './base64-slices.js';
import {nextTask} from './later.js';

const kSliceCharacters = 16384; // base64 decoded in one task without the browser's decoder

// The bytes of the base64 text: at once by the browser's own decoder, else a slice a task.
async function decode(text) {
  if (typeof Uint8Array.fromBase64 === 'function') return bytesOfBase64(text);
  const decoded = [];
  for (const slice of base64Slices(text, kSliceCharacters)) {
    await nextTask();
    decoded.push(atob(slice));
  }
  return bytesOfSlices(decoded);
}

// In a task of its own, after the page's start-up.
async function compileInline(element) {
  await nextTask();
  return WebAssembly.compile(await decode(element.textContent));
}

// Compiled as it downloads; where the server names it otherwise than application/wasm (or
// the browser cannot compile a stream), from its bytes once downloaded.
async function compileFile(address) {
  if (typeof WebAssembly.compileStreaming === 'function') {
    try {
      return await WebAssembly.compileStreaming(fetch(address));
    } catch {
      // the whole file, below
    }
  }
  const response = await fetch(address);
  if (!response.ok) throw new Error(`${address}: ${response.status}`);
  return WebAssembly.compile(await response.arrayBuffer());
}

// Starts compiling the page's module at once; gives what each run hands the module factory
// (Emscripten's instantiateWasm): an instance of the compiled module with the run's imports.
export function loadProgram(document) {
  const file = document.getElementById('program-file');
  const compiled = file
    ? compileFile(file.href)
    : compileInline(document.getElementById('program-wasm'));
  compiled.catch((error) => console.error('The program could not be compiled:', error));
  function instantiateWasm(imports, receive) {
    compiled
      .then((module) => WebAssembly.instantiate(module, imports).then((i) => receive(i, module)))
      .catch((error) => console.error('The program could not start:', error));
    return {}; // its exports come later, through receive
  }
  return {instantiateWasm};
}
