// The program's output on its way to the transcript (and its terminal), which takes it in
// at its own pace: what is written and not yet shown is counted, and the program is handed
// input again only while that backlog is under its limit (input-pump.js).
const kBacklogLimit = 256 * 1024; // text written to the terminal and not yet shown

// `onRoom()` is called whenever the terminal has shown some and the backlog is under its
// limit.
export function makeRunOutput(transcript, onRoom) {
  let backlog = 0;

  function write(data, then) {
    const size = data.length;
    backlog += size;
    transcript.write(data, () => {
      backlog -= size;
      if (backlog < kBacklogLimit) onRoom();
      if (then) then();
    });
  }

  // The echo of a line and the program's statements after it reach the transcript together
  // when the program waits for input again (or ends): nothing can be drawn while it runs
  // anyway, and one write is drawn in one frame. `then` is called once it is shown.
  function showScreen(run, then) {
    if (run.screen === '' && !then) return;
    write(run.screen, then);
    run.screen = '';
  }

  return {showScreen, hasRoom: () => backlog < kBacklogLimit};
}
