// The game kept where the page finds it again: the lines the program was handed since its
// run began (replay-record.js), as JSON. Each tab keeps its own in the tab's storage
// (sessionStorage: a reload, a tab the browser discarded and brought back, the page opened
// again in the same tab); the browser keeps the last game played in any tab in its local
// storage, which outlives the tab and the installed app's window (game-keeping.js decides
// which a page opens on). Where a storage cannot be used (turned off, or full) nothing is
// kept there, and the keeping functions say so by returning false.
const kKey = 'ishioki-game';

// The browser's storage `name` ('localStorage' or 'sessionStorage'), or null where it is
// turned off.
export function storage(name) {
  try {
    return globalThis[name] || null;
  } catch (e) {
    return null; // storage turned off: reading the property throws
  }
}

// The lines kept in `name`, or null when there are none (or what is there is no game).
function read(name) {
  try {
    const kept = JSON.parse(storage(name).getItem(kKey));
    if (Array.isArray(kept) && kept.every((line) => typeof line === 'string')) return kept;
  } catch (e) {
    // nothing kept, or no storage
  }
  return null;
}

// Keeps `lines` in `name` (null: nothing can be kept); says whether they are kept.
function write(name, lines) {
  const store = storage(name);
  if (!store) return false;
  try {
    if (lines === null) {
      store.removeItem(kKey);
      return false;
    }
    store.setItem(kKey, JSON.stringify(lines));
    return true;
  } catch (e) {
    try {
      store.removeItem(kKey); // full: what is there would give back an older game
    } catch (ignored) {
      // nothing more to do
    }
    return false;
  }
}

// {tab, last}: the tab's own game and the last one played, each lines or null.
export function keptGames() {
  return {tab: read('sessionStorage'), last: read('localStorage')};
}

export function keepInTab(lines) {
  return write('sessionStorage', lines);
}

export function keepAsLast(lines) {
  return write('localStorage', lines);
}

// The last game played becomes `lines` (null: none), where it is still `game`: a game that
// another tab played since stays.
export function replaceLast(game, lines) {
  const last = read('localStorage');
  const same =
    last && game && last.length === game.length && last.every((line, i) => line === game[i]);
  if (same) write('localStorage', lines);
}
