// Text a player typed or pasted, quoted in a notice or read aloud: its beginning, at most
// `limit` characters with an ellipsis in place of the rest, so that a pasted page is never
// shown or spoken whole.
export const kQuoteLimit = 24;

export function shortQuote(text, limit = kQuoteLimit) {
  const characters = Array.from(text);
  if (characters.length <= limit) return text;
  return characters.slice(0, limit - 1).join('') + '…';
}
