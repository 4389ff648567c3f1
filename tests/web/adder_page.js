// What the page tests share: the command line, opening the page in a
// browser, reading what it shows, and comparing the drawing with the
// desktop's golden frames.
//
//   node TEST.js BROWSER PAGE WASM_DIR GOLDEN_DIR FAILURE_DIR
//
// NAND_ADDER_GOLDEN_DIR, when set, overrides GOLDEN_DIR.
'use strict';

const assert = require('node:assert/strict');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');

const { requireBrowser, launchBrowser } = require('./browsers.js');
const { readPng, decodePng, writePng } = require('./png.js');

const [browserName, pagePath, wasmDir, goldenArgument, failureDir] = process.argv.slice(2);
const goldenDir = process.env.NAND_ADDER_GOLDEN_DIR || goldenArgument;
const pageUrl = pagePath && pathToFileURL(pagePath).href;
const FIRST_FRAME_MARK = 'nand-adder-first-frame';
const WIDTH = 740;
const HEIGHT = 457;

// The browser named on the command line, or the end of the process when it
// is not installed (see requireBrowser).
async function startBrowser(options) {
    requireBrowser(browserName);
    for (const [what, file] of [['page', pagePath], ['module', path.join(wasmDir || '', 'adder.wasm')],
        ['golden frames', goldenDir]])
        assert.ok(file && fs.existsSync(file), `${what} missing: ${file}`);
    return launchBrowser(browserName, options);
}

const isChromium = () => browserName === 'chromium';

// The page's own instantiation of the module (web/page/module.js) as a
// script of plain declarations, for a test page to add: instantiateAdder.
function moduleScript() {
    return fs.readFileSync(path.join(__dirname, '..', '..', 'web', 'page', 'module.js'), 'utf8')
        .replace(/^export /gm, '');
}

// ---- what the page should show, from the operands alone ----

const bit = (value, k) => (value >> k) & 1;

function goldenFile(a, b) {
    return path.join(goldenDir, `a${String(a).padStart(2, '0')}-b${String(b).padStart(2, '0')}.png`);
}

// The reference images of the views, beside those of the drawing.
function viewFile(name) {
    return path.join(goldenDir, '..', 'views', `${name}.png`);
}

const goldenCache = new Map();
function golden(file) {
    if (!goldenCache.has(file)) {
        const image = readPng(file);
        assert.equal(`${image.width} x ${image.height}`, `${WIDTH} x ${HEIGHT}`, `${file}: size`);
        goldenCache.set(file, { ...image, digest: crypto.createHash('sha256').update(image.rgba).digest('hex') });
    }
    return goldenCache.get(file);
}

// Button1..4 show A3..A0, Button5..8 B3..B0; Label9..5 the sum's bits 4..0.
function expectedCaptions(a, b) {
    const sum = a + b;
    const buttons = [3, 2, 1, 0].map((k) => String(bit(a, k))).concat([3, 2, 1, 0].map((k) => String(bit(b, k))));
    const labels = ['A', 'B', 'LSB', 'LSB', ...[0, 1, 2, 3, 4].map((k) => String(bit(sum, k))), 'LSB', String(a), String(b),
        String(sum)];
    return { buttons, pressed: buttons.map((c) => String(c === '1')), labels };
}

// What the window and the page say after a press of Button `button` that
// leaves A = a, B = b (the core presenter's words): the bit and the sum, or
// after a click that brought the focus to the button, which said its bit
// already, the sum alone.
function pressLine(button, a, b, focusMoved = false) {
    const operand = button <= 4 ? 'A' : 'B';
    const k = (8 - button) % 4;
    const name = `${operand} bit ${k}`;
    const sum = `A ${a} plus B ${b} equals ${a + b}.`;
    return focusMoved ? `${name}: ${sum}` : `${name} is ${bit(operand === 'A' ? a : b, k)}. ${sum}`;
}

// ---- driving the page ----

// A page with every request it makes recorded in `requests`, the script
// errors in `errors` and the console's warnings in `warnings`.
// `media`: the system's settings (prefers-color-scheme ...) Chromium emulates from the start.
async function openPage(browser, { url = pageUrl, viewport = { width: 800, height: 500 }, scale = 1, media } = {}) {
    const page = await browser.newPage();
    if (media)
        await page.emulateMediaFeatures(media);
    const requests = [];
    page.on('request', (request) => requests.push(request.url()));
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const warnings = [];
    page.on('console', (message) => ['warn', 'warning'].includes(message.type()) && warnings.push(message.text()));
    await page.setViewport({ deviceScaleFactor: scale, ...viewport });
    await page.goto(url);
    return { page, requests, errors, warnings };
}

async function waitForFirstFrame(frame) {
    await frame.waitForFunction((mark) => performance.getEntriesByName(mark).length > 0, {}, FIRST_FRAME_MARK);
}

async function openAdder(browser, options) {
    const opened = await openPage(browser, options);
    await waitForFirstFrame(opened.page);
    return opened;
}

// Requests other than for the page itself and its inline icon ("data:,").
function foreignRequests(requests, own = [pageUrl]) {
    return requests.filter((url) => !own.includes(url) && !url.startsWith('data:'));
}

