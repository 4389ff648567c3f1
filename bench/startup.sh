#!/usr/bin/env bash
# Start-up time and peak memory of nand-adder against a minimal Qt Widgets
# program with one 751 x 474 window and eight push buttons, measured the
# same way in one run under Xvfb.
# Usage: bench/startup.sh [RUNS]   (default 15)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
scripts/install-deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target nand-adder minimal-qt-window startup-probe >/dev/null
build=build/bench
xvfb-run -a -s "-screen 0 1024x768x24" \
    "$build/bench/startup-probe" "$runs" "$PWD/$build/bench/minimal-qt-window" "$PWD/$build/app/nand-adder"
