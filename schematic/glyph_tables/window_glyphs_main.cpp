// make-window-glyphs: writes the window's glyph tables (window_glyphs.cpp)
// from the two font files the window's text comes from, exactly as the
// window reads them: fonts-wine's raster MS Sans Serif with the core's .fon
// reader, DejaVu Sans of fonts-dejavu-core through FreeType, one bit a pixel.
//
//   make-window-glyphs OUTPUT.cpp          writes the tables
//   make-window-glyphs --check TABLES.cpp  exit status 1 when they differ
#include "schematic/bitmap_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kRasterFontFile = "/usr/share/wine/fonts/sserife.fon";
const char* const kOutlineFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kOutlineBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The readouts' boxes hold one bold 16-pixel digit in 11 pixels, the classic
// desktop's 10-pixel digit cell plus the bold column; Wine's copy of the font
// draws those digits 9 pixels wide, so each gets a blank column on its right.
constexpr int kClassicDigitCell16 = 10;

// A row of a glyph is one 32-bit word, its leftmost pixel the top bit.
constexpr int kMaxGlyphWidth = 32;

struct Glyph {
    char32_t code = 0;
    int advance64 = 0;  // in 1/64 pixel
    int left = 0;       // where the ink starts, from the pen
    int inkWidth = 0;
    std::vector<std::uint32_t> rows;  // `height` words
};

struct GlyphSet {
    std::string name;
    std::string source;  // what it is drawn from, for the table's comment
    int height = 0;
    int ascent = 0;
    bool ligatures = false;
    std::vector<Glyph> glyphs;  // by code
    struct Kerning {
        char32_t left;
        char32_t right;
        int offset64;
    };
    std::vector<Kerning> kerning;  // by left, then right
};

// The characters a window text can hold: the labels' and buttons' captions
// are digits, signs and Latin letters; the signed view's line on the sum is
// a sentence in English or Czech.
std::vector<char32_t> asciiCharacters()
{
    std::vector<char32_t> codes;
    for (char32_t code = 32; code < 127; ++code)
        codes.push_back(code);
    return codes;
}

std::vector<char32_t> sentenceCharacters()
{
    std::vector<char32_t> codes = asciiCharacters();
    for (char32_t code = 160; code < 256; ++code)
        codes.push_back(code);
    // The Czech letters beyond Latin-1: Č č Ď ď Ě ě Ň ň Ř ř Š š Ť ť Ů ů Ž ž.
    for (char32_t code : {0x10c, 0x10d, 0x10e, 0x10f, 0x11a, 0x11b, 0x147, 0x148, 0x158, 0x159, 0x160, 0x161, 0x164,
                          0x165, 0x16e, 0x16f, 0x17d, 0x17e})
        codes.push_back(code);
    // The ligatures ff, fi, fl, ffi, ffl (window_font.cpp's kLigatures).
    for (char32_t code = 0xfb00; code <= 0xfb04; ++code)
        codes.push_back(code);
    return codes;
}

std::optional<GlyphSet> rasterSet(const std::vector<schematic::BitmapStrike>& strikes, int characterHeight,
                                  const std::vector<char32_t>& codes)
{
    const auto strike = std::find_if(strikes.begin(), strikes.end(), [characterHeight](const auto& s) {
        return s.characterHeight() == characterHeight;
    });
    if (strike == strikes.end())
        return std::nullopt;
    GlyphSet set;
    set.height = strike->height;
    set.ascent = strike->ascent;
    set.source = "MS Sans Serif, the " + std::to_string(characterHeight) + "-pixel raster strike";
    for (const char32_t code : codes) {
        if (code > 255)
            continue;
        const schematic::BitmapGlyph source = strike->glyph(static_cast<unsigned char>(code));
        if (source.width == 0)
            continue;
        const bool digit = code >= '0' && code <= '9';
        const int advance = digit && characterHeight == 16 ? std::max(source.width, kClassicDigitCell16) : source.width;
        Glyph glyph{code, 64 * advance, 0, source.width, std::vector<std::uint32_t>(std::size_t(set.height), 0)};
        if (source.width > kMaxGlyphWidth)
            return std::nullopt;
        for (int y = 0; y < set.height; ++y)
            for (int x = 0; x < source.width; ++x)
                if (source.isSet(x, y))
                    glyph.rows[std::size_t(y)] |= 0x80000000u >> x;
        set.glyphs.push_back(std::move(glyph));
    }
    return set;
}

