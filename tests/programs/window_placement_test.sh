#!/usr/bin/env bash
# The window and its extra windows (the timing diagram, the exercise) on
# small screens under a window manager that frames them (openbox on Xvfb):
# every frame, title bar and borders included, lies on the screen, the extra
# windows beside or below the main one where there is room and never with
# their title bar under it, and they follow the main window's zoom. Without
# Xvfb, openbox or the X tools it skips (status 77), and fails when CI=true.
# Usage: window_placement_test.sh NAND_ADDER
set -uo pipefail
nand_adder=$1
for tool in xvfb-run openbox xdotool xwininfo xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: scripts/install-deps.sh test installs it"
        [[ ${CI:-} == true ]] && exit 1
        exit 77
    fi
done

if [[ ${2:-} != --inside ]]; then
    failures=0
    # Each case: the screen, the environment, the options, the keys pressed
    # once the windows are up (the menu's Worst case: Shift+F10, W), and the
    # zoom keys pressed after that.
    cases=(
        "1024x768||--exercise||"
        "1366x768||--exercise||"
        "1024x768||--delays|shift+F10 w|"
        "1366x768||--delays|shift+F10 w|"
        "1024x768||--delays --exercise|shift+F10 w|"
        "1024x768||--zoom 2 --delays||"
        "1366x768||--zoom 2 --delays|shift+F10 w|"
        "1920x1080||--zoom 2 --delays|shift+F10 w|"
        "1920x1080||--zoom 2 --exercise||"
        "1920x1080||--zoom 2||"
        "1920x1080|QT_SCALE_FACTOR=2|--exercise||"
        "1920x1080|QT_SCALE_FACTOR=2|--delays|shift+F10 w|"
        "1920x1080||--delays|shift+F10 w|ctrl+plus"
        "1366x768||--exercise||ctrl+plus ctrl+plus ctrl+plus"
    )
    for case in "${cases[@]}"; do
        IFS='|' read -r screen environment options keys zoomKeys <<<"$case"
        echo "== $screen $environment nand-adder $options ${keys:+then $keys} ${zoomKeys:+then $zoomKeys}"
        xvfb-run -a -s "-screen 0 ${screen}x24" "$0" "$nand_adder" --inside "$screen" "$environment" "$options" \
            "$keys" "$zoomKeys" || failures=$((failures + 1))
    done
    if ((failures > 0)); then
        echo "FAIL: $failures of ${#cases[@]} cases"
        exit 1
    fi
    echo "all ${#cases[@]} cases passed"
    exit 0
fi

# Inside Xvfb: one case.
screen=$3
environment=$4
options=$5
keys=$6
zoomKeys=$7
width=${screen%x*}
height=${screen#*x}
openbox >/dev/null 2>&1 &
manager=$!
program=
cleanup() {
    [[ -n $program ]] && kill "$program" 2>/dev/null
    kill "$manager" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT
# The window manager owns the screen before the program maps a window.
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
# shellcheck disable=SC2086 # the options are words
env $environment QT_QPA_PLATFORM=xcb LANGUAGE=en "$nand_adder" $options &
program=$!

# The frame of window $1 as "left top right bottom", title bar and borders included.
frameOf() {
    local info extents
    info=$(xwininfo -id "$1") || return 1
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ',')
    [[ -n $extents ]] || return 1
    awk -v extents="$extents" '
        /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 }
        END { split(extents, e, " "); print x - e[1], y - e[3], x + w + e[2], y + h + e[4] }' <<<"$info"
}
windowNamed() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }

main=
for _ in $(seq 100); do
    main=$(windowNamed '4-bitov')
    [[ -n $main ]] && frameOf "$main" >/dev/null && break
    sleep 0.1
done
[[ -n $main ]] || { echo "FAIL: the main window did not open"; exit 1; }
sleep 1.5
if [[ -n $keys ]]; then
    xdotool windowactivate --sync "$main" 2>/dev/null
    # shellcheck disable=SC2086 # the keys are words
    xdotool key --delay 250 $keys
    sleep 1.5
fi
if [[ -n $zoomKeys ]]; then
    xdotool windowactivate --sync "$main" 2>/dev/null
    # shellcheck disable=SC2086
    xdotool key --delay 400 $zoomKeys
    sleep 1.5
fi

failed=0
fail() { echo "FAIL: $*"; failed=1; }
read -r ml mt mr mb < <(frameOf "$main")
echo "   main window    $ml,$mt - $mr,$mb"
((ml >= 0 && mt >= 0 && mr <= width && mb <= height)) || fail "the main window's frame leaves the $screen screen"
extras=()
[[ $options == *--delays* ]] && extras+=("Timing diagram")
[[ $options == *--exercise* ]] && extras+=("Exercise")
declare -A frames
for name in "${extras[@]}"; do
    window=$(windowNamed "^$name\$")
    if [[ -z $window ]]; then
        fail "the window \"$name\" is not shown"
        continue
    fi
    read -r l t r b < <(frameOf "$window")
    frames[$name]="$l $t $r $b"
    echo "   $name    $l,$t - $r,$b"
    ((l >= 0 && t >= 0 && r <= width && b <= height)) || fail "\"$name\" leaves the $screen screen"
    # Its title bar (the frame's top rows, down to its client area) reaches
    # past the main window somewhere, so that it can be taken and moved,
    # unless the main window fills the screen.
    top=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $4 }')
    fills=$((ml <= 0 && mt <= 0 && mr >= width && mb >= height))
    if ((!fills && l >= ml && r <= mr && t >= mt && top <= mb)); then
        fail "\"$name\" has its title bar over the main window"
    fi
    # Where there is room beside the main window, it is there, not over it.
    if ((mr + 8 + r - l <= width || mb + 8 + b - t <= height)); then
        ((l >= mr || t >= mb || r <= ml || b <= mt)) || fail "\"$name\" lies over the main window though there is room"
    fi
done
if ((${#extras[@]} == 2)); then
    read -r l1 t1 r1 b1 <<<"${frames[${extras[0]}]}"
    read -r l2 t2 r2 b2 <<<"${frames[${extras[1]}]}"
    ((l1 >= r2 || l2 >= r1 || t1 >= b2 || t2 >= b1)) || fail "the extra windows lie over each other"
fi
exit $failed
