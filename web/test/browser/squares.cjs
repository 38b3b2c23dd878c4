// The board's squares as the page names them to assistive technology, in one place for every
// browser test: a square's accessible name is its row, its column and its state, 「2行3列 ●」.
// A square is found by its number (row then column, "23"), through the grid's name for it.
// The page in English names it "Row 2, column 3, ●" (englishSquareName, englishSquareLabel).
'use strict';

// The states a square's name ends with, and the pictures of sample-game.cjs that stand for
// them ('.', 'B', 'W', 'x').
const kStates = {'.': '空き', B: '●', W: '○', x: '置けない'};

// 「2行3列」 for "23": how a square's name starts whatever its state.
function squareName(number) {
  return `${number[0]}行${number[1]}列`;
}

// 「2行3列 ●」: the whole name, with the state.
function squareLabel(number, state) {
  return `${squareName(number)} ${state}`;
}

// The number and state of a square's name, or null for a name that is no square's.
function squareOf(label) {
  const match = /^(\d)行(\d)列 (.+)$/.exec(label);
  return match ? {number: match[1] + match[2], state: match[3]} : null;
}

// A selector for the square "23" in the page's grid, by its name.
function squareSelector(number) {
  return `[role="grid"] [role="gridcell"][aria-label^="${squareName(number)} "]`;
}

// The names of every square, row by row, for a picture of the board (sample-game.cjs).
function labelsOf(picture) {
  return picture.flatMap((row, r) =>
    row.map((state, c) => squareLabel(`${r + 1}${c + 1}`, kStates[state])),
  );
}

// The English page's names: "Row 2, column 3" for "23", and with the state, its words for
// the states of Japanese names (空き: empty, 置けない: blocked; the stones as they are).
const kEnglishStates = {空き: 'empty', 置けない: 'blocked'};

function englishSquareName(number) {
  return `Row ${number[0]}, column ${number[1]}`;
}

function englishSquareLabel(number, state) {
  return `${englishSquareName(number)}, ${kEnglishStates[state] || state}`;
}

module.exports = {
  squareName,
  squareLabel,
  squareOf,
  squareSelector,
  labelsOf,
  englishSquareName,
  englishSquareLabel,
};
