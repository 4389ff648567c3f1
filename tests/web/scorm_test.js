// The page as a course site shows it, in a real browser (Chromium or
// Firefox): in a frame of a host page that serves the SCORM 1.2 API from
// scorm-again, the run-time learning platforms embed, every call recorded;
// and in a host without one, which gets the score as a message.
//
//   node scorm_test.js BROWSER PAGE WASM_DIR GOLDEN_DIR FAILURE_DIR
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');

const { pagePath, startBrowser, openPage } = require('./adder_page.js');

const runTime = fs.readFileSync(require.resolve('scorm-again/scorm12'), 'utf8');

let browser;
let server;
let origin;

// A course site's page: the API on the window, its data as the site keeps
// it (`data`, scorm-again's JSON), each call recorded in window.calls; with
// `refuse`, LMSSetValue throws as a broken run-time might.
function hostPage(frame, data, refuse) {
    return '<!DOCTYPE html><html lang="en"><meta charset="utf-8"><link rel="icon" href="data:,"><title>Course</title>' +
        '<script src="/scorm12.js"></script><script>' +
        'const api = new Scorm12API({ logLevel: 5 });' +
        (data ? `api.loadFromJSON(${JSON.stringify(data)});` : '') +
        'window.calls = []; window.messages = [];' +
        'for (const name of ["LMSInitialize", "LMSFinish", "LMSGetValue", "LMSSetValue", "LMSCommit"]) {' +
        '  const real = api[name].bind(api);' +
        '  api[name] = (...args) => { calls.push([name, ...args]); return real(...args); };' +
        '}' +
        (refuse ? 'api.LMSSetValue = (...args) => { calls.push(["LMSSetValue", ...args]); throw new Error("refused"); };' : '') +
        (data ? 'window.API = api;' : '') +
        'window.addEventListener("message", (event) => messages.push(event.data));' +
        `</script><body><iframe id="lesson" src="${frame}" width="760" height="700" title="4-bit adder"></iframe></body></html>`;
}

