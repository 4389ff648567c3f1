// nand-adder-snapshot: renders the adder in any state to a PNG, PPM or SVG file,
// the steps or gate delays of presses as text or as one image per step, and
// the timing diagram of a press.
#include "delay_trace.h"
#include "output_batch.h"
#include "snapshot_options.h"
#include "step_trace.h"

#include "frame_image.h"

#include "plain_text.h"
#include "translations.h"

#include "circuit/gate_delays.h"
#include "circuit/netlist_export.h"
#include "circuit/toggle.h"
#include "desktop/standard_streams.h"
#include "schematic/painter.h"
#include "schematic/schematic_drawing.h"
#include "schematic/schematic_svg.h"
#include "schematic/timing_diagram.h"
#include "session/press_session.h"
#include "session/spoken.h"
#include "waveforms/csv.h"
#include "waveforms/timeline.h"
#include "waveforms/vcd.h"
#include "waveforms/wavejson.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdint>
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

// Plays the presses in a press session as the window does: the setup
// presses at once, then the stepped ones step by step (in slow motion, or
// gate delay by gate delay when the views ask for gate delays), calling
// `atStep` with the session at each step when step images are wanted.
// Returns the session at the end, all presses made.
template <typename AtStep> session::PressSession playPresses(const Request& request, AtStep atStep)
{
    session::ViewOptions instant = request.views;
    instant.gateDelays = false;
    session::PressSession session(instant);
    for (int button : request.setup)
        session.press(button);
    session::ViewOptions stepped = request.views;
    if (request.stepImages)
        stepped.stepMilliseconds = session::kDefaultStepMilliseconds;
    session.setViews(stepped);
    for (int button : request.stepped) {
        session.press(button);
        if (request.stepImages)
            atStep(session);
        while (session.isPlaying()) {
            session.advance();
            if (request.stepImages)
                atStep(session);
        }
    }
    return session;
}

// The drawing alone, from the core painter.
Pictures drawSchematic(const Request& request)
{
    Pictures pictures;
    const session::PressSession last = playPresses(request, [&pictures](const session::PressSession& session) {
        pictures.steps.push_back(nand_adder::schematicImage(session.panel(), session.view()));
    });
    if (request.finalImage)
        pictures.final = nand_adder::schematicImage(last.panel(), last.view());
    return pictures;
}

// The same pictures as SVG documents, from the core alone: the drawing, or
// the whole client area with the labels, the buttons and the overflow line
// as the window shows them after the same presses, without the keyboard
// focus, which a printed page has no use for.
struct SvgPictures {
    std::string final;
    std::vector<std::string> steps;
};

SvgPictures drawSvg(const Request& request, bool schematicOnly, int scale)
{
    schematic::SvgOptions options;
    options.controls = !schematicOnly;
    options.scale = scale;
    options.focusedButton = 0;
    const auto svgOf = [&options, schematicOnly](const session::PressSession& session) {
        if (!schematicOnly)
            options.overflowLine = session::overflowText(session, nand_adder::translatedText);
        return schematic::schematicSvg(session.panel(), session.view(), options);
    };
    SvgPictures pictures;
    const session::PressSession last
        = playPresses(request, [&](const session::PressSession& session) { pictures.steps.push_back(svgOf(session)); });
    if (request.finalImage)
        pictures.final = svgOf(last);
    return pictures;
}

// The whole client area, labels and buttons included, from the core's one
// list of shapes, as the SVG pictures are: the window's pixels, with no
// button focused, a picture to print.
Pictures drawWindow(const Request& request)
{
    const auto imageOf = [](const session::PressSession& session) {
        const std::string overflowLine = session::overflowText(session, nand_adder::translatedText);
        const schematic::Drawing drawing
            = schematic::clientAreaDrawing(session.panel(), session.view(), {0, overflowLine});
        QImage image(drawing.size.width, drawing.size.height, QImage::Format_RGB32);
        schematic::paintDrawing(nand_adder::frameBufferOf(image), drawing);
        return image;
    };
    Pictures pictures;
    const session::PressSession last = playPresses(
        request, [&](const session::PressSession& session) { pictures.steps.push_back(imageOf(session)); });
    if (request.finalImage)
        pictures.final = imageOf(last);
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
    return image.save(&buffer, snapshot::extensionOf(format));
}

