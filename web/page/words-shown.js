// The page's words on the page, in the language it is shown in (words.js): an element marked
// with the key of its words shows them, as its text (data-word="key") or as an attribute
// (data-word-aria-label="key", data-word-content, data-word-title), each with the words'
// arguments, where they take any, as a JSON array (data-word-args, data-word-aria-label-args
// ...). The template marks its own elements, filled as the browser reads them (so that the
// first frame is already in the player's language); the page's code marks what it writes
// (showWord, labelWord). A change of language fills every mark anew and is told to the parts
// that show more than marked words, by a "words" event on the document.
import {shownLanguage, word} from './words.js';

const kAttributes = ['aria-label', 'content', 'title'];
const kMarks = ['data-word', ...kAttributes.map((attribute) => `data-word-${attribute}`)];
const kSelector = kMarks.map((mark) => `[${mark}]`).join(', ');

function wordsOf(element, mark) {
  const args = element.getAttribute(`${mark}-args`);
  return word(element.getAttribute(mark), ...(args ? JSON.parse(args) : []));
}

function mark(element, name, key, args) {
  element.setAttribute(name, key);
  if (args.length > 0) element.setAttribute(`${name}-args`, JSON.stringify(args));
  else element.removeAttribute(`${name}-args`);
}

// Fills an element's marks with their words. Words already shown are left as they are: the
// template comes with the Japanese words in it, and replacing a text with the same text would
// still have the browser style and lay it out anew.
export function fillWords(element) {
  if (element.hasAttribute('data-word')) {
    const words = wordsOf(element, 'data-word');
    if (element.textContent !== words) element.textContent = words;
  }
  for (const attribute of kAttributes) {
    const name = `data-word-${attribute}`;
    if (!element.hasAttribute(name)) continue;
    const words = wordsOf(element, name);
    if (element.getAttribute(attribute) !== words) element.setAttribute(attribute, words);
  }
}

// Fills the marks of `root` and everything in it.
export function fillAllWords(root = document) {
  if (root.nodeType === Node.ELEMENT_NODE && root.matches(kSelector)) fillWords(root);
  for (const element of root.querySelectorAll(kSelector)) fillWords(element);
}

// Shows the words of `key` (with `args`, plain values) as the element's text, again in the
// other language when it changes.
export function showWord(element, key, ...args) {
  mark(element, 'data-word', key, args);
  fillWords(element);
}

// The same for one of the element's attributes (aria-label, content or title).
export function labelWord(element, attribute, key, ...args) {
  mark(element, `data-word-${attribute}`, key, args);
  fillWords(element);
}

// Shows the page in `language`: the root's lang, every mark filled, and the "words" event,
// its detail {language, previous}.
export function showLanguage(language) {
  const previous = shownLanguage();
  document.documentElement.lang = language;
  fillAllWords(document);
  document.dispatchEvent(new CustomEvent('words', {detail: {language, previous}}));
}

// Calls `redraw(event)` whenever the language changes.
export function onLanguageChange(redraw) {
  document.addEventListener('words', redraw);
}

// Fills the template's marks as the browser reads the page, until it has read it all (what
// came last, still waiting for the observer, filled then).
export function fillWordsAsRead() {
  const observer = new MutationObserver((records) => {
    for (const record of records) {
      for (const node of record.addedNodes) {
        if (node.nodeType === Node.ELEMENT_NODE) fillAllWords(node);
      }
    }
  });
  observer.observe(document.documentElement, {childList: true, subtree: true});
  document.addEventListener(
    'DOMContentLoaded',
    () => {
      observer.disconnect();
      fillAllWords(document);
    },
    {once: true},
  );
  fillAllWords(document);
}