before(async () => {
    browser = await startBrowser();
    const adder = fs.readFileSync(pagePath);
    server = http.createServer((request, response) => {
        const url = new URL(request.url, 'http://127.0.0.1');
        const send = (type, body) => {
            response.writeHead(200, { 'Content-Type': type });
            response.end(body);
        };
        if (url.pathname === '/nand-adder.html')
            send('text/html; charset=utf-8', adder);
        else if (url.pathname === '/scorm12.js')
            send('text/javascript', runTime);
        else if (url.pathname === '/course')
            send('text/html; charset=utf-8', hostPage(url.searchParams.get('frame'),
                JSON.parse(url.searchParams.get('data')), url.searchParams.has('refuse')));
        else {
            response.writeHead(404);
            response.end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    origin = `http://127.0.0.1:${server.address().port}`;
});

after(async () => {
    await browser?.close();
    server?.close();
});

const TASKS = '3+15:A1,7+1,9+6';

// The course page with the adder at ?tasks=TASKS in its frame, once the
// frame shows its task.
async function openCourse(data, { refuse = false, tasks = TASKS } = {}) {
    const frameUrl = `${origin}/nand-adder.html?tasks=${tasks}`;
    const url = `${origin}/course?frame=${encodeURIComponent(frameUrl)}&data=${encodeURIComponent(JSON.stringify(data))}` +
        (refuse ? '&refuse' : '');
    const opened = await openPage(browser, { url, viewport: { width: 800, height: 760 } });
    const frame = await opened.page.waitForFrame((f) => f.url().startsWith(`${origin}/nand-adder.html`));
    await frame.waitForFunction(() => document.getElementById('exercise-task')?.textContent !== '', { polling: 50 });
    return { ...opened, frame };
}

// Next to the task after the one checked, unless none is yet; then the sum
// typed and checked.
async function answer(frame, sum) {
    await frame.evaluate((typed) => {
        if (document.getElementById('check').disabled)
            document.getElementById('next').click();
        document.getElementById('predicted-sum').value = typed;
        document.getElementById('check').click();
    }, String(sum));
}

const callsOf = (page) => page.evaluate(() => window.calls);
const shownIn = (frame) => frame.evaluate(() => ({
    task: document.getElementById('exercise-task').textContent,
    tally: document.getElementById('tally').textContent,
    notice: document.getElementById('notice').textContent,
}));

// The values the page set, element by element, the last of each.
function valuesSet(calls) {
    const set = {};
    for (const [name, element, value] of calls)
        if (name === 'LMSSetValue')
            set[element] = value;
    return set;
}

test('right, wrong, right: three interactions, a raw score of 67, failed at mastery 80, a commit after each task, '
    + 'LMSFinish on leaving', async () => {
    const { page, frame, errors } = await openCourse({ student_data: { mastery_score: '80' } });
    await answer(frame, 16);  // 3 + 15, A1 pressed: 1 + 15
    let calls = await callsOf(page);
    assert.deepEqual(calls[0], ['LMSInitialize', '']);
    let set = valuesSet(calls);
    assert.equal(set['cmi.core.score.raw'], '33', 'one of three');
    assert.equal(set['cmi.core.lesson_status'], 'incomplete');
    assert.equal(calls.at(-1)[0], 'LMSCommit');
    await answer(frame, 9);  // 7 + 1 is 8
    await answer(frame, 15);
    calls = await callsOf(page);
    set = valuesSet(calls);
    assert.equal(set['cmi.core.score.raw'], '67');
    assert.equal(set['cmi.core.score.min'], '0');
    assert.equal(set['cmi.core.score.max'], '100');
    assert.equal(set['cmi.core.lesson_status'], 'failed');
    assert.match(set['cmi.core.session_time'], /^\d{4}:\d{2}:\d{2}$/);
    assert.equal(calls.filter(([name]) => name === 'LMSCommit').length, 3);
    // Each task's values, then its commit.
    const commits = calls.map(([name], i) => (name === 'LMSCommit' ? i : -1)).filter((i) => i >= 0);
    assert.ok(calls.slice(commits[0] + 1, commits[1]).some(([, element]) => element === 'cmi.core.score.raw'));
    const interactions = await page.evaluate(() => window.API.renderCMIToJSONObject().cmi.interactions);
    assert.deepEqual(Object.values(interactions).map((i) => [i.id, i.type, i.student_response,
        i.correct_responses[0].pattern, i.result]), [
        ['task_3_15_A1', 'fill-in', '10000', '10000', 'correct'],
        ['task_7_1', 'fill-in', '01001', '01000', 'wrong'],
        ['task_9_6', 'fill-in', '01111', '01111', 'correct'],
    ]);
    const stored = await page.evaluate(() => window.API.renderCMIToJSONObject().cmi);
    assert.equal(stored.core.lesson_status, 'failed');
    assert.equal(stored.core.score.raw, '67');
    assert.equal((await shownIn(frame)).tally, '2 of 3 tasks right. Next starts the list again.');
    assert.equal((await shownIn(frame)).notice, '');
    // The list played again is practice: the grade stays.
    await answer(frame, 16);
    assert.equal((await callsOf(page)).length, calls.length);

    assert.ok(!calls.some(([name]) => name === 'LMSFinish'));
    await page.evaluate(() => { document.getElementById('lesson').src = 'about:blank'; });
    await page.waitForFunction(() => window.calls.some(([name]) => name === 'LMSFinish'), { polling: 50 });
    assert.deepEqual(errors, []);
    await page.close();
});

test('one task, ?tasks=7+1: the run-time holds a raw score, a status and one interaction', async () => {
    const { page, frame } = await openCourse({ student_data: { mastery_score: '80' } }, { tasks: '7+1' });
    await answer(frame, 8);
    const stored = await page.evaluate(() => window.API.renderCMIToJSONObject().cmi);
    assert.equal(stored.core.score.raw, '100');
    assert.equal(stored.core.lesson_status, 'passed');
    assert.deepEqual(Object.keys(stored.interactions), ['0']);
    assert.equal(stored.interactions[0].result, 'correct');
    await page.close();
});

test('passed at mastery 60', async () => {
    const { page, frame } = await openCourse({ student_data: { mastery_score: '60' } });
    for (const sum of [16, 9, 15])
        await answer(frame, sum);
    const set = valuesSet(await callsOf(page));
    assert.equal(set['cmi.core.lesson_status'], 'passed');
    assert.equal(set['cmi.core.exit'], '');
    await page.close();
});

test('a second visit goes on from the progress in cmi.suspend_data', async () => {
    const first = await openCourse({ student_data: { mastery_score: '80' } });
    await answer(first.frame, 16);
    await answer(first.frame, 9);
    const kept = await first.page.evaluate(() => window.API.renderCMIToJSONObject().cmi);
    assert.equal(kept.suspend_data, `${TASKS};2;1`);
    assert.equal(kept.core.exit, 'suspend');
    await first.page.close();

    const second = await openCourse({ student_data: { mastery_score: '80' }, suspend_data: kept.suspend_data,
        interactions: kept.interactions });
    const shown = await shownIn(second.frame);
    assert.equal(shown.task, 'What is A = 9 plus B = 6? Predict the sum bits.');
    assert.equal(shown.tally, 'all tasks so far: 1 of 2 right; task 3 of 3');
    await answer(second.frame, 15);
    const set = valuesSet(await callsOf(second.page));
    assert.equal(set['cmi.core.score.raw'], '67');
    assert.equal(set['cmi.core.lesson_status'], 'failed');
    assert.equal(set['cmi.interactions.2.id'], 'task_9_6', 'numbered on after those kept');
    await second.page.close();
});

test('a run-time that throws on LMSSetValue leaves the exercise working and is said once', async () => {
    const { page, frame, errors } = await openCourse({ student_data: { mastery_score: '80' } }, { refuse: true });
    await answer(frame, 16);
    const notice = 'The course site did not take the score: it is not saved.';
    assert.equal((await shownIn(frame)).notice, notice);
    await frame.evaluate(() => { document.getElementById('notice').textContent = ''; });
    await answer(frame, 9);
    await answer(frame, 15);
    const shown = await shownIn(frame);
    assert.equal(shown.tally, '2 of 3 tasks right. Next starts the list again.');
    assert.equal(shown.notice, '', 'said once');
    const calls = await callsOf(page);
    assert.equal(calls.filter(([name]) => name === 'LMSSetValue').length, 1, 'nothing more asked of it');
    assert.deepEqual(errors, []);
    await page.close();
});

// Every notice the page has to give stays: the address's, the course
// site's, and those of a later address, each a line of its own, none
// taking another's place.
test('the notices of the address and of the course site stay side by side', async () => {
    const { page, frame, errors } = await openCourse({ student_data: { mastery_score: '80' } },
        { refuse: true, tasks: '3+15:A1,7+1&slow=0&palette=DARK' });
    const notices = () => frame.$$eval('#notice > *', (lines) => lines.map((line) => line.textContent));
    const leftOff = 'Left off: slow: \'0\' is not a number of milliseconds from 10 to 2000; ' +
        'palette: \'DARK\' is not classic, colourblind or dark';
    assert.deepEqual(await notices(), [leftOff]);
    await answer(frame, 16);
    const notSaved = 'The course site did not take the score: it is not saved.';
    assert.deepEqual(await notices(), [leftOff, notSaved]);
    // Once the page has written its address (the views in its fragment), a
    // new fragment: its notice is added, and the same one again is not.
    await frame.waitForFunction(() => !window.location.search.includes('slow'), { polling: 50 });
    const slowZero = 'Left off: slow: \'0\' is not a number of milliseconds from 10 to 2000';
    for (const hash of ['#a=1&b=2&exercise&slow=0', '#slow=0&a=2&b=2']) {
        await frame.evaluate((wanted) => { window.location.hash = wanted; }, hash);
        await frame.waitForFunction(() => document.getElementById('notice').childElementCount === 3, { polling: 50 });
        await new Promise((resolve) => setTimeout(resolve, 200));
        assert.deepEqual(await notices(), [leftOff, notSaved, slowZero], hash);
    }
    assert.deepEqual(errors, []);
    await page.close();
});

test('without a run-time the host page gets the score as a message after each task', async () => {
    const { page, frame, requests } = await openCourse(null, { tasks: '7+1,9+6' });
    await answer(frame, 8);
    await answer(frame, 14);
    await page.waitForFunction(() => window.messages.length === 2, { polling: 50 });
    assert.deepEqual(await page.evaluate(() => window.messages), [
        { type: 'nand-adder.score', right: 1, total: 1, task: '7+1', correct: true },
        { type: 'nand-adder.score', right: 1, total: 2, task: '9+6', correct: false },
    ]);
    assert.deepEqual(await callsOf(page), []);
    assert.equal((await shownIn(frame)).notice, '');
    assert.deepEqual(requests.filter((url) => !url.startsWith(origin) && !url.startsWith('data:')
        && url !== 'about:blank'), []);
    await page.close();
});
