// The browser edition's module, built natively: the C interface hands the
// page the core presenter's updates as JSON, every state reached by presses
// shows what a full paint of the same panel shows, in RGBA byte order, and
// bad numbers are refused and change nothing. The page's presenter
// (web::PagePresenter) is tried on fresh instances: what each move says is
// what the core's presenter says, an open prediction reveals nothing, and
// the views menu, the address, gate delays and exercises as the page gets them.
#include "test_support.h"

#include "adder_api.h"
#include "json_value.h"
#include "json_writer.h"
#include "page_presenter.h"

#include "circuit/readouts.h"
#include "schematic/timing_diagram.h"
#include "session/presenter.h"
#include "session/views_menu.h"
#include "waveforms/csv.h"
#include "waveforms/timeline.h"
#include "waveforms/vcd.h"
#include "waveforms/wavejson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using testing_support::OwnedFrame;
using testing_support::panelAt;

namespace {

// Drives the page's module in two ways and holds both against the core. The first tests call the
// adder_ functions, which share one module state that adder_start sets up; the later ones give
// each test, or each case, its own TestPage with its own presenter and pixels. Each move returns a
// JSON update, which is parsed and compared with what the core's presenter, painter or tables give
// for the same move. Pixels are compared as RGBA bytes with a full paint, and an update's areas
// must cover whatever changed. Updates may leave out what did not change, so the helpers treat a
// missing part as no news.
constexpr int kWidth = schematic::kDrawingWidth;
constexpr int kHeight = schematic::kDrawingHeight;
// Four bytes a pixel and no padding between rows. The widening to size_t comes first, so the
// product is not worked out in int.
constexpr std::size_t kFrameBytes = std::size_t(kWidth) * kHeight * 4;

using Bytes = std::vector<std::uint8_t>;

// The desktop's frame of `panel` in `view` as RGBA bytes.
Bytes expectedFrame(const circuit::Panel& panel, const schematic::View& view = {})
{
    // Painted in the painter's default pixel order and then unpacked colour by colour, so the
    // expected bytes do not depend on the RGBA painting under test.
    const OwnedFrame core;
    schematic::paintSchematic(core.frame(), panel, view);
    Bytes rgba;
    rgba.reserve(kFrameBytes);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const schematic::Rgb colour = core.at(x, y);
            // Alpha is 255 throughout: a pixel the module left transparent would show as a
            // difference.
            rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, 255});
        }
    return rgba;
}

Bytes expectedFrame(int a, int b) { return expectedFrame(panelAt(a, b)); }

// Byte i belongs to pixel i / 4, so with i = 4 * kWidth + 5 the pixel is kWidth + 1 and the answer
// is (1, 1). `expected` must be at least as long as `actual`, since the loop runs over the length
// of `actual` alone.
std::string firstDifference(const Bytes& actual, const Bytes& expected)
{
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i])
            return "first at (" + std::to_string(i / 4 % kWidth) + ", " + std::to_string(i / 4 / kWidth) + ")";
    return "none";
}

// Every pixel that differs between `before` and `after` lies in one of the
// update's areas.
void expectChangesInsideAreas(const Bytes& before, const Bytes& after, const JsonValue& areas)
{
    for (std::size_t p = 0; p < after.size() / 4; ++p) {
        // Compares the four bytes of a pixel at once, so a change in alpha alone counts as well.
        if (std::memcmp(&after[4 * p], &before[4 * p], 4) == 0)
            continue;
        const int x = int(p % kWidth);
        const int y = int(p / kWidth);
        bool inside = false;
        // The areas come as one flat list, four numbers each: left, top, width, height. Right and
        // bottom edges are outside: 10, 20, 5, 3 covers x from 10 to 14 and y from 20 to 22. An
        // empty list covers nothing, so then no pixel may have changed.
        for (std::size_t i = 0; i + 3 < areas.size() && !inside; i += 4)
            inside = x >= areas[i].integer() && y >= areas[i + 1].integer()
                && x < areas[i].integer() + areas[i + 2].integer()
                && y < areas[i + 1].integer() + areas[i + 3].integer();
        // ASSERT returns from this helper only: the first stray pixel is reported and the calling
        // test goes on.
        ASSERT_TRUE(inside) << "pixel " << x << ", " << y << " changed outside the update's areas";
    }
}

// The caption of `label` in an update, if it came.
std::optional<std::string> labelIn(const JsonValue& update, int label)
{
    // Each item is a pair of label number and caption. No value means that the update did not send
    // this label, which is not the same as an empty caption.
    if (update.has("labels"))
        for (const JsonValue& item : update["labels"].items)
            if (item[0].integer() == label)
                return item[1].text();
    return std::nullopt;
}

// The index in kViewsMenu of the entry of `command` (with `value`).
int entryOf(session::ViewsCommand command, int value = 0)
{
    // The command alone does not settle the entry: the number views, for one, share
    // ViewsCommand::Numbers and differ in their value, 0 for unsigned, 1 for signed and 2 for hex.
    for (std::size_t i = 0; i < session::kViewsMenu.size(); ++i)
        if (session::kViewsMenu[i].command == command && session::kViewsMenu[i].value == value)
            return int(i);
    // Marks the test as failed but lets it go on with entry 0, so failures after this one may be
    // mere consequences.
    ADD_FAILURE() << "no such entry";
    return 0;
}

// A page of its own: a fresh presenter with its frame and timing pixels.
struct TestPage {
    // The two pixel buffers stand before the presenter because members are initialised in the
    // order of their declaration, and the presenter is given pointers to memory that must exist by
    // then. Neither vector may be resized later, as that could move the memory the presenter
    // paints into.
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(std::size_t(kWidth) * kHeight);
    // Room for the largest diagram from the start, so any smaller one fits in without a new
    // buffer.
    std::vector<std::uint32_t> timing
        = std::vector<std::uint32_t>(std::size_t(web::kLargestTimingDiagram.width) * web::kLargestTimingDiagram.height);
    web::PagePresenter presenter{{pixels.data(), kWidth, kHeight, kWidth, schematic::PixelOrder::RgbaBytes}, timing};

    Bytes frame() const
    {
        // Read as bytes in memory order, which is how the page sees them, whatever the byte order
        // of the machine's words. The result is a copy, so a frame taken before a move stays as it
        // was.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels.data());
        return {bytes, bytes + kFrameBytes};
    }
    // The address's parts given as (name, value or none), in the query;
    // a and b in the fragment.
    JsonValue start(const std::vector<std::pair<std::string, std::optional<std::string>>>& query = {}, int a = 0,
                    int b = 0)
    {
        // The address has to be read before start(), which builds the first update from what was
        // read. The last argument tells the fragment (true) from the query (false).
        for (const auto& [name, value] : query)
            presenter.readAddressPart(name, value, false);
        // The operands are always given, 0 + 0 by default, and as text, so they take the same way
        // through the presenter as a real address.
        presenter.readAddressPart("a", std::to_string(a), true);
        presenter.readAddressPart("b", std::to_string(b), true);
        return parseJson(presenter.start());
    }
    JsonValue choose(session::ViewsCommand command, bool on = true, int value = 0)
    {
        // The table's index is looked up here, so a reordered menu does not break the tests that
        // name a command.
        return parseJson(presenter.choose(entryOf(command, value), on));
    }
};

// ---- the C interface ----

Bytes frameNow() { return {adder_frame_rgba(), adder_frame_rgba() + kFrameBytes}; }

