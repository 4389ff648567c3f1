// The module behind the page, move by move: each move returns its whole
// update, parsed (web/page_presenter.h names its fields). The page keeps no
// copy of anything the module knows; what it builds once comes from page.
// `translations` the module's texts in the page's language (language.js).
export function makeAdder(module, translations) {
    const parsed = (pointer) => JSON.parse(module.text(pointer));
    const utf8 = new TextEncoder();
    if (translations) {
        const bytes = utf8.encode(translations);
        module.memory.set(bytes, module.adder_translations_in(bytes.length));
    }
    const page = parsed(module.adder_page());
    const pixels = (pointer, width, height) => new Uint8ClampedArray(module.memory.buffer, pointer, width * height * 4);

    // Every byte of the text goes in, a NUL too, for the module's reader
    // to decide on; of a text longer than the slot, only bytes that no
    // reader could take are left out, and the module is told how long it is.
    function putText(slot, value) {
        const bytes = utf8.encode(value);
        module.memory.set(bytes.subarray(0, page.textInBytes), module.adder_text_in(slot, bytes.length));
    }

    return {
        page,
        // Views of the module's memory, which never grows: they stay valid.
        frame: pixels(module.adder_frame_rgba(), page.width, page.height),
        timing: (width, height) => pixels(module.adder_timing_rgba(), width, height),
        // `value` null: the part has none. 2: the name is the host's business.
        readAddressPart(name, value, inFragment) {
            putText(0, name);
            if (value !== null)
                putText(1, value);
            return module.adder_address_part(value === null ? 0 : 1, inFragment ? 1 : 0);
        },
        start: () => parsed(module.adder_start()),
        press: (button, focusMoved) => parsed(module.adder_press(button, focusMoved ? 1 : 0)),
        advance: () => parsed(module.adder_advance()),
        finish: () => parsed(module.adder_finish()),
        choose: (entry, on) => parsed(module.adder_choose(entry, on ? 1 : 0)),
        toggleTimingGate: (gate) => parsed(module.adder_toggle_timing_gate(gate)),
        clickGate: (gate) => parsed(module.adder_click_gate(gate)),
        // The press the timing diagram shows as a file's text: 0 VCD, 1 WaveJSON, 2 CSV.
        waveform: (format) => module.text(module.adder_waveform(format)),
        cycleSumBit: (bit) => parsed(module.adder_cycle_sum_bit(bit)),
        typeSum(typed) {
            putText(0, typed);
            return parsed(module.adder_type_sum());
        },
        cycleGate: (gate) => parsed(module.adder_cycle_gate(gate)),
        check(typed) {
            putText(0, typed);
            return parsed(module.adder_check());
        },
        nextTask: (bits) => parsed(module.adder_next_task(bits)),
        resume(progress) {
            putText(0, progress);
            return parsed(module.adder_resume());
        },
        gateAt: (x, y) => module.adder_gate_at(x, y),
    };
}
