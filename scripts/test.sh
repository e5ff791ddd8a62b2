#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest (end-to-end tests and the
# short soak included: they start an Xvfb display of their own), then the sanitizer suite
# (scripts/sanitize.sh: the unit tests and the fuzz targets built with AddressSanitizer and
# UndefinedBehaviorSanitizer in ./build-sanitize; VARNEL_SANITIZER_SUITE=0 leaves it out).
# Arguments go to the first CTest run. Ends with a summary: each phase, its time and its outcome.
set -uo pipefail
cd "$(dirname "$0")/.."
logs=build/test-logs
mkdir -p "$logs"
summary=()
status=0
started=$SECONDS

# Runs one phase ("name", then the command), keeps its time and outcome for the summary.
phase() {
    local name=$1 start=$SECONDS code=0
    shift
    echo "=== $name"
    "$@" || code=$?
    local took=$((SECONDS - start))
    summary+=("$(printf '%-28s %3d:%02d  %s' "$name" $((took / 60)) $((took % 60)) \
        "$([ $code -eq 0 ] && echo passed || echo "FAILED (exit code $code)")")")
    [ $code -eq 0 ] || status=$code
    return $code
}

# CTest's own lines for the summary: the count of passed tests, the failed ones, the time per label.
ctest_outcome() {
    local output=$1 indent="    "
    grep -E '^[0-9]+% tests passed' "$output" | sed "s/^/$indent/"
    sed -n '/^The following tests FAILED:/,/^Errors while running CTest/p' "$output" | grep -v '^Errors' | sed "s/^/$indent/"
    sed -n '/^Label Time Summary:/,/^$/p' "$output" | sed "s/^/$indent/"
}

# Runs a command with its output kept in $logs/<name>.txt as well.
logged() {
    local name=$1
    shift
    "$@" 2>&1 | tee "$logs/$name.txt"
    return "${PIPESTATUS[0]}"
}

run_ctest() {
    cd build && ctest --output-on-failure --timeout 600 --parallel "$(nproc)" "$@"
}

stop_early() {
    printf '%s\n' "${summary[@]}"
    exit $status
}

phase "set-up" scripts/setup.sh || stop_early
phase "build" scripts/build.sh || stop_early
phase "tests (CTest)" logged ctest run_ctest "$@"
summary+=("$(ctest_outcome "$logs/ctest.txt")")
if [ "${VARNEL_SANITIZER_SUITE:-1}" != "0" ] && phase "sanitizer build" scripts/sanitize.sh build; then
    phase "sanitizer unit tests" logged sanitizer-tests scripts/sanitize.sh tests
    summary+=("$(ctest_outcome "$logs/sanitizer-tests.txt")")
    phase "fuzz runs" logged fuzz scripts/sanitize.sh fuzz
    summary+=("$(ctest_outcome "$logs/fuzz.txt")")
fi

total=$((SECONDS - started))
echo
echo "=============================== Summary ==============================="
printf '%s\n' "${summary[@]}"
printf '%-28s %3d:%02d  %s\n' "total" $((total / 60)) $((total % 60)) \
    "$([ $status -eq 0 ] && echo "everything passed" || echo "FAILED (exit code $status)")"
echo "(the output of each run of tests is kept in $logs/)"
exit $status