// Walks through all 256 pairs of operands by presses alone and compares each frame with a full
// paint. A repaint that leaves something stale shows up at the first press that causes it.
TEST(WebApi, everyStateByPressesEqualsAFullPaintInRgbaOrder)
{
    // Sets the shared module to 0 + 0; the walk below counts its state from there.
    const JsonValue started = parseJson(adder_start());
    ASSERT_EQ(frameNow(), expectedFrame(0, 0));
    EXPECT_EQ(started["address"].text(), "a=0&b=0");
    // A Gray code walk: state bit p (B0..B3, then A0..A3) is Button(8 - p).
    int state = 0;
    // i ^ (i >> 1) differs from the value before in exactly one bit, so one press leads from each
    // state to the next: 1, 3, 2, 6 for i = 1 to 4, which are Buttons 8, 7, 8 and 6. With the
    // start state, the 255 steps meet every state once.
    for (int i = 1; i < 256; ++i) {
        const int next = i ^ (i >> 1);
        int bit = 0;
        // Finds the one bit that differs: from 2 to 6 the difference is 4, and 4 >> 2 is 1, so bit
        // is 2. The loop ends only because the two states do differ.
        while (((state ^ next) >> bit) != 1)
            ++bit;
        const Bytes before = frameNow();
        const JsonValue update = parseJson(adder_press(8 - bit, 0));
        state = next;
        // The upper four bits are A, the lower four B: state 6 is A = 0, B = 6.
        const int a = state >> 4;
        const int b = state & 15;
        const Bytes after = frameNow();
        const Bytes expected = expectedFrame(a, b);
        ASSERT_EQ(after, expected) << "A = " << a << ", B = " << b << ": " << firstDifference(after, expected);
        // The page uploads only the changed areas: they hold every changed pixel.
        expectChangesInsideAreas(before, after, update["areas"]);
        // The sum label has to come with each press: one flipped bit changes a + b by 1, 2, 4 or
        // 8, so the caption is never the old one, and a label left out fails here.
        EXPECT_EQ(labelIn(update, circuit::kLabelSum), std::to_string(a + b));
        EXPECT_EQ(update["address"].text(), "a=" + std::to_string(a) + "&b=" + std::to_string(b));
    }
}

TEST(WebApi, badNumbersAreRefusedAndChangeNothing)
{
    parseJson(adder_start());
    for (const int button : {2, 8, 6})
        ASSERT_NE(adder_press(button, 0), nullptr);
    const Bytes before = frameNow();
    for (const int bad : {0, 9, -1, INT_MAX, INT_MIN})
        EXPECT_EQ(adder_press(bad, 0), nullptr) << bad;
    for (const int bad : {0, 33, -1, INT_MAX, INT_MIN}) {
        EXPECT_EQ(adder_toggle_timing_gate(bad), nullptr) << bad;
        EXPECT_EQ(adder_cycle_gate(bad), nullptr) << bad;
    }
    for (const int bad : {-1, session::kSumBitCount, INT_MAX, INT_MIN})
        EXPECT_EQ(adder_cycle_sum_bit(bad), nullptr) << bad;
    for (const int bad : {-1, int(session::kViewsMenu.size()), INT_MAX, INT_MIN})
        EXPECT_EQ(adder_choose(bad, 1), nullptr) << bad;
    EXPECT_EQ(adder_press(1, 2), nullptr) << "focus_moved is 0 or 1";
    EXPECT_EQ(adder_choose(0, 2), nullptr);
    EXPECT_EQ(adder_choose(0, -1), nullptr);
    EXPECT_EQ(adder_set_operands(16, 0), nullptr);
    EXPECT_EQ(adder_set_operands(0, -1), nullptr);
    EXPECT_EQ(adder_text_in(2, 1), nullptr);
    EXPECT_EQ(adder_text_in(-1, 1), nullptr);
    EXPECT_EQ(adder_text_in(0, -1), nullptr);
    EXPECT_EQ(adder_address_part(2, 0), -1);
    EXPECT_EQ(adder_address_part(0, 2), -1);
    for (const int bad : {-1, 3, INT_MAX, INT_MIN})
        EXPECT_EQ(adder_waveform(bad), nullptr) << bad;
    EXPECT_EQ(frameNow(), before);
    // And the next good press carries on from the same state: A = 4, B = 5 - 1.
    const JsonValue update = parseJson(adder_press(8, 0));
    EXPECT_EQ(labelIn(update, circuit::kLabelSum), "8");
    EXPECT_EQ(frameNow(), expectedFrame(4, 4));
}

// A value longer than the slot, handed in as the page hands it (its first
// ADDER_TEXT_IN_BYTES bytes, told its whole length): refused as the whole
// value is, and a refusal quoting its end shows whole characters and that
// it goes on, as the command line's does.
TEST(WebApi, aValueLongerThanItsSlotIsQuotedAsCutShort)
{
    const auto handIn = [](int slot, const std::string& text) {
        char* slotText = adder_text_in(slot, int(text.size()));
        ASSERT_NE(slotText, nullptr);
        std::copy_n(text.data(), std::min<std::size_t>(text.size(), ADDER_TEXT_IN_BYTES), slotText);
    };
    std::string tasks;
    for (int i = 0; i < 24; ++i)
        tasks += "15+15:A1,";
    std::string euros;
    for (int i = 0; i < 60; ++i)
        euros += "\u20ac";
    const std::string noTask = " is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)";
    struct Case {
        std::string name;
        std::string value;
        std::string notice;
    };
    for (const Case& c : {
             Case{"tasks", tasks + euros,
                  "Left off: tasks: '" + euros.substr(0, std::size_t(13) * 3) + "\u2026'" + noTask},
             Case{"tasks", tasks + std::string(60, 'x'),
                  "Left off: tasks: '" + std::string(40, 'x') + "\u2026'" + noTask},
             Case{"slow", std::string(300, '1'),
                  "Left off: slow: '" + std::string(40, '1')
                      + "\u2026' is not a number of milliseconds from 10 to 2000"},
             Case{"lang", std::string(100000, 'x'),
                  "Left off: lang: '" + std::string(40, 'x') + "\u2026' is not one of en, cs"},
         }) {
        handIn(0, c.name);
        handIn(1, c.value);
        EXPECT_EQ(adder_address_part(1, 0), 0) << c.name;
        EXPECT_EQ(parseJson(adder_start())["notice"].text(), c.notice);
    }
}

// The page's tables are the core's: the buttons' names and places, the
// labels' looks, the gates and stages, and the views menu's entries with
// their words as a page shows them (no accelerator marks) and their keys.
TEST(WebApi, thePagesTablesAreTheCores)
{
    const JsonValue page = parseJson(adder_page());
    EXPECT_EQ(page["textInBytes"].integer(), ADDER_TEXT_IN_BYTES);
    EXPECT_EQ(std::pair(page["width"].integer(), page["height"].integer()), std::pair(kWidth, kHeight));
    ASSERT_EQ(page["buttons"].size(), std::size_t(circuit::kButtonCount));
    const char* const names[]
        = {"A bit 3", "A bit 2", "A bit 1", "A bit 0", "B bit 3", "B bit 2", "B bit 1", "B bit 0"};
    for (int button = 1; button <= circuit::kButtonCount; ++button) {
        const JsonValue& look = page["buttons"][std::size_t(button - 1)];
        EXPECT_EQ(look["name"].text(), names[button - 1]);
        EXPECT_EQ(look["operand"].text(), std::string(1, names[button - 1][0]));
    }
    EXPECT_EQ(page["buttons"][0]["left"].integer(), 24);
    EXPECT_EQ(page["buttons"][7]["top"].integer(), 400);
    ASSERT_EQ(page["labels"].size(), std::size_t(circuit::kLabelCount));
    const JsonValue& sum = page["labels"][12];
    EXPECT_EQ(std::tuple(sum["left"].integer(), sum["top"].integer(), sum["readout"].truth(), sum["read"].truth()),
              std::tuple(688, 364, true, true));
    EXPECT_FALSE(page["labels"][0]["readout"].truth()) << "\"A\" is in the window's text colour";
    EXPECT_FALSE(page["labels"][0]["read"].truth()) << "\"A\" says what the drawing shows";
    for (int bit = 0; bit < session::kSumBitCount; ++bit)
        EXPECT_EQ(page["labels"][std::size_t(circuit::kLabelSumBit0 - 1 + bit)]["sumBit"].integer(), bit);
    EXPECT_FALSE(sum.has("sumBit"));

    ASSERT_EQ(page["gates"].size(), std::size_t(circuit::kGateCount));
    EXPECT_EQ(page["gates"][0]["name"].text(), "N1_0");
    EXPECT_EQ(page["gates"][31]["name"].text(), "C3");
    EXPECT_EQ(page["gates"][31]["stage"].integer(), 3);
    EXPECT_EQ(page["stages"].texts(),
              (std::vector<std::string>{
                  "Stage 0, half adder of A0 and B0", "Stage 1, full adder of A1, B1 and the carry C0",
                  "Stage 2, full adder of A2, B2 and the carry C1", "Stage 3, full adder of A3, B3 and the carry C2"}));

    ASSERT_EQ(page["menu"].size(), session::kViewsMenu.size());
    for (std::size_t i = 0; i < session::kViewsMenu.size(); ++i) {
        const session::ViewsMenuEntry& entry = session::kViewsMenu[i];
        const JsonValue& shown = page["menu"][i];
        SCOPED_TRACE(i);
        EXPECT_EQ(shown["words"].text(), session::wordsOf(entry, nand_adder::englishText, false));
        EXPECT_EQ(shown["words"].text().find('&'), std::string::npos);
        EXPECT_EQ(shown["value"].integer(), entry.value);
        std::vector<std::string> keys;
        for (const std::string_view key : entry.keys)
            if (!key.empty())
                keys.emplace_back(key);
        EXPECT_EQ(shown["keys"].texts(), keys);
    }
    EXPECT_EQ(page["menu"][0]["words"].text(), "Slow motion");
    EXPECT_EQ(page["menu"][1]["words"].text(), "50 ms per step");
    EXPECT_EQ(page["menu"][std::size_t(entryOf(session::ViewsCommand::PlayOrPause))]["command"].text(), "play");
}

