/*
 * Turns the command line into checked options, or one message on why it cannot, and offers small
 * helpers for formats, frame names and the help text. Arguments are first split against a table of
 * known options, then each value is read on its own, then the combinations are checked, so the
 * order in which options were typed does not decide what is allowed. Formats are found by walking
 * small lists and comparing with the extension each format yields, which keeps one spelling for
 * file names, for --format and for messages. The frame helpers need options that were parsed
 * without an error.
 */
#include "snapshot_options.h"

#include "option_reader.h"
#include "plain_text.h"
#include "schematic/timing_diagram.h"
#include "session/operands.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace snapshot {

using nand_adder::quoted;

namespace {
// The file name's extension in lower case, without the dot; empty when it has none.
std::string fileExtension(const std::string& path)
{
    // Only the last dot counts, so "a.tar.png" yields "png". A dot before the last slash belongs
    // to a folder: in "out.d/adder" the dot is at 3 and the slash at 5, so there is no extension.
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string extension = path.substr(dot + 1);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold for bytes of a non-ASCII name.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// A gate by the name of the net it drives ("N2_0", "X_1").
std::optional<circuit::Net> gateNamed(std::string_view name)
{
    // Compares the exact spelling, case included, and only with nets that a gate drives: a net
    // that is no gate's output is not found here, whatever its name.
    for (const circuit::Gate& gate : circuit::kGates)
        if (circuit::netName(gate.output) == name)
            return gate.output;
    return std::nullopt;
}

// formatNamed finds only what is listed here, so a new image format needs an entry in this list as
// well as a case in extensionOf.
constexpr std::array<ImageFormat, 3> kFormats{ImageFormat::Png, ImageFormat::Ppm, ImageFormat::Svg};

// Matches lower case only. "adder.PNG" is still recognised because fileExtension lowers it first,
// while the value of --format comes here as typed, so "--format PNG" is refused.
std::optional<ImageFormat> formatNamed(std::string_view name)
{
    for (ImageFormat format : kFormats)
        if (name == extensionOf(format))
            return format;
    return std::nullopt;
}

// Shares no name with kFormats, so a word given to --format sets at most one of the two format
// fields.
constexpr std::array<DataFormat, 3> kDataFormats{DataFormat::Vcd, DataFormat::Json, DataFormat::Csv};

std::optional<DataFormat> dataFormatNamed(std::string_view name)
{
    for (DataFormat format : kDataFormats)
        if (name == extensionOf(format))
            return format;
    return std::nullopt;
}

// "N2_0, C0": the names of `nets`.
std::string namesOf(const std::vector<circuit::Net>& nets)
{
    // The separator goes before each name but the first: an empty string so far means nothing has
    // been written yet. An empty list gives an empty string.
    std::string names;
    for (circuit::Net net : nets)
        names.append(names.empty() ? "" : ", ").append(circuit::netName(net));
    return names;
}
}  // namespace

// The last enumerator leaves the switch and is answered below it, so every path returns a string.
// With no default case, an enumerator added without its own case would also come out as "csv".
const char* extensionOf(DataFormat format)
{
    switch (format) {
    case DataFormat::Vcd:
        return "vcd";
    case DataFormat::Json:
        return "json";
    case DataFormat::Csv:
        break;
    }
    return "csv";
}

// The result serves as file extension, as the word --format accepts, and as the format name handed
// to QImage::save when an image is encoded. A changed spelling here changes all three.
const char* extensionOf(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Png:
        return "png";
    case ImageFormat::Ppm:
        return "ppm";
    case ImageFormat::Svg:
        break;
    }
    return "svg";
}

// Knows image formats only: a name ending in ".vcd" or ".json" gives nothing here, just as one
// without an extension does.
std::optional<ImageFormat> formatForPath(const std::string& path) { return formatNamed(fileExtension(path)); }

