// The rules, 「遊び方」: a dialog of the page's own, opened by its button in the header and
// closed by 「閉じる」, by Escape (the dialog's own) or by a tap beside it; the focus then goes
// back where it was (to the button, where the browser gave the button none).
export function setUpRules() {
  const dialog = document.getElementById('rules');
  const opener = document.getElementById('rules-open');
  let returnTo = null;

  opener.addEventListener('click', () => {
    const focused = document.activeElement;
    returnTo = focused && focused !== document.body ? focused : opener;
    dialog.showModal();
  });
  document.getElementById('rules-close').addEventListener('click', () => dialog.close());
  // A tap on the backdrop lands on the dialog itself, outside its box.
  dialog.addEventListener('click', (event) => {
    if (event.target !== dialog) return;
    const box = dialog.getBoundingClientRect();
    const inside =
      event.clientX >= box.left &&
      event.clientX <= box.right &&
      event.clientY >= box.top &&
      event.clientY <= box.bottom;
    if (!inside) dialog.close();
  });
  dialog.addEventListener('close', () => {
    const target = returnTo && returnTo.isConnected ? returnTo : opener;
    returnTo = null;
    target.focus({preventScroll: true});
  });
}
