// What the page has beside the game for looking at games again and for the senses: 「共有」
// (share.js), a shared address opened (shared-open.js), the finished games kept
// (finished-store.js) and looked back on (look-back.js), the move numbers on the stones
// (move-numbers.js) and the sound (sound.js). Gives open(), which opens the page on its
// game: the one its address shares, else the one the tab or the browser kept.
import {keepFinishedGames} from './finished-store.js';
import {setUpLookBack} from './look-back.js';
import {setUpMoveNumbers} from './move-numbers.js';
import {setUpShare} from './share.js';
import {setUpSharedOpening} from './shared-open.js';
import {setUpSound} from './sound.js';

//   runner    the program's runs (program-run.js)
//   controls  the game's controls (game-controls.js)
//   announce  reads words out
export function setUpSharing({runner, controls, announce}) {
  const share = setUpShare(runner);
  setUpLookBack({share: share.open});
  keepFinishedGames(runner);
  setUpMoveNumbers(runner);
  setUpSound(runner);
  return setUpSharedOpening({runner, controls, announce});
}
