// Work put off: to a later task, or to the next frame.

// A promise kept in a later task, with the value it is given.
export function nextTask(value) {
  return new Promise((resolve) => setTimeout(() => resolve(value), 0));
}

// A function that calls `then` in the next frame, once however often it is called before.
export function oncePerFrame(then) {
  let pending = false;
  return () => {
    if (pending) return;
    pending = true;
    requestAnimationFrame(() => {
      pending = false;
      then();
    });
  };
}
