// What the page says to a screen reader: one polite live region (#announce), its text put
// in anew a frame after it is emptied, so that the same words said twice are read twice.
export function makeAnnouncer() {
  const announcer = document.getElementById('announce');
  return function announce(text) {
    if (text === '') return;
    announcer.textContent = '';
    requestAnimationFrame(() => {
      announcer.textContent = text;
    });
  };
}
