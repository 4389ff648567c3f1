// Command line of nand-adder-snapshot, parsed without side effects so that a
// bad argument is refused before anything is pressed or written.
#pragma once

#include "plain_text.h"
#include "circuit/netlist.h"
#include "session/view_options.h"

#include <optional>
#include <string>
#include <vector>

namespace snapshot {

enum class ImageFormat { Png, Ppm };
// The timing diagram's file: a picture to print, or an image.
enum class WaveformFormat { Svg, Png, Ppm };

struct Options {
    std::optional<int> a;      // 0..15
    std::optional<int> b;      // 0..15
    std::vector<int> presses;  // button numbers 1..8, in order
    std::string output;
    std::optional<ImageFormat> format;  // from --format, else from the extension
    int scale = 1;                      // 1..4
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
    // The timing diagram of the last --press press into this file (empty:
    // none), in black with `monochrome`, with the rows of `gates` added.
    std::string waveform;
    WaveformFormat waveformFormat = WaveformFormat::Svg;
    bool monochrome = false;
    std::vector<circuit::Net> gates;
};

struct ParseResult {
    Options options;
    std::optional<nand_adder::Message> error;  // one line naming the bad value; none when the command line is good
};

ParseResult parseArguments(const std::vector<std::string>& arguments);

// The format of the step images: --format, else PNG.
ImageFormat framesFormat(const Options& options);
// The name of step `step` (1..) of `stepCount` in the --frames folder:
// step-001.png, with as many digits as the count needs, at least three.
std::string frameFileName(int step, int stepCount, ImageFormat format);

// The format for `path` by its extension (.png, .ppm, any case).
std::optional<ImageFormat> formatForPath(const std::string& path);
// Likewise for the timing diagram: .svg, .png or .ppm.
std::optional<WaveformFormat> waveformFormatForPath(const std::string& path);

nand_adder::Message usage();

}  // namespace snapshot
