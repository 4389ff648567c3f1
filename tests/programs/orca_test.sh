#!/usr/bin/env bash
# The desktop's screen reader, Orca, hears every press and can review the
# gates: the program and Orca run on a private X display and session bus with
# a private home; Space, Enter and a mouse click press buttons, Shift+F10
# opens the menu of views, then Orca's flat review walks the window. Orca's
# own debug log of what it spoke must hold each new bit and sum (a click's
# bit once, with the focus), the menu's name and an entry's state, the row
# of A's buttons each name before its state, and a gate with its updated
# levels, in the language asked for. Then the lesson around the window: with
# gate delays, the worst case's playback heard as one cue per delay and its
# press, Home and Page Down walking every delay's line, each exactly once and
# in order; F6 to the timing diagram's window, whose rows the keypad reviews
# (the level before the press told) without moving the playback; hex
# readings said as numbers, a menu entry with its key, the signed view's
# lamp and line reviewed; and in an exercise's window, Tab in the order the
# window reads (the task before sum bit 4), every prediction
# said with its value, a sum out of range refused, the verdict and the tally
# each heard once. In Czech, Orca and the program both run
# under a Czech locale, and no English word for a role or a state may be
# spoken: Orca says the role names itself, in its own locale's language, and
# Qt says the names of its actions.
# Usage: orca_test.sh PROGRAM [en|cs]    (exit 77: skipped)
set -euo pipefail

program=$1
language=${2:-en}

if [[ -z "${ORCA_TEST_WORK:-}" ]]; then
    # Orca refuses to start beside another of the same user, and stopping the
    # user's own screen reader is not a test's business.
    # An ended Orca left unreaped (a container's first process may not reap)
    # is no running screen reader. Orca itself refuses to start beside any
    # process of its name (pgrep -x orca), an ended one not yet reaped too:
    # the last run's Orca is given a few seconds to go.
    for _ in $(seq 50); do
        pgrep -u "$(id -u)" -x orca >/dev/null || break
        sleep 0.2
    done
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
    if [[ $language == cs ]]; then
        # A Czech desktop's locale, made here from Debian's locale sources
        # (the locales package): the C library's translations, which give
        # Orca its role names, are English under the plain C locale whatever
        # LANGUAGE says.
        mkdir -p "$work/locale"
        if ! localedef -i cs_CZ -f UTF-8 "$work/locale/cs_CZ.UTF-8" >"$work/localedef.out" 2>&1; then
            if [[ "${CI:-}" == true ]]; then
                echo "FAIL: cannot make the Czech locale (is the locales package installed?):"
                cat "$work/localedef.out"
                exit 1
            fi
            echo "skipped: cannot make the Czech locale (the locales package is missing)"
            exit 77
        fi
        export LOCPATH="$work/locale" LC_ALL=cs_CZ.UTF-8
    fi
    status=0
    xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$0" "$program" "$language" || status=$?
    exit "$status"
fi

