#include "snapshot_options.h"

#include "option_reader.h"
#include "plain_text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace snapshot {

using nand_adder::quoted;

namespace {
std::optional<int> parseOperand(const std::string& text)
{
    if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), [](unsigned char c) {
            return std::isdigit(c) != 0;
        }))
        return std::nullopt;
    const int value = std::stoi(text);
    if (value > 15)
        return std::nullopt;
    return value;
}
}  // namespace

std::optional<ImageFormat> formatForPath(const std::string& path)
{
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::nullopt;
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "png")
        return ImageFormat::Png;
    if (extension == "ppm")
        return ImageFormat::Ppm;
    return std::nullopt;
}

namespace {
constexpr std::array<nand_adder::OptionSpec, 13> kOptions{{
    {"--help", nand_adder::OptionValue::None},
    {"-h", nand_adder::OptionValue::None},
    {"--a", nand_adder::OptionValue::Required},
    {"--b", nand_adder::OptionValue::Required},
    {"--press", nand_adder::OptionValue::Required},
    {"--scale", nand_adder::OptionValue::Required},
    {"--schematic-only", nand_adder::OptionValue::None},
    {"--marks", nand_adder::OptionValue::None},
    {"--palette", nand_adder::OptionValue::Required},
    {"--format", nand_adder::OptionValue::Required},
    {"--trace", nand_adder::OptionValue::None},
    {"--frames", nand_adder::OptionValue::Required},
    {"-o", nand_adder::OptionValue::Required},
}};
}  // namespace

ParseResult parseArguments(const std::vector<std::string>& arguments)
{
    ParseResult result;
    Options& options = result.options;
    auto fail = [&result](const char* context, const char* text, std::vector<std::string> values = {}) {
        result.error = nand_adder::Message{context, text, std::move(values)};
        return result;
    };
    const nand_adder::ReadOptions read = nand_adder::readOptions(arguments, kOptions);
    if (read.error) {
        result.error = read.error;
        return result;
    }

    for (const nand_adder::GivenOption& given : read.given) {
        const std::string name(given.name);
        if (session::isViewOption(name)) {
            if (auto refused = session::setViewOption(options.views, name, given.value))
                return fail(refused->context, refused->text, std::move(refused->values));
            continue;
        }
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        if (name == "--schematic-only" || name == "--trace") {
            (name == "--trace" ? options.trace : options.schematicOnly) = true;
            continue;
        }
        const std::string& value = *given.value;
        if (name == "--a" || name == "--b") {
            const std::optional<int> operand = parseOperand(value);
            if (!operand)
                return fail(TRANSLATABLE("nand-adder-snapshot", "%1: %2 is not a number from 0 to 15"),
                            {name, quoted(value)});
            (name == "--a" ? options.a : options.b) = operand;
        } else if (name == "--press") {
            if (value.empty())
                return fail(TRANSLATABLE("nand-adder-snapshot", "--press: '' names no button (digits 1 to 8)"));
            for (char digit : value) {
                if (digit < '1' || digit > '8')
                    return fail(TRANSLATABLE("nand-adder-snapshot", "--press: %1 holds %2, not a button from 1 to 8"),
                                {quoted(value), quoted(std::string(1, digit))});
                options.presses.push_back(digit - '0');
            }
        } else if (name == "--scale") {
            if (value.size() != 1 || value[0] < '1' || value[0] > '4')
                return fail(TRANSLATABLE("nand-adder-snapshot", "--scale: %1 is not a whole number from 1 to 4"),
                            {quoted(value)});
            options.scale = value[0] - '0';
        } else if (name == "--frames") {
            if (value.empty())
                return fail(TRANSLATABLE("nand-adder-snapshot", "--frames: the folder name is empty"));
            options.framesFolder = value;
        } else if (name == "--format") {
            if (value == "png")
                options.format = ImageFormat::Png;
            else if (value == "ppm")
                options.format = ImageFormat::Ppm;
            else
                return fail(TRANSLATABLE("nand-adder-snapshot", "--format: %1 is neither png nor ppm"),
                            {quoted(value)});
        } else {
            if (value.empty())
                return fail(TRANSLATABLE("nand-adder-snapshot", "-o: the output file name is empty"));
            options.output = value;
        }
    }

    if (options.help)
        return result;
    const bool steps = options.trace || !options.framesFolder.empty();
    if (steps && options.presses.empty())
        return fail(TRANSLATABLE("nand-adder-snapshot", "%1 shows the steps of presses: give them with --press DIGITS"),
                    {options.trace ? "--trace" : "--frames"});
    if (options.output.empty()) {
        if (steps)
            return result;
        return fail(TRANSLATABLE("nand-adder-snapshot", "no output file: give -o FILE.png or -o FILE.ppm"));
    }
    if (!options.format) {
        options.format = formatForPath(options.output);
        if (!options.format)
            return fail(TRANSLATABLE("nand-adder-snapshot", "-o: %1 has no .png or .ppm extension (or give --format)"),
                        {quoted(options.output)});
    }
    return result;
}

ImageFormat framesFormat(const Options& options) { return options.format.value_or(ImageFormat::Png); }

std::string frameFileName(int step, int stepCount, ImageFormat format)
{
    const std::size_t digits = std::max<std::size_t>(3, std::to_string(stepCount).size());
    std::string number = std::to_string(step);
    number.insert(0, digits - std::min(digits, number.size()), '0');
    return "step-" + number + (format == ImageFormat::Png ? ".png" : ".ppm");
}

nand_adder::Message usage()
{
    return {TRANSLATABLE("nand-adder-snapshot", R"(Usage: nand-adder-snapshot [--a N] [--b N] [--press DIGITS] [--scale N]
                           [--schematic-only] [--marks] [--palette classic|colourblind]
                           [--format png|ppm] [--trace] [--frames DIR] [-o FILE]

Renders the 4-bit NAND adder in any state to an image file, and shows the
steps of presses gate by gate, as text or as one image per step.

  --a N            set operand A (0 to 15) by pressing its buttons from the start
  --b N            set operand B (0 to 15) likewise
  --press DIGITS   then press buttons in this order: 1 to 4 are A3..A0,
                   5 to 8 are B3..B0 (e.g. --press 8411)
  --scale N        enlarge by a whole factor 1 to 4, crisp pixels (default 1)
  --schematic-only the 740 x 457 drawing alone, without labels and buttons
  --marks          write 0 or 1 beside every gate output
  --palette P      classic (green 0, red 1, the default) or colourblind
                   (blue 0, orange 1; colorblind too)
  --format F       png or ppm; by default taken from FILE's extension
                   (PNG for --frames)
  --trace          print the steps of the --press presses, one line each:
                   the gate, its two inputs, its output, whether it changed,
                   and the five sum bits after it
  --frames DIR     write one image per step of the --press presses into the
                   existing folder DIR (step-001.png ...), the gate being
                   evaluated framed
  -o FILE          the image to write (.png or .ppm); needed unless --trace
                   or --frames is given
  --help           show this text

An option with a value takes it as --name VALUE or --name=VALUE; each option
may be given once. Bad arguments are refused with a one-line message and exit
status 2; no file is written, not even a partial one.
)"),
            {}};
}

}  // namespace snapshot
