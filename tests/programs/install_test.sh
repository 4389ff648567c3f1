#!/usr/bin/env bash
# Installs the build into a staging folder and checks that every file a
# desktop needs is there and valid.
# Usage: install_test.sh BUILD_DIR APP_ID ICON_SIZE...
set -euo pipefail
build=$1
app_id=$2
shift 2
icon_sizes=("$@")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
root="$stage/usr"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expected=(
    bin/nand-adder
    bin/nand-adder-snapshot
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
    share/icons/hicolor/scalable/apps/nand-adder.svg
    share/man/man1/nand-adder.1.gz
    share/man/man1/nand-adder-snapshot.1.gz
)
for size in "${icon_sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/nand-adder.png")
done
for file in "${expected[@]}"; do
    [[ -s "$root/$file" ]] || fail "missing $file"
done

for program in nand-adder nand-adder-snapshot; do
    [[ -x "$root/bin/$program" ]] || fail "$program is not executable"
done

for size in "${icon_sizes[@]}"; do
    png="$root/share/icons/hicolor/${size}x${size}/apps/nand-adder.png"
    file "$png" | grep -q "PNG image data, $size x $size" || fail "icon $png is not $size x $size"
done
grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/nand-adder.svg" || fail "the SVG icon holds no <svg>"

desktop="$root/share/applications/$app_id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Categories=Education;Electronics;' "$desktop" || fail "categories"
grep -qx 'Icon=nand-adder' "$desktop" || fail "icon name"
grep -qx 'Exec=nand-adder' "$desktop" || fail "command"
# The menu entry's extra actions: slow motion and the colour-blind view.
grep -qx 'Actions=slow-motion;colour-blind;' "$desktop" || fail "desktop actions"
grep -qx 'Exec=nand-adder --slow' "$desktop" || fail "slow-motion action"
grep -qx 'Exec=nand-adder --palette colourblind' "$desktop" || fail "colour-blind action"
# Every text of the menu entry, actions included, also in Czech.
untranslated=$(awk -F= '
    /^\[/ { section = $0 }
    /^(Name|GenericName|Comment|Keywords)=/ { wanted[section "|" $1] = 1 }
    /^(Name|GenericName|Comment|Keywords)\[cs\]=/ { key = $1; sub(/\[cs\]/, "", key); have[section "|" key] = 1 }
    END { for (k in wanted) if (!(k in have)) print k }' "$desktop")
[[ -z "$untranslated" ]] || fail "desktop entry texts without Czech: $untranslated"

appstreamcli validate --no-net "$root/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
grep -q '<screenshot type="default">' "$root/share/metainfo/$app_id.metainfo.xml" || fail "no screenshot"

for option in 'schematic\-only' 'trace' 'frames' 'marks' 'palette' 'waveform' 'gates' 'netlist'; do
    grep -qF -- "\\-\\-$option" <(zcat "$root/share/man/man1/nand-adder-snapshot.1.gz") || fail "man page: --$option"
done
# The window program's page names every option of its --help and the keys.
for option in $(LANGUAGE=en "$root/bin/nand-adder" --help | grep -oE -- '--[a-z]+' | sort -u); do
    grep -qF -- "$(sed 's/-/\\-/g' <<<"$option")" <(zcat "$root/share/man/man1/nand-adder.1.gz") ||
        fail "man page of nand-adder: $option"
done
for words in 'Shift+F10' 'Ctrl+Plus' 'QT_QPA_PLATFORM' 'WAYLAND_DISPLAY' 'LANGUAGE'; do
    zcat "$root/share/man/man1/nand-adder.1.gz" | grep -qF -- "$words" || fail "man page of nand-adder: $words"
done
if command -v man >/dev/null; then
    for page in nand-adder nand-adder-snapshot; do
        warnings=$(man --warnings -l "$root/share/man/man1/$page.1.gz" 2>&1 >/dev/null || true)
        [[ -z "$warnings" ]] || fail "man page warnings of $page: $warnings"
    done
fi

if [[ $failures -ne 0 ]]; then
    echo "$failures install check(s) failed"
    exit 1
fi
echo "installed files complete and valid"
