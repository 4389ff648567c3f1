// The browser edition in real headless Chromium: the drawing against the
// desktop's golden frames in all 256 states, the keyboard and mouse, what a
// screen reader gets, crisp scaling, and that nothing is fetched.
//
//   node page_test.js PAGE WASM_DIR GOLDEN_DIR FAILURE_DIR
//
// NAND_ADDER_GOLDEN_DIR, when set, overrides GOLDEN_DIR.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { pathToFileURL } = require('url');

const { launchChromium } = require('./chromium.js');
const { readPng, decodePng, writePng } = require('./png.js');

const [pagePath, wasmDir, goldenArgument, failureDir] = process.argv.slice(2);
const goldenDir = process.env.NAND_ADDER_GOLDEN_DIR || goldenArgument;
const pageUrl = pathToFileURL(pagePath).href;
const FIRST_FRAME_MARK = 'nand-adder-first-frame';
const WIDTH = 740;
const HEIGHT = 457;

let browser;

before(async () => {
    for (const [what, file] of [['page', pagePath], ['module', path.join(wasmDir, 'adder.js')], ['golden frames', goldenDir]])
        assert.ok(file && fs.existsSync(file), `${what} missing: ${file}`);
    browser = await launchChromium();
});

after(async () => {
    await browser?.close();
});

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
    return { buttons, pressed: buttons.map((c) => String(c === '1')), labels, news: `A: ${a}, B: ${b}, sum: ${sum}` };
}

// ---- driving the page ----

// A page with every request it makes recorded in `requests`.
async function openPage({ url = pageUrl, scale = 1, viewport = { width: 800, height: 500 } } = {}) {
    const page = await browser.newPage();
    const requests = [];
    const client = await page.createCDPSession();
    await client.send('Network.enable');
    client.on('Network.requestWillBeSent', (event) => requests.push(event.request.url));
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const warnings = [];
    page.on('console', (message) => ['warn', 'warning'].includes(message.type()) && warnings.push(message.text()));
    await page.setViewport({ ...viewport, deviceScaleFactor: scale });
    await page.goto(url);
    return { page, client, requests, errors, warnings };
}

async function waitForFirstFrame(frame) {
    await frame.waitForFunction((mark) => performance.getEntriesByName(mark).length > 0, {}, FIRST_FRAME_MARK);
}

async function openAdder(options) {
    const opened = await openPage(options);
    await waitForFirstFrame(opened.page);
    return opened;
}

// What the page shows: the canvas's SHA-256, captions, pressed states, the
// spoken news and the focused control.
function readShown(frame) {
    return frame.evaluate(async () => {
        const canvas = document.getElementById('drawing');
        const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const digest = await crypto.subtle.digest('SHA-256', pixels);
        const buttons = [...document.querySelectorAll('button')];
        const labels = [...document.querySelectorAll('.label')];
        return {
            size: `${canvas.width} x ${canvas.height}`,
            digest: [...new Uint8Array(digest)].map((x) => x.toString(16).padStart(2, '0')).join(''),
            buttons: buttons.map((button) => button.textContent),
            pressed: buttons.map((button) => button.getAttribute('aria-pressed')),
            labels: labels.map((label) => label.lastChild.textContent),
            news: document.getElementById('news').textContent,
            focused: document.activeElement.id,
        };
    });
}

async function canvasPixels(frame) {
    const base64 = await frame.evaluate(() => {
        const canvas = document.getElementById('drawing');
        const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let binary = '';
        for (let i = 0; i < pixels.length; i += 0x8000)
            binary += String.fromCharCode(...pixels.subarray(i, i + 0x8000));
        return btoa(binary);
    });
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
    const stem = path.join(failureDir, path.basename(file, '.png'));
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
    assert.deepEqual(shown.pressed, expected.pressed, `A = ${a}, B = ${b}: pressed states`);
    assert.deepEqual(shown.labels, expected.labels, `A = ${a}, B = ${b}: label captions`);
    if (focused)
        assert.equal(shown.focused, focused, `A = ${a}, B = ${b}: focus`);
    return shown;
}

