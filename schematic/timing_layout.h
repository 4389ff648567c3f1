// Inside the timing diagram: its one drawing, for the raster and the SVG
// back ends, and where in it each row, edge and caption lies, which the SVG
// form turns into groups with ids and titles. The page paints the diagram
// alone and never builds the titles.
#pragma once

#include "drawing.h"
#include "timing_diagram.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace schematic {

struct TimingLayout {
    struct Row {
        circuit::Net net;
        std::size_t first = 0;  // its name, lead-in, lines and edges: shapes[first, first + count)
        std::size_t count = 0;
    };
    struct Edge {
        std::size_t shape = 0;
        circuit::Net net;
        int delay = 0;
        bool level = false;  // the level after it
    };
    std::vector<Row> rows;
    std::vector<Edge> edges;  // in the order of the shapes
    std::optional<std::size_t> caption;
};

// The diagram of `press` without its caption: the window colour, the marked
// column, the grid, each row's name and waveform (names and waveforms do not
// overlap, so each row's shapes follow one another), the delay numbers.
// Where `layout` is given, its rows and edges are filled in.
Drawing timingDrawing(const circuit::DelayedPress& press, const TimingOptions& options, TimingLayout* layout = nullptr);

}  // namespace schematic
