#include "adder_api.h"

#include "app/command_line.h"
#include "app/control_table.h"
#include "circuit/panel.h"
#include "circuit/readouts.h"
#include "circuit/toggle.h"
#include "schematic/painter.h"
#include "schematic/scene.h"

#include <array>
#include <bit>
#include <string>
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
static_assert(nand_adder::kLabelLooks.size() == kLabelCount);

bool validButton(int button) { return circuit::isButton(button); }
bool validLabel(int label) { return label >= 1 && label <= kLabelCount; }

// The scene entry of a label or button: where the window places it.
const schematic::SceneEntry& placeOf(schematic::ItemKind kind, int number)
{
    for (const schematic::SceneEntry& item : schematic::kScene)
        if (item.kind == kind && item.control == number)
            return item;
    return schematic::kScene.front();  // unreachable: the scene places every control
}

constexpr std::size_t kPixelCount = std::size_t(kDrawingWidth) * kDrawingHeight;

// The one frame, painted by the core in its own format (0xffRRGGBB words) and
// turned into the canvas's byte order area by area, in place: a second frame
// would cost a page that starts in a fresh process more than the painting.
// In static storage it is zero from the start, cleared by nobody.
std::array<std::uint32_t, kPixelCount> g_pixels;

// The canvas wants bytes red, green, blue, alpha: one little-endian word
// 0xAABBGGRR, as WebAssembly (and the machines the tests run on) store it.
static_assert(std::endian::native == std::endian::little);
constexpr std::uint32_t rgbaWord(std::uint32_t rgb32)
{
    return 0xff000000u | (rgb32 & 0x00ff00u) | ((rgb32 >> 16) & 0xffu) | ((rgb32 & 0xffu) << 16);
}
static_assert(rgbaWord(0xff123456u) == 0xff563412u);

schematic::FrameBuffer coreFrame()
{
    return {g_pixels.data(), kDrawingWidth, kDrawingHeight, kDrawingWidth};
}

// `area`, freshly painted by the core, into the canvas's byte order.
void toRgba(schematic::Rect area)
{
    for (int y = area.y; y < area.bottom(); ++y) {
        const std::size_t row = std::size_t(y) * kDrawingWidth;
        for (std::size_t at = row + area.x; at < row + area.right(); ++at)
            g_pixels[at] = rgbaWord(g_pixels[at]);
    }
}

// The page's whole state besides the frame. `panel` and `shownView` are what
// the drawing shows; during slow motion the press's later steps wait in
// `steps`, and the next press starts from the last of them.
struct Page {
    circuit::Panel panel = circuit::startPanel();
    schematic::View view;       // the views the user chose
    schematic::View shownView;  // the same, with the gate being evaluated
    std::vector<circuit::SteppedPanel> steps;
    schematic::ChangedAreas changed{};
    std::array<std::int32_t, std::size_t(4) * circuit::kOverlayTotal> changedRects{};
    std::array<std::string, kButtonCount> buttonNames;
    std::string readoutSummary;

    Page()
    {
        for (int i = 0; i < kButtonCount; ++i) {
            const circuit::Net input = circuit::inputOfButton(i + 1);
            buttonNames[i] = std::string(1, circuit::operandOf(input)) + " bit " + std::to_string(circuit::bitOf(input));
        }
        paintFull();
    }

    void paintFull() const
    {
        const schematic::FrameBuffer frame = coreFrame();
        schematic::paintSchematic(frame, panel, shownView);
        toRgba(frame.bounds());
    }

    void setView(const schematic::View& chosen)
    {
        view = chosen;
        shownView.marks = chosen.marks;
        shownView.palette = chosen.palette;
        paintFull();
    }

    // The state a press starts from: after the playback, if one is running.
    circuit::Panel pressedFrom() const { return steps.empty() ? panel : steps.back().panel; }

    // A press during a playback first takes that playback to its end, so no
    // press is lost; the drawing goes straight to the new state.
    int press(int button)
    {
        const auto before = panel.overlayShown;
        const schematic::View viewBefore = shownView;
        panel = pressedFrom();
        steps.clear();
        circuit::toggle(panel, button);
        shownView = view;
        return repaintSince(before, viewBefore);
    }

    int pressInSteps(int button)
    {
        circuit::Panel after = pressedFrom();
        steps = circuit::toggleInSteps(after, button);
        return int(steps.size());
    }

    // The gate of a gate step is framed, as in the window.
    int showStep(std::size_t step)
    {
        const auto before = panel.overlayShown;
        const schematic::View viewBefore = shownView;
        const circuit::SteppedPanel& stepped = steps[step];
        panel = stepped.panel;
        shownView = view;
        if (stepped.step.kind == circuit::StepKind::Gate)
            shownView.markedGate = stepped.step.net;
        return repaintSince(before, viewBefore);
    }

