// The page's shell, the counterpart of the desktop window: it builds the
// buttons and labels from the module's tables, forwards clicks to the
// module, copies the repainted areas to the canvas and the captions to the
// controls. The state lives in the module; the page keeps none.
/* global createAdderModule, ADDER_WASM_BASE64 */
'use strict';

(() => {
    const FIRST_FRAME_MARK = 'nand-adder-first-frame';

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
    // address: ?slow or ?slow=MS, ?marks, ?palette=classic|colourblind. The
    // module reads names and values as both programs do; what it refuses is
    // left out with its one line in the console, and other names are the
    // host's business.
    function setViewsFromAddress(module) {
        const TEXT_IN_BYTES = 256;  // ADDER_TEXT_IN_BYTES
        for (const [name, value] of new URLSearchParams(window.location.search)) {
            module.stringToUTF8(name, module._adder_text_in(0), TEXT_IN_BYTES);
            if (!module._adder_is_view_option())
                continue;
            module.stringToUTF8(value, module._adder_text_in(1), TEXT_IN_BYTES);
            const refusal = module.UTF8ToString(module._adder_set_view_option(value === '' ? 0 : 1));
            if (refusal)
                console.warn(`nand-adder: ${refusal}`);
        }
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
        setViewsFromAddress(module);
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

        // The module says what each press and step shows and when the press
        // is to be heard; the page only holds each step for its time.
        let playback = null;
        function show(count) {
            upload(count);
            if (module._adder_announced())
                news.textContent = text(module._adder_readout_summary());
            playback = module._adder_is_playing()
                ? setTimeout(() => show(module._adder_advance()), module._adder_step_milliseconds()) : null;
        }
        function press(number) {
            clearTimeout(playback);
            show(module._adder_press(number));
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
