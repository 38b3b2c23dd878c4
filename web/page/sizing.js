// The terminal's font size and rows for the space it has: the largest size (up to
// kMaxFontSize, and up to the size whose half-width cells, half the font size wide, fit) at
// which kColumns fit the width and at least kMinRows the height, and the rows that fit then. cellAt(size) gives the cell, {width, height}, at a font size.
export const kColumns = 40;
export const kMinRows = 16;
const kMaxRows = 60;
const kMaxFontSize = 64;
const kMinFontSize = 8;

export function chooseSize(space, cellAt) {
  let size = Math.max(
    kMinFontSize,
    Math.min(kMaxFontSize, Math.floor(space.width / (kColumns / 2))),
  );
  while (size > kMinFontSize && cellAt(size).width * kColumns > space.width) --size;
  while (size > kMinFontSize && Math.floor(space.height / cellAt(size).height) < kMinRows) --size;
  const rows = Math.floor(space.height / cellAt(size).height);
  return {size, rows: Math.max(kMinRows, Math.min(kMaxRows, rows))};
}

// Before the terminal has measured its font: a half-width character is half the font size
// wide, a line about as tall as the font size.
export function estimatedCell(size) {
  return {width: size / 2, height: size + 1};
}
