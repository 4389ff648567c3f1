// The browser edition's budgets, measured side by side in one run of
// headless Chromium and Firefox ESR (not a test: the figures vary with the machine):
//   - the page file's size, at most 150 KB;
//   - navigation to the first painted frame against a blank page with one
//     740 x 457 canvas, at most 1.3 x, in Chromium (in English and in
//     Czech) and, where it is installed, in Firefox ESR;
//   - a press to its frame (toggle, repaint of what changed, upload of those
//     areas to the canvas) against a full repaint (paint and upload of the
//     whole frame), at most 0.25 x, as on the desktop.
//
//   node bench/web_bench.js PAGE WASM_DIR [ROUNDS]
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');

const { launchBrowser } = require('../tests/web/browsers.js');

const [pagePath, wasmDir, roundsArgument] = process.argv.slice(2);
const ROUNDS = Number(roundsArgument || 25);
const FIRST_FRAME_MARK = 'nand-adder-first-frame';

// The least a page with the drawing's canvas can do: fill it once and mark
// the frame the same way the adder's page does.
const BLANK_PAGE = `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Blank</title><link rel="icon" href="data:,"></head>
<body style="margin:0;background:rgb(212,208,200)"><canvas width="740" height="457"></canvas>
<script>
const context = document.querySelector('canvas').getContext('2d', { alpha: false });
context.fillStyle = 'rgb(212,208,200)';
context.fillRect(0, 0, 740, 457);
requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => performance.mark('${FIRST_FRAME_MARK}');
    channel.port2.postMessage(null);
});
</script></body></html>
`;

