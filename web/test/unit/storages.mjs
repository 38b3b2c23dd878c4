// Stand-ins for the browser's sessionStorage and localStorage, for the tests of the game's
// keeping: strings by key, full past a size, or turned off.

// A storage as the browser's: strings by key, full once `room` characters are used.
export function fakeStorage(room = Infinity) {
  const items = new Map();
  return {
    items,
    getItem: (key) => (items.has(key) ? items.get(key) : null),
    setItem(key, value) {
      if (String(value).length > room) throw new DOMException('full', 'QuotaExceededError');
      items.set(key, String(value));
    },
    removeItem: (key) => items.delete(key),
  };
}

// The tab's storage and the browser's, each a fake storage or 'off' (reading it throws, as
// where the browser turned storage off). `forgetStorages` takes them away again.
export function useStorages(session, local) {
  for (const [name, store] of [
    ['sessionStorage', session],
    ['localStorage', local],
  ]) {
    Object.defineProperty(globalThis, name, {
      configurable: true,
      get() {
        if (store === 'off') throw new DOMException('denied', 'SecurityError');
        return store;
      },
    });
  }
}

export function forgetStorages() {
  delete globalThis.sessionStorage;
  delete globalThis.localStorage;
}
