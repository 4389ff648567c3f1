/*
 * Turns the state of the circuit and the view settings into a list of shapes for painting back to
 * front. The work runs over numbered slots: areaOfSlot() gives each its place, SlotAreas keeps
 * those places, and shapeInSlot() decides whether the slot shows anything and in which colour.
 * schematicDrawing() collects the slots in rising order, so slot order is paint order: gate
 * frames, then the scene, then the marks, and after them the overflow flag and the closing frame
 * side. clientAreaDrawing() builds on that and adds labels, buttons and the overflow line on top.
 */
#include "schematic_drawing.h"

#include "controls.h"
#include "window_font.h"

#include "circuit/readouts.h"

#include <algorithm>
#include <array>

namespace schematic {

namespace {
static_assert(std::none_of(kMarkBoxes.begin(), kMarkBoxes.end(), [](const Rect& box) { return box.isEmpty(); }),
              "every gate's mark has a free place beside its output");
// The marks are set in the small font: its digits are the marks' digits.
static_assert(smallGlyph('0')->rows == kMarkGlyphs[0] && smallGlyph('1')->rows == kMarkGlyphs[1]);

// Valid only for slots from kSceneSlotBase up to, but not including, kMarkSlotBase.
constexpr const SceneEntry& sceneEntry(int slot) { return kScene[slot - kSceneSlotBase]; }

// The overflow flag's three slots.
constexpr int kOverflowTextSlot = kOverflowSlotBase;
constexpr int kOverflowLampSlot = kOverflowSlotBase + 1;
// Comes after the lamp slot so that it is painted over it: the ink box stays visible only as a
// one-pixel rim around the coloured inside.
constexpr int kOverflowLampInsideSlot = kOverflowSlotBase + 2;
constexpr Rect kOverflowText{kOverflowTextLeft, kOverflowTop, kOverflowTextWidth, kSmallGlyphHeight};
constexpr Rect kOverflowLampInside{kOverflowLamp.x + 1, kOverflowLamp.y + 1, kOverflowLamp.width - 2,
                                   kOverflowLamp.height - 2};

constexpr Rect kDrawingBounds{0, 0, kDrawingWidth, kDrawingHeight};

// Resets text and paper too, because schematicDrawing() reuses one Shape for all slots and a
// mark's text would otherwise carry over into the next shape.
void setShape(Shape& shape, ShapeKind kind, Rect area, Rgb colour)
{
    shape.kind = kind;
    shape.area = area;
    shape.colour = colour;
    shape.text = {};
    shape.paper = kWhite;
}

ShapeKind shapeKindOf(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Gate:
        return ShapeKind::GateSymbol;
    case ItemKind::Bubble:
        return ShapeKind::Bubble;
    case ItemKind::BaseDot:
    case ItemKind::OverlayDot:
        return ShapeKind::Dot;
    // The line kinds end here: a wire of one colour is just a filled box.
    default:
        return ShapeKind::Box;
    }
}

// The texts of the window, from the controls' table: a label from its
// place, with its caption (none for an empty one).
void addLabel(Drawing& drawing, const SceneEntry& place, std::string_view caption, Palette palette)
{
    if (caption.empty())
        return;
    const LabelLook& look = kLabelLooks[std::size_t(place.control - 1)];
    const TextMetrics metrics = textMetrics(look.pixelHeight);
    drawing.shapes.push_back(
        windowTextShape(labelBox(place, look, caption), caption, labelColour(look, palette),
                        {kTextFontFamilies, look.pixelHeight, look.bold, metrics.baseline, false, false, 0}));
}

// A button: its bevel, the focus rectangle's dots when it has the focus,
// and its caption centred and cut off where the bevel starts.
void addButton(Drawing& drawing, const SceneEntry& place, std::string_view caption, bool focused)
{
    // Bevel, focus and caption boxes are relative to the button's corner; this moves them to its
    // place in the client area.
    const auto placed = [&place](Rect r) { return Rect{place.x + r.x, place.y + r.y, r.width, r.height}; };
    for (const ColouredRect& part : buttonBevel(focused))
        drawing.shapes.push_back(solidShape(ShapeKind::Box, placed(part.area), part.colour));
    if (focused) {
        const Rect& r = kButtonFocusRect;
        for (int y = r.y; y < r.bottom(); ++y)
            for (int x = r.x; x < r.right(); ++x)
                if (isFocusDot(x, y))
                    drawing.shapes.push_back(solidShape(ShapeKind::Box, placed({x, y, 1, 1}), kButtonFocusDots));
    }
    // The baseline counts from the top of the caption's clip box, not of the button, hence the
    // subtraction.
    drawing.shapes.push_back(windowTextShape(placed(kButtonCaptionClip), caption, kButtonText,
                                             {kTextFontFamilies, kButtonFontPixelHeight, true,
                                              kButtonCaptionBaseline - kButtonCaptionClip.y, true, true, 0}));
}
}  // namespace