// How an outline font's glyphs stand in a line.
enum class Layout {
    // As the window's classic text draws them: a whole-pixel advance each,
    // the hinted one, and ink beyond it cut off.
    Classic,
    // As Qt sets a label's text in a font hinted only vertically: the pen
    // moves by the glyphs' unhinted advances, each glyph drawn at the pixel
    // the pen is in, its ink whole; the font's ligatures (fi, fl, ff...)
    // take the place of their letters.
    Label,
};

std::optional<GlyphSet> outlineSet(const char* file, int pixelHeight, const std::vector<char32_t>& codes, Layout layout)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return std::nullopt;
    FT_Face face = nullptr;
    std::optional<GlyphSet> result;
    const auto failed = [&]() -> std::optional<GlyphSet> {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        return std::nullopt;
    };
    if (FT_New_Face(library, file, 0, &face) == 0 && FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelHeight)) == 0) {
        GlyphSet set;
        const FT_Size_Metrics& metrics = face->size->metrics;
        set.ascent = int((metrics.ascender + 63) >> 6);
        set.height = set.ascent + int((-metrics.descender + 63) >> 6);
        set.source = std::string(face->family_name) + " " + face->style_name + " at " + std::to_string(pixelHeight)
            + " pixels, hinted, one bit a pixel" + (layout == Layout::Label ? ", unhinted advances" : "");
        bool fits = true;
        set.ligatures = layout == Layout::Label;
        for (const char32_t code : codes) {
            const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
            if (index == 0)
                continue;
            if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
                return failed();
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            Glyph glyph{code, 0, 0, 0, std::vector<std::uint32_t>(std::size_t(set.height), 0)};
            if (layout == Layout::Classic) {
                const int advance = int((slot->advance.x + 32) >> 6);
                glyph.advance64 = 64 * advance;
                glyph.inkWidth = std::max(advance, 1);
            } else {
                glyph.advance64 = int(slot->linearHoriAdvance >> 10);
                glyph.left = slot->bitmap_left;
                glyph.inkWidth = int(bitmap.width);
            }
            fits = fits && glyph.inkWidth <= kMaxGlyphWidth;
            for (int row = 0; row < int(bitmap.rows); ++row) {
                const int y = set.ascent - slot->bitmap_top + row;
                for (int column = 0; column < int(bitmap.width); ++column) {
                    const int x = slot->bitmap_left - glyph.left + column;
                    const unsigned char bits = bitmap.buffer[row * bitmap.pitch + column / 8];
                    // The classic text cuts off ink beyond the advance.
                    if ((bits & (0x80 >> (column % 8))) && x >= 0 && x < std::min(glyph.inkWidth, kMaxGlyphWidth)
                        && y >= 0 && y < set.height)
                        glyph.rows[std::size_t(y)] |= 0x80000000u >> x;
                }
            }
            set.glyphs.push_back(std::move(glyph));
        }
        // The font's kerning of every pair of its glyphs here, for a shaped line.
        if (layout == Layout::Label && FT_HAS_KERNING(face))
            for (const Glyph& left : set.glyphs)
                for (const Glyph& right : set.glyphs) {
                    FT_Vector offset{};
                    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, FT_ULong(left.code)),
                                       FT_Get_Char_Index(face, FT_ULong(right.code)), FT_KERNING_UNFITTED, &offset)
                            == 0
                        && offset.x != 0 && left.code <= 0xffff && right.code <= 0xffff)
                        set.kerning.push_back({left.code, right.code, int(offset.x)});
                }
        if (fits)
            result = std::move(set);
    }
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return result;
}

std::string hex(std::uint32_t word)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", word);
    return text;
}

