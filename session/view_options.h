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

#include <array>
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
//              kMinStepMilliseconds..kMaxStepMilliseconds
//   marks      none
//   delays     none
//   palette    classic, colourblind or colorblind
//   numbers    unsigned, signed or hex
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
