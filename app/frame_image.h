// The core's pictures as Qt images, for every program that shows or
// encodes them (the window, the snapshot tool): Qt Gui alone.
#pragma once

#include "circuit/panel.h"
#include "schematic/painter.h"

#include <QImage>

namespace nand_adder {

// The painter's view of a Format_RGB32 image: the same pixels, no copy.
schematic::FrameBuffer frameBufferOf(QImage& image);

// The drawing alone (740 x 457), as the core paints it for `panel`.
QImage schematicImage(const circuit::Panel& panel, const schematic::View& view = {});

}  // namespace nand_adder
