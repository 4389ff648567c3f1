/*
 * Reads the bitmap fonts in a Windows FON file and unpacks their glyphs on demand. `readFonFile`
 * walks the resource table and calls `readStrike` for each font resource, which checks the header
 * and notes where each character's bits lie. The strikes share ownership of the file's bytes, and
 * `glyph` takes its pixels from there. It does no bounds check of its own, but relies on the
 * ranges `readStrike` checked and on `file` being set afterwards.
 */
#include "bitmap_font.h"

#include <optional>
#include <span>

namespace schematic {

namespace {
// Little-endian reads that fail instead of reading past the end.
class Reader {
public:
    // The span does not own the bytes, so they must outlive the reader.
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::optional<std::uint32_t> u8(std::size_t at) const
    {
        if (at >= m_bytes.size())
            return std::nullopt;
        return m_bytes[at];
    }
    std::optional<std::uint32_t> u16(std::size_t at) const
    {
        const auto low = u8(at);
        const auto high = u8(at + 1);
        if (!low || !high)
            return std::nullopt;
        // Low byte first: the bytes 4D 5A read as 0x5A4D.
        return *low | *high << 8;
    }
    std::optional<std::uint32_t> u32(std::size_t at) const
    {
        const auto low = u16(at);
        const auto high = u16(at + 2);
        if (!low || !high)
            return std::nullopt;
        return *low | *high << 16;
    }

private:
    std::span<const std::uint8_t> m_bytes;
};

constexpr std::uint32_t kFontResource = 0x8008;  // RT_FONT, numbered
constexpr int kMaxCellHeight = 256;
constexpr int kMaxGlyphWidth = 256;

// One FNT resource (version 2 or 3) starting at `base`.
std::optional<BitmapStrike> readStrike(const Reader& in, std::size_t base, std::size_t fileSize)
{
    const auto version = in.u16(base);
    const auto ascent = in.u16(base + 74);
    const auto internalLeading = in.u16(base + 76);
    const auto height = in.u16(base + 88);
    const auto firstChar = in.u8(base + 95);
    const auto lastChar = in.u8(base + 96);
    if (!version || !ascent || !internalLeading || !height || !firstChar || !lastChar)
        return std::nullopt;
    // These limits also bound a glyph's size: at most 32 byte columns of 256 rows, 8192 bytes.
    if ((*version != 0x200 && *version != 0x300) || *height == 0 || *height > kMaxCellHeight || *ascent > *height
        || *internalLeading > *height || *firstChar > *lastChar)
        return std::nullopt;

    BitmapStrike strike;
    strike.height = int(*height);
    strike.ascent = int(*ascent);
    strike.internalLeading = int(*internalLeading);

    // The character table: width, then the offset of the glyph's bits from `base`.
    const bool wide = *version == 0x300;
    // An entry is a 2-byte width with a 4-byte offset in version 3, a 2-byte one in version 2.
    // With `firstChar` 32, code 65 in version 2 lies at 118 + 33 * 4 = 250 from `base`.
    const std::size_t table = base + (wide ? 148 : 118);
    const std::size_t entrySize = wide ? 6 : 4;
    // The counter is wider than a byte, so the loop also ends when `lastChar` is 255.
    for (std::uint32_t code = *firstChar; code <= *lastChar; ++code) {
        const std::size_t entry = table + (code - *firstChar) * entrySize;
        const auto width = in.u16(entry);
        const auto offset = wide ? in.u32(entry + 2) : in.u16(entry + 2);
        // One bad entry rejects the whole strike.
        if (!width || !offset || *width > kMaxGlyphWidth)
            return std::nullopt;
        // Bits are stored a column of bytes at a time: all rows of pixels 0..7, then 8..15, ...
        const std::size_t start = base + *offset;
        // Width is rounded up to whole bytes: 9 pixels by 16 rows take 2 * 16 = 32 bytes.
        const std::size_t length = (std::size_t(*width) + 7) / 8 * *height;
        // Compared by subtraction, after `start` is known to be within the file, so that neither
        // side can wrap around.
        if (start > fileSize || length > fileSize - start)
            return std::nullopt;
        strike.places[code] = {int(*width), start};
    }
    return strike;
}
}  // namespace

// Gives one byte per pixel, 0 or 1, row by row. A place of width 0 gives no pixels and reads
// nothing.
BitmapGlyph BitmapStrike::glyph(unsigned char code) const
{
    const GlyphPlace& place = places[code];
    BitmapGlyph glyph;
    glyph.width = place.width;
    glyph.rows.assign(std::size_t(place.width) * std::size_t(height), 0);
    for (int x = 0; x < place.width; ++x)
        for (int y = 0; y < height; ++y) {
            // The leftmost pixel is the highest bit. For x = 9, y = 3 and height 16 this is byte
            // 16 + 3 of the glyph, tested with 0x40.
            const std::uint8_t bits = (*file)[place.offset + std::size_t(x / 8) * std::size_t(height) + std::size_t(y)];
            glyph.rows[std::size_t(y) * std::size_t(place.width) + std::size_t(x)]
                = (bits & (0x80u >> (x % 8))) ? 1 : 0;
        }
    return glyph;
}

std::vector<BitmapStrike> readFonFile(std::vector<std::uint8_t> bytes)
{
    const auto file = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    const Reader in(*file);
    std::vector<BitmapStrike> strikes;
    // MZ stub, then the NE header, whose resource table lists the FNT resources.
    const auto neHeader = in.u32(0x3c);
    // An empty optional is unequal to a number, so a file too short for either signature ends here
    // too.
    if (in.u16(0) != 0x5a4d || !neHeader || in.u16(*neHeader) != 0x454e)
        return strikes;
    const auto tableOffset = in.u16(*neHeader + 0x24);
    if (!tableOffset)
        return strikes;
    const std::size_t table = *neHeader + *tableOffset;
    const auto shift = in.u16(table);
    if (!shift || *shift > 16)
        return strikes;

    std::size_t at = table + 2;
    // A type block: type id (0 ends the table), count, 4 reserved bytes, then
    // `count` entries of 12 bytes whose first word is the data offset >> shift.
    for (int block = 0; block < 64; ++block) {
        const auto type = in.u16(at);
        const auto count = in.u16(at + 2);
        if (!type || *type == 0 || !count)
            break;
        at += 8;
        // `at` advances in the loop header, so the entries of other resource types are stepped
        // over as well and the next block is found.
        for (std::uint32_t i = 0; i < *count; ++i, at += 12) {
            const auto offset = in.u16(at);
            // A table cut off inside a block gives no strikes at all, not even those already read.
            if (!offset)
                return {};
            if (*type != kFontResource)
                continue;
            // A font that cannot be read is left out and the others are kept. An offset of 0x20
            // with shift 4 means byte 0x200.
            if (auto strike = readStrike(in, std::size_t(*offset) << *shift, file->size())) {
                strike->file = file;
                strikes.push_back(std::move(*strike));
            }
        }
    }
    return strikes;
}

}  // namespace schematic
