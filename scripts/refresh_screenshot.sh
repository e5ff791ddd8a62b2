#!/usr/bin/env bash
# Takes the README's picture again: the main window with the picker open, drawn by the screenshot
# test on a private X display, stored as docs/images/main-window.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
python3 tests/e2e/xvfb_run.py --timeout 120 -- build/tests/e2e/tst_x11_screenshots mainWindowWithPicker
mkdir -p docs/images
cp build/screenshots/readme-main-window.png docs/images/main-window.png
echo "docs/images/main-window.png updated"