TEST(WebApi, aClickOnTheDrawingPicksTheGateUnderIt)
{
    // Takes the gate's place from the drawing, then clicks four pixels in from the corner of its
    // frame, so the test follows the gate when the layout moves.
    const schematic::Rect m22 = schematic::gateFrameBox(circuit::Net::M2_2);
    const int gate = adder_gate_at(m22.x + 4, m22.y + 4);
    ASSERT_GT(gate, 0);
    // The answer counts from 1 and the list from 0, hence gate - 1; without the ASSERT above, a
    // miss (0) would index far out of the list.
    EXPECT_EQ(parseJson(adder_page())["gates"][std::size_t(gate - 1)]["name"].text(), "M2_2");
    EXPECT_EQ(adder_gate_at(0, 0), 0);
}

// Whatever a text holds, the page reads it back as it was: quotes,
// backslashes and control codes escaped, every other byte as it is.
TEST(WebApi, jsonTextsReadBackAsWritten)
{
    using namespace std::string_literals;
    web::JsonWriter json;
    // The s suffix keeps the text with the NUL whole; as a plain literal it would end at the NUL
    // and the case would test nothing special.
    const std::vector<std::string> texts{
        "",           "plain",   "say \"hi\"",        "back\\slash", "line\nbreak\ttab",
        "nul \0 in"s, "\x1b[2K", "Sčítačka 4-bitová", "\x7f"};
    json.beginObject();
    json.key("texts");
    json.beginArray();
    for (const std::string& text : texts)
        json.string(text);
    json.endArray();
    json.key("numbers");
    json.beginArray();
    // The two ends of int test the minus sign and the longest numbers; the parser's double holds
    // both exactly.
    for (const int number : {0, -1, 740, INT_MAX, INT_MIN})
        json.number(number);
    json.endArray();
    json.key("yes");
    json.boolean(true);
    json.endObject();
    // Declared outside the macro, since the parsed tree is needed after it. On failure the raw
    // text is printed.
    JsonValue read;
    ASSERT_NO_THROW(read = parseJson(json.text())) << json.text();
    EXPECT_EQ(read["texts"].texts(), texts);
    // The word must stand right after its opening quote, unescaped: with the quote at p - 1 the
    // word is at p, so both sides are p. If neither is found, the left side is npos and the right
    // side wraps round to 0, so the check still fails.
    EXPECT_EQ(json.text().find("Sčítačka"), json.text().find("\"Sčítačka") + 1) << "UTF-8 goes out as it is";
    std::vector<int> numbers;
    for (const JsonValue& number : read["numbers"].items)
        numbers.push_back(number.integer());
    EXPECT_EQ(numbers, (std::vector<int>{0, -1, 740, INT_MAX, INT_MIN}));
    EXPECT_TRUE(read["yes"].truth());
}

// ---- the page's presenter ----

// What each move says is what the core's presenter says for the same move,
// line for line, in order: the two walk the same moves side by side.
TEST(PagePresenter, eachMoveSaysThePresentersLines)
{
    using session::ViewsCommand;
    struct Move {
        const char* name;
        std::function<JsonValue(TestPage&)> page;
        std::function<session::Update(session::Presenter&)> core;
    };
    session::ViewOptions exercise;
    exercise.exercise = session::ExerciseView::HideSum;
    session::ViewOptions signedNumbers;
    signedNumbers.numbers = circuit::NumberView::Signed;
    const std::vector<Move> moves{
        {"operands 8 + 0", [](TestPage& p) { return parseJson(p.presenter.setOperands(8, 0)); },
         [](session::Presenter& p) { return p.setOperands(8, 0); }},
        {"Space on A bit 0", [](TestPage& p) { return parseJson(p.presenter.press(4, false)); },
         [](session::Presenter& p) { return p.press(4); }},
        {"a click on B bit 0 that brought the focus", [](TestPage& p) { return parseJson(p.presenter.press(8, true)); },
         [](session::Presenter& p) { return p.press(8, true); }},
        {"signed numbers", [](TestPage& p) { return p.choose(ViewsCommand::Numbers, true, 1); },
         [signedNumbers](session::Presenter& p) { return p.setViews(signedNumbers); }},
        {"to 7 + 0", [](TestPage& p) { return parseJson(p.presenter.setOperands(7, 0)); },
         [](session::Presenter& p) { return p.setOperands(7, 0); }},
        {"B bit 0 with its overflow", [](TestPage& p) { return parseJson(p.presenter.press(8, false)); },
         [](session::Presenter& p) { return p.press(8); }},
        {"unsigned again", [](TestPage& p) { return p.choose(ViewsCommand::Numbers, true, 0); },
         [](session::Presenter& p) { return p.setViews({}); }},
        {"the exercise", [](TestPage& p) { return p.choose(ViewsCommand::Exercise); },
         [exercise](session::Presenter& p) { return p.setViews(exercise); }},
        {"a press that waits", [](TestPage& p) { return parseJson(p.presenter.press(1, false)); },
         [](session::Presenter& p) { return p.press(1); }},
        {"sum bit 3", [](TestPage& p) { return parseJson(p.presenter.cycleSumBit(3)); },
         [](session::Presenter& p) { return p.cycleSumBit(3); }},
        {"a sum out of range", [](TestPage& p) { return parseJson(p.presenter.typeSum("32")); },
         [](session::Presenter& p) { return p.typeSum("32"); }},
        {"a sum", [](TestPage& p) { return parseJson(p.presenter.typeSum("8")); },
         [](session::Presenter& p) { return p.typeSum("8"); }},
        {"gate C2", [](TestPage& p) { return parseJson(p.presenter.cycleGate(circuit::Net::C2)); },
         [](session::Presenter& p) { return p.cycleGate(circuit::Net::C2); }},
        {"the check", [](TestPage& p) { return parseJson(p.presenter.check("")); },
         [](session::Presenter& p) { return p.check(); }},
        {"the next task", [](TestPage& p) { return parseJson(p.presenter.nextTask(0x4f3)); },
         [](session::Presenter& p) { return p.nextTask(0x4f3); }},
        {"a typed sum checked by the task's button",
         [](TestPage& p) {
             p.presenter.typeSum("16");
             return parseJson(p.presenter.press(4, false));
         },
         [](session::Presenter& p) {
             p.typeSum("16");
             return p.press(4);
         }},
        {"the exercise off", [](TestPage& p) { return p.choose(ViewsCommand::Exercise, false); },
         [](session::Presenter& p) { return p.setViews({}); }},
        {"the worst case", [](TestPage& p) { return p.choose(ViewsCommand::WorstCase); },
         [](session::Presenter& p) { return p.playWorstCase(); }},
        {"paused", [](TestPage& p) { return p.choose(ViewsCommand::PlayOrPause); },
         [](session::Presenter& p) { return p.playOrPause(); }},
        {"a step forward", [](TestPage& p) { return p.choose(ViewsCommand::StepForward); },
         [](session::Presenter& p) { return p.stepForward(); }},
        {"to the end", [](TestPage& p) { return p.choose(ViewsCommand::ToEnd); },
         [](session::Presenter& p) { return p.toEnd(); }},
    };
    TestPage page;
    page.start();
    session::Presenter core(nand_adder::englishText);
    std::vector<std::string> heard;
    for (const Move& move : moves) {
        const JsonValue update = move.page(page);
        const session::Update expected = move.core(core);
        EXPECT_EQ(update["spoken"].texts(), expected.spoken) << move.name;
        for (const std::string& line : update["spoken"].texts())
            heard.push_back(line);
    }
    // The lines the window says, word for word, among them.
    const std::string overflow = "B bit 0 is 1. A 7 plus B 1 equals -8. 7 + 1 = -8: overflow, the carry into bit 3 "
                                 "differs from the carry out";
    for (const std::string& line :
         {std::string("A bit 0 is 1. A 9 plus B 0 equals 9."), std::string("B bit 0: A 9 plus B 1 equals 10."),
          overflow, std::string("What is A = 7 plus B = 1? Predict the sum bits."),
          std::string("'32' is not a sum from 0 to 31."), std::string("this task: 5 of 6 right. C2 is 1, not 0."),
          std::string("all tasks so far: 0 of 1 right"), std::string("C2: predicted 0"),
          std::string("A bit 1 is 0. A 1 plus B 15 equals 16.")})
        EXPECT_NE(std::find(heard.begin(), heard.end(), line), heard.end()) << line;
}