async function pressKeys(page, keys) {
    for (const key of keys) {
        const [modifier, name] = key.includes('+') ? key.split('+') : [null, key];
        if (modifier)
            await page.keyboard.down(modifier);
        await page.keyboard.press(name);
        if (modifier)
            await page.keyboard.up(modifier);
    }
}

// ---- the tests ----

test('every state reached by clicks shows the golden frame, captions and readouts', async () => {
    const { page, requests, errors } = await openAdder();
    await assertShows(page, 0, 0, 'Button1');
    // A Gray code visits all 256 states one press apart. State bit p is
    // B0..B3 for p = 0..3 and A0..A3 for p = 4..7, pressed by Button(8 - p).
    let state = 0;
    for (let i = 1; i < 256; ++i) {
        const next = i ^ (i >> 1);
        const button = 8 - Math.log2(state ^ next);
        await page.click(`#Button${button}`);
        state = next;
        const shown = await assertShows(page, state >> 4, state & 15, `Button${button}`);
        assert.equal(shown.news, expectedCaptions(state >> 4, state & 15).news);
    }
    assert.deepEqual(errors, []);
    assert.deepEqual(requests, [pageUrl]);
    await page.close();
});

test('the address switches on marks and the colour-blind palette, as the command line does', async () => {
    const cases = [
        { query: '?marks', presses: [], a: 0, b: 0, file: viewFile('marks-a00-b00') },
        { query: '?palette=colourblind', presses: [], a: 0, b: 0, file: viewFile('colourblind-a00-b00') },
        { query: '?marks&palette=colourblind', presses: [1, 2, 3, 8], a: 14, b: 1,
            file: viewFile('marks-colourblind-a14-b01') },
        { query: '?palette=classic', presses: [4], a: 1, b: 0, file: goldenFile(1, 0) },
    ];
    for (const c of cases) {
        const { page, errors, warnings } = await openAdder({ url: pageUrl + c.query });
        for (const button of c.presses)
            await page.click(`#Button${button}`);
        await assertShows(page, c.a, c.b, null, c.file);
        assert.deepEqual([errors, warnings], [[], []], c.query);
        await page.close();
    }
});

// Reads the captions in the same task as the click, before any timer runs.
function clickAndRead(page, buttons) {
    return page.evaluate((numbers) => {
        for (const number of numbers)
            document.getElementById(`Button${number}`).click();
        const caption = (id) => document.getElementById(id).lastChild.textContent;
        return { buttons: numbers.map((n) => caption(`Button${n}`)), a: caption('Label11'), sum: caption('Label13'),
            clicked: performance.now() };
    }, buttons);
}

test('slow motion plays a press gate by gate and ends on the instant press\'s frame', async () => {
    const { page, errors } = await openAdder({ url: `${pageUrl}?slow=40` });
    // The first step shows the input; the readouts follow, the sum last.
    const first = await clickAndRead(page, [4]);
    assert.deepEqual([first.buttons, first.a, first.sum], [['1'], '0', '0']);
    await page.waitForFunction(() => document.getElementById('Label13').lastChild.textContent === '1');
    const elapsed = await page.evaluate((clicked) => performance.now() - clicked, first.clicked);
    // 23 steps, the first at once: at least 22 x 40 ms.
    assert.ok(elapsed >= 22 * 40 - 5, `the playback took ${elapsed} ms`);
    // Clicked from a script, the button does not take the focus.
    const shown = await assertShows(page, 1, 0, 'Button1');
    assert.equal(shown.news, expectedCaptions(1, 0).news);
    assert.deepEqual(errors, []);
    await page.close();
});

test('a press during a playback starts from its end, so no press is lost', async () => {
    const { page } = await openAdder({ url: `${pageUrl}?slow=2000` });
    const read = await clickAndRead(page, [4, 8]);
    // A0 and B0 both set; the first press's sum (1) already shows, the second's not yet.
    assert.deepEqual([read.buttons, read.a, read.sum], [['1', '1'], '1', '1']);
    await page.close();
});

