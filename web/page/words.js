// The page's own words in the player's language, English or Japanese, from one table per
// language (words-ja.js, words-en.js): the language chosen from the browser's languages and
// the player's remembered choice, and `word(key, ...args)` giving a key's words in the
// language the page is shown in (its root element's lang). The program's own dialogue is
// never here: the terminal shows it as the program writes it, in Japanese.
import {en} from './words-en.js';
import {ja} from './words-ja.js';

export const kTables = {ja, en};
export const kLanguages = Object.keys(kTables);
export const kDefaultLanguage = 'ja';
export const kTemplateLanguage = 'ja'; // the words the build writes into the template
export const kLanguageKey = 'ishioki-language'; // the remembered choice, in localStorage

// The language for the browser's `languages` (navigator.languages, most wanted first) and a
// `remembered` choice: the choice where it names a language of the page; else English when
// the browser names English before Japanese; else Japanese.
export function chooseLanguage(languages, remembered) {
  if (kLanguages.includes(remembered)) return remembered;
  for (const tag of languages || []) {
    const primary = String(tag).toLowerCase().split('-')[0];
    if (primary === 'en' || primary === 'ja') return primary;
  }
  return kDefaultLanguage;
}

// The words of `key` in `language`, a value of the table called with `args` where it is a
// function. A key missing from a table (the unit tests keep none missing) falls back to the
// Japanese; a key in no table is a mistake of the page's and throws.
export function wordIn(language, key, ...args) {
  const table = kTables[language] || kTables[kDefaultLanguage];
  const own = (words) =>
    Object.prototype.hasOwnProperty.call(words, key) ? words[key] : undefined;
  const value = own(table) === undefined ? own(kTables[kDefaultLanguage]) : own(table);
  if (value === undefined) throw new Error(`no words for ${key}`);
  return typeof value === 'function' ? value(...args) : value;
}

// Words shown in `from` as they are in `to`, for a change of language: the words of the key
// whose words (not a function's) they are, or '' where they are no key's (words made from
// parts, which the part that shows them makes anew).
export function translated(text, from, to) {
  const table = kTables[from] || {};
  const key = Object.keys(table).find((k) => table[k] === text);
  return key === undefined || text === '' ? '' : wordIn(to, key);
}

// The language the page is shown in: its root element's lang, Japanese outside a page.
export function shownLanguage() {
  const lang = typeof document === 'undefined' ? '' : document.documentElement.lang;
  return kLanguages.includes(lang) ? lang : kDefaultLanguage;
}

// The words of `key` in the language the page is shown in.
export function word(key, ...args) {
  return wordIn(shownLanguage(), key, ...args);
}
