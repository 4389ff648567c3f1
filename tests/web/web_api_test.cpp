// The browser edition's C interface, built natively: every state reached by
// presses shows what a full paint of the same panel shows, in RGBA byte
// order; bad numbers are refused and change nothing.
#include "test_support.h"

#include "adder_api.h"

#include "circuit/readouts.h"
#include "schematic/timing_diagram.h"
#include "session/exercise.h"
#include "session/press_session.h"
#include "session/spoken.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

using testing_support::OwnedFrame;
using testing_support::panelAt;

namespace {

constexpr int kWidth = schematic::kDrawingWidth;
constexpr int kHeight = schematic::kDrawingHeight;
constexpr std::size_t kFrameBytes = std::size_t(kWidth) * kHeight * 4;

std::vector<std::uint8_t> frameNow() { return {adder_frame_rgba(), adder_frame_rgba() + kFrameBytes}; }

// The module keeps one panel for the whole process: bring it back to A = B = 0
// in the classic view, with no playback waiting.
void pressBackToStart()
{
    adder_clear_views();  // ends any playback
    for (int button = 1; button <= 8; ++button)
        if (std::string(adder_button_caption(button)) == "1")
            adder_press(button);
}

// Hands a text in as the page does: all its bytes, NULs among them, and of
// a text longer than the slot the bytes that fit.
void putText(int slot, std::string_view text)
{
    const std::size_t bytes = std::min(text.size(), std::size_t(ADDER_TEXT_IN_BYTES));
    char* into = adder_text_in(slot, int(bytes));
    ASSERT_NE(into, nullptr);
    std::copy_n(text.data(), bytes, into);
}

// Sets a view as the page does, by name and value (none: nullptr); returns
// the refusal or "".
std::string setViewOption(std::string_view name, const char* value)
{
    putText(0, name);
    if (value)
        putText(1, value);
    return adder_set_view_option(value ? 1 : 0);
}

struct Shown {
    std::vector<std::uint8_t> frame;
    std::vector<std::string> captions;
    bool operator==(const Shown&) const = default;
};

Shown shownNow()
{
    Shown shown{frameNow(), {}};
    for (int button = 1; button <= 8; ++button)
        shown.captions.emplace_back(adder_button_caption(button));
    for (int label = 1; label <= 13; ++label)
        shown.captions.emplace_back(adder_label_caption(label));
    return shown;
}

// The desktop's frame of `panel` in `view` as RGBA bytes.
std::vector<std::uint8_t> expectedFrame(const circuit::Panel& panel, const schematic::View& view = {})
{
    const OwnedFrame core;
    schematic::paintSchematic(core.frame(), panel, view);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(kFrameBytes);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const schematic::Rgb colour = core.at(x, y);
            rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, 255});
        }
    return rgba;
}

std::vector<std::uint8_t> expectedFrame(int a, int b) { return expectedFrame(panelAt(a, b)); }

std::string firstDifference(const std::vector<std::uint8_t>& actual, const std::vector<std::uint8_t>& expected)
{
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i])
            return "first at (" + std::to_string(i / 4 % kWidth) + ", " + std::to_string(i / 4 / kWidth) + ")";
    return "none";
}

bool insideSomeArea(int x, int y, const std::int32_t* areas, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::int32_t* r = areas + std::ptrdiff_t(4) * i;
        if (x >= r[0] && y >= r[1] && x < r[0] + r[2] && y < r[1] + r[3])
            return true;
    }
    return false;
}

TEST(WebApi, everyStateByPressesEqualsAFullPaintInRgbaOrder)
{
    pressBackToStart();
    adder_paint_full();
    ASSERT_EQ(frameNow(), expectedFrame(0, 0));
    // A Gray code walk: state bit p (B0..B3, then A0..A3) is Button(8 - p).
    int state = 0;
    for (int i = 1; i < 256; ++i) {
        const int next = i ^ (i >> 1);
        int bit = 0;
        while (((state ^ next) >> bit) != 1)
            ++bit;
        const std::vector<std::uint8_t> before = frameNow();
        const int count = adder_press(8 - bit);
        state = next;
        const int a = state >> 4;
        const int b = state & 15;
        ASSERT_GT(count, 0);
        const std::vector<std::uint8_t> after = frameNow();
        const std::vector<std::uint8_t> expected = expectedFrame(a, b);
        ASSERT_EQ(after, expected) << "A = " << a << ", B = " << b << ": " << firstDifference(after, expected);
        // The page uploads only the changed areas: they hold every changed pixel.
        for (std::size_t p = 0; p < after.size() / 4; ++p) {
            if (std::memcmp(&after[4 * p], &before[4 * p], 4) != 0) {
                ASSERT_TRUE(insideSomeArea(int(p % kWidth), int(p / kWidth), adder_changed_areas(), count))
                    << "A = " << a << ", B = " << b << ": pixel " << p % kWidth << ", " << p / kWidth;
            }
        }
        EXPECT_EQ(adder_label_caption(circuit::kLabelSum), std::to_string(a + b));
    }
}

