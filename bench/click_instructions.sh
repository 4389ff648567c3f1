#!/usr/bin/env bash
# Instructions per click of nand-adder against the minimal Qt window whose
# eight buttons toggle their own caption, counted by callgrind under Xvfb:
# the count does not swing with the machine's load as CPU time does. Each
# program starts uninstrumented, takes a few clicks to warm up, then CLICKS
# clicks on Button1 (or the buttons CLICK_BUTTONS names) are counted, from
# the X server's events to the repaint.
# Usage: bench/click_instructions.sh [CLICKS]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
clicks=${1:-60}
if [[ -z "${CLICK_INSTRUCTIONS_INNER:-}" ]]; then
    scripts/install-deps.sh bench
    cmake --preset bench >/dev/null
    cmake --build --preset bench --target nand-adder minimal-qt-window >/dev/null
    CLICK_INSTRUCTIONS_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$clicks"
fi
build=build/bench
# Another build of the program can be measured the same way, e.g. an older one.
program=${NAND_ADDER_PROGRAM:-$build/app/nand-adder}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Both windows put their client area at (150, 112) and their buttons at
# (24 + 16 i, 32) and (24 + 16 i, 400); no window manager runs here.
clickScript() {
    local count=$1 buttons=${CLICK_BUTTONS:-1} i b
    for ((i = 0; i < count; i++)); do
        b=$((${buttons:i % ${#buttons}:1} - 1))
        printf '%s\n' mousemove $((150 + 24 + 16 * (b % 4) + 8)) $((112 + (b < 4 ? 32 : 400) + 8)) click 1 sleep 0.05
    done
}
mapfile -t warmUp < <(clickScript 10)
mapfile -t counted < <(clickScript "$clicks")

measure() {
    local out="$scratch/callgrind.out"
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out" "$1" 2>/dev/null &
    local pid=$!
    xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
    xdotool "${warmUp[@]}"
    sleep 1
    callgrind_control -i on "$pid" >/dev/null
    xdotool "${counted[@]}"
    sleep 1
    # The dump holds what was counted since instrumentation went on.
    callgrind_control -d "$pid" >/dev/null
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v clicks="$clicks" '/^(summary|totals):/ { print int($2 / clicks); exit }' "$out.1"
    rm -f "$out" "$out".*
}

minimal=$(measure "$build/bench/minimal-qt-window")
adder=$(measure "$program")
echo "instructions per click over $clicks clicks: minimal-qt-window $minimal, nand-adder $adder," \
    "ratio $(awk "BEGIN { printf \"%.2f\", $adder / $minimal }")"
