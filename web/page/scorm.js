// Grades for whoever hosts the page: after each task checked the score goes
// to the parent page as a message, and to a course site's SCORM 1.2
// run-time where there is one (its API object on a parent frame or the
// opener, looked for as the standard says). Without either nothing changes.
// The run-time's API, from this window up through its parents, then from
// the opener's; a frame the browser will not let us look into ends a search.
function findApi() {
    const search = (win) => {
        try {
            for (let tries = 0; win && tries <= 7; ++tries) {
                if (win.API)
                    return win.API;
                if (win.parent === win)
                    break;
                win = win.parent;
            }
        } catch {
            // another origin's frame
        }
        return null;
    };
    return search(window) || search(window.opener);
}

// HHHH:MM:SS, as SCORM 1.2 writes a time span.
function timeSpan(ms) {
    const s = Math.floor(ms / 1000);
    const two = (n) => String(n).padStart(2, '0');
    return `${String(Math.floor(s / 3600)).padStart(4, '0')}:${two(Math.floor(s / 60) % 60)}:${two(s % 60)}`;
}

// `notices` takes the line that the score is not saved.
export function keepScore(adder, notices) {
    let api = findApi();
    const started = Date.now();
    let said = false;
    // Each call the run-time refuses or throws on is said once, then
    // nothing more is asked of it; the exercise goes on either way.
    function call(name, ...args) {
        let result;
        try {
            result = api && api[name](...args);
        } catch {
            result = false;
        }
        if (api && name !== 'LMSGetValue' && String(result) !== 'true') {
            api = null;
            if (!said)
                notices.add(adder.page.scoreNotSaved);
            said = true;
        }
        return result;
    }
    const get = (element) => String(call('LMSGetValue', element) ?? '');
    const set = (element, value) => call('LMSSetValue', element, String(value));

    call('LMSInitialize', '');
    const mastery = parseFloat(get('cmi.student_data.mastery_score'));
    let interaction = parseInt(get('cmi.interactions._count'), 10) || 0;
    const progress = get('cmi.suspend_data');
    // A lesson passed, failed or completed keeps its grade: a list played
    // again after it is practice.
    let graded = ['passed', 'failed', 'completed'].includes(get('cmi.core.lesson_status'));
    function finish() {
        set('cmi.core.session_time', timeSpan(Date.now() - started));
        call('LMSFinish', '');
        api = null;
    }
    window.addEventListener('pagehide', () => api && finish());

    return {
        // The update of the list resumed where the course site kept it, or null.
        resumed: () => (api && progress ? adder.resume(progress) : null),
        show({ score }) {
            if (!score)
                return;
            const { right, total, task, correct } = score;
            if (window.parent !== window)
                window.parent.postMessage({ type: 'nand-adder.score', right, total, task, correct }, '*');
            if (!api || graded)
                return;
            const raw = Math.round(100 * right / (score.list || total));
            const done = graded = score.list && score.done;
            const n = `cmi.interactions.${interaction++}.`;
            [['cmi.core.score.raw', raw], ['cmi.core.score.min', 0], ['cmi.core.score.max', 100],
                ['cmi.core.lesson_status', !done ? 'incomplete' : isNaN(mastery) ? 'completed' : raw >= mastery ? 'passed' : 'failed'],
                [`${n}id`, `task_${task.replace(/\W/g, '_')}`], [`${n}type`, 'fill-in'], [`${n}student_response`, score.response],
                [`${n}correct_responses.0.pattern`, score.answer], [`${n}result`, correct ? 'correct' : 'wrong'],
                ['cmi.core.session_time', timeSpan(Date.now() - started)], ['cmi.suspend_data', score.progress],
                ['cmi.core.exit', done ? '' : 'suspend']].forEach(([element, value]) => set(element, value));
            call('LMSCommit', '');
        },
    };
}
