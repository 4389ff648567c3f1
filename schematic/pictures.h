// The twelve pictures the schematic is drawn from, built in code: the gate
// symbol with its ampersand, the negation bubble, and solid green (level 0)
// and red (level 1) lines and dots.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace schematic {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

// A 32-bit pixel 0xffRRGGBB: the painter's frames and Qt's QRgb both use it.
constexpr std::uint32_t rgb32(Rgb colour)
{
    return 0xff000000u | (std::uint32_t(colour.r) << 16) | (std::uint32_t(colour.g) << 8) | colour.b;
}

// How a frame's 32-bit pixels hold a colour: as rgb32 words, or as the bytes
// red, green, blue, alpha in memory, which is what a browser's canvas takes.
enum class PixelOrder { Rgb32, RgbaBytes };

constexpr std::uint32_t pixelWord(Rgb colour, PixelOrder order)
{
    if (order == PixelOrder::Rgb32)
        return rgb32(colour);
    const std::uint32_t red = colour.r;
    const std::uint32_t green = colour.g;
    const std::uint32_t blue = colour.b;
    if constexpr (std::endian::native == std::endian::little)
        return 0xff000000u | (blue << 16) | (green << 8) | red;
    else
        return (red << 24) | (green << 16) | (blue << 8) | 0xffu;
}

// The classic colour of inactive window borders, the window's background.
inline constexpr Rgb kWindowColour{212, 208, 200};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kLevel0Green{0, 128, 0};
inline constexpr Rgb kLevel1Red{255, 0, 0};
// The colour-blind palette: a deep blue and a dark orange that stay apart
// for red-green and blue-yellow colour blindness and in greyscale (luma
// about 39 and 104 against the background's 208), each 3:1 or more
// against the background.
inline constexpr Rgb kLevel0Blue{0, 40, 140};
inline constexpr Rgb kLevel1Orange{190, 80, 0};
// The frame around the gate that slow motion is evaluating: no wire of
// either light palette has this colour, and it has 4.5:1 against the background.
inline constexpr Rgb kGateMarkColour{160, 0, 160};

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

struct PictureSize {
    int width = 0;
    int height = 0;
};

// In the order of PictureKind. A line picture is as long as the longest line
// that may use it and as thick as the lines it paints.
inline constexpr std::array<PictureSize, kPictureKindCount> kPictureSizes{{
    {25, 33},   // gate symbol
    {6, 8},     // negation bubble
    {400, 2},   // base horizontal line
    {1000, 2},  // base long horizontal line
    {2, 300},   // base vertical line
    {2, 600},   // base long vertical line
    {4, 4},     // base dot
    {400, 3},   // overlay horizontal line
    {1000, 3},  // overlay long horizontal line
    {3, 300},   // overlay vertical line
    {3, 600},   // overlay long vertical line
    {5, 5},     // overlay dot
}};

constexpr PictureSize pictureSize(PictureKind kind) { return kPictureSizes[static_cast<int>(kind)]; }

inline constexpr int kGateWidth = pictureSize(PictureKind::GateSymbol).width;
inline constexpr int kGateHeight = pictureSize(PictureKind::GateSymbol).height;
inline constexpr int kBubbleWidth = pictureSize(PictureKind::Bubble).width;
inline constexpr int kBubbleHeight = pictureSize(PictureKind::Bubble).height;

// The gate symbol: a black border 2 pixels wide at the top, left and right
// and 3 at the bottom around white, and an ampersand antialiased in grey in
// the 8 x 10 cell from (kAmpersandLeft, kAmpersandTop). For printing, the
// ampersand is also an outline to stroke, in the cell's coordinates: the
// path an SVG draws in place of its pixels.
inline constexpr int kGateBorder = 2;
inline constexpr int kGateBottomBorder = 3;
inline constexpr int kAmpersandLeft = 9;
inline constexpr int kAmpersandTop = 11;
inline constexpr int kAmpersandWidth = 8;
inline constexpr int kAmpersandHeight = 10;
inline constexpr const char* kAmpersandPath
    = "M7.3 5.2C6.9 6.6 6.2 8 5 8.8C4 9.6 2.2 9.8 1.3 9C0.4 8.2 0.6 6.6 1.8 5.7L3.4 4.3"
      "C4.7 3.3 5.2 1.9 4.7 1C4.2 0.2 2.8 0.2 2.3 1C1.8 1.9 2.2 3.3 3.3 4.6L7.6 9.8";
inline constexpr double kAmpersandStrokeWidth = 1.2;

// The negation bubble: black with a white hole, its left column on the
// gate's border. For printing, a ring about (2.5, 4) from its top-left,
// white inside, its outer edge 3.5 pixels out: within the picture but for
// the column left of it, which is the gate's border too.
inline constexpr double kBubbleCentreX = 2.5;
inline constexpr double kBubbleCentreY = 4;
inline constexpr double kBubbleRingRadius = 2.5;  // the middle of the ring's width
inline constexpr double kBubbleRingWidth = 2;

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
