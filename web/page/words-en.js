// The page's own words in English, one entry a key (words.js chooses the language). A value
// is the words, or a function of what the words need; words-ja.js has the same keys, and the
// unit tests hold the two tables to that.
export const en = {
  // Slips kept back from the program (slips.js)
  moveHint: "Type the square's number in digits (for example 23).",
  answerHint: 'Type y to quit or n for another game, then Enter.',
  endKeyHint: 'Ctrl-D and Ctrl-Z are not typed in. The game goes on.',
  longLineHint: "The line is too long. Type a square's number.",
  interruptHint: 'Ctrl-C does not stop the game; it goes on. To start again, press "New game".',
  keptBack: (quoted, hint) => `"${quoted}" ${hint}`,
  // The board before the program is ready, and a move chosen meanwhile (loading.js)
  loading: 'Getting ready…',
  earlyMove: (row, column) => `Row ${row}, column ${column}: played as soon as the game is ready.`,
  earlyMoveDropped: 'The game opens at its finish question: the square chosen was not played.',
};