namespace {
// An option added here also needs handling in parseArguments, whose last branch takes any name it
// has not matched for -o. --marks, --palette, --numbers and --delays have no branch by name there:
// they rely on session::isViewOption. The array size must grow with the list.
constexpr std::array<nand_adder::KnownOption, 20> kOptions{{
    {"--help", nand_adder::OptionValue::None},           {"-h", nand_adder::OptionValue::None},
    {"--a", nand_adder::OptionValue::Required},          {"--b", nand_adder::OptionValue::Required},
    {"--press", nand_adder::OptionValue::Required},      {"--scale", nand_adder::OptionValue::Required},
    {"--schematic-only", nand_adder::OptionValue::None}, {"--marks", nand_adder::OptionValue::None},
    {"--palette", nand_adder::OptionValue::Required},    {"--blank", nand_adder::OptionValue::None},
    {"--numbers", nand_adder::OptionValue::Required},    {"--format", nand_adder::OptionValue::Required},
    {"--trace", nand_adder::OptionValue::None},          {"--frames", nand_adder::OptionValue::Required},
    {"--delays", nand_adder::OptionValue::None},         {"--waveform", nand_adder::OptionValue::Required},
    {"--monochrome", nand_adder::OptionValue::None},     {"--gates", nand_adder::OptionValue::Required},
    {"--netlist", nand_adder::OptionValue::Required},    {"-o", nand_adder::OptionValue::Required},
}};
}  // namespace

