// nand-adder-snapshot: renders the adder in any state to a PNG or PPM file,
// and the steps of presses as text or as one image per step.
#include "output_file.h"
#include "snapshot_options.h"
#include "step_trace.h"

#include "application.h"
#include "plain_text.h"
#include "client_area.h"
#include "tform1.h"
#include "translations.h"

#include "circuit/toggle.h"
#include "schematic/painter.h"
#include "session/press_session.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {
constexpr int kBadInput = 2;


int refuse(const nand_adder::Message& message)
{
    std::fprintf(stderr, "nand-adder-snapshot: %s\n", nand_adder::translatedText(message).c_str());
    return kBadInput;
}

// The offscreen platform's notices are no concern of the user's: the tool
// speaks only in its own one-line messages.
void dropQtNotices(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& /*message*/) {}

// The pictures asked for: the image of the state after all presses (when
// wanted) and the image of each step of the stepped presses.
struct Pictures {
    QImage final;
    std::vector<QImage> steps;
};

struct Request {
    std::vector<int> setup;    // presses made at once
    std::vector<int> stepped;  // then these, step by step
    session::ViewOptions views;
    bool finalImage = false;
    bool stepImages = false;
};

// The drawing alone, from the core painter, of each step the press session
// shows when it plays the stepped presses in slow motion.
Pictures drawSchematic(const Request& request)
{
    Pictures pictures;
    session::PressSession session(request.views);
    for (int button : request.setup)
        session.press(button);
    session::ViewOptions stepped = request.views;
    if (request.stepImages)
        stepped.stepMilliseconds = session::kDefaultStepMilliseconds;
    session.setViews(stepped);
    const auto keepStep = [&] {
        if (request.stepImages)
            pictures.steps.push_back(nand_adder::schematicImage(session.panel(), session.view()));
    };
    for (int button : request.stepped) {
        session.press(button);
        keepStep();
        while (session.isPlaying()) {
            session.advance();
            keepStep();
        }
    }
    if (request.finalImage)
        pictures.final = nand_adder::schematicImage(session.panel(), session.view());
    return pictures;
}

// The whole client area, labels and buttons included, from the program's
// own window class rendered offscreen after the same presses.
Pictures drawWindow(const Request& request)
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
    Pictures pictures;
    if (request.stepImages)
        pictures.steps = nand_adder::clientAreaSteps(request.setup, request.stepped, request.views);
    if (request.finalImage) {
        std::vector<int> presses = request.setup;
        presses.insert(presses.end(), request.stepped.begin(), request.stepped.end());
        pictures.final = nand_adder::clientAreaAfter(presses, request.views);
    }
    return pictures;
}

QImage scaled(const QImage& image, int scale)
{
    if (scale <= 1)
        return image;
    return image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The whole image in memory, so nothing is written unless encoding succeeded.
bool encode(const QImage& image, snapshot::ImageFormat format, QByteArray& encoded)
{
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, format == snapshot::ImageFormat::Png ? "PNG" : "PPM");
}

std::string_view bytesOf(const QByteArray& encoded)
{
    return {encoded.constData(), std::size_t(encoded.size())};
}

void removeAll(const std::vector<std::filesystem::path>& files)
{
    std::error_code ignored;
    for (const std::filesystem::path& file : files)
        std::filesystem::remove(file, ignored);
}

// Every step image, or none: when one cannot be written, those written
// before it are removed again. `written` names the files written.
std::optional<nand_adder::Message> writeFrames(const std::string& folder, const std::vector<QByteArray>& frames,
                                               snapshot::ImageFormat format,
                                               std::vector<std::filesystem::path>& written)
{
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::filesystem::path path =
            std::filesystem::path(folder) / snapshot::frameFileName(int(i) + 1, int(frames.size()), format);
        std::optional<nand_adder::Message> error =
            snapshot::writeOutputFile("--frames", path.string(), bytesOf(frames[i]));
        if (error) {
            removeAll(written);
            written.clear();
            return error;
        }
        written.push_back(path);
    }
    return std::nullopt;
}
}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    nand_adder::chooseLanguage();
    const snapshot::ParseResult parsed = snapshot::parseArguments(arguments);
    if (parsed.error)
        return refuse(*parsed.error);
    const snapshot::Options& options = parsed.options;
    if (options.help) {
        std::fputs(nand_adder::translatedText(snapshot::usage()).c_str(), stdout);
        return 0;
    }
    if (!options.framesFolder.empty()) {
        std::error_code error;
        if (!std::filesystem::is_directory(options.framesFolder, error))
            return refuse({TRANSLATABLE("nand-adder-snapshot", "--frames: %1 is not an existing folder"),
                           {nand_adder::quoted(options.framesFolder)}});
    }

    Request request;
    request.views = options.views;
    request.setup = circuit::pressesToReach(options.a.value_or(0), options.b.value_or(0));
    request.stepped = options.presses;
    request.finalImage = !options.output.empty();
    request.stepImages = !options.framesFolder.empty();
    const Pictures pictures = options.schematicOnly ? drawSchematic(request) : drawWindow(request);

    std::vector<QByteArray> frames;
    for (const QImage& image : pictures.steps) {
        frames.emplace_back();
        if (!encode(scaled(image, options.scale), snapshot::framesFormat(options), frames.back()))
            return refuse({TRANSLATABLE("nand-adder-snapshot", "could not encode the step images"), {}});
    }
    QByteArray encoded;
    if (request.finalImage && !encode(scaled(pictures.final, options.scale), *options.format, encoded))
        return refuse({TRANSLATABLE("nand-adder-snapshot", "could not encode the image"), {}});

    std::vector<std::filesystem::path> framesWritten;
    if (!frames.empty()) {
        const std::optional<nand_adder::Message> error =
            writeFrames(options.framesFolder, frames, snapshot::framesFormat(options), framesWritten);
        if (error)
            return refuse(*error);
    }
    if (!options.output.empty()) {
        const std::optional<nand_adder::Message> error =
            snapshot::writeOutputFile("-o", options.output, bytesOf(encoded));
        if (error) {
            removeAll(framesWritten);
            return refuse(*error);
        }
    }
    if (options.trace) {
        circuit::Panel panel = circuit::startPanel();
        for (int button : request.setup)
            circuit::toggle(panel, button);
        std::fputs(snapshot::stepTrace(panel, options.presses).c_str(), stdout);
    }
    return 0;
}
