// Command line of nand-adder-snapshot, parsed without side effects so that a
// bad argument is refused before anything is pressed or written.
#pragma once

#include "circuit/netlist.h"
#include "plain_text.h"
#include "session/view_options.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace snapshot {

// An image, or a picture to print (SVG: vector shapes, sharp at any size).
enum class ImageFormat { Png, Ppm, Svg };
// Waveform data: a Value Change Dump, WaveDrom's WaveJSON, comma-separated values.
enum class DataFormat { Vcd, Json, Csv };
// The timing diagram as a picture, or its levels as data.
using WaveformFormat = std::variant<ImageFormat, DataFormat>;
// The circuit as structural Verilog, or as the JSON netlist Yosys writes.
enum class NetlistFormat { Verilog, Json };

struct Options {
    std::optional<int> a;      // 0..15
    std::optional<int> b;      // 0..15
    std::vector<int> presses;  // button numbers 1..8, in order
    std::string output;
    std::optional<ImageFormat> format;  // of -o and --frames: from --format, else from the extension
    // --format naming a data form: how --delays prints the delays (by default as text for people).
    std::optional<DataFormat> dataFormat;
    // A worksheet to colour in: every wire black, no level shown, the sum
    // readouts empty (session::ViewOptions::blank); views.blank is set.
    int scale = 1;  // 1..4
    bool schematicOnly = false;
    bool help = false;
    // The steps of the --press presses: as text on standard output, and as
    // one image per step in this folder (empty: none).
    bool trace = false;
    std::string framesFolder;
    // Marks, palette and gate delays (views.gateDelays: --delays prints the
    // delays of the --press presses, and --frames writes one image per
    // delay); slow motion is no option here.
    session::ViewOptions views;
    // The timing diagram of the --press presses into this file (empty:
    // none), a picture in black with `monochrome` or the levels as data,
    // with the rows of `gates` added (each net once).
    std::string waveform;
    WaveformFormat waveformFormat = ImageFormat::Svg;
    bool monochrome = false;
    std::vector<circuit::Net> gates;
    // The 32 gates as a netlist into this file (empty: none).
    std::string netlist;
    NetlistFormat netlistFormat = NetlistFormat::Verilog;
};

struct ParseResult {
    Options options;
    std::optional<nand_adder::Message> error;  // one line naming the bad value; none when the command line is good
    // Lines to say on a good command line: what was given but has no effect
    // of its own (a gate named twice in --gates, or already a row).
    std::vector<nand_adder::Message> notices;
};

ParseResult parseArguments(const std::vector<std::string>& arguments);

// The format of the step images: --format, else PNG.
ImageFormat framesFormat(const Options& options);
// The name of step `step` (1..) of `stepCount` in the --frames folder:
// step-001.png (or .ppm, .svg), with as many digits as the count needs, at least three.
std::string frameFileName(int step, int stepCount, ImageFormat format);

// The format for `path` by its extension (.png, .ppm, .svg, any case).
std::optional<ImageFormat> formatForPath(const std::string& path);
// The extension of files in `format`, without the dot.
const char* extensionOf(ImageFormat format);
const char* extensionOf(DataFormat format);

nand_adder::Message usage();

}  // namespace snapshot
