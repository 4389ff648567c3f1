// The page where lessons happen, in a real browser (Chromium or Firefox):
// on phones, tablets, laptops and projectors, zoomed, inside a lesson page's
// frame from the same or another origin, with its views menu, under forced
// colours, and without WebAssembly.
//
//   node lesson_test.js BROWSER PAGE WASM_DIR GOLDEN_DIR FAILURE_DIR
//
// NAND_ADDER_WEB_SHOTS, when set, names a folder for a screenshot of each
// screen, for a person to look at.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');

const {
    browserName, pagePath, pageUrl, WIDTH, HEIGHT, startBrowser, isChromium, viewFile, openPage, openAdder,
    foreignRequests, assertShows, readShown, pressKeys, screenshot, keepScreenshot, pressLine,
} = require('./adder_page.js');
const { launchBrowser } = require('./browsers.js');

let browser;
let server;
let port;

// A lesson page as a learning platform shows one: a link, a long text, the
// adder in the frame the README suggests, then the next link and an answer.
function lessonPage(frameUrl, { width = 760, height = 500 } = {}) {
    const text = Array.from({ length: 60 }, (_, i) => `<p>Paragraph ${i + 1} of the lesson on binary addition.</p>`);
    return '<!DOCTYPE html><html lang="en"><meta charset="utf-8"><link rel="icon" href="data:,"><title>Lesson</title>' +
        `<body><a id="before" href="#contents">Contents</a>${text.join('')}` +
        `<iframe id="adder" src="${frameUrl}" width="${width}" height="${height}" title="4-bit adder"></iframe>` +
        '<p><a id="next" href="#next">Next exercise</a></p><p><label>Answer <input id="answer"></label></p></body></html>';
}

