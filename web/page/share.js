// 「共有」: the game's address (the page's address with its moves in the fragment,
// shared-game.js) and its moves as text, one line a move, in a dialog of the page's own. The
// address goes through the device's share sheet where there is one (navigator.share), else
// it is copied (the Clipboard API); the text is copied. What happened is said in the dialog
// and read out; where nothing could be copied, the address and the text stand selected in
// their boxes for the player to copy. The button beside the game's shares the game under way
// once it has a move; look-back.js shares a finished game through the same dialog.
import {movesOfGame} from './replay-record.js';
import {movesAsText, sharedAddress} from './shared-game.js';
import {showWord} from './words-shown.js';

async function copy(text) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch (e) {
    return false; // no Clipboard API here, or no leave to write
  }
}

// The share dialog; gives open(moves), which shows it for `moves` ([{move, player, square}]).
function setUpShareDialog() {
  const dialog = document.getElementById('share');
  const address = document.getElementById('share-address');
  const text = document.getElementById('share-text');
  const send = document.getElementById('share-send');
  const said = document.getElementById('share-said');
  const canShare = typeof navigator.share === 'function';
  let returnTo = null;
  showWord(send, canShare ? 'shareSend' : 'shareCopy');

  function say(key, box) {
    showWord(said, key);
    if (box) box.select();
  }

  send.addEventListener('click', async () => {
    if (canShare) {
      try {
        await navigator.share({title: document.title, url: address.value});
        say('shareSent');
        return;
      } catch (e) {
        if (e && e.name === 'AbortError') return; // the player closed the share sheet
      }
    }
    if (await copy(address.value)) say('shareCopied');
    else say('shareCopyFailed', address);
  });
  document.getElementById('share-copy-text').addEventListener('click', async () => {
    if (await copy(text.value)) say('shareTextCopied');
    else say('shareCopyFailed', text);
  });
  document.getElementById('share-close').addEventListener('click', () => dialog.close());
  dialog.addEventListener('close', () => {
    const target = returnTo && returnTo.isConnected ? returnTo : null;
    returnTo = null;
    if (target) target.focus({preventScroll: true});
  });

  return function open(moves) {
    const focused = document.activeElement;
    returnTo = focused && focused !== document.body ? focused : null;
    address.value = sharedAddress(
      location.href,
      moves.map((move) => move.square),
    );
    text.value = movesAsText(moves);
    text.rows = Math.max(2, Math.min(8, moves.length));
    said.removeAttribute('data-word');
    said.textContent = '';
    dialog.showModal();
    send.focus();
  };
}

// Wires the share dialog and the game's 「共有」 button (shown while the game under way has a
// move); gives open(moves) for other views to share a game.
export function setUpShare(runner) {
  const open = setUpShareDialog();
  const button = document.getElementById('share-open');
  const moves = () => {
    const record = runner.record();
    return record ? movesOfGame(record) : [];
  };
  const offer = () => {
    button.hidden = moves().length === 0;
  };
  for (const name of ['start', 'waiting', 'end']) runner.events.addEventListener(name, offer);
  button.addEventListener('click', () => {
    if (moves().length > 0) open(moves());
  });
  return {open};
}
