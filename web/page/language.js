// The page's language: asked for in the address (?lang=cs), else the first
// of the browser's languages the page speaks, else English. Its texts come
// from the translations put into the page when it was built
// (ADDER_TRANSLATIONS: for each language a table of contexts, each a table
// of English texts and their translations); the module gets the same table
// and words its own texts by it.
import { element } from './dom.js';
import { PAGE_TEXTS } from './texts.js';

// English, the language the texts are written in, and every translation.
const LANGUAGES = [...new Set(['en', ...Object.keys(ADDER_TRANSLATIONS)])];

// The first of `asked` (the address's choice, then the browser's
// languages, "cs-CZ" as "cs") that the page speaks.
function pickLanguage(asked) {
    for (const tag of asked) {
        const code = String(tag || '').toLowerCase().split('-')[0];
        if (LANGUAGES.includes(code))
            return code;
    }
    return 'en';
}

export const LANGUAGE = pickLanguage([new URLSearchParams(window.location.search).get('lang'),
    ...(navigator.languages || [navigator.language])]);
const table = ADDER_TRANSLATIONS[LANGUAGE] || {};

// One of the page's own texts (texts.js) by its name, in the page's
// language, each %1 .. %9 its value; a menu letter of the window's is left
// out, as the module leaves it out of the menu's words.
export function pageText(name, ...values) {
    const [context, text] = PAGE_TEXTS[name];
    return ((table[context] || {})[text] || text).replace(/&(.)/g, '$1')
        .replace(/%([1-9])/g, (whole, n) => (n <= values.length ? String(values[n - 1]) : whole));
}

// The table as the module takes it (text/translation_catalogue.h): each text's
// context, English and translation, each ended by a NUL; none for English.
export function moduleTranslations() {
    const fields = [];
    for (const [context, texts] of Object.entries(table))
        for (const [text, translation] of Object.entries(texts))
            fields.push(context, text, translation);
    return fields.map((field) => `${field}\0`).join('');
}

// The markup's texts (data-text) and names (data-label) in the page's
// language, and the page's language said, before anything is shown.
export function translateMarkup() {
    // Set only when it changes: a new language of the whole page costs the
    // browser a new look at its style.
    if (document.documentElement.lang !== LANGUAGE)
        document.documentElement.lang = LANGUAGE;
    for (const box of document.querySelectorAll('[data-text]'))
        box.textContent = pageText(box.dataset.text);
    for (const box of document.querySelectorAll('[data-label]'))
        box.setAttribute('aria-label', pageText(box.dataset.label));
}

// The choice of language in the views menu, each language by its own name:
// the page opens again in the language chosen, at the state and views its
// address keeps (`writeAddress` writes it first).
export function languageChoice(writeAddress) {
    const list = element('select', { id: 'language' }, LANGUAGES.map((code) => element('option', {
        value: code, lang: code,
        textContent: (ADDER_TRANSLATIONS[code] && (ADDER_TRANSLATIONS[code].Language || {}).English) || 'English',
    })));
    list.value = LANGUAGE;
    list.addEventListener('change', () => {
        writeAddress();
        const address = new URL(window.location.href);
        address.searchParams.set('lang', list.value);
        window.location.replace(address.href);
    });
    return element('label', {}, [pageText('language'), ' ', list]);
}
