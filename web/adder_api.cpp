#include "adder_api.h"

#include "circuit/readouts.h"
#include "schematic/controls.h"
#include "schematic/painter.h"
#include "schematic/timing_diagram.h"
#include "session/operands.h"
#include "session/press_session.h"
#include "session/spoken.h"

#include <algorithm>
#include <array>
#include <optional>
#include <bit>
#include <string>
#include <string_view>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define ADDER_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define ADDER_EXPORT
#endif

namespace {

using schematic::kDrawingHeight;
using schematic::kDrawingWidth;

constexpr int kLabelCount = circuit::kLabelCount;
constexpr int kButtonCount = circuit::kButtonCount;

bool validButton(int button) { return circuit::isButton(button); }
bool validLabel(int label) { return label >= 1 && label <= kLabelCount; }

constexpr std::size_t kPixelCount = std::size_t(kDrawingWidth) * kDrawingHeight;

// The one frame, painted by the core in the canvas's byte order (red,
// green, blue, alpha), so that the canvas takes it as it is. In static
// storage it is zero from the start, cleared by nobody.
std::array<std::uint32_t, kPixelCount> g_pixels;

schematic::FrameBuffer coreFrame()
{
    return {g_pixels.data(), kDrawingWidth, kDrawingHeight, kDrawingWidth, schematic::PixelOrder::RgbaBytes};
}

// The timing diagram's pixels, as large as the longest press (ten gate
// delays) with a row for every gate besides the standard ones.
constexpr schematic::Size kLargestTimingDiagram = schematic::timingDiagramSize(
    int(schematic::kTimingRows.size()) + circuit::kGateCount, circuit::kMostGateDelays + 1);
std::array<std::uint32_t, std::size_t(kLargestTimingDiagram.width) * kLargestTimingDiagram.height> g_timingPixels;
schematic::Size g_timingSize{};

// The page's whole state besides the frame: the session decides what each
// press and step shows; this only repaints it into the frame.
struct Page {
    session::PressSession session;
    int changedCount = 0;
    bool stepMoved = false;
    bool pressLocked = false;
    std::array<std::int32_t, std::size_t(4) * schematic::kAreaCount> changedRects{};
    bool announced = false;
    std::array<std::string, kButtonCount> buttonNames;
    std::array<std::array<char, ADDER_TEXT_IN_BYTES>, 2> textIn{};
    std::array<std::size_t, 2> textInBytes{};
    std::string message;
    std::string spoken;
    std::string readoutSummary;
    std::string viewsQuery;

    Page()
    {
        for (int button = 1; button <= kButtonCount; ++button)
            buttonNames[button - 1] = nand_adder::englishText(schematic::buttonName(button));
        paintFull();
    }

    void paintFull() const
    {
        schematic::paintSchematic(coreFrame(), session.panel(), session.view());
    }

    int show(const session::Shown& shown)
    {
        announced = shown.announcement.has_value();
        stepMoved = shown.stepMoved;
        pressLocked = shown.pressLocked;
        const schematic::FrameBuffer frame = coreFrame();
        if (shown.wholeDrawing) {
            paintFull();
            setChangedRect(0, frame.bounds());
            return changedCount = 1;
        }
        schematic::repaintChangedAreas(frame, session.panel(), shown.areas, session.view());
        for (int i = 0; i < shown.areas.count; ++i)
            setChangedRect(i, shown.areas.area(i).intersected(frame.bounds()));
        return changedCount = shown.areas.count;
    }

    void setChangedRect(int i, schematic::Rect area)
    {
        std::int32_t* rect = &changedRects[std::size_t(4) * std::size_t(i)];
        rect[0] = area.x;
        rect[1] = area.y;
        rect[2] = area.width;
        rect[3] = area.height;
    }

