// The browser edition in a real browser, Chromium or Firefox: the drawing
// against the desktop's golden frames in all 256 states, the views, the
// keyboard and mouse, what a screen reader gets, crisp scaling, and that
// nothing is fetched.
//
//   node page_test.js BROWSER PAGE WASM_DIR GOLDEN_DIR FAILURE_DIR
//
// NAND_ADDER_GOLDEN_DIR, when set, overrides GOLDEN_DIR.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const {
    pagePath, pageUrl, wasmDir, WIDTH, HEIGHT, startBrowser, isChromium, moduleScript, goldenFile, viewFile, golden,
    pressLine, openPage, openAdder, waitForFirstFrame, foreignRequests, assertShows, pressKeys, screenshot,
    readShown, assertDrawingIs, canvasPixels,
} = require('./adder_page.js');
const { readPng } = require('./png.js');

let browser;

before(async () => {
    browser = await startBrowser();
});

after(async () => {
    await browser?.close();
});

// ---- the tests ----

test('every state reached by clicks shows the golden frame, captions and readouts', async () => {
    const { page, requests, errors } = await openAdder(browser);
    await assertShows(page, 0, 0, 'Button1');
    // A Gray code visits all 256 states one press apart. State bit p is
    // B0..B3 for p = 0..3 and A0..A3 for p = 4..7, pressed by Button(8 - p).
    // A click that brings the focus to a button says the sum alone, as in
    // the window: the button's name and state were said with the focus.
    let state = 0;
    let focused = 1;
    for (let i = 1; i < 256; ++i) {
        const next = i ^ (i >> 1);
        const button = 8 - Math.log2(state ^ next);
        await page.click(`#Button${button}`);
        state = next;
        const shown = await assertShows(page, state >> 4, state & 15, `Button${button}`);
        assert.deepEqual(shown.news, [pressLine(button, state >> 4, state & 15, focused !== button)]);
        focused = button;
    }
    assert.deepEqual(errors, []);
    assert.deepEqual(foreignRequests(requests), []);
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
        const { page, errors, warnings } = await openAdder(browser, { url: pageUrl + c.query });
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
    const { page, errors } = await openAdder(browser, { url: `${pageUrl}?slow=40` });
    // The first step shows the input; the readouts follow, the sum last.
    const first = await clickAndRead(page, [4]);
    assert.deepEqual([first.buttons, first.a, first.sum], [['1'], '0', '0']);
    await page.waitForFunction(() => document.getElementById('Label13').lastChild.textContent === '1');
    const elapsed = await page.evaluate((clicked) => performance.now() - clicked, first.clicked);
    // 23 steps, the first at once: at least 22 x 40 ms.
    assert.ok(elapsed >= 22 * 40 - 5, `the playback took ${elapsed} ms`);
    // Clicked from a script, the button does not take the focus.
    const shown = await assertShows(page, 1, 0, 'Button1');
    assert.deepEqual(shown.news, [pressLine(4, 1, 0)]);
    assert.deepEqual(errors, []);
    await page.close();
});

test('a press during a playback starts from its end, so no press is lost', async () => {
    const { page } = await openAdder(browser, { url: `${pageUrl}?slow=2000` });
    const read = await clickAndRead(page, [4, 8]);
    // A0 and B0 both set; the first press's sum (1) already shows, the second's not yet.
    assert.deepEqual([read.buttons, read.a, read.sum], [['1', '1'], '1', '1']);
    await page.close();
});

test('views the command line would refuse are left out, said on the page and in the console', async () => {
    const { page, errors, warnings } = await openAdder(browser, { url: `${pageUrl}?slow=5&marks=yes&palette=red` });
    assert.equal(warnings.length, 3, warnings.join('\n'));
    assert.equal(await page.$eval('#notice', (notice) => notice.textContent),
        'Left off: slow: \'5\' is not a number of milliseconds from 10 to 2000; marks takes no value; ' +
        'palette: \'red\' is not classic, colourblind or dark');
    const read = await clickAndRead(page, [4]);
    assert.deepEqual([read.buttons, read.sum], [['1'], '1'], 'an instant press');
    await assertShows(page, 1, 0);
    assert.deepEqual(errors, []);
    await page.close();
});

// The number views, as the window's: the signed view from the address at
// 7 + 1 shows -8, the flag V lit between the carries and the line on why,
// which a screen reader hears with the press; the views menu switches to hex
// and back to the classic readouts and drawing; a bad value is said.
test('numbers: the signed view shows -8, the overflow flag and the line on why; hex; a bad value is refused',
    async () => {
        const { page, errors, warnings } = await openAdder(browser, { url: `${pageUrl}?numbers=signed` });
        for (const button of [2, 3, 4, 8])
            await page.click(`#Button${button}`);
        const caption = (id) => page.$eval(`#${id}`, (label) => label.lastChild.textContent);
        const line = '7 + 1 = -8: overflow, the carry into bit 3 differs from the carry out';
        assert.deepEqual([await caption('Label11'), await caption('Label12'), await caption('Label13')], ['7', '1', '-8']);
        assert.equal(await page.$eval('#overflow-line', (shown) => shown.textContent), line);
        assert.deepEqual((await readShown(page)).news, [`B bit 0: A 7 plus B 1 equals -8. ${line}`]);
        // From the address, the line is shown and said at once.
        const linked = await openAdder(browser, { url: `${pageUrl}?numbers=signed#a=7&b=1` });
        assert.deepEqual([await linked.page.$eval('#overflow-line', (shown) => shown.textContent),
            (await readShown(linked.page)).news], [line, [line]]);
        await linked.page.close();
        // The lamp of V (611..619, 413..421) lit red inside a black outline.
        const pixels = await canvasPixels(page);
        const at = (x, y) => [...pixels.subarray((y * WIDTH + x) * 4, (y * WIDTH + x) * 4 + 3)];
        assert.deepEqual(at(615, 417), [255, 0, 0]);
        assert.deepEqual(at(611, 413), [0, 0, 0]);

        // The views menu's three number views, as the window's (the values
        // are circuit::NumberView's).
        await page.click('#views-button');
        const numbers = (value) => page.$(`#views input[name="numbers"][value="${value}"]`);
        assert.ok(await (await numbers(1)).evaluate((input) => input.checked));
        await (await numbers(2)).click();
        assert.deepEqual([await caption('Label11'), await caption('Label13')], ['0x7', '0x8']);
        assert.equal(await page.$eval('#overflow-line', (shown) => shown.textContent), '');
        await (await numbers(0)).click();
        assert.ok(!(await (await numbers(1)).evaluate((input) => input.checked)));
        await assertShows(page, 7, 1);
        // The browser's own advice on the test's pixel reads is no warning of ours.
        assert.deepEqual([errors, warnings.filter((warning) => warning.startsWith('nand-adder'))], [[], []]);
        await page.close();

        const refused = await openAdder(browser, { url: `${pageUrl}?numbers=octal` });
        assert.equal(await refused.page.$eval('#notice', (notice) => notice.textContent),
            'Left off: numbers: \'octal\' is not unsigned, signed or hex');
        assert.equal(refused.warnings.length, 1);
        await refused.page.click('#Button8');
        await assertShows(refused.page, 0, 1);
        await refused.page.close();
    });