// With a prediction open nothing tells what the drawing hides: no gate's
// hidden level, no sum readout, no overflow line, no timing diagram; in
// both kinds of task, signed, with gate delays on.
TEST(PagePresenter, anOpenPredictionRevealsNothing)
{
    using Query = std::vector<std::pair<std::string, std::optional<std::string>>>;
    // Three ways into an exercise: the sum hidden, all hidden with signed numbers, and the sum
    // hidden with gate delays on, where a timing diagram could give the answer away.
    for (const Query& query : {Query{{"exercise", std::nullopt}}, Query{{"exercise", "all"}, {"numbers", "signed"}},
                               Query{{"delays", std::nullopt}, {"numbers", "signed"}, {"exercise", "sum"}}}) {
        const std::string named = query.front().first + (query.size() > 1 ? " and more" : "");
        TestPage page;
        // 7 + 1 is chosen because as signed numbers it overflows, so there is an overflow line
        // that could slip out.
        const JsonValue started = page.start(query, 7, 1);
        const auto check = [&named](const JsonValue& update, const std::string& when) {
            SCOPED_TRACE(std::string(named).append(", ").append(when));
            // Parts that an update leaves out tell nothing, so each check runs only if its part
            // came.
            if (update.has("gates")) {
                for (const JsonValue& gate : update["gates"].items) {
                    const std::string& text = gate[1].text();
                    // The gates whose level would give a sum bit away: those whose text begins
                    // with S, and the last carry, C3. Their text must show a question mark for the
                    // output.
                    if (text.starts_with('S') || text.starts_with("C3")) {
                        EXPECT_NE(text.find("output ?"), std::string::npos) << text;
                    }
                }
            }
            // Labels 5 to 9 are the sum bits 0 to 4, and 13 is the whole sum.
            for (const int label : {5, 6, 7, 8, 9, 13}) {
                if (const std::optional<std::string> caption = labelIn(update, label)) {
                    EXPECT_EQ(*caption, "?") << label;
                }
            }
            if (update.has("overflow")) {
                EXPECT_EQ(update["overflow"].text(), "");
            }
            // A width of 0 is how an update says that there is no diagram to show.
            if (update.has("timing")) {
                EXPECT_EQ(update["timing"]["width"].integer(), 0);
            }
            for (const std::string& line : update["spoken"].texts())
                EXPECT_EQ(line.find("overflow"), std::string::npos) << line;
        };
        // Without these the checks could pass on a page where no prediction is open, or on an
        // update that sent no gates at all.
        ASSERT_TRUE(started["exercise"]["predicting"].truth());
        ASSERT_EQ(started["gates"].size(), std::size_t(circuit::kGateCount));
        check(started, "started");
        // Read without asking has() first, so the start must send the overflow line, empty; a
        // missing field throws.
        EXPECT_EQ(started["overflow"].text(), "");
        // A new task, and the worst case as one, with gate delays on.
        check(parseJson(page.presenter.nextTask(0x4f3)), "next task");
        check(page.choose(session::ViewsCommand::WorstCase), "the worst case");
        // The worst case has become a task and did not play, so the prediction is still open when
        // the check comes.
        EXPECT_TRUE(page.presenter.presenter().session().isPredicting());
        const JsonValue checked = parseJson(page.presenter.check(""));
        EXPECT_FALSE(checked["exercise"]["predicting"].truth());
    }
}

// The page keeps the gates' texts the updates bring: whatever the moves
// (presses, playback steps, views, exercise moves), what it holds is what
// the presenter says of each gate now, hidden levels as "?".
TEST(PagePresenter, theGatesTextsSentFollowEveryMove)
{
    using session::ViewsCommand;
    TestPage page;
    // Starts with empty texts; the first update has to fill in all the gates, or the comparison
    // after the first move fails.
    std::vector<std::string> held(circuit::kGateCount);
    // Keeps the texts as the page would: overwrite the gates that came, leave the rest. The gate's
    // number in an update counts from 1.
    const auto take = [&held](const JsonValue& update) {
        if (update.has("gates"))
            for (const JsonValue& gate : update["gates"].items)
                held[std::size_t(gate[0].integer() - 1)] = gate[1].text();
    };
    take(page.start());
    // A fixed seed: mt19937 gives the same numbers on each run, so a failure can be repeated.
    std::mt19937 random(11);
    // Moves that do not fit the moment are left in on purpose, such as a check with no prediction
    // open or an advance with nothing playing; they too must leave the texts right.
    const std::vector<std::function<JsonValue()>> moves{
        [&] { return parseJson(page.presenter.press(int(random() % 8) + 1, false)); },
        [&] { return parseJson(page.presenter.advance()); },
        [&] { return parseJson(page.presenter.finish()); },
        [&] { return page.choose(ViewsCommand::SlowMotion, random() % 2 == 0); },
        [&] { return page.choose(ViewsCommand::GateDelays, random() % 2 == 0); },
        [&] { return page.choose(ViewsCommand::Exercise, random() % 2 == 0); },
        [&] { return page.choose(ViewsCommand::HideAll, random() % 2 == 0); },
        [&] { return page.choose(ViewsCommand::StepBack); },
        [&] { return page.choose(ViewsCommand::WorstCase); },
        [&] { return parseJson(page.presenter.check("")); },
        [&] { return parseJson(page.presenter.nextTask(std::uint32_t(random()))); },
        [&] { return parseJson(page.presenter.setOperands(int(random() % 16), int(random() % 16))); },
    };
    for (int i = 0; i < 400; ++i) {
        // The move is drawn before it runs, because the move itself may draw more numbers from the
        // same generator.
        const std::size_t move = random() % moves.size();
        take(moves[move]());
        // After each move all gates are compared, not just those sent, so a changed text that was
        // not sent fails at the move that changed it. gateNumber counts from 0 and serves as the
        // index as it is.
        for (const circuit::Gate& gate : circuit::kGates)
            ASSERT_EQ(held[std::size_t(schematic::gateNumber(gate.output))],
                      page.presenter.presenter().gateText(gate.output))
                << "move " << i << " (" << move << ")";
    }
}

