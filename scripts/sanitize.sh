#!/usr/bin/env bash
# The sanitizer suite: builds Varnel with AddressSanitizer and UndefinedBehaviorSanitizer, and the
# libFuzzer targets, in ./build-sanitize (clang), then runs there the unit tests (not the X11 and
# end-to-end ones) and each fuzz target for VARNEL_FUZZ_SECONDS (20 s). Arguments go to CTest.
# Warnings are not errors here: the GCC build of scripts/build.sh is the one that gates them.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DVARNEL_FUZZ=ON -DVARNEL_BUILD_BENCHMARKS=OFF -DVARNEL_WARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build build-sanitize --parallel "$(nproc)"
cd build-sanitize
ctest --output-on-failure --timeout 900 -L '^(app|data|engine|platform|tolvu|ui|fuzz)$' -LE '^cross$' "$@"
