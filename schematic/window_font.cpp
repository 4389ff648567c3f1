/*
 * Turns UTF-8 text into glyphs and line widths by lookups in sorted tables. takeGlyph consumes the
 * front of the text, trying ligatures before single characters, and the header's
 * forEachWindowGlyph repeats it until nothing is left. windowTextWidth runs that same pen loop
 * with a callback that does nothing, so kerning and ligatures count in the width.
 */
#include "window_font.h"

#include <algorithm>
#include <utility>

namespace schematic {

const WindowGlyph* WindowGlyphSet::glyph(char32_t code) const
{
    // A binary search, so a table out of code order would lose glyphs. It stops at the first code
    // not below the wanted one, hence the equality test after it.
    const auto at = std::lower_bound(glyphs.begin(), glyphs.end(), code,
                                     [](const WindowGlyph& glyph, char32_t wanted) { return glyph.code < wanted; });
    return at != glyphs.end() && at->code == code ? &*at : nullptr;
}

int WindowGlyphSet::kerning64(char32_t left, char32_t right) const
{
    const auto at = std::lower_bound(kerning.begin(), kerning.end(), std::pair{left, right},
                                     [](const WindowKerning& pair, std::pair<char32_t, char32_t> wanted) {
                                         return std::pair<char32_t, char32_t>{pair.left, pair.right} < wanted;
                                     });
    return at != kerning.end() && at->left == left && at->right == right ? at->offset64 : 0;
}

namespace {
struct Ligature {
    std::string_view letters;
    char32_t code;
};
// Longest first: "ffi" before "ff".
constexpr Ligature kLigatures[] = {
    {"ffi", 0xfb03}, {"ffl", 0xfb04}, {"ff", 0xfb00}, {"fi", 0xfb01}, {"fl", 0xfb02},
};
}  // namespace

const WindowGlyph* takeGlyph(const WindowGlyphSet& set, std::string_view& text)
{
    if (set.ligatures)
        for (const Ligature& ligature : kLigatures)
            if (text.starts_with(ligature.letters))
                if (const WindowGlyph* glyph = set.glyph(ligature.code)) {
                    // Cut only once the glyph is found: a set without "ffi" still gets to try "ff"
                    // on the same text.
                    text.remove_prefix(ligature.letters.size());
                    return glyph;
                }
    // The character is dropped even when the set lacks it, which keeps the callers' loop moving.
    return set.glyph(takeCharacter(text));
}

WindowFont windowFont(int pixelHeight, bool bold)
{
    switch (pixelHeight) {
    case 11:
        return {&kSans11, bold};
    case 16:
        return {&kSans16, bold};
    case 19:
        return {bold ? &kSansBold19 : nullptr, false};
    case 12:
        return {bold ? nullptr : &kSentence12, false};
    default:
        return {};
    }
}

int windowTextWidth(const WindowFont& font, std::string_view text)
{
    if (!font.glyphs)
        return 0;
    const int end64 = forEachWindowGlyph(*font.glyphs, text, 0, [](const WindowGlyph&, int) {});
    // Adding 32 rounds to the nearest pixel: 1312 64ths, 20.5 pixels, give 21.
    return ((end64 + 32) >> 6) + (font.doubleStrikeBold ? 1 : 0);
}

char32_t takeCharacter(std::string_view& text)
{
    constexpr char32_t kReplacement = 0xfffd;
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte unchecked, so `text` must not be empty.
    const unsigned char lead = byte(0);
    const std::size_t length = lead < 0x80 ? 1
        : (lead >> 5) == 0x6               ? 2
        : (lead >> 4) == 0xe               ? 3
        : (lead >> 3) == 0x1e              ? 4
                                           : 0;
    if (length == 0 || length > text.size()) {
        text.remove_prefix(1);
        return kReplacement;
    }
    // The mask keeps the lead byte's payload: for C3 A9 it leaves 3, and 3 << 6 | 0x29 is U+00E9.
    char32_t code = length == 1 ? lead : char32_t(lead & (0x7f >> length));
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) {
            // The byte that broke the sequence stays: E2 41 gives U+FFFD, then "A".
            text.remove_prefix(i);
            return kReplacement;
        }
        code = code << 6 | (byte(i) & 0x3f);
    }
    text.remove_prefix(length);
    return code;
}

}  // namespace schematic
