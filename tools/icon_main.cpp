// nand-adder-icon: writes the application icon for installation:
// DIR/<size>x<size>/apps/nand-adder.png for each size and
// DIR/scalable/apps/nand-adder.svg, in the layout of the hicolor theme.
#include "app_icon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

// Returns 2 for a wrong number of arguments, 1 when a file cannot be written and 0 at the end. The
// first failure stops the run, and icons already written stay in place.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: nand-adder-icon OUTPUT_DIR\n", stderr);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int size : nand_adder::kIconSizes) {
        // The one size fills both %2 places: 48 gives 48x48.
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        if (!QDir().mkpath(folder) || !nand_adder::iconImage(size).save(folder + "/nand-adder.png", "PNG")) {
            std::fprintf(stderr, "nand-adder-icon: cannot write into '%s'\n", qPrintable(folder));
            return 1;
        }
    }
    const QString scalable = root + QStringLiteral("/scalable/apps");
    QFile svg(scalable + QStringLiteral("/nand-adder.svg"));
    // The folder has to be made before the file is opened in it, since open() creates no folders;
    // the || keeps that order.
    if (!QDir().mkpath(scalable) || !svg.open(QIODevice::WriteOnly) || svg.write(nand_adder::iconSvg().toUtf8()) < 0) {
        std::fprintf(stderr, "nand-adder-icon: cannot write '%s'\n", qPrintable(svg.fileName()));
        return 1;
    }
    return 0;
}
