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
        list.addEventListener('change', () => {
            const gate = Number(list.value);
            list.value = '';
            if (gate)
                pick(gate);
        });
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
