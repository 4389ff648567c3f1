#!/usr/bin/env bash
# The programs in the user's language, as a terminal user meets them, and
# translation sources that are complete and current with the code.
# Usage: translation_test.sh NAND_ADDER SNAPSHOT LUPDATE LRELEASE
set -euo pipefail
nand_adder=$1
snapshot=$2
export LUPDATE=$3
lrelease=$4
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The sources hold every text of the code, each translated: lupdate run over
# the code changes nothing in a copy, and leaves nothing unfinished.
cp -r "$source_dir/translations" "$scratch/translations"
"$source_dir/scripts/update-translations.sh" "$scratch/translations"
diff -r "$source_dir/translations" "$scratch/translations" ||
    fail "translations/ is behind the code: run scripts/update-translations.sh and translate what is new"
for ts in "$scratch"/translations/*.ts; do
    report=$("$lrelease" "$ts" -qm "$scratch/out.qm" 2>&1)
    if grep -q 'type="unfinished"\|type="vanished"\|type="obsolete"' "$ts" || grep -qi 'untranslated' <<<"$report" ||
        ! grep -q ' 0 unfinished' <<<"$report"; then
        fail "$(basename "$ts") has unfinished texts: $report"
    fi
done

# Each case: the environment, the program and its arguments, the exit status,
# and a text that must start what the program says (on standard output for
# status 0, else on standard error).
cases=(
    "LANG=cs_CZ.UTF-8|$nand_adder --help|0|Použití: nand-adder"
    "LC_ALL=cs_CZ.UTF-8 LANG=en_GB.UTF-8|$nand_adder --help|0|Použití: nand-adder"
    "LANGUAGE=cs LANG=C.UTF-8|$nand_adder --help|0|Použití: nand-adder"
    "LANGUAGE=en:cs LANG=cs_CZ.UTF-8|$nand_adder --help|0|Usage: nand-adder"
    "LANG=C|$nand_adder --help|0|Usage: nand-adder"
    "LANG=de_DE.UTF-8|$nand_adder --help|0|Usage: nand-adder"
    "LANG=cs_CZ.UTF-8|$nand_adder --version|0|nand-adder "
    "LANG=cs_CZ.UTF-8|$nand_adder --zoom 9|2|nand-adder: --zoom: '9' není celé číslo od 1 do 4"
    "LANG=cs_CZ.UTF-8|$nand_adder --palette %2|2|nand-adder: --palette: '%2' není classic, colourblind ani dark"
    "LANG=cs_CZ.UTF-8 DISPLAY=|$nand_adder|1|nand-adder: nelze otevřít X displej ''"
    "LANG=en_US.UTF-8 DISPLAY=|$nand_adder|1|nand-adder: cannot open the X display ''"
    "LANG=cs_CZ.UTF-8|$snapshot --help|0|Použití: nand-adder-snapshot"
    "LANG=cs_CZ.UTF-8|$snapshot --scale 5 -o x.png|2|nand-adder-snapshot: --scale: '5' není celé číslo od 1 do 4"
    "LANG=cs_CZ.UTF-8|$snapshot -o $scratch|2|nand-adder-snapshot: -o: '$scratch' nemá příponu .png, .ppm ani .svg"
    "LANG=cs_CZ.UTF-8|$snapshot --press 149 -o x.png|2|nand-adder-snapshot: --press: '9' v '149' není tlačítko od 1 do 8"
    "LANG=cs_CZ.UTF-8|$nand_adder --exercise=some|2|nand-adder: --exercise: 'some' není ani sum, ani all"
    "LANG=en_US.UTF-8|$nand_adder --exercise=some|2|nand-adder: --exercise: 'some' is neither sum nor all"
    # The tables of steps and delays, their headings and words in Czech too.
    "LANG=cs_CZ.UTF-8|$snapshot --a 14 --b 1 --press 4 --trace|0|stisk Button4 (A0) při A = 14, B = 1
krok  hradlo    první        druhý      výstup  změna    C3 S3 S2 S1 S0
   1  A0        -            -          1       ano       0  1  1  1  1
   2  údaje     A = 15       B = 1      -       -         0  1  1  1  1"
    "LANG=cs_CZ.UTF-8|$snapshot --a 7 --b 1 --press 8 --delays|0|stisk Button8 (B0) při A = 7, B = 1
zpoždění  přepíná      C3 S3 S2 S1 S0
       0  B0=0          0  1  0  0  0"
)
for case in "${cases[@]}"; do
    # A case's text may run over several lines: read up to the end.
    IFS='|' read -r -d '' environment command status expected <<<"$case" || true
    expected=${expected%$'\n'}
    set +e
    # shellcheck disable=SC2086 # the environment and the command are split on purpose
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG QT_QPA_PLATFORM=xcb $environment $command \
        >"$scratch/out" 2>"$scratch/err"
    actual=$?
    set -e
    said="$scratch/out"
    [[ $status -eq 0 ]] || said="$scratch/err"
    if [[ $actual -ne $status ]]; then
        fail "$environment $command: exit status $actual, not $status: $(cat "$scratch/err")"
    elif [[ "$(cat "$said")" != "$expected"* ]]; then
        fail "$environment $command: said '$(head -n 1 "$said")', not '$expected...'"
    elif [[ $status -eq 0 && -s "$scratch/err" ]]; then
        fail "$environment $command: wrote to standard error: $(cat "$scratch/err")"
    fi
done

[[ $failures -eq 0 ]] || exit 1
echo "translations: all ${#cases[@]} cases and the sources are fine"
