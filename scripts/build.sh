#!/usr/bin/env bash
# Configures and builds Varnel in ./build (warnings are errors when CI=true).
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNEL_WARNINGS_AS_ERRORS=$werror >/dev/null
cmake --build build --parallel "$(nproc)"
