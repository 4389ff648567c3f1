// The page in the browser's language, Czech here, from the window's
// translations: the language it picks (the address's, the browser's, else
// English), every text it shows in that language, and the choice of
// language in the views menu.
//
//   node language_test.js BROWSER PAGE WASM_DIR GOLDEN_DIR FAILURE_DIR
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { browserName, pageUrl, startBrowser, openAdder, readShown, assertShows, keepScreenshot } =
    require('./adder_page.js');

let browser;

// A browser whose language is Czech, as a Czech school's is.
before(async () => {
    browser = await startBrowser(browserName === 'chromium'
        // Headless Chromium offers the pages its --lang only with --accept-lang.
        ? { args: ['--lang=cs', '--accept-lang=cs'] }
        : { prefs: { 'intl.accept_languages': 'cs', 'intl.locale.requested': 'cs' } });
});

after(async () => {
    await browser?.close();
});

// Every text the page holds in its language, shown or read by a screen
// reader, in document order: each text node and each name, description and
// hint given in an attribute, with where it is. Texts marked as another
// language's (the title, each language's own name) are left out, and so is
// what only a browser without script shows.
const everyText = (page) => page.evaluate(() => {
    const texts = [];
    const where = (node) => (node.id ? `#${node.id}` : node.tagName.toLowerCase());
    const walker = document.createTreeWalker(document.documentElement, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
    for (let node = walker.currentNode; node; node = walker.nextNode()) {
        const element = node.nodeType === Node.TEXT_NODE ? node.parentElement : node;
        if (element.closest('[lang]') !== document.documentElement || element.closest('script, style, noscript'))
            continue;
        if (node.nodeType === Node.TEXT_NODE) {
            if (node.textContent.trim() === '')
                continue;
            texts.push([where(node.parentElement), node.textContent.trim()]);
        } else {
            for (const name of ['aria-label', 'title', 'placeholder', 'alt', 'aria-roledescription'])
                if (node.hasAttribute(name))
                    texts.push([`${where(node)}[${name}]`, node.getAttribute(name)]);
        }
    }
    return texts;
});

// The page at each of its screens: the start with a refusal and the
// signed view's line, a press, slow motion playing, gate delays with the
// timing diagram, an exercise checked, the copied link; every text of each.
async function tour(lang) {
    const screens = [];
    const visit = async (address, act) => {
        const { page, errors } = await openAdder(browser, { url: `${pageUrl}?lang=${lang}&${address}` });
        await act(page);
        // The menu open too, with all its entries.
        if (await page.$eval('#views', (views) => views.hidden))
            await page.click('#views-button');
        screens.push(...(await everyText(page)).map(([where, text]) => [address, where, text]));
        assert.deepEqual(errors, [], address);
        await keepScreenshot(page, `${lang}-${address.replace(/[^a-z0-9]+/gi, '-')}`);
        await page.close();
    };
    await visit('slow=abc&numbers=signed#a=7&b=1', () => null);
    await visit('slow=2000#a=1&b=2', (page) => page.click('#Button8'));
    await visit('delays#a=3&b=15', async (page) => {
        await page.click('#views-button');
        await page.click('#worst-case');
        await page.click('#step-forward');
    });
    await visit('exercise#a=7&b=1', async (page) => {
        await page.click('#prediction .toggle:nth-child(5)');
        await page.click('#check');
        await page.click('#Button2');
    });
    await visit('marks#a=9&b=6', async (page) => {
        await page.click('#views-button');
        await page.click('#copy-link');
        await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
    });
    return screens;
}

// Words that are the same in both languages: the drawing's captions, the
// gates' kind and the step time's unit, the link's scheme, and the
// waveform files' formats by their own names.
const SAME_IN_BOTH = new Set(['LSB', 'NAND', 'xor', 'ms', 'file', 'VCD', 'WaveJSON', 'CSV']);
const hasWords = (text) => (text.match(/\p{L}{2,}/gu) || []).some((word) => !SAME_IN_BOTH.has(word));

test('a Czech browser gets the page in Czech, with the window\'s words', async () => {
    const { page, errors } = await openAdder(browser, { url: `${pageUrl}#a=9&b=6` });
    const said = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        views: document.getElementById('views-button').textContent,
        button: document.getElementById('Button1').getAttribute('aria-label'),
        texts: document.body.innerText,
    }));
    assert.equal(said.lang, 'cs');
    assert.equal(said.views, 'Zobrazen\u00ed');
    assert.equal(said.button, 'A, bit 3');
    assert.doesNotMatch(said.texts, /Views/);
    assert.doesNotMatch(JSON.stringify(await everyText(page)), /Views/);
    await page.click('#Button4');
    const shown = await assertShows(page, 8, 6);
    // The click brought the focus, which said the bit: the sum alone.
    assert.deepEqual(shown.news, ['A, bit 0: A 8 plus B 6 se rovn\u00e1 14.']);
    assert.deepEqual(errors, []);
    await page.close();
});

