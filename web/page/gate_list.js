// A list of the gates by name that picks one and goes back to its first
// line, so that the same gate can be picked again. Built when first wanted
// or once the first frame is on screen; some gates carry words of their own
// (a row shown, a level predicted), the others their names.
import { element } from './dom.js';

export function gateList(list, page, pick) {
    let options = null;
    let named = [];
    function build() {
        if (options)
            return;
        options = page.gates.map((gate, i) => element('option', { value: String(i + 1), textContent: gate.name }));
        list.append(...options);
        // A gate is picked when chosen: Enter, a click, or the list's own
        // change when it closes; the keys that move along a closed list
        // (arrows, a letter) only show a gate, and leaving the list forgets it.
        let moved = false;
        const take = () => {
            const gate = Number(list.value);
            list.value = '';
            if (gate)
                pick(gate);
        };
        // Enter takes the gate shown, and opens no list (as it would in
        // Chromium); a key that opens the list makes its change a choice.
        list.onkeydown = (event) => {
            if (event.key === 'Enter') {
                event.preventDefault();
                take();
            }
            if (!event.altKey && /^(Arrow|Page|Home|End|[^ ]$)/u.test(event.key))
                moved = true;
            else if (/^( |F4|Enter|Arrow)/.test(event.key))
                moved = false;
        };
        list.onpointerdown = () => {
            moved = false;
        };
        list.onchange = () => moved || take();
        list.onblur = () => {
            list.value = '';
            moved = false;
        };
        name(named);
    }
    // `words`: [gate, words] for the gates that carry words now.
    function name(words) {
        named = words;
        if (!options)
            return;
        const worded = new Map(words);
        options.forEach((option, i) => {
            const text = worded.get(i + 1) || page.gates[i].name;
            if (option.textContent !== text)
                option.textContent = text;
        });
    }
    return { build, name };
}
