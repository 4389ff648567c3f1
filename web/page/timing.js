// The timing diagram of gate delays beside the drawing: the module paints
// it and words its counter and rows; the page shows them and offers its
// gates, each added as a row or taken away, and the press it shows as
// waveform files written by the module.
import { byId, element, setText } from './dom.js';
import { gateList } from './gate_list.js';

// The links' formats in their order, as the module numbers them.
const WAVEFORM_FILES = [['vcd', 'text/plain'], ['json', 'application/json'], ['csv', 'text/csv']];

// `show` applies an update; `layoutSoon` fits the page again.
export function buildTiming(adder, show, layoutSoon) {
    const timing = byId('timing');
    const counter = byId('delay-counter');
    const canvas = byId('timing-diagram');
    const rows = byId('timing-rows');
    const download = byId('timing-download');
    const links = [...download.querySelectorAll('a')];
    let offered = '';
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
        offer(panel);
    }

    // The files are made once for each press and set of rows shown, not
    // at each step of its playback; the last ones are let go.
    function offer(panel) {
        const press = panel.shown ? panel.download : '';
        const key = press && JSON.stringify([press, panel.picked]);
        if (key === offered)
            return;
        offered = key;
        if (download.hidden !== !press) {
            download.hidden = !press;
            layoutSoon();
        }
        links.forEach((link, format) => {
            if (link.href)
                URL.revokeObjectURL(link.href);
            link.removeAttribute('href');
            if (press) {
                const [extension, type] = WAVEFORM_FILES[format];
                link.href = URL.createObjectURL(new Blob([adder.waveform(format)], { type }));
                link.download = `${press}.${extension}`;
            }
        });
    }

    return {
        buildGates: gates.build,
        show(update) {
            if (update.timing)
                showTiming(update.timing);
        },
    };
}
