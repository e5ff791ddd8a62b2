#!/usr/bin/env bash
# The sanitizer suite: builds Varnel with AddressSanitizer and UndefinedBehaviorSanitizer, and the
# libFuzzer targets, in ./build-sanitize (clang), then runs there the unit tests (not the X11 and
# end-to-end ones) and each fuzz target for VARNEL_FUZZ_SECONDS (20 s).
#   scripts/sanitize.sh [all|build|tests|fuzz] [CTest arguments]
# builds and runs everything (all, the default), or one stage. Only what runs is built: the unit
# suites (with the executable that some of them start) and the fuzz targets.
# Warnings are not errors here: the GCC build of scripts/build.sh is the one that gates them.
set -euo pipefail
cd "$(dirname "$0")/.."
stage=all
case "${1:-}" in all | build | tests | fuzz) stage=$1 && shift ;; esac

build() {
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DVARNEL_FUZZ=ON -DVARNEL_BUILD_BENCHMARKS=OFF -DVARNEL_WARNINGS_AS_ERRORS=OFF >/dev/null
    cmake --build build-sanitize --parallel "$(nproc)" --target varnel_unit_tests varnel_fuzz_targets
}

run_tests() {
    (cd build-sanitize && ctest --output-on-failure --timeout 900 --parallel "$(nproc)" \
        -L '^(app|data|engine|platform|tolvu|ui)$' -LE '^cross$' "$@")
}

# Each fuzz target is one process on one core, so they run side by side.
run_fuzz() {
    (cd build-sanitize && ctest --output-on-failure --timeout 900 --parallel "$(nproc)" -L '^fuzz$' "$@")
}

case $stage in
build) build ;;
tests) run_tests "$@" ;;
fuzz) run_fuzz "$@" ;;
all)
    build
    code=0
    run_tests "$@" || code=$?
    run_fuzz "$@" || code=$?
    exit $code
    ;;
esac