std::string tablesSource(const std::vector<GlyphSet>& sets)
{
    std::ostringstream out;
    out << "// Generated by make-window-glyphs (schematic/glyph_tables/) from the window's\n"
           "// font files; scripts/update-window-glyphs.sh writes it again. Do not edit.\n"
           "//\n"
           "// The glyphs are the fonts' own, and keep the fonts' licences\n"
           "// (schematic/glyph_tables/LICENSES.md):\n"
           "//   - MS Sans Serif, Wine's raster font (Debian fonts-wine, sserife.fon):\n"
           "//     GNU Lesser General Public License 2.1 or later.\n"
           "//   - DejaVu Sans (Debian fonts-dejavu-core): the Bitstream Vera Fonts\n"
           "//     licence, the DejaVu changes in the public domain.\n"
           "// clang-format off\n"
           "#include \"window_font.h\"\n\n"
           "namespace schematic {\n\n"
           "namespace {\n";
    for (const GlyphSet& set : sets) {
        out << "// " << set.source << ": " << set.glyphs.size() << " glyphs, " << set.height << " rows.\n";
        out << "constexpr WindowGlyph k" << set.name << "Glyphs[] = {\n";
        std::size_t firstRow = 0;
        for (const Glyph& glyph : set.glyphs) {
            out << "    {0x" << std::hex << std::uint32_t(glyph.code) << std::dec << ", " << glyph.advance64 << ", "
                << glyph.left << ", " << glyph.inkWidth << ", " << firstRow << "},\n";
            firstRow += glyph.rows.size();
        }
        out << "};\n";
        out << "constexpr std::uint32_t k" << set.name << "Rows[] = {\n";
        for (const Glyph& glyph : set.glyphs) {
            out << "    ";
            for (std::size_t i = 0; i < glyph.rows.size(); ++i)
                out << hex(glyph.rows[i]) << (i + 1 < glyph.rows.size() ? ", " : ",");
            out << "\n";
        }
        out << "};\n";
    }
    for (const GlyphSet& set : sets) {
        if (set.kerning.empty())
            continue;
        out << "constexpr WindowKerning k" << set.name << "Kerning[] = {\n";
        for (const auto& pair : set.kerning)
            out << "    {0x" << std::hex << std::uint32_t(pair.left) << ", 0x" << std::uint32_t(pair.right) << std::dec
                << ", " << pair.offset64 << "},\n";
        out << "};\n";
    }
    out << "}  // namespace\n\n";
    for (const GlyphSet& set : sets)
        out << "const WindowGlyphSet k" << set.name << "{" << set.height << ", " << set.ascent << ", "
            << (set.ligatures ? "true" : "false") << ", k" << set.name << "Glyphs, k" << set.name << "Rows, "
            << (set.kerning.empty() ? std::string("{}") : "k" + set.name + "Kerning") << "};\n";
    out << "\n}  // namespace schematic\n";
    return out.str();
}

std::string contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "make-window-glyphs: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool check = arguments.size() == 2 && arguments[0] == "--check";
    if (arguments.size() != 1 && !check)
        return fail("usage: make-window-glyphs OUTPUT.cpp | --check TABLES.cpp");
    const std::string& path = arguments.back();

    const std::string fon = contentsOf(kRasterFontFile);
    if (fon.empty())
        return fail(std::string("cannot read ") + kRasterFontFile + " (fonts-wine)");
    const std::vector<schematic::BitmapStrike> strikes = schematic::readFonFile({fon.begin(), fon.end()});
    std::optional<GlyphSet> raster11 = rasterSet(strikes, 11, asciiCharacters());
    std::optional<GlyphSet> raster16 = rasterSet(strikes, 16, asciiCharacters());
    std::optional<GlyphSet> bold19 = outlineSet(kOutlineBoldFontFile, 19, asciiCharacters(), Layout::Classic);
    std::optional<GlyphSet> sans12 = outlineSet(kOutlineFontFile, 12, sentenceCharacters(), Layout::Label);
    if (!raster11 || !raster16)
        return fail(std::string("no 11- and 16-pixel strikes in ") + kRasterFontFile);
    if (!bold19 || !sans12)
        return fail("cannot render DejaVu Sans (fonts-dejavu-core) into glyphs of at most 32 pixels");
    raster11->name = "Sans11";
    raster16->name = "Sans16";
    bold19->name = "SansBold19";
    sans12->name = "Sentence12";
    const std::string source = tablesSource({*raster11, *raster16, *bold19, *sans12});

    if (check) {
        if (contentsOf(path) != source)
            return fail(path + " is not what the fonts give: run scripts/update-window-glyphs.sh");
        return 0;
    }
    // Whole or not at all: written beside, then renamed over.
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << source;
        if (!out.flush())
            return fail("cannot write " + partial);
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0)
        return fail("cannot write " + path);
    return 0;
}