TEST(WebApi, badNumbersAreRefusedAndChangeNothing)
{
    pressBackToStart();
    for (int button : {2, 8, 6})
        ASSERT_GE(adder_press(button), 0);
    const Shown before = shownNow();
    for (int bad : {0, 9, -1, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(adder_press(bad), ADDER_BAD_CONTROL);
        EXPECT_STREQ(adder_button_caption(bad), "");
        EXPECT_STREQ(adder_button_name(bad), "");
        EXPECT_EQ(adder_button_left(bad), ADDER_BAD_CONTROL);
        EXPECT_EQ(adder_button_top(bad), ADDER_BAD_CONTROL);
    }
    for (int bad : {0, 14, -1, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(bad);
        EXPECT_STREQ(adder_label_caption(bad), "");
        EXPECT_STREQ(adder_label_meaning(bad), "");
        EXPECT_EQ(adder_label_left(bad), ADDER_BAD_CONTROL);
        EXPECT_EQ(adder_label_top(bad), ADDER_BAD_CONTROL);
        EXPECT_EQ(adder_label_font_pixel_height(bad), ADDER_BAD_CONTROL);
        EXPECT_EQ(adder_label_bold(bad), ADDER_BAD_CONTROL);
        EXPECT_EQ(adder_label_colour(bad), ADDER_BAD_CONTROL);
    }
    EXPECT_TRUE(shownNow() == before);
    // And the next good press carries on from the same state: A = 4, B = 5 - 1.
    ASSERT_GT(adder_press(8), 0);
    EXPECT_STREQ(adder_label_caption(circuit::kLabelSum), "8");
    EXPECT_EQ(frameNow(), expectedFrame(4, 4));
}

TEST(WebApi, namesPlacesAndSpokenReadouts)
{
    pressBackToStart();
    const char* const names[] = {"A bit 3", "A bit 2", "A bit 1", "A bit 0", "B bit 3", "B bit 2", "B bit 1", "B bit 0"};
    for (int button = 1; button <= 8; ++button)
        EXPECT_STREQ(adder_button_name(button), names[button - 1]);
    EXPECT_EQ(adder_button_left(1), 24);
    EXPECT_EQ(adder_button_top(8), 400);
    EXPECT_EQ(adder_label_left(13), 688);
    EXPECT_EQ(adder_label_top(13), 364);
    EXPECT_EQ(adder_label_colour(13), 0x0000ff);
    EXPECT_EQ(adder_window_colour(), 0xd4d0c8);
    EXPECT_STREQ(adder_readout_summary(), "A: 0, B: 0, sum: 0");
    for (int button : {1, 4, 6, 7})
        adder_press(button);
    EXPECT_STREQ(adder_readout_summary(), "A: 9, B: 6, sum: 15");
}

// The circuit as a screen reader hears it on the page: the window's texts.
TEST(WebApi, gatesAndStagesAsAScreenReaderHearsThem)
{
    pressBackToStart();
    for (int button : circuit::pressesToReach(15, 15))
        adder_press(button);
    ASSERT_EQ(adder_gate_count(), 32);
    struct Case {
        int gate;
        int stage;
        const char* text;
    };
    for (const Case& c : {Case{1, 0, "N1_0: NAND of A0 = 1, B0 = 1, output 0"},
                          Case{5, 0, "C0, carry out of stage 0: NAND of N1_0 = 0 on both inputs, output 1"},
                          Case{9, 1, "X_1, A1 xor B1: NAND of N2_1 = 1, N3_1 = 1, output 0"},
                          Case{13, 1, "S1, sum bit 1: NAND of M2_1 = 0, M3_1 = 1, output 1"},
                          Case{32, 3, "C3, carry out of stage 3 and sum bit 4: NAND of M1_3 = 1, N1_3 = 0, output 1"}}) {
        EXPECT_EQ(adder_gate_stage(c.gate), c.stage) << c.gate;
        EXPECT_STREQ(adder_gate_text(c.gate), c.text);
    }
    EXPECT_STREQ(adder_stage_text(0), "Stage 0, half adder of A0 and B0");
    EXPECT_STREQ(adder_stage_text(3), "Stage 3, full adder of A3, B3 and the carry C2");
    for (int bad : {0, 33, -1, INT_MIN}) {
        EXPECT_STREQ(adder_gate_text(bad), "");
        EXPECT_EQ(adder_gate_stage(bad), ADDER_BAD_CONTROL);
    }
    EXPECT_STREQ(adder_stage_text(4), "");
}

// Slow motion shows each step of a press as the window does, framed gate
// included, in the views chosen; the last step is the instant press's state,
// and only it is announced.
TEST(WebApi, slowMotionStepsInTheChosenViewsEqualTheWindowsFrames)
{
    pressBackToStart();
    schematic::View view;
    view.marks = true;
    view.palette = schematic::Palette::ColourBlind;
    ASSERT_EQ(setViewOption("marks", nullptr), "");
    ASSERT_EQ(setViewOption("palette", "colorblind"), "");
    EXPECT_EQ(frameNow(), expectedFrame(circuit::startPanel(), view));
    for (int button : circuit::pressesToReach(14, 1))
        adder_press(button);
    EXPECT_EQ(frameNow(), expectedFrame(panelAt(14, 1), view));
    ASSERT_EQ(setViewOption("slow", "40"), "");
    EXPECT_EQ(adder_step_milliseconds(), 40);

    circuit::Panel after = panelAt(14, 1);
    const std::vector<circuit::SteppedPanel> steps = circuit::toggleInSteps(after, 4);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        schematic::View stepView = view;
        if (steps[i].step.kind == circuit::StepKind::Gate)
            stepView.frame(steps[i].step.net);
        const std::vector<std::uint8_t> before = frameNow();
        ASSERT_EQ(adder_is_playing(), int(i > 0));
        const int count = i == 0 ? adder_press(4) : adder_advance();
        ASSERT_GE(count, 0);
        EXPECT_EQ(adder_announced(), int(i + 1 == steps.size()));
        const std::vector<std::uint8_t> shown = frameNow();
        const std::vector<std::uint8_t> expected = expectedFrame(steps[i].panel, stepView);
        ASSERT_EQ(shown, expected) << firstDifference(shown, expected);
        for (std::size_t p = 0; p < shown.size() / 4; ++p) {
            if (std::memcmp(&shown[4 * p], &before[4 * p], 4) != 0) {
                ASSERT_TRUE(insideSomeArea(int(p % kWidth), int(p / kWidth), adder_changed_areas(), count));
            }
        }
        EXPECT_EQ(adder_label_caption(circuit::kLabelSum), steps[i].panel.labelCaption(circuit::kLabelSum));
    }
    EXPECT_EQ(adder_is_playing(), 0);
    EXPECT_EQ(adder_advance(), 0);
    EXPECT_EQ(frameNow(), expectedFrame(panelAt(15, 1), view));
    EXPECT_STREQ(adder_readout_summary(), "A: 15, B: 1, sum: 16");
}

// The page hands the module whatever the address holds: a bad view, value,
// slot or length is refused with one line and changes nothing.
TEST(WebApi, badViewsAreRefusedWithOneLineAndChangeNothing)
{
    pressBackToStart();
    ASSERT_GT(adder_press(2), 0);
    const Shown before = shownNow();
    struct Case {
        const char* name;
        const char* value;
        const char* refusal;
    };
    for (const Case& c : {Case{"slow", "5", "slow: '5' is not a number of milliseconds from 10 to 2000"},
                          Case{"slow", "", "slow: '' is not a number of milliseconds from 10 to 2000"},
                          Case{"marks", "yes", "marks takes no value"},
                          Case{"palette", "red", "palette: 'red' is neither classic nor colourblind"},
                          Case{"palette", "\x1b[2K", "palette: '\\x1b[2K' is neither classic nor colourblind"},
                          Case{"zoom", "2", "unknown view 'zoom'"}}) {
        EXPECT_EQ(setViewOption(c.name, c.value), c.refusal);
    }
    EXPECT_EQ(adder_text_in(2, 1), nullptr);
    EXPECT_EQ(adder_text_in(-1, 1), nullptr);
    putText(0, "marks");
    EXPECT_EQ(adder_text_in(0, -1), nullptr);
    EXPECT_EQ(adder_text_in(0, ADDER_TEXT_IN_BYTES + 1), nullptr);
    EXPECT_STREQ(adder_set_view_option(0), "") << "the slot kept its text";
    EXPECT_STREQ(adder_set_view_option(2), "has_value is neither 0 nor 1");
    EXPECT_STREQ(adder_views_query(), "marks");
    putText(0, "marks");
    ASSERT_STREQ(adder_clear_view_option(), "");
    EXPECT_TRUE(shownNow() == before);
    EXPECT_EQ(adder_is_playing(), 0);

    putText(0, "palette");
    EXPECT_EQ(adder_is_view_option(), 1);
    putText(0, "lang");
    EXPECT_EQ(adder_is_view_option(), 0);

    // The page lists the views by these names; each is one the reader knows.
    ASSERT_GT(adder_view_count(), 0);
    for (int view = 0; view < adder_view_count(); ++view) {
        putText(0, adder_view_name(view));
        EXPECT_EQ(adder_is_view_option(), 1) << adder_view_name(view);
    }
    EXPECT_STREQ(adder_view_name(adder_view_count()), "");
    EXPECT_STREQ(adder_view_name(-1), "");
}

// The values a page's address can hold, each handed in whole, NULs and all,
// and read as the window's command line reads them: taken, or refused in
// the command line's words with the value escaped and, once refused,
// shortened for showing. A value longer than the slot is handed in as its
// first bytes, and shown as the whole one would be.
TEST(WebApi, addressValuesAreReadWholeAsTheCommandLineReadsThem)
{
    struct Case {
        const char* name;
        std::optional<std::string> value;  // none: given without one
        std::string refusal;               // "": taken
        const char* query;                 // the views on after it
    };
    using namespace std::string_literals;
    const std::string zeros(252, '0');
    const std::string shownZeros = std::string("'").append(ADDER_SHOWN_CHARACTERS, '0').append("\u2026'");
    const std::string notSlow = " is not a number of milliseconds from 10 to 2000";
    const std::string notPalette = " is neither classic nor colourblind";
    std::string escapes;
    for (int i = 0; i < ADDER_SHOWN_CHARACTERS; ++i)
        escapes += "\\x1b";
    const std::vector<Case> cases{
        {"slow", "50", "", "slow=50"},
        {"slow", "50\0x"s, "slow: '50\\x00x'" + notSlow, ""},
        {"slow", "\0"s + "50", "slow: '\\x0050'" + notSlow, ""},
        {"slow", "0150", "", "slow=150"},
        {"slow", "00150", "slow: '00150'" + notSlow, ""},
        {"slow", zeros + "150x", "slow: " + shownZeros + notSlow, ""},
        {"slow", zeros + "150", "slow: " + shownZeros + notSlow, ""},
        {"slow", std::string(100000, '0') + "150", "slow: " + shownZeros + notSlow, ""},
        {"slow", std::nullopt, "", "slow=150"},
        {"palette", "colourblind", "", "palette=colourblind"},
        {"palette", "colourblind\0"s, "palette: 'colourblind\\x00'" + notPalette, ""},
        {"palette", "colourblind\n", "palette: 'colourblind\\n'" + notPalette, ""},
        {"palette", "colour\x7f" "blind", "palette: 'colour\\x7fblind'" + notPalette, ""},
        {"palette", std::string(300, '\x1b'), "palette: '" + escapes + "\u2026'" + notPalette, ""},
        {"palette", "b\xc3\xa1rva", "palette: 'b\xc3\xa1rva'" + notPalette, ""},
        {"marks", std::nullopt, "", "marks"},
        {"marks", "\0"s, "marks takes no value", ""},
        {"numbers", "hex", "", "numbers=hex"},
        {"numbers", "hex\0"s, "numbers: 'hex\\x00' is not unsigned, signed or hex", ""},
        {"exercise", "all", "", "exercise=all"},
        {"exercise", "\0all"s, "exercise: '\\x00all' is neither sum nor all", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name).append(" ").append(c.value ? nand_adder::quoted(*c.value) : "(none)"));
        adder_clear_views();
        putText(0, c.name);
        if (c.value)
            putText(1, *c.value);
        const std::string refusal = adder_set_view_option(c.value ? 1 : 0);
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_LT(refusal.size(), std::size_t(240));
        EXPECT_STREQ(adder_views_query(), c.query);
    }

    // A name is all of its bytes too: no view is named with a NUL in it.
    for (const auto& [name, isView] : {std::pair("marks"s, 1), std::pair("--marks"s, 1), std::pair("marks\0evil"s, 0),
                                       std::pair("marks\0"s, 0), std::pair("\0marks"s, 0)}) {
        putText(0, name);
        EXPECT_EQ(adder_is_view_option(), isView) << nand_adder::quoted(name);
    }

    // The fragment's operands, as the window's --a and --b.
    const auto read = [](const std::string& name, const std::string& value) {
        putText(0, name);
        putText(1, value);
        const int operand = adder_read_operand();
        return std::pair<int, std::string>(operand, adder_last_refusal());
    };
    EXPECT_EQ(read("a", "15"), (std::pair<int, std::string>(15, "")));
    EXPECT_EQ(read("b", "1"), (std::pair<int, std::string>(1, "")));
    EXPECT_EQ(read("a", "15\0junk"s),
              (std::pair<int, std::string>(ADDER_BAD_CONTROL, "a: '15\\x00junk' is not a number from 0 to 15")));
    EXPECT_EQ(read("b", "1\0"s),
              (std::pair<int, std::string>(ADDER_BAD_CONTROL, "b: '1\\x00' is not a number from 0 to 15")));
    EXPECT_EQ(read("a", zeros + "15"),
              (std::pair<int, std::string>(ADDER_BAD_CONTROL, "a: " + shownZeros + " is not a number from 0 to 15")));
    adder_clear_views();
}

