// The grid the build puts in the page: the program's labels as headers with text of their
// own (their names), and 40 empty squares, each named and numbered as the board view finds them.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {boardMarkup} from '../../page/board-markup.js';

const markup = boardMarkup();

test('every square is there, empty, named and numbered row then column', () => {
  const squares = [...markup.matchAll(/<div role="gridcell"([^>]*)>/g)].map((m) => m[1]);
  assert.equal(squares.length, 40);
  const numbers = squares.map((attributes) => /data-number="(\d\d)"/.exec(attributes)[1]);
  assert.equal(numbers[0], '11');
  assert.equal(numbers[39], '58');
  assert.equal(new Set(numbers).size, 40);
  for (const attributes of squares) {
    const [, row, column] = /data-number="(\d)(\d)"/.exec(attributes);
    assert.match(attributes, new RegExp(`aria-label="${row}行${column}列 空き"`));
    assert.match(attributes, /data-state="空き"/);
    assert.match(attributes, new RegExp(`aria-colindex="${Number(column) + 1}"`));
  }
  // One square takes the focus from the keyboard: the first.
  assert.equal(squares.filter((a) => a.includes('tabindex="0"')).length, 1);
  assert.match(squares[0], /tabindex="0"/);
});

test('the headers show the program labels, hidden from assistive technology, and hold the names of rows and columns as their own text', () => {
  const header =
    /<div role="(?:column|row)header"[^>]*><span aria-hidden="true">([^<]+)<\/span><span class="visually-hidden"[^>]*>([^<]+)<\/span><\/div>/g;
  const headers = [...markup.matchAll(header)].map((m) => [m[2], m[1]]);
  assert.deepEqual(headers.slice(0, 8), [
    ['1列', '-1'],
    ['2列', '-2'],
    ['3列', '-3'],
    ['4列', '-4'],
    ['5列', '-5'],
    ['6列', '-6'],
    ['7列', '-7'],
    ['8列', '-8'],
  ]);
  assert.deepEqual(headers.slice(8), [
    ['1行', '1-'],
    ['2行', '2-'],
    ['3行', '3-'],
    ['4行', '4-'],
    ['5行', '5-'],
  ]);
  assert.doesNotMatch(markup, /header"[^>]*aria-label/, 'a header is named by its own text');
});
