// A timeline as WaveJSON, the text WaveDrom draws a timing diagram from:
// a lane "delay" that labels each column ("before" for a press's lead-in,
// then its delays 0, 1, ...), then one signal per net, one character per
// moment ('0' or '1' where the level changes or a press begins, '.' where it
// holds), and a head whose text names each press and the state it starts
// from ("press Button3 (A1) at A = 3, B = 15").
#pragma once

#include "timeline.h"

#include <string>

namespace waveforms {

std::string waveJsonOf(const Timeline& timeline);

}  // namespace waveforms
