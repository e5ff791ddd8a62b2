#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest (end-to-end tests and the
# short soak included: they start an Xvfb display of their own), then the sanitizer suite
# (scripts/sanitize.sh: the unit tests and the fuzz targets built with AddressSanitizer and
# UndefinedBehaviorSanitizer in ./build-sanitize; VARNEL_SANITIZER_SUITE=0 leaves it out).
# Arguments go to the first CTest run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
status=0
(cd build && ctest --output-on-failure --timeout 600 "$@") || status=$?
if [ "${VARNEL_SANITIZER_SUITE:-1}" != "0" ]; then
    scripts/sanitize.sh || status=$?
fi
exit $status
