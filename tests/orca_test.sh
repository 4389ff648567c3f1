#!/usr/bin/env bash
# The desktop's screen reader, Orca, hears every press and can review the
# gates: the program and Orca run on a private X display and session bus with
# a private home; Space, Enter and a mouse click press buttons, then Orca's
# flat review walks the window. Orca's own debug log of what it spoke must
# hold each new bit and sum, and a gate with its updated levels, in the
# language asked for.
# Usage: orca_test.sh PROGRAM [en|cs]    (exit 77: skipped)
set -euo pipefail

program=$1
language=${2:-en}

if [[ -z "${ORCA_TEST_WORK:-}" ]]; then
    # Orca refuses to start beside another of the same user, and stopping the
    # user's own screen reader is not a test's business.
    # An ended Orca left unreaped (a container's first process may not reap)
    # is no running screen reader.
    if ps -u "$(id -u)" -o stat=,comm= | awk '$2 == "orca" && $1 !~ /^Z/ { found = 1 } END { exit !found }'; then
        echo "skipped: an Orca of this user is running"
        exit 77
    fi
    work=$(mktemp -d)
    # ORCA_TEST_KEEP=1 keeps Orca's whole log for a look afterwards.
    trap '[[ -n "${ORCA_TEST_KEEP:-}" ]] && echo "kept $work" || rm -rf "$work"' EXIT
    mkdir -p "$work/home" "$work/run"
    chmod 700 "$work/run"
    export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
    export XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
    export ORCA_TEST_WORK="$work" QT_QPA_PLATFORM=xcb LANGUAGE=$language
    unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY
    status=0
    xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$0" "$program" "$language" || status=$?
    exit "$status"
fi

# What Orca and the program say, in each language.
case $language in
    en)
        orca_on="Screen reader on" checked="checked"
        a3="A bit 3" a3_is_1="A bit 3 is 1. A 8 plus B 0 equals 8."
        b0="B bit 0" b0_is_1="B bit 0 is 1. A 8 plus B 1 equals 9." b0_is_0="B bit 0 is 0. A 8 plus B 0 equals 8."
        a2_is_1="A bit 2 is 1. A 12 plus B 0 equals 12."
        gate="N2_2: NAND of A2 = 1, N1_2 = 1, output 0"
        carry="C2, carry out of stage 2: NAND of M1_2 = 1, N1_2 = 1, output 0"
        ;;
    cs)
        orca_on="Čtečka obrazovky zapnuta" checked="zaškrtnuto"
        a3="A, bit 3" a3_is_1="A, bit 3 je 1. A 8 plus B 0 se rovná 8."
        b0="B, bit 0" b0_is_1="B, bit 0 je 1. A 8 plus B 1 se rovná 9." b0_is_0="B, bit 0 je 0. A 8 plus B 0 se rovná 8."
        a2_is_1="A, bit 2 je 1. A 12 plus B 0 se rovná 12."
        gate="N2_2: NAND z A2 = 1, N1_2 = 1, výstup 0"
        carry="C2, přenos ze stupně 2: NAND z M1_2 = 1, N1_2 = 1, výstup 0"
        ;;
    *) echo "orca_test.sh: no texts for the language '$language'" >&2; exit 2 ;;
esac

# Inside the private display and session bus.
work=$ORCA_TEST_WORK
log="$work/orca.log"
pids=()
running() { [[ -e /proc/$1 ]] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
# Last started first, each given time to end: Orca must end before the
# `script` above it, which reaps it. An Orca orphaned instead stays a zombie
# where the first process does not reap (a container), and Orca refuses to
# start beside any process of its name, so the next run would fail. What
# has not ended a second after being asked is killed: Orca takes seconds to
# shut down its speech.
ended() {
    for _ in $(seq 10); do
        running "$1" || return 0
        sleep 0.1
    done
    return 1
}
stop() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        ended "${pids[i]}" || { kill -KILL "${pids[i]}" 2>/dev/null || true; ended "${pids[i]}" || true; }
    done
    wait 2>/dev/null || true
}
trap stop EXIT

spoken() { grep -a "SPEECH OUTPUT" "$log" | sed -e 's/^[0-9:.]* - SPEECH OUTPUT: //' -e 's/\r$//'; }

# Waits until Orca speaks `text` after the log line `mark`; `what` says
# what the text stands for.
mark=0
remember() { mark=$(wc -l <"$log"); }
said() { tail -n "+$((mark + 1))" "$log" 2>/dev/null | grep -a "SPEECH OUTPUT" | grep -qF -- "$1"; }
await() {
    local text=$1 what=$2 deadline=$((SECONDS + 30))
    until said "$text"; do
        if ((SECONDS >= deadline)); then
            echo "FAIL: Orca did not say \"$text\" ($what). What it said:"
            spoken | sed 's/^/    /'
            exit 1
        fi
        sleep 0.1
    done
}

# Orca writes its debug log in blocks to a file, but line by line to a
# terminal: `script` gives it one, and copies every line to the log at once.
script -q -f -c "sh -c 'echo \$\$ >\"$work/orca.pid\"; exec orca --debug-file=/dev/stdout'" "$log" \
    >/dev/null 2>&1 </dev/null &
pids+=($!)
await "$orca_on" "Orca starting"
pids+=("$(cat "$work/orca.pid")")

"$program" >"$work/program.out" 2>&1 &
pids+=($!)
await "$a3" "the focused button when the window opens"
window=$(xdotool search --onlyvisible --name "4-bitov" | head -n 1)
xdotool windowfocus --sync "$window"

# Button1 (A3) has the focus.
remember
xdotool key space
await "$checked" "Button1's new state after Space"
await "$a3_is_1" "Button1's new bit and the sum after Space"

# Shift+Tab wraps round to Button8 (B0).
remember
xdotool key shift+Tab
await "$b0" "the newly focused Button8"
remember
xdotool key space
await "$b0_is_1" "Button8's new bit and the sum after Space"
remember
xdotool key Return
await "$b0_is_0" "Button8's new bit and the sum after Enter"

# A click on Button2 (A2), at 40, 32 in the client area.
eval "$(xdotool getwindowgeometry --shell "$window")"
remember
xdotool mousemove "$((X + 48))" "$((Y + 40))" click 1
await "$a2_is_1" "Button2's new bit and the sum after a click"

# Flat review: from the focused line down until the gates of stage 2 speak
# with the levels that the last press gave them.
remember
xdotool key KP_Up
for _ in $(seq 40); do
    if said "$gate" && said "$carry"; then
        break
    fi
    xdotool key KP_Page_Up
    sleep 0.2
done
await "$gate" "gate N2_2 in flat review"
await "$carry" "carry C2 in flat review"

echo "Orca said:"
spoken | sed 's/^/    /'
echo "1 passed, 0 failed"
