#!/usr/bin/env bash
# The full soak run: 1,000 expansions (or $1) into a GTK window and xterm on a private Xvfb display,
# with the user's clipboard checked after each; prints the counts of garbled and lost expansions and
# of clipboards not restored. Builds ./build first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
python3 tests/e2e/xvfb_run.py --timeout 7200 -- \
    python3 tests/e2e/varnel_soak.py --varnel build/varnel --expansions "${1:-1000}"
