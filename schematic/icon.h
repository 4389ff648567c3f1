// The application icon: one NAND gate made of the schematic's own gate
// symbol and negation bubble, with a green input on each pin and a red
// output, on a transparent square.
#pragma once

#include "pictures.h"

#include <array>
#include <cstdint>

namespace schematic {

inline constexpr int kIconSize = 36;

struct IconPixel {
    Rgb colour;
    bool opaque = false;
};

// Row by row from the top, kIconSize * kIconSize pixels.
using IconPicture = std::array<IconPixel, std::size_t(kIconSize) * kIconSize>;

const IconPicture& iconPicture();

}  // namespace schematic