std::string_view bytesOf(const QByteArray& encoded) { return {encoded.constData(), std::size_t(encoded.size())}; }

// The program as the headers of its data files name it.
constexpr std::string_view kWrittenBy = "nand-adder-snapshot " NAND_ADDER_VERSION;

std::string waveformData(const waveforms::Timeline& timeline, snapshot::DataFormat format)
{
    switch (format) {
    case snapshot::DataFormat::Vcd:
        return waveforms::vcdOf(timeline, kWrittenBy);
    case snapshot::DataFormat::Json:
        return waveforms::waveJsonOf(timeline);
    case snapshot::DataFormat::Csv:
        break;
    }
    return waveforms::csvOf(timeline);
}

// Every net in a fixed place: the diagram's rows, then every other gate.
std::vector<circuit::Net> everyNet()
{
    std::vector<circuit::Net> gates;
    gates.reserve(circuit::kGates.size());
    for (const circuit::Gate& gate : circuit::kGates)
        gates.push_back(gate.output);
    return schematic::timingRows(gates);
}

}  // namespace

int main(int argc, char** argv)
{
    nand_adder::holdClosedStandardStreams();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    nand_adder::chooseLanguage();
    const snapshot::ParseResult parsed = snapshot::parseArguments(arguments);
    if (parsed.error)
        return refuse(*parsed.error);
    const snapshot::Options& options = parsed.options;
    for (const nand_adder::Message& notice : parsed.notices)
        std::fprintf(stderr, "nand-adder-snapshot: %s\n", nand_adder::translatedText(notice).c_str());
    if (options.help) {
        if (std::optional<nand_adder::Message> failed
            = nand_adder::writeStandardOutput(nand_adder::translatedText(snapshot::usage())))
            return refuse(*failed);
        return 0;
    }
    if (!options.framesFolder.empty()) {
        std::error_code error;
        if (!std::filesystem::is_directory(options.framesFolder, error))
            return refuse({TRANSLATABLE("nand-adder-snapshot", "--frames: %1 is not an existing folder"),
                           {nand_adder::quotedName(options.framesFolder)}});
    }
    // Every file is checked before anything is drawn, the frames once their
    // count is known.
    snapshot::OutputBatch outputs;
    const bool textOut = options.trace || options.views.gateDelays;
    if (textOut)
        if (std::optional<nand_adder::Message> refused
            = outputs.addStandardOutput(options.trace ? "--trace" : "--delays"))
            return refuse(*refused);
    for (const auto& [option, path] : {std::pair{"--waveform", options.waveform},
                                       std::pair{"--netlist", options.netlist}, std::pair{"-o", options.output}}) {
        if (path.empty())
            continue;
        if (std::optional<nand_adder::Message> refused = outputs.addFile(option, path))
            return refuse(*refused);
    }

    // Images come from the painter or the window, SVG pictures from the core.
    const snapshot::ImageFormat framesFormat = snapshot::framesFormat(options);
    const bool svgFinal = !options.output.empty() && options.format == snapshot::ImageFormat::Svg;
    const bool svgSteps = !options.framesFolder.empty() && framesFormat == snapshot::ImageFormat::Svg;
    Request request;
    request.views = options.views;
    request.setup = circuit::pressesToReach(options.a.value_or(0), options.b.value_or(0));
    request.stepped = options.presses;
    request.finalImage = !options.output.empty() && !svgFinal;
    request.stepImages = !options.framesFolder.empty() && !svgSteps;
    Pictures pictures;
    if (request.finalImage || request.stepImages)
        pictures = options.schematicOnly ? drawSchematic(request) : drawWindow(request);
    Request svgRequest = request;
    svgRequest.finalImage = svgFinal;
    svgRequest.stepImages = svgSteps;
    SvgPictures svgPictures;
    if (svgFinal || svgSteps)
        svgPictures = drawSvg(svgRequest, options.schematicOnly, options.scale);

    // The state the --press presses start from, and the gate delays of each
    // from the state the one before left.
    circuit::Panel start = circuit::startPanel();
    for (int button : request.setup)
        circuit::toggle(start, button);
    std::vector<circuit::DelayedPress> pressDelays;
    {
        circuit::Panel panel = start;
        for (int button : options.presses) {
            pressDelays.push_back(circuit::delaysOfPress(panel, button));
            circuit::toggle(panel, button);
        }
    }

    std::vector<QByteArray> frames;
    for (const QImage& image : pictures.steps) {
        frames.emplace_back();
        if (!encode(scaled(image, options.scale), framesFormat, frames.back()))
            return refuse({TRANSLATABLE("nand-adder-snapshot", "could not encode the step images"), {}});
    }
    for (const std::string& svg : svgPictures.steps)
        frames.push_back(QByteArray::fromStdString(svg));
    QByteArray encoded;
    if (request.finalImage && !encode(scaled(pictures.final, options.scale), *options.format, encoded))
        return refuse({TRANSLATABLE("nand-adder-snapshot", "could not encode the image"), {}});
    if (svgFinal)
        encoded = QByteArray::fromStdString(svgPictures.final);
    QByteArray waveform;
    if (!options.waveform.empty()) {
        if (const auto* data = std::get_if<snapshot::DataFormat>(&options.waveformFormat)) {
            const waveforms::Timeline timeline
                = waveforms::timelineOf(start, options.presses, schematic::timingRows(options.gates));
            waveform = QByteArray::fromStdString(waveformData(timeline, *data));
        } else {
            const snapshot::ImageFormat format = std::get<snapshot::ImageFormat>(options.waveformFormat);
            schematic::TimingOptions timing;
            timing.extraRows = options.gates;
            timing.palette = options.views.palette;
            timing.monochrome = options.monochrome;
            timing.caption = true;
            if (format == snapshot::ImageFormat::Svg) {
                waveform = QByteArray::fromStdString(schematic::timingDiagramsSvg(pressDelays, timing));
            } else {
                const schematic::Size size = schematic::timingDiagramsSize(pressDelays, timing);
                QImage diagrams(size.width, size.height, QImage::Format_RGB32);
                schematic::paintTimingDiagrams(nand_adder::frameBufferOf(diagrams), pressDelays, timing);
                if (!encode(scaled(diagrams, options.scale), format, waveform))
                    return refuse({TRANSLATABLE("nand-adder-snapshot", "could not encode the timing diagram"), {}});
            }
        }
    }
    const std::string netlist = options.netlist.empty()             ? std::string()
        : options.netlistFormat == snapshot::NetlistFormat::Verilog ? circuit::verilogNetlist(kWrittenBy)
                                                                    : circuit::yosysJsonNetlist(kWrittenBy);

    if (!options.framesFolder.empty()) {
        std::vector<std::string> names;
        names.reserve(frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i)
            names.push_back(snapshot::frameFileName(int(i) + 1, int(frames.size()), framesFormat));
        if (std::optional<nand_adder::Message> refused
            = outputs.addFrames(options.framesFolder, names, snapshot::extensionOf(framesFormat)))
            return refuse(*refused);
        std::vector<std::string_view> frameBytes;
        frameBytes.reserve(frames.size());
        for (const QByteArray& frame : frames)
            frameBytes.push_back(bytesOf(frame));
        outputs.setFrameContents(std::move(frameBytes));
    }
    outputs.setContents("--waveform", bytesOf(waveform));
    outputs.setContents("--netlist", netlist);
    outputs.setContents("-o", bytesOf(encoded));

    std::string text;
    if (options.trace) {
        circuit::Panel panel = start;
        text += snapshot::stepTrace(panel, options.presses, nand_adder::translatedText);
    }
    if (options.views.gateDelays) {
        if (options.trace)
            text += "\n";
        circuit::Panel panel = start;
        text += options.dataFormat
            ? waveformData(waveforms::timelineOf(start, options.presses, everyNet()), *options.dataFormat)
            : snapshot::delayTrace(panel, options.presses, nand_adder::translatedText);
    }
    outputs.setStandardOutput(text);
    if (std::optional<nand_adder::Message> failed = outputs.write())
        return refuse(*failed);
    return 0;
}
