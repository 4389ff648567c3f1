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
"$lupdate" "${options[@]}" app tools text schematic session -ts "$folder/nand-adder_cs.ts"
# English is the language of the code; its file only marks the choice.
"$lupdate" "${options[@]}" -pluralonly app tools text schematic session -ts "$folder/nand-adder_en.ts"
