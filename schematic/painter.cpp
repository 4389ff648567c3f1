#include "painter.h"

#include <algorithm>
#include <vector>

namespace schematic {

namespace {
std::uint32_t* pixelAddress(const FrameBuffer& frame, int x, int y) { return frame.data + y * frame.stride + x; }

// `area` lies inside the frame.
void fill(const FrameBuffer& frame, Rect area, Rgb colour)
{
    for (int y = area.y; y < area.bottom(); ++y)
        std::fill_n(pixelAddress(frame, area.x, y), area.width, rgb32(colour));
}

// Copies the part of `picture`, placed at (left, top), that falls in `area`.
void blit(const FrameBuffer& frame, const Picture& picture, int left, int top, Rect area)
{
    for (int y = area.y; y < area.bottom(); ++y) {
        std::uint32_t* out = pixelAddress(frame, area.x, y);
        for (int x = area.x; x < area.right(); ++x)
            *out++ = rgb32(picture.pixel(x - left, y - top));
    }
}

void paintItem(const FrameBuffer& frame, const SceneEntry& item, Rect clip)
{
    const Picture& picture = schematic::picture(pictureOf(item));
    const Rect pictureBox{item.x, item.y, picture.width, picture.height};
    const Rect area = extent(item).intersected(pictureBox).intersected(clip);
    if (area.isEmpty())
        return;
    if (picture.pixels)
        blit(frame, picture, item.x, item.y, area);
    else
        fill(frame, area, picture.solid);
}
// For each overlay, the picture items whose extent meets the overlay's, in
// scene order: all that a repaint of the overlay's area has to visit.
class OverlapIndex {
public:
    OverlapIndex()
    {
        for (int id = 0; id < circuit::kOverlayTotal; ++id) {
            const Rect area = extent(kScene[kOverlayItems[id]]);
            for (int i = 0; i < kSceneEntryCount; ++i)
                if (!isControl(kScene[i].kind) && extent(kScene[i]).intersects(area))
                    m_items[id].push_back(std::int16_t(i));
        }
    }
    const std::vector<std::int16_t>& itemsMeeting(int overlayId) const { return m_items[overlayId]; }

private:
    std::array<std::vector<std::int16_t>, circuit::kOverlayTotal> m_items;
};

const OverlapIndex& overlapIndex()
{
    static const OverlapIndex index;
    return index;
}
}  // namespace

bool isShown(const SceneEntry& item, const circuit::Panel& panel)
{
    return !isOverlay(item.kind) || panel.overlayShownAt(item.net, item.overlayIndex);
}

void paintSchematic(const FrameBuffer& frame, const circuit::Panel& panel, Rect clip)
{
    clip = clip.intersected(frame.bounds());
    if (clip.isEmpty())
        return;
    fill(frame, clip, kWindowColour);
    for (const SceneEntry& item : kScene)
        if (!isControl(item.kind) && isShown(item, panel))
            paintItem(frame, item, clip);
}

void paintSchematic(const FrameBuffer& frame, const circuit::Panel& panel)
{
    paintSchematic(frame, panel, frame.bounds());
}

void findChangedAreas(const std::array<bool, circuit::kOverlayTotal>& before, const circuit::Panel& after,
                      ChangedAreas& changed)
{
    changed.count = 0;
    for (int id = 0; id < circuit::kOverlayTotal; ++id) {
        if (before[id] != after.overlayShown[id])
            changed.overlayIds[changed.count++] = std::int16_t(id);
    }
}

void repaintChangedAreas(const FrameBuffer& frame, const circuit::Panel& panel, const ChangedAreas& changed)
{
    const OverlapIndex& index = overlapIndex();
    for (int i = 0; i < changed.count; ++i) {
        const Rect clip = changed.area(i).intersected(frame.bounds());
        if (clip.isEmpty())
            continue;
        fill(frame, clip, kWindowColour);
        for (std::int16_t item : index.itemsMeeting(changed.overlayIds[i]))
            if (isShown(kScene[item], panel))
                paintItem(frame, kScene[item], clip);
    }
}

}  // namespace schematic
