#include "adder_api.h"

#include "page_presenter.h"
#include "translations.h"

#include "circuit/netlist.h"
#include "schematic/controls.h"
#include "session/operands.h"
#include "session/task_list.h"
#include "session/views_menu.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define ADDER_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define ADDER_EXPORT
#endif

namespace {

// A text longer than its slot is handed in as its first ADDER_TEXT_IN_BYTES
// bytes, and refused as the whole text is.
static_assert(session::kLongestViewValue < ADDER_TEXT_IN_BYTES);
// A list's progress is the list and two counts.
static_assert(session::kLongestTaskList + sizeof(";24;24") <= ADDER_TEXT_IN_BYTES);

constexpr std::size_t kPixelCount = std::size_t(schematic::kDrawingWidth) * schematic::kDrawingHeight;

// The frames, painted by the core in the canvas's byte order (red, green,
// blue, alpha), so that the canvas takes them as they are. In static
// storage they are zero from the start, cleared by nobody.
std::array<std::uint32_t, kPixelCount> g_pixels;
std::array<std::uint32_t, std::size_t(web::kLargestTimingDiagram.width) * web::kLargestTimingDiagram.height>
    g_timingPixels;

// The page's whole state besides the frames.
struct Page {
    web::PagePresenter presenter{{g_pixels.data(), schematic::kDrawingWidth, schematic::kDrawingHeight,
                                  schematic::kDrawingWidth, schematic::PixelOrder::RgbaBytes},
                                 g_timingPixels};
    std::array<std::array<char, ADDER_TEXT_IN_BYTES>, 2> textIn{};
    std::array<std::size_t, 2> textInBytes{};
    std::array<bool, 2> textInCut{};
    std::string pageJson = web::PagePresenter::pageJson(ADDER_TEXT_IN_BYTES);

    // All the bytes handed in, NULs among them: the readers decide on the
    // whole text. Of a longer one, the whole characters it starts with and
    // an ellipsis.
    std::string text(int slot) const
    {
        const auto at = std::size_t(slot);
        std::string text(textIn[at].data(), textInBytes[at]);
        if (textInCut[at]) {
            text.resize(wholeCharacters(text));
            text += "\u2026";
        }
        return text;
    }