test('views the command line would refuse are left out with a warning', async () => {
    const { page, errors, warnings } = await openAdder({ url: `${pageUrl}?slow=5&marks=yes&palette=red` });
    assert.equal(warnings.length, 3, warnings.join('\n'));
    const read = await clickAndRead(page, [4]);
    assert.deepEqual([read.buttons, read.sum], [['1'], '1'], 'an instant press');
    await assertShows(page, 1, 0);
    assert.deepEqual(errors, []);
    await page.close();
});

test('keyboard focus starts on Button1 and moves through the eight buttons, wrapping', async () => {
    const moves = [
        { keys: [], focused: 1 },
        { keys: ['Tab'], focused: 2 },
        { keys: Array(7).fill('Tab'), focused: 8 },
        { keys: Array(8).fill('Tab'), focused: 1 },
        { keys: ['Shift+Tab'], focused: 8 },
        { keys: ['Shift+Tab', 'Shift+Tab', 'Tab'], focused: 8 },
        { keys: ['ArrowRight', 'ArrowDown'], focused: 3 },
        { keys: ['ArrowLeft'], focused: 8 },
        { keys: ['ArrowUp', 'ArrowUp'], focused: 7 },
        { keys: [...Array(7).fill('ArrowRight'), 'ArrowDown'], focused: 1 },
        { keys: ['Tab', 'ArrowLeft', 'Escape'], focused: 1 },
    ];
    for (const { keys, focused } of moves) {
        const { page } = await openAdder();
        await pressKeys(page, keys);
        // Moving the focus never presses a button.
        await assertShows(page, 0, 0, `Button${focused}`);
        await page.close();
    }
});

test('Space and Enter press the focused button; Escape does nothing', async () => {
    const { page } = await openAdder();
    const steps = [
        { keys: ['ArrowRight', 'ArrowRight', 'ArrowRight', 'Space'], a: 1, b: 0, focused: 'Button4' },
        { keys: ['Enter'], a: 0, b: 0, focused: 'Button4' },
        { keys: ['Enter'], a: 1, b: 0, focused: 'Button4' },
        { keys: ['Escape'], a: 1, b: 0, focused: 'Button4' },
        { keys: ['Shift+Tab', 'Shift+Tab', 'Shift+Tab', 'Space'], a: 9, b: 0, focused: 'Button1' },
        { keys: ['Shift+Tab', 'Enter', 'Escape', 'Escape'], a: 9, b: 1, focused: 'Button8' },
    ];
    for (const { keys, a, b, focused } of steps) {
        await pressKeys(page, keys);
        await assertShows(page, a, b, focused);
    }
    await page.close();
});

test('clicks on the drawing and on the labels change nothing and keep the focus', async () => {
    const { page } = await openAdder();
    await page.click('#Button3');
    const places = [
        { x: 236, y: 48 },   // gate S0
        { x: 500, y: 150 },  // empty window
        { x: 720, y: 100 },  // the S0 line
        { x: 30, y: 200 },   // the A3 and B3 lines
    ];
    for (const { x, y } of places)
        await page.mouse.click(x, y);
    for (const label of ['#Label1', '#Label5', '#Label11', '#Label13', '#Label10'])
        await page.click(label);
    await page.mouse.click(600, 40, { clickCount: 2 });
    await assertShows(page, 2, 0, 'Button3');
    assert.equal(await page.evaluate(() => String(window.getSelection())), '');
    await page.close();
});

