// A hold on the program's start, for the browser tests alone: opened with "?hold-start" in its
// address, the page runs no program until the test calls globalThis.ishiokiRelease(), so that
// a test sees the page as it stands before the program is ready, for as long as it needs,
// whatever the machine's speed. Without it the program starts at once.

// `createProgram` as the runner calls it, held back where `search` (the address's query) asks.
export function heldStart(createProgram, search) {
  if (!new URLSearchParams(search).has('hold-start')) return createProgram;
  let released = false;
  const held = [];
  globalThis.ishiokiRelease = () => {
    released = true;
    for (const args of held.splice(0)) createProgram(args);
  };
  return (args) => {
    if (released) createProgram(args);
    else held.push(args);
  };
}
