#!/usr/bin/env bash
# clang-tidy (checks in .clang-tidy) and cppcheck over our own sources, with
# every target configured so that each file has its compile command.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset lint >/dev/null
# The build generates the moc files that the sources include.
cmake --build --preset lint -j "$(nproc)" >/dev/null

sources="$PWD/(text|circuit|schematic|session|app|tools|tests|bench|web)/.*\.cpp$"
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
