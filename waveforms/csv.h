// A timeline as comma-separated values for a spreadsheet (plain ASCII, so
// UTF-8 too): a header line, then one line per moment with its time, the
// press it belongs to (1..), the input pressed, the delay ("before" for the
// lead-in with the levels before the press) and the level of every signal,
// one fixed column per net.
//
//   time,press,input,delay,A3,A2,...
//   0,1,A1,before,0,0,...
//   1,1,A1,0,0,0,...
#pragma once

#include "timeline.h"

#include <string>

namespace waveforms {

std::string csvOf(const Timeline& timeline);

}  // namespace waveforms
