// A run's record (replay-record.js) made as the program would make it, for the unit tests
// of what is decided from it: each line handed over, and what the program wrote before it
// read again.
import {newRecord, noteLines, noteWait} from '../../page/replay-record.js';

export const kMove = 'どこに置きますか [11～58] ? ';
export const kFinish = '終了しますか [y(Yes) / y以外(No)] ? ';

// A turn's beginning as the program writes it: the board, the turn line, the move prompt.
export const turn = (move, player) =>
  `(the board)\r\n${String(move).padStart(2)}手目：${player}の番です\r\n${kMove}`;

// A run from its first prompt: each of `steps` [line handed over, what it wrote before
// reading again].
export function play(steps) {
  const record = newRecord();
  noteWait(record, turn(1, '●'));
  for (const [line, said] of steps) {
    noteLines(record, [line]);
    noteWait(record, said);
  }
  return record;
}
