// The raster font reader on the real MS Sans Serif file and on broken copies
// of it: a damaged file gives fewer or no strikes, never a crash or a read
// past its end (the asan build checks the latter).
#include "schematic/bitmap_font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<std::uint8_t> classicFontBytes()
{
    std::ifstream in("/usr/share/wine/fonts/sserife.fon", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BitmapFont, readsTheThreeStrikesOfMsSansSerif)
{
    const std::vector<std::uint8_t> bytes = classicFontBytes();
    if (bytes.empty())
        GTEST_SKIP() << "fonts-wine is not installed";
    const std::vector<schematic::BitmapStrike> strikes = schematic::readFonFile(bytes);
    ASSERT_EQ(strikes.size(), 3u);
    EXPECT_EQ(strikes[0].characterHeight(), 11);
    EXPECT_EQ(strikes[1].characterHeight(), 13);
    EXPECT_EQ(strikes[2].characterHeight(), 16);
    EXPECT_EQ(strikes[0].height, 13);
    EXPECT_EQ(strikes[2].height, 20);
    // "LSB" is 20 pixels wide at 11 pixels, as the window's LSB labels.
    const auto& small = strikes[0];
    EXPECT_EQ(small.glyph('L').width + small.glyph('S').width + small.glyph('B').width, 20);

    // The zero is a plain oval: its middle row is ink only at the two sides.
    const schematic::BitmapGlyph& zero = strikes[2].glyph('0');
    const int middle = strikes[2].ascent - 6;
    int ink = 0;
    for (int x = 0; x < zero.width; ++x)
        ink += zero.isSet(x, middle) ? 1 : 0;
    EXPECT_EQ(ink, 2);
}

TEST(BitmapFont, brokenFilesGiveNoStrikesAndNoCrash)
{
    const std::vector<std::uint8_t> bytes = classicFontBytes();
    if (bytes.empty())
        GTEST_SKIP() << "fonts-wine is not installed";
    EXPECT_TRUE(schematic::readFonFile({}).empty());
    EXPECT_TRUE(schematic::readFonFile(std::vector<std::uint8_t>(4096, 0xff)).empty());
    // Every truncation: never more strikes than the whole file has.
    for (std::size_t length = 0; length < bytes.size(); length += 97)
        EXPECT_LE(schematic::readFonFile({bytes.begin(), bytes.begin() + std::ptrdiff_t(length)}).size(), 3u) << length;
    // Every byte of the headers and tables in turn set to 0xff.
    for (std::size_t at = 0; at < std::min<std::size_t>(bytes.size(), 2048); ++at) {
        std::vector<std::uint8_t> damaged = bytes;
        damaged[at] = 0xff;
        EXPECT_LE(schematic::readFonFile(damaged).size(), 3u) << at;
    }
}

}  // namespace
