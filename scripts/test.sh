#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest (end-to-end tests included:
# they start an Xvfb display of their own).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
cd build
ctest --output-on-failure --timeout 600 "$@"
