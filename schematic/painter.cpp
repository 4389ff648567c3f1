#include "painter.h"

#include "circuit/readouts.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace schematic {

namespace {
static_assert(std::none_of(kMarkBoxes.begin(), kMarkBoxes.end(), [](const Rect& box) { return box.isEmpty(); }),
              "every gate's mark has a free place beside its output");

std::uint32_t* pixelAddress(const FrameBuffer& frame, int x, int y) { return frame.data + y * frame.stride + x; }

// `area` lies inside the frame. Each row after the first is a copy of it:
// one block copy a row, which WebAssembly does at native speed where a
// loop over the pixels is slow until the browser has optimised it.
void fill(const FrameBuffer& frame, Rect area, Rgb colour)
{
    if (area.isEmpty())
        return;
    const std::uint32_t* const firstRow = pixelAddress(frame, area.x, area.y);
    std::fill_n(pixelAddress(frame, area.x, area.y), area.width, pixelWord(colour, frame.order));
    for (int y = area.y + 1; y < area.bottom(); ++y)
        std::copy_n(firstRow, area.width, pixelAddress(frame, area.x, y));
}

// Copies the part of `picture`, placed at (left, top), that falls in `area`.
void blit(const FrameBuffer& frame, const Picture& picture, int left, int top, Rect area)
{
    for (int y = area.y; y < area.bottom(); ++y) {
        std::uint32_t* out = pixelAddress(frame, area.x, y);
        for (int x = area.x; x < area.right(); ++x)
            *out++ = pixelWord(picture.pixel(x - left, y - top), frame.order);
    }
}

void paintItem(const FrameBuffer& frame, const SceneEntry& item, Rect clip, const View& view)
{
    const Picture& picture = schematic::picture(pictureOf(item));
    const Rect area = paintedArea(item).intersected(clip);
    if (area.isEmpty())
        return;
    if (picture.pixels)
        blit(frame, picture, item.x, item.y, area);
    else
        fill(frame, area, wireItemColour(item, view));
}

// The frame's four sides, each clipped to `clip`.
void paintGateFrame(const FrameBuffer& frame, Net gate, Rect clip)
{
    for (const Rect& side : gateFrameSides(gate)) {
        const Rect area = side.intersected(clip);
        if (!area.isEmpty())
            fill(frame, area, kGateMarkColour);
    }
}

// The frames of every framed gate, clipped to `clip`: where two frames meet,
// a repaint of one must show the other too.
void paintGateFrames(const FrameBuffer& frame, const View& view, Rect clip)
{
    for (int g = 0; g < circuit::kGateCount; ++g)
        if (((view.framedGates >> g) & 1u) != 0)
            paintGateFrame(frame, circuit::kGates[g].output, clip);
}

// The digit of gate `g`'s output level, clipped to `clip`. A mark lies on
// the window colour, so only its ink is painted.
void paintMark(const FrameBuffer& frame, const circuit::Panel& panel, int g, Rect clip)
{
    const Rect box = kMarkBoxes[g];
    const Rect area = box.intersected(clip);
    if (area.isEmpty())
        return;
    const auto& glyph = kMarkGlyphs[panel.level(circuit::kGates[g].output) ? 1 : 0];
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x)
            if ((glyph[y - box.y] >> (kMarkWidth - 1 - (x - box.x))) & 1)
                *pixelAddress(frame, x, y) = pixelWord(kMarkColour, frame.order);
}

void paintSmallText(const FrameBuffer& frame, std::string_view text, int left, int top, Rect clip)
{
    for (const char character : text) {
        const SmallGlyph* glyph = smallGlyph(character);
        for (int y = 0; glyph && y < kSmallGlyphHeight; ++y)
            for (int x = 0; x < kSmallGlyphWidth; ++x)
                if (((glyph->rows[y] >> (kSmallGlyphWidth - 1 - x)) & 1u) != 0 &&
                    clip.intersects({left + x, top + y, 1, 1}))
                    *pixelAddress(frame, left + x, top + y) = pixelWord(kMarkColour, frame.order);
        left += kSmallGlyphAdvance;
    }
}

// "V=0" or "V=1" and the lamp, clipped to `clip`; like a mark it lies on
// the window colour, so only its ink is painted.
void paintOverflowFlag(const FrameBuffer& frame, const circuit::Panel& panel, Palette palette, Rect clip)
{
    clip = clip.intersected(kOverflowBox);
    if (clip.isEmpty())
        return;
    const bool level = circuit::overflow(panel);
    paintSmallText(frame, std::string(kOverflowName) + (level ? '1' : '0'), kOverflowTextLeft, kOverflowTop, clip);
    const Rect lamp = kOverflowLamp.intersected(clip);
    if (!lamp.isEmpty())
        fill(frame, lamp, kMarkColour);
    const Rect inside = Rect{kOverflowLamp.x + 1, kOverflowLamp.y + 1, kOverflowLamp.width - 2,
                             kOverflowLamp.height - 2}.intersected(clip);
    if (!inside.isEmpty())
        fill(frame, inside, levelColour(palette, level));
}