// Gate delays as the window plays them: the worst case from the views menu,
// walked by the keys, each delay's drawing the window's golden frame, the
// unsettled sum marked, each delay said in one line, and the timing diagram
// with the gates picked by a click and from the list the window's golden one.
test('gate delays: the worst case walked by keys beside its timing diagram', async () => {
    // Each step held 2 s: the keys, not the clock, move the steps.
    const { page, errors } = await openAdder(browser, { url: `${pageUrl}?delays&slow=2000`,
        viewport: { width: 1366, height: 768 } });
    assert.equal(await page.$eval('#timing', (timing) => timing.hidden), false);
    await page.click('#views-button');
    await page.click('#worst-case');
    await page.keyboard.press('Escape');
    const counter = () => page.$eval('#delay-counter', (element) => element.textContent);
    assert.equal(await counter(), 'delay 0 of 10');
    await pressKeys(page, ['End']);
    assert.equal(await counter(), 'settled after 10 gate delays');
    await pressKeys(page, ['Home', 'PageDown', 'PageDown', 'PageDown']);
    assert.equal(await counter(), 'delay 3 of 10');
    let shown = await readShown(page);
    await assertDrawingIs(page, shown, 3, 15, viewFile('delays-a03-b15-press3-delay03'));
    assert.equal(shown.labels[12], '18?');
    assert.equal(shown.news.length, 1);
    assert.match(shown.news[0], /^delay 3: .* the sum wires read 1 0 0 1 0, 18, not settled$/);
    await pressKeys(page, Array(6).fill('PageDown').concat(['PageUp', 'PageDown']));
    shown = await readShown(page);
    await assertDrawingIs(page, shown, 3, 15, viewFile('delays-a03-b15-press3-delay09'));
    assert.equal(shown.labels[12], '24?');

    // M3_1 by a click on its symbol, M2_2 and M2_3 from the list; delay 6 on screen.
    const box = await page.$eval('#drawing', (canvas) => canvas.getBoundingClientRect().toJSON());
    const m31 = await page.evaluate(() => [...document.querySelectorAll('#timing-gate option')]
        .findIndex((option) => option.textContent === 'M3_1'));
    assert.ok(m31 > 0);
    // The symbol of M3_1 at (328, 152) in the drawing.
    await page.mouse.click(box.x + (328 + 8) * box.width / 740, box.y + (152 + 8) * box.height / 457);
    for (const gate of ['M2_2', 'M2_3']) {
        const value = await page.evaluate((name) => [...document.querySelectorAll('#timing-gate option')]
            .find((option) => option.textContent === name).value, gate);
        await page.select('#timing-gate', value);
    }
    await pressKeys(page, ['PageUp', 'PageUp', 'PageUp']);
    assert.equal(await counter(), 'delay 6 of 10');
    const expected = readPng(viewFile('timing-a03-b15-press3'));
    const size = await page.$eval('#timing-diagram', (canvas) => `${canvas.width} x ${canvas.height}`);
    assert.equal(size, `${expected.width} x ${expected.height}`);
    assert.ok((await canvasPixels(page, 'timing-diagram')).equals(expected.rgba), 'the timing diagram differs');
    const rows = await page.$$eval('#timing-rows li', (items) => items.map((item) => item.textContent));
    assert.equal(rows.length, 1 + 16 + 3);
    assert.equal(rows[0], 'timing diagram, gate delays 0 to 10, delay 6 on screen');
    assert.match(rows.at(-1), /^M2_3: [01] before the press, then [01 ]+; at delay 6: [01]$/);

    // P plays on from there and pauses again; the end is the instant press.
    await pressKeys(page, ['p']);
    assert.equal(await page.$eval('#play', (button) => button.textContent), 'Pause');
    await pressKeys(page, ['p']);
    assert.equal(await page.$eval('#play', (button) => button.textContent), 'Play');
    await page.click('#to-end');
    assert.equal(await counter(), 'settled after 10 gate delays');
    await assertShows(page, 1, 15);
    assert.deepEqual(errors, []);
    await page.close();
});

// The address's fragment holds a state and views: read at load, kept
// current after each press without adding history, refused values said on
// the page; Copy link offers the address as it stands.
test('the fragment starts a lesson from its state and follows every press', async () => {
    const cases = [
        { hash: '#a=7&b=1', a: 7, b: 1, notice: '', after: '#a=7&b=0' },
        { hash: '#b=6&a=9&marks', a: 9, b: 6, file: viewFile('marks-a09-b06'), notice: '', after: '#a=9&b=7&marks' },
        { hash: '#a=16&b=1', a: 0, b: 0, notice: 'Started at 0 + 0: a: \'16\' is not a number from 0 to 15',
            after: '#a=0&b=1' },
        { hash: '#a=15%00junk&b=1%00', a: 0, b: 0,
            notice: 'Started at 0 + 0: a: \'15\\x00junk\' is not a number from 0 to 15', after: '#a=0&b=1' },
        { hash: '#a=15&b=1', a: 15, b: 1, notice: '', after: '#a=15&b=0' },
        { hash: '#a=7&b=x&palette=red', a: 0, b: 0,
            notice: 'Started at 0 + 0: b: \'x\' is not a number from 0 to 15. ' +
                'Left off: palette: \'red\' is not classic, colourblind or dark', after: '#a=0&b=1' },
        { hash: '', a: 0, b: 0, notice: '', after: '#a=0&b=1' },
    ];
    for (const c of cases) {
        const { page, errors } = await openAdder(browser, { url: pageUrl + c.hash });
        await assertShows(page, c.a, c.b, null, c.file);
        assert.equal(await page.$eval('#notice', (notice) => notice.textContent), c.notice, c.hash);
        const entries = await page.evaluate(() => history.length);
        await page.click('#Button8');
        // Written once the presses have paused.
        await page.waitForFunction((wanted) => location.hash === wanted, { timeout: 2000 }, c.after)
            .catch(() => {});
        assert.deepEqual(await page.evaluate(() => [location.hash, history.length]), [c.after, entries], c.hash);
        assert.deepEqual(errors, [], c.hash);
        await page.close();
    }
    const { page } = await openAdder(browser, { url: `${pageUrl}#a=3&b=12` });
    await page.click('#views-button');
    await page.click('#copy-link');
    await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
    const [notice, href] = await page.evaluate(() => [document.getElementById('notice').textContent, location.href]);
    assert.match(notice, /^(Link copied|Copy this link): /);
    assert.ok(notice.endsWith(href) && href.endsWith('#a=3&b=12'), notice);
    await page.close();
});

