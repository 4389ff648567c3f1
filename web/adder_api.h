// The adder as the browser page sees it: a C interface over the same core as
// the desktop window, compiled to WebAssembly. One press session and one
// frame live in the module for the whole life of the page; the page only
// paces the session's playback and copies what it repaints.
//
//   adder_paint_full();                    // the whole drawing, RGBA
//   int areas = adder_press(4);            // Button4: A0 toggles
//   const int32_t* rects = adder_changed_areas();   // areas x {x, y, w, h}
//   adder_label_caption(13);               // "1"
//
// Calls with a button outside 1..8 or a label outside 1..13 are refused:
// they return ADDER_BAD_CONTROL, a null pointer or an empty string and
// change nothing.
#pragma once

#include <cstdint>

extern "C" {

inline constexpr int ADDER_BAD_CONTROL = -1;

// The drawing: width * height pixels, 4 bytes each in the order red, green,
// blue, alpha (alpha always 255), row by row from the top; no padding.
int adder_frame_width(void);
int adder_frame_height(void);
const std::uint8_t* adder_frame_rgba(void);

// Repaints the whole drawing from the panel.
void adder_paint_full(void);

// Presses `button` (1..8) as its click handler does, then repaints exactly the
// areas whose pixels the press changed: in slow motion, the first step's.
// Returns how many areas that is (their rectangles in adder_changed_areas),
// or ADDER_BAD_CONTROL, changing nothing.
int adder_press(int button);
// The areas the last accepted press, step or view change repainted: 4
// numbers each, x, y, width, height, lying inside the frame. Valid until the
// next of them.
const std::int32_t* adder_changed_areas(void);

// Slow motion: while a press plays, adder_advance shows its next step after
// adder_step_milliseconds; a press during a playback first ends it.
// 1 while steps of a press wait to be shown, else 0.
int adder_is_playing(void);
// Shows the next step of the playback, the gate it evaluates framed, by
// repainting what it changes; returns the number of areas as adder_press
// does (0 when no playback runs).
int adder_advance(void);
// How long each step is held, in milliseconds.
int adder_step_milliseconds(void);
// The step times offered as choices (index 0..count-1), as in the window's
// menu; -1 past the end.
int adder_step_preset_count(void);
int adder_step_preset(int index);
// The step on screen (1..adder_step_count()) of the press being played or
// played last, and how many steps it has; 0 of 0 before the first playback.
int adder_step_number(void);
int adder_step_count(void);
// Shows the playback's last step at once, as if its time had passed, and
// returns the number of areas as adder_press does (0 when no playback runs).
int adder_finish(void);
// 1 when the last press, step or view change completed a press that a
// screen reader should now hear about (adder_readout_summary), else 0.
int adder_announced(void);
// 1 when the last press, step or view change moved to another step of a
// playback (adder_step_number), else 0.
int adder_step_moved(void);

// Walking the steps of the press played last, in slow motion or gate
// delays: each pauses the playback and returns the number of areas as
// adder_press does (0 where there is no step to go to).
int adder_step_forward(void);
int adder_step_back(void);
int adder_to_start(void);
int adder_to_end(void);
// Pauses a running playback (returns 0), or lets a paused one run on, or
// plays the press played last again from its start when it is at its end
// (returns the number of areas).
int adder_play_or_pause(void);
// 1 while a playback holds its step until told to go on, else 0.
int adder_is_paused(void);

// The operands a lesson starts from, as the window's --a and --b read them:
// adder_read_operand reads the text in adder_text_in slot 1 as the operand
// named in slot 0 ("a" or "b") and returns it (0..15), or returns
// ADDER_BAD_CONTROL with the line saying why in adder_last_refusal().
int adder_read_operand(void);
const char* adder_last_refusal(void);
// Sets A and B (0..15 each) at once, ending a playback first; returns the
// number of areas as adder_press does, or ADDER_BAD_CONTROL, changing nothing.
int adder_set_operands(int a, int b);

// The press with the longest ripple: switches gate delays on, sets A = 3,
// B = 15 and plays A1 (18 becomes 16, ten gate delays). Returns the number
// of areas as adder_press does.
int adder_play_worst_case(void);

// Exercises, with the view "exercise" on: a task's state is shown with the
// levels that would give its answer away hidden and the sum readouts
// holding the prediction ("?" where none is made); until it is checked only
// the task's own button presses, and that checks. Each call that shows
// something returns the number of areas as adder_press does, and 0 where it
// does not apply (the view off, or the task already checked).
//   adder_exercise_next(bits)          a new task made from 32 random bits
//   adder_exercise_set_task(3, 15, 3)  from A = 3, B = 15, what does A1 show?
//   adder_cycle_sum_bit(4)             sum bit 4 (Label9): ? -> 0 -> 1 -> ?
//   adder_predict_sum(16)              all five bits from a decimal sum
//   adder_check_prediction()           the levels shown, the task's press played
// Setting the operands at once (adder_set_operands) while a prediction is
// open sets them as a new task with no press.
int adder_exercise_next(std::uint32_t random_bits);
// A = a, B = b (0..15) and button 1..8, or 0 for the operands alone; other
// numbers are refused with ADDER_BAD_CONTROL.
int adder_exercise_set_task(int a, int b, int button);
// 1 while a task waits for its prediction to be checked, else 0.
int adder_is_predicting(void);
// bit 0..4, else ADDER_BAD_CONTROL; the readout of sum bit `bit` is the
// label whose meaning is "sum bit `bit`".
int adder_cycle_sum_bit(int bit);
// sum 0..31; ADDER_BAD_CONTROL for another number or no open prediction. A
// prediction changes captions only: no area of the drawing is repainted.
int adder_predict_sum(int sum);
// The predicted output of gate (1..32): ADDER_NOT_PREDICTED, then 0, then 1,
// then not predicted again; returns the prediction now, ADDER_BAD_CONTROL for
// a bad number. The drawing does not change.
inline constexpr int ADDER_NOT_PREDICTED = 2;
int adder_cycle_gate_prediction(int gate);
int adder_gate_prediction(int gate);
int adder_check_prediction(void);
// After the check, how each prediction fared: ADDER_NOT_PREDICTED, 1 right
// or 0 wrong; ADDER_NOT_PREDICTED for all before it, ADDER_BAD_CONTROL for a
// bad number.
int adder_sum_bit_mark(int bit);
int adder_gate_mark(int gate);
// The exercise's texts, valid until the next call that returns a text:
//   adder_exercise_task_text()     "From A = 3, B = 15, what does pressing A bit 1 show? Predict the sum bits."
//   adder_exercise_verdict_text()  "4 of 5 right. Sum bit 0 is 0, not 1." ("" until checked)
//   adder_exercise_tally_text()    "7 of 9 right"
//   adder_locked_press_text()      "Predict first: the buttons wait for the check. Press A bit 1 to check."
//                                  (after a press on a button that waits, else "")
const char* adder_exercise_task_text(void);
const char* adder_exercise_verdict_text(void);
const char* adder_exercise_tally_text(void);
const char* adder_locked_press_text(void);

// Gate delays of the press played last, for the step on screen; "" before
// the first press played as gate delays. Valid until the next call.
//   adder_delay_counter()    "delay 3 of 9", "settled after 9 gate delays"
//   adder_delay_step_text()  "delay 3: C0 and N2_0 switch; the sum wires read 1 1 1 1 1, 31, not settled"
//   adder_timing_text()      the timing diagram's rows, one a line: "S0: 1 1 0 0 0 0 1 1 1 1"
const char* adder_delay_counter(void);
const char* adder_delay_step_text(void);
const char* adder_timing_text(void);
// Paints the timing diagram of the step on screen, as the window shows it,
// into adder_timing_rgba (bytes as adder_frame_rgba, adder_timing_width()
// pixels a row); returns 1, or 0 and paints nothing before the first press
// played as gate delays.
int adder_paint_timing(void);
int adder_timing_width(void);
int adder_timing_height(void);
const std::uint8_t* adder_timing_rgba(void);
// Adds the row of gate (1..32) to the timing diagram, or takes it away;
// returns 1 when it is shown now, 0 when not, ADDER_BAD_CONTROL for a bad number.
int adder_toggle_timing_gate(int gate);
int adder_is_timing_gate(int gate);
// The gate (1..32) whose symbol covers the drawing's pixel (x, y), else 0:
// what a click there picks.
int adder_gate_at(int x, int y);

// The texts the page hands in, a name in slot 0 and a value in slot 1, as
// UTF-8 bytes of which every one counts, a NUL too: adder_text_in(slot,
// bytes) makes the slot's text `bytes` long (0..ADDER_TEXT_IN_BYTES) and
// returns where to write them, or a null pointer for another slot or length,
// changing nothing. A longer text is handed in as its first
// ADDER_TEXT_IN_BYTES bytes: that is longer than any value the readers
// take, so it is refused as the whole text is, and the refusal shows no
// more of it than those bytes hold; a name that long is none of the views.
inline constexpr int ADDER_TEXT_IN_BYTES = 256;
char* adder_text_in(int slot, int bytes);

// The views, off until set, named and valued as on the command line:
// "slow" (none or 10..2000 ms), "marks" (none), "palette" (classic,
// colourblind or colorblind), "delays" (none), "numbers" (signed or hex),
// "exercise" (none or sum: the sum hidden; all: every level hidden). Put the
// name in adder_text_in slot 0 and the value in slot 1, then call
// adder_set_view_option with has_value 0 or 1. Returns "" when the option
// was taken (the drawing is repainted: adder_changed_area_count areas), else
// one line saying what is wrong, and nothing changes. A refusal echoes at
// most the first ADDER_SHOWN_CHARACTERS characters of a name or value (an
// escape such as \x00 counting as one), and an ellipsis where it has more.
inline constexpr int ADDER_SHOWN_CHARACTERS = 40;
const char* adder_set_view_option(int has_value);
// Switches the view named in adder_text_in slot 0 off (instant presses, no
// marks, the classic palette) and leaves the others as they are. Returns ""
// when that was done (a playback ends at once, a change of look repaints
// the drawing), else the one line adder_set_view_option gives for the name.
const char* adder_clear_view_option(void);
// Switches every view off: the classic look, instant presses (a playback
// ends at once). Returns the number of areas repainted.
int adder_clear_views(void);
// The views switched on, as an address query that adder_set_view_option
// takes back part by part: "slow=150&marks&palette=colourblind&delays"; "" while
// every view is off. Valid until the next call.
const char* adder_views_query(void);
// 1 when the name in adder_text_in slot 0 is one of the views, else 0.
int adder_is_view_option(void);
// The views' names, as the reader takes them, for 0 <= view < adder_view_count():
// "slow", "marks", ...; "" for a bad number.
int adder_view_count(void);
const char* adder_view_name(int view);
// The number of areas the last press, step or view change repainted.
int adder_changed_area_count(void);

// Captions as UTF-8, valid until the next press; "" for a bad number.
const char* adder_button_caption(int button);
const char* adder_label_caption(int label);

int adder_button_count(void);
int adder_label_count(void);

// Where the controls lie and how they look, from the window's own tables.
// Places are client coordinates; ADDER_BAD_CONTROL for a bad number.
int adder_button_left(int button);
int adder_button_top(int button);
int adder_button_size(void);
int adder_button_font_pixel_height(void);
// "A bit 3" for Button1 .. "B bit 0" for Button8.
const char* adder_button_name(int button);
int adder_label_left(int label);
int adder_label_top(int label);
int adder_label_font_pixel_height(int label);
int adder_label_bold(int label);
// 0xRRGGBB.
int adder_label_colour(int label);
// What a readout means ("sum bit 0", "A", "sum"); "" for the fixed labels.
const char* adder_label_meaning(int label);
// The window's background, 0xRRGGBB.
int adder_window_colour(void);

// The gates for a screen reader, as the window exposes them: 32 gates, each
// (1..32, in the netlist's order, stage by stage) with its stage (0..3) and
// its text, "N2_2: NAND of A2 = 1, N1_2 = 1, output 0", valid until the next
// call; "" or ADDER_BAD_CONTROL for a bad number.
int adder_gate_count(void);
int adder_gate_stage(int gate);
// The name of its output: "N1_0" .. "C3".
const char* adder_gate_name(int gate);
const char* adder_gate_text(int gate);
// "Stage 1, full adder of A1, B1 and the carry C0" for 0 <= stage <= 3.
const char* adder_stage_text(int stage);

// The readouts of the operands and the sum with their meanings, for a screen
// reader to speak after a press: "A: 9, B: 6, sum: 15". Valid until the next
// press.
const char* adder_readout_summary(void);
// The signed view's line on the sum on screen: "7 + 1 = -8: overflow, the
// carry into bit 3 differs from the carry out"; empty in the other number
// views and while a playback has not reached the end of its press. Valid
// until the next call that returns a text.
const char* adder_overflow_line(void);

}  // extern "C"
