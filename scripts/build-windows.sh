#!/usr/bin/env bash
# Builds Varnel for Windows from this tree with the mingw-w64 toolchain and the Qt that
# scripts/setup-windows-toolchain.sh builds (run first when its cache is missing, which takes long):
# build-windows/ holds varnel.exe and the test suites, build-windows/Varnel/ the program folder a
# Windows user gets (the executable, its DLLs and Qt plugins, translations and emoji data).
# Warnings are errors.
set -euo pipefail
repo_dir="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo_dir"
build_dir="${VARNEL_WIN_BUILD_DIR:-$repo_dir/build-windows}"
jobs="${VARNEL_WIN_JOBS:-2}"

qt_prefix="$(scripts/setup-windows-toolchain.sh | tail -n1)"

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$repo_dir/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$qt_prefix" -DQT_HOST_PATH=/usr \
    -DVARNEL_WARNINGS_AS_ERRORS=ON -DVARNEL_BUILD_BENCHMARKS=OFF >/dev/null
nice -n 5 cmake --build "$build_dir" --parallel "$jobs"

program_dir="$build_dir/Varnel"
mkdir -p "$program_dir"
cp -r "$build_dir/Translations" "$program_dir/"
[ -d "$build_dir/emojis" ] && cp -r "$build_dir/emojis" "$program_dir/"
# The C++ runtime DLLs of the compiler, and the threads library beside the mingw import libraries.
gcc_runtime_dir="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
python3 scripts/deploy_windows.py --dest "$program_dir" --qt "$qt_prefix" \
    --search "$gcc_runtime_dir" --search /usr/x86_64-w64-mingw32/lib \
    "$build_dir/varnel.exe"
