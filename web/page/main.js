// The page's shell, the counterpart of the desktop window: it builds its
// parts from the module's tables, hands every move to the module, and
// copies each update out to its parts as it stands; it paces playbacks
// and fits everything into the space it is given. The state lives in the
// module; the page keeps none.
import { makeAdder } from './adder.js';
import { keepAddress, readAddress } from './address.js';
import { buildControls } from './controls.js';
import { byId, element } from './dom.js';
import { buildExercise } from './exercise.js';
import { makeFit } from './fit.js';
import { languageChoice, moduleTranslations, pageText, translateMarkup } from './language.js';
import { buildMenu } from './menu.js';
import { loadAdder } from './module.js';
import { makeNotices } from './notices.js';
import { keepScore } from './scorm.js';
import { buildTiming } from './timing.js';

const FIRST_FRAME_MARK = 'nand-adder-first-frame';

function showFailure(message) {
    byId('page').hidden = true;
    document.body.prepend(element('p', { id: 'failure', textContent: message }));
}

// In a frame of a lesson page the host's scroll position and focus are
// the host's: a frame the browser will not let us look out of is one.
function isTopLevel() {
    try {
        return window.self === window.top;
    } catch {
        return false;
    }
}

function startPage(module) {
    const adder = makeAdder(module, moduleTranslations());
    const entry = (command) => adder.page.menu.findIndex((item) => item.command === command);
    // The system's dark setting gives the dark palette until one is chosen,
    // at the start and whenever the address is read again.
    const darkSystem = matchMedia('(prefers-color-scheme: dark)');
    let followSystem = false;
    const readWholeAddress = () => {
        followSystem = !readAddress(adder);
        if (followSystem && darkSystem.matches)
            adder.readAddressPart('palette', 'dark', false);
    };
    readWholeAddress();
    const first = adder.start();
    // Where the system asks for reduced motion a playback waits at its
    // first step, unless Play set it running.
    const reducedMotion = matchMedia('(prefers-reduced-motion: reduce)');
    let running = false;
    let saidStill = false;

    const fit = makeFit(adder.page.width, adder.page.height, adder.page.timingWidth);
    const news = byId('news');
    const notices = makeNotices(fit.layoutSoon);
    const overflowLine = byId('overflow-line');
    let lastPressed = null;
    let playback = null;
    // Every move's update goes to every part; the lines to say replace
    // what the live region said, each line a sentence of its own; while
    // the update says so, the next step follows after its time.
    function show(update, played = false) {
        clearTimeout(playback);
        for (const part of parts)
            part.show(update);
        if (update.views) {
            update.views.colours.forEach((colour, i) =>
                document.documentElement.style.setProperty(['--window', '--ink', '--readout'][i], colour));
            document.documentElement.classList.toggle('dark', update.views.dark);
        }
        if (update.spoken.length)
            news.replaceChildren(...update.spoken.map((line) => element('p', { textContent: line })));
        if (update.overflow !== undefined && overflowLine.textContent !== update.overflow) {
            overflowLine.textContent = update.overflow;
            fit.layoutSoon();  // the bar may take another line, or give one back
        }
        running = update.playing && (running || played);
        if (update.playing && !running && reducedMotion.matches) {
            if (!saidStill) {
                saidStill = true;
                news.append(element('p', { textContent: adder.page.still }));
                notices.add(adder.page.still);
            }
            show(adder.choose(entry('play'), true));
            return;
        }
        playback = update.playing ? setTimeout(() => show(adder.advance()), update.ms) : null;
    }

    const controls = buildControls(adder, (number, focusMoved) => {
        lastPressed = controls.buttons[number - 1];
        show(adder.press(number, focusMoved));
    });
    lastPressed = controls.buttons[0];
    const timing = buildTiming(adder, show, fit.layoutSoon);
    const exercise = buildExercise(adder, show, fit.layoutSoon, controls.labels);
    const address = keepAddress(fit.layoutSoon, notices);
    const menu = buildMenu(adder, show, fit.layoutSoon, [address.copy, languageChoice(address.write)]);
    const parts = [controls, timing, exercise, menu, address];

    // A click on a gate does what the module says it means now.
    controls.canvas.addEventListener('click', (event) => {
        const box = controls.canvas.getBoundingClientRect();
        const gate = adder.gateAt(Math.floor((event.clientX - box.left) * adder.page.width / box.width),
            Math.floor((event.clientY - box.top) * adder.page.height / box.height));
        if (gate)
            show(adder.clickGate(gate));
    });
    const skip = byId('skip');
    skip.addEventListener('click', () => {
        const hadFocus = document.activeElement === skip;
        show(adder.finish());
        if (hadFocus)
            lastPressed.focus();
    });

    show(first);
    // A course site's run-time, after the address's notice: the list goes
    // on where it kept it, and each task checked is scored.
    const score = keepScore(adder, notices);
    parts.push(score);
    const resumed = score.resumed();
    if (resumed)
        show(resumed);
    fit.layout();
    // An address edited, or Back and Forward: the page shows what it names.
    window.addEventListener('hashchange', () => {
        readWholeAddress();
        show(adder.start());
    });
    darkSystem.addEventListener('change', () => {
        if (followSystem)
            show(adder.choose(entry('dark'), darkSystem.matches));
    });
    byId('views').addEventListener('change', (event) => {
        followSystem &&= event.target.name !== 'palette' && event.target.name !== 'dark';
    });
    // Only a page of its own takes the keyboard; in a lesson's frame the
    // host's focus and scroll position stay as they are.
    if (isTopLevel())
        controls.buttons[0].focus({ preventScroll: true });

    // What is not on screen waits for the first frame: the views menu's
    // choices, the lists of gates and the gates for a screen reader. A
    // frame out of sight may get no animation frames, so at the latest
    // after a moment.
    let built = false;
    function buildTheRest() {
        if (built)
            return;
        built = true;
        menu.build();
        timing.buildGates();
        exercise.buildGates();
        controls.buildGates();
    }
    const latest = setTimeout(buildTheRest, 200);
    // Marked once the first frame with the drawing has been rendered: a
    // message posted from the frame's animation callback arrives after it.
    requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => {
            performance.mark(FIRST_FRAME_MARK);
            clearTimeout(latest);
            buildTheRest();
        };
        channel.port2.postMessage(null);
    });
}

function main() {
    translateMarkup();
    if (typeof WebAssembly !== 'object') {
        showFailure(pageText('noWebAssembly'));
        return;
    }
    const failed = (error) => showFailure(pageText('failed', error));
    loadAdder(ADDER_WASM_BASE64).then(startPage, failed);
}

main();
