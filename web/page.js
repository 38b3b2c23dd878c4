// ---- The page -------------------------------------------------------------------------------
//
// Puts the parts above together: the terminal (xterm.js, in the page's own font), the board
// over it, the layout and the keys; then one run of the program after another. Once a run
// ends, the notice says how in words (the status in small print), the cursor stops
// blinking, and Enter or the button starts a new one. Leaving or reloading the page while a
// game runs asks first.
const notice = document.getElementById('notice');
const noticeText = document.getElementById('notice-text');
const noticeStatus = document.getElementById('notice-status');
const restartButton = document.getElementById('restart');
const wasmBinary = bytesOfBase64(document.getElementById('program-wasm').textContent);
const kFontFamily = '"ishioki BIZ UDGothic", monospace';

const terminal = new Terminal({
  cols: kColumns,
  rows: kMinRows,
  fontFamily: kFontFamily,
  fontSize: 16,
  cursorBlink: true,
  convertEol: true,  // a line feed alone goes to the start of the next line, as on a console
  scrollback: 1000,
  theme: themeNow(),
});

function bytesOfBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

function endWords(status, interrupted) {
  if (interrupted) return 'ゲームを中断しました。';
  if (status === 0) return 'ゲームを終えました。';
  return 'エラーで終了しました。報告は上のとおりです。';
}

function showEnd(event) {
  const {status, interrupted} = event.detail;
  noticeText.textContent = endWords(status, interrupted);
  noticeStatus.textContent = `（終了コード ${status}）`;
  notice.hidden = false;
  document.body.dataset.state = 'ended';
  terminal.options.cursorBlink = false;
}

function hideEnd() {
  notice.hidden = true;
  document.body.dataset.state = 'running';
  terminal.options.cursorBlink = true;
}

function newGame() {
  start();
  terminal.focus();
}

// The footer's link opens the notices it points to (the footer comes after the scripts, so
// that the page starts before the notices are read).
function openNotices() {
  document.getElementById('notices').open = true;
}

// The program starts at once, while the font is made ready: the terminal takes what it
// writes before it opens, and shows it once it opens in the page's font (which it measures
// then).
function main() {
  runEvents.addEventListener('start', hideEnd);
  runEvents.addEventListener('end', showEnd);
  start();  // the WebAssembly compiles in the background while the rest is set up
  sizeBeforeOpening();
  setUpBoard();
  setUpKeys();
  restartButton.addEventListener('click', newGame);
  document.addEventListener('click', (event) => {
    if (event.target.id === 'notices-link') openNotices();
  });
  window.addEventListener('beforeunload', (event) => {
    if (!runIsActive()) return;
    event.preventDefault();
    event.returnValue = '';
  });
  const open = () => {
    terminal.open(document.getElementById('terminal'));
    terminal.textarea.setAttribute('aria-label', '石置きの入力：マスの番号（例 23）を入力して Enter');
    setPrompt(prompt);
    setUpLayout();
    scheduleBoardUpdate();
    terminal.focus();
  };
  if (document.fonts.check(`16px ${kFontFamily}`, '石')) open();
  else document.fonts.load(`16px ${kFontFamily}`, '石').then(open, open);
}

main();
