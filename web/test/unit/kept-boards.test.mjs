// The boards kept beside a kept game: found again only for the very lines they followed, the
// latest few kept, the storage they live in never an error, and the board a page opens on.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {afterEach, test} from 'node:test';
import {
  boardFor,
  fingerprint,
  kBoardsKept,
  keepBoard,
  keptBoards,
  openingBoard,
  withBoard,
} from '../../page/kept-boards.js';
import {lastBoardText, readBoard} from '../../page/program-text.js';

// The rows of the board the program drew after ● took 23.
const after23 = lastBoardText(readFileSync(new URL('said-after-23.txt', import.meta.url), 'utf8'));
const after23Board = readBoard(after23);

afterEach(() => {
  delete globalThis.sessionStorage;
  delete globalThis.localStorage;
});

test('a fingerprint tells lines apart by their text, their order and where they end', () => {
  const prints = [
    [],
    ['23\r'],
    ['2', '3\r'],
    ['23\r', '45\r'],
    ['45\r', '23\r'],
    ['23\r45\r'],
    ['23\r', '46\r'],
  ].map(fingerprint);
  assert.equal(new Set(prints).size, prints.length);
  assert.equal(fingerprint(['23\r', '45\r']), fingerprint(['23\r', '45\r']));
});

test('a board is found for its own lines only, the latest ones kept', () => {
  let kept = withBoard([], ['23\r'], after23);
  assert.deepEqual(boardFor(kept, ['23\r']), after23Board);
  assert.equal(boardFor(kept, ['24\r']), null);
  assert.equal(boardFor(kept, []), null, "a new game's board is the page's own");
  // The same lines again: one board, the latest.
  kept = withBoard(kept, ['23\r'], after23.replace('●', '○'));
  assert.equal(kept.length, 1);
  assert.equal(boardFor(kept, ['23\r'])[1][2], '○');
  // Many boards: the oldest go.
  for (let i = 0; i < kBoardsKept; i++) kept = withBoard(kept, [`${i}\r`], after23);
  assert.equal(kept.length, kBoardsKept);
  assert.equal(boardFor(kept, ['23\r']), null);
  assert.deepEqual(boardFor(kept, [`${kBoardsKept - 1}\r`]), after23Board);
  // What is kept and is no board shows none.
  assert.equal(boardFor([{lines: fingerprint(['23\r']), board: 'no board'}], ['23\r']), null);
});

test('the board a page opens on comes from where its game came from', () => {
  const tab = withBoard([], ['23\r'], after23);
  const last = withBoard([], ['23\r'], after23.replace('●', '○'));
  const cases = [
    ['the tab keeps a game', {tab: ['23\r'], last: ['23\r']}, '●'],
    ['the last game played, in a new tab', {tab: null, last: ['23\r']}, '○'],
    ['a new game in the tab', {tab: [], last: ['23\r']}, null],
    ['nothing kept', {tab: null, last: null}, null],
  ];
  for (const [what, kept, stone] of cases) {
    const board = openingBoard(kept, tab, last);
    assert.equal(board && board[1][2], stone, what);
  }
});

test('boards kept in a storage, none where it is off, full or holds no list', () => {
  const items = new Map();
  let room = Infinity;
  globalThis.sessionStorage = {
    getItem: (key) => (items.has(key) ? items.get(key) : null),
    setItem(key, value) {
      if (value.length > room) throw new DOMException('full', 'QuotaExceededError');
      items.set(key, value);
    },
    removeItem: (key) => items.delete(key),
  };
  keepBoard('sessionStorage', ['23\r'], after23);
  assert.deepEqual(boardFor(keptBoards('sessionStorage'), ['23\r']), after23Board);
  room = 10;
  keepBoard('sessionStorage', ['45\r'], after23);
  assert.deepEqual(keptBoards('sessionStorage'), []);
  items.set('ishioki-boards', '{"not": "a list"}');
  assert.deepEqual(keptBoards('sessionStorage'), []);
  Object.defineProperty(globalThis, 'localStorage', {
    configurable: true,
    get() {
      throw new DOMException('denied', 'SecurityError');
    },
  });
  keepBoard('localStorage', ['23\r'], after23);
  assert.deepEqual(keptBoards('localStorage'), []);
});