// What the page shows: the canvas's SHA-256, captions, pressed states, the
// lines the live region says and the focused control.
function readShown(frame) {
    return frame.evaluate(async () => {
        const canvas = document.getElementById('drawing');
        const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const digest = await crypto.subtle.digest('SHA-256', pixels);
        const buttons = [...document.querySelectorAll('.button')];
        const labels = [...document.querySelectorAll('.label')];
        return {
            size: `${canvas.width} x ${canvas.height}`,
            digest: [...new Uint8Array(digest)].map((x) => x.toString(16).padStart(2, '0')).join(''),
            buttons: buttons.map((button) => button.textContent),
            pressed: buttons.map((button) => button.getAttribute('aria-pressed')),
            toggles: [...document.querySelectorAll('#touch .toggle')].map((toggle) => toggle.textContent),
            labels: labels.map((label) => label.lastChild.textContent),
            news: [...document.getElementById('news').children].map((line) => line.textContent),
            focused: document.activeElement.id,
        };
    });
}

async function canvasPixels(frame, id = 'drawing') {
    const base64 = await frame.evaluate((canvasId) => {
        const canvas = document.getElementById(canvasId);
        const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let binary = '';
        for (let i = 0; i < pixels.length; i += 0x8000)
            binary += String.fromCharCode(...pixels.subarray(i, i + 0x8000));
        return btoa(binary);
    }, id);
    return Buffer.from(base64, 'base64');
}

// Byte for byte against the golden frame of A = a, B = b or against `file`;
// on a mismatch the actual image and a diff (differing pixels red) are
// written and the first difference named.
async function assertDrawingIs(frame, shown, a, b, file = goldenFile(a, b)) {
    const expected = golden(file);
    assert.equal(shown.size, `${WIDTH} x ${HEIGHT}`);
    if (shown.digest === expected.digest)
        return;
    const actual = await canvasPixels(frame);
    const diff = Buffer.alloc(actual.length);
    let first = null;
    for (let p = 0; p < WIDTH * HEIGHT; ++p) {
        const same = actual.compare(expected.rgba, 4 * p, 4 * p + 4, 4 * p, 4 * p + 4) === 0;
        diff.set(same ? [255, 255, 255, 255] : [255, 0, 0, 255], 4 * p);
        if (!same && !first)
            first = { x: p % WIDTH, y: Math.floor(p / WIDTH), actual: [...actual.subarray(4 * p, 4 * p + 4)],
                expected: [...expected.rgba.subarray(4 * p, 4 * p + 4)] };
    }
    fs.mkdirSync(failureDir, { recursive: true });
    const stem = path.join(failureDir, `${browserName}-${path.basename(file, '.png')}`);
    writePng(`${stem}.actual.png`, { width: WIDTH, height: HEIGHT, rgba: actual });
    writePng(`${stem}.diff.png`, { width: WIDTH, height: HEIGHT, rgba: diff });
    assert.fail(`A = ${a}, B = ${b}: the canvas differs from ${file} first at ${JSON.stringify(first)}; ` +
        `wrote ${stem}.actual.png and .diff.png`);
}

async function assertShows(frame, a, b, focused, file = goldenFile(a, b)) {
    const shown = await readShown(frame);
    await assertDrawingIs(frame, shown, a, b, file);
    const expected = expectedCaptions(a, b);
    assert.deepEqual(shown.buttons, expected.buttons, `A = ${a}, B = ${b}: button captions`);
    assert.deepEqual(shown.toggles, expected.buttons, `A = ${a}, B = ${b}: toggle captions`);
    assert.deepEqual(shown.pressed, expected.pressed, `A = ${a}, B = ${b}: pressed states`);
    assert.deepEqual(shown.labels, expected.labels, `A = ${a}, B = ${b}: label captions`);
    if (focused)
        assert.equal(shown.focused, focused, `A = ${a}, B = ${b}: focus`);
    return shown;
}

// Keys by name, "Shift+Tab" with a modifier; "Space" as both protocols know it.
async function pressKeys(page, keys) {
    for (const key of keys) {
        const [modifier, given] = key.includes('+') ? key.split('+') : [null, key];
        const name = given === 'Space' ? ' ' : given;
        if (modifier)
            await page.keyboard.down(modifier);
        await page.keyboard.press(name);
        if (modifier)
            await page.keyboard.up(modifier);
    }
}

// A screenshot as { width, height, rgba } in device pixels.
async function screenshot(page, options = {}) {
    return decodePng(Buffer.from(await page.screenshot({ type: 'png', ...options })));
}

// Saves a screenshot for a person to look at, when NAND_ADDER_WEB_SHOTS names a folder.
async function keepScreenshot(page, name) {
    const folder = process.env.NAND_ADDER_WEB_SHOTS;
    if (!folder)
        return;
    fs.mkdirSync(folder, { recursive: true });
    await page.screenshot({ path: path.join(folder, `${browserName}-${name}.png`) });
}

module.exports = {
    browserName, pagePath, pageUrl, wasmDir, goldenDir, failureDir, FIRST_FRAME_MARK, WIDTH, HEIGHT,
    startBrowser, isChromium, moduleScript, goldenFile, viewFile, golden, expectedCaptions, pressLine, openPage, openAdder,
    waitForFirstFrame, foreignRequests, readShown, canvasPixels, assertDrawingIs, assertShows, pressKeys,
    screenshot, keepScreenshot,
};
