#!/usr/bin/env bash
# clang-format (the layout in .clang-format), clang-tidy (checks in
# .clang-tidy) and cppcheck over our own sources, with every target configured so that each file has its compile command, and
# ESLint (web/eslint.config.js, pinned in web/package-lock.json) over the
# page's scripts and those of its build, tests and benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "clang-format ..."
mkdir -p build
# The version that .clang-format names: another lays some lines out otherwise.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror 2>build/clang-format.log || {
    grep -E 'error:' build/clang-format.log | sort -u | head -50
    echo "clang-format: files differ from .clang-format (clang-format-14 -i FILE mends them)" >&2
    exit 1
}

# The front ends copy what the core words: a translatable text of their own
# (Qt's tr() or translate() with a literal) belongs in the core's tables.
# None is needed today; a text only a toolkit can need (its own dialog's
# button, say) would be named here with its file.
echo "front-end texts ..."
if git grep -nE '(\btr|translate)\(\s*"' -- app web ':!web/node_modules'; then
    echo "lint: a front end words a text of its own; put it in the core (session/screen_texts.h) and copy it" >&2
    exit 1
fi

echo "eslint ..."
web/node_modules/.bin/eslint --config web/eslint.config.js web tests/web bench/web_bench.js
cmake --preset lint >/dev/null
# The build generates the moc files that the sources include.
cmake --build --preset lint -j "$(nproc)" >/dev/null

sources="$PWD/(text|circuit|waveforms|schematic|session|desktop|app|tools|tests|bench|web)/.*\.cpp$"
echo "clang-tidy ..."
run-clang-tidy -quiet -p build/lint -j "$(nproc)" "$sources" >build/lint/clang-tidy.log 2>&1 || {
    grep -E 'error:|warning:' build/lint/clang-tidy.log | sort -u
    echo "clang-tidy found problems (full log: build/lint/clang-tidy.log)" >&2
    exit 1
}

echo "cppcheck ..."
cppcheck --project=build/lint/compile_commands.json --library=qt --library=googletest \
    --enable=warning,style,performance,portability --std=c++20 --inline-suppr \
    --suppressions-list=.cppcheck-suppressions -q -j "$(nproc)" --error-exitcode=1 \
    --template='{file}:{line}: {severity}: {message} [{id}]'
echo "lint: clean"