# What Orca and the program say, in each language.
case $language in
    en)
        orca_on="Screen reader on" checked="checked" not_checked="not checked"
        a3="A bit 3" a3_is_1="A bit 3 is 1. A 8 plus B 0 equals 8." a3_is_0="A bit 3 is 0. A 4 plus B 0 equals 4."
        b0="B bit 0" b0_is_1="B bit 0 is 1. A 8 plus B 1 equals 9." b0_is_0="B bit 0 is 0. A 8 plus B 0 equals 8."
        a2="A bit 2" a2_is="A bit 2 is" sum_12="A bit 2: A 12 plus B 0 equals 12."
        views="Views" slow_motion="Slow motion"
        a_row="A bit 3 not checked A bit 2 checked A bit 1 not checked A bit 0 not checked"
        gate="N2_2: NAND of A2 = 1, N1_2 = 1, output 0"
        carry="C2, carry out of stage 2: NAND of M1_2 = 1, N1_2 = 1, output 0"
        worst_key=w hex_key=x cue="delay %d" step="delay %d: " press_a1="A bit 1 is 0. A 1 plus B 15 equals 16."
        timing="Timing diagram" row_a1="A1: 1 before the press, then 0 0 0 0 0 0 0 0 0 0 0; at delay 10: 0"
        hex="A hex 1, 1 plus B hex F, 15 equals hex 10, 16."
        exercise="Exercise" task="What is A = 7 plus B = 1? Predict the sum bits." bit4="Sum bit 4" bit4_is_0="sum bit 4: 0" sum_key=s gate_key=g check_key=c
        refused="'99' is not a sum from 0 to 31." sum_8="sum: 8"
        n1_0="N1_0: not predicted" n2_0="N2_0: not predicted" n2_0_is_0="N2_0: predicted 0"
        verdict="this task: 5 of 6 right. N2_0 is 1, not 0." tally="all tasks so far: 0 of 1 right"
        lamp="overflow flag V = 1" overflow="7 + 1 = -8: overflow, the carry into bit 3 differs from the carry out"
        signed_key=i signed="A 7 plus B 0 equals 7. 7 + 0 = 7: no overflow" previous_window="Previous window"
        ;;
    cs)
        orca_on="Čtečka obrazovky zapnuta" checked="zaškrtnuto" not_checked="nezaškrtnuto"
        a3="A, bit 3" a3_is_1="A, bit 3 je 1. A 8 plus B 0 se rovná 8." a3_is_0="A, bit 3 je 0. A 4 plus B 0 se rovná 4."
        b0="B, bit 0" b0_is_1="B, bit 0 je 1. A 8 plus B 1 se rovná 9." b0_is_0="B, bit 0 je 0. A 8 plus B 0 se rovná 8."
        a2="A, bit 2" a2_is="A, bit 2 je" sum_12="A, bit 2: A 12 plus B 0 se rovná 12."
        views="Zobrazení" slow_motion="Zpomalený chod"
        a_row="A, bit 3 nezaškrtnuto A, bit 2 zaškrtnuto A, bit 1 nezaškrtnuto A, bit 0 nezaškrtnuto"
        gate="N2_2: NAND z A2 = 1, N1_2 = 1, výstup 0"
        carry="C2, přenos ze stupně 2: NAND z M1_2 = 1, N1_2 = 1, výstup 0"
        worst_key=n hex_key=t cue="zpoždění %d" step="zpoždění %d: " press_a1="A, bit 1 je 0. A 1 plus B 15 se rovná 16."
        timing="Časový diagram" row_a1="A1: 1 před stiskem, pak 0 0 0 0 0 0 0 0 0 0 0; při zpoždění 10: 0"
        hex="A šestnáctkově 1, 1 plus B šestnáctkově F, 15 se rovná šestnáctkově 10, 16."
        exercise="Cvičení" task="Kolik je A = 7 plus B = 1? Předpovězte bity součtu." bit4="Bit součtu 4" bit4_is_0="bit součtu 4: 0" sum_key=s gate_key=h check_key=z
        refused="není součet od 0 do 31." sum_8="součet: 8"
        n1_0="N1_0: nepředpovězeno" n2_0="N2_0: nepředpovězeno" n2_0_is_0="N2_0: předpovězeno 0"
        verdict="tato úloha: 5 z 6 správně. N2_0 je 1, ne 0." tally="všechny dosavadní úlohy: 0 z 1 správně"
        lamp="příznak přetečení V = 1" overflow="7 + 1 = -8: přetečení, přenos do bitu 3 se liší od výstupního přenosu"
        signed_key=s signed="A 7 plus B 0 se rovná 7. 7 + 0 = 7: bez přetečení" previous_window="Předchozí okno"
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