// On failure the result carries the error beside whatever options were read before it, so callers
// must look at the error first. Notices are no failure: they come with options that are still good
// to use.
ParseResult parseArguments(const std::vector<std::string>& arguments)
{
    ParseResult result;
    Options& options = result.options;
    // Sets the error in the shared result and returns a copy of it, so a check can refuse and
    // leave parseArguments in one statement. The text keeps its %1 and %2 places, and the values
    // that fill them travel separately for the translation.
    auto fail = [&result](const char* context, const char* text, std::vector<std::string> values = {}) {
        result.error = nand_adder::Message{context, text, std::move(values)};
        return result;
    };
    const nand_adder::ReadOptions read = nand_adder::readOptions(arguments, kOptions);
    if (read.error) {
        result.error = read.error;
        return result;
    }

    // Kept apart from the views because a palette equal to the default looks the same there as
    // none given, and --blank must refuse --palette even when it names the default.
    bool paletteGiven = false;
    for (const nand_adder::GivenOption& given : read.given) {
        const std::string name(given.name);
        paletteGiven = paletteGiven || name == "--palette";
        // View options are read by the session code and done with here, before the value is
        // dereferenced further down, since some of them, such as --marks, come without one.
        if (session::isViewOption(name)) {
            if (auto refused = session::setViewOption(options.views, name, given.value))
                return fail(refused->context, refused->text, std::move(refused->values));
            continue;
        }
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        // The nested choice picks the field itself, not its value, and the assignment then sets
        // it. A flag added to this test without its own arm would switch on schematicOnly.
        if (name == "--schematic-only" || name == "--trace" || name == "--monochrome" || name == "--blank") {
            (name == "--trace"            ? options.trace
                 : name == "--monochrome" ? options.monochrome
                 : name == "--blank"      ? options.views.blank
                                          : options.schematicOnly)
                = true;
            continue;
        }
        // From here on every option must have a value. Those declared with OptionValue::None have
        // to be dealt with above this line, or there would be nothing to dereference.
        const std::string& value = *given.value;
        if (name == "--a" || name == "--b") {
            int operand = 0;
            // Read into a local first, so options.a or options.b is set only by an accepted number
            // and otherwise stays unset.
            if (std::optional<nand_adder::Message> refused = session::readOperand(name, value, operand)) {
                result.error = std::move(refused);
                return result;
            }
            (name == "--a" ? options.a : options.b) = operand;
        } else if (name == "--press") {
            // Needs its own check: the loop below would run zero times over an empty value and
            // accept it as no presses at all.
            if (value.empty())
                return fail(TRANSLATABLE("nand-adder-snapshot", "--press: '' names no button (digits 1 to 8)"));
            for (char digit : value) {
                // Each character is one press, kept in order and with repeats: "8411" becomes 8,
                // 4, 1, 1.
                if (digit >= '1' && digit <= '8') {
                    options.presses.push_back(digit - '0');
                    continue;
                }
                const std::string button = quoted(std::string(1, digit));
                // With a single character the button and the whole value are the same text, so the
                // message quotes it once.
                if (value.size() == 1)
                    return fail(TRANSLATABLE("nand-adder-snapshot", "--press: %1 is not a button from 1 to 8"),
                                {button});
                return fail(TRANSLATABLE("nand-adder-snapshot", "--press: %1 in %2 is not a button from 1 to 8"),
                            {button, quoted(value)});
            }
        } else if (name == "--scale") {
            // The length is tested first, which keeps value[0] from being read in an empty value
            // and refuses "10" or "2x" before their first digit could pass.
            if (value.size() != 1 || value[0] < '1' || value[0] > '4')
                return fail(TRANSLATABLE("nand-adder-snapshot", "--scale: %1 is not a whole number from 1 to 4"),
                            {quoted(value)});
            options.scale = value[0] - '0';
        } else if (name == "--frames") {
            if (value.empty())
                return fail(TRANSLATABLE("nand-adder-snapshot", "--frames: the folder name is empty"));
            options.framesFolder = value;
        } else if (name == "--waveform") {
            if (value.empty())
                return fail(TRANSLATABLE("nand-adder-snapshot", "--waveform: the file name is empty"));
            options.waveform = value;
        } else if (name == "--netlist") {
            // An empty value needs no separate message: it has no extension and is refused by the
            // same test.
            const std::string extension = fileExtension(value);
            if (extension != "v" && extension != "json")
                return fail(TRANSLATABLE("nand-adder-snapshot", "--netlist: %1 has no .v or .json extension"),
                            {quoted(value)});
            options.netlist = value;
            options.netlistFormat = extension == "v" ? NetlistFormat::Verilog : NetlistFormat::Json;
        } else if (name == "--gates") {
            // Each net has one row: a gate named twice, or one among the
            // standard rows, is said, not dropped unseen.
            std::vector<circuit::Net> again;
            // "all" names every gate, those that have a standard row included.
            const auto take = [&options, &again](circuit::Net net, bool sayShown = true) {
                // A net counts as shown when an earlier name in the list added it or when it is
                // one of the standard rows. With "X_1,X_1,X_1" the first adds the row, the second
                // puts the net in `again`, and the third changes nothing.
                const bool shown = std::find(options.gates.begin(), options.gates.end(), net) != options.gates.end()
                    || std::find(schematic::kTimingRows.begin(), schematic::kTimingRows.end(), net)
                        != schematic::kTimingRows.end();
                if (!shown)
                    options.gates.push_back(net);
                else if (sayShown && std::find(again.begin(), again.end(), net) == again.end())
                    again.push_back(net);
            };
            std::size_t start = 0;
            while (true) {
                // find gives npos, the largest size, when no comma is left, and min turns that
                // into the end of the value. For "N2_0,X_1" the cuts fall at 4 and then 8, the
                // length, which ends the loop. An empty piece, as after a trailing comma, is
                // looked up like any other name, not skipped.
                const std::size_t comma = std::min(value.find(',', start), value.size());
                const std::string gate = value.substr(start, comma - start);
                if (gate == "all") {
                    // The second argument asks for a notice only where the list itself had already
                    // named the gate. "X_1,all" therefore reports X_1, while gates that merely
                    // have a standard row are passed over in silence.
                    for (const circuit::Gate& each : circuit::kGates)
                        take(each.output,
                             std::find(options.gates.begin(), options.gates.end(), each.output) != options.gates.end());
                } else {
                    const std::optional<circuit::Net> net = gateNamed(gate);
                    if (!net)
                        return fail(TRANSLATABLE("nand-adder-snapshot",
                                                 "--gates: %1 in %2 is not the name of a gate (such as N2_0 or C1)"),
                                    {quoted(gate), quoted(value)});
                    take(*net);
                }
                if (comma == value.size())
                    break;
                start = comma + 1;
            }
            // Worth a notice, not a refusal: the diagram is still complete. The notice also serves
            // below as a sign that --gates was given.
            if (!again.empty())
                result.notices.push_back(
                    {TRANSLATABLE("nand-adder-snapshot", "--gates: each net has one row, and these have theirs: %1"),
                     {namesOf(again)}});
        } else if (name == "--format") {
            // Both are assigned, and the one that does not match is left empty. Which of them is
            // acceptable depends on the other options, so that waits until all are read.
            options.format = formatNamed(value);
            options.dataFormat = dataFormatNamed(value);
            if (!options.format && !options.dataFormat)
                return fail(TRANSLATABLE("nand-adder-snapshot", "--format: %1 is not png, ppm, svg, vcd, json or csv"),
                            {quoted(value)});
        } else {
            if (value.empty())
                return fail(TRANSLATABLE("nand-adder-snapshot", "-o: the output file name is empty"));
            options.output = value;
        }
    }

    // Help skips the checks on combinations, so "--help" alone does not ask for an output file. A
    // bad value beside it has already been refused above.
    if (options.help)
        return result;
    const bool delays = options.views.gateDelays;
    const bool steps = options.trace || delays || !options.framesFolder.empty();
    // Several options may need the presses, but the message names one, in the order --trace,
    // --delays, --frames.
    if (steps && options.presses.empty())
        return fail(TRANSLATABLE("nand-adder-snapshot", "%1 shows the steps of presses: give them with --press DIGITS"),
                    {options.trace ? "--trace"
                         : delays  ? "--delays"
                                   : "--frames"});
    const bool waveform = !options.waveform.empty();
    if (waveform && options.presses.empty())
        return fail(TRANSLATABLE("nand-adder-snapshot",
                                 "--waveform shows the gate delays of presses: give them with --press DIGITS"));
    // The waveform's extension names its form; --format only where it names none.
    bool formatTaken = delays;
    if (waveform) {
        const std::string extension = fileExtension(options.waveform);
        // A known extension wins over --format, which may then be meant for --delays: "--delays
        // --format csv --waveform t.svg" prints CSV and draws an SVG diagram.
        if (const std::optional<ImageFormat> image = formatNamed(extension)) {
            options.waveformFormat = *image;
        } else if (const std::optional<DataFormat> data = dataFormatNamed(extension)) {
            options.waveformFormat = *data;
        } else if (options.format || options.dataFormat) {
            // Records that --format found a use here. Without it "--waveform levels --format vcd"
            // would be refused below for want of --delays, while "--waveform t.svg --format vcd"
            // without --delays rightly is.
            formatTaken = true;
            if (options.format)
                options.waveformFormat = *options.format;
            else
                options.waveformFormat = *options.dataFormat;
        } else {
            return fail(TRANSLATABLE("nand-adder-snapshot",
                                     "--waveform: %1 has no .svg, .png, .ppm, .vcd, .json or .csv extension (or give "
                                     "--format)"),
                        {nand_adder::quotedName(options.waveform)});
        }
    }
    // Must come after the waveform's form is settled, since the form may come from the extension
    // or from --format.
    if (waveform && options.monochrome && std::holds_alternative<DataFormat>(options.waveformFormat))
        return fail(TRANSLATABLE("nand-adder-snapshot",
                                 "--monochrome is a choice for the picture: --waveform %1 "
                                 "writes the levels as data"),
                    {nand_adder::quotedName(options.waveform)});
    if (options.dataFormat) {
        if (!formatTaken)
            return fail(TRANSLATABLE("nand-adder-snapshot",
                                     "--format %1 is a form of the gate delays: give --delays or --waveform FILE"),
                        {extensionOf(*options.dataFormat)});
        // Even a file name ending in .png does not help here: --format speaks for the images too,
        // and a data format cannot describe them.
        if (!options.output.empty() || !options.framesFolder.empty())
            return fail(TRANSLATABLE("nand-adder-snapshot", "%1 writes images: --format %2 is no image format"),
                        {options.output.empty() ? "--frames" : "-o", extensionOf(*options.dataFormat)});
    }
    // The notices are tested as well because --gates may have named standard rows only.
    // options.gates is then empty, and the notice is the one trace that the option was given.
    if (!waveform && (options.monochrome || !options.gates.empty() || !result.notices.empty()))
        return fail(TRANSLATABLE("nand-adder-snapshot", "%1 is a choice for the timing diagram: give --waveform FILE"),
                    {options.monochrome ? "--monochrome" : "--gates"});
    // A worksheet hides every level: the views that show them, and the step
    // images that would differ only in their framed gates, make no sense with it.
    if (options.views.blank) {
        if (options.views.marks || paletteGiven)
            return fail(TRANSLATABLE("nand-adder-snapshot", "--blank draws no levels: %1 has nothing to show"),
                        {options.views.marks ? "--marks" : "--palette"});
        if (!options.framesFolder.empty())
            return fail(TRANSLATABLE("nand-adder-snapshot",
                                     "--blank draws no levels, so the step images of --frames would all be alike"));
        // A text trace or a waveform does not satisfy --blank: it affects the drawn adder, and
        // with --frames already refused, -o is the one output left that shows it.
        if (options.output.empty())
            return fail(TRANSLATABLE("nand-adder-snapshot", "--blank is a choice for the image: give -o FILE"));
    }
    // Without -o the run needs some other output to be worth making. options.format may stay empty
    // on this path, which framesFormat allows for.
    if (options.output.empty()) {
        if (steps || waveform || !options.netlist.empty())
            return result;
        return fail(
            TRANSLATABLE("nand-adder-snapshot", "no output file: give -o FILE.png, -o FILE.ppm or -o FILE.svg"));
    }
    // A clash is refused only when the extension names an image format. "-o a.png --format svg"
    // fails, while "-o a.txt --format svg" writes SVG under that name.
    const std::optional<ImageFormat> named = formatForPath(options.output);
    if (options.format && named && *named != *options.format)
        return fail(TRANSLATABLE("nand-adder-snapshot", "-o: %1 does not end in .%2, the format --format asks for"),
                    {nand_adder::quotedName(options.output), extensionOf(*options.format)});
    // Past this point a result with an output file has a format, which main relies on when it
    // dereferences options.format to encode the image.
    if (!options.format) {
        options.format = named;
        if (!options.format)
            return fail(
                TRANSLATABLE("nand-adder-snapshot", "-o: %1 has no .png, .ppm or .svg extension (or give --format)"),
                {nand_adder::quotedName(options.output)});
    }
    return result;
}

