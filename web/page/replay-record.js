// The record of a run that lets the page give a game back: the lines the program was handed
// since the run began, in order (each as typed again at the same prompts gives the same
// bytes: a line with its Enter, "\r"), and where in them each turn began, read from what the
// program wrote before it next read. Replaying the lines into a fresh run of the program
// brings back its board, turn and transcript; replaying those before a turn began takes the
// moves from there on back. The page decides no move: the turns are the program's own
// announcements (" 2手目：○ の番です") and its finish prompt.
//   lines  the lines handed over
//   turns  [{move, at}]: a move prompt of the move `move` (1 for a game's first) or, with
//          `finish` true, the finish prompt after the move `move`, first written after the
//          first `at` lines
//   moveList  the moves of the game under way, as the program drew them (move-list.js)
import {newMoveList, noteMoves} from './move-list.js';
import {lastPrompt, readTurn} from './program-text.js';

const kKeptLimit = 256 * 1024; // characters of lines kept in the tab's storage

export function newRecord() {
  return {lines: [], turns: [], moveList: newMoveList()};
}

// Lines handed over; the parts of a line handed over in parts (one too long to hold, each
// part without an Enter but the last) are recorded as the one line they are.
export function noteLines(record, lines) {
  for (const line of lines) {
    const last = record.lines.length - 1;
    if (last >= 0 && !record.lines[last].endsWith('\r')) record.lines[last] += line;
    else record.lines.push(line);
  }
}

// What the program wrote before it read again: a new turn, or the finish prompt.
export function noteWait(record, said) {
  noteMoves(record.moveList, said);
  const turn = readTurn(said);
  const at = record.lines.length;
  if (turn) record.turns.push({move: turn.move, at});
  const last = record.turns[record.turns.length - 1];
  if (lastPrompt(said, null) === 'finish' && last && !last.finish) {
    record.turns.push({move: last.move, at, finish: true});
  }
}

// The turn the program is at: {move, finish} (finish: at the finish prompt after `move`),
// or null before its first prompt.
export function currentTurn(record) {
  return record.turns.length === 0 ? null : record.turns[record.turns.length - 1];
}

// The moves of the game under way: [{move, player, square}] (move-list.js).
export function movesOfGame(record) {
  return record.moveList.moves;
}

// Moves made in the game under way, as the program counts them.
export function movesMade(record) {
  const turn = currentTurn(record);
  if (!turn) return 0;
  return turn.finish ? turn.move : turn.move - 1;
}

// The lines to replay for the game with its last move taken back (those before the turn
// of that move began), or null when the game under way has no move yet.
export function linesBeforeLastMove(record) {
  if (movesMade(record) === 0) return null;
  const turn = record.turns[record.turns.length - 2];
  return record.lines.slice(0, turn.at);
}

// The lines to keep in the tab's storage: all of them, or when they are too many, those
// of the game under way alone (its board and turn come back; the transcript of the games
// before does not); null when even those are too many to keep.
export function linesToKeep(record) {
  const size = (lines) => lines.reduce((sum, line) => sum + line.length, 0);
  if (size(record.lines) <= kKeptLimit) return record.lines;
  let start = 0;
  for (const turn of record.turns) if (turn.move === 1 && !turn.finish) start = turn.at;
  const lines = record.lines.slice(start);
  return size(lines) <= kKeptLimit ? lines : null;
}

// The board the game under way began on, as the program drew it, or null.
export function startOfGame(record) {
  return record.moveList.start;
}
