#!/usr/bin/env bash
# Builds Varnel for Windows (scripts/build-windows.sh) and runs its unit and widget suites under Wine
# on a private Xvfb display, with Qt's offscreen platform and the fake back end, as on Linux. Each
# run gets a fresh Wine prefix of its own, so the suites start from an empty user profile and leave
# nothing in the developer's. Prints one line per suite and a summary; exits non-zero when a suite
# failed. Options: --no-build runs what is built; further arguments select suites by name
# (e.g. tst_data_combo).
set -euo pipefail
repo_dir="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo_dir"
build_dir="${VARNEL_WIN_BUILD_DIR:-$repo_dir/build-windows}"
suite_timeout="${VARNEL_WIN_SUITE_TIMEOUT:-300}"

build=1
if [ "${1:-}" = "--no-build" ]; then build=0; shift; fi
[ "$build" = 1 ] && scripts/build-windows.sh

program_dir="$build_dir/Varnel"
log_dir="$build_dir/test-logs"
export WINEPREFIX="$build_dir/wine-tests"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX" "$log_dir"
mkdir -p "$log_dir"
wineboot --init >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine' /v Version /d win10 /f >/dev/null 2>&1
# The suites find the DLLs and plugins in the program folder, as varnel.exe does beside them. Wine
# 8 does not hand QT_* variables of the Linux environment to Windows programs: Qt's are set in the
# prefix's user environment instead.
WINEPATH="$(winepath -w "$program_dir")"
export WINEPATH
set_user_variable() { wine reg add 'HKCU\Environment' /v "$1" /d "$2" /f >/dev/null 2>&1; }
set_user_variable QT_QPA_PLATFORM offscreen
set_user_variable QT_PLUGIN_PATH "$WINEPATH"
wineserver -w

suites=()
for suite in "$build_dir"/tests/tst_*.exe; do
    name="$(basename "$suite" .exe)"
    if (($#)); then
        for wanted in "$@"; do [[ "$name" == *"$wanted"* ]] && suites+=("$suite"); done
    else
        suites+=("$suite")
    fi
done

passed=0 failed=0 skipped=0 failed_suites=()
started=$SECONDS
for suite in "${suites[@]}"; do
    name="$(basename "$suite" .exe)"
    log="$log_dir/$name.txt"
    code=0
    python3 tests/e2e/xvfb_run.py --timeout "$suite_timeout" -- \
        env LANG=C.UTF-8 wine "$suite" >"$log" 2>&1 || code=$?
    totals="$(grep -a '^Totals:' "$log" | tail -n1 | tr -d '\r')"
    read -r p f s < <(sed -E 's/Totals: ([0-9]+) passed, ([0-9]+) failed, ([0-9]+) skipped.*/\1 \2 \3/' <<<"${totals:-Totals: 0 passed, 0 failed, 0 skipped}")
    passed=$((passed + p)) failed=$((failed + f)) skipped=$((skipped + s))
    if [ "$code" -eq 0 ] && [ -n "$totals" ] && [ "$f" -eq 0 ]; then
        printf 'ok    %-40s %s\n' "$name" "${totals#Totals: }"
    else
        failed_suites+=("$name")
        printf 'FAIL  %-40s exit %s; %s (log: %s)\n' "$name" "$code" "${totals:-no totals}" "$log"
    fi
    wineserver -k 2>/dev/null || true
done
echo "Windows suites under Wine: ${#suites[@]} run, ${#failed_suites[@]} failed; cases: $passed passed," \
     "$failed failed, $skipped skipped; $((SECONDS - started)) s"
((${#failed_suites[@]} == 0))
