// The page's own words in Japanese, one entry a key (words.js chooses the language). A value
// is the words, or a function of what the words need; words-en.js has the same keys, and the
// unit tests hold the two tables to that.
export const ja = {
  // Slips kept back from the program (slips.js)
  moveHint: 'マスの番号（例 23）を数字で入力してください。',
  answerHint: '終了するなら y、もう一局なら n を入力して Enter。',
  endKeyHint: 'Ctrl-D と Ctrl-Z は入力しません。ゲームは続きます。',
  longLineHint: '行が長すぎます。マスの番号を入力してください。',
  interruptHint:
    'Ctrl-C では中断しません。ゲームは続きます。' +
    '始めからにするなら「新しいゲーム」を押してください。',
  keptBack: (quoted, hint) => `「${quoted}」 ${hint}`,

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
  lookBackSquare: (name, state, move) =>
    move ? `${name} ${state} ${move}手目` : `${name} ${state}`,
  moveNumbers: '石に手の番号',
  sound: '音',
};