test('a screen reader finds eight toggles with their states, the readouts and a polite live region', async () => {
    const { page, client } = await openAdder();
    for (const button of [1, 4, 6, 7])
        await page.click(`#Button${button}`);  // A = 9, B = 6
    const { nodes } = await client.send('Accessibility.getFullAXTree');
    const shown = nodes.filter((node) => !node.ignored);
    const property = (node, name) => node.properties?.find((p) => p.name === name)?.value.value;

    const toggles = shown.filter((node) => node.role?.value === 'button');
    assert.deepEqual(toggles.map((node) => [node.name.value, property(node, 'pressed')]), [
        ['A bit 3', 'true'], ['A bit 2', 'false'], ['A bit 1', 'false'], ['A bit 0', 'true'],
        ['B bit 3', 'false'], ['B bit 2', 'true'], ['B bit 1', 'true'], ['B bit 0', 'false'],
    ]);
    assert.ok(toggles.every((node) => property(node, 'focusable') === true));

    // Each readout is read with its meaning: "sum: 15".
    const texts = shown.filter((node) => node.role?.value === 'StaticText').map((node) => node.name.value);
    const read = texts.join(' ');
    for (const readout of ['sum bit 4: 0', 'sum bit 3: 1', 'sum bit 2: 1', 'sum bit 1: 1', 'sum bit 0: 1', 'A: 9', 'B: 6',
        'sum: 15'])
        assert.ok(read.includes(readout), `"${readout}" in ${JSON.stringify(read)}`);

    // The new sum is spoken after a press, politely.
    const live = shown.filter((node) => property(node, 'live') === 'polite');
    assert.equal(live.length, 1);
    assert.equal(live[0].role.value, 'status');
    const spoken = shown.filter((node) => node.role?.value === 'StaticText' && node.parentId === live[0].nodeId);
    assert.deepEqual(spoken.map((node) => node.name.value), ['A: 9, B: 6, sum: 15']);
    await page.close();
});

// Each drawing pixel is a whole block of device pixels of its exact colour,
// wherever no control lies above the drawing.
test('on high-density screens each drawing pixel is a crisp block of whole device pixels', async () => {
    for (const { scale, block } of [{ scale: 1, block: 1 }, { scale: 1.5, block: 2 }, { scale: 2, block: 2 },
        { scale: 3, block: 3 }]) {
        const { page } = await openAdder({ scale, viewport: { width: 1100, height: 700 } });
        for (const button of [2, 4, 5, 7])
            await page.click(`#Button${button}`);  // A = 5, B = 10
        await page.evaluate(() => document.activeElement.blur());
        const shot = decodePng(Buffer.from(await page.screenshot({ type: 'png' })));
        const boxes = await page.evaluate((ratio) => [...document.querySelectorAll('.control')].map((control) => {
            const box = control.getBoundingClientRect();
            return [box.left, box.top, box.right, box.bottom].map((v) => v * ratio);
        }), scale);
        const expected = golden(goldenFile(5, 10));
        const underControl = (x, y) => boxes.some(([left, top, right, bottom]) =>
            (x + 1) * block > left - 1 && x * block < right + 1 && (y + 1) * block > top - 1 && y * block < bottom + 1);
        let checked = 0;
        for (let y = 0; y < HEIGHT; ++y) {
            for (let x = 0; x < WIDTH; ++x) {
                if (underControl(x, y))
                    continue;
                const want = expected.rgba.subarray(4 * (y * WIDTH + x), 4 * (y * WIDTH + x) + 3);
                for (let dy = 0; dy < block; ++dy) {
                    for (let dx = 0; dx < block; ++dx) {
                        const at = 4 * ((y * block + dy) * shot.width + x * block + dx);
                        const got = shot.rgba.subarray(at, at + 3);
                        if (got.compare(want) !== 0)
                            assert.fail(`scale ${scale}: drawing pixel (${x}, ${y}) shows ${[...got]} at device ` +
                                `(${x * block + dx}, ${y * block + dy}), not ${[...want]}`);
                    }
                }
                ++checked;
            }
        }
        assert.ok(checked > WIDTH * HEIGHT * 0.9, `scale ${scale}: only ${checked} pixels free of controls`);
        await page.close();
    }
});

