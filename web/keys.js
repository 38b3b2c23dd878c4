// ---- The web's keys -------------------------------------------------------------------------
//
// Around the terminal's own keys: Ctrl-C with a selection copies it (the browser's copy,
// which the terminal fills with its selection) and the program goes on; without one it
// interrupts the program. Ctrl-V, Cmd-V and Shift-Insert paste (the browser's paste, which
// the terminal hands on as typed text). Tab and Shift-Tab move the focus on through the
// page, as everywhere else: they are not typed. Enter after the end starts a new run. A click
// or tap on the page outside a control gives the terminal the focus back.
function isPlainKey(event, key) {
  return event.key.toLowerCase() === key && !event.altKey && !event.shiftKey;
}

function onTerminalKey(event) {
  const command = event.ctrlKey || event.metaKey;
  if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) return false;
  if (command && isPlainKey(event, 'c') && terminal.hasSelection()) return false;
  if (command && isPlainKey(event, 'v')) return false;
  if (event.key === 'Insert' && event.shiftKey) return false;
  // A new start: Enter once the program has ended (not a held-down key).
  if (event.type === 'keydown' && event.key === 'Enter' && !event.repeat && run !== null &&
      run.ended) {
    event.preventDefault();  // no keypress follows: this Enter is no input to the new run
    start();
    return false;
  }
  return true;
}

function onTerminalData(data) {
  if (!runIsActive()) return;
  if (data.includes('\x03')) {
    interrupt();
    return;
  }
  // Keys that move the cursor or call up history have no place in this line input.
  enterText(data.replace(/\x1b(\[[0-?]*[ -\/]*[@-~]|O.|.)?/g, ''));
}

function setUpKeys() {
  terminal.attachCustomKeyEventHandler(onTerminalKey);
  terminal.onData(onTerminalData);
  document.addEventListener('click', (event) => {
    const control = event.target.closest('button, a, summary, details, input, textarea, ' +
                                         '[role="gridcell"], #terminal');
    const selection = window.getSelection();
    if (!control && (!selection || selection.isCollapsed)) terminal.focus();
  });
}
