#!/usr/bin/env bash
# Installs the Debian packages that a goal needs, if any are missing.
# Usage: scripts/install-deps.sh run|test|bench|lint|package
# As root it runs apt-get; otherwise it prints the apt-get line and fails.
set -euo pipefail

build=(cmake ninja-build g++ make pkg-config qt6-base-dev libgl-dev libfreetype-dev libxcb1-dev fonts-wine fonts-dejavu-core)
case "${1:-test}" in
    run) wanted=("${build[@]}") ;;
    test) wanted=("${build[@]}" libgtest-dev xvfb xauth xdotool desktop-file-utils appstream file man-db
        util-linux diffutils dbus-daemon dbus-bin dbus-x11 at-spi2-core) ;;
    bench) wanted=("${build[@]}" libbenchmark-dev xvfb xauth x11-utils time) ;;
    lint) wanted=("${build[@]}" libgtest-dev libbenchmark-dev clang-tidy cppcheck) ;;
    package) wanted=("${build[@]}" dpkg-dev file) ;;
    *) echo "install-deps.sh: unknown goal '$1' (run, test, bench, lint or package)" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages. As root, run:" >&2
    echo "  apt-get update && $line" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
