// The page's shell, the counterpart of the desktop window: it builds the
// buttons and labels from the module's tables, forwards clicks to the
// module, copies the repainted areas to the canvas and the captions to the
// controls, and fits all of it into the space it is given. The state lives
// in the module; the page keeps none.
/* global createAdderModule, ADDER_WASM_BASE64 */
'use strict';

(() => {
    const FIRST_FRAME_MARK = 'nand-adder-first-frame';
    const TEXT_IN_BYTES = 256;  // ADDER_TEXT_IN_BYTES

    // How the views menu shows each view the module names: its words, and
    // what switching it on passes as the value (none: no value); `speeds`:
    // with the module's step times. A view missing here is still offered,
    // under its own name.
    const VIEW_WORDS = {
        slow: { text: 'Slow motion', speeds: true },
        marks: { text: '0 and 1 marks' },
        palette: { text: 'Colour-blind palette', value: 'colourblind' },
        delays: { text: 'Gate delays' },
        numbers: { text: 'Signed or hex numbers',
            choices: [['signed', 'Signed (two\'s complement)'], ['hex', 'Hex']] },
        exercise: { text: 'Exercise', choices: [['sum', 'hide the sum'], ['all', 'hide all levels']] },
    };
    // Below this many CSS pixels per drawing pixel the drawing's buttons are
    // too small to hit (13 pixels): the large toggles are shown as well.
    const SMALLEST_FOR_POINTERS = 0.75;

    const NO_WEBASSEMBLY = 'The adder needs WebAssembly, which is turned off or missing in this browser. ' +
        'Open this page in a current browser (Chrome, Edge, Firefox or Safari), or turn WebAssembly back on ' +
        'in this browser\'s settings.';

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

    function element(tag, properties = {}, children = []) {
        const made = document.createElement(tag);
        Object.assign(made, properties);
        made.append(...children);
        return made;
    }

    function showFailure(message) {
        document.getElementById('page').hidden = true;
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

    // Device pixels per drawing pixel. Whole ones where they fit, so each
    // pixel is a crisp block; larger when zoom or display scaling asks for
    // more (to the eighth of a device pixel, so that a doubled row or column
    // comes back regularly and a slightly smaller space keeps the size);
    // below one only when even that does not fit. `room` is what fills the
    // space, `ratio` the device pixels per CSS pixel.
    function deviceScale(room, ratio) {
        if (room < 1)
            return room;
        return Math.max(Math.floor(room), Math.floor(Math.min(ratio, room) * 8) / 8);
    }

    // The CSS position of the device pixel at or left of `device` that
    // layout can place a box on exactly: browsers keep positions to a 64th
    // (Chromium) or a 60th (Firefox) of a CSS pixel, so a quarter suits both.
    function cssOfDevicePixel(device, ratio) {
        const first = Math.max(0, Math.floor(device));
        for (let pixel = first; pixel >= 0 && pixel > first - 64; --pixel) {
            const quarters = pixel / ratio * 4;
            if (Math.abs(quarters - Math.round(quarters)) < 1e-6)
                return Math.round(quarters) / 4;
        }
        return first / ratio;
    }

    function start(module) {
        const text = (pointer) => module.UTF8ToString(pointer);
        const width = module._adder_frame_width();
        const height = module._adder_frame_height();
        const pageBox = document.getElementById('page');
        const client = document.getElementById('client');
        const sizer = document.getElementById('sizer');
        const canvas = document.getElementById('drawing');
        const touch = document.getElementById('touch');
        const side = document.getElementById('side');
        const news = document.getElementById('news');
        const viewsButton = document.getElementById('views-button');
        const viewsPanel = document.getElementById('views');
        const stepText = document.getElementById('step');
        const skip = document.getElementById('skip');
        const notice = document.getElementById('notice');
        const overflowLine = document.getElementById('overflow-line');
        const layoutBox = document.getElementById('layout');
        const transport = document.getElementById('transport');
        const playButton = document.getElementById('play');
        const timing = document.getElementById('timing');
        const delayCounter = document.getElementById('delay-counter');
        const timingCanvas = document.getElementById('timing-diagram');
        const timingRows = document.getElementById('timing-rows');
        const timingGate = document.getElementById('timing-gate');
        const exercise = document.getElementById('exercise');
        const exerciseTask = document.getElementById('exercise-task');
        const prediction = document.getElementById('prediction');
        const predictedSum = document.getElementById('predicted-sum');
        const exerciseGate = document.getElementById('exercise-gate');
        const gatePredictions = document.getElementById('gate-predictions');
        const checkButton = document.getElementById('check');
        const nextButton = document.getElementById('next');
        const verdict = document.getElementById('verdict');
        const tally = document.getElementById('tally');
        const windowColour = cssColour(module._adder_window_colour());
        document.documentElement.style.background = windowColour;
        document.body.style.background = windowColour;

        // ---- the views, by name and value as the module reads them ----

        // Every byte of the text goes in, a NUL too, for the module's reader
        // to decide on; of a text longer than the slot, only bytes that no
        // reader could take are left out (adder_text_in).
        const utf8 = new TextEncoder();
        function putText(slot, value) {
            const bytes = utf8.encode(value).subarray(0, TEXT_IN_BYTES);
            module.HEAPU8.set(bytes, module._adder_text_in(slot, bytes.length));
        }
        // Returns "" or the module's one line of refusal.
        function setView(name, value) {
            putText(0, name);
            if (value !== null)
                putText(1, value);
            return text(module._adder_set_view_option(value === null ? 0 : 1));
        }
        function clearView(name) {
            putText(0, name);
            return text(module._adder_clear_view_option());
        }
        function viewsOn() {
            return new URLSearchParams(text(module._adder_views_query()));
        }

        // From the page's address, as the window's command line gives them:
        // ?slow or ?slow=MS, ?marks, ?palette=colourblind, ?numbers=signed. What the module
        // refuses is left off and said on the page; other names are the
        // host's business.
        // The fragment (#a=9&b=6&marks) holds a state to start from, and
        // views as the query does; it is read after the query.
        const fragment = new URLSearchParams(window.location.hash.slice(1));
        const refusals = new Map();  // each refusal, with how often it came
        for (const [name, value] of [...new URLSearchParams(window.location.search), ...fragment]) {
            putText(0, name);
            if (!module._adder_is_view_option())
                continue;
            const refusal = setView(name, value === '' ? null : value);
            if (refusal)
                refusals.set(refusal, (refusals.get(refusal) || 0) + 1);
        }
        // A state the window's --a and --b would refuse starts at 0 + 0.
        const start = { a: 0, b: 0 };
        let badStart = '';
        for (const name of Object.keys(start)) {
            if (!fragment.has(name) || badStart)
                continue;
            putText(0, name);
            putText(1, fragment.get(name));
            const operand = module._adder_read_operand();
            if (operand < 0)
                badStart = `Started at 0 + 0: ${text(module._adder_last_refusal())}`;
            else
                start[name] = operand;
        }
        if (!badStart)
            module._adder_set_operands(start.a, start.b);
        // A refusal that came again is said once with its count, and past
        // the first few only their number is: the notice stays a line or two
        // whatever the address holds.
        const count = (times) => times.toLocaleString('en');
        const leftOff = [...refusals].map(([refusal, times]) =>
            (times > 1 ? `${refusal} (${count(times)} times)` : refusal));
        const SAID_IN_FULL = 3;
        if (leftOff.length > SAID_IN_FULL) {
            const more = [...refusals.values()].slice(SAID_IN_FULL).reduce((sum, times) => sum + times, 0);
            leftOff.splice(SAID_IN_FULL, Infinity, `and ${count(more)} more`);
        }
        for (const refusal of badStart ? [badStart, ...leftOff] : leftOff)
            console.warn(`nand-adder: ${refusal}`);
        notice.textContent = [badStart, leftOff.length ? `Left off: ${leftOff.join('; ')}` : '']
            .filter(Boolean).join('. ');

        // ---- the drawing ----

        canvas.width = width;
        canvas.height = height;
        client.style.width = `${width}px`;
        client.style.height = `${height}px`;
        const context = canvas.getContext('2d', { alpha: false });
        // A view of the module's frame: memory never grows, so it stays valid.
        const frame = new ImageData(new Uint8ClampedArray(module.HEAPU8.buffer, module._adder_frame_rgba(), width * height * 4),
            width, height);
        context.putImageData(frame, 0, 0);

        // Buttons, then labels: in reading order the readouts follow the
        // buttons, and the buttons lie above the labels as in the window.
        const buttons = [];
        const toggles = [];
        const buttonSize = module._adder_button_size();
        const buttonFontSize = `${module._adder_button_font_pixel_height()}px`;
        const operands = new Map();
        for (let number = 1; number <= module._adder_button_count(); ++number) {
            const name = text(module._adder_button_name(number));
            const button = element('button', { type: 'button', id: `Button${number}`, className: 'control button' });
            Object.assign(button.style, { left: `${module._adder_button_left(number)}px`,
                top: `${module._adder_button_top(number)}px`, width: `${buttonSize}px`, height: `${buttonSize}px`,
                fontSize: buttonFontSize, fontWeight: 'bold' });
            button.setAttribute('aria-label', name);
            button.addEventListener('click', () => press(number));
            buttons.push(button);
            client.append(button);

            // "A bit 3": a toggle in the row of its operand.
            const operand = name.split(' ')[0];
            if (!operands.has(operand)) {
                const row = element('div', { className: 'operand' }, [element('span', { className: 'operand-name',
                    textContent: operand })]);
                operands.set(operand, row);
                touch.append(row);
            }
            const toggle = element('button', { type: 'button', className: 'toggle', tabIndex: -1 });
            toggle.addEventListener('click', () => press(number));
            toggles.push(toggle);
            operands.get(operand).append(toggle);
        }

        const labels = [];
        for (let number = 1; number <= module._adder_label_count(); ++number) {
            const label = element('div', { id: `Label${number}`, className: 'control label' });
            Object.assign(label.style, { left: `${module._adder_label_left(number)}px`,
                top: `${module._adder_label_top(number)}px`,
                fontSize: `${module._adder_label_font_pixel_height(number)}px`,
                fontWeight: module._adder_label_bold(number) ? 'bold' : 'normal',
                color: cssColour(module._adder_label_colour(number)), background: windowColour });
            // A readout is read with its meaning; "A", "B" and "LSB" only
            // say what the drawing shows anyway.
            const meaning = text(module._adder_label_meaning(number));
            if (meaning)
                label.append(element('span', { className: 'spoken', textContent: `${meaning}: ` }));
            else
                label.setAttribute('aria-hidden', 'true');
            const caption = element('span');
            label.append(caption);
            labels.push(caption);
            client.append(label);
        }

        function showCaptions() {
            buttons.forEach((button, i) => {
                const caption = text(module._adder_button_caption(i + 1));
                if (button.textContent !== caption) {
                    button.textContent = caption;
                    button.setAttribute('aria-pressed', String(caption === '1'));
                    toggles[i].textContent = caption;
                    toggles[i].classList.toggle('on', caption === '1');
                }
            });
            labels.forEach((caption, i) => {
                const value = text(module._adder_label_caption(i + 1));
                if (caption.textContent !== value)
                    caption.textContent = value;
            });
        }

        // ---- the gates for a screen reader, stage by stage ----

        const gateItems = [];
        function buildGates() {
            const stages = document.getElementById('stages');
            const stageLists = [];
            for (let gate = 1; gate <= module._adder_gate_count(); ++gate) {
                const stage = module._adder_gate_stage(gate);
                if (!stageLists[stage]) {
                    stageLists[stage] = element('ul');
                    stages.append(element('li', {}, [text(module._adder_stage_text(stage)), stageLists[stage]]));
                }
                const item = element('li');
                gateItems.push(item);
                stageLists[stage].append(item);
            }
        }
        function showGates() {
            gateItems.forEach((item, i) => {
                const gateText = text(module._adder_gate_text(i + 1));
                if (item.textContent !== gateText)
                    item.textContent = gateText;
            });
        }

        // ---- presses and their playback ----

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
        let lastPressed = buttons[0];
        function show(count) {
            clearTimeout(playback);
            upload(count);
            showGates();
            const views = viewsOn();
            const line = text(module._adder_overflow_line());
            if (overflowLine.textContent !== line) {
                overflowLine.textContent = line;
                layoutSoon();  // the bar may take another line, or give one back
            }
            if (module._adder_announced())
                news.textContent = [text(module._adder_readout_summary()), line].filter(Boolean).join('. ');
            else if (module._adder_step_moved() && views.has('delays'))
                news.textContent = text(module._adder_delay_step_text());
            const playing = Boolean(module._adder_is_playing());
            pageBox.classList.toggle('playing', playing);
            if (playing)
                stepText.textContent = `Playing: step ${module._adder_step_number()} of ${module._adder_step_count()}`;
            playButton.textContent = playing ? 'Pause' : 'Play';
            showTiming(views);
            showExercise(views);
            keepAddressSoon();
            playback = playing ? setTimeout(() => show(module._adder_advance()), module._adder_step_milliseconds()) : null;
        }
        // The address keeps the state and the views, so that a link opens
        // this very lesson; each change replaces it, adding no history.
        function keepAddress() {
            const operand = (first) => parseInt(buttons.slice(first, first + 4)
                .map((button) => button.textContent).join(''), 2);
            const views = text(module._adder_views_query());
            const kept = `a=${operand(0)}&b=${operand(4)}${views ? `&${views}` : ''}`;
            if (window.location.hash.slice(1) === kept)
                return;
            try {
                history.replaceState(history.state, '', `#${kept}`);
            } catch {
                // A page whose address cannot change (a sandboxed frame) still works.
            }
        }
        // Writing the address costs the browser a millisecond or so: done
        // once a burst of presses or steps has ended, not in each.
        let addressPending = null;
        function keepAddressSoon() {
            clearTimeout(addressPending);
            addressPending = setTimeout(keepAddress, 100);
        }
        function press(number) {
            lastPressed = buttons[number - 1];
            const predicting = module._adder_is_predicting();
            show(module._adder_press(number));
            // The task's own button checks the prediction; the others wait for it, and say so.
            const locked = predicting ? text(module._adder_locked_press_text()) : '';
            if (locked) {
                verdict.textContent = locked;
                say(locked);
            } else if (predicting && !module._adder_is_predicting()) {
                sayVerdict();
            }
        }
        // ---- walking the steps, and the timing diagram of gate delays ----

        // The keys of a playback, as in the window (where F5 also plays:
        // in a browser it reloads the page). None is a key the buttons use.
        const STEP_KEYS = {
            PageDown: () => module._adder_step_forward(),
            PageUp: () => module._adder_step_back(),
            Home: () => module._adder_to_start(),
            End: () => module._adder_to_end(),
            p: () => module._adder_play_or_pause(),
            P: () => module._adder_play_or_pause(),
        };
        const playbackViewOn = (views = viewsOn()) => views.has('slow') || views.has('delays');
        for (const [id, key] of [['to-start', 'Home'], ['step-back', 'PageUp'], ['play', 'p'],
            ['step-forward', 'PageDown'], ['to-end', 'End']])
            document.getElementById(id).addEventListener('click', () => show(STEP_KEYS[key]()));
        // Only while a view plays presses, and never in a field that reads
        // these keys itself: otherwise they scroll the page as usual.
        document.addEventListener('keydown', (event) => {
            const walk = STEP_KEYS[event.key];
            if (!walk || event.altKey || event.ctrlKey || event.metaKey || !playbackViewOn() ||
                (event.target instanceof Element && event.target.closest('select, input, textarea')))
                return;
            event.preventDefault();
            show(walk());
        });

        let timingShown = false;
        // `views`: viewsOn(), when the caller has it already.
        function showTiming(views = viewsOn()) {
            const delays = views.has('delays');
            transport.hidden = !playbackViewOn(views);
            if (timing.hidden === delays) {
                timing.hidden = !delays;
                layoutSoon();
            }
            if (!delays || !module._adder_paint_timing())
                return;
            const timingWidth = module._adder_timing_width();
            const timingHeight = module._adder_timing_height();
            if (timingCanvas.width !== timingWidth || timingCanvas.height !== timingHeight) {
                timingCanvas.width = timingWidth;
                timingCanvas.height = timingHeight;
                layoutSoon();
            }
            timingCanvas.getContext('2d', { alpha: false }).putImageData(new ImageData(new Uint8ClampedArray(
                module.HEAPU8.buffer, module._adder_timing_rgba(), timingWidth * timingHeight * 4),
            timingWidth, timingHeight), 0, 0);
            delayCounter.textContent = text(module._adder_delay_counter());
            const rows = text(module._adder_timing_text()).split('\n');
            timingRows.replaceChildren(...rows.map((row) => element('li', { textContent: row })));
            timingShown = true;
        }
        function toggleTimingGate(gate) {
            buildGateLists();
            module._adder_toggle_timing_gate(gate);
            const option = timingGate.options[gate];
            option.textContent = `${text(module._adder_gate_name(gate))}${module._adder_is_timing_gate(gate) ? ' (shown)' : ''}`;
            if (timingShown)
                showTiming();
        }
        // A list of the gates by name that picks one and goes back to its
        // first line, so that the same gate can be picked again.
        function gateList(list, pick) {
            for (let gate = 1; gate <= module._adder_gate_count(); ++gate)
                list.append(element('option', { value: String(gate), textContent: text(module._adder_gate_name(gate)) }));
            list.addEventListener('change', () => {
                const gate = Number(list.value);
                list.value = '';
                if (gate)
                    pick(gate);
            });
        }
        // The timing diagram's and the exercise's lists of gates wait until
        // one of them is wanted, or the first frame is on screen.
        let gateListsBuilt = false;
        function buildGateLists() {
            if (gateListsBuilt)
                return;
            gateListsBuilt = true;
            gateList(timingGate, toggleTimingGate);
            gateList(exerciseGate, cycleGate);
        }
        // While a prediction is open a click on a gate predicts its output;
        // else, with gate delays on, it adds the gate's row or takes it away.
        canvas.addEventListener('click', (event) => {
            const predicting = Boolean(module._adder_is_predicting());
            if (!predicting && !viewsOn().has('delays'))
                return;
            const box = canvas.getBoundingClientRect();
            const gate = module._adder_gate_at(Math.floor((event.clientX - box.left) * width / box.width),
                Math.floor((event.clientY - box.top) * height / box.height));
            if (gate && predicting)
                cycleGate(gate);
            else if (gate)
                toggleTimingGate(gate);
        });

        // ---- exercises: predict, then check ----

        // Sum bits 4..0 as toggles, each in step with its readout: the
        // module keeps the prediction in the readouts' captions.
        const caption = (label) => text(module._adder_label_caption(label));
        const meaning = (label) => text(module._adder_label_meaning(label));
        const SUM_LABEL = labels.findIndex((_, i) => meaning(i + 1) === 'sum') + 1;
        const sumBitLabel = (bit) => labels.findIndex((_, i) => meaning(i + 1) === `sum bit ${bit}`) + 1;
        const bitToggles = [4, 3, 2, 1, 0].map((bit) => {
            const label = sumBitLabel(bit);
            const toggle = element('button', { type: 'button', className: 'toggle' });
            toggle.addEventListener('click', () => cycleSumBit(bit));
            prediction.append(toggle);
            // A click on the readout in the drawing predicts too.
            document.getElementById(`Label${label}`).addEventListener('click', () => {
                if (module._adder_is_predicting())
                    cycleSumBit(bit);
            });
            return { bit, label, toggle };
        });
        const MARKS = ['wrong', 'right'];
        function say(line) {
            news.textContent = line;
        }
        let exerciseWasShown = false;
        let taskShown = '';
        function showExercise(views = viewsOn()) {
            const on = views.has('exercise');
            if (exercise.hidden === on) {
                exercise.hidden = !on;
                layoutSoon();
            }
            if (!on) {
                exerciseWasShown = false;
                return;
            }
            buildGateLists();
            const predicting = Boolean(module._adder_is_predicting());
            const task = text(module._adder_exercise_task_text());
            // A task that has just appeared is spoken: switched on, Next, a state set.
            if (predicting && (!exerciseWasShown || task !== taskShown))
                say(task);
            exerciseWasShown = true;
            taskShown = task;
            exerciseTask.textContent = task;
            const bits = bitToggles.map(({ bit, label, toggle }) => {
                const value = caption(label);
                const mark = MARKS[module._adder_sum_bit_mark(bit)];
                toggle.textContent = value;
                toggle.className = `toggle${mark ? ` ${mark}` : ''}`;
                toggle.setAttribute('aria-label', `${meaning(label)}: ${value}${mark ? `, ${mark}` : ''}`);
                return value;
            });
            if (document.activeElement !== predictedSum)
                predictedSum.value = bits.includes('?') ? '' : String(parseInt(bits.join(''), 2));
            predictedSum.disabled = !predicting;
            const gates = [];
            for (let gate = 1; gate <= module._adder_gate_count(); ++gate) {
                const level = module._adder_gate_prediction(gate);
                const option = exerciseGate.options[gate];
                const name = text(module._adder_gate_name(gate));
                option.textContent = level === 2 ? name : `${name} = ${level}`;
                if (level !== 2) {
                    const mark = MARKS[module._adder_gate_mark(gate)];
                    gates.push(`${name} = ${level}${mark ? ` (${mark})` : ''}`);
                }
            }
            gatePredictions.textContent = gates.length ? `Gates predicted: ${gates.join(', ')}` : '';
            exerciseGate.disabled = !predicting;
            // The focus is not lost with Check: the check moves it to Next.
            if (!predicting && document.activeElement === checkButton)
                nextButton.focus();
            checkButton.disabled = !predicting;
            verdict.textContent = text(module._adder_exercise_verdict_text());
            tally.textContent = `So far: ${text(module._adder_exercise_tally_text())}`;
        }
        function sayPrediction(what) {
            say(`${what}, ${meaning(SUM_LABEL)}: ${caption(SUM_LABEL)}`);
        }
        function cycleSumBit(bit) {
            show(module._adder_cycle_sum_bit(bit));
            const label = sumBitLabel(bit);
            sayPrediction(`${meaning(label)}: ${caption(label)}`);
        }
        function predictTypedSum() {
            const typed = predictedSum.value.trim();
            if (!module._adder_is_predicting() || typed === '')
                return;
            const count = module._adder_predict_sum(/^[0-9]+$/.test(typed) ? Number(typed) : -1);
            if (count < 0) {
                say(`${typed} is not a sum from 0 to 31`);
                return;
            }
            show(count);
            sayPrediction(`${meaning(SUM_LABEL)} typed`);
        }
        function cycleGate(gate) {
            const level = module._adder_cycle_gate_prediction(gate);
            showExercise();
            say(`${text(module._adder_gate_name(gate))}: ${level === 2 ? 'not predicted' : `predicted ${level}`}`);
        }
        predictedSum.addEventListener('change', predictTypedSum);
        predictedSum.addEventListener('keydown', (event) => {
            if (event.key === 'Enter')
                predictTypedSum();
        });
        function sayVerdict() {
            say([text(module._adder_exercise_verdict_text()), tally.textContent,
                module._adder_is_playing() ? '' : text(module._adder_readout_summary())].filter(Boolean).join(' '));
        }
        checkButton.addEventListener('click', () => {
            show(module._adder_check_prediction());
            sayVerdict();
        });
        nextButton.addEventListener('click', () => {
            const [bits] = crypto.getRandomValues(new Uint32Array(1));
            show(module._adder_exercise_next(bits));
            say(text(module._adder_exercise_task_text()));
        });

        skip.addEventListener('click', () => {
            const hadFocus = document.activeElement === skip;
            show(module._adder_finish());
            if (hadFocus)
                lastPressed.focus();
        });

        // ---- the views menu ----

        const choices = [];
        function buildViewsMenu() {
            for (let view = 0; view < module._adder_view_count(); ++view) {
                const name = text(module._adder_view_name(view));
                const words = VIEW_WORDS[name] || { text: name };
                const box = element('input', { type: 'checkbox', name });
                viewsPanel.append(element('label', { className: 'choice' }, [box, words.text]));
                const choice = { name, box, speeds: null, values: null,
                    value: () => (choice.speeds ? choice.speeds.value
                        : choice.values ? choice.values.value : words.value ?? null) };
                if (words.speeds) {
                    choice.speeds = element('select', { name: `${name}-time` });
                    choice.speeds.setAttribute('aria-label', 'Step time');
                    for (let i = 0; i < module._adder_step_preset_count(); ++i) {
                        const milliseconds = module._adder_step_preset(i);
                        choice.speeds.append(element('option', { value: String(milliseconds),
                            textContent: `${milliseconds} ms per step` }));
                    }
                    viewsPanel.append(element('label', { className: 'choice' }, [choice.speeds]));
                    // Choosing a speed also switches slow motion on, as in the window.
                    choice.speeds.addEventListener('change', () => changeView(choice, true));
                }
                if (words.choices) {
                    // A view with named values (numbers): the list picks one,
                    // the box switches it on or back to the classic.
                    choice.values = element('select', { name: `${name}-value` });
                    choice.values.setAttribute('aria-label', words.text);
                    for (const [value, label] of words.choices)
                        choice.values.append(element('option', { value, textContent: label }));
                    viewsPanel.append(element('label', { className: 'choice' }, [choice.values]));
                    choice.values.addEventListener('change', () => changeView(choice, true));
                }
                box.addEventListener('change', () => changeView(choice, box.checked));
                choices.push(choice);
            }
            const worst = element('button', { type: 'button', id: 'worst-case',
                textContent: 'Worst case: 3 + 15, press A1' });
            worst.addEventListener('click', () => {
                show(module._adder_play_worst_case());
                showViews();
            });
            viewsPanel.append(element('div', { className: 'choice' }, [worst]));
            const copy = element('button', { type: 'button', id: 'copy-link', textContent: 'Copy link' });
            copy.addEventListener('click', copyLink);
            viewsPanel.append(element('div', { className: 'choice' }, [copy]));
        }
        // The menu as the module holds the views; a step time given by the
        // address joins the speeds.
        function showViews() {
            const on = viewsOn();
            for (const choice of choices) {
                choice.box.checked = on.has(choice.name);
                // A view's first value may be written as the name alone (exercise).
                if (choice.values && on.has(choice.name))
                    choice.values.value = on.get(choice.name) || choice.values.options[0].value;
                if (!choice.speeds)
                    continue;
                const value = on.get(choice.name) || String(module._adder_step_milliseconds());
                if (![...choice.speeds.options].some((option) => option.value === value))
                    choice.speeds.append(element('option', { value, textContent: `${value} ms per step` }));
                choice.speeds.value = value;
            }
        }
        function changeView(choice, on) {
            const refusal = on ? setView(choice.name, choice.value()) : clearView(choice.name);
            if (notice.textContent !== refusal) {
                notice.textContent = refusal;
                layoutSoon();  // the bar may take another line, or give one back
            }
            if (!refusal)
                show(module._adder_changed_area_count());
            showViews();
        }
        // The address with this state and these views, onto the clipboard;
        // where the browser will not, the link is shown to copy by hand.
        async function copyLink() {
            keepAddress();
            const link = window.location.href;
            let copied = false;
            try {
                await navigator.clipboard.writeText(link);
                copied = true;
            } catch {
                const field = element('textarea', { value: link });
                document.body.append(field);
                field.select();
                copied = document.execCommand('copy');
                field.remove();
            }
            notice.textContent = copied ? `Link copied: ${link}` : `Copy this link: ${link}`;
            layoutSoon();
        }
        function openViews(open) {
            viewsPanel.hidden = !open;
            viewsButton.setAttribute('aria-expanded', String(open));
        }
        viewsButton.addEventListener('click', () => openViews(viewsPanel.hidden));
        document.getElementById('bar').addEventListener('keydown', (event) => {
            if (event.key === 'Escape' && !viewsPanel.hidden) {
                openViews(false);
                viewsButton.focus();
            }
        });
        document.addEventListener('pointerdown', (event) => {
            if (!viewsPanel.hidden && !viewsPanel.contains(event.target) && event.target !== viewsButton)
                openViews(false);
        });

        // ---- keyboard and mouse on the drawing ----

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
            if (event.target instanceof HTMLButtonElement)
                event.target.focus();
            else
                event.preventDefault();
        });
        // A toggle presses, and leaves the focus where it is.
        touch.addEventListener('mousedown', (event) => event.preventDefault());

        // ---- fitting the page into its space ----

        const coarsePointer = window.matchMedia('(pointer: coarse)');
        // The drawing's scale (CSS pixels per drawing pixel) that fills what
        // the page's width and height leave beside `arrangement`'s bar and
        // toggles.
        function roomIn(arrangement, room) {
            pageBox.classList.remove('below', 'beside');
            pageBox.classList.add(arrangement);
            const rest = side.getBoundingClientRect();
            return {
                arrangement,
                width: rest.width,
                height: rest.height,
                fit: arrangement === 'below'
                    ? Math.min(room.width / width, (room.height - rest.height) / height)
                    : Math.min((room.width - rest.width) / width, room.height / height),
            };
        }
        function layout(again = false) {
            const ratio = window.devicePixelRatio || 1;
            const room = { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight };
            touch.hidden = true;
            let best = roomIn('below', room);
            const fingers = coarsePointer.matches || best.fit < SMALLEST_FOR_POINTERS;
            pageBox.classList.toggle('touch', fingers);
            if (fingers) {
                touch.hidden = false;
                const below = roomIn('below', room);
                const beside = roomIn('beside', room);
                best = beside.fit > below.fit ? beside : roomIn('below', room);
            }
            // The timing diagram goes beside the drawing when the drawing
            // keeps at least its own size there, else below it, where the
            // page may scroll to it.
            let timingWidth = 0;
            layoutBox.classList.remove('timing-below');
            if (!timing.hidden) {
                const besideWidth = timing.getBoundingClientRect().width;
                const narrowed = roomIn(best.arrangement, { width: room.width - besideWidth, height: room.height });
                if (narrowed.fit >= Math.min(1, best.fit)) {
                    best = narrowed;
                    timingWidth = besideWidth;
                } else {
                    layoutBox.classList.add('timing-below');
                    roomIn(best.arrangement, room);
                }
            }
            const scale = deviceScale(best.fit * ratio, ratio) / ratio;
            client.style.transform = scale === 1 ? '' : `scale(${scale})`;
            canvas.classList.toggle('smooth', scale * ratio < 1);
            // Never a device pixel narrower than the drawing, whatever layout rounds.
            sizer.style.width = `${Math.ceil(width * scale * 4) / 4}px`;
            sizer.style.height = `${Math.ceil(height * scale * 4) / 4}px`;
            // Centred, on a whole device pixel so that whole-pixel scales
            // stay crisp; below it the bar and toggles start where it does.
            const used = width * scale + (best.arrangement === 'below' ? 0 : best.width);
            const left = `${cssOfDevicePixel((room.width - timingWidth - used) / 2 * ratio, ratio)}px`;
            sizer.style.marginLeft = left;
            side.style.paddingLeft = best.arrangement === 'below' ? left : '';
            timing.style.marginLeft = layoutBox.classList.contains('timing-below') ? left : '';
            // Moved right, the bar may wrap otherwise: then once more.
            if (!again && side.getBoundingClientRect().height !== best.height)
                layout(true);
        }
        let layoutPending = false;
        function layoutSoon() {
            if (layoutPending)
                return;
            layoutPending = true;
            requestAnimationFrame(() => {
                layoutPending = false;
                layout();
            });
        }
        window.addEventListener('resize', layoutSoon);
        coarsePointer.addEventListener('change', layoutSoon);
        // A window moved to another screen changes the ratio alone.
        function watchRatio() {
            window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener('change', () => {
                layoutSoon();
                watchRatio();
            }, { once: true });
        }
        watchRatio();

        showCaptions();
        const viewsAtStart = viewsOn();
        showTiming(viewsAtStart);
        showExercise(viewsAtStart);
        layout();
        // Only a page of its own takes the keyboard; in a lesson's frame the
        // host's focus and scroll position stay as they are.
        if (isTopLevel())
            buttons[0].focus({ preventScroll: true });

        // What is not on screen waits for the first frame: the views menu's
        // choices, the lists of gates and the gates for a screen reader. A frame out of sight
        // may get no animation frames, so at the latest after a moment.
        let built = false;
        function buildTheRest() {
            if (built)
                return;
            built = true;
            buildViewsMenu();
            buildGateLists();
            showViews();
            buildGates();
            showGates();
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

    if (typeof WebAssembly !== 'object') {
        showFailure(NO_WEBASSEMBLY);
        return;
    }
    const failed = (error) => showFailure(`The adder could not start in this browser (${error}). ` +
        'Open this page in a current browser (Chrome, Edge, Firefox or Safari).');
    // The module is small: compiled at once, the first frame is ready in the
    // same task, with no empty frame shown before it. A browser that will
    // not compile it on the spot gets it compiled in the background.
    const wasm = decodeBase64(ADDER_WASM_BASE64);
    createAdderModule({
        instantiateWasm(imports, receiveInstance) {
            try {
                receiveInstance(new WebAssembly.Instance(new WebAssembly.Module(wasm), imports));
            } catch (error) {
                WebAssembly.instantiate(wasm, imports).then((result) => receiveInstance(result.instance), failed);
            }
            return {};
        },
    }).then(start, failed);
})();
