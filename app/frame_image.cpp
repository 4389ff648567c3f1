/*
 * Lends a 32-bit image's pixels to the core's painter without copying them.
 */
#include "frame_image.h"

#include <cstdint>

namespace nand_adder {

schematic::FrameBuffer frameBufferOf(QImage& image)
{
    // The stride is counted in pixels: 2960 bytes a line give 740.
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(), image.bytesPerLine() / 4};
}

QImage schematicImage(const circuit::Panel& panel, const schematic::View& view)
{
    QImage image(schematic::kDrawingWidth, schematic::kDrawingHeight, QImage::Format_RGB32);
    schematic::paintSchematic(frameBufferOf(image), panel, view);
    return image;
}

}  // namespace nand_adder
