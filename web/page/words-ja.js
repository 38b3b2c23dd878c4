// The page's own words in Japanese, one entry a key (words.js chooses the language). A value
// is the words, or a function of what the words need; words-en.js has the same keys, and the
// unit tests hold the two tables to that. The program's own dialogue is not here: the page
// shows it as the program writes it.
export const ja = {
  // The page's name and what it is (the document's title, its heading, the footer)
  name: '石置き',
  description:
    '石置き：二人で交互に石を置く盤のゲーム。インストールなしで、この一枚のページで遊べます。',
  howToTouch:
    '二人で交互に石を置きます。空いたマスをタップするか、番号（行と列、例 23）を入力して Enter。',
  howToMouse:
    '二人で交互に石を置きます。空いたマスをクリックするか、番号（行と列、例 23）を入力して Enter。',
  // A new version of the served page (offline.js)
  updateArrived: '新しい版が届きました。ゲームはそのまま続けられます。',
  updateReload: '新しい版で続ける',

  // The rules' dialog (rules.js)
  rules: '遊び方',
  rulesClose: '閉じる',
  rulesTurns: '二人で交互に、盤の空いたマスに石を置きます。先に置くのが ●、後が ○ です。',
  rulesLength:
    '一局は 4 手、一人 2 手ずつで終わります。勝ち負けはありません。終わったら、終了するか、もう一局遊ぶかを選びます。',
  rulesBlocked:
    '石を置くと、その上下左右のマスは「置けない」（盤では小さな点）になります。石のあるマスと「置けない」マスを選ぶと「そこには置けません」と出て、同じ番のまま選び直します。斜めのマスには置けます。',
  rulesPlacing: '置き方',
  rulesTap: '空いたマスをタップします。',
  rulesClick: '空いたマスをクリックします。',
  rulesKeys:
    'キーボードでは、マスの番号を入力して Enter。番号は行と列の数字で、2行3列のマスは 23 です。盤の上では、矢印キーでマスを選んで Enter でも置けます。',
  rulesUndo: '「一手戻す」で最後の一手を取り消せます。置いた石は「棋譜」に順に並びます。',
  rulesTerminal: '端末の表示では、プログラムそのものとのやりとりが見られます。',
  rulesKept:
    'ゲームはこのブラウザーに保存され、ページを閉じても、次に開いたときに続きから遊べます。',

  // The board view (board-view.js, board-state.js)
  boardView: '盤',
  board: '盤（5行8列）',
  columnName: (column) => `${column}列`,
  rowName: (row) => `${row}行`,
  squareName: (row, column) => `${row}行${column}列`,
  squareEmpty: '空き',
  squareBlocked: '置けない',
  squareLabel: (name, state) => `${name} ${state}`,
  turnOf: (move) => `${move}手目：`,
  turnPlays: ' の番です',
  promptMoveTouch: '置くマスをタップするか、番号を入力してください',
  promptMoveMouse: '置くマスをクリックするか、番号を入力してください',
  promptFinish: '終了しますか',
  inputMove: '石置きの入力：マスの番号（例 23）を入力して Enter',
  inputFinish: '石置きの入力：終了するなら y、もう一局なら n を入力して Enter',
  inputNone: '石置きの入力',
  refused: 'そこには置けません（石のあるマスと「置けない」のマスには置けません）',
  answerYes: '終了する (y)',
  answerNo: 'もう一局 (n)',

  // Words read out, and what the status line says of a game's end and a game given back
  // (program-text.js, board-state.js)
  placedSpoken: (player, square) => `${player}を${square}に置きました。`,
  refusedSpoken: 'そこには置けません。',
  turnSpoken: (player) => `${player}の番です。`,
  finishedAfter: (moves) => `${moves}手が終わりました`,
  finished: '対局が終わりました',
  finishSpoken: (finished) => `${finished}。終了しますか。`,
  restoredUndo: '一手戻しました。',
  restoredLast: '前回のゲームの続きです。',
  restoredKept: '前のゲームの続きです。',
  restoredTurn: (what, player) => `${what}${player}の番です。`,
  restoredFinish: (what, finished) => `${what}${finished}。終了しますか。`,

  // The moves (move-list-view.js)
  moves: '棋譜',
  noMoves: 'まだ石はありません',
  moveNumber: (move) => `${move}手目`,

  // The end of a run (page.js)
  endDone: 'ゲームを終えました。',
  endInterrupted: 'ゲームを中断しました。',
  endInputEnded: '入力の終わり（Ctrl-D か Ctrl-Z）',
  endQuoted: (line) => `「${line}」`,
  endError: (cause) =>
    `${cause ? `${cause}を読んで、` : ''}エラーで終了しました。報告は端末のとおりです。`,
  endPlayOn: 'ゲームは「続きから遊ぶ」で続けられます。',
  endStartAgain: '新しいゲームは「もう一度始める」で始まります。',
  exitStatus: (status) => `（終了コード ${status}）`,
  playOn: '続きから遊ぶ',
  startAgain: 'もう一度始める',
  startByEnter: '（Enter キーでも始まります）',

  // The game's buttons and the new game's question (game-controls.js)
  undo: '一手戻す',
  newGame: '新しいゲーム',
  confirmNew: 'このゲームをやめて、新しいゲームを始めますか？',
  confirmNewYes: '新しいゲームを始める',
  confirmNewNo: 'このゲームを続ける',
  cannotKeep:
    'このブラウザーではゲームを保存できません（保存が無効か、いっぱいです）。ページを閉じるとゲームは失われます。',

  // The view switch (views.js, layout.js)
  showTerminal: '端末で表示',
  showBoardOnly: '盤だけを表示',
  noTerminal: 'このブラウザーでは端末を表示できません。盤で遊べます。',

  // Slips kept back from the program (slips.js)
  moveHint: 'マスの番号（例 23）を数字で入力してください。',
  answerHint: '終了するなら y、もう一局なら n を入力して Enter。',
  endKeyHint: 'Ctrl-D と Ctrl-Z は入力しません。ゲームは続きます。',
  longLineHint: '行が長すぎます。マスの番号を入力してください。',
  interruptHint:
    'Ctrl-C では中断しません。ゲームは続きます。' +
    '始めからにするなら「新しいゲーム」を押してください。',
  keptBack: (quoted, hint) => `「${quoted}」 ${hint}`,

  // The footer
  noticesLink: '使用しているソフトウェアとフォントのライセンス',
  noticesSummary: 'ライセンス：xterm.js、Emscripten、BIZ UDGothic',
  noticeXterm: 'このページの端末。MIT License（npm パッケージ @xterm/xterm の LICENSE）。',
  noticeEmscripten: (copyright, apache) =>
    'プログラムを WebAssembly にしたランタイムと、その C ライブラリ（musl）、' +
    'C++ ライブラリ（libc++、libc++abi、compiler-rt）。Emscripten は MIT または ' +
    'University of Illinois/NCSA、musl は MIT、libc++ ほか LLVM のものは Apache-2.0 WITH ' +
    'LLVM-exception。Debian の emscripten パッケージの著作権ファイル ' +
    `(${copyright}) から該当する段落と、Apache License 2.0 の全文 (${apache})。`,
  noticeFont: (copyright) =>
    '盤と文字のフォント（必要な文字だけを取り出したもの）。SIL Open Font License 1.1。' +
    `Debian の fonts-morisawa-bizud-gothic パッケージの著作権ファイル (${copyright}) から。`,

  // The board before the program is ready, and a move chosen meanwhile (loading.js)
  loading: '準備中…',
  earlyMove: (row, column) => `${row}行${column}列に、準備ができしだい置きます。`,
  earlyMoveDropped: '終了の確認から始まるため、選んだマスには置きませんでした。',

  // Sharing, finished games looked back on, move numbers and sound (share.js,
  // shared-open.js, look-back.js, move-numbers.js, sound.js)
  shareOpen: '共有',
  shareTitle: '共有',
  shareAddressLabel: 'このゲームのアドレス',
  shareSend: 'アドレスを共有',
  shareCopy: 'アドレスをコピー',
  shareTextLabel: '手（一行に一手）',
  shareCopyText: '手をテキストでコピー',
  shareClose: '閉じる',
  shareCopied: 'アドレスをコピーしました。',
  shareTextCopied: '手をテキストでコピーしました。',
  shareSent: 'アドレスを共有しました。',
  shareCopyFailed: 'コピーできませんでした。欄の文字を選んでコピーしてください。',
  sharedAsk: '共有されたゲームを開きますか？',
  sharedAskDetail: (moves) =>
    `このタブのゲームは、共有されたゲーム（${moves}手）に置き換わります。`,
  sharedOpenYes: '共有されたゲームを開く',
  sharedOpenNo: 'このタブのゲームを続ける',
  sharedOpened: (moves) => `共有されたゲームです（${moves}手）。`,
  sharedKeptOwn: 'このタブのゲームを続けます。共有されたゲームは開きませんでした。',
  badLetters: (text) => `「${text}」はマスの番号ではありません`,
  badRange: (text) => `「${text}」は盤にないマスです`,
  badEmpty: '手がありません',
  badHuge: '長すぎます',
  badRefused: (move, square) => `${move}手目の ${square} は置けません`,
  badTooMany: (move) => `${move}手目からは一局の手より多い手です`,
  badShared: (why) => `共有されたアドレスの手を開けません（${why}）。新しいゲームを始めました。`,
  badSharedKept: (why) =>
    `共有されたアドレスの手を開けません（${why}）。このタブのゲームを続けます。`,
  lookBackOpen: '終わった対局',
  lookBackTitle: '終わった対局',
  lookBackNone: 'まだ終わった対局はありません。一局を終えると、ここに最後の 20 局まで残ります。',
  lookBackGame: (date, count) => `${date}・${count}手`,
  lookBackList: '一覧に戻る',
  lookBackFirst: '最初',
  lookBackBack: '前へ',
  lookBackForward: '次へ',
  lookBackLast: '最後',
  lookBackShare: 'この対局を共有',
  lookBackClose: '閉じる',
  lookBackCaption: (where) => `振り返る盤：${where}`,
  lookBackSaid: (where, player, square) => `${where}：${player} ${square}`,
  lookBackHowTo: '矢印キー、Home と End、ボタンか、盤を左右にスワイプして一手ずつ進めます。',
  lookBackAt: (step, count) => `${count}手中 ${step}手目`,
  lookBackStart: (count) => `${count}手中 初めの盤`,
  lookBackMove: (move, player, square) => `${move}手目：${player} ${square}`,
  lookBackSquare: (label, move) => `${label} ${move}手目`,
  moveNumbers: '石に手の番号',
  sound: '音',
};
