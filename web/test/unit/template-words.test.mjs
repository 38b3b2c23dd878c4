// The template's words written in by the build: each marked element's text and each marked
// attribute from the table, escaped; every key the page's template marks is a key of the
// tables; a key in no table stops the build.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';
import templateWords from '../../build/template-words.cjs';
import {en} from '../../page/words-en.js';
import {ja} from '../../page/words-ja.js';

const {fillTemplateWords} = templateWords;

test('marked text and attributes are filled from the table, escaped', () => {
  const table = {name: '石置き', board: '盤 <5行>', quote: 'a "b" & c'};
  const cases = [
    ['<h1 data-word="name"></h1>', '<h1 data-word="name">石置き</h1>'],
    [
      '<p id="x" data-word="quote" hidden></p>',
      '<p id="x" data-word="quote" hidden>a &quot;b&quot; &amp; c</p>',
    ],
    [
      '<div role="grid" data-word-aria-label="board" aria-rowcount="6"></div>',
      '<div role="grid" data-word-aria-label="board" aria-label="盤 &lt;5行&gt;" aria-rowcount="6"></div>',
    ],
    [
      '<meta name="d" data-word-content="quote">',
      '<meta name="d" data-word-content="quote" content="a &quot;b&quot; &amp; c">',
    ],
    ['<p>unmarked</p>', '<p>unmarked</p>'],
  ];
  for (const [template, wanted] of cases) assert.equal(fillTemplateWords(template, table), wanted);
  assert.throws(
    () => fillTemplateWords('<h1 data-word="nmae"></h1>', table),
    /"nmae": no such key/,
  );
});

test("the page's template marks only words of the tables, each filled", () => {
  const template = readFileSync(new URL('../../page/page.html', import.meta.url), 'utf8');
  const keys = [...template.matchAll(/\sdata-word(?:-[a-z-]+)?="([A-Za-z]+)"/g)].map((m) => m[1]);
  assert.ok(keys.length > 20, `${keys.length} marks`);
  for (const key of keys) {
    assert.equal(typeof ja[key], 'string', key);
    assert.equal(typeof en[key], 'string', key);
  }
  const filled = fillTemplateWords(template, ja);
  assert.doesNotMatch(filled, /\sdata-word="[A-Za-z]+"[^>]*><\//, 'a marked element left empty');
});
