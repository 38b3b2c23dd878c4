// The page's own words in English, one entry a key (words.js chooses the language). A value
// is the words, or a function of what the words need; words-ja.js has the same keys, and the
// unit tests hold the two tables to that. The program's own dialogue is not here: the page
// shows it as the program writes it, in Japanese, and says in these words what it means.
export const en = {
  // The page's name and what it is (the document's title, its heading, the footer)
  name: 'Ishioki',
  description:
    'Ishioki: a board game for two, placing stones in turn. Play it on this one page, with nothing to install.',
  howToTouch:
    'Two players place stones in turn. Tap an empty square, or type its number (row and column, for example 23) and press Enter.',
  howToMouse:
    'Two players place stones in turn. Click an empty square, or type its number (row and column, for example 23) and press Enter.',
  // A new version of the served page (offline.js)
  updateArrived: 'A new version has arrived. Your game carries on as it is.',
  updateReload: 'Continue in the new version',

  // The rules' dialog (rules.js)
  rules: 'How to play',
  rulesClose: 'Close',
  rulesTurns:
    'Two players take turns placing a stone on an empty square of the board. ● places first, ○ second.',
  rulesLength:
    'A game is 4 moves, 2 for each player. Nobody wins or loses. At the end, choose to quit or to play another game.',
  rulesBlocked:
    'A stone blocks the squares above, below, left and right of it (a small dot on the board). A square with a stone or a blocked square is refused, and the same player chooses again. Diagonal squares stay open.',
  rulesPlacing: 'Placing a stone',
  rulesTap: 'Tap an empty square.',
  rulesClick: 'Click an empty square.',
  rulesKeys:
    "On a keyboard, type the square's number and press Enter. The number is the row's digit, then the column's: row 2, column 3 is 23. On the board, the arrow keys choose a square and Enter places the stone.",
  rulesUndo:
    'The Undo move button takes back the last move. The stones placed are listed in order under Moves.',
  rulesTerminal:
    'The terminal view shows the program itself, which speaks Japanese; the board view says the same in English.',
  rulesKept:
    'The game is kept in this browser: close the page, and it carries on from where it was when you open it again.',

  // The board view (board-view.js, board-state.js)
  boardView: 'Board',
  board: 'Board, 5 rows by 8 columns',
  columnName: (column) => `Column ${column}`,
  rowName: (row) => `Row ${row}`,
  squareName: (row, column) => `row ${row}, column ${column}`,
  squareEmpty: 'empty',
  squareBlocked: 'blocked',
  squareLabel: (name, state) => `${name[0].toUpperCase()}${name.slice(1)}, ${state}`,
  turnOf: (move) => `Move ${move}: `,
  turnPlays: ' to play',
  promptMoveTouch: 'Tap a square, or type its number',
  promptMoveMouse: 'Click a square, or type its number',
  promptFinish: 'Quit now?',
  inputMove: "Ishioki input: type a square's number (for example 23) and press Enter",
  inputFinish: 'Ishioki input: type y to quit or n for another game, then press Enter',
  inputNone: 'Ishioki input',
  refused: 'That square is taken or blocked.',
  answerYes: 'Quit (y)',
  answerNo: 'Another game (n)',

  // Words read out, and what the status line says of a game's end and a game given back
  // (program-text.js, board-state.js)
  placedSpoken: (player, square) => `${player} placed on ${square}. `,
  refusedSpoken: 'That square is taken or blocked. ',
  turnSpoken: (player) => `${player} to play.`,
  finishedAfter: (moves) => `All ${moves} moves played`,
  finished: 'The game is over',
  finishSpoken: (finished) => `${finished}. Quit now?`,
  restoredUndo: 'Move undone.',
  restoredLast: 'Your last game, carried on.',
  restoredKept: 'Your game, carried on.',
  restoredTurn: (what, player) => `${what} ${player} to play.`,
  restoredFinish: (what, finished) => `${what} ${finished}. Quit now?`,

  // The moves (move-list-view.js)
  moves: 'Moves',
  noMoves: 'No stones yet',
  moveNumber: (move) => `Move ${move}`,

  // The end of a run (page.js)
  endDone: 'The game is over.',
  endInterrupted: 'The game was interrupted.',
  endInputEnded: 'the end of input (Ctrl-D or Ctrl-Z)',
  endQuoted: (line) => `"${line}"`,
  endError: (cause) =>
    `${cause ? `After reading ${cause}, the game stopped` : 'The game stopped'} with an error; the terminal shows its report.`,
  endPlayOn: ' The Play on button carries on with the game.',
  endStartAgain: ' The Start again button starts a new game.',
  exitStatus: (status) => `(exit code ${status})`,
  playOn: 'Play on',
  startAgain: 'Start again',
  startByEnter: '(Enter starts it too)',

  // The game's buttons and the new game's question (game-controls.js)
  undo: 'Undo move',
  newGame: 'New game',
  confirmNew: 'Leave this game and start a new one?',
  confirmNewYes: 'Start a new game',
  confirmNewNo: 'Keep playing this one',
  cannotKeep:
    'This browser cannot keep the game (its storage is off or full). Closing the page loses the game.',

  // The view switch (views.js, layout.js)
  showTerminal: 'Show the terminal',
  showBoardOnly: 'Show the board only',
  noTerminal: 'This browser cannot show the terminal. You can play on the board.',

  // Slips kept back from the program (slips.js)
  moveHint: "Type the square's number in digits (for example 23).",
  answerHint: 'Type y to quit or n for another game, then press Enter.',
  endKeyHint: 'Ctrl-D and Ctrl-Z are not typed in. The game goes on.',
  longLineHint: "The line is too long. Type a square's number.",
  interruptHint:
    'Ctrl-C does not stop the game; it goes on. To start again, press the New game button.',
  keptBack: (quoted, hint) => `"${quoted}" ${hint}`,

  // The footer
  noticesLink: 'Licences of the software and the font the page uses',
  noticesSummary: 'Licences: xterm.js, Emscripten, BIZ UDGothic',
  noticeXterm: "The page's terminal. MIT License (the LICENSE of the npm package @xterm/xterm).",
  noticeEmscripten: (copyright, apache) =>
    'The runtime that made the program WebAssembly, with its C library (musl) and C++ ' +
    'libraries (libc++, libc++abi, compiler-rt). Emscripten is under the MIT or the ' +
    'University of Illinois/NCSA license, musl under MIT, libc++ and the rest of LLVM ' +
    'under Apache-2.0 WITH LLVM-exception. The paragraphs that apply, from the copyright ' +
    `file of Debian's emscripten package (${copyright}), and the Apache License 2.0 in full (${apache}).`,
  noticeFont: (copyright) =>
    'The font of the board and the text (cut down to the characters the page needs). SIL ' +
    `Open Font License 1.1. From the copyright file of Debian's fonts-morisawa-bizud-gothic package (${copyright}).`,

  // The board before the program is ready, and a move chosen meanwhile (loading.js)
  loading: 'Getting ready…',
  earlyMove: (row, column) => `Row ${row}, column ${column}: played as soon as the game is ready.`,
  earlyMoveDropped: 'The game opens at its finish question: the square chosen was not played.',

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
  badLetters: (text) => `'${text}' is not a square's number`,
  badRange: (text) => `'${text}' is no square of the board`,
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
  lookBackCaption: (where) => `The board looked back on: ${where}`,
  lookBackSaid: (where, player, square) => `${where}: ${player} ${square}`,
  lookBackHowTo:
    'Step through the moves with the arrow keys, Home and End, the buttons, or a swipe across the board.',
  lookBackAt: (step, count) => `Move ${step} of ${count}`,
  lookBackStart: (count) => `The first board, before ${count} ${count === 1 ? 'move' : 'moves'}`,
  lookBackMove: (move, player, square) => `Move ${move}: ${player} ${square}`,
  lookBackSquare: (label, move) => `${label}, move ${move}`,
  moveNumbers: 'Move numbers on stones',
  sound: 'Sound',
};
