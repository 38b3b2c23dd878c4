// The page's language, English or Japanese: chosen before the page's text is read (from the
// browser's languages and the player's last choice, words.js), and changed at once by the
// switch in the header, which names the other language in that language (「English」 on the
// Japanese page, 「日本語」 on the English one: the template holds both names, and the style
// sheet shows the one the page is not in). The game goes on as it was; the choice is
// remembered in the browser's local storage, where storage works (nothing is said where it
// does not: the choice then lasts as long as the page). Another tab of the page open in the
// same browser follows the choice at once.
import {
  chooseLanguage,
  kLanguageKey,
  kLanguages,
  kTemplateLanguage,
  shownLanguage,
} from './words.js';
import {fillWordsAsRead, showLanguage} from './words-shown.js';

// The language the switch turns to from `language`.
export function otherLanguage(language) {
  return language === 'en' ? 'ja' : 'en';
}

function rememberedLanguage() {
  try {
    return globalThis.localStorage.getItem(kLanguageKey);
  } catch (e) {
    return null; // storage turned off
  }
}

function rememberLanguage(language) {
  try {
    globalThis.localStorage.setItem(kLanguageKey, language);
  } catch (e) {
    // storage turned off or full: the choice lasts as long as the page
  }
}

// The page in the player's language from its first frame: run before the body is read. The
// template comes with its words written in, in Japanese: only another language fills them
// anew as the page is read (a pass over every element, a slow phone's 20 to 30 ms).
export function chooseFirstLanguage() {
  const languages = navigator.languages || [navigator.language]; // an older browser: one
  const language = chooseLanguage(languages, rememberedLanguage());
  document.documentElement.lang = language;
  if (language !== kTemplateLanguage) fillWordsAsRead();
}

// The switch: the button with id "language-switch", which turns the page to the other
// language. Listened for on the document, so that it works from the first frame on, before
// the page's own script has run.
export function setUpLanguageSwitch() {
  document.addEventListener('click', (event) => {
    if (!event.target.closest || !event.target.closest('#language-switch')) return;
    const language = otherLanguage(shownLanguage());
    rememberLanguage(language);
    showLanguage(language);
  });
  window.addEventListener('storage', (event) => {
    const chosen = event.key === kLanguageKey ? event.newValue : null;
    if (kLanguages.includes(chosen) && chosen !== shownLanguage()) showLanguage(chosen);
  });
}