    // All the bytes handed in, NULs among them: the readers decide on the whole text.
    std::string text(int slot) const
    {
        return {textIn[std::size_t(slot)].data(), textInBytes[std::size_t(slot)]};
    }
};

Page& page()
{
    static Page thePage;
    return thePage;
}


// A refusal shows enough of a text to see what is wrong, and an address of
// any length still makes a short line. A text longer than its slot is
// handed in as its first ADDER_TEXT_IN_BYTES bytes; those hold all the
// characters shown (4 bytes at most each, the last 3 perhaps cut in a
// character), and are refused as the whole text is.
static_assert(4 * ADDER_SHOWN_CHARACTERS + 3 < ADDER_TEXT_IN_BYTES);
static_assert(session::kLongestViewValue < ADDER_TEXT_IN_BYTES);

// A refusal as the page shows it: decided on the whole text, then each text
// it echoes shortened.
std::string shownRefusal(nand_adder::Message refused)
{
    for (std::string& value : refused.values)
        value = nand_adder::shortened(value, ADDER_SHOWN_CHARACTERS);
    return nand_adder::englishText(refused);
}

std::string_view withoutDashes(std::string_view name)
{
    return name.substr(std::min(name.find_first_not_of('-'), name.size()));
}

}  // namespace

namespace {
// Shows what walking the session's steps shows; the number of areas repainted.
int showWalk(session::Shown (session::PressSession::*walk)())
{
    Page& thePage = page();
    return thePage.show((thePage.session.*walk)());
}
}  // namespace