// The width grows with the caption and the height is one text line, so the box is valid only for
// the caption passed in.
Rect labelBox(const SceneEntry& place, const LabelLook& look, std::string_view caption)
{
    return {place.x, place.y, windowTextWidth(windowFont(look.pixelHeight, look.bold), caption),
            textMetrics(look.pixelHeight).lineHeight};
}

bool isShown(const SceneEntry& item, const circuit::Panel& panel, const View& view)
{
    // Hiding a net drops its overlays whatever its level; the base items stay and wireItemColour()
    // paints them blank.
    return !isOverlay(item.kind) || (!view.hides(item.net) && panel.overlayShownAt(item.net, item.overlayIndex));
}

Rect paintedArea(const SceneEntry& item)
{
    const Picture& picture = schematic::picture(pictureOf(item));
    return extent(item).intersected({item.x, item.y, picture.width, picture.height});
}

// The solid pictures are the wires: a base item shows its net at 0, an
// overlay at 1, in the classic palette the colours of their pictures.
Rgb wireItemColour(const SceneEntry& item, const View& view)
{
    if (view.hides(item.net))
        return blankWireColour(view.palette);
    // An overlay stands for level 1 and a base item for 0, so the kind alone gives the level and
    // the panel is not asked.
    return levelColour(view.palette, isOverlay(item.kind));
}

namespace {
Rect areaOfSlot(int slot)
{
    // The ranges follow each other in rising order, so each test only needs the upper end.
    if (slot < kSceneSlotBase) {
        // Four slots to a gate: side 13 is side 1 of gate 3 in kGates. The sides are cut at the
        // drawing's edge.
        const int side = slot - kFrameSideSlotBase;
        return gateFrameSides(circuit::kGates[side / 4].output)[side % 4].intersected(kDrawingBounds);
    }
    if (slot < kMarkSlotBase)
        return isControl(sceneEntry(slot).kind) ? Rect{} : paintedArea(sceneEntry(slot));
    if (slot < kOverflowSlotBase)
        return kMarkBoxes[slot - kMarkSlotBase];
    if (slot == kFrameClosingSlot)
        return gateFrameSides(kFrameClosingGate)[1];
    switch (slot) {
    case kOverflowTextSlot:
        return kOverflowText;
    case kOverflowLampSlot:
        return kOverflowLamp;
    case kOverflowLampInsideSlot:
        return kOverflowLampInside;
    default:
        return {};
    }
}

// The slots' areas, worked out once: a repaint asks for them slot by slot.
class SlotAreas {
public:
    SlotAreas()
    {
        for (int slot = 0; slot < kSlotCount; ++slot)
            m_areas[std::size_t(slot)] = areaOfSlot(slot);
    }
    const Rect& operator[](int slot) const { return m_areas[std::size_t(slot)]; }

private:
    std::array<Rect, kSlotCount> m_areas;
};

const SlotAreas& slotAreas()
{
    // Built on the first call and kept; the language makes this first construction happen once
    // even with several threads.
    static const SlotAreas areas;
    return areas;
}
}  // namespace

