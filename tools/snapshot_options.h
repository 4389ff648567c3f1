// Command line of nand-adder-snapshot, parsed without side effects so that a
// bad argument is refused before anything is pressed or written.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace snapshot {

enum class ImageFormat { Png, Ppm };

struct Options {
    std::optional<int> a;      // 0..15
    std::optional<int> b;      // 0..15
    std::vector<int> presses;  // button numbers 1..8, in order
    std::string output;
    std::optional<ImageFormat> format;  // from --format, else from the extension
    int scale = 1;                      // 1..4
    bool schematicOnly = false;
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // one line naming the bad value; empty when the command line is good
};

ParseResult parseArguments(const std::vector<std::string>& arguments);

// The format for `path` by its extension (.png, .ppm, any case).
std::optional<ImageFormat> formatForPath(const std::string& path);

std::string usage();

}  // namespace snapshot
