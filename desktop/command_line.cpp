/*
 * Sorts the program's arguments into its own settings and those meant for Qt, and supplies the
 * help text. `readOptions` first splits the words by the two option tables; the loop then hands
 * each option to the session's readers or handles it here. The first error ends the parsing and is
 * returned in the result, beside whatever was read before it. Nothing is printed or shown here:
 * help and version are flags for the caller.
 */
#include "command_line.h"

#include "option_reader.h"
#include "plain_text.h"

#include <array>
#include <charconv>

namespace nand_adder {

namespace {
// A name added here needs its own branch in `parseProgramArguments`, or a session reader that
// claims it: the last branch there takes whatever is left as `--help` or `--version`.
constexpr std::array<KnownOption, 12> kOptions{{
    {"--exercise", OptionValue::Optional},
    {"--tasks", OptionValue::Required},
    {"--a", OptionValue::Required},
    {"--b", OptionValue::Required},
    {"--slow", OptionValue::Optional},
    {"--delays", OptionValue::None},
    {"--marks", OptionValue::None},
    {"--palette", OptionValue::Required},
    {"--numbers", OptionValue::Required},
    {"--zoom", OptionValue::Required},
    {"--help", OptionValue::None},
    {"--version", OptionValue::None},
}};
}  // namespace

ProgramArguments parseProgramArguments(const std::vector<std::string>& arguments)
{
    ProgramArguments result;
    ProgramOptions& options = result.options;
    if (!arguments.empty())
        result.qtArguments.push_back(arguments[0]);
    // Leaves out the program's name. An empty list has no first element to step over, so it gives
    // an empty range instead of `begin() + 1`.
    const std::vector<std::string> given(arguments.empty() ? arguments.end() : arguments.begin() + 1, arguments.end());
    const ReadOptions read = readOptions(given, kOptions, kQtOptions);
    if (read.error) {
        result.error = read.error;
        return result;
    }
    // Comes after `arguments[0]`, so that Qt finds the program's name first, as in `argv`.
    result.qtArguments.insert(result.qtArguments.end(), read.passedOn.begin(), read.passedOn.end());

    for (const GivenOption& option : read.given) {
        if (session::isViewOption(option.name)) {
            // The value goes on as an optional, since `--slow` and `--exercise` may come without
            // one and `--delays` and `--marks` take none.
            result.error = session::setViewOption(options.views, option.name, option.value);
            if (result.error)
                return result;
        } else if (session::isTaskListOption(option.name)) {
            // Dereferencing the value here, and for the operands and the zoom below, rests on
            // these options being `Required` in `kOptions`.
            result.error = session::readTaskList(option.name, *option.value, options.tasks);
            if (result.error)
                return result;
        } else if (option.name == "--a" || option.name == "--b") {
            // One call serves both operands: the name goes along for the message, and it also
            // picks which start value is written.
            result.error = session::readOperand(option.name, *option.value,
                                                option.name == "--a" ? options.startA : options.startB);
            if (result.error)
                return result;
        } else if (option.name == "--zoom") {
            const std::string& zoom = *option.value;
            int factor = 0;
            // `from_chars` stops at the first character that is no digit, so "2x" is caught by
            // comparing `end` with the end of the text. "-1" parses as a number and falls to the
            // range check, a number too large for an int sets `error`, and "03" is accepted as 3.
            const auto [end, error] = std::from_chars(zoom.data(), zoom.data() + zoom.size(), factor);
            if (zoom.empty() || zoom[0] == '+' || error != std::errc() || end != zoom.data() + zoom.size() || factor < 1
                || factor > kMaxZoom) {
                result.error = Message{TRANSLATABLE("nand-adder", "--zoom: %1 is not a whole number from 1 to %2"),
                                       {quoted(zoom), std::to_string(kMaxZoom)}};
                return result;
            }
            options.zoom = factor;
        } else {
            (option.name == "--help" ? options.help : options.version) = true;
        }
    }
    return result;
}

Message programUsage()
{
    // A raw string, so its line breaks and indentation appear as typed. The limits are written out
    // as words of the text: a change to `kMaxZoom` or to an option's values has to be made here as
    // well. There are no placeholders, hence the empty argument list.
    return {TRANSLATABLE("nand-adder", R"(Usage: nand-adder [--a N] [--b N] [--slow[=MS]] [--delays] [--marks]
                  [--palette classic|colourblind|dark]
                  [--numbers unsigned|signed|hex] [--exercise[=sum|all]]
                  [--tasks LIST] [--zoom N]

Shows a 4-bit adder built from 32 NAND gates. The eight buttons set the bits
of A (top row) and B (bottom row); every wire shows its level.

  --a N, --b N     start with A = N, B = N (0 to 15) instead of 0 + 0
  --slow[=MS]      slow motion: each press plays its gates one by one, MS
                   milliseconds each (10 to 2000, default 150)
  --delays         gate delays: each press plays one gate delay a step, every
                   gate switching at once, with a timing diagram beside the
                   window (F5 plays or pauses, Page Up and Page Down step,
                   Home and End go to the start and the end)
  --marks          write 0 or 1 beside every gate output
  --palette P      classic (green 0, red 1), colourblind (blue 0, orange 1;
                   colorblind too) or dark (the same on a dark background)
  --numbers N      write A, B and the sum as unsigned (0 to 15, the default),
                   signed (two's complement, -8 to 7, with the overflow flag V
                   and a line on why it is set) or hex numbers
  --exercise[=W]   predict, then press: each task hides the sum wires (W sum,
                   the default) or every level (W all) until the prediction
                   is checked
  --tasks LIST     the exercise with a teacher's tasks in order, such as
                   3+15:A1,7+1:B0,9+6 (A+B, then the button to press, if any)
  --zoom N         enlarge the window by a whole factor 1 to 4
  --help           show this text
  --version        show the version

An option with a value takes it as --name VALUE or --name=VALUE (--slow MS
too); each option may be given once. The options with one dash that Qt
documents (-platform, -display ...) go to Qt; other words with one dash are
refused.

In the window: right mouse button, the Menu key or Shift+F10 opens the menu of
views; Ctrl+Plus, Ctrl+Minus and Ctrl+0 zoom in, out and back.
)"),
            {}};
}

}  // namespace nand_adder
