#!/usr/bin/env bash
# Runs every fuzz target (or the ones named, e.g. "combolist csv") for $VARNEL_FUZZ_SECONDS each
# (default 600) after building them in ./build-sanitize. New inputs and anything found are kept in
# build-sanitize/fuzz-long/<target>/; add a small input that found a fault to tests/fuzz/corpus/<target>/
# as regression-<what>.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DVARNEL_FUZZ=ON -DVARNEL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize --parallel "$(nproc)" --target varnel_fuzz_targets
targets=()
for name in "${@:-}"; do
    [ -n "$name" ] && targets+=("build-sanitize/tests/fuzz/fuzz_$name")
done
if [ ${#targets[@]} -eq 0 ]; then
    for target in build-sanitize/tests/fuzz/fuzz_*; do
        [ -f "$target" ] && [ -x "$target" ] && targets+=("$target") # not the folders of generated sources
    done
fi
export HOME="$PWD/build-sanitize/fuzz-long/home" XDG_DATA_HOME="$PWD/build-sanitize/fuzz-long/home/data" \
    XDG_CONFIG_HOME="$PWD/build-sanitize/fuzz-long/home/config" XDG_CACHE_HOME="$PWD/build-sanitize/fuzz-long/home/cache"
export VARNEL_TEST_HOME="$HOME" QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$PWD/tests/sanitizers/ubsan.supp"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
python3 scripts/run_fuzz_targets.py --seconds "${VARNEL_FUZZ_SECONDS:-600}" --corpus tests/fuzz/corpus \
    --fixtures tests/fixtures --work build-sanitize/fuzz-long "${targets[@]}"
