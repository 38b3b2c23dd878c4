// Put into the page and the floor pages before their own scripts by bench/phone.cjs, after
// web/test/browser/terminal-probe.js (which marks each run of the program as a user timing measure
// "ishioki-run", found again in the trace). Keeps in window.phoneProbe
//   boards  {time, names}: each animation frame whose board (the visible grid's 40 cells'
//           names) differs from the last frame's, with the frame's time
//   taps    the time of each pointerdown
//   shifts  {value, recent, nodes}: each layout shift, recent when it followed input, with
//           the elements that moved
//   long    {start, duration}: each task on the main thread longer than 50 ms (Chromium's
//           long-task observer), from the navigation's start on
// Reads no layout itself.
(() => {
  const probe = {boards: [], taps: [], shifts: [], long: []};
  window.phoneProbe = probe;
  new PerformanceObserver((list) => {
    for (const {startTime, duration} of list.getEntries()) {
      probe.long.push({start: startTime, duration});
    }
  }).observe({type: 'longtask', buffered: true});
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      const nodes = (entry.sources || []).map(({node}) =>
        !node
          ? '?'
          : node.id
            ? `#${node.id}`
            : node.nodeName.toLowerCase() + (node.className ? `.${node.className}` : ''),
      );
      probe.shifts.push({value: entry.value, recent: entry.hadRecentInput, nodes});
    }
  }).observe({type: 'layout-shift', buffered: true});
  document.addEventListener('pointerdown', (event) => probe.taps.push(event.timeStamp), true);

  let last = '';
  function frame(time) {
    const grid = [...document.querySelectorAll('[role="grid"]')].find(
      (element) => !element.closest('[hidden]'),
    );
    const cells = grid ? grid.querySelectorAll('[role="gridcell"]') : [];
    if (cells.length === 40) {
      const names = [...cells].map((cell) => cell.getAttribute('aria-label')).join('|');
      if (names !== last) {
        last = names;
        probe.boards.push({time, names});
      }
    }
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
})();