// One format covers both kinds of picture: with "-o a.svg --frames DIR" and no --format, parsing
// has set Svg from the file name, and the frames become SVG too.
ImageFormat framesFormat(const Options& options) { return options.format.value_or(ImageFormat::Png); }

std::string frameFileName(int step, int stepCount, ImageFormat format)
{
    // The width follows the count, not the step, so all names of one run are equally long and sort
    // in step order: step 7 of 12 is "step-007", step 7 of 1200 is "step-0007".
    const std::size_t digits = std::max<std::size_t>(3, std::to_string(stepCount).size());
    std::string number = std::to_string(step);
    // The min keeps the unsigned subtraction from wrapping around to a huge count of zeros if a
    // step had more digits than the width.
    number.insert(0, digits - std::min(digits, number.size()), '0');
    return "step-" + number + "." + extensionOf(format);
}

// Returned untranslated, with no values to fill in; the caller translates and prints it. The
// limits it states, such as scale 1 to 4 and buttons 1 to 8, are written out again in
// parseArguments, so a change to one needs the other.
nand_adder::Message usage()
{
    return {
        TRANSLATABLE("nand-adder-snapshot", R"(Usage: nand-adder-snapshot [--a N] [--b N] [--press DIGITS] [--scale N]
                           [--schematic-only] [--marks]
                           [--palette classic|colourblind|dark]
                           [--blank] [--numbers unsigned|signed|hex]
                           [--format png|ppm|svg|vcd|json|csv] [--trace]
                           [--delays] [--frames DIR] [--waveform FILE]
                           [--monochrome] [--gates LIST] [--netlist FILE]
                           [-o FILE]

Renders the 4-bit NAND adder in any state to an image file or a picture to
print (SVG), and shows the steps of presses gate by gate or gate delay by
gate delay, as text, as one image per step, as a timing diagram or as
waveform data; writes the 32 gates as a netlist for other tools.

  --a N            set operand A (0 to 15) by pressing its buttons from the start
  --b N            set operand B (0 to 15) likewise
  --press DIGITS   then press buttons in this order: 1 to 4 are A3..A0,
                   5 to 8 are B3..B0 (e.g. --press 8411)
  --scale N        enlarge by a whole factor 1 to 4, crisp pixels (default 1)
  --schematic-only the 740 x 457 drawing alone, without labels and buttons
  --marks          write 0 or 1 beside every gate output
  --palette P      classic (green 0, red 1, the default), colourblind
                   (blue 0, orange 1; colorblind too) or dark (the same on a
                   dark background)
  --blank          a worksheet to colour in: every wire black whatever its
                   level, the sum readouts left empty (not with --marks,
                   --palette or --frames)
  --numbers N      write A, B and the sum as unsigned (0 to 15, the default),
                   signed (two's complement, -8 to 7, with the overflow flag V
                   and a line on why it is set) or hex numbers
  --format F       png, ppm or svg; by default taken from FILE's extension
                   (PNG for --frames). SVG draws every line, gate and dot
                   as a vector shape and the texts as text, sharp at any size.
                   vcd, json or csv: --delays prints the delays in that form
                   (csv: the levels before each press and after each delay,
                   one fixed column per net), and a --waveform FILE without
                   an extension gets it
  --trace          print the steps of the --press presses, one line each:
                   the gate, its two inputs, its output, whether it changed,
                   and the five sum bits after it
  --delays         play the --press presses as real gates switch: all at
                   once, one gate delay after their inputs. Prints the delays
                   of each press, one line each: the delay, every net that
                   switches with its new level (N1_0=0 C0=1), and the five sum
                   bits; then after how many gate delays the sum settled
  --frames DIR     write one image per step of the --press presses into the
                   existing folder DIR (step-001.png ...), the gate being
                   evaluated framed; with --delays one image per gate delay,
                   delay 0 first and the settled press last, every gate that
                   switches framed
  --waveform FILE  write the timing diagram of the --press presses: a row
                   per input, carry and sum bit, a column per gate delay;
                   .svg for a picture to print, .png or .ppm for an image;
                   .vcd (a value change dump for GTKWave, one time unit per
                   gate delay), .json (WaveDrom's WaveJSON) or .csv (for a
                   spreadsheet) for the levels of every press, each from
                   the levels the one before left
  --monochrome     draw the timing diagram in black: 0 and 1 told apart by
                   the height of the line alone
  --gates LIST     add the rows of these gates to the timing diagram, named
                   by the wires they drive, with commas (e.g. N2_0,X_1), or
                   all of them with all; a net has one row
  --netlist FILE   write the 32 gates with their net names: .v for
                   structural Verilog (module nand_adder, one nand per gate,
                   the sum bits S4..S0, S4 being the carry out C3), .json
                   for the netlist in the form Yosys writes
  -o FILE          the image to write (.png, .ppm or .svg); needed unless
                   --trace, --delays, --frames, --waveform or --netlist is
                   given
  --help           show this text

An option with a value takes it as --name VALUE or --name=VALUE; each option
may be given once. Bad arguments are refused with a one-line message and exit
status 2; no file is written, not even a partial one.
)"),
        {}};
}

}  // namespace snapshot