// The page's views menu reads the views back from the module and switches
// them off one at a time; what it reads is what the reader takes back.
TEST(WebApi, viewsAreReadBackAndSwitchedOffOneByOne)
{
    struct Case {
        std::vector<std::pair<const char*, const char*>> set;  // name, value (none: nullptr)
        const char* query;
        const char* clear;
        const char* queryAfter;
    };
    for (const Case& c : {Case{{}, "", "marks", ""},
                          Case{{{"slow", nullptr}}, "slow=150", "slow", ""},
                          Case{{{"--slow", "2000"}, {"marks", nullptr}}, "slow=2000&marks", "marks", "slow=2000"},
                          Case{{{"palette", "colorblind"}, {"marks", nullptr}}, "marks&palette=colourblind", "palette",
                               "marks"},
                          Case{{{"palette", "colourblind"}, {"palette", "classic"}}, "", "slow", ""},
                          Case{{{"delays", nullptr}, {"slow", "500"}}, "slow=500&delays", "delays", "slow=500"},
                          Case{{{"marks", nullptr}, {"delays", nullptr}, {"slow", "10"}, {"palette", "colourblind"}},
                               "slow=10&marks&palette=colourblind&delays", "--slow",
                               "marks&palette=colourblind&delays"}}) {
        SCOPED_TRACE(c.query);
        pressBackToStart();
        for (const auto& [name, value] : c.set)
            ASSERT_EQ(setViewOption(name, value), "");
        EXPECT_STREQ(adder_views_query(), c.query);

        // Taken back part by part from every view off, the query gives the same views and frame.
        const std::vector<std::uint8_t> frame = frameNow();
        const std::string query = adder_views_query();
        adder_clear_views();
        std::size_t at = 0;
        while (at < query.size()) {
            const std::string part = query.substr(at, query.find('&', at) - at);
            at += part.size() + 1;
            const std::size_t equals = part.find('=');
            const std::string value = equals == std::string::npos ? "" : part.substr(equals + 1);
            ASSERT_EQ(setViewOption(part.substr(0, equals), equals == std::string::npos ? nullptr : value.c_str()), "");
        }
        EXPECT_EQ(adder_views_query(), query);
        EXPECT_EQ(frameNow(), frame);

        putText(0, c.clear);
        EXPECT_STREQ(adder_clear_view_option(), "");
        EXPECT_STREQ(adder_views_query(), c.queryAfter);
    }

    // Each step time offered as a choice is taken as it stands, and the
    // default is among them.
    bool defaultOffered = false;
    for (int i = 0; i < adder_step_preset_count(); ++i) {
        const std::string milliseconds = std::to_string(adder_step_preset(i));
        SCOPED_TRACE(milliseconds);
        pressBackToStart();
        ASSERT_EQ(setViewOption("slow", milliseconds.c_str()), "");
        EXPECT_EQ(adder_views_query(), "slow=" + milliseconds);
        defaultOffered = defaultOffered || adder_step_preset(i) == session::kDefaultStepMilliseconds;
    }
    EXPECT_TRUE(defaultOffered);
    EXPECT_EQ(adder_step_preset(adder_step_preset_count()), -1);
    EXPECT_EQ(adder_step_preset(-1), -1);

    // Switched off, marks and the palette repaint the classic frame.
    pressBackToStart();
    ASSERT_EQ(setViewOption("marks", nullptr), "");
    ASSERT_EQ(setViewOption("palette", "colourblind"), "");
    ASSERT_GT(adder_press(4), 0);
    for (const char* name : {"marks", "palette"}) {
        putText(0, name);
        ASSERT_STREQ(adder_clear_view_option(), "");
        EXPECT_EQ(adder_changed_area_count(), 1);
    }
    EXPECT_EQ(frameNow(), expectedFrame(1, 0));

    // A name that is no view is refused as the reader refuses it, and nothing changes.
    ASSERT_EQ(setViewOption("marks", nullptr), "");
    const Shown before = shownNow();
    putText(0, "zoom");
    EXPECT_STREQ(adder_clear_view_option(), "unknown view 'zoom'");
    EXPECT_STREQ(adder_views_query(), "marks");
    EXPECT_TRUE(shownNow() == before);
}