// The page follows its address: an edited fragment, Back and Forward set
// the state and the views it names, with the refusals of a load, said in a
// live region; each name once, as on the command line, and every value
// quoted as given.
test('a changed fragment, Back and Forward show what the address names, refusals as at the start', async () => {
    const { page, errors } = await openAdder(browser, { url: `${pageUrl}#a=9&b=6` });
    await page.click('#Button4');
    await page.click('#Button8');
    await page.waitForFunction(() => location.hash === '#a=8&b=7', { timeout: 2000 });
    const go = async (hash) => {
        await page.evaluate((wanted) => {
            location.hash = wanted;
        }, hash);
        await page.waitForFunction((wanted) => location.hash === wanted, {}, hash);
    };
    const notices = () => page.$$eval('#notice > *', (lines) => lines.map((line) => line.textContent));
    await go('#a=3&b=3');
    await assertShows(page, 3, 3);
    const steps = [
        [() => page.goBack(), 8, 7],
        [() => page.goForward(), 3, 3],
        [() => go('#b=6&a=9&marks'), 9, 6, viewFile('marks-a09-b06')],
        [() => page.goBack(), 3, 3],
    ];
    for (const [move, a, b, file] of steps) {
        await move();
        await page.waitForFunction((sum) => document.getElementById('Label13').lastChild.textContent === sum, {},
            String(a + b));
        await assertShows(page, a, b, null, file);
        assert.deepEqual(await notices(), []);
    }
    const refusals = [
        ['#a=16', 'Started at 0 + 0: a: \'16\' is not a number from 0 to 15'],
        ['#a=+5&b=1', 'Started at 0 + 0: a: \'+5\' is not a number from 0 to 15'],
        ['#a=5&a=6', 'Started at 0 + 0: a is given twice'],
        ['#a=5&b=3&a=16', 'Started at 0 + 0: a is given twice'],
        ['#a=2&b=1&slow=100&slow=200&palette=red', 'Left off: slow is given twice; ' +
            'palette: \'red\' is not classic, colourblind or dark'],
    ];
    // Each address's notice is added to those before, none taking
    // another's place; one said again is not added twice.
    const said = [];
    for (const [hash, notice] of refusals) {
        await go(hash);
        if (!said.includes(notice))
            said.push(notice);
        await page.waitForFunction((count) => document.getElementById('notice').childElementCount === count, {},
            said.length).catch(() => {});
        assert.deepEqual(await notices(), said.slice(-4), hash);
        assert.ok(await page.$eval('#notice', (box) => box.closest('[role="status"], [aria-live]') !== null),
            'the notice is in a live region');
    }
    await assertShows(page, 2, 1);
    assert.equal(await page.$eval('#views input[name="slow"]', (box) => box.checked), true,
        'the first slow stands');
    assert.deepEqual(errors, []);
    await page.close();
});

// Tab goes on past the eight buttons, so that the keyboard can leave the
// page; the arrow keys move among them and wrap, as in the window.
test('keyboard focus starts on Button1; the arrow keys wrap through the eight buttons, Tab leaves them', async () => {
    const moves = [
        { keys: [], focused: 'Button1' },
        { keys: ['Tab'], focused: 'Button2' },
        { keys: Array(7).fill('Tab'), focused: 'Button8' },
        { keys: Array(8).fill('Tab'), focused: 'views-button' },
        { keys: ['Tab', 'Tab', 'Shift+Tab'], focused: 'Button2' },
        { keys: ['Shift+Tab'], focused: '' },
        { keys: ['ArrowRight', 'ArrowDown'], focused: 'Button3' },
        { keys: ['ArrowLeft'], focused: 'Button8' },
        { keys: ['ArrowUp', 'ArrowUp'], focused: 'Button7' },
        { keys: [...Array(7).fill('ArrowRight'), 'ArrowDown'], focused: 'Button1' },
        { keys: ['Tab', 'ArrowLeft', 'Escape'], focused: 'Button1' },
        { keys: ['ArrowLeft', 'Tab'], focused: 'views-button' },
    ];
    for (const { keys, focused } of moves) {
        const { page } = await openAdder(browser);
        await pressKeys(page, keys);
        // Moving the focus never presses a button.
        await assertShows(page, 0, 0);
        assert.equal(await page.evaluate(() => document.activeElement.id), focused, keys.join(' '));
        await page.close();
    }
});

test('Space and Enter press the focused button; Escape does nothing', async () => {
    const { page } = await openAdder(browser);
    const steps = [
        { keys: ['ArrowRight', 'ArrowRight', 'ArrowRight', 'Space'], a: 1, b: 0, focused: 'Button4' },
        { keys: ['Enter'], a: 0, b: 0, focused: 'Button4' },
        { keys: ['Enter'], a: 1, b: 0, focused: 'Button4' },
        { keys: ['Escape'], a: 1, b: 0, focused: 'Button4' },
        { keys: ['Shift+Tab', 'Shift+Tab', 'Shift+Tab', 'Space'], a: 9, b: 0, focused: 'Button1' },
        { keys: ['ArrowLeft', 'Enter', 'Escape', 'Escape'], a: 9, b: 1, focused: 'Button8' },
    ];
    for (const { keys, a, b, focused } of steps) {
        await pressKeys(page, keys);
        await assertShows(page, a, b, focused);
    }
    await page.close();
});

test('clicks on the drawing and on the labels change nothing and keep the focus', async () => {
    const { page } = await openAdder(browser);
    await page.click('#Button3');
    const origin = await page.$eval('#drawing', (canvas) => canvas.getBoundingClientRect().toJSON());
    const places = [
        { x: 236, y: 48 },   // gate S0
        { x: 500, y: 150 },  // empty window
        { x: 720, y: 100 },  // the S0 line
        { x: 30, y: 200 },   // the A3 and B3 lines
    ];
    for (const { x, y } of places)
        await page.mouse.click(origin.x + x, origin.y + y);
    for (const label of ['#Label1', '#Label5', '#Label11', '#Label13', '#Label10'])
        await page.click(label);
    await page.mouse.click(origin.x + 600, origin.y + 40, { clickCount: 2 });
    await assertShows(page, 2, 0, 'Button3');
    assert.equal(await page.evaluate(() => String(window.getSelection())), '');
    await page.close();
});

