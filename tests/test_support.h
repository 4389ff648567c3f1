// Helpers shared by the core tests: reaching a state, owning a frame, and
// writing a frame out when a pixel test fails.
#pragma once

#include "circuit/toggle.h"
#include "schematic/painter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// A test must not pass unseen where the system cannot run it: on CI that is a
// failure, elsewhere a skip.
inline bool onCi()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

// Presses from the start state to reach A = a, B = b: A's buttons first,
// or with `reversed` the same presses in the opposite order (another path).
inline circuit::Panel panelAt(int a, int b, bool reversed = false)
{
    std::vector<int> presses = circuit::pressesToReach(a, b);
    if (reversed)
        std::reverse(presses.begin(), presses.end());
    circuit::Panel panel = circuit::startPanel();
    for (int button : presses)
        circuit::toggle(panel, button);
    return panel;
}

// A step of a press rebuilt from the writes the handler records, apart from
// the handler's step reports: the writes are grouped into steps (the input's
// overlays with its button caption, the operand labels, each gate's
// overlays, the sum labels) and applied in order to the panel before the
// press, each write taking the value it has after the press (the handler
// writes each overlay and caption once). Only the shown flags and captions
// are rebuilt, not the readout integers.
struct RecordedStep {
    circuit::Panel panel;
    std::optional<circuit::Net> gate;  // the gate a gate step evaluates
};

inline std::vector<RecordedStep> stepsFromRecordedWrites(const circuit::Panel& before, int button)
{
    circuit::Panel after = before;
    circuit::ToggleTrace writes;
    circuit::toggle(after, button, &writes);

    std::vector<RecordedStep> steps;
    circuit::Panel panel = before;
    std::string group;
    bool gatesBegun = false;
    for (const std::string& write : writes) {
        std::string key;
        std::optional<circuit::Net> gate;
        if (write.rfind("Button", 0) == 0) {
            key = "input";
            const int number = std::stoi(write.substr(6));
            panel.buttonCaptions[number - 1] = after.buttonCaption(number);
        } else if (write.rfind("Label", 0) == 0) {
            key = gatesBegun ? "sum" : "operands";
            const int number = std::stoi(write.substr(5));
            panel.labelCaptions[number - 1] = after.labelCaption(number);
        } else {
            const std::string name = write.substr(0, write.find('.'));
            const int overlayIndex = std::stoi(write.substr(write.find('.') + 1));
            circuit::Net net = circuit::Net::A0;
            for (int n = 0; n < circuit::kNetCount; ++n)
                if (circuit::netName(circuit::netAt(n)) == name)
                    net = circuit::netAt(n);
            const int id = circuit::overlayId(net, overlayIndex);
            panel.overlayShown[id] = after.overlayShown[id];
            key = circuit::isInput(net) ? "input" : name;
            if (!circuit::isInput(net)) {
                gatesBegun = true;
                gate = net;
            }
        }
        if (key != group) {
            steps.push_back({panel, gate});
            group = key;
        } else {
            steps.back().panel = panel;
        }
    }
    return steps;
}

// Reads one pixel of a frame back.
inline schematic::Rgb pixelAt(const schematic::FrameBuffer& frame, int x, int y)
{
    const std::uint32_t word = frame.data[y * frame.stride + x];
    return {std::uint8_t(word >> 16), std::uint8_t(word >> 8), std::uint8_t(word)};
}

class OwnedFrame {
public:
    explicit OwnedFrame(int width = schematic::kDrawingWidth, int height = schematic::kDrawingHeight,
                        std::uint32_t fill = 0)
        : m_pixels(std::size_t(width) * std::size_t(height), fill), m_frame{m_pixels.data(), width, height, width}
    {}
    OwnedFrame(const OwnedFrame&) = delete;
    OwnedFrame& operator=(const OwnedFrame&) = delete;

    const schematic::FrameBuffer& frame() const { return m_frame; }
    schematic::Rgb at(int x, int y) const { return pixelAt(m_frame, x, y); }
    const std::vector<std::uint32_t>& pixels() const { return m_pixels; }

    // Red, green and blue bytes row by row, as a PPM file holds them.
    std::string rgbBytes() const
    {
        std::string bytes;
        bytes.reserve(m_pixels.size() * 3);
        for (int y = 0; y < m_frame.height; ++y)
            for (int x = 0; x < m_frame.width; ++x) {
                const schematic::Rgb c = at(x, y);
                bytes.append({char(c.r), char(c.g), char(c.b)});
            }
        return bytes;
    }

    // Writes the frame as a binary PPM, for a person to look at after a failure.
    void writePpm(const std::string& path) const
    {
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << m_frame.width << ' ' << m_frame.height << "\n255\n" << rgbBytes();
    }

private:
    std::vector<std::uint32_t> m_pixels;
    schematic::FrameBuffer m_frame;
};

inline std::string describe(schematic::Rgb c)
{
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace testing_support