// The page shows which step of a press is playing and can skip to its end;
// switching slow motion off mid-press ends it the same way.
TEST(WebApi, aPlaybackCountsItsStepsAndEndsOnSkipOrWhenSlowMotionGoesOff)
{
    circuit::Panel start = circuit::startPanel();
    const int steps = int(circuit::toggleInSteps(start, 4).size());
    ASSERT_GT(steps, 2);
    for (const bool bySkip : {true, false}) {
        SCOPED_TRACE(bySkip ? "skip" : "slow motion off");
        pressBackToStart();
        ASSERT_EQ(setViewOption("slow", "2000"), "");
        ASSERT_GT(adder_press(4), 0);
        EXPECT_EQ(std::pair(adder_step_number(), adder_step_count()), std::pair(1, steps));
        ASSERT_GE(adder_advance(), 0);
        EXPECT_EQ(std::pair(adder_step_number(), adder_step_count()), std::pair(2, steps));
        EXPECT_EQ(adder_announced(), 0);
        if (bySkip) {
            EXPECT_GT(adder_finish(), 0);
        } else {
            putText(0, "slow");
            ASSERT_STREQ(adder_clear_view_option(), "");
        }
        EXPECT_EQ(adder_is_playing(), 0);
        EXPECT_EQ(adder_announced(), 1);
        EXPECT_EQ(std::pair(adder_step_number(), adder_step_count()), std::pair(steps, steps));
        EXPECT_EQ(frameNow(), expectedFrame(1, 0));
        EXPECT_STREQ(adder_readout_summary(), "A: 1, B: 0, sum: 1");
        EXPECT_EQ(adder_finish(), 0);
    }
}