// Slow motion shows each step of a press as the window does, framed gate
// included, in the views chosen; the last step is the instant press's state.
TEST(PagePresenter, slowMotionStepsInTheChosenViewsEqualTheWindowsFrames)
{
    TestPage page;
    // The views come from the address, here with the spelling "colorblind", which is taken as
    // well. 14 + 1 is a state from which the press of A bit 0 carries all the way: 15 + 1 = 16.
    page.start({{"marks", std::nullopt}, {"palette", "colorblind"}, {"slow", "40"}}, 14, 1);
    schematic::View view;
    view.marks = true;
    view.palette = schematic::Palette::ColourBlind;
    EXPECT_EQ(page.frame(), expectedFrame(panelAt(14, 1), view));

    circuit::Panel after = panelAt(14, 1);
    // The core works out the steps ahead, each with the panel as it looks at that step; `after`
    // itself moves on to the settled state and is not used again.
    const std::vector<circuit::SteppedPanel> steps = circuit::toggleInSteps(after, 4);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        // Starts from the chosen views for each step, so a gate framed in one step is not still
        // framed in the next.
        schematic::View stepView = view;
        if (steps[i].step.kind == circuit::StepKind::Gate)
            stepView.frame(steps[i].step.net);
        const Bytes before = page.frame();
        // The press itself shows the first step and each advance() the next, so n steps take one
        // press and n - 1 advances.
        const JsonValue update = parseJson(i == 0 ? page.presenter.press(4, false) : page.presenter.advance());
        // False already with the last step, so the page does not wait for one more.
        EXPECT_EQ(update["playing"].truth(), i + 1 < steps.size());
        EXPECT_EQ(update["ms"].integer(), 40);
        if (update["playing"].truth()) {
            EXPECT_EQ(update["step"].text(),
                      "Playing: step " + std::to_string(i + 1) + " of " + std::to_string(steps.size()));
        }
        // Only the settled press is said.
        EXPECT_EQ(update["spoken"].size(), std::size_t(i + 1 == steps.size() ? 1 : 0));
        const Bytes shown = page.frame();
        const Bytes expected = expectedFrame(steps[i].panel, stepView);
        // An ASSERT, because after one wrong frame the following steps would only repeat the
        // failure.
        ASSERT_EQ(shown, expected) << firstDifference(shown, expected);
        expectChangesInsideAreas(before, shown, update["areas"]);
    }
    // Once settled, one more advance() is harmless: it still answers with an update, but with no
    // areas to repaint.
    EXPECT_EQ(parseJson(page.presenter.advance())["areas"].size(), 0U);
    EXPECT_EQ(page.frame(), expectedFrame(panelAt(15, 1), view));
}

// The values a page's address can hold, each handed in whole, NULs and
// all, and read as the window's command line reads them: taken, or refused
// in the command line's words with the value escaped and shortened as
// every message quotes a value.
TEST(PagePresenter, addressValuesAreReadWholeAsTheCommandLineReadsThem)
{
    struct Case {
        std::string name;
        std::optional<std::string> value;  // none: given without one
        std::string refusal;               // "": taken
        std::string address;               // after it
    };
    using namespace std::string_literals;
    const std::string zeros(252, '0');
    const std::string shownZeros = std::string("'").append(nand_adder::kQuotedCharacters, '0').append("\u2026'");
    const std::string notSlow = " is not a number of milliseconds from 10 to 2000";
    const std::string notPalette = " is not classic, colourblind or dark";
    std::string escapes;
    for (std::size_t i = 0; i < nand_adder::kQuotedCharacters; ++i)
        escapes += "\\x1b";
    const std::vector<Case> cases{
        {"slow", "50", "", "a=0&b=0&slow=50"},
        {"slow", "50\0x"s, "slow: '50\\x00x'" + notSlow, "a=0&b=0"},
        {"slow", "\0"s + "50", "slow: '\\x0050'" + notSlow, "a=0&b=0"},
        {"slow", "0150", "", "a=0&b=0&slow=150"},
        {"slow", "00150", "slow: '00150'" + notSlow, "a=0&b=0"},
        {"slow", zeros + "150x", "slow: " + shownZeros + notSlow, "a=0&b=0"},
        {"slow", std::string(ADDER_TEXT_IN_BYTES, '0'), "slow: " + shownZeros + notSlow, "a=0&b=0"},
        {"--slow", std::nullopt, "", "a=0&b=0&slow=150"},
        {"palette", "colourblind", "", "a=0&b=0&palette=colourblind"},
        {"palette", "colourblind\0"s, "palette: 'colourblind\\x00'" + notPalette, "a=0&b=0"},
        {"palette", "colourblind\n", "palette: 'colourblind\\n'" + notPalette, "a=0&b=0"},
        {"palette", std::string(300, '\x1b'), "palette: '" + escapes + "\u2026'" + notPalette, "a=0&b=0"},
        {"palette", "b\xc3\xa1rva", "palette: 'b\xc3\xa1rva'" + notPalette, "a=0&b=0"},
        {"marks", std::nullopt, "", "a=0&b=0&marks"},
        {"marks", "\0"s, "marks takes no value", "a=0&b=0"},
        {"marks\0evil"s, std::nullopt, "", "a=0&b=0"},  // no view: the host's business
        {"lang", "cs", "", "a=0&b=0"},
        {"lang", "en", "", "a=0&b=0"},
        {"lang", "EN", "", "a=0&b=0"},  // a language tag as the browser's: case and region aside
        {"lang", "cs-CZ", "", "a=0&b=0"},
        // A language the page does not speak is refused, not silently English.
        {"lang", "cz", "lang: 'cz' is not one of en, cs", "a=0&b=0"},
        {"lang", "cs_CZ", "lang: 'cs_CZ' is not one of en, cs", "a=0&b=0"},
        {"lang", "../", "lang: '../' is not one of en, cs", "a=0&b=0"},
        {"lang", "\0cs"s, "lang: '\\x00cs' is not one of en, cs", "a=0&b=0"},
        {"lang", std::nullopt, "lang: '' is not one of en, cs", "a=0&b=0"},
        {"lang", std::string(100000, 'x'), "lang: '" + std::string(40, 'x') + "\u2026' is not one of en, cs",
         "a=0&b=0"},
        // Invisible characters that could turn the line round are escaped.
        {"palette", "\u202e1+1", "palette: '\\u202e1+1'" + notPalette, "a=0&b=0"},
        {"numbers", "hex", "", "a=0&b=0&numbers=hex"},
        {"numbers", "hex\0"s, "numbers: 'hex\\x00' is not unsigned, signed or hex", "a=0&b=0"},
        {"exercise", "all", "", "a=0&b=0&exercise=all"},
        {"exercise", "\0all"s, "exercise: '\\x00all' is neither sum nor all", "a=0&b=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(nand_adder::quoted(c.name) + " " + (c.value ? nand_adder::quoted(*c.value) : "(none)"));
        TestPage page;
        EXPECT_EQ(page.presenter.readAddressPart(c.name, c.value, false) == web::PagePresenter::AddressPart::Refused,
                  !c.refusal.empty());
        const JsonValue started = parseJson(page.presenter.start());
        EXPECT_EQ(started["notice"].text(), c.refusal.empty() ? "" : "Left off: " + c.refusal);
        EXPECT_EQ(started["warnings"].texts(),
                  c.refusal.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.refusal});
        EXPECT_EQ(started["address"].text(), c.address);
    }

    // The fragment's operands, as the window's --a and --b: the first bad
    // one starts the page at 0 + 0, and said so before what was left off.
    struct Start {
        std::vector<std::pair<std::string, std::string>> fragment;
        std::string address;
        std::string notice;
    };
    for (const Start& s :
         {Start{{{"a", "15"}, {"b", "1"}}, "a=15&b=1", ""}, Start{{{"b", "6"}, {"a", "9"}}, "a=9&b=6", ""},
          // Each name once, as on the command line: whatever the repeat holds.
          Start{{{"b", "6"}, {"a", "9"}, {"a", "3"}}, "a=0&b=0", "Started at 0 + 0: a is given twice"},
          Start{{{"a", "5"}, {"b", "3"}, {"a", "16"}}, "a=0&b=0", "Started at 0 + 0: a is given twice"},
          Start{{{"a", "16"}, {"a", "5"}}, "a=0&b=0", "Started at 0 + 0: a: '16' is not a number from 0 to 15"},
          Start{{{"slow", "100"}, {"slow", "200"}, {"--slow", "300"}},
                "a=0&b=0&slow=100",
                "Left off: slow is given twice (2 times)"},
          Start{{{"a", "15\0junk"s}, {"b", "1"}},
                "a=0&b=0",
                "Started at 0 + 0: a: '15\\x00junk' is not a number from 0 to 15"},
          Start{{{"a", "7"}, {"b", "x"}, {"palette", "red"}},
                "a=0&b=0",
                "Started at 0 + 0: b: 'x' is not a number from 0 to 15. Left off: palette: 'red'" + notPalette},
          Start{{{"a", zeros + "15"}},
                "a=0&b=0",
                "Started at 0 + 0: a: " + shownZeros + " is not a number from 0 to 15"}}) {
        TestPage page;
        for (const auto& [name, value] : s.fragment)
            page.presenter.readAddressPart(name, value, true);
        const JsonValue started = parseJson(page.presenter.start());
        EXPECT_EQ(started["address"].text(), s.address);
        EXPECT_EQ(started["notice"].text(), s.notice);
    }
}