// What Chromium gives a screen reader, in reading order: the heading, the
// eight toggles, the readouts with their meanings, the gates stage by stage
// as a list of lists, and a polite live region; the drawing's own "A", "B"
// and "LSB" are left out.
test('a screen reader finds the heading, eight toggles, the readouts, the gates by stage and a polite live region',
    { skip: !isChromium() && 'the accessibility tree is read over the DevTools protocol' }, async () => {
        const { page } = await openAdder(browser);
        const client = await page.createCDPSession();
        // The nodes a screen reader meets, in reading order.
        const tree = async () => {
            const { nodes } = await client.send('Accessibility.getFullAXTree');
            const byId = new Map(nodes.map((node) => [node.nodeId, node]));
            const read = [];
            const visit = (node) => {
                if (!node.ignored)
                    read.push(node);
                for (const id of node.childIds || [])
                    if (byId.has(id))
                        visit(byId.get(id));
            };
            nodes.filter((node) => !node.parentId).forEach(visit);
            return read;
        };
        for (const button of [1, 4, 6, 7])
            await page.click(`#Button${button}`);  // A = 9, B = 6
        const shown = await tree();
        const property = (node, name) => node.properties?.find((p) => p.name === name)?.value.value;
        const role = (node) => node.role?.value;
        const name = (node) => node.name?.value;

        const headings = shown.filter((node) => role(node) === 'heading');
        assert.deepEqual(headings.map((node) => [name(node), property(node, 'level')]), [['Sčítačka 4-bitová', 1],
            ['Gates', 2]]);

        const toggles = shown.filter((node) => role(node) === 'button' && / bit /.test(name(node)));
        assert.deepEqual(toggles.map((node) => [name(node), property(node, 'pressed')]), [
            ['A bit 3', 'true'], ['A bit 2', 'false'], ['A bit 1', 'false'], ['A bit 0', 'true'],
            ['B bit 3', 'false'], ['B bit 2', 'true'], ['B bit 1', 'true'], ['B bit 0', 'false'],
        ]);
        assert.ok(toggles.every((node) => property(node, 'focusable') === true));

        // Each readout is read with its meaning ("sum: 15"), after the buttons.
        const texts = shown.filter((node) => role(node) === 'StaticText').map(name);
        const read = texts.join(' ');
        for (const readout of ['sum bit 4: 0', 'sum bit 3: 1', 'sum bit 2: 1', 'sum bit 1: 1', 'sum bit 0: 1', 'A: 9',
            'B: 6', 'sum: 15'])
            assert.ok(read.includes(readout), `"${readout}" in ${JSON.stringify(read)}`);
        for (const decoration of ['A', 'B', 'LSB'])
            assert.ok(!texts.includes(decoration), `"${decoration}" is read out`);
        const order = shown.filter((node) => ['StaticText', 'button', 'heading'].includes(role(node)))
            .map((node) => `${role(node)} ${name(node)}`);
        const at = (what) => order.findIndex((n) => n.startsWith(what));
        assert.ok(at('heading Sčítačka') < at('button A bit 3') && at('button B bit 0') < at('StaticText sum bit 0') &&
            at('StaticText sum: ') < at('heading Gates'), `reading order ${JSON.stringify(order)}`);

        // The gates: four stages, each a list item with its words and a list of its gates.
        const byId = new Map(shown.map((node) => [node.nodeId, node]));
        const below = (node, wanted) => (node.childIds || []).map((id) => byId.get(id)).filter(Boolean)
            .flatMap((child) => (role(child) === wanted ? [child] : role(child) === 'list' ? [] : below(child, wanted)));
        const words = (node) => below(node, 'StaticText').map(name).join('');
        const listItems = (list) => (list.childIds || []).map((id) => byId.get(id)).filter((c) => c && role(c) === 'listitem');
        const outer = shown.find((node) => role(node) === 'list' && listItems(node).length === 4);
        assert.ok(outer, 'a list of the four stages');
        const stages = listItems(outer);
        const gateTexts = (nodes) => stages.map((stage) => {
            const inner = nodes.find((node) => role(node) === 'list' && node.parentId === stage.nodeId);
            return listItems(inner).map(words);
        });
        assert.equal(words(stages[0]), 'Stage 0, half adder of A0 and B0');
        // A half adder of five gates, then full adders of nine.
        assert.deepEqual(gateTexts(shown).map((gates) => gates.length), [5, 9, 9, 9]);
        assert.equal(gateTexts(shown)[0][0], 'N1_0: NAND of A0 = 1, B0 = 0, output 1');
        assert.ok(gateTexts(shown).flat().every((text) => /^[A-Z][A-Z0-9_]*[, :].*NAND of .*, output [01]$/.test(text)),
            JSON.stringify(gateTexts(shown)));

        // After a press the gates say their new levels.
        await page.click('#Button8');  // B0 = 1
        const afterPress = await tree();
        assert.ok(afterPress.some((node) => role(node) === 'StaticText' && name(node) === 'N1_0: NAND of A0 = 1, B0 = 1, output 0'));

        // The new sum is spoken after a press, politely; the page's notice
        // (empty here) is the other polite region.
        const live = afterPress.filter((node) => property(node, 'live') === 'polite');
        assert.deepEqual(live.map(role), ['status', 'status']);
        const inLive = (node) => node && (live.some((region) => region.nodeId === node.nodeId) ||
            inLive(afterPress.find((n) => n.nodeId === node.parentId)));
        const spoken = afterPress.filter((node) => role(node) === 'StaticText' && inLive(node));
        assert.deepEqual(spoken.map(name), [pressLine(8, 9, 7, true)]);
        await page.close();
    });

// In any browser: the title and heading are marked as Czech, and the gates'
// lists come after the buttons and readouts in the document.
test('the title and heading are Czech; the gates follow the buttons and readouts in the document', async () => {
    const { page } = await openAdder(browser);
    const found = await page.evaluate(() => {
        const follows = (a, b) => Boolean(a.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING);
        return {
            title: document.querySelector('title').lang,
            heading: [document.querySelector('h1').lang, document.querySelector('h1').textContent],
            page: document.documentElement.lang,
            order: follows(document.getElementById('Button8'), document.getElementById('Label13')) &&
                follows(document.getElementById('Label13'), document.getElementById('stages')),
            gates: [...document.querySelectorAll('#stages > li')].map((stage) => stage.querySelectorAll('li').length),
        };
    });
    assert.deepEqual(found, { title: 'cs', heading: ['cs', 'Sčítačka 4-bitová'], page: 'en', order: true,
        gates: [5, 9, 9, 9] });
    await page.close();
});