// The worst case played as gate delays, walked by the step functions: the
// counter, the line a screen reader hears, and the timing diagram with a
// picked gate, each as the core gives it to the window.
TEST(WebApi, gateDelaysOfTheWorstCaseAreWalkedWithTheirCounterAndTimingDiagram)
{
    pressBackToStart();
    EXPECT_STREQ(adder_delay_counter(), "");
    EXPECT_EQ(adder_paint_timing(), 0) << "no press played as gate delays yet";
    ASSERT_GT(adder_play_worst_case(), 0);
    EXPECT_STREQ(adder_views_query(), "delays");
    EXPECT_EQ(adder_is_playing(), 1);
    EXPECT_STREQ(adder_delay_counter(), "delay 0 of 10");

    ASSERT_GE(adder_play_or_pause(), 0);
    EXPECT_EQ(std::pair(adder_is_playing(), adder_is_paused()), std::pair(0, 1));
    for (int step = 0; step < 3; ++step)
        ASSERT_GT(adder_step_forward(), 0);
    EXPECT_EQ(adder_step_moved(), 1);
    EXPECT_STREQ(adder_delay_counter(), "delay 3 of 10");
    EXPECT_STREQ(adder_label_caption(circuit::kLabelSum), "18?");
    EXPECT_EQ(std::string(adder_delay_step_text()).rfind("delay 3: ", 0), 0u) << adder_delay_step_text();

    const int m22 = adder_gate_at(schematic::gateFrameBox(circuit::Net::M2_2).x + 4,
                                  schematic::gateFrameBox(circuit::Net::M2_2).y + 4);
    EXPECT_STREQ(adder_gate_name(m22), "M2_2");
    EXPECT_EQ(adder_gate_at(0, 0), 0);
    EXPECT_EQ(adder_toggle_timing_gate(m22), 1);
    EXPECT_EQ(adder_is_timing_gate(m22), 1);
    EXPECT_EQ(adder_toggle_timing_gate(33), ADDER_BAD_CONTROL);

    ASSERT_EQ(adder_paint_timing(), 1);
    schematic::TimingOptions options;
    options.extraRows = {circuit::Net::M2_2};
    options.markedDelay = 3;
    const circuit::DelayedPress press = circuit::delaysOfPress(panelAt(3, 15), 3);
    const schematic::Size size = schematic::timingDiagramSize(press, options);
    ASSERT_EQ(std::pair(adder_timing_width(), adder_timing_height()), std::pair(size.width, size.height));
    std::vector<std::uint32_t> core(std::size_t(size.width) * size.height);
    schematic::paintTimingDiagram({core.data(), size.width, size.height, size.width}, press, options);
    int differing = 0;
    for (std::size_t i = 0; i < core.size(); ++i) {
        const std::uint8_t* rgba = adder_timing_rgba() + 4 * i;
        const schematic::Rgb colour{std::uint8_t(core[i] >> 16), std::uint8_t(core[i] >> 8), std::uint8_t(core[i])};
        differing += int(rgba[0] != colour.r || rgba[1] != colour.g || rgba[2] != colour.b || rgba[3] != 255);
    }
    EXPECT_EQ(differing, 0);
    const std::string rows = adder_timing_text();
    EXPECT_EQ(rows.rfind("timing diagram, gate delays 0 to 10\nA3: ", 0), 0u) << rows;
    EXPECT_NE(rows.find("\nM2_2: "), std::string::npos) << rows;

    ASSERT_GT(adder_to_end(), 0);
    EXPECT_STREQ(adder_delay_counter(), "settled after 10 gate delays");
    EXPECT_EQ(adder_announced(), 1);
    EXPECT_EQ(frameNow(), expectedFrame(1, 15));
    EXPECT_EQ(adder_to_end(), 0) << "nothing left to go to";
    ASSERT_GT(adder_to_start(), 0);
    EXPECT_GT(adder_play_or_pause(), -1);
    EXPECT_EQ(adder_is_playing(), 1);
    EXPECT_EQ(adder_toggle_timing_gate(m22), 0);
    pressBackToStart();
}

