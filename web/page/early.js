// The first script of the page, before any of its text: the page's own font, made here from
// its bytes (WOFF2, put in by the build as base64 where it says @FONT@), so that the page's
// first layout already has it. No fallback font is looked up and measured for the Japanese
// text first, and nothing is drawn in another font before it. Then the page's language,
// chosen before its words are read, and the switch that changes it (language-switch.js).
import {bytesOfBase64} from './base64.js';
import {chooseFirstLanguage, setUpLanguageSwitch} from './language-switch.js';

document.fonts.add(
  new FontFace('ishioki BIZ UDGothic', bytesOfBase64('@FONT@'), {display: 'block'}),
);
chooseFirstLanguage();
setUpLanguageSwitch();
