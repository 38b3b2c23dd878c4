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
  // Sharing, finished games looked back on, move numbers and sound (share.js,
  // shared-open.js, look-back.js, move-numbers.js, sound.js)
  shareOpen: 'Share',
  shareTitle: 'Share',
  shareAddressLabel: "This game's address",
  shareSend: 'Share the address',
  shareCopy: 'Copy the address',
  shareTextLabel: 'The moves (one a line)',
  shareCopyText: 'Copy the moves as text',
  shareClose: 'Close',
  shareCopied: 'The address is copied.',
  shareTextCopied: 'The moves are copied as text.',
  shareSent: 'The address is shared.',
  shareCopyFailed: 'It could not be copied. Select the text in the box and copy it.',
  sharedAsk: 'Open the shared game?',
  sharedAskDetail: (moves) =>
    `The game in this tab will be replaced by the shared game (${moves} ${moves === 1 ? 'move' : 'moves'}).`,
  sharedOpenYes: 'Open the shared game',
  sharedOpenNo: "Keep this tab's game",
  sharedOpened: (moves) => `This is the shared game (${moves} ${moves === 1 ? 'move' : 'moves'}).`,
  sharedKeptOwn: "This tab's game goes on. The shared game was not opened.",
  badLetters: (text) => `"${text}" is not a square's number`,
  badRange: (text) => `"${text}" is no square of the board`,
  badEmpty: 'it has no moves',
  badHuge: 'it is too long',
  badRefused: (move, square) => `move ${move}, ${square}, cannot be played`,
  badTooMany: (move) => `from move ${move} on, there are more moves than a game has`,
  badShared: (why) =>
    `The shared address's moves cannot be opened: ${why}. A new game has started.`,
  badSharedKept: (why) =>
    `The shared address's moves cannot be opened: ${why}. This tab's game goes on.`,
  lookBackOpen: 'Finished games',
  lookBackTitle: 'Finished games',
  lookBackNone: 'No finished game yet. The last 20 games you finish are kept here.',
  lookBackGame: (date, count) => `${date} · ${count} ${count === 1 ? 'move' : 'moves'}`,
  lookBackList: 'Back to the list',
  lookBackFirst: 'First',
  lookBackBack: 'Back',
  lookBackForward: 'Forward',
  lookBackLast: 'Last',
  lookBackShare: 'Share this game',
  lookBackClose: 'Close',
  lookBackBoard: 'The board looked back on',
  lookBackHowTo:
    'Step through the moves with the arrow keys, Home and End, the buttons, or a swipe across the board.',
  lookBackAt: (step, count) => `Move ${step} of ${count}`,
  lookBackStart: (count) => `The first board, before ${count} ${count === 1 ? 'move' : 'moves'}`,
  lookBackMove: (move, player, square) => `Move ${move}: ${player} ${square}`,
  lookBackSquare: (name, state, move) =>
    move ? `${name} ${state}, move ${move}` : `${name} ${state}`,
  moveNumbers: 'Move numbers on stones',
  sound: 'Sound',
};