const median = (values) => {
    const sorted = [...values].sort((x, y) => x - y);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function firstFrameTime(browser, url) {
    const page = await browser.newPage();
    await page.goto(url);
    await page.waitForFunction((mark) => performance.getEntriesByName(mark).length > 0, {}, FIRST_FRAME_MARK);
    const time = await page.evaluate((mark) => performance.getEntriesByName(mark)[0].startTime, FIRST_FRAME_MARK);
    await page.close();
    return time;
}

// In one page: the module the page is built from, a canvas, and the two
// operations timed many times over; each ends by reading one pixel back, so
// the canvas has taken the pixels before the clock stops.
async function pressAgainstFullRepaint(browser) {
    const page = await browser.newPage();
    await page.addScriptTag({ content: fs.readFileSync(path.join(__dirname, '..', 'web', 'page', 'module.js'), 'utf8')
        .replace(/^export /gm, '') });
    const wasm = fs.readFileSync(path.join(wasmDir, 'adder.wasm')).toString('base64');
    const result = await page.evaluate((wasmBase64) => {
        const m = instantiateAdder(Uint8Array.from(atob(wasmBase64), (c) => c.charCodeAt(0)));
        const { width, height } = JSON.parse(m.text(m.adder_page()));
        m.text(m.adder_start());
        const canvas = document.createElement('canvas');
        canvas.width = width;
        canvas.height = height;
        document.body.append(canvas);
        const context = canvas.getContext('2d', { alpha: false });
        const frame = new ImageData(new Uint8ClampedArray(m.memory.buffer, m.adder_frame_rgba(), width * height * 4),
            width, height);
        const fullRepaint = () => {
            m.adder_paint_full();
            context.putImageData(frame, 0, 0);
            context.getImageData(0, 0, 1, 1);
        };
        // The press's whole update read as the page reads it, and its areas uploaded.
        const pressToFrame = (button) => {
            const { areas } = JSON.parse(m.text(m.adder_press(button, 0)));
            for (let i = 0; i < areas.length; i += 4)
                context.putImageData(frame, 0, 0, areas[i], areas[i + 1], areas[i + 2], areas[i + 3]);
            context.getImageData(0, 0, 1, 1);
        };
        // Mean time per call of `operation` over batches, median of batches.
        const time = (operation, calls, batches) => {
            const means = [];
            for (let batch = 0; batch < batches; ++batch) {
                const start = performance.now();
                for (let i = 0; i < calls; ++i)
                    operation();
                means.push((performance.now() - start) / calls);
            }
            means.sort((x, y) => x - y);
            return means[batches >> 1];
        };
        fullRepaint();
        time(fullRepaint, 50, 3);
        const full = time(fullRepaint, 100, 11);
        // Pressing twice leaves the state as it was: the states alternate
        // between the start and one press away, never drifting.
        const press = [];
        for (let button = 1; button <= 8; ++button)
            press.push(time(() => pressToFrame(button), 200, 11));
        return { full, press };
    }, wasm);
    await page.close();
    return result;
}

// The page's own click handler as a user's click runs it: the press, the
// update read, the canvas upload, the captions, the gates and the lines said.
async function pageClickHandler(browser, url) {
    const page = await browser.newPage();
    await page.goto(url);
    await page.waitForFunction((mark) => performance.getEntriesByName(mark).length > 0, {}, FIRST_FRAME_MARK);
    const perClick = await page.evaluate(() => {
        const button = document.getElementById('Button4');
        const canvas = document.getElementById('drawing').getContext('2d');
        const start = performance.now();
        for (let i = 0; i < 2000; ++i) {
            button.click();
            canvas.getImageData(0, 0, 1, 1);
        }
        return (performance.now() - start) / 2000;
    });
    await page.close();
    return perClick;
}

// Medians of `rounds` loads of each page, alternated, after one of each.
async function startUp(browser, adderUrl, blankUrl) {
    await firstFrameTime(browser, blankUrl);
    await firstFrameTime(browser, adderUrl);
    const adder = [];
    const blank = [];
    for (let round = 0; round < ROUNDS; ++round) {
        blank.push(await firstFrameTime(browser, blankUrl));
        adder.push(await firstFrameTime(browser, adderUrl));
    }
    return { adder: median(adder), blank: median(blank) };
}

async function main() {
    if (!pagePath || !wasmDir) {
        console.error('usage: node bench/web_bench.js PAGE WASM_DIR [ROUNDS]');
        process.exit(2);
    }
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'nand-adder-bench-'));
    const blankPath = path.join(folder, 'blank.html');
    fs.writeFileSync(blankPath, BLANK_PAGE);
    const adderUrl = pathToFileURL(path.resolve(pagePath)).href;
    const blankUrl = pathToFileURL(blankPath).href;

    const browser = await launchBrowser('chromium');
    let firefox = null;
    try {
        const start = await startUp(browser, adderUrl, blankUrl);
        const czech = await startUp(browser, `${adderUrl}?lang=cs`, blankUrl);
        const { full, press } = await pressAgainstFullRepaint(browser);
        const click = await pageClickHandler(browser, adderUrl);
        if (fs.existsSync(process.env.FIREFOX || '/usr/bin/firefox-esr')) {
            const other = await launchBrowser('firefox');
            try {
                firefox = await startUp(other, adderUrl, blankUrl);
            } finally {
                await other.close();
            }
        }

        const size = fs.statSync(pagePath).size;
        const startRatio = start.adder / start.blank;
        const pressRatio = Math.max(...press) / full;
        const startRow = (name, times, ratio) => [name, `${times.adder.toFixed(1)} ms vs blank canvas ` +
            `${times.blank.toFixed(1)} ms (medians of ${ROUNDS})`, `${ratio.toFixed(2)} x, budget 1.3 x`, ratio <= 1.3];
        const rows = [
            ['page file', `${(size / 1024).toFixed(1)} KB (${size} bytes)`, `budget 150 KB`, size <= 150 * 1024],
            startRow('navigation to first frame', start, startRatio),
            startRow('the same in Czech (?lang=cs)', czech, czech.adder / czech.blank),
            ['full repaint', `${(full * 1000).toFixed(1)} µs`, '', true],
            ['press to frame, Button1..8', press.map((t) => `${(t * 1000).toFixed(1)}`).join(' / ') + ' µs',
                `at most ${pressRatio.toFixed(3)} x full repaint, budget 0.25 x`, pressRatio <= 0.25],
            ['page click handler (press, update, canvas, captions, gates, news)', `${(click * 1000).toFixed(1)} µs`, '',
                true],
        ];
        if (firefox)
            rows.push(startRow('navigation to first frame in Firefox ESR', firefox, firefox.adder / firefox.blank));
        for (const [what, figure, against, within] of rows)
            console.log(`${within ? '   ' : '!! '}${what}: ${figure}${against ? `; ${against}` : ''}`);
        if (rows.some((row) => !row[3])) {
            console.log('web_bench: over budget');
            process.exitCode = 1;
        }
    } finally {
        await browser.close();
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
