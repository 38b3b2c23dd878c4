// The first script of the page, before the rest is read: the page's font starts decoding
// now, beside the reading of the terminal, the program and the WebAssembly, so that it is
// ready when the terminal opens and measures it.
'use strict';
document.fonts.load('16px "ishioki BIZ UDGothic"', '石');
