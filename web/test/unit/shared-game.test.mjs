// A game shared by its address: the fragment read, the address and the text made, and
// whether the program played the moves as shared.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {
  movesAsText,
  readSharedMoves,
  sharedAddress,
  sharedLines,
  sharedOutcome,
  troubleWords,
} from '../../page/shared-game.js';

test('a fragment read: its moves, nothing shared, or why it is bad', () => {
  const cases = [
    ['', null],
    ['#notices', null],
    ['#moves', null],
    ['#moves=23', {moves: ['23']}],
    ['#moves=23,45,11,58', {moves: ['23', '45', '11', '58']}],
    ['#moves=23%2C45', {moves: ['23', '45']}], // as some apps send a comma
    ['#moves=%2023 ,45', {moves: ['23', '45']}],
    ['#moves=', {error: 'empty'}],
    ['#moves=23,,45', {error: 'letters', text: ''}],
    ['#moves=2x', {error: 'letters', text: '2x'}],
    ['#moves=２３', {error: 'letters', text: '２３'}], // full-width digits are no square here
    ['#moves=23,-1', {error: 'letters', text: '-1'}],
    ['#moves=%E0%A4%A', {error: 'letters', text: '%E0%A4%A'}], // no UTF-8
    [
      '#moves=<img src=x onerror=alert(1)>',
      {error: 'letters', text: '<img src=x onerror=alert(1)>'},
    ],
    ['#moves=23,99', {error: 'range', text: '99'}],
    ['#moves=10', {error: 'range', text: '10'}],
    ['#moves=61', {error: 'range', text: '61'}],
    ['#moves=59', {error: 'range', text: '59'}],
    ['#moves=011', {error: 'range', text: '011'}],
    ['#moves=58,11', {moves: ['58', '11']}],
    [`#moves=${'23,'.repeat(140)}23`, {error: 'huge'}],
    [`#moves=${'23,'.repeat(120)}23`, {moves: Array(121).fill('23')}], // the program judges
  ];
  for (const [hash, wanted] of cases) {
    assert.deepEqual(readSharedMoves(hash), wanted, hash.slice(0, 40));
  }
});

test('the address and the text that share a game, read back as they were made', () => {
  const moves = [
    {move: 1, player: '●', square: '23'},
    {move: 2, player: '○', square: '45'},
  ];
  const squares = moves.map((m) => m.square);
  for (const href of ['file:///x/ishioki.html', 'https://a.example/p/?v=1#moves=11']) {
    const address = sharedAddress(href, squares);
    assert.equal(address, `${href.split('#')[0]}#moves=23,45`);
    assert.deepEqual(readSharedMoves(new URL(address).hash), {moves: squares});
  }
  assert.equal(movesAsText(moves), '1 ● 23\n2 ○ 45');
  assert.deepEqual(sharedLines(squares), ['23\r', '45\r']);
});

test('the moves played as shared, or the first the program did not play', () => {
  const listed = (...squares) => squares.map((square, i) => ({move: i + 1, square}));
  const turns = (moves, finish) => [
    ...Array.from({length: moves}, (_, i) => ({move: i + 1, at: i})),
    ...(finish ? [{move: moves - 1, at: moves - 1, finish: true}] : []),
  ];
  const cases = [
    [['23', '45'], listed('23', '45'), turns(3), {ok: true}],
    [['23', '45', '11', '58'], listed('23', '45', '11', '58'), turns(5, true), {ok: true}],
    // 23 refused the second time: the turn stays at move 2, 45 is played as move 2
    [['23', '23', '45'], listed('23', '45'), turns(3), {error: 'refused', move: 2, square: '23'}],
    [['23', '24'], listed('23'), turns(2), {error: 'refused', move: 2, square: '24'}],
    // past the game's end: at the finish prompt, then a new game began
    [['23', '45', '11', '58', '13'], [], turns(5, true), {error: 'too-many', move: 5}],
    [
      ['23', '45', '11', '58', '13', '24'],
      listed('24'),
      turns(5, true),
      {error: 'too-many', move: 5},
    ],
  ];
  for (const [squares, moves, said, wanted] of cases) {
    assert.deepEqual(sharedOutcome(squares, moves, said), wanted, squares.join());
  }
});

test('why a shared address cannot be opened, in words, what it quoted cut short', () => {
  assert.equal(troubleWords({error: 'letters', text: '2x'}), '「2x」はマスの番号ではありません');
  assert.equal(troubleWords({error: 'range', text: '99'}), '「99」は盤にないマスです');
  assert.equal(troubleWords({error: 'empty'}), '手がありません');
  assert.equal(troubleWords({error: 'huge'}), '長すぎます');
  assert.equal(troubleWords({error: 'refused', move: 2, square: '23'}), '2手目の 23 は置けません');
  assert.equal(troubleWords({error: 'too-many', move: 5}), '5手目からは一局の手より多い手です');
  assert.ok(troubleWords({error: 'letters', text: 'x'.repeat(300)}).length < 40);
});
