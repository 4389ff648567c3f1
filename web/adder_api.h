// The adder as the browser page sees it: a C interface over the same
// presenter as the desktop window, compiled to WebAssembly. One presenter
// and one frame live in the module for the whole life of the page; each
// move returns its whole update as one JSON text (web/page_presenter.h
// names its fields), and the page copies it out as it stands:
//
//   adder_translations_in(n) <- "Page\0Views\0Zobrazen\u00ed\0..."   // the language, if not English
//   JSON.parse(adder_page())               // the controls, gates and views menu to build, once
//   adder_text_in(0, n) <- "slow", adder_text_in(1, m) <- "150"
//   adder_address_part(1, 0)               // each part of the address, in order
//   JSON.parse(adder_start())              // everything, after the address
//   JSON.parse(adder_press(4, 0))          // Button4: A0 toggles; the areas are repainted in
//   adder_frame_rgba()                     //   the frame, RGBA, width x height from adder_page()
//
// A move's text is valid until the next move. A move with a number out of
// its range (a button outside 1..8, a gate outside 1..32, ...) is refused:
// it returns a null pointer and changes nothing.
#pragma once

#include <cstdint>

extern "C" {

// The page's language, before any other call: adder_translations_in(bytes)
// returns where to write `bytes` bytes of translations, for each text its
// context, its English text and its translation, each ended by a NUL
// (translation_catalogue.h), taken at the next call; a null pointer, changing
// nothing, for a negative length or once the page has started (any call
// but this). Without it the page speaks English.
char* adder_translations_in(int bytes);

// What the page builds once, as JSON (PagePresenter::pageJson).
const char* adder_page(void);

// The drawing: width * height pixels, 4 bytes each in the order red, green,
// blue, alpha (alpha always 255), row by row from the top; no padding.
const std::uint8_t* adder_frame_rgba(void);
// Repaints the whole drawing from the panel.
void adder_paint_full(void);
// The timing diagram of the update's timing field, its width x height
// pixels in the same order, painted when the field came.
const std::uint8_t* adder_timing_rgba(void);

// The texts the page hands in, a name in slot 0 and a value in slot 1, as
// UTF-8 bytes of which every one counts, a NUL too: adder_text_in(slot,
// bytes) takes a text `bytes` long and returns where to write its first
// min(bytes, ADDER_TEXT_IN_BYTES) bytes, or a null pointer for another slot
// or a negative length, changing nothing. A longer text is longer than any
// value the readers take, so it is refused as the whole text is; the
// readers see its first bytes, cut after a whole character, and an ellipsis
// for the rest, so that a refusal quoting its end shows that it goes on. A
// name that long is none of the views.
inline constexpr int ADDER_TEXT_IN_BYTES = 256;
char* adder_text_in(int slot, int bytes);

// One part of the page's address, its name in slot 0 and, with has_value
// 1, its value in slot 1; in_fragment 1 for a part after the "#". The
// views are named and valued as on the command line (session::setViewOption);
// a, b in the fragment are the operands to start from, as the window's --a
// and --b read them; each of these names once. Returns 1 when taken, 0 when
// refused (said by adder_start), 2 for a name that is the host's business,
// -1 for a bad flag.
int adder_address_part(int has_value, int in_fragment);
// Starts the page from its address: the whole state as one update, with
// what the address asked for in vain (its fields notice and warnings).
// Called again after the address's parts when the fragment changes, it
// sets the views and the state that address names, every other view off.
const char* adder_start(void);

// A press of `button` (1..8); focus_moved 1 when the click also brought the
// focus to it, which says its bit.
const char* adder_press(int button, int focus_moved);
// Slow motion and gate delays: while the update says playing, the page
// calls adder_advance after its ms; adder_finish shows the last step at once.
const char* adder_advance(void);
const char* adder_finish(void);
// Entry 0 <= entry < the menu's length of the views menu ticked (on 1),
// unticked (0), chosen or used (either); one that is not enabled changes
// nothing.
const char* adder_choose(int entry, int on);
// Adds gate (1..32) to the timing diagram, or takes it away.
const char* adder_toggle_timing_gate(int gate);
// A click on gate (1..32) in the drawing: whatever it means now
// (session::Presenter::clickGate), a prediction or a row of the diagram.
const char* adder_click_gate(int gate);
// Sets A and B (0..15 each) at once, ending a playback first; under an
// open prediction they are the next task.
const char* adder_set_operands(int a, int b);

// The press the timing diagram shows as a file's text, `format` 0 VCD, 1
// WaveJSON, 2 CSV (PagePresenter::waveform), valid until the next call of
// it; "" while no press shows, a null pointer for another format. It
// changes nothing.
const char* adder_waveform(int format);

// Exercises, with the view "exercise" on; each changes nothing where it
// does not apply (no prediction open).
//   adder_cycle_sum_bit(4)      sum bit 4 (0..4): ? -> 0 -> 1 -> ?
//   adder_type_sum()            the sum typed, in slot 0; refused with a note unless 0..31
//   adder_cycle_gate(1)         gate 1..32: not predicted -> 0 -> 1 -> not predicted
//   adder_check()               the sum typed in slot 0 taken first unless empty, then checked
//   adder_next_task(bits)       a new task made from 32 random bits (a teacher's list: its next)
//   adder_resume()              slot 0: a list's progress as a host kept it
const char* adder_cycle_sum_bit(int bit);
const char* adder_type_sum(void);
const char* adder_cycle_gate(int gate);
const char* adder_check(void);
const char* adder_next_task(std::uint32_t random_bits);
const char* adder_resume(void);

// The gate (1..32) whose symbol covers the drawing's pixel (x, y), else 0:
// what a click there picks.
int adder_gate_at(int x, int y);

}  // extern "C"