// However many parts an address refuses, the notice stays a line or two:
// a refusal that comes again is said once with its count, and past the
// first three only their number is.
TEST(PagePresenter, refusalsThatComeAgainAreSaidOnceWithTheirCount)
{
    TestPage again;
    for (int i = 0; i < 10000; ++i)
        again.presenter.readAddressPart("slow", "1", false);
    again.presenter.readAddressPart("marks", std::nullopt, false);
    const JsonValue started = parseJson(again.presenter.start());
    const std::vector<std::string> slow{"slow: '1' is not a number of milliseconds from 10 to 2000",
                                        "slow is given twice (9,999 times)"};
    EXPECT_EQ(started["notice"].text(), "Left off: " + slow[0] + "; " + slow[1]);
    EXPECT_EQ(started["warnings"].texts(), slow);
    EXPECT_EQ(started["address"].text(), "a=0&b=0&marks");

    TestPage many;
    for (int round = 0; round < 10000; ++round)
        for (const char* name : {"slow", "marks", "palette", "delays", "numbers", "exercise"})
            many.presenter.readAddressPart(name, "x", false);
    const JsonValue notice = parseJson(many.presenter.start());
    const std::vector<std::string> said{"slow: 'x' is not a number of milliseconds from 10 to 2000",
                                        "marks takes no value", "palette: 'x' is not classic, colourblind or dark",
                                        "and 59,997 more"};
    EXPECT_EQ(notice["warnings"].texts(), said);
    EXPECT_EQ(notice["notice"].text(), "Left off: " + said[0] + "; " + said[1] + "; " + said[2] + "; " + said[3]);
}

// When the address's fragment changes, the page reads its address again:
// each reading starts from every view off and from no name given, so the
// page shows what the new address names, with its own refusals alone.
TEST(PagePresenter, eachReadingOfTheAddressSetsWhatItNames)
{
    TestPage page;
    const JsonValue first = page.start({{"marks", std::nullopt}, {"delays", std::nullopt}}, 9, 6);
    EXPECT_EQ(first["address"].text(), "a=9&b=6&marks&delays");
    EXPECT_EQ(parseJson(page.presenter.press(4, false))["address"].text(), "a=8&b=6&marks&delays");

    const JsonValue again = page.start({{"marks", std::nullopt}}, 3, 3);
    EXPECT_EQ(again["address"].text(), "a=3&b=3&marks") << "gate delays, not named, are off";
    EXPECT_EQ(again["notice"].text(), "") << "no name was given twice: each reading is its own";
    EXPECT_EQ(labelIn(again, circuit::kLabelSum), std::optional<std::string>("6"));
    EXPECT_FALSE(again["timing"]["shown"].truth());

    page.presenter.readAddressPart("a", "16", true);
    page.presenter.readAddressPart("palette", "red", false);
    const JsonValue refused = parseJson(page.presenter.start());
    EXPECT_EQ(refused["address"].text(), "a=0&b=0");
    EXPECT_EQ(refused["notice"].text(),
              "Started at 0 + 0: a: '16' is not a number from 0 to 15. Left off: palette: 'red' is not classic, "
              "colourblind or dark");
    EXPECT_EQ(page.start()["notice"].text(), "") << "what was refused before is not said again";

    // The signed view's line on overflow is said at the start, not only shown.
    const JsonValue signedStart = page.start({{"numbers", "signed"}}, 7, 1);
    EXPECT_EQ(signedStart["overflow"].text(), "7 + 1 = -8: overflow, the carry into bit 3 differs from the carry out");
    EXPECT_EQ(signedStart["spoken"].texts(), std::vector<std::string>{signedStart["overflow"].text()});
}

// The host's parts of the address are the host's: the module says so, and
// the page leaves them in its address as they were.
TEST(WebApi, anAddressPartNamesAViewAnOperandOrTheHostsBusiness)
{
    using Part = web::PagePresenter::AddressPart;
    TestPage page;
    EXPECT_EQ(page.presenter.readAddressPart("lang", "cs", false), Part::Hosts);
    EXPECT_EQ(page.presenter.readAddressPart("a", "3", false), Part::Hosts) << "the operands are the fragment's";
    EXPECT_EQ(page.presenter.readAddressPart("marks", std::nullopt, false), Part::Taken);
    EXPECT_EQ(page.presenter.readAddressPart("--marks", std::nullopt, true), Part::Refused);
    EXPECT_EQ(page.presenter.readAddressPart("a", "3", true), Part::Taken);
    EXPECT_EQ(page.presenter.readAddressPart("b", "x", true), Part::Refused);
}

