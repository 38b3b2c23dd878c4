// The first script of the page, before any of its text: the page's own font, made here from
// its bytes (WOFF2, put in by the build as base64), so that the page's first layout already
// has it. No fallback font is looked up and measured for the Japanese text first, and
// nothing is drawn in another font before it.
'use strict';
(() => {
  const binary = atob('@FONT@');
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  document.fonts.add(new FontFace('ishioki BIZ UDGothic', bytes, {display: 'block'}));
})();
