// The reader of Debian copyright files that the page's and the Windows zip's notices quote.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const {select, part} = require(
  path.join(__dirname, '..', '..', 'packaging', 'debian-copyright.cjs'),
);

const copyright = `Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: tool

Files: *
Copyright: 2020 Someone
License: MIT or NCSA

Files: lib/a/* lib/b/*
Copyright: 2021 Both
License: BSD-2-clause

Files: lib/c/*
Copyright: 2022 Other
License: Apache-2.0
Comment: a continuation
 line

License: MIT
 The MIT terms.

License: NCSA
 The NCSA terms.

License: Apache-2.0
 The Apache terms.

License: BSD-2-clause
 The BSD terms.
`;

test('select gives the paragraphs of exactly the patterns and the licenses they name', () => {
  const got = select(copyright, ['*', 'lib/a/*']);
  assert.deepStrictEqual(
    got.map((p) => p.split('\n')[0]),
    ['Files: *', 'License: MIT', 'License: NCSA'],
  );
  assert.match(select(copyright, ['lib/c/*'])[0], /Comment: a continuation\n line$/);
});

test('part runs from the line that starts with the first words to the end of the last', () => {
  const text = 'Intro\nGCC is free\nsoftware, see GPL-3.\nmore GPL-3.\n';
  assert.strictEqual(part(text, 'GCC is free', 'GPL-3.'), 'GCC is free\nsoftware, see GPL-3.');
  assert.strictEqual(part(text, 'Intro', 'Intro'), 'Intro');
  // Words in the middle of a line do not start a part.
  assert.throws(() => part(text, 'is free', 'GPL-3.'), /no line "is free"/);
  assert.throws(() => part(text, 'more', 'Intro'), /no "Intro" after "more"/);
});
