// The line input's widths against the terminal's own (xterm.js's headless terminal, the
// same version and rule as the page's): every code point typed at the start of a line, and
// the column the terminal's cursor reports after it.
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {test} from 'node:test';
import {columnsOf, cursorColumn} from '../../page/widths.js';

const require = createRequire(import.meta.url);
const {Terminal} = require('@xterm/headless');

// The cursor's column after each code point, by the terminal's cursor position reports.
async function terminalColumns(codes) {
  const terminal = new Terminal({cols: 20, rows: 4, allowProposedApi: true});
  const reports = [];
  terminal.onData((data) => {
    for (const match of data.matchAll(/\x1b\[\d+;(\d+)R/g)) reports.push(Number(match[1]) - 1);
  });
  // "a" first, so that a combining mark has a character to join.
  const text = codes.map((code) => `\r\x1b[Ka${String.fromCodePoint(code)}\x1b[6n`).join('');
  await new Promise((resolve) => terminal.write(text, resolve));
  terminal.dispose();
  return reports.map((column) => column - 1);
}

test('every printable code point of the first four planes, cell by cell', async () => {
  const codes = [];
  for (let code = 0x20; code < 0x40000; code++) {
    if ((code >= 0x7f && code < 0xa0) || (code >= 0xd800 && code < 0xe000)) continue;
    codes.push(code);
  }
  const columns = await terminalColumns(codes);
  assert.equal(columns.length, codes.length);
  const differing = [];
  codes.forEach((code, i) => {
    if (columnsOf(String.fromCodePoint(code)) !== columns[i]) differing.push(code.toString(16));
  });
  assert.deepEqual(differing.slice(0, 20), []);
});

test("the cursor's column after the program's text, as the terminal puts it", async () => {
  const texts = [
    'どこに置きますか [11～58] ? ',
    '終了しますか [y(Yes) / y以外(No)] ? ',
    ' 2手目：○ の番です\r\nどこに',
    'x'.repeat(39) + '石', // the wide character does not fit: it starts the next line
    'x'.repeat(45),
    'x'.repeat(40),
  ];
  for (const text of texts) {
    const terminal = new Terminal({cols: 40, rows: 4, allowProposedApi: true, convertEol: true});
    await new Promise((resolve) => terminal.write(text, resolve));
    const column = terminal.buffer.active.cursorX;
    terminal.dispose();
    assert.equal(cursorColumn(0, text, 40), column, JSON.stringify(text));
  }
  assert.equal(cursorColumn(5, 'ab', 40), 7, 'from where the last text left it');
});
