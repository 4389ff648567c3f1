#include "drawing.h"

#include "small_font.h"
#include "window_font.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace schematic {

namespace {
std::uint32_t* pixelAddress(const FrameBuffer& frame, int x, int y) { return frame.data + y * frame.stride + x; }

// A grey of a black-and-white picture in `ink` on `paper`: black is ink,
// white is paper.
constexpr std::uint8_t between(std::uint8_t ink, std::uint8_t paper, std::uint8_t grey)
{
    return std::uint8_t((ink * (255 - grey) + paper * grey + 127) / 255);
}

// Copies the part of `picture`, placed at (left, top), that falls in `area`;
// a black-and-white picture in `ink` on `paper`.
void blit(const FrameBuffer& frame, const Picture& picture, int left, int top, Rect area, Rgb ink = kBlack,
          Rgb paper = kWhite)
{
    const bool recoloured = ink != kBlack || paper != kWhite;
    for (int y = area.y; y < area.bottom(); ++y) {
        std::uint32_t* out = pixelAddress(frame, area.x, y);
        for (int x = area.x; x < area.right(); ++x) {
            Rgb colour = picture.pixel(x - left, y - top);
            if (recoloured)
                colour = {between(ink.r, paper.r, colour.r), between(ink.g, paper.g, colour.g),
                          between(ink.b, paper.b, colour.b)};
            *out++ = pixelWord(colour, frame.order);
        }
    }
}

// The ink of `text` set from (left, top), each of the font's pixels a
// `scale` x `scale` square, clipped to `clip`; a character the font lacks
// leaves its cell blank.
void paintSmallText(const FrameBuffer& frame, std::string_view text, int left, int top, Rgb ink, Rect clip,
                    int scale = 1)
{
    const std::uint32_t word = pixelWord(ink, frame.order);
    for (const char character : text) {
        const SmallGlyph* glyph = smallGlyph(character);
        const Rect cell = Rect{left, top, scale * kSmallGlyphWidth, scale * kSmallGlyphHeight}.intersected(clip);
        for (int y = cell.y; glyph && y < cell.bottom(); ++y)
            for (int x = cell.x; x < cell.right(); ++x)
                if (((glyph->rows[std::size_t((y - top) / scale)] >> (kSmallGlyphWidth - 1 - (x - left) / scale)) & 1u)
                    != 0)
                    *pixelAddress(frame, x, y) = word;
        left += scale * kSmallGlyphAdvance;
    }
}

// The lines `text` is set in: one, or where `lineSpacing` asks for it, as
// many as it takes to fit each in `width` pixels, broken at spaces (which
// end no line); a word wider than the box is a line of its own.
std::vector<std::string_view> windowTextLines(const WindowGlyphSet& set, std::string_view text, int width, bool wrapped)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = 0;
        while (wrapped && end < text.size()) {
            const std::size_t wordEnd = std::min(text.find(' ', text.find_first_not_of(' ', end)), text.size());
            if (end > 0
                && forEachWindowGlyph(set, text.substr(0, wordEnd), 0, [](const WindowGlyph&, int) {}) > 64 * width)
                break;
            end = wordEnd;
        }
        if (!wrapped)
            end = text.size();
        lines.push_back(text.substr(0, end));
        text.remove_prefix(std::min(text.find_first_not_of(' ', end), text.size()));
    }
    return lines;
}

// A window text as the window sets it: from its box's left edge, or
// centred in the box as the classic button centres its caption (the
// remainder of an odd difference on the right), its baseline `baseline`
// rows below the box's top; a double-strike bold a second time one pixel
// to the right. Painted within `clip`, and within the box when clipped.
void paintWindowText(const FrameBuffer& frame, const Shape& shape, Rect clip)
{
    const TextLook& look = shape.look;
    const WindowFont font = windowFont(look.pixelHeight, look.bold);
    if (!font.glyphs)
        return;
    const WindowGlyphSet& set = *font.glyphs;
    const Rect area = look.clipped ? shape.area.intersected(clip) : clip;
    const std::uint32_t word = pixelWord(shape.colour, frame.order);
    int top = shape.area.y + look.baseline - set.ascent;
    for (const std::string_view line : windowTextLines(set, shape.text, shape.area.width, look.lineSpacing > 0)) {
        const int left
            = look.centred ? shape.area.x + (shape.area.width - windowTextWidth(font, line)) / 2 : shape.area.x;
        for (int strike = 0; strike < (font.doubleStrikeBold ? 2 : 1); ++strike)
            forEachWindowGlyph(set, line, left + strike, [&](const WindowGlyph& glyph, int pen) {
                const int inkLeft = pen + glyph.left;
                const Rect cell = Rect{inkLeft, top, glyph.inkWidth, set.height}.intersected(area);
                for (int y = cell.y; y < cell.bottom(); ++y)
                    for (int x = cell.x; x < cell.right(); ++x)
                        if (set.isInk(glyph, x - inkLeft, y - top))
                            *pixelAddress(frame, x, y) = word;
            });
        top += look.lineSpacing;
    }
}
}  // namespace

// Each row after the first is a copy of it: one block copy a row, which
// WebAssembly does at native speed where a loop over the pixels is slow
// until the browser has optimised it.
void fillArea(const FrameBuffer& frame, Rect area, Rgb colour)
{
    if (area.isEmpty())
        return;
    const std::uint32_t* const firstRow = pixelAddress(frame, area.x, area.y);
    std::fill_n(pixelAddress(frame, area.x, area.y), area.width, pixelWord(colour, frame.order));
    for (int y = area.y + 1; y < area.bottom(); ++y)
        std::copy_n(firstRow, area.width, pixelAddress(frame, area.x, y));
}

void paintShape(const FrameBuffer& frame, const Shape& shape, Rect clip)
{
    if (shape.kind == ShapeKind::WindowText) {
        paintWindowText(frame, shape, clip);
        return;
    }
    const Rect area = shape.area.intersected(clip);
    if (area.isEmpty())
        return;
    switch (shape.kind) {
    case ShapeKind::Box:
    case ShapeKind::Dot:
        fillArea(frame, area, shape.colour);
        break;
    case ShapeKind::DottedColumn: {
        const std::uint32_t word = pixelWord(shape.colour, frame.order);
        for (int y = area.y + (area.y - shape.area.y) % 2; y < area.bottom(); y += 2)
            std::fill_n(pixelAddress(frame, area.x, y), area.width, word);
        break;
    }
    case ShapeKind::GateSymbol:
        blit(frame, picture(PictureKind::GateSymbol), shape.area.x, shape.area.y, area, shape.colour, shape.paper);
        break;
    case ShapeKind::Bubble:
        blit(frame, picture(PictureKind::Bubble), shape.area.x, shape.area.y, area, shape.colour, shape.paper);
        break;
    case ShapeKind::SmallText:
        paintSmallText(frame, shape.text, shape.area.x, shape.area.y, shape.colour, area);
        break;
    case ShapeKind::LargeText:
        paintSmallText(frame, shape.text, shape.area.x, shape.area.y, shape.colour, area, kLargeTextScale);
        break;
    case ShapeKind::WindowText:
        break;  // painted above: its ink is not bound by its box
    }
}

void paintDrawing(const FrameBuffer& frame, const Drawing& drawing)
{
    const Rect clip = drawing.bounds().intersected(frame.bounds());
    fillArea(frame, clip, drawing.background);
    for (const Shape& shape : drawing.shapes)
        paintShape(frame, shape, clip);
}

}  // namespace schematic