// Each drawing pixel is a whole block of device pixels of its exact colour,
// wherever no control lies above the drawing: at the device's own ratio, and
// larger where whole blocks fill more of the window.
test('each drawing pixel is a crisp block of whole device pixels, as large as the window holds', async () => {
    const cases = [
        { scale: 1, viewport: { width: 1100, height: 700 }, block: 1 },
        { scale: 1.5, viewport: { width: 1100, height: 700 }, block: 2 },
        { scale: 2, viewport: { width: 1100, height: 700 }, block: 2 },
        { scale: 3, viewport: { width: 1100, height: 700 }, block: 4 },
        { scale: 1, viewport: { width: 1920, height: 1080 }, block: 2 },
    ];
    for (const { scale, viewport, block } of cases) {
        const what = `${viewport.width} x ${viewport.height} at ${scale}`;
        const { page } = await openAdder(browser, { scale, viewport });
        for (const button of [2, 4, 5, 7])
            await page.click(`#Button${button}`);  // A = 5, B = 10
        await page.evaluate(() => document.activeElement.blur());
        const shot = await screenshot(page);
        const { boxes, origin } = await page.evaluate((ratio) => ({
            boxes: [...document.querySelectorAll('.control')].map((control) => {
                const box = control.getBoundingClientRect();
                return [box.left, box.top, box.right, box.bottom].map((v) => v * ratio);
            }),
            origin: [document.getElementById('drawing').getBoundingClientRect()].map((box) => [box.left * ratio,
                box.top * ratio])[0],
        }), scale);
        // Layout keeps positions to a 64th of a CSS pixel.
        assert.deepEqual(origin.map((v) => Math.abs(v - Math.round(v)) < 0.05), [true, true],
            `${what}: the drawing starts at device pixel ${origin}`);
        const [left, top] = origin.map(Math.round);
        const expected = golden(goldenFile(5, 10));
        const underControl = (x, y) => boxes.some(([l, t, r, b]) => left + (x + 1) * block > l - 1 &&
            left + x * block < r + 1 && top + (y + 1) * block > t - 1 && top + y * block < b + 1);
        let checked = 0;
        for (let y = 0; y < HEIGHT; ++y) {
            for (let x = 0; x < WIDTH; ++x) {
                if (underControl(x, y))
                    continue;
                const want = expected.rgba.subarray(4 * (y * WIDTH + x), 4 * (y * WIDTH + x) + 3);
                for (let dy = 0; dy < block; ++dy) {
                    for (let dx = 0; dx < block; ++dx) {
                        const at = 4 * ((top + y * block + dy) * shot.width + left + x * block + dx);
                        const got = shot.rgba.subarray(at, at + 3);
                        if (got.compare(want) !== 0)
                            assert.fail(`${what}: drawing pixel (${x}, ${y}) shows ${[...got]} at device ` +
                                `(${left + x * block + dx}, ${top + y * block + dy}), not ${[...want]}`);
                    }
                }
                ++checked;
            }
        }
        assert.ok(checked > WIDTH * HEIGHT * 0.9, `${what}: only ${checked} pixels free of controls`);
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
        const { page, requests, errors } = await openPage(browser, { url: `${origin}/` });
        const frame = await page.waitForFrame((f) => f.url().endsWith('/nand-adder.html'));
        await waitForFirstFrame(frame);
        assert.equal(await frame.title(), 'Sčítačka 4-bitová');
        await frame.click('#Button8');
        await frame.click('#Button3');
        await assertShows(frame, 2, 1, 'Button3');
        await new Promise((resolve) => setTimeout(resolve, 300));
        assert.deepEqual(errors, []);
        assert.deepEqual(foreignRequests(requests, [`${origin}/`, `${origin}/nand-adder.html`]), []);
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

// ---- exercises ----

// What the exercise panel and the sum readouts show.
function readExercise(page) {
    return page.evaluate(() => {
        const shown = (id) => document.getElementById(id).textContent;
        return {
            on: !document.getElementById('exercise').hidden,
            task: shown('exercise-task'),
            bits: [...document.querySelectorAll('#prediction .toggle')].map((toggle) => toggle.textContent),
            marks: [...document.querySelectorAll('#prediction .toggle')].map((toggle) => toggle.className.split(' ')[1] || ''),
            readouts: [9, 8, 7, 6, 5, 13].map((n) => document.getElementById(`Label${n}`).lastChild.textContent),
            typed: document.getElementById('predicted-sum').value,
            gates: shown('gate-predictions'),
            verdict: shown('verdict'),
            tally: shown('tally'),
            news: [...document.getElementById('news').children].map((line) => line.textContent),
            checkable: !document.getElementById('check').disabled,
        };
    });
}

// The pixels where the canvas differs from the golden frame of A = a, B = b.
async function differingPixels(page, a, b) {
    const actual = await canvasPixels(page);
    const expected = golden(goldenFile(a, b)).rgba;
    const differing = [];
    for (let p = 0; p < WIDTH * HEIGHT; ++p)
        if (actual.compare(expected, 4 * p, 4 * p + 4, 4 * p, 4 * p + 4) !== 0)
            differing.push({ x: p % WIDTH, y: Math.floor(p / WIDTH) });
    return differing;
}

// Bit toggle of sum bit `bit`: they stand from bit 4 to bit 0.
const bitToggle = (bit) => `#prediction .toggle:nth-child(${5 - bit})`;

// From the address the exercise sets the state on screen as its task: the
// sum wires (or every wire) drawn without levels, the sum readouts "?";
// the check shows the golden frame of the answer.
test('exercise: the address sets the task, its answer hidden until the check', async () => {
    const cases = [
        { query: '?exercise', hash: '#a=9&b=6', a: 9, b: 6, everyLevel: false, value: 'sum' },
        { query: '?exercise=sum', hash: '', a: 0, b: 0, everyLevel: false, value: 'sum' },
        { query: '?exercise=all', hash: '#a=9&b=6', a: 9, b: 6, everyLevel: true, value: 'all' },
    ];
    for (const c of cases) {
        const { page, errors, warnings } = await openAdder(browser, { url: pageUrl + c.query + c.hash });
        const task = `What is A = ${c.a} plus B = ${c.b}? Predict the sum bits.`;
        const shown = await readExercise(page);
        assert.deepEqual([shown.on, shown.task, shown.bits, shown.readouts, shown.news, shown.checkable],
            [true, task, Array(5).fill('?'), Array(6).fill('?'), [task], true], c.query);
        // Hidden: the sum wires, which leave the sum gates at x = 250 and
        // beyond; with every level hidden, the input lines at the left too.
        const differing = await differingPixels(page, c.a, c.b);
        assert.ok(differing.length > 0, `${c.query}: something is hidden`);
        assert.equal(differing.some(({ x }) => x < 245), c.everyLevel, `${c.query}: what is hidden`);
        await page.click('#views-button');
        assert.equal(await page.$eval('input[name="hide-all"]', (box) => box.checked), c.value === 'all');
        await page.click('#views-button');

        await page.click('#check');
        await assertShows(page, c.a, c.b);
        const checked = await readExercise(page);
        // The verdict and the tally, each a line of its own.
        assert.deepEqual([checked.verdict, checked.tally, checked.checkable, checked.news],
            ['Nothing was predicted.', 'all tasks so far: 0 of 1 right', false, ['Nothing was predicted.', 'all tasks so far: 0 of 1 right']],
            c.query);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'next', 'the focus is not lost');
        assert.deepEqual([errors, warnings.filter((warning) => warning.startsWith('nand-adder'))], [[], []], c.query);
        await page.close();
    }
});

test('exercise: predictions by toggles, the readouts, typing and gates; Check marks them; Next sets a task',
    async () => {
        const { page, errors } = await openAdder(browser, { url: `${pageUrl}?exercise#a=9&b=6` });
        // 15 is 01111: bit 4 once to 0, bits 3 to 0 twice to 1.
        const steps = [
            { clicks: [bitToggle(4)], bits: ['0', '?', '?', '?', '?'], typed: '', news: ['sum bit 4: 0'] },
            { clicks: [3, 2, 1, 0].flatMap((bit) => [bitToggle(bit), bitToggle(bit)]),
                bits: ['0', '1', '1', '1', '1'], typed: '15', news: ['sum bit 0: 1'] },
            // The readout in the drawing cycles its bit too: 1 to ?.
            { clicks: ['#Label5'], bits: ['0', '1', '1', '1', '?'], typed: '', news: ['sum bit 0: ?'] },
            { type: '6', bits: ['0', '0', '1', '1', '0'], typed: '6', news: ['sum: 6'] },
            { type: '15', bits: ['0', '1', '1', '1', '1'], typed: '15', news: ['sum: 15'] },
            { type: '32', bits: ['0', '1', '1', '1', '1'], typed: '32', news: ['\'32\' is not a sum from 0 to 31.'] },
        ];
        for (const step of steps) {
            for (const selector of step.clicks || [])
                await page.click(selector);
            if (step.type) {
                await page.click('#predicted-sum');
                await pressKeys(page, ['Control+a', 'Backspace']);
                await page.type('#predicted-sum', step.type);
                await page.keyboard.press('Enter');
            }
            const shown = await readExercise(page);
            assert.deepEqual([shown.bits, shown.readouts.slice(0, 5), shown.typed, shown.news],
                [step.bits, step.bits, step.typed, step.news], JSON.stringify(step));
        }
        // A gate's output: a click on gate S0 in the drawing, or the list.
        // The panel takes room below the drawing, which is drawn smaller.
        const box = await page.$eval('#drawing', (canvas) => canvas.getBoundingClientRect().toJSON());
        for (const [level, news] of [['0', ['S0: predicted 0']], ['1', ['S0: predicted 1']]]) {
            await page.mouse.click(box.x + 236 * box.width / WIDTH, box.y + 48 * box.height / HEIGHT);
            assert.deepEqual([(await readExercise(page)).gates, (await readExercise(page)).news],
                [`Gates predicted: S0 = ${level}`, news]);
        }
        const n10 = await page.$eval('#exercise-gate', (select) =>
            [...select.options].find((option) => option.textContent === 'N1_0').value);
        // The gates as predicted, in the order picked, as the core lists them.
        await page.select('#exercise-gate', n10);
        assert.deepEqual([(await readExercise(page)).gates, (await readExercise(page)).news],
            ['Gates predicted: S0 = 1, N1_0 = 0', ['N1_0: predicted 0']]);
        // A refused sum still in the field keeps the prediction open: Check
        // says why, as the core's check does; corrected, it is taken.
        await page.click('#check');
        const refusal = '\'32\' is not a sum from 0 to 31.';
        const refused = await readExercise(page);
        assert.deepEqual([refused.verdict, refused.news, refused.checkable], [refusal, [refusal], true]);
        await page.click('#predicted-sum');
        await pressKeys(page, ['Control+a', 'Backspace']);
        await page.type('#predicted-sum', '15');
        await page.click('#check');
        const checked = await readExercise(page);
        assert.deepEqual([checked.verdict, checked.tally, checked.marks, checked.gates],
            ['this task: 6 of 7 right. N1_0 is 1, not 0.', 'all tasks so far: 0 of 1 right', Array(5).fill('right'),
                'Gates predicted: S0 = 1 (right), N1_0 = 0 (wrong)']);
        await assertShows(page, 9, 6);
        await page.click('#Button1');
        await assertShows(page, 1, 6);

        // Next, with the page's random bits made 0x4F3: from 3 + 15 press A0.
        await page.evaluate(() => {
            crypto.getRandomValues = (array) => array.fill(0x4f3);
        });
        await page.click('#next');
        const task = 'From A = 3, B = 15, what does pressing A bit 0 show? Predict the sum bits.';
        const next = await readExercise(page);
        assert.deepEqual([next.task, next.news, next.bits, next.verdict, next.gates, next.checkable],
            [task, [task], Array(5).fill('?'), '', '', true]);
        await page.click('#Button1');  // locked: only the task's own button presses, and the others say so
        const locked = 'Predict first: the buttons wait for the check. Press A bit 0 to check.';
        const waiting = await readExercise(page);
        assert.deepEqual([waiting.verdict, waiting.news, waiting.checkable], [locked, [locked], true]);
        await page.type('#predicted-sum', '16');
        await page.keyboard.press('Enter');
        await page.click('#Button4');  // the task's own button checks
        await assertShows(page, 2, 15, 'Button4');
        const verdict = await readExercise(page);
        assert.deepEqual([verdict.verdict, verdict.tally, verdict.marks, verdict.news],
            ['this task: 4 of 5 right. Sum bit 0 is 1, not 0.', 'all tasks so far: 0 of 2 right', ['right', 'right', 'right', 'right', 'wrong'],
                ['this task: 4 of 5 right. Sum bit 0 is 1, not 0.', 'all tasks so far: 0 of 2 right', pressLine(4, 2, 15, true)]]);
        assert.deepEqual(errors, []);
        await page.close();
    });

test('exercise: the views menu switches it on and off; a bad value is refused and said', async () => {
    const { page } = await openAdder(browser, { url: `${pageUrl}#a=5&b=2` });
    assert.equal((await readExercise(page)).on, false);
    await page.click('#views-button');
    assert.equal(await page.$eval('input[name="hide-all"]', (box) => box.disabled), true, 'only during an exercise');
    await page.click('input[name="exercise"]');
    const on = await readExercise(page);
    assert.deepEqual([on.on, on.task, on.readouts[5]], [true, 'What is A = 5 plus B = 2? Predict the sum bits.', '?']);
    // The address follows once the changes have paused.
    const hashBecomes = (hash) => page.waitForFunction((wanted) => location.hash === wanted, { timeout: 2000 }, hash);
    await hashBecomes('#a=5&b=2&exercise');
    await page.click('input[name="hide-all"]');
    await hashBecomes('#a=5&b=2&exercise=all');
    await page.click('input[name="exercise"]');
    assert.equal((await readExercise(page)).on, false);
    await assertShows(page, 5, 2);
    await page.close();

    const refused = await openAdder(browser, { url: `${pageUrl}?exercise=bad` });
    assert.match(await refused.page.$eval('#notice', (notice) => notice.textContent), /^Left off: exercise: 'bad'/);
    assert.equal((await readExercise(refused.page)).on, false);
    await assertShows(refused.page, 0, 0);
    await refused.page.close();
});

// The live region says the lines the core's presenter gives for each move,
// word for word as the window says them, each line a sentence of its own,
// in order: a press by key, a click that brought the focus, the overflow
// line with its press, a check's verdict and tally, a press that waits.
test('the live region says the presenter\'s lines after a press and after a check, each once, in order', async () => {
    const signedLine = '7 + 1 = -8: overflow, the carry into bit 3 differs from the carry out';
    const cases = [
        { address: '#a=8&b=0', keys: ['ArrowRight', 'ArrowRight', 'ArrowRight', 'Space'],
            said: ['A bit 0 is 1. A 9 plus B 0 equals 9.'] },
        { address: '#a=8&b=0', clicks: ['#Button4'], said: ['A bit 0: A 9 plus B 0 equals 9.'] },
        { address: '?numbers=signed#a=7&b=0', keys: ['ArrowLeft', 'Space'],
            said: [`B bit 0 is 1. A 7 plus B 1 equals -8. ${signedLine}`] },
        { address: '?exercise#a=7&b=1', clicks: ['#check'], said: ['Nothing was predicted.', 'all tasks so far: 0 of 1 right'] },
        { address: '?exercise#a=7&b=1', type: '8', clicks: ['#check'], said: ['this task: 5 of 5 right.', 'all tasks so far: 1 of 1 right'] },
        { address: '?exercise#a=7&b=1', clicks: ['#Button1'],
            said: ['Predict first: the buttons wait for the check. Use Check.'] },
        { address: '?exercise#a=7&b=1', type: '40', said: ['\'40\' is not a sum from 0 to 31.'] },
    ];
    for (const c of cases) {
        const { page, errors } = await openAdder(browser, { url: pageUrl + c.address });
        if (c.type) {
            await page.type('#predicted-sum', c.type);
            await page.keyboard.press('Enter');
        }
        await pressKeys(page, c.keys || []);
        for (const selector of c.clicks || [])
            await page.click(selector);
        const said = await page.$$eval('#news > p', (lines) => lines.map((line) => line.textContent));
        assert.deepEqual(said, c.said, JSON.stringify(c));
        assert.deepEqual(errors, []);
        await page.close();
    }
});

// The press the timing diagram shows, offered as VCD, WaveJSON and CSV
// files: each text the snapshot tool's for the same state, press and rows
// (the VCD naming the page as its writer), named by the state and the input
// pressed; none before a press, and none while a prediction hides it.
const snapshotTool = process.env.NAND_ADDER_SNAPSHOT;
test('the press shown downloads as the snapshot tool\'s waveforms, none under an open prediction', {
    skip: !snapshotTool && process.env.CI !== 'true' && 'the snapshot tool is not built',
}, async () => {
    assert.ok(snapshotTool, 'NAND_ADDER_SNAPSHOT names the snapshot tool (CI=true)');
    const { page, errors } = await openAdder(browser, { url: `${pageUrl}?delays#a=3&b=15`,
        viewport: { width: 1366, height: 768 } });
    const offered = () => page.$eval('#timing-download', (download) => ({
        hidden: download.hidden,
        links: [...download.querySelectorAll('a[href]')].map((link) => [link.textContent, link.download]),
    }));
    assert.deepEqual(await offered(), { hidden: true, links: [] });
    await page.click('#Button3');
    const value = await page.evaluate(() => [...document.querySelectorAll('#timing-gate option')]
        .find((option) => option.textContent === 'M2_2').value);
    await page.select('#timing-gate', value);
    await page.click('#skip');
    assert.deepEqual(await offered(), { hidden: false, links: [['VCD', 'nand-adder-a03-b15-A1.vcd'],
        ['WaveJSON', 'nand-adder-a03-b15-A1.json'], ['CSV', 'nand-adder-a03-b15-A1.csv']] });
    const texts = await page.$$eval('#timing-download a', (links) => Promise.all(
        links.map((link) => fetch(link.href).then((response) => response.text()))));
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'nand-adder-waveforms-'));
    try {
        ['vcd', 'json', 'csv'].forEach((extension, i) => {
            const file = path.join(folder, `x.${extension}`);
            childProcess.execFileSync(snapshotTool, ['--a', '3', '--b', '15', '--press', '3', '--gates', 'M2_2',
                '--waveform', file]);
            let expected = fs.readFileSync(file, 'utf8');
            if (extension === 'vcd') {
                assert.match(texts[i], /^\$version\n {3}nand-adder page \S+\n\$end$/m);
                expected = expected.replace(/^( {3})nand-adder-snapshot (\S+)$/m, '$1nand-adder page $2');
            }
            assert.equal(texts[i], expected, extension);
        });
    } finally {
        fs.rmSync(folder, { recursive: true, force: true });
    }
    // A prediction open hides the press: nothing to download, a press made then neither.
    await page.goto(`${pageUrl}?exercise&delays#a=7&b=1`);
    await page.waitForFunction(() => document.querySelectorAll('#stages li li').length === 32);
    await page.click('#Button8');
    assert.deepEqual(await offered(), { hidden: true, links: [] });
    await page.click('#check');
    await page.click('#Button8');
    assert.equal((await offered()).hidden, false, 'offered again once checked');
    assert.deepEqual(errors, []);
    await page.close();
});

