// Every palette is readable, measured on the snapshot tool's PNG as a
// person's eye meets it: each colour that borders the background (the
// wires, the frame of the gate being evaluated, the marks, the gate
// outlines, the overflow flag) has a contrast of 3:1 or more against it,
// and every text of the labels 4.5:1 (WCAG's ratio of relative
// luminances); the classic green and red are the described program's own
// and stay as they are. The two levels stay apart for each kind of
// colour blindness, simulated.
#include "scratch_folder.h"
#include "shell_quoting.h"

#include "schematic/scene.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

int run(const fs::path& folder, const std::vector<std::string>& arguments)
{
    std::string command("cd ");
    command.append(testing_support::shellQuoted(folder.string()))
        .append(" && ")
        .append(testing_support::shellQuoted(SNAPSHOT_BINARY));
    for (const std::string& argument : arguments)
        command.append(" ").append(testing_support::shellQuoted(argument));
    command.append(" >/dev/null 2>&1");
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::array<double, 3> linearRgb(QRgb colour)
{
    return {linear(qRed(colour)), linear(qGreen(colour)), linear(qBlue(colour))};
}

double luminance(QRgb colour)
{
    const auto [r, g, b] = linearRgb(colour);
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string hex(QRgb colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", colour & 0xffffffu);
    return text;
}

// How a person with a full loss of one kind of cone sees linear RGB
// (Machado, Oliveira and Fernandes 2009, severity 1), then CIELAB, in
// which a difference of some 2 is just noticeable.
using Matrix = std::array<std::array<double, 3>, 3>;
const std::vector<std::pair<const char*, Matrix>> kVisions{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

std::array<double, 3> seenInLab(QRgb colour, const Matrix& vision)
{
    const std::array<double, 3> rgb = linearRgb(colour);
    std::array<double, 3> seen{};
    for (int i = 0; i < 3; ++i)
        seen[i] = std::clamp(vision[i][0] * rgb[0] + vision[i][1] * rgb[1] + vision[i][2] * rgb[2], 0.0, 1.0);
    const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double differenceSeen(QRgb a, QRgb b, const Matrix& vision)
{
    const std::array<double, 3> la = seenInLab(a, vision);
    const std::array<double, 3> lb = seenInLab(b, vision);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

bool inAButton(int x, int y)
{
    return std::any_of(schematic::kScene.begin(), schematic::kScene.end(), [x, y](const schematic::SceneEntry& item) {
        return item.kind == schematic::ItemKind::Button && x >= item.x && x < item.x + schematic::kButtonSize
            && y >= item.y && y < item.y + schematic::kButtonSize;
    });
}

// The colours of an image by how many pixels have them, most first.
std::vector<std::pair<QRgb, int>> coloursByCount(const std::map<QRgb, int>& counts)
{
    std::vector<std::pair<QRgb, int>> colours(counts.begin(), counts.end());
    std::sort(colours.begin(), colours.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return colours;
}

struct PaletteCase {
    const char* word;
    bool classicLevels;  // the described program's green and red, kept as they are
};

class SnapshotContrast : public ScratchFolderTest {
protected:
    QImage image(const std::string& png) const
    {
        return QImage(QString::fromStdString((m_directory / png).string())).convertToFormat(QImage::Format_RGB32);
    }
};

// A press at 14 + 1 in the signed view with marks: both levels on wires and
// marks, the overflow flag, and at step 12 the frame around C1's gate.
TEST_F(SnapshotContrast, everyPaletteIsReadableInItsPixels)
{
    for (const PaletteCase& c :
         {PaletteCase{"classic", true}, PaletteCase{"colourblind", false}, PaletteCase{"dark", false}}) {
        SCOPED_TRACE(c.word);
        const std::string word = c.word;
        fs::create_directories(m_directory / word / "whole");
        fs::create_directories(m_directory / word / "drawing");
        const std::vector<std::string> common{"--a",     "14",        "--b",    "1",         "--press", "4",
                                              "--marks", "--numbers", "signed", "--palette", word};
        std::vector<std::string> whole = common;
        whole.insert(whole.end(), {"--frames", word + "/whole"});
        std::vector<std::string> drawingOnly = common;
        drawingOnly.insert(drawingOnly.end(), {"--schematic-only", "--frames", word + "/drawing"});
        ASSERT_EQ(run(m_directory, whole), 0);
        ASSERT_EQ(run(m_directory, drawingOnly), 0);
        const QImage drawing = image(word + "/drawing/step-012.png");
        const QImage client = image(word + "/whole/step-012.png");
        ASSERT_FALSE(drawing.isNull());
        ASSERT_FALSE(client.isNull());

        std::map<QRgb, int> counts;
        for (int y = 0; y < drawing.height(); ++y)
            for (int x = 0; x < drawing.width(); ++x)
                ++counts[drawing.pixel(x, y)];
        const std::vector<std::pair<QRgb, int>> byCount = coloursByCount(counts);
        const QRgb background = byCount[0].first;
        // The levels: the colours found most often in the middle of the scene's wires.
        std::map<QRgb, int> wireCounts;
        for (const schematic::SceneEntry& item : schematic::kScene) {
            const schematic::Rect box = schematic::extent(item);
            if (item.kind != schematic::ItemKind::Gate && item.kind != schematic::ItemKind::Bubble && !box.isEmpty())
                ++wireCounts[drawing.pixel(box.x + box.width / 2, box.y + box.height / 2)];
        }
        const std::vector<std::pair<QRgb, int>> wires = coloursByCount(wireCounts);
        // The gates' fill, inside their outlines; it shows outside them only
        // at the bubbles' rounded corners.
        const auto gate = std::find_if(schematic::kScene.begin(), schematic::kScene.end(),
                                       [](const auto& item) { return item.kind == schematic::ItemKind::Gate; });
        const QRgb fill = drawing.pixel(gate->x + 4, gate->y + 4);
        ASSERT_GE(wires.size(), 2u);
        const QRgb level0 = wires[0].first;
        const QRgb level1 = wires[1].first;

        // Every colour that meets the background, and how many of its pixels do.
        std::map<QRgb, int> bordering;
        for (int y = 0; y < drawing.height(); ++y)
            for (int x = 0; x < drawing.width(); ++x) {
                const QRgb pixel = drawing.pixel(x, y);
                if (pixel == background)
                    continue;
                const bool meets = (x > 0 && drawing.pixel(x - 1, y) == background)
                    || (x + 1 < drawing.width() && drawing.pixel(x + 1, y) == background)
                    || (y > 0 && drawing.pixel(x, y - 1) == background)
                    || (y + 1 < drawing.height() && drawing.pixel(x, y + 1) == background);
                if (meets)
                    ++bordering[pixel];
            }
        // Levels, gate outlines, the frame (the marks and the flag in the outlines' ink).
        EXPECT_GE(bordering.size(), 4u);
        for (const auto& [colour, pixels] : bordering) {
            if (colour == fill || (c.classicLevels && (colour == level0 || colour == level1)))
                continue;
            EXPECT_GE(contrast(colour, background), 3.0)
                << hex(colour) << " on " << hex(background) << ", " << pixels << " pixels";
        }

        // The labels' text: what the whole client area adds to the drawing
        // outside the buttons, which keep the classic face.
        std::map<QRgb, int> text;
        for (int y = 0; y < drawing.height(); ++y)
            for (int x = 0; x < drawing.width(); ++x)
                if (client.pixel(x, y) != drawing.pixel(x, y) && !inAButton(x, y))
                    ++text[client.pixel(x, y)];
        EXPECT_GE(text.size(), 2u);  // black or white, and the readouts' colour
        for (const auto& [colour, pixels] : text) {
            if (colour == background)
                continue;  // a label's box over a wire
            EXPECT_GE(contrast(colour, background), 4.5)
                << "text " << hex(colour) << " on " << hex(background) << ", " << pixels << " pixels";
        }

        if (word == "dark") {
            EXPECT_LT(luminance(background), 0.05) << hex(background);
        }
        if (c.classicLevels)
            continue;
        for (const auto& [vision, matrix] : kVisions)
            EXPECT_GE(differenceSeen(level0, level1, matrix), 40.0)
                << hex(level0) << " and " << hex(level1) << " in " << vision;
    }
}

}  // namespace
