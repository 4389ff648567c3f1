#!/usr/bin/env bash
# Brings the translation sources up to date with the texts in the code: a new
# text appears unfinished, a text gone from the code is dropped.
# Usage: scripts/update-translations.sh [FOLDER]   (default: translations)
# The translation test runs this on a copy and expects no change.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-translations}
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
# No line numbers: an edit elsewhere in a file does not touch the translations.
options=(-silent -locations none -no-obsolete -extensions cpp,h -tr-function-alias QT_TRANSLATE_NOOP+=TRANSLATABLE)
# The page's module (web/*.cpp, *.h) and its own texts (web/page/texts.js,
# read as a plain script: the tools read no JavaScript modules).
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
sed 's/^export //' web/page/texts.js >"$scratch/texts.js"
sources=(app desktop tools text schematic session web/*.cpp web/*.h "$scratch/texts.js")
# Every language but English, each in its own file (a new language is a new
# nand-adder_XX.ts, made by copying one and translating it).
for file in "$folder"/nand-adder_*.ts; do
    if [ "$(basename "$file")" = nand-adder_en.ts ]; then
        # English is the language of the code; its file only marks the choice.
        "$lupdate" "${options[@]}" -pluralonly "${sources[@]}" -ts "$file"
    else
        "$lupdate" "${options[@]}" "${sources[@]}" -ts "$file"
    fi
done
