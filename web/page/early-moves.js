// A move chosen before the program is ready (its module still loading, or a game given back
// still replaying): kept, shown as waiting, and played once when the program's first prompt
// comes. Only one move waits: a tap or a move typed (digits and Enter) after another replaces
// it, the player's latest choice; a second tap on the square that waits is the same choice
// (nothing changes, nothing is said again). The page decides nothing of the rules: a square
// the program will refuse waits like any other, and the program's refusal is shown when it is
// played. At a first prompt that takes no move (a kept game opening at its finish prompt) the
// move is dropped, and that is said.
//   pending  null, or {number, how}: the square's number ("23") and how it was chosen ('tap'
//            or 'typed')

// The move waiting once `number` is chosen `how`: {pending, changed} (changed: the square
// that waits is another than before).
export function noteEarlyMove(pending, number, how) {
  if (pending && pending.number === number) return {pending, changed: false};
  return {pending: {number, how}, changed: true};
}

// What becomes of the move waiting when the first prompt `prompt` comes ('move', 'finish'):
// {line} to enter at the move prompt, {dropped: true}, or null when no move waits.
export function earlyMoveAtPrompt(pending, prompt) {
  if (!pending) return null;
  return prompt === 'move' ? {line: pending.number} : {dropped: true};
}
