#!/usr/bin/env bash
# Writes the window's glyph tables (schematic/window_glyphs.cpp) again from
# the installed fonts (fonts-wine, fonts-dejavu-core), after a change to
# make-window-glyphs or to the characters a window text can hold.
# Usage: scripts/update-window-glyphs.sh [PRESET]   (default: release)
# The test window_glyphs_current checks the committed tables against the fonts.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target make-window-glyphs
"build/$preset/schematic/make-window-glyphs" schematic/window_glyphs.cpp