// The page's address sets a state as the window's --a and --b do.
TEST(WebApi, operandsAreReadAsTheWindowReadsThemAndSetAtOnce)
{
    pressBackToStart();
    const auto read = [](const char* name, const char* value) {
        putText(0, name);
        putText(1, value);
        const int operand = adder_read_operand();
        return std::pair<int, std::string>(operand, adder_last_refusal());
    };
    EXPECT_EQ(read("a", "9"), (std::pair<int, std::string>(9, "")));
    EXPECT_EQ(read("b", "15"), (std::pair<int, std::string>(15, "")));
    EXPECT_EQ(read("a", "16"), (std::pair<int, std::string>(ADDER_BAD_CONTROL, "a: '16' is not a number from 0 to 15")));
    EXPECT_EQ(read("b", "").first, ADDER_BAD_CONTROL);
    EXPECT_EQ(read("b", " 1").first, ADDER_BAD_CONTROL);

    EXPECT_EQ(adder_set_operands(16, 0), ADDER_BAD_CONTROL);
    EXPECT_EQ(adder_set_operands(0, -1), ADDER_BAD_CONTROL);
    EXPECT_EQ(frameNow(), expectedFrame(0, 0));
    EXPECT_GT(adder_set_operands(9, 6), 0);
    EXPECT_EQ(shownNow(), (Shown{expectedFrame(9, 6), shownNow().captions}));
    EXPECT_STREQ(adder_readout_summary(), "A: 9, B: 6, sum: 15");
    EXPECT_EQ(adder_announced(), 0) << "a state set is no press";
    pressBackToStart();
}

