/*
 * Checks the scene table while the program is compiled; nothing here is called at run time. Each
 * constexpr function walks kScene and its static_assert turns a broken rule into a compile error,
 * so an edit to the table either keeps the rules or does not build. The counts come first, then
 * the binding of overlays and gates to nets, the numbering of controls, and last the geometry
 * through pictureOf() and extent().
 */
#include "scene.h"

#include <algorithm>

namespace schematic {

namespace {
constexpr int countOf(ItemKind kind)
{
    int count = 0;
    for (const SceneEntry& item : kScene)
        count += item.kind == kind ? 1 : 0;
    return count;
}

static_assert(countOf(ItemKind::Gate) == 32);
static_assert(countOf(ItemKind::Bubble) == 32);
// Two base lines may share one overlay: the one-pixel M1_1 stub at x = 328, y = 216 and the
// nine-pixel line from x = 320 both lie under M1_1.4, so the two line totals need not match.
static_assert(countOf(ItemKind::BaseHorizontal) + countOf(ItemKind::BaseVertical) == 148);
static_assert(countOf(ItemKind::BaseDot) == 29);
static_assert(countOf(ItemKind::OverlayHorizontal) + countOf(ItemKind::OverlayVertical) == 147);
static_assert(countOf(ItemKind::OverlayDot) == 29);
static_assert(countOf(ItemKind::Label) == 13);
static_assert(countOf(ItemKind::Button) == 8);
static_assert(kSceneEntryCount - countOf(ItemKind::Label) - countOf(ItemKind::Button) == kPictureItemCount);

// Every overlay `<net>.i` with 1 <= i <= the net's count appears exactly once.
constexpr bool overlaysBoundOnce()
{
    std::array<int, circuit::kOverlayTotal> seen{};
    for (const SceneEntry& item : kScene) {
        if (!isOverlay(item.kind))
            continue;
        // The index is checked before overlayId() uses it, so a wrong index is not counted in a
        // slot outside its net's own.
        if (item.overlayIndex < 1 || item.overlayIndex > circuit::overlayCount(item.net))
            return false;
        ++seen[circuit::overlayId(item.net, item.overlayIndex)];
    }
    return std::all_of(seen.begin(), seen.end(), [](int times) { return times == 1; });
}
static_assert(overlaysBoundOnce());

// Each gate symbol stands once.
constexpr bool gatesPlacedOnce()
{
    std::array<int, circuit::kNetCount> seen{};
    for (const SceneEntry& item : kScene)
        if (item.kind == ItemKind::Gate)
            ++seen[circuit::index(item.net)];
    // An input net has no gate to drive it, so it must be seen 0 times and each other net once.
    for (int n = 0; n < circuit::kNetCount; ++n)
        if (seen[n] != (circuit::isInput(circuit::netAt(n)) ? 0 : 1))
            return false;
    return true;
}
static_assert(gatesPlacedOnce());

// Labels and buttons stand in their numeric order.
constexpr bool controlsInOrder()
{
    int label = 0;
    int button = 0;
    for (const SceneEntry& item : kScene) {
        // The counter moves only at a label, so with the counts above the thirteen labels bear
        // exactly the numbers 1 to 13.
        if (item.kind == ItemKind::Label && item.control != ++label)
            return false;
        if (item.kind == ItemKind::Button && item.control != ++button)
            return false;
    }
    return true;
}
static_assert(controlsInOrder());

// No line is longer than the long picture of its kind.
constexpr bool linesFitTheirPictures()
{
    return std::all_of(kScene.begin(), kScene.end(), [](const SceneEntry& item) {
        const bool horizontal = item.kind == ItemKind::BaseHorizontal || item.kind == ItemKind::OverlayHorizontal;
        const bool vertical = item.kind == ItemKind::BaseVertical || item.kind == ItemKind::OverlayVertical;
        if (!horizontal && !vertical)
            return true;
        const PictureSize size = pictureSize(pictureOf(item));
        return item.length >= 1 && item.length <= (horizontal ? size.width : size.height);
    });
}
static_assert(linesFitTheirPictures());

// A net at 1 shows no green: each base item lies wholly under a later
// overlay of its own net.
constexpr bool baseCoveredByLaterOverlay()
{
    for (int i = 0; i < kSceneEntryCount; ++i) {
        if (!isBase(kScene[i].kind))
            continue;
        bool covered = false;
        // The search starts behind item i because only a later overlay paints over it. One overlay
        // must cover the item alone; two that cover it together do not count.
        for (int j = i + 1; j < kSceneEntryCount && !covered; ++j)
            covered = isOverlay(kScene[j].kind) && kScene[j].net == kScene[i].net
                && extent(kScene[j]).contains(extent(kScene[i]));
        if (!covered)
            return false;
    }
    return true;
}
static_assert(baseCoveredByLaterOverlay());

// Everything lies inside the drawing.
constexpr bool insideDrawing()
{
    return std::all_of(kScene.begin(), kScene.end(), [](const SceneEntry& item) {
        return isControl(item.kind) || Rect{0, 0, kDrawingWidth, kDrawingHeight}.contains(extent(item));
    });
}
static_assert(insideDrawing());
}  // namespace

}  // namespace schematic
