/*
 * Builds the bitmaps of the gate symbol and the bubble at compile time and lists them with the
 * solid lines and dots in one constant table. picture() only indexes that table, so a lookup
 * allocates and computes nothing. The bitmap entries point into constant arrays that live as long
 * as the program.
 */
#include "pictures.h"

namespace schematic {

namespace {
// The ampersand's cell, row by row: grey levels, red = green = blue, 0xff is white.
constexpr std::array<std::array<std::uint8_t, kAmpersandWidth>, kAmpersandHeight> kAmpersand{{
    {0xff, 0xe9, 0x68, 0x00, 0x68, 0xe9, 0xff, 0xff},
    {0xff, 0x68, 0x00, 0xf0, 0x00, 0x68, 0xff, 0xff},
    {0xff, 0x4d, 0x00, 0xe1, 0x00, 0x4d, 0xff, 0xff},
    {0xff, 0xd0, 0x00, 0x4d, 0x00, 0xc7, 0xff, 0xff},
    {0xff, 0xd9, 0x4d, 0x00, 0xbd, 0xff, 0xff, 0xff},
    {0xd0, 0x00, 0x4d, 0x00, 0x68, 0xff, 0xb2, 0xf0},
    {0x4d, 0x00, 0xe1, 0xa7, 0x00, 0x68, 0x00, 0xe1},
    {0x00, 0x00, 0xff, 0xe9, 0x00, 0x00, 0x4d, 0xff},
    {0xa7, 0x00, 0xe1, 0xe9, 0x00, 0x00, 0x4d, 0xe1},
    {0xff, 0xa7, 0x00, 0x00, 0x7c, 0xc7, 0x7c, 0xa7},
}};

using GatePixels = std::array<Rgb, std::size_t(kGateWidth) * kGateHeight>;
using BubblePixels = std::array<Rgb, std::size_t(kBubbleWidth) * kBubbleHeight>;

// Each pixel is first border or white, then replaced if it lies in the ampersand's cell.
constexpr GatePixels makeGateSymbol()
{
    GatePixels pixels{};
    for (int y = 0; y < kGateHeight; ++y) {
        for (int x = 0; x < kGateWidth; ++x) {
            // In the 25 x 33 symbol this makes columns 0, 1, 23 and 24 black, and rows 0, 1, 30,
            // 31 and 32.
            const bool border = y < kGateBorder || y >= kGateHeight - kGateBottomBorder || x < kGateBorder
                || x >= kGateWidth - kGateBorder;
            Rgb colour = border ? kBlack : kWhite;
            const int row = y - kAmpersandTop;
            const int column = x - kAmpersandLeft;
            // The cell spans columns 9 to 16 and rows 11 to 20, wholly inside the white. Pixel
            // (12, 11) reads row 0, column 3 of the table.
            if (row >= 0 && row < kAmpersandHeight && column >= 0 && column < kAmpersandWidth) {
                const std::uint8_t grey = kAmpersand[row][column];
                colour = {grey, grey, grey};
            }
            // Row by row, the layout Picture::pixel expects: (3, 2) is stored at 2 * 25 + 3 = 53.
            pixels[std::size_t(y) * kGateWidth + x] = colour;
        }
    }
    return pixels;
}

// B black, W white; the white corners point away from the gate.
constexpr std::array<const char*, kBubbleHeight> kBubbleRows{
    "BBBBBW", "BBBBBB", "BBWBBB", "BBWWBB", "BBWWBB", "BBWBBB", "BBBBBB", "BBBBBW",
};

// Any character but W becomes black. Each row needs kBubbleWidth characters; since this runs at
// compile time, reading beyond a string's end stops the build.
constexpr BubblePixels makeBubble()
{
    BubblePixels pixels{};
    for (int y = 0; y < kBubbleHeight; ++y)
        for (int x = 0; x < kBubbleWidth; ++x)
            pixels[std::size_t(y) * kBubbleWidth + x] = kBubbleRows[y][x] == 'W' ? kWhite : kBlack;
    return pixels;
}

// Named constants, not temporaries, because the table below keeps pointers to their data.
constexpr GatePixels kGateSymbolPixels = makeGateSymbol();
constexpr BubblePixels kBubblePixels = makeBubble();

// In the order of PictureKind; sizes from kPictureSizes.
constexpr Picture makePicture(PictureKind kind, Rgb solid, const Rgb* pixels = nullptr)
{
    // When `pixels` is set, `solid` is stored but not read by Picture::pixel. A bitmap must match
    // the size listed for its kind, as both its row length and its extent come from there.
    return {pictureSize(kind).width, pictureSize(kind).height, solid, pixels};
}

// The position must equal the enumerator's value, which the compiler does not check: swapped
// entries would return the wrong picture along with its wrong size. An entry left out at the end
// would become an empty 0 x 0 picture.
constexpr std::array<Picture, kPictureKindCount> kPictures{{
    makePicture(PictureKind::GateSymbol, kBlack, kGateSymbolPixels.data()),
    makePicture(PictureKind::Bubble, kBlack, kBubblePixels.data()),
    makePicture(PictureKind::BaseHorizontal, kLevel0Green),
    makePicture(PictureKind::BaseLongHorizontal, kLevel0Green),
    makePicture(PictureKind::BaseVertical, kLevel0Green),
    makePicture(PictureKind::BaseLongVertical, kLevel0Green),
    makePicture(PictureKind::BaseDot, kLevel0Green),
    makePicture(PictureKind::OverlayHorizontal, kLevel1Red),
    makePicture(PictureKind::OverlayLongHorizontal, kLevel1Red),
    makePicture(PictureKind::OverlayVertical, kLevel1Red),
    makePicture(PictureKind::OverlayLongVertical, kLevel1Red),
    makePicture(PictureKind::OverlayDot, kLevel1Red),
}};
}  // namespace

// The reference stays valid for the whole run, so callers may keep it. `kind` must be one of the
// enumerators, as the index is not checked.
const Picture& picture(PictureKind kind) { return kPictures[static_cast<int>(kind)]; }

}  // namespace schematic
