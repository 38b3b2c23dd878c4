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
  // The board before the program is ready, and a move chosen meanwhile (loading.js)
  loading: '準備中…',
  earlyMove: (row, column) => `${row}行${column}列に、準備ができしだい置きます。`,
  earlyMoveDropped: '終了の確認から始まるため、選んだマスには置きませんでした。',
};