// With a prediction open nothing on the page tells what the drawing hides:
// the sum gates' outputs read "?" in the gates' list, no overflow line nor
// lit V lamp, no timing diagram; not in the page's text, not in what a
// screen reader gets.
test('an open prediction reveals nothing: no sum gate\'s level, no overflow, no timing diagram', async () => {
    for (const query of ['?exercise#a=7&b=1', '?exercise=all&numbers=signed#a=7&b=1',
        '?exercise&numbers=signed&delays#a=7&b=1']) {
        const { page, errors } = await openAdder(browser, { url: pageUrl + query });
        await page.waitForFunction(() => document.querySelectorAll('#stages li li').length === 32);
        const shown = await page.evaluate(() => ({
            // Every text of the page, shown or only read, scripts aside.
            text: [...document.querySelectorAll('body *:not(script):not(noscript):not(style)')]
                .flatMap((element) => [...element.childNodes].filter((node) => node.nodeType === Node.TEXT_NODE))
                .map((node) => node.textContent).join(' '),
            gates: [...document.querySelectorAll('#stages li li')].map((item) => item.textContent),
            timing: document.getElementById('timing-diagram').width,
        }));
        const sumGates = shown.gates.filter((text) => /^(S[0-3]|C3),/.test(text));
        assert.equal(sumGates.length, 5, query);
        for (const text of sumGates)
            assert.match(text, /output \?$/, query);
        assert.ok(!/overflow|-8/.test(shown.text), `${query}: ${shown.text}`);
        assert.equal(shown.timing, 0, query);
        const pixels = await canvasPixels(page);
        const at = (x, y) => [...pixels.subarray((y * WIDTH + x) * 4, (y * WIDTH + x) * 4 + 3)];
        assert.notDeepEqual(at(615, 417), [255, 0, 0], `${query}: the V lamp is lit`);
        if (isChromium()) {
            const client = await page.createCDPSession();
            const { nodes } = await client.send('Accessibility.getFullAXTree');
            const names = nodes.filter((node) => !node.ignored).map((node) => node.name?.value || '');
            assert.ok(!names.some((name) => /overflow|-8/.test(name)), query);
            for (const name of names.filter((text) => /^(S[0-3]|C3),.*NAND/.test(text)))
                assert.match(name, /output \?$/, query);
        }
        // Checked, the levels are told again.
        await page.click('#check');
        const gates = await page.$$eval('#stages li li', (items) => items.map((item) => item.textContent));
        assert.ok(gates.every((text) => /output [01]$/.test(text)), query);
        assert.deepEqual(errors, []);
        await page.close();
    }
});

