// The timing diagram of gate delays beside the drawing: the module paints
// it and words its counter and rows; the page shows them and offers its
// gates, each added as a row or taken away.
import { byId, element, setText } from './dom.js';
import { gateList } from './gate_list.js';

// `show` applies an update; `layoutSoon` fits the page again.
export function buildTiming(adder, show, layoutSoon) {
    const timing = byId('timing');
    const counter = byId('delay-counter');
    const canvas = byId('timing-diagram');
    const rows = byId('timing-rows');
    const gates = gateList(byId('timing-gate'), adder.page, (gate) => show(adder.toggleTimingGate(gate)));

    function showTiming(panel) {
        if (timing.hidden === panel.shown) {
            timing.hidden = !panel.shown;
            layoutSoon();
        }
        setText(counter, panel.counter);
        if (canvas.width !== panel.width || canvas.height !== panel.height) {
            canvas.width = panel.width;
            canvas.height = panel.height;
            layoutSoon();
        }
        if (panel.width > 0) {
            canvas.getContext('2d', { alpha: false }).putImageData(
                new ImageData(adder.timing(panel.width, panel.height), panel.width, panel.height), 0, 0);
        }
        rows.replaceChildren(...panel.rows.map((row) => element('li', { textContent: row })));
        gates.name(panel.picked);
    }

    return {
        buildGates: gates.build,
        show(update) {
            if (update.timing)
                showTiming(update.timing);
        },
    };
}