// The views menu is the core's table: each choice sets the views as the
// window's menu does, the update ticks the entries as session::isChecked
// does, and the address is the core's writer's.
TEST(PagePresenter, theViewsMenuSetsTheViewsAsTheTableSays)
{
    using session::ViewsCommand;
    TestPage page;
    const JsonValue started = page.start({{"slow", "70"}});
    EXPECT_EQ(started["views"]["step"][0].integer(), 70);
    EXPECT_EQ(started["views"]["step"][1].text(), "70 ms per step") << "a step time the menu does not offer";

    struct Choice {
        ViewsCommand command;
        bool on;
        int value;
        const char* address;
    };
    for (const Choice& c :
         {Choice{ViewsCommand::Marks, true, 0, "a=0&b=0&slow=70&marks"},
          Choice{ViewsCommand::SlowMotion, false, 0, "a=0&b=0&marks"},
          Choice{ViewsCommand::SlowMotion, true, 0, "a=0&b=0&slow=70&marks"},
          Choice{ViewsCommand::StepTime, true, 500, "a=0&b=0&slow=500&marks"},
          Choice{ViewsCommand::ColourBlind, true, 0, "a=0&b=0&slow=500&marks&palette=colourblind"},
          Choice{ViewsCommand::Numbers, true, 2, "a=0&b=0&slow=500&marks&palette=colourblind&numbers=hex"},
          Choice{ViewsCommand::HideAll, true, 0, nullptr},  // only during an exercise
          Choice{ViewsCommand::Exercise, true, 0, "a=0&b=0&slow=500&marks&palette=colourblind&numbers=hex&exercise"},
          Choice{ViewsCommand::HideAll, true, 0, "a=0&b=0&slow=500&marks&palette=colourblind&numbers=hex&exercise=all"},
          Choice{ViewsCommand::Exercise, false, 0, "a=0&b=0&slow=500&marks&palette=colourblind&numbers=hex"},
          Choice{ViewsCommand::GateDelays, true, 0, "a=0&b=0&slow=500&marks&palette=colourblind&delays&numbers=hex"}}) {
        SCOPED_TRACE(entryOf(c.command, c.value));
        const session::ViewOptions before = page.presenter.presenter().views();
        const JsonValue update = page.choose(c.command, c.on, c.value);
        if (c.address == nullptr) {
            EXPECT_TRUE(page.presenter.presenter().views() == before);
            EXPECT_FALSE(update.has("views"));
            continue;
        }
        EXPECT_EQ(update["address"].text(), c.address);
        // The menu as the core shows it to every front end.
        const session::MenuState& menu = page.presenter.presenter().menu();
        for (std::size_t i = 0; i < session::kViewsMenu.size(); ++i) {
            EXPECT_EQ(update["views"]["menu"][i][0].truth(), menu.entries[i].checked) << i;
            EXPECT_EQ(update["views"]["menu"][i][1].truth(), menu.entries[i].enabled) << i;
        }
    }
    // The dark palette comes with the window's and the texts' colours; the
    // colour-blind one is no longer ticked.
    const JsonValue dark = page.choose(ViewsCommand::Dark, true);
    EXPECT_TRUE(dark["views"]["dark"].truth());
    EXPECT_EQ(dark["views"]["colours"][0].text(), "#202024");
    EXPECT_EQ(dark["views"]["colours"][2].text(), "#80aaff");
    EXPECT_NE(dark["address"].text().find("&palette=dark&"), std::string::npos) << dark["address"].text();
    EXPECT_FALSE(dark["views"]["menu"][std::size_t(entryOf(ViewsCommand::ColourBlind))][0].truth());
    EXPECT_EQ(page.choose(ViewsCommand::ColourBlind, true)["views"]["colours"][0].text(), "#d4d0c8");
    // Switched off, marks and the palette repaint the classic frame.
    for (const ViewsCommand command :
         {ViewsCommand::Marks, ViewsCommand::ColourBlind, ViewsCommand::GateDelays, ViewsCommand::SlowMotion})
        page.choose(command, false);
    page.choose(ViewsCommand::Numbers, true, 0);
    EXPECT_EQ(page.frame(), expectedFrame(0, 0));
}

// The worst case played as gate delays, walked by the menu's commands: the
// counter, the line a screen reader hears, and the timing diagram with a
// picked gate, each as the core gives it to the window.
TEST(PagePresenter, gateDelaysOfTheWorstCaseAreWalkedWithTheirCounterAndTimingDiagram)
{
    using session::ViewsCommand;
    TestPage page;
    const JsonValue started = page.start();
    EXPECT_FALSE(started["timing"]["shown"].truth());
    EXPECT_EQ(started["timing"]["counter"].text(), "no press played as gate delays yet");
    EXPECT_EQ(page.choose(ViewsCommand::StepForward)["areas"].size(), 0U)
        << "the playback's commands wait for a view that plays";
    JsonValue update = page.choose(ViewsCommand::WorstCase);
    // The address holds where the press ends, as the buttons show it.
    EXPECT_EQ(update["address"].text(), "a=1&b=15&delays");
    EXPECT_TRUE(update["playing"].truth());
    EXPECT_EQ(update["timing"]["counter"].text(), "delay 0 of 10");
    update = page.choose(ViewsCommand::PlayOrPause);
    EXPECT_FALSE(update["playing"].truth());
    for (int step = 0; step < 3; ++step)
        update = page.choose(ViewsCommand::StepForward);
    EXPECT_EQ(update["timing"]["counter"].text(), "delay 3 of 10");
    EXPECT_EQ(page.presenter.presenter().session().panel().labelCaption(circuit::kLabelSum), "18?");
    ASSERT_EQ(update["spoken"].size(), 1U);
    EXPECT_EQ(update["spoken"][0].text().rfind("delay 3: ", 0), 0U) << update["spoken"][0].text();

    update = parseJson(page.presenter.toggleTimingGate(circuit::Net::M2_2));
    EXPECT_EQ(update["timing"]["picked"][0][1].text(), "M2_2 (shown)");
    const JsonValue& timing = update["timing"];
    schematic::TimingOptions options;
    options.extraRows = {circuit::Net::M2_2};
    options.markedDelay = 3;
    const circuit::DelayedPress press = circuit::delaysOfPress(panelAt(3, 15), 3);
    const schematic::Size size = schematic::timingDiagramSize(press, options);
    ASSERT_EQ(std::pair(timing["width"].integer(), timing["height"].integer()), std::pair(size.width, size.height));
    std::vector<std::uint32_t> core(std::size_t(size.width) * size.height);
    schematic::paintTimingDiagram({core.data(), size.width, size.height, size.width}, press, options);
    int differing = 0;
    for (std::size_t i = 0; i < core.size(); ++i) {
        const auto* rgba = reinterpret_cast<const std::uint8_t*>(&page.timing[i]);
        const schematic::Rgb colour{std::uint8_t(core[i] >> 16), std::uint8_t(core[i] >> 8), std::uint8_t(core[i])};
        differing += int(rgba[0] != colour.r || rgba[1] != colour.g || rgba[2] != colour.b || rgba[3] != 255);
    }
    EXPECT_EQ(differing, 0);
    const std::vector<std::string> rows = timing["rows"].texts();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), "timing diagram, gate delays 0 to 10, delay 3 on screen");
    EXPECT_EQ(rows.back().rfind("M2_2: ", 0), 0U);

    update = page.choose(ViewsCommand::ToEnd);
    EXPECT_EQ(update["timing"]["counter"].text(), "settled after 10 gate delays");
    EXPECT_EQ(update["spoken"].texts(), std::vector<std::string>{"A bit 1 is 0. A 1 plus B 15 equals 16."});
    EXPECT_EQ(page.frame(), expectedFrame(1, 15));
    update = parseJson(page.presenter.toggleTimingGate(circuit::Net::M2_2));
    EXPECT_EQ(update["timing"]["picked"].size(), 0U);
}