Rect slotArea(int slot) { return slotAreas()[slot]; }

// Returns false, leaving `shape` as it was, when the slot shows nothing in this state.
bool shapeInSlot(int slot, const circuit::Panel& panel, const View& view, Shape& shape)
{
    const PaletteColours& colours = paletteColours(view.palette);
    if (slot < kSceneSlotBase) {
        // One bit per gate covers its four side slots: offsets 12 to 15 all test bit 3.
        if (((view.framedGates >> ((slot - kFrameSideSlotBase) / 4)) & 1u) == 0)
            return false;
        setShape(shape, ShapeKind::Box, slotArea(slot), colours.frame);
        return true;
    }
    if (slot < kMarkSlotBase) {
        const SceneEntry& item = sceneEntry(slot);
        if (isControl(item.kind) || !isShown(item, panel, view))
            return false;
        const ShapeKind kind = shapeKindOf(item.kind);
        // Lines and dots take the colour of their net's level; gates and bubbles are drawn in ink
        // on paper instead.
        const bool wire = kind == ShapeKind::Box || kind == ShapeKind::Dot;
        setShape(shape, kind, slotArea(slot), wire ? wireItemColour(item, view) : colours.ink);
        if (!wire)
            shape.paper = colours.paper;
        return true;
    }
    if (slot < kOverflowSlotBase) {
        const Net gate = circuit::kGates[slot - kMarkSlotBase].output;
        if (!view.marks || view.hides(gate))
            return false;
        setShape(shape, ShapeKind::SmallText, slotArea(slot), colours.ink);
        shape.text = panel.level(gate) ? "1" : "0";
        return true;
    }
    if (slot == kFrameClosingSlot) {
        if (!view.isFramed(kFrameClosingGate))
            return false;
        // Paints side 1 of this gate's frame after the scene and the marks, so that it lies above
        // what they paint there.
        setShape(shape, ShapeKind::Box, slotArea(slot), kGateMarkColour);
        return true;
    }
    if (!view.overflowFlag)
        return false;
    const bool level = circuit::overflow(panel);
    if (slot == kOverflowTextSlot) {
        setShape(shape, ShapeKind::SmallText, kOverflowText, colours.ink);
        shape.text = kOverflowTexts[level ? 1 : 0];
    } else {
        setShape(shape, ShapeKind::Box, slotArea(slot),
                 slot == kOverflowLampSlot ? colours.ink : levelColour(view.palette, level));
    }
    return true;
}

Drawing schematicDrawing(const circuit::Panel& panel, const View& view)
{
    Drawing drawing{{kDrawingWidth, kDrawingHeight}, paletteColours(view.palette).background, {}};
    Shape shape;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (shapeInSlot(slot, panel, view, shape))
            drawing.shapes.push_back(shape);
    return drawing;
}

Drawing clientAreaDrawing(const circuit::Panel& panel, const View& view, const ControlsState& controls)
{
    Drawing drawing = schematicDrawing(panel, view);
    // Widens the size for the labels and buttons, which may reach past 740 by 457.
    drawing.size = {kClientWidth, kClientHeight};
    for (const SceneEntry& place : kScene)
        if (place.kind == ItemKind::Label)
            addLabel(drawing, place, shownLabelCaption(panel, view, place.control), view.palette);
    for (const SceneEntry& place : kScene)
        if (place.kind == ItemKind::Button)
            addButton(drawing, place, panel.buttonCaption(place.control), place.control == controls.focusedButton);
    if (!controls.overflowLine.empty())
        drawing.shapes.push_back(windowTextShape(kOverflowLineBox, controls.overflowLine,
                                                 paletteColours(view.palette).ink,
                                                 {kOverflowLineFontFamilies, kOverflowLinePixelHeight, false,
                                                  kOverflowLineBaseline, false, true, kOverflowLineSpacing}));
    return drawing;
}

}  // namespace schematic
