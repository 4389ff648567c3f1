#include "icon.h"

namespace schematic {

namespace {
void place(IconPicture& icon, const Picture& picture, int left, int top, int width, int height)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            icon[std::size_t(top + y) * kIconSize + std::size_t(left + x)] = {picture.pixel(x, y), true};
}

// Laid out as in the schematic: inputs end on the frame's first column at
// rows 8 and 24, the bubble sits 24 px right and 12 px down, and the output
// leaves 3 rows below the bubble's top.
IconPicture makeIcon()
{
    IconPicture icon{};
    const int gateLeft = 4;
    const int gateTop = 1;
    place(icon, picture(PictureKind::GateSymbol), gateLeft, gateTop, kGateWidth, kGateHeight);
    place(icon, picture(PictureKind::Bubble), gateLeft + 24, gateTop + 12, kBubbleWidth, kBubbleHeight);
    const Picture& input = picture(PictureKind::BaseHorizontal);
    place(icon, input, 0, gateTop + 8, gateLeft + 1, 2);
    place(icon, input, 0, gateTop + 24, gateLeft + 1, 2);
    place(icon, picture(PictureKind::OverlayHorizontal), gateLeft + 30, gateTop + 15, kIconSize - gateLeft - 30, 3);
    return icon;
}
}  // namespace

const IconPicture& iconPicture()
{
    static const IconPicture icon = makeIcon();
    return icon;
}

}  // namespace schematic