// The press the timing diagram shows goes out as the snapshot tool writes
// it from the same state, press and rows, the page named in the VCD; with
// no press shown, or its levels hidden by an open prediction, none does.
TEST(PagePresenter, thePressShownGoesOutAsTheSnapshotToolsWaveforms)
{
    using Format = web::PagePresenter::WaveformFormat;
    TestPage page;
    JsonValue update = page.start({{"delays", std::nullopt}}, 3, 15);
    EXPECT_EQ(update["timing"]["download"].text(), "");
    for (const Format format : {Format::Vcd, Format::WaveJson, Format::Csv})
        EXPECT_EQ(page.presenter.waveform(format), "");
    update = parseJson(page.presenter.press(3, false));
    EXPECT_EQ(update["timing"]["download"].text(), "nand-adder-a03-b15-A1") << "shown while it plays";
    parseJson(page.presenter.toggleTimingGate(circuit::Net::M2_2));
    update = parseJson(page.presenter.finish());
    const waveforms::Timeline timeline
        = waveforms::timelineOf(panelAt(3, 15), {3}, schematic::timingRows({circuit::Net::M2_2}));
    const std::string vcd = page.presenter.waveform(Format::Vcd);
    EXPECT_EQ(vcd, waveforms::vcdOf(timeline, "nand-adder page " NAND_ADDER_VERSION));
    EXPECT_NE(vcd.find("M2_2"), std::string::npos);
    EXPECT_EQ(page.presenter.waveform(Format::WaveJson), waveforms::waveJsonOf(timeline));
    EXPECT_EQ(page.presenter.waveform(Format::Csv), waveforms::csvOf(timeline));

    TestPage exercise;
    update = exercise.start({{"exercise", std::nullopt}, {"delays", std::nullopt}}, 7, 1);
    EXPECT_TRUE(update["exercise"]["predicting"].truth());
    for (int button = 1; button <= 8; ++button) {
        update = parseJson(exercise.presenter.press(button, false));
        if (update.has("timing")) {
            EXPECT_EQ(update["timing"]["download"].text(), "") << button;
        }
        EXPECT_EQ(exercise.presenter.waveform(Format::Csv), "") << button;
    }
    update = parseJson(exercise.presenter.check(""));
    EXPECT_FALSE(update["exercise"]["predicting"].truth());
    // Checked, a press shows again.
    const circuit::Panel checked = exercise.presenter.presenter().session().panel();
    parseJson(exercise.presenter.press(4, false));
    EXPECT_EQ(exercise.presenter.waveform(Format::Csv),
              waveforms::csvOf(waveforms::timelineOf(checked, {4}, schematic::timingRows({}))));
}

// An exercise on the page: the panel as the module words it, the
// predictions in the sum readouts and the toggles, a gate predicted, the
// check's marks, verdict and tally; Next sets a task made from random bits.
TEST(PagePresenter, anExerciseTakesThePredictionAndChecksIt)
{
    TestPage page;
    JsonValue update = page.start({{"exercise", std::nullopt}}, 9, 6);
    const JsonValue* panel = &update["exercise"];
    EXPECT_EQ(update["spoken"].texts(), std::vector<std::string>{"What is A = 9 plus B = 6? Predict the sum bits."});
    EXPECT_EQ((*panel)["task"].text(), "What is A = 9 plus B = 6? Predict the sum bits.");
    EXPECT_EQ((*panel)["tally"].text(), "all tasks so far: 0 of 0 right");
    EXPECT_EQ((*panel)["bits"][0][2].text(), "sum bit 4: ?");
    EXPECT_EQ(update["timing"]["counter"].text(), "the press shows after the check");

    update = parseJson(page.presenter.cycleSumBit(4));
    EXPECT_EQ(update["exercise"]["bits"][0][0].text(), "0");
    EXPECT_EQ(labelIn(update, 9), "0");
    EXPECT_EQ(update["areas"].size(), 0U) << "a prediction changes captions only";
    update = parseJson(page.presenter.typeSum("15"));
    EXPECT_EQ(update["exercise"]["sum"].text(), "15");
    update = parseJson(page.presenter.cycleGate(circuit::Net::N1_0));
    EXPECT_EQ(update["exercise"]["gates"][0][1].text(), "N1_0 = 0");
    EXPECT_EQ(update["exercise"]["gatesText"].text(), "Gates predicted: N1_0 = 0");
    update = parseJson(page.presenter.check(""));
    panel = &update["exercise"];
    EXPECT_FALSE((*panel)["predicting"].truth());
    EXPECT_EQ((*panel)["verdict"].text(), "this task: 5 of 6 right. N1_0 is 1, not 0.");
    EXPECT_EQ((*panel)["tally"].text(), "all tasks so far: 0 of 1 right");
    EXPECT_EQ((*panel)["gatesText"].text(), "Gates predicted: N1_0 = 0 (wrong)");
    EXPECT_EQ((*panel)["bits"][4][1].text(), "right");
    EXPECT_EQ((*panel)["bits"][4][2].text(), "sum bit 0: 1, right");
    EXPECT_EQ(
        update["spoken"].texts(),
        (std::vector<std::string>{"this task: 5 of 6 right. N1_0 is 1, not 0.", "all tasks so far: 0 of 1 right"}));
    EXPECT_EQ(page.frame(), expectedFrame(9, 6));

    update = parseJson(page.presenter.nextTask(0x4f3));
    const std::string task = "From A = 3, B = 15, what does pressing A bit 0 show? Predict the sum bits.";
    EXPECT_EQ(update["exercise"]["task"].text(), task);
    EXPECT_EQ(update["spoken"].texts(), std::vector<std::string>{task});
    update = parseJson(page.presenter.press(1, false));
    const std::string locked = "Predict first: the buttons wait for the check. Press A bit 0 to check.";
    EXPECT_EQ(update["exercise"]["verdict"].text(), locked) << "the note stands where the verdict will";
    EXPECT_EQ(update["spoken"].texts(), std::vector<std::string>{locked});
}

}  // namespace

namespace {

// A teacher's list from the address plays from its first task whatever the
// fragment's state, scores each task checked for the host, is resumed from
// the progress the host kept, and a bad list is refused as any address value.
TEST(PagePresenter, aTaskListFromTheAddressIsPlayedScoredAndResumed)
{
    TestPage page;
    // The query's plus arrives as a space.
    JsonValue update = page.start({{"exercise", "all"}, {"tasks", "3 15:A1,7 1"}}, 9, 6);
    EXPECT_EQ(update["spoken"].texts(),
              std::vector<std::string>{"From A = 3, B = 15, what does pressing A bit 1 show? Predict the sum bits."});
    EXPECT_EQ(update["exercise"]["tally"].text(), "all tasks so far: 0 of 0 right; task 1 of 2");
    EXPECT_EQ(update["address"].text(), "a=3&b=15&exercise=all");
    EXPECT_EQ(update["notice"].text(), "");
    EXPECT_FALSE(update.has("score"));

    update = parseJson(page.presenter.check("16"));
    ASSERT_TRUE(update.has("score"));
    const JsonValue& score = update["score"];
    EXPECT_EQ(score["task"].text(), "3+15:A1");
    EXPECT_TRUE(score["correct"].truth());
    EXPECT_EQ(std::pair(score["right"].integer(), score["total"].integer()), std::pair(1, 1));
    EXPECT_EQ(score["list"].integer(), 2);
    EXPECT_FALSE(score["done"].truth());
    EXPECT_EQ(score["response"].text(), "10000");
    EXPECT_EQ(score["progress"].text(), "3+15:A1,7+1;1;1");
    EXPECT_FALSE(parseJson(page.presenter.cycleSumBit(0)).has("score")) << "only a check scores";

    parseJson(page.presenter.nextTask(0));
    update = parseJson(page.presenter.check("9"));
    EXPECT_FALSE(update["score"]["correct"].truth());
    EXPECT_TRUE(update["score"]["done"].truth());
    EXPECT_EQ(update["exercise"]["tally"].text(), "1 of 2 tasks right. Next starts the list again.");

    TestPage empty;
    EXPECT_EQ(empty.start({{"tasks", std::nullopt}})["notice"].text(),
              "Left off: tasks: '' is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)");

    TestPage again;
    again.start({{"tasks", "3+15:A1,7+1"}});
    update = parseJson(again.presenter.resume("3+15:A1,7+1;1;1"));
    EXPECT_EQ(update["exercise"]["task"].text(), "What is A = 7 plus B = 1? Predict the sum bits.");
    EXPECT_EQ(update["exercise"]["tally"].text(), "all tasks so far: 1 of 1 right; task 2 of 2");
    EXPECT_EQ(parseJson(again.presenter.resume("9+6;0;0"))["spoken"].size(), 0U) << "another list's progress";

    TestPage refused;
    update = refused.start({{"tasks", "7+1,16+1"}, {"tasks", "7+1"}});
    EXPECT_EQ(update["notice"].text(),
              "Left off: tasks: '16+1' is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15); tasks is given twice");
    EXPECT_FALSE(update["exercise"]["shown"].truth()) << "no list, no exercise";
}

}  // namespace
