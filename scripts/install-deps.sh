#!/usr/bin/env bash
# Installs the Debian packages that a goal needs, if any are missing, and for
# the browser edition's tests and benchmark the npm packages of web/.
# Usage: scripts/install-deps.sh run|test|check|bench|lint|package|web|bench-web
# As root it runs apt-get; otherwise it prints the apt-get line and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

build=(cmake ninja-build g++ make pkg-config qt6-base-dev qt6-l10n-tools libgl-dev libfreetype-dev libxcb1-dev libwayland-dev
    fonts-wine fonts-dejavu-core)
# The browser edition: emscripten builds the page; Debian's Chromium and
# Firefox ESR run its tests and benchmark, driven by the npm packages of
# web/package-lock.json.
web=(emscripten nodejs)
browser=("${web[@]}" chromium firefox-esr)
npm_packages=no
case "${1:-test}" in
    # qt6-wayland: the window on a Wayland desktop itself, not through XWayland;
    # qt6-translations-l10n: Qt's own texts (the role names a screen reader
    # hears) in Czech.
    run) wanted=("${build[@]}" qt6-wayland qt6-translations-l10n) ;;
    # orca and procps: the screen reader test on a private session bus, and
    # locales to make the Czech locale it runs Orca under; weston: the window
    # test on Wayland; librsvg2-bin: rsvg-convert reads the timing diagram's SVG;
    # openbox and x11-utils: a window manager on Xvfb that frames the windows,
    # so that their places on a small screen are tested with real title bars.
    # python3: the SCORM package's manifest test; iverilog and yosys: the
    # exported netlists simulated and proved an adder.
    test) wanted=("${build[@]}" "${browser[@]}" qt6-wayland qt6-translations-l10n libgtest-dev xvfb xauth xdotool
        desktop-file-utils appstream file man-db util-linux diffutils dbus-daemon dbus-bin dbus-x11 at-spi2-core orca
        procps locales weston librsvg2-bin openbox x11-utils python3 iverilog yosys)
          npm_packages=yes ;;
    check) wanted=("${build[@]}" libgtest-dev) ;;
    bench) wanted=("${build[@]}" libbenchmark-dev xvfb xauth x11-utils xdotool valgrind time) ;;
    # nodejs and the npm packages: ESLint over the page's scripts.
    lint) wanted=("${build[@]}" "${web[@]}" libgtest-dev libbenchmark-dev clang-tidy clang-format-14 cppcheck)
          npm_packages=yes ;;
    package) wanted=("${build[@]}" dpkg-dev file) ;;
    web) wanted=("${build[@]}" "${web[@]}") ;;
    bench-web) wanted=("${build[@]}" "${browser[@]}"); npm_packages=yes ;;
    *) echo "install-deps.sh: unknown goal '$1' (run, test, check, bench, lint, package, web or bench-web)" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
# Debian's nodejs comes without npm; other builds of nodejs bring their own.
if [[ $npm_packages == yes ]] && ! command -v npm >/dev/null; then
    missing+=(npm)
fi

if [[ ${#missing[@]} -gt 0 ]]; then
    line="apt-get install -y --no-install-recommends ${missing[*]}"
    if [[ $(id -u) -ne 0 ]]; then
        echo "Missing packages. As root, run:" >&2
        echo "  apt-get update && $line" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Exactly the locked versions, again whenever the lock file changes. No
# install scripts run: nothing downloads a browser.
if [[ $npm_packages == yes && ! web/node_modules/.package-lock.json -nt web/package-lock.json ]]; then
    echo "Installing the npm packages of web/"
    npm ci --prefix web --ignore-scripts --no-audit --no-fund --loglevel=error
fi
