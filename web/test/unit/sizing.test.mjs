// The terminal's font size and rows for the space it has.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {chooseSize, estimatedCell, kColumns, kMinRows} from '../../page/sizing.js';

test('the largest font whose 40 columns fit the width and 16 rows the height', () => {
  const cases = [
    // width, height -> size, rows
    [
      {width: 344, height: 700},
      {size: 17, rows: 38},
    ],
    [
      {width: 1200, height: 700},
      {size: 42, rows: 16},
    ],
    [
      {width: 1400, height: 2000},
      {size: 64, rows: 30},
    ], // a 4K screen: never over 64 px
    [
      {width: 1200, height: 300},
      {size: 17, rows: 16},
    ],
    [
      {width: 100, height: 100},
      {size: 8, rows: kMinRows},
    ], // never under 8 px nor 16 rows
  ];
  for (const [space, wanted] of cases) {
    const chosen = chooseSize(space, estimatedCell);
    assert.deepEqual(chosen, wanted, JSON.stringify(space));
    if (chosen.size > 8) {
      assert.ok(estimatedCell(chosen.size).width * kColumns <= space.width);
      assert.ok(estimatedCell(chosen.size).height * kMinRows <= space.height);
    }
  }
});

test("a font wider than estimated is made smaller until the terminal's own measure fits", () => {
  // A measured cell 0.6 of the font size wide: 40 columns are 24 px per point of size.
  const measured = (size) => ({width: size * 0.6, height: size + 1});
  assert.deepEqual(chooseSize({width: 384, height: 700}, measured), {size: 16, rows: 41});
  assert.deepEqual(chooseSize({width: 383, height: 700}, measured), {size: 15, rows: 43});
  // A font measured larger than the window allows at any size: the smallest, 8 px.
  const huge = (size) => ({width: size * 10, height: size + 1});
  assert.equal(chooseSize({width: 400, height: 700}, huge).size, 8);
  // A font measured narrower than estimated: no larger than the estimate allows.
  const narrow = (size) => ({width: size * 0.4, height: size + 1});
  assert.equal(chooseSize({width: 400, height: 2000}, narrow).size, 20);
});
