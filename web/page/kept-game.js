// The game kept in the tab's storage (sessionStorage): the lines the program was handed
// since its run began (replay-record.js), so that a reload, a tab the browser discarded and
// brought back, or the page opened again in the same tab plays on from where it was. Only
// this tab sees it; it goes with the tab. Where the storage cannot be used (turned off, or
// full), nothing is kept and keep() says so.
const kKey = 'ishioki-game';

function storage() {
  try {
    return window.sessionStorage;
  } catch (e) {
    return null;  // storage turned off: reading the property throws
  }
}

// The kept lines, or [] when there are none (or what is there is not a kept game).
export function keptLines() {
  try {
    const kept = JSON.parse(storage().getItem(kKey));
    if (Array.isArray(kept) && kept.every((line) => typeof line === 'string')) return kept;
  } catch (e) {
    // nothing kept, or no storage
  }
  return [];
}

// Keeps `lines` (null: nothing can be kept); says whether they are kept.
export function keep(lines) {
  const store = storage();
  if (!store) return false;
  try {
    if (lines === null) {
      store.removeItem(kKey);
      return false;
    }
    store.setItem(kKey, JSON.stringify(lines));
    return true;
  } catch (e) {
    store.removeItem(kKey);  // full: what is there would give back an older game
    return false;
  }
}

export function forget() {
  const store = storage();
  if (store) store.removeItem(kKey);
}