// For each area, the picture items whose extent meets it, in scene order,
// and the marks that meet it: all that a repaint of the area has to visit.
class OverlapIndex {
public:
    OverlapIndex()
    {
        for (int id = 0; id < kAreaCount; ++id) {
            const Rect area = areaRect(id);
            for (int i = 0; i < kSceneEntryCount; ++i)
                if (!isControl(kScene[i].kind) && extent(kScene[i]).intersects(area))
                    m_items[id].push_back(std::int16_t(i));
            for (int g = 0; g < circuit::kGateCount; ++g)
                if (kMarkBoxes[g].intersects(area))
                    m_marks[id].push_back(std::int8_t(g));
        }
    }
    const std::vector<std::int16_t>& itemsMeeting(int areaId) const { return m_items[areaId]; }
    const std::vector<std::int8_t>& marksMeeting(int areaId) const { return m_marks[areaId]; }

private:
    std::array<std::vector<std::int16_t>, kAreaCount> m_items;
    std::array<std::vector<std::int8_t>, kAreaCount> m_marks;
};

const OverlapIndex& overlapIndex()
{
    static const OverlapIndex index;
    return index;
}
}  // namespace

bool isShown(const SceneEntry& item, const circuit::Panel& panel, const View& view)
{
    return !isOverlay(item.kind) || (!view.hides(item.net) && panel.overlayShownAt(item.net, item.overlayIndex));
}

Rect paintedArea(const SceneEntry& item)
{
    const Picture& picture = schematic::picture(pictureOf(item));
    return extent(item).intersected({item.x, item.y, picture.width, picture.height});
}

// The solid pictures are the wires.
Rgb wireItemColour(const SceneEntry& item, const View& view)
{
    if (view.hides(item.net))
        return kBlankWireColour;
    if (view.palette == Palette::Classic)
        return picture(pictureOf(item)).solid;
    return levelColour(view.palette, isOverlay(item.kind));
}

Rect areaRect(int areaId)
{
    if (areaId < kMarkAreaBase)
        return extent(kScene[kOverlayItems[areaId]]);
    if (areaId < kGateFrameAreaBase)
        return kMarkBoxes[areaId - kMarkAreaBase];
    if (areaId == kOverflowAreaId)
        return kOverflowBox;
    const int side = areaId - kGateFrameAreaBase;
    return gateFrameSides(circuit::kGates[side / 4].output)[side % 4];
}

void paintSchematic(const FrameBuffer& frame, const circuit::Panel& panel, Rect clip, const View& view)
{
    clip = clip.intersected(frame.bounds());
    if (clip.isEmpty())
        return;
    fill(frame, clip, kWindowColour);
    paintGateFrames(frame, view, clip);
    for (const SceneEntry& item : kScene)
        if (!isControl(item.kind) && isShown(item, panel, view))
            paintItem(frame, item, clip, view);
    if (view.marks && !view.blank)
        for (int g = 0; g < circuit::kGateCount; ++g)
            if (!view.hides(circuit::kGates[g].output))
                paintMark(frame, panel, g, clip);
    if (view.overflowFlag)
        paintOverflowFlag(frame, panel, view.palette, clip);
}

void paintSchematic(const FrameBuffer& frame, const circuit::Panel& panel, const View& view)
{
    paintSchematic(frame, panel, frame.bounds(), view);
}

void findChangedAreas(const std::array<bool, circuit::kOverlayTotal>& before, const circuit::Panel& after,
                      ChangedAreas& changed)
{
    changed.count = 0;
    for (int id = 0; id < circuit::kOverlayTotal; ++id) {
        if (before[id] != after.overlayShown[id])
            changed.areaIds[changed.count++] = std::int16_t(id);
    }
}

void findChangedAreas(const std::array<bool, circuit::kOverlayTotal>& before, const View& viewBefore,
                      const circuit::Panel& after, const View& viewAfter, ChangedAreas& changed)
{
    findChangedAreas(before, after, changed);
    if (viewAfter.marks) {
        for (int g = 0; g < circuit::kGateCount; ++g) {
            const int reference = circuit::overlayBase(circuit::kGates[g].output);
            if (before[reference] != after.overlayShown[reference])
                changed.areaIds[changed.count++] = std::int16_t(kMarkAreaBase + g);
        }
    }
    // The flag is read from the two carries: a change of either repaints it.
    const auto levelChanged = [&before, &after](circuit::Net net) {
        return before[circuit::overlayBase(net)] != after.level(net);
    };
    if (viewAfter.overflowFlag && (levelChanged(circuit::Net::C2) || levelChanged(circuit::Net::C3)))
        changed.areaIds[changed.count++] = std::int16_t(kOverflowAreaId);
    const circuit::GateSet reframed = viewBefore.framedGates ^ viewAfter.framedGates;
    for (int g = 0; g < circuit::kGateCount; ++g)
        if (((reframed >> g) & 1u) != 0)
            for (int side = 0; side < 4; ++side)
                changed.areaIds[changed.count++] = std::int16_t(kGateFrameAreaBase + 4 * g + side);
}

void repaintChangedAreas(const FrameBuffer& frame, const circuit::Panel& panel, const ChangedAreas& changed,
                         const View& view)
{
    const OverlapIndex& index = overlapIndex();
    for (int i = 0; i < changed.count; ++i) {
        const Rect clip = changed.area(i).intersected(frame.bounds());
        if (clip.isEmpty())
            continue;
        fill(frame, clip, kWindowColour);
        paintGateFrames(frame, view, clip);
        for (std::int16_t item : index.itemsMeeting(changed.areaIds[i]))
            if (isShown(kScene[item], panel, view))
                paintItem(frame, kScene[item], clip, view);
        if (view.marks && !view.blank)
            for (std::int8_t g : index.marksMeeting(changed.areaIds[i]))
                if (!view.hides(circuit::kGates[g].output))
                    paintMark(frame, panel, g, clip);
        if (view.overflowFlag)
            paintOverflowFlag(frame, panel, view.palette, clip);
    }
}

}  // namespace schematic
