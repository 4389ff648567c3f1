/*
 * Picks the whole client area or the schematic alone, as options.controls says, and writes that
 * list of shapes as SVG.
 */
#include "schematic_svg.h"

#include "drawing_svg.h"
#include "schematic_drawing.h"

namespace schematic {

std::string schematicSvg(const circuit::Panel& panel, const View& view, const SvgOptions& options)
{
    const Drawing drawing = options.controls
        ? clientAreaDrawing(panel, view, {options.focusedButton, options.overflowLine})
        : schematicDrawing(panel, view);
    return drawingSvg(drawing, options.scale);
}

}  // namespace schematic
