// A timeline as a Value Change Dump (IEEE 1364), the file GTKWave and other
// waveform viewers open: one time unit per gate delay, a scope nand_adder
// with one wire per net under its own name, the levels of time 0 under
// $dumpvars and every change after it (a time stamp only where one changes),
// a comment naming each press
// where it begins, and a last time stamp one unit after the last moment, so
// that the settled levels are drawn one delay wide.
#pragma once

#include "timeline.h"

#include <string>
#include <string_view>

namespace waveforms {

// `writtenBy` names the program in $version.
std::string vcdOf(const Timeline& timeline, std::string_view writtenBy);

}  // namespace waveforms