// The gate numbered as the page numbers them, by the name of its output.
int gateNamed(std::string_view name)
{
    for (int gate = 1; gate <= adder_gate_count(); ++gate)
        if (name == adder_gate_name(gate))
            return gate;
    return 0;
}

// The frame the window shows of an exercise at `task`, the answer hidden.
std::vector<std::uint8_t> expectedTaskFrame(session::ExerciseView hiding, const session::ExerciseTask& task)
{
    session::ViewOptions views;
    views.exercise = hiding;
    session::PressSession window(views);
    window.setTask(task);
    return expectedFrame(window.panel(), window.view());
}

// An exercise on the page: the task's sum hidden, the prediction in the
// sum readouts, every button but the task's locked; the check shows the
// answer's frame, marks each prediction and counts the task in the tally.
TEST(WebApi, anExerciseHidesTheAnswerTakesThePredictionAndChecksIt)
{
    pressBackToStart();
    EXPECT_EQ(adder_exercise_set_task(3, 15, 3), 0) << "the view is off";
    EXPECT_EQ(adder_is_predicting(), 0);

    ASSERT_EQ(setViewOption("exercise", nullptr), "");
    EXPECT_STREQ(adder_views_query(), "exercise");
    EXPECT_EQ(adder_is_predicting(), 1);
    EXPECT_STREQ(adder_exercise_task_text(), "What is A = 0 plus B = 0? Predict the sum bits.");
    ASSERT_GT(adder_exercise_set_task(3, 15, 3), 0);
    EXPECT_EQ(frameNow(), expectedTaskFrame(session::ExerciseView::HideSum, {3, 15, 3}));
    EXPECT_NE(frameNow(), expectedFrame(3, 15)) << "the sum wires are hidden";
    EXPECT_STREQ(adder_exercise_task_text(),
                 "From A = 3, B = 15, what does pressing A bit 1 show? Predict the sum bits.");
    EXPECT_STREQ(adder_label_caption(circuit::kLabelSum), "?");
    EXPECT_STREQ(adder_exercise_verdict_text(), "");
    EXPECT_EQ(adder_press(1), 0) << "another button is locked";
    EXPECT_STREQ(adder_locked_press_text(), "Predict first: the buttons wait for the check. Press A bit 1 to check.");

    EXPECT_STREQ(adder_label_meaning(9), "sum bit 4");
    // A prediction is held in the readouts: no pixel of the drawing changes.
    EXPECT_EQ(adder_cycle_sum_bit(4), 0);
    EXPECT_EQ(adder_cycle_sum_bit(4), 0);
    EXPECT_STREQ(adder_label_caption(9), "1");
    EXPECT_EQ(adder_predict_sum(16), 0);
    EXPECT_STREQ(adder_label_caption(circuit::kLabelSum), "16");
    EXPECT_STREQ(adder_label_caption(circuit::kLabelSumBit0), "0");
    const int c3 = gateNamed("C3");
    const int n10 = gateNamed("N1_0");
    EXPECT_EQ(adder_cycle_gate_prediction(c3), 0);
    EXPECT_EQ(adder_cycle_gate_prediction(c3), 1);
    EXPECT_EQ(adder_cycle_gate_prediction(n10), 0);
    EXPECT_EQ(adder_cycle_gate_prediction(n10), 1);  // wrong: A0 = B0 = 1 after the press
    EXPECT_EQ(adder_gate_prediction(c3), 1);
    EXPECT_EQ(adder_gate_prediction(gateNamed("S0")), ADDER_NOT_PREDICTED);
    EXPECT_EQ(adder_sum_bit_mark(0), ADDER_NOT_PREDICTED) << "not checked yet";

    ASSERT_GT(adder_press(3), 0) << "the task's own button checks";
    EXPECT_STREQ(adder_locked_press_text(), "");
    EXPECT_EQ(adder_is_predicting(), 0);
    EXPECT_EQ(adder_announced(), 1);
    EXPECT_EQ(frameNow(), expectedFrame(1, 15));
    EXPECT_STREQ(adder_label_caption(circuit::kLabelSum), "16");
    EXPECT_STREQ(adder_exercise_verdict_text(), "6 of 7 right. N1_0 is 0, not 1.");
    EXPECT_STREQ(adder_exercise_tally_text(), "0 of 1 right");
    EXPECT_EQ(adder_sum_bit_mark(4), 1);
    EXPECT_EQ(adder_gate_mark(c3), 1);
    EXPECT_EQ(adder_gate_mark(n10), 0);
    EXPECT_EQ(adder_gate_mark(gateNamed("S0")), ADDER_NOT_PREDICTED);
    EXPECT_EQ(adder_cycle_sum_bit(0), 0);
    EXPECT_STREQ(adder_label_caption(circuit::kLabelSumBit0), "0") << "a checked task takes no more predictions";
    EXPECT_EQ(adder_predict_sum(3), ADDER_BAD_CONTROL);
    EXPECT_EQ(adder_check_prediction(), 0);

    // A random task, as session::taskFrom makes it from the page's bits.
    for (const std::uint32_t bits : {0u, 0x12345678u, 0xffffffffu}) {
        ASSERT_GT(adder_exercise_next(bits), 0);
        const session::ExerciseTask task = session::taskFrom(bits);
        EXPECT_STREQ(adder_exercise_task_text(), session::exerciseTaskText(task, nand_adder::englishText).c_str());
        EXPECT_EQ(frameNow(), expectedTaskFrame(session::ExerciseView::HideSum, task));
        EXPECT_EQ(adder_is_predicting(), 1);
    }
    ASSERT_GT(adder_exercise_set_task(7, 1, 0), 0);
    ASSERT_EQ(adder_predict_sum(8), 0);
    ASSERT_GT(adder_check_prediction(), 0);
    EXPECT_STREQ(adder_exercise_verdict_text(), "5 of 5 right.");
    EXPECT_STREQ(adder_exercise_tally_text(), "1 of 2 right");

    // Operands set under an open prediction are a new task, their sum hidden.
    ASSERT_GT(adder_exercise_next(0), 0);
    ASSERT_GT(adder_set_operands(9, 6), 0);
    EXPECT_STREQ(adder_exercise_task_text(), "What is A = 9 plus B = 6? Predict the sum bits.");
    EXPECT_STREQ(adder_label_caption(circuit::kLabelSum), "?");

    // Hiding every level, and the worst case as a task.
    ASSERT_EQ(setViewOption("exercise", "all"), "");
    EXPECT_STREQ(adder_views_query(), "exercise=all");
    ASSERT_GT(adder_play_worst_case(), 0);
    const session::ExerciseTask worst{session::kWorstCase.a, session::kWorstCase.b, session::kWorstCase.button};
    EXPECT_EQ(frameNow(), expectedTaskFrame(session::ExerciseView::HideAll, worst));
    EXPECT_EQ(adder_is_playing(), 0);
    ASSERT_GT(adder_check_prediction(), 0);
    EXPECT_STREQ(adder_exercise_verdict_text(), "Nothing was predicted.");
    EXPECT_EQ(adder_is_playing(), 1) << "the check plays the press as gate delays";
    ASSERT_GT(adder_to_end(), 0);
    EXPECT_EQ(frameNow(), expectedFrame(1, 15));

    for (const auto& [a, b, button] : {std::tuple(16, 0, 0), std::tuple(0, -1, 0), std::tuple(0, 0, 9)})
        EXPECT_EQ(adder_exercise_set_task(a, b, button), ADDER_BAD_CONTROL);
    for (const int bad : {-1, 5})
        EXPECT_EQ(std::pair(adder_cycle_sum_bit(bad), adder_sum_bit_mark(bad)),
                  std::pair(ADDER_BAD_CONTROL, ADDER_BAD_CONTROL));
    EXPECT_EQ(adder_cycle_gate_prediction(33), ADDER_BAD_CONTROL);
    pressBackToStart();
    EXPECT_EQ(adder_is_predicting(), 0);
}

}  // namespace
