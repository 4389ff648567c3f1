/*
 * Sorts the program's arguments into its own options and those handed on to Qt, and supplies the
 * usage text. One pass runs from left to right: double-dash arguments are matched by name,
 * single-dash ones go to Qt, and anything else is an error. The first error ends the pass and is
 * returned inside the result, as a message with its values kept apart from its text. When an
 * option is repeated, the last one counts.
 */
#include "command_line.h"

#include "plain_text.h"

#include <charconv>

namespace nand_adder {

namespace {
// A whole number from `low` to `high` written in plain decimal digits.
std::optional<int> wholeNumber(const std::string& text, int low, int high)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars accepts a minus sign and stops quietly at the first character that is not a
    // digit, so both need a test here: "150ms" stops at the m, before the end, and is refused. A
    // number too large for an int comes back as an error.
    if (text.empty() || text[0] == '+' || text[0] == '-' || error != std::errc() || stop != end || value < low ||
        value > high)
        return std::nullopt;
    return value;
}
}  // namespace

ProgramArguments parseProgramArguments(const std::vector<std::string>& arguments)
{
    ProgramArguments result;
    ProgramOptions& options = result.options;
    // TRANSLATABLE fills the first two parameters, context and text. The returned copy still holds
    // the options read before the error, so callers must look at the error first.
    auto fail = [&result](const char* context, const char* text, std::vector<std::string> values = {}) {
        result.error = Message{context, text, std::move(values)};
        return result;
    };
    const std::string maxZoom = std::to_string(kMaxZoom);
    if (!arguments.empty())
        result.qtArguments.push_back(arguments[0]);

    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A prefix test: rfind from position 0 can only match at the start. A lone "-" is not
        // passed to Qt but refused below as unexpected.
        if (argument.rfind("--", 0) != 0) {
            if (argument.rfind('-', 0) == 0 && argument.size() > 1) {
                // Qt's own option, and its value where one follows.
                result.qtArguments.push_back(argument);
                // Qt's options are not known here, so any following argument without a leading
                // dash counts as the value: "-style fusion" passes on both words.
                if (i + 1 < arguments.size() && arguments[i + 1].rfind('-', 0) != 0)
                    result.qtArguments.push_back(arguments[++i]);
                continue;
            }
            return fail(TRANSLATABLE("nand-adder", "unexpected argument %1 (see --help)"), {quoted(argument)});
        }
        // Only the first equals sign splits. With none, substr takes the whole argument as the
        // name; "--zoom=" gives an empty value, which still counts as given.
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        std::optional<std::string> value;
        if (equals != std::string::npos)
            value = argument.substr(equals + 1);

        // Call this at most once per option, since it may step i past the next argument. That
        // argument is taken even if it starts with dashes: "--zoom --marks" fails because
        // "--marks" is not a number.
        auto takeValue = [&]() -> std::optional<std::string> {
            if (value)
                return value;
            if (i + 1 < arguments.size())
                return arguments[++i];
            return std::nullopt;
        };

        if (name == "--help" || name == "--version" || name == "--marks") {
            if (value)
                return fail(TRANSLATABLE("nand-adder", "%1 takes no value"), {name});
            (name == "--help" ? options.help : name == "--version" ? options.version : options.marks) = true;
        } else if (name == "--slow") {
            // The value must be attached with an equals sign. In "--slow 200" the default applies
            // and 200 is then refused as an unexpected argument.
            options.slowStepMilliseconds = kDefaultStepMilliseconds;
            if (value) {
                options.slowStepMilliseconds = wholeNumber(*value, kMinStepMilliseconds, kMaxStepMilliseconds);
                if (!options.slowStepMilliseconds)
                    return fail(TRANSLATABLE("nand-adder", "--slow: %1 is not a number of milliseconds from %2 to %3"),
                                {quoted(*value), std::to_string(kMinStepMilliseconds),
                                 std::to_string(kMaxStepMilliseconds)});
            }
        } else if (name == "--palette") {
            const std::optional<std::string> palette = takeValue();
            if (!palette)
                return fail(TRANSLATABLE("nand-adder", "--palette needs a value: classic or colourblind"));
            if (*palette != "classic" && *palette != "colourblind")
                return fail(TRANSLATABLE("nand-adder", "--palette: %1 is neither classic nor colourblind"),
                            {quoted(*palette)});
            options.colourBlindPalette = *palette == "colourblind";
        } else if (name == "--zoom") {
            const std::optional<std::string> zoom = takeValue();
            if (!zoom)
                return fail(TRANSLATABLE("nand-adder", "--zoom needs a value from 1 to %1"), {maxZoom});
            const std::optional<int> factor = wholeNumber(*zoom, 1, kMaxZoom);
            if (!factor)
                return fail(TRANSLATABLE("nand-adder", "--zoom: %1 is not a whole number from 1 to %2"),
                            {quoted(*zoom), maxZoom});
            options.zoom = *factor;
        } else {
            return fail(TRANSLATABLE("nand-adder", "unknown option %1 (see --help)"), {quoted(name)});
        }
    }
    return result;
}

Message programUsage()
{
    // The ranges and defaults in this text are written out by hand, while the parser uses the
    // constants, so change both together.
    return {TRANSLATABLE("nand-adder", R"(Usage: nand-adder [--slow[=MS]] [--marks] [--palette classic|colourblind] [--zoom N]

Shows a 4-bit adder built from 32 NAND gates. The eight buttons set the bits
of A (top row) and B (bottom row); every wire shows its level.

  --slow[=MS]      slow motion: each press plays its gates one by one, MS
                   milliseconds each (10 to 2000, default 150)
  --marks          write 0 or 1 beside every gate output
  --palette P      classic (green 0, red 1) or colourblind (blue 0, orange 1)
  --zoom N         enlarge the window by a whole factor 1 to 4
  --help           show this text
  --version        show the version

In the window: right mouse button, the Menu key or Shift+F10 opens the menu of
views; Ctrl+Plus, Ctrl+Minus and Ctrl+0 zoom in, out and back.
)"),
            {}};
}

}  // namespace nand_adder
