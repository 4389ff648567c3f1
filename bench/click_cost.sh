#!/usr/bin/env bash
# CPU time per click of nand-adder against the minimal Qt window whose eight
# buttons toggle their own caption, measured the same way in one run under
# Xvfb: CLICKS synthetic clicks through the X server (xdotool), cycling
# through the eight buttons (or the buttons CLICK_BUTTONS names, e.g. 1 for
# Button1 alone), for each program in turn, ROUNDS times.
# Usage: bench/click_cost.sh [CLICKS] [ROUNDS]   (default 300 and 5)
set -euo pipefail
cd "$(dirname "$0")/.."
clicks=${1:-300}
rounds=${2:-5}
if [[ -z "${CLICK_COST_INNER:-}" ]]; then
    scripts/install-deps.sh bench
    cmake --preset bench >/dev/null
    cmake --build --preset bench --target nand-adder minimal-qt-window >/dev/null
    CLICK_COST_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$clicks" "$rounds"
fi
build=build/bench
# Another build of the program can be measured the same way, e.g. an older one.
program=${NAND_ADDER_PROGRAM:-$build/app/nand-adder}

# CPU time so far of every thread of a process, in microseconds, from the
# scheduler's nanosecond counters.
cpu_us() {
    local total=0 task
    for task in /proc/"$1"/task/*/schedstat; do
        read -r ns _ < "$task" && total=$((total + ns / 1000))
    done
    echo "$total"
}

# Both windows put their client area at (150, 112) and their buttons at
# (24 + 16 i, 32) and (24 + 16 i, 400); no window manager runs here.
buttons=${CLICK_BUTTONS:-12345678}
script=()
for ((i = 0; i < clicks; i++)); do
    b=$((${buttons:i % ${#buttons}:1} - 1))
    x=$((150 + 24 + 16 * (b % 4) + 8))
    y=$((112 + (b < 4 ? 32 : 400) + 8))
    script+=(mousemove "$x" "$y" click 1 sleep 0.02)
done

measure() {
    "$1" 2>/dev/null &
    local pid=$!
    xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
    sleep 1
    local before after
    before=$(cpu_us "$pid")
    xdotool "${script[@]}"
    sleep 0.5
    after=$(cpu_us "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo $(((after - before) / clicks))
}

declare -a minimal=() adder=()
for ((round = 1; round <= rounds; round++)); do
    minimal+=("$(measure "$build/bench/minimal-qt-window")")
    adder+=("$(measure "$program")")
    echo "round $round  minimal-qt-window ${minimal[-1]} us/click  nand-adder ${adder[-1]} us/click"
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
m=$(median "${minimal[@]}")
a=$(median "${adder[@]}")
echo "median over $rounds rounds of $clicks clicks: minimal-qt-window $m us, nand-adder $a us, ratio $(awk "BEGIN { printf \"%.2f\", $a / $m }")"