    // The bytes of `text` up to where a character of several bytes, cut at
    // its end, begins.
    static std::size_t wholeCharacters(std::string_view text)
    {
        std::size_t end = text.size();
        std::size_t following = 0;  // continuation bytes seen at the end
        while (end > 0 && following < 3 && (static_cast<unsigned char>(text[end - 1]) & 0xC0u) == 0x80u) {
            --end;
            ++following;
        }
        if (end == 0)
            return text.size();
        const auto lead = static_cast<unsigned char>(text[end - 1]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        return length > following + 1 ? end - 1 : text.size();
    }
};

// The translations handed in, taken when the page starts.
std::optional<std::string>& translationsIn()
{
    static std::optional<std::string> table;
    return table;
}
bool g_started = false;

Page& page()
{
    if (!g_started) {
        g_started = true;
        if (translationsIn()) {
            web::setPageTranslations(std::move(*translationsIn()));
            translationsIn().reset();
        }
    }
    static Page thePage;
    return thePage;
}

bool validGate(int gate) { return gate >= 1 && gate <= circuit::kGateCount; }
circuit::Net gateOutput(int gate) { return circuit::kGates[std::size_t(gate - 1)].output; }

}  // namespace

extern "C" {

ADDER_EXPORT char* adder_translations_in(int bytes)
{
    if (g_started || bytes < 0)
        return nullptr;
    translationsIn() = std::string(std::size_t(bytes), '\0');
    return translationsIn()->data();
}

ADDER_EXPORT const char* adder_page(void) { return page().pageJson.c_str(); }

ADDER_EXPORT const std::uint8_t* adder_frame_rgba(void)
{
    page();  // painted on first use
    return reinterpret_cast<const std::uint8_t*>(g_pixels.data());
}

ADDER_EXPORT void adder_paint_full(void)
{
    const session::PressSession& session = page().presenter.presenter().session();
    schematic::paintSchematic({g_pixels.data(), schematic::kDrawingWidth, schematic::kDrawingHeight,
                               schematic::kDrawingWidth, schematic::PixelOrder::RgbaBytes},
                              session.panel(), session.view());
}

ADDER_EXPORT const std::uint8_t* adder_timing_rgba(void)
{
    return reinterpret_cast<const std::uint8_t*>(g_timingPixels.data());
}

ADDER_EXPORT char* adder_text_in(int slot, int bytes)
{
    if ((slot != 0 && slot != 1) || bytes < 0)
        return nullptr;
    page().textInBytes[std::size_t(slot)] = std::size_t(std::min(bytes, ADDER_TEXT_IN_BYTES));
    page().textInCut[std::size_t(slot)] = bytes > ADDER_TEXT_IN_BYTES;
    return page().textIn[std::size_t(slot)].data();
}

ADDER_EXPORT int adder_address_part(int has_value, int in_fragment)
{
    if ((has_value != 0 && has_value != 1) || (in_fragment != 0 && in_fragment != 1))
        return -1;
    Page& thePage = page();
    return int(thePage.presenter.readAddressPart(
        thePage.text(0), has_value ? std::optional(thePage.text(1)) : std::nullopt, in_fragment == 1));
}

ADDER_EXPORT const char* adder_start(void) { return page().presenter.start().c_str(); }

ADDER_EXPORT const char* adder_press(int button, int focus_moved)
{
    if (!circuit::isButton(button) || (focus_moved != 0 && focus_moved != 1))
        return nullptr;
    return page().presenter.press(button, focus_moved == 1).c_str();
}

ADDER_EXPORT const char* adder_advance(void) { return page().presenter.advance().c_str(); }
ADDER_EXPORT const char* adder_finish(void) { return page().presenter.finish().c_str(); }

ADDER_EXPORT const char* adder_choose(int entry, int on)
{
    if (entry < 0 || entry >= int(session::kViewsMenu.size()) || (on != 0 && on != 1))
        return nullptr;
    return page().presenter.choose(entry, on == 1).c_str();
}

ADDER_EXPORT const char* adder_toggle_timing_gate(int gate)
{
    return validGate(gate) ? page().presenter.toggleTimingGate(gateOutput(gate)).c_str() : nullptr;
}

ADDER_EXPORT const char* adder_click_gate(int gate)
{
    return validGate(gate) ? page().presenter.clickGate(gateOutput(gate)).c_str() : nullptr;
}

ADDER_EXPORT const char* adder_waveform(int format)
{
    using Format = web::PagePresenter::WaveformFormat;
    if (format < int(Format::Vcd) || format > int(Format::Csv))
        return nullptr;
    return page().presenter.waveform(Format(format)).c_str();
}

ADDER_EXPORT const char* adder_set_operands(int a, int b)
{
    if (a < 0 || a > session::kLargestOperand || b < 0 || b > session::kLargestOperand)
        return nullptr;
    return page().presenter.setOperands(a, b).c_str();
}

ADDER_EXPORT const char* adder_cycle_sum_bit(int bit)
{
    if (bit < 0 || bit >= session::kSumBitCount)
        return nullptr;
    return page().presenter.cycleSumBit(bit).c_str();
}

ADDER_EXPORT const char* adder_type_sum(void) { return page().presenter.typeSum(page().text(0)).c_str(); }

ADDER_EXPORT const char* adder_cycle_gate(int gate)
{
    return validGate(gate) ? page().presenter.cycleGate(gateOutput(gate)).c_str() : nullptr;
}

ADDER_EXPORT const char* adder_check(void) { return page().presenter.check(page().text(0)).c_str(); }

ADDER_EXPORT const char* adder_next_task(std::uint32_t random_bits)
{
    return page().presenter.nextTask(random_bits).c_str();
}

ADDER_EXPORT const char* adder_resume(void) { return page().presenter.resume(page().text(0)).c_str(); }

ADDER_EXPORT int adder_gate_at(int x, int y)
{
    const std::optional<circuit::Net> gate = schematic::gateAt(x, y);
    return gate ? schematic::gateNumber(*gate) + 1 : 0;
}

}  // extern "C"
