/*
 * Paints the schematic whole, within a clip, or area by area. findChangedAreas turns a change of
 * state into area ids, and repaintChangedAreas turns each id back into a rectangle, fills it with
 * the background and paints again the slots that meet it. Full and partial repaints both visit
 * slots in ascending order and get their shapes from shapeInSlot, which is why their pixels agree.
 * The only shared state is a slot index built on first use and constant afterwards.
 */
#include "painter.h"

#include <vector>

namespace schematic {

namespace {
// For each area, the drawing's slots that meet it, in painting order: all
// that a repaint of the area has to visit.
class OverlapIndex {
public:
    OverlapIndex()
    {
        // slotArea depends on neither panel nor view, so one index serves every state; shapeInSlot
        // decides at repaint time whether a slot shows anything.
        for (int id = 0; id < kAreaCount; ++id) {
            const Rect area = areaRect(id);
            for (int slot = 0; slot < kSlotCount; ++slot)
                if (slotArea(slot).intersects(area))
                    m_slots[id].push_back(std::int16_t(slot));
        }
    }
    const std::vector<std::int16_t>& slotsMeeting(int areaId) const { return m_slots[areaId]; }

private:
    std::array<std::vector<std::int16_t>, kAreaCount> m_slots;
};

const OverlapIndex& overlapIndex()
{
    static const OverlapIndex index;
    return index;
}
}  // namespace

Rect areaRect(int areaId)
{
    if (areaId < kMarkAreaBase)
        return extent(kScene[kOverlayItems[areaId]]);
    if (areaId < kGateFrameAreaBase)
        return kMarkBoxes[areaId - kMarkAreaBase];
    // Must precede the frame arithmetic: this id lies just past the last frame side, so side / 4
    // would be kGateCount, beyond the last gate.
    if (areaId == kOverflowAreaId)
        return kOverflowBox;
    const int side = areaId - kGateFrameAreaBase;
    // Four consecutive ids per gate: side 6 is gate 1, side 2.
    return gateFrameSides(circuit::kGates[side / 4].output)[side % 4];
}

void paintSchematic(const FrameBuffer& frame, const circuit::Panel& panel, Rect clip, const View& view)
{
    clip = clip.intersected(frame.bounds());
    if (clip.isEmpty())
        return;
    fillArea(frame, clip, paletteColours(view.palette).background);
    Shape shape;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (shapeInSlot(slot, panel, view, shape))
            paintShape(frame, shape, clip);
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
        // Overlay ids double as area ids because overlays are numbered from 0.
        if (before[id] != after.overlayShown[id])
            changed.areaIds[changed.count++] = std::int16_t(id);
    }
}

void findChangedAreas(const std::array<bool, circuit::kOverlayTotal>& before, const View& viewBefore,
                      const circuit::Panel& after, const View& viewAfter, ChangedAreas& changed)
{
    // Comes first because it resets the count; the steps below append, each id at most once, so
    // areaIds cannot overflow.
    findChangedAreas(before, after, changed);
    if (viewAfter.marks) {
        for (int g = 0; g < circuit::kGateCount; ++g) {
            const int reference = circuit::overlayBase(circuit::kGates[g].output);
            if (before[reference] != after.overlayShown[reference])
                changed.areaIds[changed.count++] = std::int16_t(kMarkAreaBase + g);
        }
    }
    // The flag is read from the two carries: a change of either repaints it.
    const auto levelChanged
        = [&before, &after](circuit::Net net) { return before[circuit::overlayBase(net)] != after.level(net); };
    // levelChanged compares an old overlay flag with a new level, so it relies on that overlay
    // being shown exactly when the net is 1.
    if (viewAfter.overflowFlag && (levelChanged(circuit::Net::C2) || levelChanged(circuit::Net::C3)))
        changed.areaIds[changed.count++] = std::int16_t(kOverflowAreaId);
    // XOR keeps gates framed in just one view: moving the frame from gate 2 to gate 5 lists eight
    // sides, four to erase and four to draw.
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
    Shape shape;
    for (int i = 0; i < changed.count; ++i) {
        const Rect clip = changed.area(i).intersected(frame.bounds());
        if (clip.isEmpty())
            continue;
        // Erases shapes no longer shown; where areas overlap, the later pass rebuilds the same
        // pixels.
        fillArea(frame, clip, paletteColours(view.palette).background);
        for (std::int16_t slot : index.slotsMeeting(changed.areaIds[i]))
            if (shapeInSlot(slot, panel, view, shape))
                paintShape(frame, shape, clip);
    }
}

}  // namespace schematic
