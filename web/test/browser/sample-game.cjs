// The board after the browser tests' sample game, ● 23, ○ 45, ● 11, ○ 58 (a refused 24
// changes nothing), row by row: B ●, W ○, x blocked, . free.
'use strict';

const kSampleGame = [
  'B x x . . . . .',
  'x x B x . . . .',
  '. . x . x . . .',
  '. . . x W x . x',
  '. . . . x . x W',
].map((row) => row.split(' '));

module.exports = {kSampleGame};
