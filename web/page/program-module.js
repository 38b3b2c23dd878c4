// The program's WebAssembly module, compiled once, away from the page's critical path, and
// instantiated for every run (a new game, an undo) without compiling it again.
//   The served page links the module as a file of its own (<link id="program-file">, put in
//   by the build): the browser compiles it while it downloads (WebAssembly.compileStreaming)
//   and the service worker keeps it beside the page.
//   The single file carries it as base64 (<script id="program-wasm">): a worker made from a
//   Blob decodes and compiles it and hands the compiled module back. Where no such worker can
//   run (or it cannot hand a compiled module over), the page decodes the text in slices, one
//   task each, and compiles the bytes asynchronously, so no step is one long task.
import {base64Slices, bytesOfSlices} from './base64-slices.js';

const kSliceCharacters = 16384; // base64 decoded in one task where the worker cannot help

// The worker's whole script: base64 in, the compiled module out (or, where a compiled module
// cannot be posted, the decoded bytes). It refers to nothing outside itself.
function workerMain() {
  self.onmessage = async (event) => {
    const binary = atob(event.data);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    try {
      self.postMessage({module: await WebAssembly.compile(bytes)});
    } catch {
      self.postMessage({bytes}, [bytes.buffer]);
    }
  };
}

function nextTask() {
  return new Promise((resolve) => setTimeout(resolve, 0));
}

// The bytes of the base64 text, a slice a task.
async function decodeInSlices(text) {
  const decoded = [];
  for (const slice of base64Slices(text, kSliceCharacters)) {
    await nextTask();
    decoded.push(atob(slice));
  }
  return bytesOfSlices(decoded);
}

// The compiled module, or the bytes to compile, from a worker; null where none runs here.
function fromWorker(text) {
  let worker;
  let url;
  try {
    url = URL.createObjectURL(new Blob([`(${workerMain})();`], {type: 'text/javascript'}));
    worker = new Worker(url);
  } catch {
    if (url) URL.revokeObjectURL(url);
    return Promise.resolve(null);
  }
  return new Promise((resolve) => {
    const done = (result) => {
      worker.terminate();
      URL.revokeObjectURL(url);
      resolve(result);
    };
    worker.onmessage = (event) => done(event.data);
    worker.onerror = (event) => {
      event.preventDefault();
      done(null);
    };
    worker.postMessage(text);
  });
}

async function compileInline(text) {
  const answer = await fromWorker(text);
  if (answer && answer.module instanceof WebAssembly.Module) return answer.module;
  const bytes = answer && answer.bytes ? answer.bytes : await decodeInSlices(text);
  return WebAssembly.compile(bytes);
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
    : compileInline(document.getElementById('program-wasm').textContent);
  compiled.catch((error) => console.error('The program could not be compiled:', error));
  function instantiateWasm(imports, receive) {
    compiled
      .then((module) => WebAssembly.instantiate(module, imports).then((i) => receive(i, module)))
      .catch((error) => console.error('The program could not start:', error));
    return {}; // its exports come later, through receive
  }
  return {instantiateWasm};
}
