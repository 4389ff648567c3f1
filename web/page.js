// The page's shell, the counterpart of the desktop window: it builds the
// buttons and labels from the module's tables, forwards clicks to the
// module, copies the repainted areas to the canvas and the captions to the
// controls. The state lives in the module; the page keeps none.
/* global createAdderModule, ADDER_WASM_BASE64 */
'use strict';

(() => {
    const FIRST_FRAME_MARK = 'nand-adder-first-frame';
    // The palettes as adder_api.h numbers them.
    const ADDER_PALETTE_CLASSIC = 0;
    const ADDER_PALETTE_COLOUR_BLIND = 1;

    function decodeBase64(text) {
        if (Uint8Array.fromBase64)
            return Uint8Array.fromBase64(text);
        const binary = atob(text);
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i)
            bytes[i] = binary.charCodeAt(i);
        return bytes;
    }

    function cssColour(rgb) {
        return `#${rgb.toString(16).padStart(6, '0')}`;
    }

    // The views, as the window's command line gives them, from the page's
    // address: ?slow or ?slow=MS (slow motion, MS milliseconds a step),
    // ?marks, ?palette=classic or ?palette=colourblind. Each is off unless
    // named; a value the window would refuse is left out with a warning.
    function viewsFromAddress(module) {
        const query = new URLSearchParams(window.location.search);
        const views = { stepMilliseconds: 0, marks: false, colourBlind: false };
        const refuse = (name) => console.warn(`nand-adder: ${name}=${query.get(name)} is not a view this page has`);
        if (query.has('slow')) {
            const text = query.get('slow');
            const wanted = text === '' ? 0 : /^\d{1,9}$/.test(text) ? Number(text) : -1;
            const held = wanted < 0 ? -1 : module._adder_step_milliseconds(wanted);
            if (held > 0)
                views.stepMilliseconds = held;
            else
                refuse('slow');
        }
        if (query.has('marks')) {
            if (query.get('marks') === '')
                views.marks = true;
            else
                refuse('marks');
        }
        if (query.has('palette')) {
            if (query.get('palette') === 'colourblind')
                views.colourBlind = true;
            else if (query.get('palette') !== 'classic')
                refuse('palette');
        }
        return views;
    }

    function showFailure(error) {
        const failure = document.createElement('p');
        failure.id = 'failure';
        failure.textContent = `The adder could not start in this browser (${error}).`;
        document.body.prepend(failure);
    }

    function start(module) {
        const text = (pointer) => module.UTF8ToString(pointer);
        const width = module._adder_frame_width();
        const height = module._adder_frame_height();
        const client = document.getElementById('client');
        const sizer = document.getElementById('sizer');
        const canvas = document.getElementById('drawing');
        const news = document.getElementById('news');
        const windowColour = cssColour(module._adder_window_colour());
        document.documentElement.style.background = windowColour;
        document.body.style.background = windowColour;

        canvas.width = width;
        canvas.height = height;
        client.style.width = `${width}px`;
        client.style.height = `${height}px`;
        const context = canvas.getContext('2d', { alpha: false });
        const views = viewsFromAddress(module);
        if (views.marks || views.colourBlind)
            module._adder_set_view(Number(views.marks), views.colourBlind ? ADDER_PALETTE_COLOUR_BLIND : ADDER_PALETTE_CLASSIC);
        // A view of the module's frame: memory never grows, so it stays valid.
        const frame = new ImageData(new Uint8ClampedArray(module.HEAPU8.buffer, module._adder_frame_rgba(), width * height * 4),
            width, height);
        context.putImageData(frame, 0, 0);

        // Labels, then buttons, as the window creates them: a later control
        // lies above an earlier one.
        const labels = [];
        for (let number = 1; number <= module._adder_label_count(); ++number) {
            const label = document.createElement('div');
            label.id = `Label${number}`;
            label.className = 'control label';
            label.style.left = `${module._adder_label_left(number)}px`;
            label.style.top = `${module._adder_label_top(number)}px`;
            label.style.fontSize = `${module._adder_label_font_pixel_height(number)}px`;
            label.style.fontWeight = module._adder_label_bold(number) ? 'bold' : 'normal';
            label.style.color = cssColour(module._adder_label_colour(number));
            label.style.background = windowColour;
            const meaning = text(module._adder_label_meaning(number));
            if (meaning) {
                const spoken = document.createElement('span');
                spoken.className = 'spoken';
                spoken.textContent = `${meaning}: `;
                label.append(spoken);
            }
            const caption = document.createElement('span');
            label.append(caption);
            labels.push(caption);
            client.append(label);
        }

        const buttons = [];
        const buttonSize = module._adder_button_size();
        const buttonFontSize = `${module._adder_button_font_pixel_height()}px`;
        for (let number = 1; number <= module._adder_button_count(); ++number) {
            const button = document.createElement('button');
            button.type = 'button';
            button.id = `Button${number}`;
            button.className = 'control button';
            button.style.left = `${module._adder_button_left(number)}px`;
            button.style.top = `${module._adder_button_top(number)}px`;
            button.style.width = `${buttonSize}px`;
            button.style.height = `${buttonSize}px`;
            button.style.fontSize = buttonFontSize;
            button.style.fontWeight = 'bold';
            button.setAttribute('aria-label', text(module._adder_button_name(number)));
            button.addEventListener('click', () => press(number));
            buttons.push(button);
            client.append(button);
        }

        function showCaptions() {
            buttons.forEach((button, i) => {
                const caption = text(module._adder_button_caption(i + 1));
                if (button.textContent !== caption) {
                    button.textContent = caption;
                    button.setAttribute('aria-pressed', String(caption === '1'));
                }
            });
            labels.forEach((caption, i) => {
                const value = text(module._adder_label_caption(i + 1));
                if (caption.textContent !== value)
                    caption.textContent = value;
            });
        }

        // The areas the module has just repainted, onto the canvas.
        function upload(count) {
            const areas = new Int32Array(module.HEAP32.buffer, module._adder_changed_areas(), 4 * Math.max(count, 0));
            for (let i = 0; i < areas.length; i += 4)
                context.putImageData(frame, 0, 0, areas[i], areas[i + 1], areas[i + 2], areas[i + 3]);
            showCaptions();
        }

        // In slow motion each step of a press is held for its time and the
        // sum is spoken once it shows. A press during a playback starts from
        // that playback's end, so no press is lost.
        let playback = null;
        function press(number) {
            if (!views.stepMilliseconds) {
                upload(module._adder_press(number));
                news.textContent = text(module._adder_readout_summary());
                return;
            }
            clearTimeout(playback);
            const count = module._adder_press_in_steps(number);
            let step = 0;
            const showNext = () => {
                upload(module._adder_show_step(++step));
                if (step < count) {
                    playback = setTimeout(showNext, views.stepMilliseconds);
                } else {
                    playback = null;
                    news.textContent = text(module._adder_readout_summary());
                }
            };
            showNext();
        }

        // Focus moves through the eight buttons in tab order and wraps, with
        // Tab and Shift+Tab as with the arrow keys, as in the window.
        const steps = { Tab: 1, ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };
        client.addEventListener('keydown', (event) => {
            const at = buttons.indexOf(document.activeElement);
            let step = steps[event.key];
            if (at < 0 || step === undefined || event.altKey || event.ctrlKey || event.metaKey)
                return;
            if (event.key === 'Tab' && event.shiftKey)
                step = -1;
            event.preventDefault();
            buttons[(at + step + buttons.length) % buttons.length].focus();
        });
        // A press on the drawing or a label does nothing: the focus stays
        // where it is and no text is selected.
        client.addEventListener('mousedown', (event) => {
            if (event.target instanceof HTMLButtonElement)
                event.target.focus();
            else
                event.preventDefault();
        });

        // Whole device pixels per drawing pixel: the nearest whole number to
        // the screen's ratio, never less than one.
        function scale() {
            const ratio = window.devicePixelRatio || 1;
            const factor = Math.max(1, Math.round(ratio)) / ratio;
            client.style.transform = factor === 1 ? '' : `scale(${factor})`;
            sizer.style.width = `${width * factor}px`;
            sizer.style.height = `${height * factor}px`;
            window.matchMedia(`(resolution: ${ratio}dppx)`).addEventListener('change', scale, { once: true });
        }
        scale();

        showCaptions();
        buttons[0].focus();
        // Marked once the first frame with the drawing has been rendered: a
        // message posted from the frame's animation callback arrives after it.
        requestAnimationFrame(() => {
            const channel = new MessageChannel();
            channel.port1.onmessage = () => performance.mark(FIRST_FRAME_MARK);
            channel.port2.postMessage(null);
        });
    }

    if (typeof WebAssembly !== 'object') {
        showFailure('no WebAssembly');
        return;
    }
    // The module is small: compiled at once, the first frame is ready in the
    // same task, with no empty frame shown before it. A browser that will
    // not compile it on the spot gets it compiled in the background.
    const wasm = decodeBase64(ADDER_WASM_BASE64);
    createAdderModule({
        instantiateWasm(imports, receiveInstance) {
            try {
                receiveInstance(new WebAssembly.Instance(new WebAssembly.Module(wasm), imports));
            } catch (error) {
                WebAssembly.instantiate(wasm, imports).then((result) => receiveInstance(result.instance), showFailure);
            }
            return {};
        },
    }).then(start, showFailure);
})();
