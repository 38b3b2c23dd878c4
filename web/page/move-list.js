// The moves of the game under way, as the program drew them: after each turn line
// (" 1手目：● の番です") the next board it draws shows that turn's stone, which the list takes
// with the turn's number and the square's number as the program names it ("23": row 2,
// column 3). A board with no stone is a new game's, and empties the list. A refusal draws no
// board and adds nothing. The list is fed what the program wrote before each read, in order,
// so that a game replayed into a fresh run (after a reload or an undo) lists its moves again.
// Each move keeps the board the program drew after it, and the list the new game's board
// (`start`), so that a finished game can be shown again as the program drew it.
import {placedStone, readBoards, readTurns, squareNumber} from './program-text.js';

export function newMoveList() {
  return {moves: [], board: null, turn: null, start: null};
}

// Takes in what the program wrote before it read again; `list` is changed in place.
export function noteMoves(list, said) {
  const seen = [
    ...readTurns(said).map((turn) => ({at: turn.at, turn})),
    ...readBoards(said).map(({board, at}) => ({at, board})),
  ].sort((a, b) => a.at - b.at);
  for (const {turn, board} of seen) {
    if (turn) {
      list.turn = turn;
      continue;
    }
    if (!placedStone(null, board)) {
      list.moves = [];
      list.turn = null;
      list.start = board;
    } else {
      const stone = placedStone(list.board, board);
      if (
        stone &&
        list.turn &&
        list.turn.player === stone.player &&
        !list.moves.some((move) => move.move === list.turn.move)
      ) {
        list.moves.push({
          move: list.turn.move,
          player: stone.player,
          square: squareNumber(stone.row, stone.column),
          board,
        });
      }
    }
    list.board = board;
  }
}

// The number of the move that put each stone of the first `upTo` moves: {square: move}.
export function stoneNumbers(moves, upTo = moves.length) {
  const numbers = {};
  for (const {move, square} of moves.slice(0, upTo)) numbers[square] = move;
  return numbers;
}