extern "C" {

ADDER_EXPORT int adder_frame_width(void) { return kDrawingWidth; }
ADDER_EXPORT int adder_frame_height(void) { return kDrawingHeight; }
ADDER_EXPORT const std::uint8_t* adder_frame_rgba(void)
{
    page();  // painted on first use
    return reinterpret_cast<const std::uint8_t*>(g_pixels.data());
}

ADDER_EXPORT void adder_paint_full(void) { page().paintFull(); }

ADDER_EXPORT int adder_press(int button)
{
    if (!validButton(button))
        return ADDER_BAD_CONTROL;
    Page& thePage = page();
    return thePage.show(thePage.session.press(button));
}

ADDER_EXPORT const std::int32_t* adder_changed_areas(void) { return page().changedRects.data(); }
ADDER_EXPORT int adder_changed_area_count(void) { return page().changedCount; }

ADDER_EXPORT int adder_is_playing(void) { return int(page().session.isPlaying()); }

ADDER_EXPORT int adder_advance(void) { return showWalk(&session::PressSession::advance); }

ADDER_EXPORT int adder_step_milliseconds(void) { return page().session.stepMilliseconds(); }
ADDER_EXPORT int adder_step_preset_count(void) { return int(session::kPresetStepMilliseconds.size()); }
ADDER_EXPORT int adder_step_preset(int index)
{
    if (index < 0 || index >= adder_step_preset_count())
        return -1;
    return session::kPresetStepMilliseconds[std::size_t(index)];
}
ADDER_EXPORT int adder_step_number(void) { return page().session.stepNumber(); }
ADDER_EXPORT int adder_step_count(void) { return page().session.stepCount(); }

ADDER_EXPORT int adder_finish(void) { return showWalk(&session::PressSession::finish); }
ADDER_EXPORT int adder_announced(void) { return int(page().announced); }

ADDER_EXPORT char* adder_text_in(int slot, int bytes)
{
    if ((slot != 0 && slot != 1) || bytes < 0 || bytes > ADDER_TEXT_IN_BYTES)
        return nullptr;
    page().textInBytes[std::size_t(slot)] = std::size_t(bytes);
    return page().textIn[std::size_t(slot)].data();
}

ADDER_EXPORT int adder_clear_views(void)
{
    Page& thePage = page();
    return thePage.show(thePage.session.setViews({}));
}

// The other views are read back from their parts onto every view off, so
// that what "off" means is said once, by a default ViewOptions.
ADDER_EXPORT const char* adder_clear_view_option(void)
{
    Page& thePage = page();
    const std::string name = thePage.text(0);
    session::ViewOptions views;
    if (!session::isViewOption(name)) {
        thePage.message = shownRefusal(*session::setViewOption(views, name, std::nullopt));
        return thePage.message.c_str();
    }
    for (const session::ViewPart& part : session::viewParts(thePage.session.views()))
        if (part.name != withoutDashes(name))
            session::setViewOption(views, part.name, part.value);
    thePage.message.clear();
    thePage.show(thePage.session.setViews(views));
    return thePage.message.c_str();
}

ADDER_EXPORT const char* adder_views_query(void)
{
    std::string& query = page().viewsQuery;
    query = session::viewsQuery(page().session.views());
    return query.c_str();
}

ADDER_EXPORT int adder_is_view_option(void) { return int(session::isViewOption(page().text(0))); }

ADDER_EXPORT int adder_view_count(void) { return int(session::kViewOptionNames.size()); }

// The names are views of NUL-terminated literals.
ADDER_EXPORT const char* adder_view_name(int view)
{
    if (view < 0 || view >= adder_view_count())
        return "";
    return session::kViewOptionNames[std::size_t(view)].data();
}

ADDER_EXPORT const char* adder_set_view_option(int has_value)
{
    Page& thePage = page();
    if (has_value != 0 && has_value != 1)
        return "has_value is neither 0 nor 1";
    session::ViewOptions views = thePage.session.views();
    const std::string name = thePage.text(0);
    const std::optional<std::string> value = has_value ? std::optional(thePage.text(1)) : std::nullopt;
    const std::optional<nand_adder::Message> refused = session::setViewOption(views, name, value);
    thePage.message = refused ? shownRefusal(*refused) : std::string();
    if (!refused)
        thePage.show(thePage.session.setViews(views));
    return thePage.message.c_str();
}

ADDER_EXPORT const char* adder_button_caption(int button)
{
    return validButton(button) ? page().session.panel().buttonCaption(button).c_str() : "";
}

ADDER_EXPORT const char* adder_label_caption(int label)
{
    return validLabel(label) ? page().session.panel().labelCaption(label).c_str() : "";
}

ADDER_EXPORT int adder_button_count(void) { return kButtonCount; }
ADDER_EXPORT int adder_label_count(void) { return kLabelCount; }

ADDER_EXPORT int adder_button_left(int button)
{
    return validButton(button) ? schematic::controlPlace(schematic::ItemKind::Button, button).x : ADDER_BAD_CONTROL;
}

ADDER_EXPORT int adder_button_top(int button)
{
    return validButton(button) ? schematic::controlPlace(schematic::ItemKind::Button, button).y : ADDER_BAD_CONTROL;
}

ADDER_EXPORT int adder_button_size(void) { return schematic::kButtonSize; }
ADDER_EXPORT int adder_button_font_pixel_height(void) { return schematic::kButtonFontPixelHeight; }

ADDER_EXPORT const char* adder_button_name(int button)
{
    return validButton(button) ? page().buttonNames[button - 1].c_str() : "";
}

ADDER_EXPORT int adder_label_left(int label)
{
    return validLabel(label) ? schematic::controlPlace(schematic::ItemKind::Label, label).x : ADDER_BAD_CONTROL;
}

ADDER_EXPORT int adder_label_top(int label)
{
    return validLabel(label) ? schematic::controlPlace(schematic::ItemKind::Label, label).y : ADDER_BAD_CONTROL;
}

ADDER_EXPORT int adder_label_font_pixel_height(int label)
{
    return validLabel(label) ? schematic::kLabelLooks[label - 1].pixelHeight : ADDER_BAD_CONTROL;
}

ADDER_EXPORT int adder_label_bold(int label)
{
    return validLabel(label) ? int(schematic::kLabelLooks[label - 1].bold) : ADDER_BAD_CONTROL;
}

ADDER_EXPORT int adder_label_colour(int label)
{
    return validLabel(label) ? int(schematic::rgb32(schematic::kLabelLooks[label - 1].colour) & 0xffffffu) : ADDER_BAD_CONTROL;
}

ADDER_EXPORT const char* adder_label_meaning(int label)
{
    if (!validLabel(label))
        return "";
    const char* meaning = schematic::kLabelLooks[label - 1].meaning.text;
    return meaning ? meaning : "";
}

ADDER_EXPORT int adder_window_colour(void) { return int(schematic::rgb32(schematic::kWindowColour) & 0xffffffu); }

ADDER_EXPORT int adder_gate_count(void) { return circuit::kGateCount; }

namespace {
bool validGate(int gate) { return gate >= 1 && gate <= circuit::kGateCount; }
circuit::Net gateOutput(int gate) { return circuit::kGates[std::size_t(gate - 1)].output; }
}  // namespace

ADDER_EXPORT int adder_gate_stage(int gate)
{
    return validGate(gate) ? session::stageOf(gateOutput(gate)) : ADDER_BAD_CONTROL;
}

ADDER_EXPORT const char* adder_gate_text(int gate)
{
    if (!validGate(gate))
        return "";
    Page& thePage = page();
    thePage.spoken = session::gateText(thePage.session.panel(), gateOutput(gate), nand_adder::englishText);
    return thePage.spoken.c_str();
}

ADDER_EXPORT const char* adder_stage_text(int stage)
{
    if (stage < 0 || stage >= session::kStageCount)
        return "";
    Page& thePage = page();
    thePage.spoken = session::stageText(stage, nand_adder::englishText);
    return thePage.spoken.c_str();
}

ADDER_EXPORT const char* adder_readout_summary(void)
{
    std::string& summary = page().readoutSummary;
    summary.clear();
    for (const int label : {circuit::kLabelA, circuit::kLabelB, circuit::kLabelSum}) {
        if (!summary.empty())
            summary += ", ";
        summary += adder_label_meaning(label);
        summary += ": ";
        summary += page().session.panel().labelCaption(label);
    }
    return summary.c_str();
}

ADDER_EXPORT const char* adder_overflow_line(void)
{
    Page& thePage = page();
    thePage.spoken = session::overflowText(thePage.session, nand_adder::englishText);
    return thePage.spoken.c_str();
}

ADDER_EXPORT int adder_step_moved(void) { return int(page().stepMoved); }

ADDER_EXPORT int adder_step_forward(void) { return showWalk(&session::PressSession::stepForward); }

ADDER_EXPORT int adder_step_back(void) { return showWalk(&session::PressSession::stepBack); }

ADDER_EXPORT int adder_to_start(void) { return showWalk(&session::PressSession::toStart); }

ADDER_EXPORT int adder_to_end(void) { return showWalk(&session::PressSession::toEnd); }

ADDER_EXPORT int adder_play_or_pause(void)
{
    Page& thePage = page();
    if (thePage.session.isPlaying()) {
        thePage.session.pause();
        return thePage.show({});
    }
    return thePage.show(thePage.session.resume());
}

ADDER_EXPORT int adder_is_paused(void) { return int(page().session.isPaused()); }

ADDER_EXPORT int adder_play_worst_case(void)
{
    Page& thePage = page();
    session::ViewOptions views = thePage.session.views();
    views.gateDelays = true;
    // Switching gate delays on changes no look: nothing to repaint yet.
    thePage.session.setViews(views);
    return thePage.show(thePage.session.playFrom(session::kWorstCase));
}

namespace {
// The gate delays on screen: the press and the step's delay as the
// session's texts count them; none before the first press played as delays.
const circuit::DelayedPress* delaysOnScreen()
{
    const circuit::DelayedPress* press = page().session.delays();
    return press && !press->levels.empty() ? press : nullptr;
}

const char* keptText(std::string text)
{
    page().spoken = std::move(text);
    return page().spoken.c_str();
}
}  // namespace

ADDER_EXPORT const char* adder_delay_counter(void)
{
    const circuit::DelayedPress* press = delaysOnScreen();
    return keptText(press ? session::delayCounterText(*press, page().session.stepNumber() - 1, nand_adder::englishText)
                          : std::string());
}

ADDER_EXPORT const char* adder_delay_step_text(void)
{
    const circuit::DelayedPress* press = delaysOnScreen();
    return keptText(press ? session::delayStepText(*press, page().session.stepNumber() - 1, nand_adder::englishText)
                          : std::string());
}

ADDER_EXPORT const char* adder_timing_text(void)
{
    const circuit::DelayedPress* press = delaysOnScreen();
    std::string text;
    if (press)
        for (const std::string& line :
             session::timingDiagramLines(*press, page().session.timingGates(), nand_adder::englishText))
            text += (text.empty() ? "" : "\n") + line;
    return keptText(std::move(text));
}

ADDER_EXPORT int adder_paint_timing(void)
{
    const circuit::DelayedPress* press = delaysOnScreen();
    if (!press)
        return 0;
    const schematic::TimingOptions options = page().session.timingOptions();
    const schematic::Size size = schematic::timingDiagramSize(*press, options);
    g_timingSize = {std::min(size.width, kLargestTimingDiagram.width),
                    std::min(size.height, kLargestTimingDiagram.height)};
    const schematic::FrameBuffer frame{g_timingPixels.data(), g_timingSize.width, g_timingSize.height,
                                       g_timingSize.width, schematic::PixelOrder::RgbaBytes};
    schematic::paintTimingDiagram(frame, *press, options);
    return 1;
}

ADDER_EXPORT int adder_timing_width(void) { return g_timingSize.width; }
ADDER_EXPORT int adder_timing_height(void) { return g_timingSize.height; }
ADDER_EXPORT const std::uint8_t* adder_timing_rgba(void)
{
    return reinterpret_cast<const std::uint8_t*>(g_timingPixels.data());
}

ADDER_EXPORT int adder_toggle_timing_gate(int gate)
{
    return validGate(gate) ? int(page().session.toggleTimingGate(gateOutput(gate))) : ADDER_BAD_CONTROL;
}

ADDER_EXPORT int adder_is_timing_gate(int gate)
{
    if (!validGate(gate))
        return ADDER_BAD_CONTROL;
    const std::vector<circuit::Net>& picked = page().session.timingGates();
    return int(std::find(picked.begin(), picked.end(), gateOutput(gate)) != picked.end());
}

ADDER_EXPORT int adder_gate_at(int x, int y)
{
    const std::optional<circuit::Net> gate = schematic::gateAt(x, y);
    return gate ? schematic::gateNumber(*gate) + 1 : 0;
}

ADDER_EXPORT const char* adder_gate_name(int gate)
{
    return validGate(gate) ? circuit::netName(gateOutput(gate)).data() : "";
}

ADDER_EXPORT int adder_read_operand(void)
{
    Page& thePage = page();
    int operand = 0;
    const std::optional<nand_adder::Message> refused = session::readOperand(thePage.text(0), thePage.text(1), operand);
    thePage.message = refused ? shownRefusal(*refused) : std::string();
    return refused ? ADDER_BAD_CONTROL : operand;
}

ADDER_EXPORT const char* adder_last_refusal(void) { return page().message.c_str(); }

ADDER_EXPORT int adder_set_operands(int a, int b)
{
    if (a < 0 || a > session::kLargestOperand || b < 0 || b > session::kLargestOperand)
        return ADDER_BAD_CONTROL;
    Page& thePage = page();
    return thePage.show(thePage.session.setOperands(a, b));
}

ADDER_EXPORT int adder_exercise_next(std::uint32_t random_bits)
{
    Page& thePage = page();
    return thePage.show(thePage.session.setTask(session::taskFrom(random_bits)));
}

ADDER_EXPORT int adder_exercise_set_task(int a, int b, int button)
{
    if (a < 0 || a > session::kLargestOperand || b < 0 || b > session::kLargestOperand ||
        (button != 0 && !validButton(button)))
        return ADDER_BAD_CONTROL;
    Page& thePage = page();
    return thePage.show(thePage.session.setTask({a, b, button}));
}

ADDER_EXPORT int adder_is_predicting(void) { return int(page().session.isPredicting()); }

namespace {
bool validSumBit(int bit) { return bit >= 0 && bit < session::kSumBitCount; }

int markNumber(session::Mark mark)
{
    return mark == session::Mark::NotPredicted ? ADDER_NOT_PREDICTED : int(mark == session::Mark::Right);
}
}  // namespace

ADDER_EXPORT int adder_cycle_sum_bit(int bit)
{
    if (!validSumBit(bit))
        return ADDER_BAD_CONTROL;
    Page& thePage = page();
    return thePage.show(thePage.session.cycleSumBitPrediction(bit));
}

ADDER_EXPORT int adder_predict_sum(int sum)
{
    Page& thePage = page();
    if (!thePage.session.isPredicting() || sum < 0 || sum >= (1 << session::kSumBitCount))
        return ADDER_BAD_CONTROL;
    return thePage.show(thePage.session.predictSum(sum));
}

ADDER_EXPORT int adder_gate_prediction(int gate)
{
    if (!validGate(gate))
        return ADDER_BAD_CONTROL;
    for (const auto& [predicted, level] : page().session.exercise().predictedGates())
        if (predicted == gateOutput(gate))
            return int(level);
    return ADDER_NOT_PREDICTED;
}

ADDER_EXPORT int adder_cycle_gate_prediction(int gate)
{
    if (!validGate(gate))
        return ADDER_BAD_CONTROL;
    page().session.cycleGatePrediction(gateOutput(gate));
    return adder_gate_prediction(gate);
}

ADDER_EXPORT int adder_check_prediction(void)
{
    Page& thePage = page();
    return thePage.show(thePage.session.checkPrediction());
}

ADDER_EXPORT int adder_sum_bit_mark(int bit)
{
    if (!validSumBit(bit))
        return ADDER_BAD_CONTROL;
    const std::optional<session::Verdict>& verdict = page().session.exercise().verdict();
    return verdict ? markNumber(verdict->sumBits[std::size_t(bit)]) : ADDER_NOT_PREDICTED;
}

ADDER_EXPORT int adder_gate_mark(int gate)
{
    if (!validGate(gate))
        return ADDER_BAD_CONTROL;
    const std::optional<session::Verdict>& verdict = page().session.exercise().verdict();
    if (verdict)
        for (const auto& [predicted, mark] : verdict->gates)
            if (predicted == gateOutput(gate))
                return markNumber(mark);
    return ADDER_NOT_PREDICTED;
}

ADDER_EXPORT const char* adder_exercise_task_text(void)
{
    return keptText(session::exerciseTaskText(page().session.exercise().task(), nand_adder::englishText));
}

ADDER_EXPORT const char* adder_exercise_verdict_text(void)
{
    const session::Exercise& exercise = page().session.exercise();
    return keptText(exercise.verdict()
                        ? session::exerciseVerdictText(*exercise.verdict(), exercise.task(), nand_adder::englishText)
                        : std::string());
}

ADDER_EXPORT const char* adder_exercise_tally_text(void)
{
    return keptText(session::exerciseTallyText(page().session.exercise(), nand_adder::englishText));
}

ADDER_EXPORT const char* adder_locked_press_text(void)
{
    const Page& thePage = page();
    return keptText(thePage.pressLocked ? session::exerciseLockedText(thePage.session.exercise().task(),
                                                                      nand_adder::englishText)
                                        : std::string());
}

}  // extern "C"
