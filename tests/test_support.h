// Helpers shared by the core tests: reaching a state, owning a frame, and
// writing a frame out when a pixel test fails.
#pragma once

#include "circuit/toggle.h"
#include "schematic/painter.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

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

class OwnedFrame {
public:
    OwnedFrame(int width, int height, schematic::PixelFormat format, std::uint8_t fillByte = 0)
        : m_bytesPerPixel(format == schematic::PixelFormat::Rgb32 ? 4 : 3),
          m_pixels(std::size_t(width) * height * m_bytesPerPixel, fillByte),
          m_frame{m_pixels.data(), width, height, std::ptrdiff_t(width) * m_bytesPerPixel, format}
    {
    }
    OwnedFrame(const OwnedFrame&) = delete;
    OwnedFrame& operator=(const OwnedFrame&) = delete;

    const schematic::FrameBuffer& frame() const { return m_frame; }
    schematic::Rgb at(int x, int y) const { return schematic::pixelAt(m_frame, x, y); }
    const std::vector<std::uint8_t>& bytes() const { return m_pixels; }

    // Writes the frame as a binary PPM, for a person to look at after a failure.
    void writePpm(const std::string& path) const
    {
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << m_frame.width << ' ' << m_frame.height << "\n255\n";
        for (int y = 0; y < m_frame.height; ++y)
            for (int x = 0; x < m_frame.width; ++x) {
                const schematic::Rgb c = at(x, y);
                out.put(char(c.r)).put(char(c.g)).put(char(c.b));
            }
    }

private:
    int m_bytesPerPixel;
    std::vector<std::uint8_t> m_pixels;
    schematic::FrameBuffer m_frame;
};

inline std::string describe(schematic::Rgb c)
{
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace testing_support
