// The adder as the browser page sees it: a C interface over the same core as
// the desktop window, compiled to WebAssembly. One panel and one frame live
// in the module for the whole life of the page.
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
// areas whose pixels the press changed. Returns how many areas that is (their
// rectangles in adder_changed_areas), or ADDER_BAD_CONTROL, changing nothing.
int adder_press(int button);
// The areas the last accepted press repainted: 4 numbers each, x, y, width,
// height, lying inside the frame. Valid until the next press.
const std::int32_t* adder_changed_areas(void);

// The views, off until set, as in the window: `marks` 1 writes 0 or 1 beside
// every gate output; `palette` ADDER_PALETTE_COLOUR_BLIND draws 0 in blue and
// 1 in orange. Repaints the whole drawing and returns 0, or
// ADDER_BAD_CONTROL for a value outside those, changing nothing.
inline constexpr int ADDER_PALETTE_CLASSIC = 0;
inline constexpr int ADDER_PALETTE_COLOUR_BLIND = 1;
int adder_set_view(int marks, int palette);

// Slow motion. The time each step is held: `wanted` milliseconds when the
// window allows it, the window's default for 0, else ADDER_BAD_CONTROL.
int adder_step_milliseconds(int wanted);
// Presses `button` (1..8) but keeps its steps instead of showing them (the
// drawing does not change yet); returns how many there are, or
// ADDER_BAD_CONTROL. The last step is the state after the press.
int adder_press_in_steps(int button);
// Shows step `step` (1..that count), the gate it evaluates framed, by
// repainting what differs from the drawing shown; returns the number of
// areas as adder_press does, or ADDER_BAD_CONTROL. A press during a playback
// (adder_press or adder_press_in_steps) starts from the playback's last step.
int adder_show_step(int step);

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

// The readouts of the operands and the sum with their meanings, for a screen
// reader to speak after a press: "A: 9, B: 6, sum: 15". Valid until the next
// press.
const char* adder_readout_summary(void);

}  // extern "C"
