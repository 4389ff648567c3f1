// The views menu, built from the module's table of views (the window's
// context menu is built from the same), the playback's buttons and keys
// from the same table, and what is playing.
import { byId, element, setText } from './dom.js';
import { pageText } from './language.js';

// The playback's commands (the table's entries of kind "playback"): the
// page shows each as a small button of its own, in the order of a player's
// buttons; play's is its word.
const TRANSPORT = { 'to-start': '|<', 'step-back': '<', 'play': null, 'step-forward': '>', 'to-end': '>|' };
// Keys a browser keeps for itself: F5 reloads the page.
const BROWSER_KEYS = new Set(['F5']);

// `extra`: what the menu offers beyond the table (Copy link).
export function buildMenu(adder, show, layoutSoon, extra) {
    const menu = adder.page.menu;
    const pageBox = byId('page');
    const button = byId('views-button');
    const panel = byId('views');
    const transport = byId('transport');
    const stepText = byId('step');
    const keysOf = (entry) => entry.keys.filter((key) => !BROWSER_KEYS.has(key));
    let states = null;  // [checked, enabled] for each entry, as the module said last
    let step = null;  // [ms, words]: the step time slow motion plays at

    // The playback's buttons, in the bar from the start.
    const transportButtons = new Map();
    for (const [command, symbol] of Object.entries(TRANSPORT)) {
        const index = menu.findIndex((entry) => entry.command === command);
        const entry = menu[index];
        const made = element('button', { type: 'button', id: command, textContent: symbol || pageText('play') });
        if (command !== 'play')
            made.setAttribute('aria-label', entry.words);
        made.setAttribute('aria-keyshortcuts', keysOf(entry).join(' '));
        made.addEventListener('click', () => show(adder.choose(index, true), command === 'play'));
        transportButtons.set(command, made);
        transport.append(made);
    }

    // The menu's entries wait for the first frame (build); until then the
    // states are only kept.
    const controls = [];  // [index, input] of the checks and choices
    let stepTimes = null;
    function build() {
        menu.forEach((entry, index) => {
            const choose = (on) => show(adder.choose(index, on));
            if (entry.kind === 'check') {
                const box = element('input', { type: 'checkbox', name: entry.command });
                box.addEventListener('change', () => choose(box.checked));
                panel.append(element('label', { className: 'choice' }, [box, entry.words]));
                controls.push([index, box]);
            } else if (entry.kind === 'choice' && entry.command !== 'slow-time') {
                const radio = element('input', { type: 'radio', name: entry.command, value: String(entry.value) });
                radio.addEventListener('change', () => choose(true));
                panel.append(element('label', { className: 'choice' }, [radio, entry.words]));
                controls.push([index, radio]);
            } else if (entry.command === 'slow-time') {
                // The step times as one list below slow motion; choosing
                // one also switches slow motion on, as in the window.
                if (!stepTimes) {
                    stepTimes = element('select', { name: entry.command });
                    stepTimes.setAttribute('aria-label', menu.find((other) => other.command === 'slow').words);
                    stepTimes.addEventListener('change', () => {
                        const chosen = stepTimes.selectedOptions[0].dataset.entry;
                        if (chosen !== undefined)
                            show(adder.choose(Number(chosen), true));
                    });
                    panel.append(element('label', { className: 'choice' }, [stepTimes]));
                }
                const option = element('option', { value: String(entry.value), textContent: entry.words });
                option.dataset.entry = String(index);
                stepTimes.append(option);
            } else if (entry.kind === 'command') {
                const worst = element('button', { type: 'button', id: entry.command, textContent: entry.words });
                // Its playback starts at once: the menu would cover it.
                worst.addEventListener('click', () => {
                    choose(true);
                    close();
                });
                panel.append(element('div', { className: 'choice' }, [worst]));
            }
        });
        for (const made of extra)
            panel.append(element('div', { className: 'choice' }, [made]));
        showStates();
    }

    // The menu as the module holds the views; a step time the address
    // gave joins the list.
    function showStates() {
        for (const [index, input] of controls) {
            input.checked = states[index][0];
            input.disabled = !states[index][1];
        }
        if (stepTimes) {
            const value = String(step[0]);
            if (![...stepTimes.options].some((option) => option.value === value))
                stepTimes.append(element('option', { value, textContent: step[1] }));
            stepTimes.value = value;
        }
        const playback = menu.findIndex((entry) => entry.command === 'play');
        if (transport.hidden === states[playback][1]) {
            transport.hidden = !states[playback][1];
            layoutSoon();
        }
    }

    // The keys of a playback, as in the window, only while they are
    // enabled and never in a field that reads these keys itself:
    // otherwise they do as they always do.
    const keyed = (key) => (key.length === 1 ? key.toLowerCase() : key);
    document.addEventListener('keydown', (event) => {
        if (event.key === 'Escape')
            close();
        const index = menu.findIndex((entry) => keysOf(entry).some((key) => keyed(key) === keyed(event.key)));
        if (index < 0 || !states[index][1] || event.altKey || event.ctrlKey || event.metaKey ||
            (event.target instanceof Element && event.target.closest('select, input, textarea')))
            return;
        event.preventDefault();
        show(adder.choose(index, true), menu[index].command === 'play');
    });

    function open(opened) {
        panel.hidden = !opened;
        button.setAttribute('aria-expanded', String(opened));
    }
    // Closed, the focus goes back to its button from inside it.
    function close() {
        if (panel.contains(document.activeElement))
            button.focus();
        open(false);
    }
    button.addEventListener('click', () => open(panel.hidden));
    // Closed when the focus leaves it, for another part of the page or out
    // of the page (Tab past the last entry while nothing follows it), and by
    // Escape wherever the focus is (above).
    byId('bar').addEventListener('focusout', ({ relatedTarget }) => {
        if (!relatedTarget || (!panel.contains(relatedTarget) && relatedTarget !== button))
            open(false);
    });
    document.addEventListener('pointerdown', (event) => {
        if (!panel.hidden && !panel.contains(event.target) && event.target !== button)
            open(false);
    });

    return {
        build,
        show(update) {
            pageBox.classList.toggle('playing', update.playing);
            if (update.playing)
                setText(stepText, update.step);
            setText(transportButtons.get('play'), pageText(update.playing ? 'pause' : 'play'));
            if (update.views) {
                states = update.views.menu;
                step = update.views.step;
                showStates();
            }
        },
    };
}