test('?lang=en gives English in a Czech browser, and a language the page does not speak the browser\'s', async () => {
    for (const [lang, expected] of [['en', ['en', 'Views']], ['EN', ['en', 'Views']], ['de', ['cs', 'Zobrazen\u00ed']],
        ['cs', ['cs', 'Zobrazen\u00ed']]]) {
        const { page } = await openAdder(browser, { url: `${pageUrl}?lang=${lang}` });
        assert.deepEqual(await page.evaluate(() => [document.documentElement.lang,
            document.getElementById('views-button').textContent]), expected, lang);
        await page.click('#Button4');
        const shown = await readShown(page);
        assert.deepEqual(shown.news, [expected[0] === 'en' ? 'A bit 0: A 1 plus B 0 equals 1.'
            : 'A, bit 0: A 1 plus B 0 se rovn\u00e1 1.'], lang);
        await page.close();
    }
});

// Every text of the page under Czech is Czech: the same screens in both
// languages, text by text, and none the same under Czech as under English
// unless it holds no words of either (numbers, gate names).
test('no English is left under Czech, on any screen of the page', async () => {
    const english = await tour('en');
    const czech = await tour('cs');
    assert.equal(czech.length, english.length, 'the same texts in both languages');
    const untranslated = czech.filter(([, , text], i) => text === english[i][2] && hasWords(text));
    assert.deepEqual(untranslated, []);
    // The tour did reach every part: the playing step, the timing counter,
    // the exercise's verdict, the notices (each a span of its own) and the
    // overflow line.
    const said = czech.map(([, where, text]) => `${where} ${text}`).join('\n');
    for (const expected of [/#step P\u0159ehr\u00e1v\u00e1 se: krok 1 z/, /#delay-counter zpo\u017ed\u011bn\u00ed/,
        /#verdict /, /^span Vynech\u00e1no: slow: /m, /#overflow-line 7 \+ 1 = -8: /, /^span .*odkaz/im])
        assert.match(said, expected);
});

test('the views menu\'s choice of language opens the page again in it, at the same state', async () => {
    const { page } = await openAdder(browser, { url: `${pageUrl}?marks#a=9&b=6` });
    await page.click('#views-button');
    const options = await page.$$eval('#language option', (all) => all.map((option) => [option.value, option.lang,
        option.textContent]));
    assert.deepEqual(options, [['en', 'en', 'English'], ['cs', 'cs', '\u010ce\u0161tina']]);
    await Promise.all([page.waitForNavigation(), page.select('#language', 'en')]);
    await page.waitForFunction(() => performance.getEntriesByName('nand-adder-first-frame').length > 0);
    const url = new URL(page.url());
    assert.equal(url.searchParams.get('lang'), 'en');
    // The views a change writes live in the fragment.
    assert.equal(new URLSearchParams(url.hash.slice(1)).has('marks'), true, url.href);
    assert.equal(await page.$eval('#views-button', (button) => button.textContent), 'Views');
    const shown = await readShown(page);
    assert.deepEqual(shown.labels.slice(-3), ['9', '6', '15']);
    await page.close();
});

test('without WebAssembly the page says what to do in Czech', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
        delete window.WebAssembly;
    });
    await page.goto(pageUrl);
    await page.waitForSelector('#failure');
    const said = await page.evaluate(() => [document.documentElement.lang, document.getElementById('failure').textContent]);
    assert.equal(said[0], 'cs');
    assert.match(said[1], /^S\u010d\u00edta\u010dka pot\u0159ebuje WebAssembly/);
    await page.close();
});
