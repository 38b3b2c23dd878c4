// The page's words: both tables hold every key, with the same kind of value (words, or a
// function taking the same arguments); the language is chosen from the browser's languages
// and the remembered choice; a word is given in the language asked for; no key is left that
// the page does not use.
import assert from 'node:assert/strict';
import {readdirSync, readFileSync} from 'node:fs';
import {test} from 'node:test';
import {en} from '../../page/words-en.js';
import {ja} from '../../page/words-ja.js';
import {chooseLanguage, kTables, word, wordIn} from '../../page/words.js';

// What a table's value is, to compare across tables: its kind and, for a function, how many
// arguments it takes.
function shapeOf(value) {
  return typeof value === 'function' ? `function of ${value.length}` : typeof value;
}

test('every key has words in both languages, of the same kind', () => {
  assert.deepEqual(Object.keys(kTables).sort(), ['en', 'ja']);
  assert.deepEqual(Object.keys(en).sort(), Object.keys(ja).sort());
  for (const key of Object.keys(ja)) {
    assert.equal(shapeOf(en[key]), shapeOf(ja[key]), key);
    assert.match(shapeOf(ja[key]), /^(string|function of \d+)$/, key);
  }
});

test('every value gives words: none empty, a function giving a string for any argument', () => {
  for (const [language, table] of Object.entries(kTables)) {
    for (const [key, value] of Object.entries(table)) {
      const called = typeof value === 'function';
      const args = Array.from({length: called ? value.length : 0}, (_, i) => `«${i}»`);
      const words = called ? value(...args) : value;
      assert.equal(typeof words, 'string', `${language} ${key}`);
      assert.ok(words.trim() !== '', `${language} ${key}`);
      // Every argument shows in the words.
      for (const arg of args) assert.ok(words.includes(arg), `${language} ${key} uses ${arg}`);
    }
  }
});

test('the English table is English: no Japanese letter in its words', () => {
  for (const [key, value] of Object.entries(en)) {
    const words = typeof value === 'function' ? value(...Array(value.length).fill('x')) : value;
    assert.doesNotMatch(words, /[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]/u, key);
  }
});

test('English where the browser names English before Japanese, unless a choice is remembered', () => {
  const cases = [
    // navigator.languages, the remembered choice, the language
    [['en-US', 'en'], null, 'en'],
    [['EN-gb'], undefined, 'en'],
    [['en-US', 'ja'], null, 'en'],
    [['ja-JP', 'en-US'], null, 'ja'],
    [['fr-FR', 'en'], null, 'en'], // English before a Japanese not named at all
    [['fr-FR', 'ja', 'en'], null, 'ja'],
    [['de-DE'], null, 'ja'], // neither: Japanese, the game's own
    [[], null, 'ja'],
    [undefined, null, 'ja'],
    [['eng'], null, 'ja'], // not English's tag
    [['en-US'], 'ja', 'ja'], // the player's choice wins
    [['ja'], 'en', 'en'],
    [['en-US'], 'fr', 'en'], // a remembered value that is no language of the page
    [['ja'], '', 'ja'],
  ];
  for (const [languages, remembered, wanted] of cases) {
    assert.equal(chooseLanguage(languages, remembered), wanted, JSON.stringify(languages));
  }
});

test('a word in the language asked for, with its arguments; Japanese outside a page', () => {
  assert.equal(wordIn('en', 'moveHint'), en.moveHint);
  assert.equal(wordIn('ja', 'keptBack', 'ab', 'x'), '「ab」 x');
  assert.equal(wordIn('en', 'keptBack', 'ab', 'x'), '"ab" x');
  assert.equal(wordIn('fr', 'moveHint'), ja.moveHint);
  assert.equal(word('moveHint'), ja.moveHint);
  assert.throws(() => wordIn('en', 'no such key'), /no words for no such key/);
  assert.throws(() => wordIn('en', 'constructor'), /no words for constructor/);
});

test('every key is used by the page: its modules, its template or the build of its notices', () => {
  const page = new URL('../../page/', import.meta.url);
  const sources = readdirSync(page)
    .filter((file) => /\.(js|html)$/.test(file) && !/^words-(ja|en)\.js$/.test(file))
    .map((file) => readFileSync(new URL(file, page), 'utf8'));
  sources.push(readFileSync(new URL('../../build/build-notices.cjs', import.meta.url), 'utf8'));
  const text = sources.join('\n');
  for (const key of Object.keys(ja)) {
    assert.match(text, new RegExp(`['"]${key}['"]`), `${key} is used nowhere`);
  }
});
