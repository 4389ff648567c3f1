// nand-adder-snapshot: renders the adder in any state to a PNG or PPM file.
#include "output_file.h"
#include "snapshot_options.h"

#include "application.h"
#include "tform1.h"

#include "circuit/toggle.h"
#include "schematic/painter.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {
constexpr int kBadInput = 2;

int refuse(const std::string& message)
{
    std::fprintf(stderr, "nand-adder-snapshot: %s\n", message.c_str());
    return kBadInput;
}

// The offscreen platform's notices are no concern of the user's: the tool
// speaks only in its own one-line messages.
void dropQtNotices(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& /*message*/) {}

// The whole client area, labels and buttons included, from the program's
// own window class rendered offscreen after the same presses.
QImage renderWindow(const std::vector<int>& presses)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropQtNotices);
    nand_adder::preventSessionBusLaunch();
    int argc = 1;
    char name[] = "nand-adder-snapshot";
    char* argv[] = {name, nullptr};
    nand_adder::prepareScaling();
    QApplication app(argc, argv);
    nand_adder::applyClassicLook();
    return nand_adder::TForm1::clientAreaAfter(presses);
}

// Encodes the whole image in memory first, so nothing is written unless
// encoding succeeded.
std::string writeImage(const QImage& image, const std::string& path, snapshot::ImageFormat format)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format == snapshot::ImageFormat::Png ? "PNG" : "PPM"))
        return "could not encode the image";
    return snapshot::writeOutputFile(path, std::string_view(encoded.constData(), std::size_t(encoded.size())));
}
}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const snapshot::ParseResult parsed = snapshot::parseArguments(arguments);
    if (!parsed.error.empty())
        return refuse(parsed.error);
    const snapshot::Options& options = parsed.options;
    if (options.help) {
        std::fputs(snapshot::usage().c_str(), stdout);
        return 0;
    }

    std::vector<int> presses = circuit::pressesToReach(options.a.value_or(0), options.b.value_or(0));
    presses.insert(presses.end(), options.presses.begin(), options.presses.end());

    QImage image;
    if (options.schematicOnly) {
        circuit::Panel panel = circuit::startPanel();
        for (int button : presses)
            circuit::toggle(panel, button);
        image = nand_adder::schematicImage(panel);
    } else {
        image = renderWindow(presses);
    }
    if (options.scale > 1)
        image = image.scaled(image.size() * options.scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);

    const std::string error = writeImage(image, options.output, *options.format);
    if (!error.empty())
        return refuse(error);
    return 0;
}