// The views menu is the core's table of views: its words (without the
// window's accelerator marks) in the table's order, the step times as one
// list, the number views as a choice of three, the playback's commands as
// buttons beside it with the table's keys.
test('the views menu is built from the core\'s table of views', async () => {
    const { page } = await openAdder(browser);
    await page.click('#views-button');
    const menu = await page.evaluate(() => ({
        words: [...document.querySelectorAll('#views .choice')].map((choice) => choice.textContent),
        steps: [...document.querySelectorAll('#views select[name="slow-time"] option')].map((option) => option.textContent),
        transport: [...document.querySelectorAll('#transport button')].map((button) =>
            [button.id, button.getAttribute('aria-label'), button.getAttribute('aria-keyshortcuts')]),
    }));
    assert.deepEqual(menu.words, ['Slow motion', '50 ms per step150 ms per step500 ms per step1000 ms per step',
        '0 and 1 marks', 'Colour-blind palette', 'Dark palette', 'Unsigned numbers',
        'Signed numbers (two\'s complement)', 'Hex numbers', 'Gate delays', 'Worst case: 3 + 15, press A1',
        'Exercise: predict, then press', 'Hide all levels', 'Copy link', 'Language English\u010ce\u0161tina']);
    assert.deepEqual(menu.steps, ['50 ms per step', '150 ms per step', '500 ms per step', '1000 ms per step']);
    // F5 is the browser's: it reloads the page.
    assert.deepEqual(menu.transport, [['to-start', 'To the start', 'Home'], ['step-back', 'Step back', 'PageUp'],
        ['play', null, 'p'], ['step-forward', 'Step forward', 'PageDown'], ['to-end', 'To the end', 'End']]);
    await page.close();
});