    // Each changed area is repainted whole and converted before the next, so
    // where two overlap no pixel is converted twice.
    int repaintSince(const std::array<bool, circuit::kOverlayTotal>& before, const schematic::View& viewBefore)
    {
        const schematic::FrameBuffer frame = coreFrame();
        schematic::findChangedAreas(before, viewBefore, panel, shownView, changed);
        schematic::ChangedAreas one{};
        one.count = 1;
        for (int i = 0; i < changed.count; ++i) {
            one.areaIds[0] = changed.areaIds[i];
            schematic::repaintChangedAreas(frame, panel, one, shownView);
            const schematic::Rect area = changed.area(i).intersected(frame.bounds());
            toRgba(area);
            std::int32_t* rect = &changedRects[std::size_t(4) * std::size_t(i)];
            rect[0] = area.x;
            rect[1] = area.y;
            rect[2] = area.width;
            rect[3] = area.height;
        }
        return changed.count;
    }
};

Page& page()
{
    static Page thePage;
    return thePage;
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
    return page().press(button);
}

ADDER_EXPORT const std::int32_t* adder_changed_areas(void) { return page().changedRects.data(); }

ADDER_EXPORT int adder_set_view(int marks, int palette)
{
    if ((marks != 0 && marks != 1) || (palette != ADDER_PALETTE_CLASSIC && palette != ADDER_PALETTE_COLOUR_BLIND))
        return ADDER_BAD_CONTROL;
    schematic::View view;
    view.marks = marks == 1;
    view.palette = palette == ADDER_PALETTE_COLOUR_BLIND ? schematic::Palette::ColourBlind : schematic::Palette::Classic;
    page().setView(view);
    return 0;
}

ADDER_EXPORT int adder_step_milliseconds(int wanted)
{
    if (wanted == 0)
        return nand_adder::kDefaultStepMilliseconds;
    if (wanted < nand_adder::kMinStepMilliseconds || wanted > nand_adder::kMaxStepMilliseconds)
        return ADDER_BAD_CONTROL;
    return wanted;
}

ADDER_EXPORT int adder_press_in_steps(int button)
{
    if (!validButton(button))
        return ADDER_BAD_CONTROL;
    return page().pressInSteps(button);
}

ADDER_EXPORT int adder_show_step(int step)
{
    Page& thePage = page();
    if (step < 1 || std::size_t(step) > thePage.steps.size())
        return ADDER_BAD_CONTROL;
    return thePage.showStep(std::size_t(step) - 1);
}

ADDER_EXPORT const char* adder_button_caption(int button)
{
    return validButton(button) ? page().panel.buttonCaption(button).c_str() : "";
}

ADDER_EXPORT const char* adder_label_caption(int label)
{
    return validLabel(label) ? page().panel.labelCaption(label).c_str() : "";
}

ADDER_EXPORT int adder_button_count(void) { return kButtonCount; }
ADDER_EXPORT int adder_label_count(void) { return kLabelCount; }

ADDER_EXPORT int adder_button_left(int button)
{
    return validButton(button) ? placeOf(schematic::ItemKind::Button, button).x : ADDER_BAD_CONTROL;
}

ADDER_EXPORT int adder_button_top(int button)
{
    return validButton(button) ? placeOf(schematic::ItemKind::Button, button).y : ADDER_BAD_CONTROL;
}

ADDER_EXPORT int adder_button_size(void) { return schematic::kButtonSize; }
ADDER_EXPORT int adder_button_font_pixel_height(void) { return nand_adder::kButtonFontPixelHeight; }

ADDER_EXPORT const char* adder_button_name(int button)
{
    return validButton(button) ? page().buttonNames[button - 1].c_str() : "";
}

ADDER_EXPORT int adder_label_left(int label)
{
    return validLabel(label) ? placeOf(schematic::ItemKind::Label, label).x : ADDER_BAD_CONTROL;
}

ADDER_EXPORT int adder_label_top(int label)
{
    return validLabel(label) ? placeOf(schematic::ItemKind::Label, label).y : ADDER_BAD_CONTROL;
}

ADDER_EXPORT int adder_label_font_pixel_height(int label)
{
    return validLabel(label) ? nand_adder::kLabelLooks[label - 1].pixelHeight : ADDER_BAD_CONTROL;
}

ADDER_EXPORT int adder_label_bold(int label)
{
    return validLabel(label) ? int(nand_adder::kLabelLooks[label - 1].bold) : ADDER_BAD_CONTROL;
}

ADDER_EXPORT int adder_label_colour(int label)
{
    return validLabel(label) ? int(nand_adder::kLabelLooks[label - 1].colour & 0xffffffu) : ADDER_BAD_CONTROL;
}

ADDER_EXPORT const char* adder_label_meaning(int label)
{
    if (!validLabel(label))
        return "";
    const char* meaning = nand_adder::kLabelLooks[label - 1].meaning;
    return meaning ? meaning : "";
}

ADDER_EXPORT int adder_window_colour(void) { return int(schematic::rgb32(schematic::kWindowColour) & 0xffffffu); }

ADDER_EXPORT const char* adder_readout_summary(void)
{
    std::string& summary = page().readoutSummary;
    summary.clear();
    for (const int label : {circuit::kLabelA, circuit::kLabelB, circuit::kLabelSum}) {
        if (!summary.empty())
            summary += ", ";
        summary += adder_label_meaning(label);
        summary += ": ";
        summary += page().panel.labelCaption(label);
    }
    return summary.c_str();
}

}  // extern "C"
