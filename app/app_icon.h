// The program's icon as Qt images, from the schematic's own pictures.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace nand_adder {

// The icon enlarged or reduced to `size` x `size` pixels.
QImage iconImage(int size);

// The icon as SVG: one square per pixel, crisp at any size.
QString iconSvg();

// The sizes the icon is drawn at for the desktop and the window.
inline constexpr int kIconSizes[] = {NAND_ADDER_ICON_SIZES};

// The window icon, at the sizes a desktop asks for.
QIcon applicationIcon();

}  // namespace nand_adder
