/*
 * Reads a view's name and value into ViewOptions, and writes a ViewOptions back as such pairs.
 * setViewOption strips the dashes, picks the branch by the bare name and checks the value before
 * it writes a field, so a refusal changes nothing. viewParts goes the other way, giving only the
 * views that are on, and viewsQuery joins its parts with "&". The two directions have to agree on
 * every word, so a view or value added to one belongs in the other as well.
 */
#include "view_options.h"

#include <algorithm>
#include <charconv>

namespace session {

using nand_adder::Message;
using nand_adder::quoted;

namespace {
// The result points into the caller's text. However many dashes lead, they all go: "slow" and
// "--slow" end alike, and a name of dashes alone becomes empty, which matches no view.
std::string_view withoutDashes(std::string_view name)
{
    while (!name.empty() && name.front() == '-')
        name.remove_prefix(1);
    return name;
}

// A step time: whole milliseconds in plain decimal digits, at most kStepDigits of them.
std::optional<int> stepMilliseconds(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and stops at the first byte that is no digit, so stop != end
    // refuses "50x" and " 50". The length limit, 4 digits for a maximum of 2000, takes "0150" as
    // 150 but refuses "00150".
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || text.size() > kStepDigits || text[0] == '+' || text[0] == '-' || error != std::errc()
        || stop != end || value < kMinStepMilliseconds || value > kMaxStepMilliseconds)
        return std::nullopt;
    return value;
}

// Sets `choice` from the word that is all of `value`; false when none is.
template <typename Choice, std::size_t N>
bool chooseByWord(const std::array<ValueWord<Choice>, N>& words, const std::string& value, Choice& choice)
{
    // The comparison is of whole words with case and length counted, so "Dark" or a word with a
    // trailing zero byte finds nothing, and `choice` then keeps its value.
    const auto found = std::find_if(words.begin(), words.end(),
                                    [&value](const ValueWord<Choice>& word) { return word.word == value; });
    if (found == words.end())
        return false;
    choice = found->choice;
    return true;
}
}  // namespace

bool isViewOption(std::string_view name)
{
    const std::string_view bare = withoutDashes(name);
    return std::any_of(kViewOptionNames.begin(), kViewOptionNames.end(),
                       [bare](std::string_view option) { return option == bare; });
}

std::optional<Message> setViewOption(ViewOptions& views, std::string_view name, const std::optional<std::string>& value)
{
    // Messages echo the name with its dashes, while the branches compare the bare one.
    const std::string given(name);
    const std::string_view bare = withoutDashes(name);
    if (bare == "slow") {
        // Without a value the default replaces a step time set earlier: "slow=500" and then "slow"
        // ends at 150.
        if (!value) {
            views.stepMilliseconds = kDefaultStepMilliseconds;
            return std::nullopt;
        }
        const std::optional<int> milliseconds = stepMilliseconds(*value);
        if (!milliseconds)
            return Message{
                TRANSLATABLE("views", "%1: %2 is not a number of milliseconds from %3 to %4"),
                {given, quoted(*value), std::to_string(kMinStepMilliseconds), std::to_string(kMaxStepMilliseconds)}};
        views.stepMilliseconds = milliseconds;
        return std::nullopt;
    }
    if (bare == "marks" || bare == "delays") {
        // An empty value is still a value, so "marks=" is refused where "marks" is accepted.
        if (value)
            return Message{TRANSLATABLE("views", "%1 takes no value"), {given}};
        (bare == "marks" ? views.marks : views.gateDelays) = true;
        return std::nullopt;
    }
    if (bare == "palette") {
        if (!value)
            return Message{TRANSLATABLE("views", "%1 needs a value: classic, colourblind or dark"), {given}};
        if (!chooseByWord(kPaletteWords, *value, views.palette))
            return Message{TRANSLATABLE("views", "%1: %2 is not classic, colourblind or dark"),
                           {given, quoted(*value)}};
        return std::nullopt;
    }
    if (bare == "numbers") {
        if (!value)
            return Message{TRANSLATABLE("views", "%1 needs a value: unsigned, signed or hex"), {given}};
        if (!chooseByWord(kNumberWords, *value, views.numbers))
            return Message{TRANSLATABLE("views", "%1: %2 is not unsigned, signed or hex"), {given, quoted(*value)}};
        return std::nullopt;
    }
    if (bare == "exercise") {
        // Given without a value after "exercise=all", this goes back to hiding the sum alone.
        if (!value) {
            views.exercise = ExerciseView::HideSum;
        } else if (!chooseByWord(kExerciseWords, *value, views.exercise)) {
            return Message{TRANSLATABLE("views", "%1: %2 is neither sum nor all"), {given, quoted(*value)}};
        }
        return std::nullopt;
    }
    return Message{TRANSLATABLE("views", "unknown view %1"), {quoted(given)}};
}

std::vector<ViewPart> viewParts(const ViewOptions& views)
{
    // Breaks the build when a name is added to the list, as a view missing below would silently
    // drop out of links.
    static_assert(kViewOptionNames.size() == 6, "a new view is written here too");
    std::vector<ViewPart> parts;
    if (views.stepMilliseconds)
        parts.push_back({"slow", std::to_string(*views.stepMilliseconds)});
    if (views.marks)
        parts.push_back({"marks", std::nullopt});
    // The classic palette is the default and is left out. Whatever is neither classic nor dark is
    // written as "colourblind", so one more palette would need its own word here.
    if (views.palette != schematic::Palette::Classic)
        parts.push_back({"palette", views.palette == schematic::Palette::Dark ? "dark" : "colourblind"});
    if (views.gateDelays)
        parts.push_back({"delays", std::nullopt});
    // Unsigned is the classic readouts: the view off.
    if (views.numbers == circuit::NumberView::Signed)
        parts.push_back({"numbers", "signed"});
    else if (views.numbers == circuit::NumberView::Hex)
        parts.push_back({"numbers", "hex"});
    // Hiding the sum is written without a value, which setViewOption reads back as HideSum.
    if (views.exercise == ExerciseView::HideSum)
        parts.push_back({"exercise", std::nullopt});
    else if (views.exercise == ExerciseView::HideAll)
        parts.push_back({"exercise", "all"});
    return parts;
}

std::string viewsQuery(const ViewOptions& views)
{
    // Marks with hex numbers give "marks&numbers=hex"; no view on gives an empty text. Names and
    // values are only letters and digits, so nothing needs escaping.
    std::string query;
    for (const ViewPart& part : viewParts(views)) {
        if (!query.empty())
            query += '&';
        query += part.name;
        if (part.value)
            query += '=' + *part.value;
    }
    return query;
}

}  // namespace session
