// The board view's grid as markup, made by the build into the page's HTML (build-page.cjs),
// so that the first frame already draws an empty board, before any script has run: a header
// row with the program's column labels ("-1" to "-8"), then a row a line of the board, its
// label ("1-" to "5-") and its kColumns squares, each named by its row, column and state
// ("2行3列 空き") and carrying its number ("23"). A header shows the program's label, hidden
// from assistive technology, and holds as its own text, read in its place and not shown, the
// row's or column's name as the squares name them ("1列"): a header with text of its own,
// the label not read out as "minus one". board-grid.js finds the squares here and draws on
// them.
import {kColumns, kEmpty, kRows} from './program-text.js';
import {squareLabel} from './board-state.js';
import {word} from './words.js';

// A header: its name the words of `key` for `number` (filled again in the page's language as
// the page is read, and when it changes: words-shown.js).
function header(role, label, [key, number], column) {
  const name = `<span class="visually-hidden" data-word="${key}" data-word-args="[${number}]">`;
  return (
    `<div role="${role}" aria-colindex="${column}" class="board-label">` +
    `<span aria-hidden="true">${label}</span>${name}${word(key, number)}</span></div>`
  );
}

function square(row, column) {
  const label = squareLabel(row, column, kEmpty);
  const tabIndex = row === 0 && column === 0 ? 0 : -1;
  return (
    `<div role="gridcell" aria-colindex="${column + 2}" class="square" ` +
    `tabindex="${tabIndex}" data-number="${row + 1}${column + 1}" data-state="${kEmpty}" ` +
    `aria-label="${label}"></div>`
  );
}

// The grid's rows: what goes inside the element of role grid.
export function boardMarkup() {
  const headers = [];
  for (let c = 0; c < kColumns; c++) {
    headers.push(header('columnheader', `-${c + 1}`, ['columnName', c + 1], c + 2));
  }
  const rows = [
    `<div role="row" aria-rowindex="1" class="board-row board-labels">${headers.join('')}</div>`,
  ];
  for (let r = 0; r < kRows; r++) {
    const squares = [];
    for (let c = 0; c < kColumns; c++) squares.push(square(r, c));
    rows.push(
      `<div role="row" aria-rowindex="${r + 2}" class="board-row">` +
        header('rowheader', `${r + 1}-`, ['rowName', r + 1], 1) +
        squares.join('') +
        '</div>',
    );
  }
  return rows.join('\n');
}