// Serves the adder at /nand-adder.html and lesson pages at
// /lesson?frame=URL&width=W&height=H, under two origins: 127.0.0.1 and
// localhost on the same port.
before(async () => {
    browser = await startBrowser();
    const adder = fs.readFileSync(pagePath);
    server = http.createServer((request, response) => {
        const url = new URL(request.url, 'http://127.0.0.1');
        if (url.pathname === '/nand-adder.html') {
            response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
            response.end(adder);
        } else if (url.pathname === '/lesson') {
            response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
            response.end(lessonPage(url.searchParams.get('frame'), { width: url.searchParams.get('width') || 760,
                height: url.searchParams.get('height') || 500 }));
        } else {
            response.writeHead(404);
            response.end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    port = server.address().port;
});

after(async () => {
    await browser?.close();
    server?.close();
});

const sameOrigin = () => `http://127.0.0.1:${port}`;
const otherOrigin = () => `http://localhost:${port}`;
function lessonUrl(frameOrigin, { width = 760, height = 500 } = {}, query = '') {
    return `${sameOrigin()}/lesson?frame=${encodeURIComponent(`${frameOrigin}/nand-adder.html${query}`)}&width=${width}` +
        `&height=${height}`;
}

// The frame is below the fold, where browsers may hold back its animation
// frames: it is ready when its buttons have their captions.
async function openLesson(url, viewport, query = '') {
    const opened = await openPage(browser, { url, viewport });
    const frame = await opened.page.waitForFrame((f) => f.url().endsWith(`/nand-adder.html${query}`));
    await frame.waitForFunction(() => document.getElementById('Button8')?.textContent === '0', { polling: 50 });
    return { ...opened, frame };
}

// Where the page's parts lie, in its own CSS pixels, and whether it scrolls.
function readLayout(frame) {
    return frame.evaluate(() => {
        const box = (element) => {
            const r = element.getBoundingClientRect();
            return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
        };
        const shown = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility === 'visible';
        const root = document.documentElement;
        const toggles = [...document.querySelectorAll('#touch .toggle')].filter(shown);
        return {
            room: { width: root.clientWidth, height: root.clientHeight },
            scrolls: root.scrollWidth > root.clientWidth || root.scrollHeight > root.clientHeight,
            ratio: window.devicePixelRatio,
            drawing: box(document.getElementById('drawing')),
            // The bit controls a person uses here: the toggles where shown.
            controls: (toggles.length ? toggles : [...document.querySelectorAll('.button')]).map(box)
                .concat([box(document.getElementById('views-button'))]),
            toggles: toggles.length,
        };
    });
}

function assertInside(layout, what) {
    const { room } = layout;
    for (const [name, r] of [['drawing', layout.drawing], ...layout.controls.map((c, i) => [`control ${i + 1}`, c])])
        assert.ok(r.left >= -0.5 && r.top >= -0.5 && r.right <= room.width + 0.5 && r.bottom <= room.height + 0.5,
            `${what}: ${name} at ${JSON.stringify(r)} lies outside ${room.width} x ${room.height}`);
}

// ---- screens ----

// `fill`: at least this many device pixels per drawing pixel; `fingers`:
// the large toggles are there, at least 44 CSS pixels square.
const SCREENS = [
    { name: 'phone', viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
        fill: 1.5, fingers: true },
    { name: 'phone-landscape', viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
        fill: 2 },
    { name: 'tablet', viewport: { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
        fill: 2 },
    { name: 'laptop-125', viewport: { width: 1366, height: 768, deviceScaleFactor: 1.25 }, fill: 1.25 },
    { name: 'laptop-screen-at-125', viewport: { width: 1093, height: 614, deviceScaleFactor: 1.25 }, fill: 1.25 },
    { name: 'projector', viewport: { width: 1920, height: 1080, deviceScaleFactor: 1 }, fill: 2 },
    { name: 'readme-frame-150', viewport: { width: 1000, height: 700, deviceScaleFactor: 1.5 },
        frame: { width: 760, height: 500 }, fill: 1.25 },
    { name: 'small-frame-150', viewport: { width: 1000, height: 700, deviceScaleFactor: 1.5 },
        frame: { width: 760, height: 480 }, fill: 1.25 },
];

test('on every screen the whole drawing and every control are in view without scrolling', async () => {
    for (const screen of SCREENS) {
        const opened = screen.frame
            ? await openLesson(lessonUrl(sameOrigin(), screen.frame), screen.viewport)
            : await openAdder(browser, { viewport: screen.viewport });
        const frame = opened.frame || opened.page;
        const layout = await readLayout(frame);
        assert.ok(!layout.scrolls, `${screen.name}: the page scrolls (${JSON.stringify(layout.room)})`);
        assertInside(layout, screen.name);
        const devicePixels = layout.drawing.width * layout.ratio / WIDTH;
        assert.ok(devicePixels >= screen.fill - 1e-6 && Math.abs(layout.drawing.height / layout.drawing.width -
            HEIGHT / WIDTH) < 0.005, `${screen.name}: the drawing is ${layout.drawing.width} x ${layout.drawing.height}, ` +
            `${devicePixels} device pixels a pixel`);
        if (screen.fingers) {
            assert.equal(layout.toggles, 8, `${screen.name}: the large toggles`);
            for (const toggle of layout.controls.slice(0, 8))
                assert.ok(toggle.width >= 44 && toggle.height >= 44, `${screen.name}: a toggle of ${toggle.width} x ` +
                    `${toggle.height}`);
            // A toggle presses as its button does, and both show the new bit.
            await frame.click('.operand:last-child .toggle:last-child');
            await assertShows(frame, 0, 1);
        }
        if (screen.frame)
            await opened.page.$eval('#adder', (frameElement) => frameElement.scrollIntoView());
        await keepScreenshot(opened.page, screen.name);
        await opened.page.close();
    }
});

// Zoom on a 1366 x 768 screen: the page's CSS pixels grow, its room shrinks.
test('browser zoom from 50 % to 200 % never shrinks the drawing, and 125 % enlarges it', async () => {
    const zooms = [0.5, 0.67, 0.75, 0.8, 0.9, 1, 1.1, 1.25, 1.5, 1.75, 2];
    const sizes = [];
    for (const zoom of zooms) {
        const viewport = { width: Math.round(1366 / zoom), height: Math.round(768 / zoom), deviceScaleFactor: zoom };
        const { page } = await openAdder(browser, { viewport });
        const layout = await readLayout(page);
        assertInside(layout, `zoom ${zoom}`);
        sizes.push(Math.round(layout.drawing.width * zoom));
        await page.close();
    }
    const at = (zoom) => sizes[zooms.indexOf(zoom)];
    for (let i = 1; i < zooms.length; ++i)
        assert.ok(sizes[i] >= sizes[i - 1], `the drawing shrinks from zoom ${zooms[i - 1]} to ${zooms[i]}: ${sizes}`);
    assert.equal(at(1), WIDTH, `device pixels wide at 100 %: ${sizes}`);
    assert.ok(at(1.25) > at(1), `125 % is no larger than 100 %: ${sizes}`);
});

// A window made narrower or zoomed while the page is open: it fits again.
test('the page fits itself again when its window is resized or zoomed', async () => {
    const { page } = await openAdder(browser, { viewport: { width: 1366, height: 768 } });
    const steps = [
        { viewport: { width: 1093, height: 614, deviceScaleFactor: 1.25 }, devicePixels: 925, toggles: 0 },
        { viewport: { width: 390, height: 700, deviceScaleFactor: 1 }, devicePixels: 390, toggles: 8 },
        { viewport: { width: 1366, height: 768, deviceScaleFactor: 1 }, devicePixels: 740, toggles: 0 },
    ];
    for (const step of steps) {
        await page.setViewport(step.viewport);
        const what = JSON.stringify(step.viewport);
        await page.waitForFunction((wanted) => {
            const r = document.getElementById('drawing').getBoundingClientRect();
            return Math.abs(r.width * window.devicePixelRatio - wanted) < 3;
        }, { polling: 50, timeout: 5000 }, step.devicePixels).catch(() => {});
        const layout = await readLayout(page);
        assert.ok(!layout.scrolls, `${what}: the page scrolls`);
        assertInside(layout, what);
        assert.ok(Math.abs(layout.drawing.width * layout.ratio - step.devicePixels) < 3,
            `${what}: the drawing is ${layout.drawing.width * layout.ratio} device pixels wide`);
        assert.equal(layout.toggles, step.toggles, `${what}: toggles`);
    }
    await assertShows(page, 0, 0, 'Button1');
    await page.close();
});

// ---- inside a lesson page ----

// The focused control: in the lesson page, or inside the adder's frame.
async function focusedIn(page, frame) {
    const host = await page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
    return host === 'adder' ? `frame ${await frame.evaluate(() => document.activeElement.id)}` : host;
}

// Where the focus comes to rest after a key: a frame from another origin runs
// in a process of its own, so for a moment the focus may be nowhere (BODY)
// or still on its way.
async function settledFocus(page, frame) {
    let last = await focusedIn(page, frame);
    for (let wait = 0; wait < 40; ++wait) {
        await new Promise((resolve) => setTimeout(resolve, 50));
        const now = await focusedIn(page, frame);
        if (now === last && now !== 'BODY')
            return now;
        last = now;
    }
    return last;
}

for (const [origin, frameOrigin] of [['same origin', sameOrigin], ['another origin', otherOrigin]]) {
    test(`in a lesson page's frame from ${origin} the page takes neither scroll nor focus, and Tab goes on past it`,
        async () => {
            const { page, frame, errors, requests } = await openLesson(lessonUrl(frameOrigin()),
                { width: 1280, height: 800 });
            await new Promise((resolve) => setTimeout(resolve, 300));
            assert.deepEqual(await page.evaluate(() => [window.scrollY, document.activeElement.tagName]), [0, 'BODY']);
            assert.equal(await frame.evaluate(() => document.hasFocus()), false);

            await page.focus('#before');
            const forward = [];
            for (let i = 0; i < 11; ++i) {
                await pressKeys(page, ['Tab']);
                forward.push(await settledFocus(page, frame));
            }
            const buttons = Array.from({ length: 8 }, (_, i) => `frame Button${i + 1}`);
            assert.deepEqual(forward, [...buttons, 'frame views-button', 'next', 'answer']);
            const backward = [];
            for (let i = 0; i < 11; ++i) {
                await pressKeys(page, ['Shift+Tab']);
                backward.push(await settledFocus(page, frame));
            }
            assert.deepEqual(backward, ['next', 'frame views-button', ...buttons.reverse(), 'before']);
            // The arrow keys still wrap among the eight buttons inside. The
            // focus is seen inside first: a frame from another origin runs in
            // a process of its own, and a key sent sooner can reach it first.
            await pressKeys(page, ['Tab']);
            assert.equal(await settledFocus(page, frame), 'frame Button1');
            await pressKeys(page, ['ArrowLeft']);
            assert.equal(await settledFocus(page, frame), 'frame Button8');
            assert.deepEqual(errors, []);
            assert.deepEqual(foreignRequests(requests, [lessonUrl(frameOrigin()), `${frameOrigin()}/nand-adder.html`]), []);
            await page.close();
        });
}

test('at the top level the page focuses Button1 without scrolling', async () => {
    const { page } = await openAdder(browser, { viewport: { width: 390, height: 300 } });
    assert.deepEqual(await page.evaluate(() => [document.activeElement.id, window.scrollX, window.scrollY]),
        ['Button1', 0, 0]);
    await page.close();
});

// ---- the views menu ----

async function openViews(page) {
    if (await page.$eval('#views', (menu) => menu.hidden))
        await page.click('#views-button');
}

async function choose(page, name, on = true) {
    await openViews(page);
    const box = `#views input[name="${name}"]`;
    if (await page.$eval(box, (input) => input.checked) !== on)
        await page.click(box);
}

// The views' checks ticked (the number views' choice aside), the step time
// and the notice.
const menuState = (page) => page.evaluate(() => ({
    on: [...document.querySelectorAll('#views input[type="checkbox"]:checked')].map((input) => input.name),
    speed: document.querySelector('#views select').value,
    notice: document.getElementById('notice').textContent,
}));

test('the views menu switches the palette and the marks on and off, as the window\'s menu does', async () => {
    const { page, errors } = await openAdder(browser);
    await choose(page, 'palette');
    await assertShows(page, 0, 0, null, viewFile('colourblind-a00-b00'));
    await choose(page, 'marks');
    for (const button of [1, 2, 3, 8])
        await page.click(`#Button${button}`);
    await assertShows(page, 14, 1, null, viewFile('marks-colourblind-a14-b01'));
    assert.deepEqual(await menuState(page), { on: ['marks', 'palette'], speed: '150', notice: '' });
    await choose(page, 'palette', false);
    await choose(page, 'marks', false);
    await assertShows(page, 14, 1);
    assert.deepEqual((await menuState(page)).on, []);
    // Escape closes the menu and gives the focus back to its button.
    await openViews(page);
    await page.focus('#views input[name="marks"]');
    await pressKeys(page, ['Escape']);
    assert.deepEqual(await page.evaluate(() => [document.getElementById('views').hidden, document.activeElement.id,
        document.getElementById('views-button').getAttribute('aria-expanded')]), [true, 'views-button', 'false']);
    assert.deepEqual(errors, []);
    await page.close();
});

// What the step counter says and whether Skip is there to press.
const playing = (page) => page.evaluate(() => {
    const box = document.getElementById('playing');
    return getComputedStyle(box).visibility === 'visible' ? document.getElementById('step').textContent : '';
});

test('a playing press says which step it shows, and Skip takes it to its end', async () => {
    for (const view of ['slow', 'delays']) {
        const { page } = await openAdder(browser);
        await choose(page, view);
        if (view === 'slow')
            await page.select('#views select', '1000');
        assert.equal(await playing(page), '');
        await page.click('#Button4');
        // One count: with gate delays the timing counter's own.
        if (view === 'slow') {
            assert.match(await playing(page), /^Playing: step 1 of \d+$/, view);
        } else {
            const counter = await page.$eval('#delay-counter', (box) => box.textContent);
            assert.match(counter, /^delay 0 of \d+$/);
            assert.equal(await playing(page), `Playing: ${counter}`, view);
        }
        await page.click('#skip');
        assert.equal(await playing(page), '', view);
        const shown = await assertShows(page, 1, 0);
        // The click brought the focus, which said the bit: the sum alone follows.
        assert.deepEqual(shown.news, [pressLine(4, 1, 0, true)], view);
        await page.close();
    }
});

test('Skip from the keyboard leaves the focus on the button that was pressed', async () => {
    const { page } = await openAdder(browser, { url: `${pageUrl}?slow=2000` });
    await pressKeys(page, ['ArrowRight', 'ArrowRight', 'ArrowRight', 'Space']);  // Button4
    for (let i = 0; i < 6; ++i)
        await pressKeys(page, ['Tab']);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'skip');
    await pressKeys(page, ['Enter']);
    await assertShows(page, 1, 0, 'Button4');
    await page.close();
});

test('the address sets the menu; what it asks for in vain is said on the page and left off', async () => {
    const cases = [
        { query: '?slow=500', on: ['slow'], speed: '500', notice: '' },
        { query: '?slow=70&marks', on: ['slow', 'marks'], speed: '70', notice: '', file: viewFile('marks-a00-b00') },
        { query: '?palette=colorblind', on: ['palette'], speed: '150', notice: '', file: viewFile('colourblind-a00-b00') },
        { query: '?slow=0', on: [], speed: '150',
            notice: 'Left off: slow: \'0\' is not a number of milliseconds from 10 to 2000' },
        { query: '?palette=grey&marks&course=7', on: ['marks'], speed: '150',
            notice: 'Left off: palette: \'grey\' is not classic, colourblind or dark', file: viewFile('marks-a00-b00') },
        // A value is all of its bytes: the module's reader gets a NUL or a
        // run of zeros past any value as it is, and refuses it as the
        // command line does; a name with a NUL in it names no view.
        { query: '?slow=50%00x&marks%00evil', on: [], speed: '150',
            notice: 'Left off: slow: \'50\\x00x\' is not a number of milliseconds from 10 to 2000' },
        { query: `?slow=${'0'.repeat(252)}150x&marks`, on: ['marks'], speed: '150',
            notice: `Left off: slow: '${'0'.repeat(40)}\u2026' is not a number of milliseconds from 10 to 2000`,
            file: viewFile('marks-a00-b00') },
        // Quoted as the programs quote it: a value cut short only between
        // whole characters and said to go on, an invisible character that
        // would turn the line round escaped.
        { query: `?tasks=${'15+15:A1,'.repeat(24)}${'\u20ac'.repeat(60)}`, on: [], speed: '150',
            notice: `Left off: tasks: '${'\u20ac'.repeat(13)}\u2026' is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)` },
        { query: `?tasks=${'15+15:A1,'.repeat(24)}${'x'.repeat(60)}`, on: [], speed: '150',
            notice: `Left off: tasks: '${'x'.repeat(40)}\u2026' is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)` },
        { query: '?tasks=%E2%80%AE1+1', on: [], speed: '150',
            notice: 'Left off: tasks: \'\\u202e1+1\' is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)' },
        // A language the page does not speak is said, and the page speaks English.
        { query: '?lang=cz', on: [], speed: '150', notice: 'Left off: lang: \'cz\' is not one of en, cs' },
        { query: '?lang=%00cs', on: [], speed: '150', notice: 'Left off: lang: \'\\x00cs\' is not one of en, cs' },
    ];
    for (const c of cases) {
        const { page } = await openAdder(browser, { url: pageUrl + c.query });
        assert.deepEqual(await menuState(page), { on: c.on, speed: c.speed, notice: c.notice }, c.query);
        await assertShows(page, 0, 0, null, c.file);
        // The notice is one line where the page is wide enough: an inline
        // box has a rectangle for each line it takes.
        const lines = await page.$eval('#notice', (notice) => notice.getClientRects().length);
        assert.ok(lines <= 1, `${c.query}: the notice takes ${lines} lines`);
        if (!c.on.includes('slow')) {
            // Instant presses: the sum at once.
            await page.click('#Button4');
            assert.equal((await readShown(page)).labels[12], '1', c.query);
        }
        await page.close();
    }
});

// However many parts an address refuses, the notice stays a line or two:
// a refusal that comes again is said once with its count, and past the
// first three only their number is.
test('refusals that come again are said once with their count, and the notice stays short', async () => {
    // Each name once, as on the command line: every repeat is refused.
    const views = ['slow', 'marks', 'palette', 'delays', 'numbers', 'exercise'].map((name) => `${name}=x`).join('&');
    const cases = [
        { query: `?${'slow=1&'.repeat(10000)}marks`, on: ['marks'], warnings: 2,
            notice: 'Left off: slow: \'1\' is not a number of milliseconds from 10 to 2000; ' +
                'slow is given twice (9,999 times)' },
        { query: `?${Array(3000).fill(views).join('&')}`, on: [], warnings: 4,
            notice: 'Left off: slow: \'x\' is not a number of milliseconds from 10 to 2000; marks takes no value; ' +
                'palette: \'x\' is not classic, colourblind or dark; and 17,997 more' },
    ];
    for (const c of cases) {
        const { page, warnings, errors } = await openAdder(browser, { url: pageUrl + c.query });
        const state = await menuState(page);
        assert.deepEqual([state.on, state.notice], [c.on, c.notice]);
        assert.ok(state.notice.length <= 400, `the notice has ${state.notice.length} characters`);
        assert.equal(warnings.length, c.warnings, warnings.join('\n'));
        const [tall, high] = await page.evaluate(() => [document.documentElement.scrollHeight, window.innerHeight]);
        assert.ok(tall <= high, `the page is ${tall} px tall in a window of ${high}`);
        assert.deepEqual(errors, []);
        await page.close();
    }
});

// The address written after a change holds the views that are on and no
// other: a view the query switched on and the menu off is gone from it, the
// host's parts stay, and the link reloads what was on screen.
test('the address written after a change holds every view that is on and none that is off', async () => {
    const { page, errors } = await openAdder(browser, { url: `${pageUrl}?lang=cs&delays&marks#a=9&b=6` });
    await choose(page, 'delays', false);
    await choose(page, 'marks', false);
    await page.waitForFunction(() => location.search + location.hash === '?lang=cs#a=9&b=6', { timeout: 2000 })
        .catch(() => {});
    assert.deepEqual(await page.evaluate(() => [location.search, location.hash]), ['?lang=cs', '#a=9&b=6']);
    await page.reload();
    await page.waitForFunction(() => document.getElementById('Label13').lastChild.textContent === '15');
    await assertShows(page, 9, 6);
    assert.deepEqual([(await menuState(page)).on, await page.$eval('#timing', (box) => box.hidden)], [[], true]);
    await choose(page, 'marks');
    await page.waitForFunction(() => location.hash === '#a=9&b=6&marks', { timeout: 2000 }).catch(() => {});
    assert.equal(await page.evaluate(() => location.search + location.hash), '?lang=cs#a=9&b=6&marks');
    assert.deepEqual(errors, []);
    await page.close();
});

// Open or closed, whether the menu is shown and where the focus is.
const menuOpen = (page) => page.evaluate(() => [!document.getElementById('views').hidden,
    document.getElementById('views-button').getAttribute('aria-expanded'), document.activeElement.id]);

test('the views menu closes when the focus leaves it, on Escape anywhere, and when the worst case plays', async () => {
    const { page, errors } = await openAdder(browser, { url: `${pageUrl}?slow=2000` });
    // A press to play: the playback's buttons follow the menu in the bar.
    await page.click('#Button4');
    // Tab through its last entry (the choice of language) and on: the focus leaves, the menu closes.
    await openViews(page);
    await page.focus('#language');
    await pressKeys(page, ['Tab']);
    assert.deepEqual((await menuOpen(page)).slice(0, 2), [false, 'false'], 'Tab left the menu');
    // Shift+Tab back from its button.
    await openViews(page);
    await page.focus('#views-button');
    await pressKeys(page, ['Shift+Tab']);
    assert.deepEqual((await menuOpen(page)).slice(0, 2), [false, 'false'], 'Shift+Tab left the menu');
    // Escape with the focus outside the bar leaves the focus where it is.
    await openViews(page);
    await page.focus('#Button2');
    await pressKeys(page, ['Escape']);
    assert.deepEqual(await menuOpen(page), [false, 'false', 'Button2']);
    // The worst case starts its playback in full view; the focus goes back to the menu's button.
    await openViews(page);
    await page.focus('#worst-case');
    await pressKeys(page, ['Enter']);
    assert.deepEqual(await menuOpen(page), [false, 'false', 'views-button']);
    assert.match(await playing(page), /^Playing: delay 0 of 10$/);
    // Within the menu the focus moves freely.
    await openViews(page);
    await page.focus('#views input[name="marks"]');
    await pressKeys(page, ['Tab']);
    assert.deepEqual((await menuOpen(page)).slice(0, 2), [true, 'true']);
    assert.deepEqual(errors, []);
    await page.close();
});

// The gate lists take a gate when it is chosen: Enter on the closed list, a
// click on an item or the list's change as it closes; the arrow keys only
// move along it, and leaving it forgets where it was.
test('the gate lists act on the gate chosen, not on each arrow key', async () => {
    const lists = [
        { query: '?delays', list: '#timing-gate',
            chosen: (page) => page.$$eval('#timing-gate option', (options) => options
                .filter((option) => option.textContent.endsWith(' (shown)')).map((option) => option.value)) },
        { query: '?exercise', list: '#exercise-gate',
            chosen: (page) => page.$eval('#gate-predictions', (line) => line.textContent) },
    ];
    for (const c of lists) {
        const { page, errors } = await openAdder(browser, { url: pageUrl + c.query });
        const unpicked = await c.chosen(page);
        const names = await page.$$eval(`${c.list} option`, (options) => options.map((option) => option.textContent));
        await page.focus(c.list);
        await pressKeys(page, ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowUp']);
        assert.deepEqual(await c.chosen(page), unpicked, `${c.list}: an arrow key picks nothing`);
        assert.equal(await page.$eval(c.list, (list) => list.value), '2', `${c.list}: the arrows move along it`);
        await pressKeys(page, ['Enter']);
        const picked = await c.chosen(page);
        assert.notDeepEqual(picked, unpicked, `${c.list}: Enter picks`);
        assert.ok(String(picked).includes(c.query === '?delays' ? '2' : names[2]), `${c.list}: ${picked}`);
        assert.equal(await page.$eval(c.list, (list) => list.value), '', `${c.list}: back to its first line`);
        // Moved along and left: nothing is taken, and the list shows its first line again.
        await pressKeys(page, ['ArrowDown', 'Tab']);
        assert.deepEqual([await c.chosen(page), await page.$eval(c.list, (list) => list.value)], [picked, '']);
        // Chosen with the mouse (the list's own change), as before.
        await page.select(c.list, '3');
        assert.notDeepEqual(await c.chosen(page), picked, `${c.list}: a choice by the mouse picks`);
        assert.deepEqual(errors, []);
        await page.close();
    }
});

// Long texts wrap inside the page: a refused value of 300 letters and Copy
// link's long address add no horizontal scrolling, on a laptop or a phone.
test('long texts wrap inside the page, with no horizontal scrolling', async () => {
    const long = 'x'.repeat(300);
    const screens = [{ width: 1366, height: 768 }, { width: 390, height: 844, isMobile: true, hasTouch: true }];
    for (const viewport of screens) {
        for (const address of [`#a=${long}`, `?lang=${long}#a=1`]) {
            const { page } = await openAdder(browser, { url: pageUrl + address, viewport });
            if (address.startsWith('?')) {
                await page.click('#views-button');
                await page.click('#copy-link');
                await page.waitForFunction(() => /^(Link copied|Copy this link): /.test(
                    document.getElementById('notice').lastChild.textContent));
            }
            const [wide, room] = await page.evaluate(() => [document.documentElement.scrollWidth,
                document.documentElement.clientWidth]);
            assert.ok(wide <= room, `${viewport.width} px, ${address.slice(0, 8)}: the page is ${wide} px wide`);
            await page.close();
        }
    }
});

// Where the screen is short the page scrolls to what does not fit, inside
// itself, and a hint at its bottom edge says so until it is in view; the
// five prediction toggles stay in one row.
test('on a short screen what does not fit is reached by scrolling the page, and hinted', async () => {
    const screens = [
        { name: 'phone landscape', viewport: { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true,
            hasTouch: true }, query: '?exercise' },
        { name: '760 x 480 frame', viewport: { width: 1000, height: 700 }, frame: { width: 760, height: 480 },
            query: '?delays&exercise' },
    ];
    for (const screen of screens) {
        const opened = screen.frame
            ? await openLesson(lessonUrl(sameOrigin(), screen.frame, screen.query), screen.viewport, screen.query)
            : await openAdder(browser, { url: pageUrl + screen.query, viewport: screen.viewport });
        const frame = opened.frame || opened.page;
        await frame.waitForFunction(() => !document.getElementById('exercise').hidden);
        // Once the page has fitted itself to its panels.
        await frame.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        const read = () => frame.evaluate(() => {
            const root = document.documentElement;
            const tops = [...document.querySelectorAll('#prediction .toggle')].map((toggle) =>
                toggle.getBoundingClientRect().top);
            const hint = document.getElementById('more');
            return { tall: root.scrollHeight > root.clientHeight, wide: root.scrollWidth > root.clientWidth,
                hinted: !hint.hidden && hint.getBoundingClientRect().bottom <= root.clientHeight + 0.5,
                rows: new Set(tops).size, bottom: document.getElementById('views-button').getBoundingClientRect().bottom,
                room: root.clientHeight };
        });
        const first = await read();
        assert.deepEqual([first.tall, first.wide, first.hinted, first.rows], [true, false, true, 1], screen.name);
        const hostScroll = await opened.page.evaluate(() => window.scrollY);
        await frame.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
        await frame.waitForFunction(() => document.getElementById('more').hidden, { timeout: 2000 }).catch(() => {});
        const last = await read();
        assert.deepEqual([last.hinted, last.bottom <= last.room], [false, true], `${screen.name}: scrolled to its end`);
        if (screen.frame)
            assert.equal(await opened.page.evaluate(() => window.scrollY), hostScroll, `${screen.name}: the host stays`);
        await keepScreenshot(opened.page, `short-${screen.name.replace(/ /g, '-')}`);
        await opened.page.close();
    }
});

// Beside the drawing the timing diagram has room for its widest: the
// drawing keeps its place whichever press the diagram shows.
test('the drawing keeps its place as the timing diagram beside it grows', async () => {
    const { page } = await openAdder(browser, { url: `${pageUrl}?delays`, viewport: { width: 1920, height: 1080 } });
    const place = () => page.evaluate(() => [document.getElementById('drawing').getBoundingClientRect().left,
        document.getElementById('timing-diagram').width, document.getElementById('layout').className]);
    const sizes = [];
    for (const press of [() => page.click('#Button4'), () => page.click('#to-end'), async () => {
        await openViews(page);
        await page.click('#worst-case');
        await page.click('#to-end');
    }]) {
        await press();
        await new Promise((resolve) => setTimeout(resolve, 100));
        sizes.push(await place());
    }
    assert.notEqual(sizes[0][1], sizes[2][1], 'two diagrams of different widths');
    assert.deepEqual(new Set(sizes.map(([left, , arrangement]) => `${left} ${arrangement}`)).size, 1,
        JSON.stringify(sizes));
    await page.close();
});

// ---- forced colours and no WebAssembly ----

// A page under forced colours (Windows' high contrast): Chromium emulates
// them; Firefox forces its colours by a preference, in a browser of its own.
async function withForcedColours(viewport, use) {
    if (isChromium()) {
        const { page } = await openAdder(browser, { viewport });
        const client = await page.createCDPSession();
        await client.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
        await use(page);
        await page.close();
        return;
    }
    const forced = await launchBrowser(browserName, { prefs: { 'browser.display.document_color_use': 2 } });
    try {
        const { page } = await openAdder(forced, { viewport });
        await use(page);
    } finally {
        await forced.close();
    }
}

test('under forced colours the drawing keeps its colours and its buttons, and the toggles their frames and states',
    async () => {
        // Narrow, so that the toggles show beside the drawing's buttons, and
        // at two device pixels a CSS pixel, so that the drawing lies one to
        // one on device pixels and is compared exactly.
        const viewport = { width: 390, height: 700, deviceScaleFactor: 2 };
        const shoot = async (page) => {
            await page.click('#Button1');  // A3 = 1
            const box = (r) => ({ x: r.x * 2, y: r.y * 2, width: r.width * 2, height: r.height * 2 });
            return {
                shot: await screenshot(page),
                drawing: box(await page.$eval('#drawing', (canvas) => canvas.getBoundingClientRect().toJSON())),
                toggles: (await page.$$eval('#touch .toggle', (all) => all.map((t) => t.getBoundingClientRect().toJSON()))).map(box),
            };
        };
        const plain = await openAdder(browser, { viewport });
        const unforced = await shoot(plain.page);
        await plain.page.close();
        await withForcedColours(viewport, async (page) => {
            assert.equal(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
            const forced = await shoot(page);
            await keepScreenshot(page, 'forced-colours');
            // The drawing with its buttons and labels, pixel for pixel.
            const r = forced.drawing;
            assert.equal(r.width, WIDTH, 'one device pixel a drawing pixel');
            for (let y = r.y; y < r.y + r.height; ++y) {
                const row = (shot) => shot.rgba.subarray(4 * (y * shot.width + r.x), 4 * (y * shot.width + r.x + r.width));
                assert.ok(row(forced.shot).equals(row(unforced.shot)), `the drawing's row ${y} changes under forced colours`);
            }
            // Each toggle has a frame unlike its face, and a 1 looks unlike a 0.
            const pixel = (x, y) => [...forced.shot.rgba.subarray(4 * (Math.round(y) * forced.shot.width + Math.round(x)),
                4 * (Math.round(y) * forced.shot.width + Math.round(x)) + 3)].join();
            const [first, second] = forced.toggles;
            for (const t of forced.toggles)
                assert.notEqual(pixel(t.x + 2, t.y + t.height / 2), pixel(t.x + 12, t.y + 12), 'a toggle without a frame');
            assert.notEqual(pixel(first.x + 12, first.y + 12), pixel(second.x + 12, second.y + 12), 'A3 = 1 looks as A2 = 0');
        });
    });

// ---- the system's dark setting and reduced motion ----

// A page opened under the system's settings, as { name: value } of media
// features: Chromium emulates them; Firefox takes them as preferences, in a
// browser of its own.
const FIREFOX_SETTINGS = {
    'prefers-color-scheme': (value) => ({ 'ui.systemUsesDarkTheme': value === 'dark' ? 1 : 0,
        'layout.css.prefers-color-scheme.content-override': value === 'dark' ? 0 : 1 }),
    'prefers-reduced-motion': (value) => ({ 'ui.prefersReducedMotion': value === 'reduce' ? 1 : 0 }),
};
async function withSystemSettings(settings, url, use) {
    if (isChromium()) {
        const media = Object.entries(settings).map(([name, value]) => ({ name, value }));
        const { page, errors } = await openAdder(browser, { url, media });
        await use(page);
        assert.deepEqual(errors, []);
        await page.close();
        return;
    }
    const prefs = Object.assign({}, ...Object.entries(settings).map(([name, value]) => FIREFOX_SETTINGS[name](value)));
    const set = await launchBrowser(browserName, { prefs });
    try {
        const { page, errors } = await openAdder(set, { url });
        await use(page);
        assert.deepEqual(errors, []);
    } finally {
        await set.close();
    }
}

// The page's background, text and a readout's colour, and the dark palette's box.
function pageColours(page) {
    return page.evaluate(() => ({
        background: getComputedStyle(document.body).backgroundColor,
        text: getComputedStyle(document.getElementById('bar')).color,
        readout: getComputedStyle(document.getElementById('Label13')).color,
        dark: document.querySelector('input[name="dark"]')?.checked,
    }));
}
const DARK = { background: 'rgb(32, 32, 36)', text: 'rgb(230, 230, 230)', readout: 'rgb(128, 170, 255)', dark: true };

test('with the system\'s dark setting the page draws on a dark background until a palette is chosen', async () => {
    await withSystemSettings({ 'prefers-color-scheme': 'dark' }, `${pageUrl}#a=9&b=6`, async (page) => {
        assert.equal(await page.evaluate(() => matchMedia('(prefers-color-scheme: dark)').matches), true);
        await page.waitForSelector('input[name="dark"]');
        await assertShows(page, 9, 6, null, viewFile('dark-a09-b06'));
        assert.deepEqual(await pageColours(page), DARK);
        await keepScreenshot(page, 'dark');
        if (!isChromium())
            return;
        // It follows the system both ways until a palette is chosen.
        const system = async (value) => {
            await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value }]);
            await page.waitForFunction((dark) => matchMedia('(prefers-color-scheme: dark)').matches === dark, {},
                value === 'dark');
            // The page's own listener has run once the media query says so and a task has passed.
            await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
        };
        await system('light');
        await assertShows(page, 9, 6);
        await system('dark');
        await assertShows(page, 9, 6, null, viewFile('dark-a09-b06'));
        await page.click('#views-button');
        await page.click('input[name="palette"]');
        await system('light');
        await system('dark');
        assert.equal((await pageColours(page)).background, 'rgb(212, 208, 200)');
        assert.match(await page.evaluate(() => window.location.hash), /palette=colourblind/);
    });
    // A palette in the address wins over the system's setting.
    await withSystemSettings({ 'prefers-color-scheme': 'dark' }, `${pageUrl}?palette=classic`, async (page) => {
        await assertShows(page, 0, 0);
        const colours = await pageColours(page);
        assert.equal(colours.background, 'rgb(212, 208, 200)');
    });
    // The menu's dark palette without the system's setting.
    const { page } = await openAdder(browser, { url: `${pageUrl}#a=9&b=6` });
    await page.click('#views-button');
    await page.click('input[name="dark"]');
    await assertShows(page, 9, 6, null, viewFile('dark-a09-b06'));
    assert.deepEqual(await pageColours(page), DARK);
    await page.close();
});

test('where the system asks for reduced motion a playback waits at its first step for the step keys', async () => {
    await withSystemSettings({ 'prefers-reduced-motion': 'reduce' }, `${pageUrl}?slow=20`, async (page) => {
        const still = () => page.evaluate(() => ({
            sum: document.getElementById('Label13').lastChild.textContent,
            a: document.getElementById('Label11').lastChild.textContent,
            playing: document.getElementById('page').classList.contains('playing'),
            notice: document.getElementById('notice').textContent,
            news: [...document.querySelectorAll('#news p')].map((line) => line.textContent),
        }));
        await page.click('#Button4');
        await new Promise((resolve) => setTimeout(resolve, 400));  // 20 steps of 20 ms
        let shown = await still();
        // The first step shows the input alone: the readouts wait for the next.
        assert.deepEqual([shown.a, shown.sum, shown.playing], ['0', '0', false]);
        const line = 'Reduced motion: a playback waits at its first step; Page Down steps on, P plays.';
        assert.equal(shown.notice.trim(), line);
        assert.ok(shown.news.includes(line), shown.news.join(' | '));
        await pressKeys(page, ['PageDown']);
        shown = await still();
        assert.equal(shown.a, '1', 'Page Down shows the next step, the readouts');
        await pressKeys(page, ['End']);
        assert.equal((await still()).sum, '1');
        // Said once; a playback set running with P runs to its end.
        await page.click('#Button8');
        await new Promise((resolve) => setTimeout(resolve, 200));
        shown = await still();
        assert.equal(shown.sum, '1');
        assert.equal(shown.notice.split('Reduced motion').length, 2, shown.notice);
        await pressKeys(page, ['p']);
        await page.waitForFunction(() => document.getElementById('Label13').lastChild.textContent === '2');
    });
});

test('without WebAssembly the page says what to do', async () => {
    const off = await launchBrowser(browserName, isChromium()
        // Without its compiler, as some browsers' strictest security settings run it, V8 has no WebAssembly.
        ? { args: ['--js-flags=--jitless'] }
        : { prefs: { 'javascript.options.wasm': false } });
    try {
        const { page, errors } = await openPage(off);
        await page.waitForSelector('#failure');
        const shown = await page.evaluate(() => ({ failure: document.getElementById('failure').textContent,
            page: document.getElementById('page').hidden }));
        assert.match(shown.failure, /needs WebAssembly.*current browser.*turn WebAssembly back on/);
        assert.equal(shown.page, true);
        assert.deepEqual(errors, []);
    } finally {
        await off.close();
    }
});
