/*
 * Turns the schematic's icon picture, a square grid of pixels, into Qt images and SVG text. For
 * images, the picture is first built at its own size and then scaled to the size asked for; the
 * window icon collects one such image per listed size. The SVG is written straight from the same
 * grid.
 */
#include "app_icon.h"

#include "schematic/icon.h"

namespace nand_adder {

namespace {
QImage baseImage()
{
    QImage image(schematic::kIconSize, schematic::kIconSize, QImage::Format_ARGB32);
    for (int y = 0; y < schematic::kIconSize; ++y) {
        for (int x = 0; x < schematic::kIconSize; ++x) {
            const schematic::IconPixel& pixel
                = schematic::iconPicture()[std::size_t(y) * schematic::kIconSize + std::size_t(x)];
            image.setPixel(x, y, pixel.opaque ? schematic::rgb32(pixel.colour) : qRgba(0, 0, 0, 0));
        }
    }
    return image;
}
}  // namespace

QImage iconImage(int size)
{
    QImage base = baseImage();
    if (size == base.width())
        return base;
    // Whole multiples stay crisp; other sizes are smoothed so thin lines survive.
    const bool whole = size % base.width() == 0;
    // A positive size below the base width always leaves a remainder, so reductions are smoothed.
    // Twice the base width leaves 0, and each pixel becomes a 2 x 2 block.
    return base.scaled(size, size, Qt::KeepAspectRatio, whole ? Qt::FastTransformation : Qt::SmoothTransformation);
}

QString iconSvg()
{
    const int size = schematic::kIconSize;
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                                 "viewBox=\"0 0 %1 %1\" shape-rendering=\"crispEdges\">\n")
                      .arg(size);
    // One rectangle per run of equal pixels in a row.
    for (int y = 0; y < size; ++y) {
        int x = 0;
        while (x < size) {
            const schematic::IconPixel& first = schematic::iconPicture()[std::size_t(y) * size + std::size_t(x)];
            int run = 1;
            while (x + run < size) {
                const schematic::IconPixel& next
                    = schematic::iconPicture()[std::size_t(y) * size + std::size_t(x + run)];
                if (next.opaque != first.opaque || !(next.colour == first.colour))
                    break;
                ++run;
            }
            // Transparent runs write nothing. Each colour part is padded to two hex digits, so 10
            // becomes 0a and the fill keeps six digits.
            if (first.opaque)
                svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" fill=\"#%4%5%6\"/>\n")
                           .arg(x)
                           .arg(y)
                           .arg(run)
                           .arg(first.colour.r, 2, 16, QLatin1Char('0'))
                           .arg(first.colour.g, 2, 16, QLatin1Char('0'))
                           .arg(first.colour.b, 2, 16, QLatin1Char('0'));
            // Three equal pixels from x = 4 make one run of width 3, and the scan resumes at 7.
            x += run;
        }
    }
    svg += QStringLiteral("</svg>\n");
    return svg;
}

// QPixmap needs the application object, so call this only once that exists.
QIcon applicationIcon()
{
    QIcon icon;
    for (int size : kIconSizes)
        icon.addPixmap(QPixmap::fromImage(iconImage(size)));
    return icon;
}

}  // namespace nand_adder