test('the page keeps no cookies or storage', async () => {
    const { page } = await openAdder(browser);
    await page.click('#Button5');
    const kept = await page.evaluate(() => ({ cookie: document.cookie, local: localStorage.length,
        session: sessionStorage.length }));
    assert.deepEqual(kept, { cookie: '', local: 0, session: 0 });
    await page.close();
});

test('the compiled module refuses a button outside 1..8 and keeps its state', async () => {
    const page = await browser.newPage();
    await page.addScriptTag({ content: moduleScript() });
    const wasm = fs.readFileSync(path.join(wasmDir, 'adder.wasm')).toString('base64');
    const result = await page.evaluate((wasmBase64) => {
        const m = instantiateAdder(Uint8Array.from(atob(wasmBase64), (c) => c.charCodeAt(0)));
        const update = (pointer) => JSON.parse(m.text(pointer));
        const frame = () => Array.from(m.memory.subarray(m.adder_frame_rgba(), m.adder_frame_rgba() + 740 * 457 * 4))
            .reduce((hash, byte) => Math.imul(hash ^ byte, 16777619) >>> 0, 2166136261);
        update(m.adder_start());
        const captions = [2, 8, 6].map((button) => update(m.adder_press(button, 0)).buttons[0]);
        const shownBefore = frame();
        const bad = [0, 9, -1, 2147483647, -2147483648];
        return {
            captions,
            refused: bad.map((n) => m.adder_press(n, 0)).concat([m.adder_press(1, 2), m.adder_choose(-1, 1),
                m.adder_toggle_timing_gate(33), m.adder_cycle_gate(0), m.adder_set_operands(16, 0)]),
            same: frame() === shownBefore,
            // Still answering presses afterwards: A = 4, B = 5 - 1.
            pressAfter: update(m.adder_press(8, 0)).labels.find(([label]) => label === 13),
        };
    }, wasm);
    assert.deepEqual(result.captions, [[2, '1', true], [8, '1', true], [6, '1', true]]);
    assert.deepEqual(result.refused, Array(10).fill(0));
    assert.equal(result.same, true);
    assert.deepEqual(result.pressAfter, [13, '8', 'sum: 8']);
    await page.close();
});
