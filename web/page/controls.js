// The drawing with its buttons and labels, the large toggles for fingers,
// and the gates for a screen reader, built from the module's tables; each
// update's areas go onto the canvas and its captions onto the controls.
import { byId, element, setText } from './dom.js';

// `press(number, focusMoved)` hands a press to the module.
export function buildControls(adder, press) {
    const { page } = adder;
    const client = byId('client');
    const canvas = byId('drawing');
    const touch = byId('touch');
    canvas.width = page.width;
    canvas.height = page.height;
    client.style.width = `${page.width}px`;
    client.style.height = `${page.height}px`;
    const context = canvas.getContext('2d', { alpha: false });
    const frame = new ImageData(adder.frame, page.width, page.height);

    // A click that brings the focus to a button says its bit on the way:
    // the press then says the sum alone, as in the window.
    let focusBroughtTo = null;
    const buttons = [];
    const toggles = [];
    const operands = new Map();
    page.buttons.forEach((look, i) => {
        const number = i + 1;
        const button = element('button', { type: 'button', id: `Button${number}`, className: 'control button' });
        Object.assign(button.style, { left: `${look.left}px`, top: `${look.top}px`, width: `${page.buttonSize}px`,
            height: `${page.buttonSize}px`, fontSize: `${page.buttonFont}px`, fontWeight: 'bold' });
        button.setAttribute('aria-label', look.name);
        button.addEventListener('click', () => {
            const focusMoved = focusBroughtTo === button;
            focusBroughtTo = null;
            press(number, focusMoved);
        });
        buttons.push(button);
        client.append(button);

        // A toggle in the row of its operand; it leaves the focus where it is.
        if (!operands.has(look.operand)) {
            const row = element('div', { className: 'operand' }, [element('span', { className: 'operand-name',
                textContent: look.operand })]);
            operands.set(look.operand, row);
            touch.append(row);
        }
        const toggle = element('button', { type: 'button', className: 'toggle', tabIndex: -1 });
        toggle.addEventListener('click', () => press(number, false));
        toggles.push(toggle);
        operands.get(look.operand).append(toggle);
    });

    // Buttons, then labels: in reading order the readouts follow the
    // buttons, and the buttons lie above the labels as in the window. A
    // readout is read as the module words it; the fixed labels ("A", "B",
    // "LSB") only say what the drawing shows anyway.
    const labels = page.labels.map((look, i) => {
        const label = element('div', { id: `Label${i + 1}`, className: 'control label' });
        Object.assign(label.style, { left: `${look.left}px`, top: `${look.top}px`, fontSize: `${look.size}px`,
            fontWeight: look.bold ? 'bold' : 'normal', color: `var(--${look.readout ? 'readout' : 'ink'})` });
        const read = look.read ? element('span', { className: 'spoken' }) : null;
        const caption = element('span');
        if (read) {
            caption.setAttribute('aria-hidden', 'true');
            label.append(read);
        } else {
            label.setAttribute('aria-hidden', 'true');
        }
        label.append(caption);
        client.append(label);
        return { label, read, caption };
    });

    // The arrow keys move the focus through the eight buttons and wrap,
    // as in the window; Tab and Shift+Tab go on to what lies before and
    // after them, so the page never holds the keyboard.
    const steps = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };
    client.addEventListener('keydown', (event) => {
        const at = buttons.indexOf(document.activeElement);
        const step = steps[event.key];
        if (at < 0 || step === undefined || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey)
            return;
        event.preventDefault();
        buttons[(at + step + buttons.length) % buttons.length].focus();
    });
    // A press on the drawing or a label does nothing: the focus stays
    // where it is and no text is selected.
    client.addEventListener('mousedown', (event) => {
        if (event.target instanceof HTMLButtonElement) {
            focusBroughtTo = document.activeElement === event.target ? null : event.target;
            event.target.focus();
        } else {
            event.preventDefault();
        }
    });
    touch.addEventListener('mousedown', (event) => event.preventDefault());

    // The gates for a screen reader, stage by stage: built once the first
    // frame is on screen, from the texts the updates have brought so far.
    const gateTexts = page.gates.map(() => '');
    let gateItems = null;
    function buildGates() {
        const stageLists = page.stages.map((stage) => {
            const list = element('ul');
            byId('stages').append(element('li', {}, [stage, list]));
            return list;
        });
        gateItems = page.gates.map((gate, i) => {
            const item = element('li', { textContent: gateTexts[i] });
            stageLists[gate.stage].append(item);
            return item;
        });
    }

    function show(update) {
        for (let i = 0; i < update.areas.length; i += 4)
            context.putImageData(frame, 0, 0, update.areas[i], update.areas[i + 1], update.areas[i + 2], update.areas[i + 3]);
        for (const [number, caption, pressed] of update.buttons || []) {
            buttons[number - 1].textContent = caption;
            buttons[number - 1].setAttribute('aria-pressed', String(pressed));
            toggles[number - 1].textContent = caption;
            toggles[number - 1].classList.toggle('on', pressed);
        }
        for (const [number, caption, read] of update.labels || []) {
            const label = labels[number - 1];
            setText(label.caption, caption);
            if (label.read)
                setText(label.read, read);
        }
        for (const [number, text] of update.gates || []) {
            gateTexts[number - 1] = text;
            if (gateItems)
                gateItems[number - 1].textContent = text;
        }
    }

    return { canvas, buttons, labels: labels.map(({ label }) => label), buildGates, show };
}
