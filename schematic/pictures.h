// The twelve pictures the schematic is drawn from, built in code: the gate
// symbol with its ampersand, the negation bubble, and solid green (level 0)
// and red (level 1) lines and dots.
#pragma once

#include <array>
#include <cstdint>

namespace schematic {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

// The classic colour of inactive window borders, the window's background.
inline constexpr Rgb kWindowColour{212, 208, 200};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kLevel0Green{0, 128, 0};
inline constexpr Rgb kLevel1Red{255, 0, 0};

enum class PictureKind : std::uint8_t {
    GateSymbol,
    Bubble,
    BaseHorizontal,
    BaseLongHorizontal,
    BaseVertical,
    BaseLongVertical,
    BaseDot,
    OverlayHorizontal,
    OverlayLongHorizontal,
    OverlayVertical,
    OverlayLongVertical,
    OverlayDot,
};
inline constexpr int kPictureKindCount = 12;

inline constexpr int kGateWidth = 25;
inline constexpr int kGateHeight = 33;
inline constexpr int kBubbleWidth = 6;
inline constexpr int kBubbleHeight = 8;

// A picture is either solid (pixels == nullptr, every pixel `solid`) or a
// bitmap of width * height pixels, row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    Rgb solid;
    const Rgb* pixels = nullptr;

    // 0 <= x < width, 0 <= y < height.
    constexpr Rgb pixel(int x, int y) const { return pixels ? pixels[y * width + x] : solid; }
};

const Picture& picture(PictureKind kind);

}  // namespace schematic
