// The page's template with its marked words written in (words-shown.js fills the same marks
// in the browser, in the player's language): an element marked data-word="key" gets the
// words of `key` as its text, one marked data-word-aria-label="key" (or -content, -title) the
// attribute, from the table given (the Japanese one, the page's own language). So the page
// read as text, before any script, has its words, and a key in no table stops the build.
'use strict';

function escapeHtml(text) {
  return text
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;');
}

function wordsOf(table, key) {
  if (typeof table[key] !== 'string') throw new Error(`the template's words "${key}": no such key`);
  return escapeHtml(table[key]);
}

function fillTemplateWords(template, table) {
  return template
    .replace(
      /(<([a-z0-9]+)\b[^>]*?\sdata-word="([A-Za-z]+)"[^>]*>)(<\/\2>)/g,
      (_, open, tag, key, close) => `${open}${wordsOf(table, key)}${close}`,
    )
    .replace(
      /\sdata-word-(aria-label|content|title)="([A-Za-z]+)"/g,
      (mark, attribute, key) => `${mark} ${attribute}="${wordsOf(table, key)}"`,
    );
}

module.exports = {fillTemplateWords, escapeHtml};
