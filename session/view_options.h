// The views a user can switch on, and the one reader of their names and
// values that both programs' command lines and the page's address share:
//
//   session::ViewOptions views;
//   session::setViewOption(views, "--palette", "colourblind");   // none: accepted
//   session::setViewOption(views, "slow", std::nullopt);          // slow motion at the default step time
//
// Every view is off in a default ViewOptions: the classic look, instant presses.
#pragma once

#include "circuit/readouts.h"
#include "plain_text.h"
#include "schematic/view.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace session {

// How long slow motion holds each step.
inline constexpr int kDefaultStepMilliseconds = 150;
inline constexpr int kMinStepMilliseconds = 10;
inline constexpr int kMaxStepMilliseconds = 2000;
// The step times the window's menu and the page offer; the default is one.
inline constexpr std::array<int, 4> kPresetStepMilliseconds{50, kDefaultStepMilliseconds, 500, 1000};

// Exercises: predict, then press. The levels that would give the answer
// away are hidden until the prediction is checked: the sum wires and
// readouts, or every level.
enum class ExerciseView : std::uint8_t { Off, HideSum, HideAll };

struct ViewOptions {
    bool marks = false;  // "0" / "1" beside every gate output
    schematic::Palette palette = schematic::Palette::Classic;
    std::optional<int> stepMilliseconds;  // slow motion; none: instant presses
    // A press plays one gate delay a step (at the slow-motion step time, or
    // the default one), every gate switching at once as real gates do.
    bool gateDelays = false;
    // A worksheet to colour in (schematic::View::blank): a choice of the
    // snapshot tool's handouts, not a view a person switches on, so no name
    // below reads it.
    bool blank = false;
    // How A, B and the sum are written; signed adds the overflow flag V.
    circuit::NumberView numbers = circuit::NumberView::Unsigned;
    ExerciseView exercise = ExerciseView::Off;

    bool operator==(const ViewOptions&) const = default;
};

// The words a view option's value may be, and what each sets: the reader
// takes these and no others.
template <typename Choice> struct ValueWord {
    std::string_view word;
    Choice choice;
};
inline constexpr std::array<ValueWord<schematic::Palette>, 4> kPaletteWords{{
    {"classic", schematic::Palette::Classic},
    {"colourblind", schematic::Palette::ColourBlind},
    {"colorblind", schematic::Palette::ColourBlind},
    {"dark", schematic::Palette::Dark},
}};
inline constexpr std::array<ValueWord<circuit::NumberView>, 3> kNumberWords{{
    {"unsigned", circuit::NumberView::Unsigned},
    {"signed", circuit::NumberView::Signed},
    {"hex", circuit::NumberView::Hex},
}};
inline constexpr std::array<ValueWord<ExerciseView>, 2> kExerciseWords{{
    {"sum", ExerciseView::HideSum},
    {"all", ExerciseView::HideAll},
}};

// How many decimal digits a step time may have: those of the longest, so
// that "0150" is read as 150 but no run of zeros makes a value endless.
inline constexpr std::size_t kStepDigits = [] {
    std::size_t digits = 1;
    for (int rest = kMaxStepMilliseconds; rest >= 10; rest /= 10)
        ++digits;
    return digits;
}();

// The longest value any view takes, in bytes ("colourblind"): every longer
// value is refused whatever its bytes, so a front end that holds only the
// first bytes of a longer one, more than this many, decides as on the whole.
inline constexpr std::size_t kLongestViewValue = [] {
    std::size_t longest = kStepDigits;
    const auto lengthen = [&longest](const auto& words) {
        for (const auto& word : words)
            longest = std::max(longest, word.word.size());
    };
    lengthen(kPaletteWords);
    lengthen(kNumberWords);
    lengthen(kExerciseWords);
    return longest;
}();

// The names of the view options, without dashes; "slow" takes a value or
// none, "palette" and "numbers" need one, "marks" and "delays" take none,
// "exercise" takes none (the sum hidden) or "sum" or "all" (every level hidden).
inline constexpr std::array<std::string_view, 6> kViewOptionNames{"slow",   "marks",   "palette",
                                                                  "delays", "numbers", "exercise"};

// Whether `name` ("--slow", "slow") is one of the view options.
bool isViewOption(std::string_view name);

// Sets the view option `name` (its dashes are ignored, and it is echoed as
// given in a message) from `value` (none: given without one). Accepted:
//   slow       none (kDefaultStepMilliseconds) or whole milliseconds
//              kMinStepMilliseconds..kMaxStepMilliseconds in at most
//              kStepDigits decimal digits
//   marks      none
//   delays     none
//   palette    kPaletteWords: classic, colourblind or colorblind, or dark
//   numbers    kNumberWords: unsigned, signed or hex
//   exercise   none (the sum hidden) or kExerciseWords: sum or all
// A value is all of its bytes: "50\0x" is no number, "colourblind\0" no palette.
// A bad value or a name that is no view option leaves `views` as it was and
// returns one line naming it.
std::optional<nand_adder::Message> setViewOption(ViewOptions& views, std::string_view name,
                                                 const std::optional<std::string>& value);

// The views switched on, as (name, value) pairs that setViewOption takes
// back one by one, in the order of kViewOptionNames; none while every view
// is off. The inverse of setViewOption: a link or a command line made of
// them sets exactly these views.
struct ViewPart {
    std::string_view name;
    std::optional<std::string> value;
};
std::vector<ViewPart> viewParts(const ViewOptions& views);
// The same as an address query: "slow=150&marks&palette=colourblind&delays".
std::string viewsQuery(const ViewOptions& views);

}  // namespace session