test('from a static web server inside an iframe the page works and fetches nothing else', async () => {
    const served = [];
    const parent = '<!DOCTYPE html><meta charset="utf-8"><link rel="icon" href="data:,"><title>Lesson</title>' +
        '<iframe src="nand-adder.html" width="760" height="480" title="Adder"></iframe>';
    const server = http.createServer((request, response) => {
        served.push(request.url);
        if (request.url === '/') {
            response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
            response.end(parent);
        } else if (request.url === '/nand-adder.html') {
            response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
            response.end(fs.readFileSync(pagePath));
        } else {
            response.writeHead(404);
            response.end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    try {
        const origin = `http://127.0.0.1:${server.address().port}`;
        const { page, requests, errors } = await openPage({ url: `${origin}/` });
        const frame = await page.waitForFrame((f) => f.url().endsWith('/nand-adder.html'));
        await waitForFirstFrame(frame);
        assert.equal(await frame.title(), 'Sčítačka 4-bitová');
        await frame.click('#Button8');
        await frame.click('#Button3');
        await assertShows(frame, 2, 1, 'Button3');
        await new Promise((resolve) => setTimeout(resolve, 300));
        assert.deepEqual(errors, []);
        assert.deepEqual(requests, [`${origin}/`, `${origin}/nand-adder.html`]);
        assert.deepEqual(served, ['/', '/nand-adder.html']);
        await page.close();
    } finally {
        server.close();
    }
});

test('a browser that will not compile the module on the spot still shows the adder', async () => {
    const page = await browser.newPage();
    // As browsers that limit compiling on the main thread answer.
    await page.evaluateOnNewDocument(() => {
        WebAssembly.Module = function refuse() {
            throw new RangeError('WebAssembly.Module(): buffer size is larger than the main-thread limit');
        };
    });
    await page.goto(pageUrl);
    await waitForFirstFrame(page);
    await assertShows(page, 0, 0, 'Button1');
    await page.click('#Button6');
    await assertShows(page, 0, 4, 'Button6');
    await page.close();
});

test('the page keeps no cookies or storage', async () => {
    const { page } = await openAdder();
    await page.click('#Button5');
    const kept = await page.evaluate(() => ({ cookie: document.cookie, local: localStorage.length,
        session: sessionStorage.length }));
    assert.deepEqual(kept, { cookie: '', local: 0, session: 0 });
    await page.close();
});

test('the compiled module refuses a button outside 1..8 and keeps its state', async () => {
    const page = await browser.newPage();
    await page.addScriptTag({ path: path.join(wasmDir, 'adder.js') });
    const wasm = fs.readFileSync(path.join(wasmDir, 'adder.wasm')).toString('base64');
    const result = await page.evaluate(async (wasmBase64) => {
        const bytes = Uint8Array.from(atob(wasmBase64), (c) => c.charCodeAt(0));
        const m = await createAdderModule({ wasmBinary: bytes });  // eslint-disable-line no-undef
        const text = (pointer) => m.UTF8ToString(pointer);
        const snapshot = () => ({
            frame: Array.from(m.HEAPU8.subarray(m._adder_frame_rgba(), m._adder_frame_rgba() + 740 * 457 * 4))
                .reduce((hash, byte) => Math.imul(hash ^ byte, 16777619) >>> 0, 2166136261),
            buttons: [1, 2, 3, 4, 5, 6, 7, 8].map((n) => text(m._adder_button_caption(n))),
            labels: Array.from({ length: 13 }, (_, i) => text(m._adder_label_caption(i + 1))),
        });
        for (const button of [2, 8, 6])
            m._adder_press(button);
        const before = snapshot();
        const bad = [0, 9, -1, 2147483647, -2147483648];
        return {
            before,
            refused: bad.map((n) => m._adder_press(n)),
            captions: bad.map((n) => text(m._adder_button_caption(n))),
            labelCaptions: [0, 14, -1].map((n) => text(m._adder_label_caption(n))),
            places: [0, 9].flatMap((n) => [m._adder_button_left(n), m._adder_button_top(n)])
                .concat([0, 14].flatMap((n) => [m._adder_label_left(n), m._adder_label_top(n), m._adder_label_colour(n)])),
            names: [0, 9].map((n) => text(m._adder_button_name(n))),
            after: snapshot(),
            // Still answering presses afterwards.
            pressAfter: m._adder_press(8) > 0 && text(m._adder_label_caption(13)),
        };
    }, wasm);
    assert.deepEqual(result.before.buttons, ['0', '1', '0', '0', '0', '1', '0', '1']);
    assert.deepEqual(result.refused, [-1, -1, -1, -1, -1]);
    assert.deepEqual(result.captions, ['', '', '', '', '']);
    assert.deepEqual(result.labelCaptions, ['', '', '']);
    assert.deepEqual(result.places, Array(10).fill(-1));
    assert.deepEqual(result.names, ['', '']);
    assert.deepEqual(result.after, result.before);
    assert.equal(result.pressAfter, '8');  // A = 4, B = 5 - 1
    await page.close();
});