# The log's lines after the line `mark`, but for one that Orca is still
# writing: `script` copies what arrives as it arrives, so the last line may
# yet lack its end (the closing quote of what was said). Searched through
# to the end, never with grep -q: a grep that stops at the first match
# leaves the commands before it writing into a closed pipe, and with
# pipefail a line that is there would count as missing.
mark=0
remember() { mark=$(wc -l <"$log"); }
written() { tail -n "+$((mark + 1))" "$log" 2>/dev/null | perl -ne 'print if /\n\z/'; }
said() { written | grep -a "SPEECH OUTPUT" | grep -F -- "$1" >/dev/null; }
# Waits until Orca speaks `text` after the line `mark`; `what` says what the
# text stands for.
await() {
    local text=$1 what=$2 deadline=$((SECONDS + 60))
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

# A click on Button2 (A2), at 40, 32 in the client area: the focus comes
# with it, and Orca says the new state ("checked"); the announcement names
# the button with the sum, and says the bit no second time.
eval "$(xdotool getwindowgeometry --shell "$window")"
remember
xdotool mousemove "$((X + 48))" "$((Y + 40))" click 1
await "$checked" "Button2's new state after a click"
await "$sum_12" "Button2's name and the sum after a click"
if said "$a2_is"; then
    echo "FAIL: Orca said Button2's bit again after the click (\"$a2_is ...\"). What it said:"
    spoken | sed 's/^/    /'
    exit 1
fi

# The menu of views opens with its name; Down reaches its first entry, an
# unchecked one that says so; Escape closes the menu and gives the focus back.
remember
xdotool key shift+F10
await "$views" "the menu of views opening"
remember
xdotool key Down
await "$slow_motion" "the menu's first entry"
await "$not_checked" "the state of the menu's unchecked first entry"
remember
xdotool key Escape
await "$a2" "Button2 with the focus again after Escape closes the menu"

# Left moves to Button1; Space turns A3 off: A = 4.
remember
xdotool key Left space
await "$a3_is_0" "Button1's new bit and the sum after Space"

# Flat review: the focused line first, the row of A's buttons, each name
# before its own state; then down until the gates of stage 2 speak with the
# levels that the last press gave them.
remember
xdotool key KP_Up
await "$a_row" "the row of A's buttons in flat review"
if ! written | grep -aF -- "SPEECH OUTPUT: '$a_row'" >/dev/null; then
    echo "FAIL: the row of A's buttons was not read as \"$a_row\" alone. What Orca said:"
    spoken | sed 's/^/    /'
    exit 1
fi
# A line at a time, each spoken before the next is asked for: Orca answers
# for every key it takes within a time limit, and a key it cannot answer
# for in time, while still busy with the last, reaches the window instead.
for _ in $(seq 40); do
    if said "$gate" && said "$carry"; then
        break
    fi
    lines=$(written | grep -ac "SPEECH OUTPUT" || true)
    xdotool key KP_Page_Up
    deadline=$((SECONDS + 60))
    until (($(written | grep -ac "SPEECH OUTPUT" || true) > lines)); do
        if ((SECONDS >= deadline)); then
            echo "FAIL: Orca said nothing after a key of flat review (did the window take the key?). What it said:"
            spoken | sed 's/^/    /'
            exit 1
        fi
        sleep 0.1
    done
done
await "$gate" "gate N2_2 in flat review"
await "$carry" "carry C2 in flat review"

# The lesson around the window: each line the program says is heard once,
# in order, in whichever of its windows has the keyboard. What Orca said
# after the line `mark`, one utterance a line, without Orca's quoting.
heard() { written | grep -a "SPEECH OUTPUT" | perl -ne "print \"\$1\\n\" if /SPEECH OUTPUT: '(.*)'[\\[{]/"; }
# Fails unless the utterances matching the extended regex `pattern` since
# `mark` are exactly `expected` (one a line), in order: none lost, none twice.
heard_exactly() {
    local pattern=$1 expected=$2 what=$3 got
    # Orca ends a sentence with a full stop where it has none.
    got=$(heard | sed 's/\.$//' | grep -aE -- "$pattern" || true)
    expected=$(sed 's/\.$//' <<<"$expected")
    if [[ "$got" != "$expected" ]]; then
        echo "FAIL: $what: Orca said"
        sed 's/^/    /' <<<"$got"
        echo "  not"
        sed 's/^/    /' <<<"$expected"
        echo "  What it said:"
        spoken | sed 's/^/    /'
        exit 1
    fi
}
# Presses `keys` and waits for `text`.
press_for() {
    local keys=$1 text=$2 what=$3
    # shellcheck disable=SC2086 # several keys, each a word
    xdotool key $keys
    await "$text" "$what"
}
# Presses the review key `key` a line at a time, each answered before the
# next, until every one of the texts that follow has been said.
review_until() {
    local key=$1 text lines deadline all
    shift
    for _ in $(seq 40); do
        all=1
        for text in "$@"; do
            said "$text" || all=0
        done
        ((all)) && return 0
        lines=$(written | grep -ac "SPEECH OUTPUT" || true)
        xdotool key "$key"
        deadline=$((SECONDS + 60))
        until (($(written | grep -ac "SPEECH OUTPUT" || true) > lines)); do
            if ((SECONDS >= deadline)); then
                echo "FAIL: Orca said nothing after $key in flat review (did the window take the key?). What it said:"
                spoken | sed 's/^/    /'
                exit 1
            fi
            sleep 0.1
        done
    done
}
restart() {
    kill "${pids[-1]}" 2>/dev/null || true
    ended "${pids[-1]}" || kill -KILL "${pids[-1]}" 2>/dev/null || true
    unset 'pids[-1]'
    remember
    "$program" "$@" >"$work/program.out" 2>&1 &
    pids+=($!)
    await "$a3" "the focused button when the window opens again ($*)"
    window=$(xdotool search --onlyvisible --name "4-bitov" | head -n 1)
    xdotool windowfocus --sync "$window"
}
number_lines() {
    local format=$1 last=$2 suffix=$3 delay
    for delay in $(seq 0 "$last"); do
        # shellcheck disable=SC2059 # the format is the language's
        printf "$format$suffix\n" "$delay"
    done
}
cue_pattern="^$(printf "$cue" 0 | sed 's/0$//')[0-9]+$"
step_pattern="^$(printf "$step" 0 | sed 's/0: $//')[0-9]+: "

# Gate delays: the worst case from the menu plays with a short cue per
# delay, each once and in order, then the press in full; Home and Page
# Down walk it, every delay's line once and in order.
restart --delays
remember
xdotool key shift+F10
await "$views" "the menu of views opening"
press_for "$worst_key" "$press_a1" "the worst case's press at the end of its playback"
heard_exactly "$cue_pattern" "$(number_lines "$cue" 10 "")" "the worst case's cues"
heard_exactly "$step_pattern" "" "no delay's whole line while the playback runs"
remember
press_for Home "$(printf "$step" 0)" "delay 0 after Home"
for delay in $(seq 1 10); do
    press_for Next "$(printf "$step" "$delay")" "delay $delay after Page Down"
done
# Each delay's line named by its start, "delay 3:".
got=$(heard | grep -aE -- "$step_pattern" | sed -E 's/^([^:]*:).*/\1/')
want=$(number_lines "$step" 10 "" | sed -E 's/^([^:]*:).*/\1/')
if [[ "$got" != "$want" ]]; then
    echo "FAIL: the delays walked by Home and Page Down were said as"
    sed 's/^/    /' <<<"$got"
    echo "  What Orca said:"
    spoken | sed 's/^/    /'
    exit 1
fi

# F6 reaches the timing diagram's window; the keypad reviews its lines, the
# playback staying where it is, and a row says its level before the press.
remember
press_for F6 "$timing" "the timing diagram's window, reached by F6"
remember
xdotool key KP_Up
review_until KP_Page_Up "$row_a1"
await "$row_a1" "the row of A1 in flat review of the timing window"
heard_exactly "$step_pattern|$cue_pattern" "" "no step while the keypad reviews the timing window"

# Back in the main window, a menu entry says its key, and hex numbers are
# said as numbers.
remember
press_for F6 "$a3" "the main window again, reached by F6"
xdotool key shift+F10
await "$views" "the menu of views opening"
remember
press_for Up "$previous_window" "the menu's last entry"
await "Shift+F6" "the key of the menu's last entry"
remember
press_for Escape "$a3" "the focus back after Escape"
xdotool key shift+F10
await "$views" "the menu of views opening"
press_for "$hex_key" "$hex" "the readings in hex"

# The signed view, switched on from the menu, says its readings; flat
# review reaches the lamp V by its name, on the lines of B's buttons, and
# the line on why it is set, at the top.
restart --a 7 --b 0
remember
xdotool key shift+F10
await "$views" "the menu of views opening"
press_for "$signed_key" "$signed" "the readings in the signed view"
remember
press_for shift+Tab "$b0" "the newly focused Button8"
press_for space "$overflow" "the press that overflows, with its line"
remember
xdotool key KP_Up
review_until KP_Page_Up "$lamp"
review_until KP_Home "$overflow"
await "$lamp" "the lamp V in flat review"
await "$overflow" "the overflow line in flat review"

# An exercise with gate delays: F6 twice to its window, which opens on sum
# bit 4; every prediction is said with its new value, a sum out of range
# refused aloud, and Check says the verdict and the tally.
restart --exercise --delays --a 7 --b 1
remember
xdotool key F6
press_for F6 "$exercise" "the exercise's window, reached by F6 twice"
await "$bit4" "sum bit 4, focused in the exercise's window"
# Tab goes as the window reads: the task comes before sum bit 4.
remember
press_for shift+Tab "$task" "the task, before sum bit 4"
press_for Tab "$bit4" "sum bit 4 again, after the task"
press_for space "$bit4_is_0" "sum bit 4's new value after Space"
remember
press_for "alt+$sum_key" "Enter" "the sum field by its label's key"
xdotool type 99
press_for Return "$refused" "a sum out of range, refused"
xdotool key ctrl+a
xdotool type 8
press_for Return "$sum_8" "the sum typed and entered"
remember
press_for "alt+$gate_key" "$n1_0" "the gate list by its label's key, with the gate it shows"
press_for Down "$n2_0" "the gate list's next item with its prediction"
press_for Return "$n2_0_is_0" "the gate predicted by Enter"
heard_exactly "^N[0-9]_" "$n1_0
$n2_0
$n2_0_is_0" "the gate list: each item said once, predicted once"
remember
press_for "alt+$check_key" "$tally" "the tally after Check"
heard_exactly "^(${verdict%.}|$tally)$" "$verdict
$tally" "the verdict and the tally, once each"

# In Czech nothing is spoken in English: the role and state words that Orca
# adds to what the program says, and the names Qt gives to actions.
if [[ $language == cs ]]; then
    english='check box|checked|selected|radio button|push button|panel|label|status bar|statusbar|filler|menu|popup|notification|toggle|press'
    if spoken | grep -aiwE -- "$english" >"$work/english"; then
        echo "FAIL: English words in what Orca said in Czech:"
        sed 's/^/    /' "$work/english"
        exit 1
    fi
fi

echo "Orca said:"
spoken | sed 's/^/    /'
echo "1 passed, 0 failed"
