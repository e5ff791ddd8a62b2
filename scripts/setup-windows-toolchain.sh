#!/usr/bin/env bash
# Sets up everything the Windows build of Varnel needs on Debian 12: Wine, the mingw-w64 cross
# compilers, Qt 6.4.2 built for Windows from Debian's own qt6-base source, and a Wine prefix that
# reports Windows 10. Safe to run again: installed packages are kept, a finished Qt build is reused,
# and an interrupted Qt build continues where it stopped.
#
# Prints the Qt prefix on its last line. Environment:
#   VARNEL_WIN_CACHE   where Qt is built and installed (default ~/.cache/varnel)
#   VARNEL_WIN_JOBS    parallel compile jobs for Qt (default 2)
#   WINEPREFIX         the Wine prefix to prepare (default $VARNEL_WIN_CACHE/wine-prefix)
set -euo pipefail
repo_dir="$(cd "$(dirname "$0")/.." && pwd)"

qt_version=6.4.2
qt_source_package=qt6-base
cache_dir="${VARNEL_WIN_CACHE:-$HOME/.cache/varnel}"
jobs="${VARNEL_WIN_JOBS:-2}"
toolchain_file="$repo_dir/cmake/mingw-w64-x86_64.cmake"
patch_dir="$repo_dir/cmake/qt-patches"
export WINEPREFIX="${WINEPREFIX:-$cache_dir/wine-prefix}"

# Only the modules and features Varnel links; libraries Windows lacks are built from Qt's copies.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_dbus=OFF -DFEATURE_icu=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_opengl_dynamic=OFF -DFEATURE_direct2d=OFF -DFEATURE_tabletevent=OFF
)

log() { printf '== %s\n' "$*" >&2; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local packages=(wine wine64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
                    binutils-mingw-w64-x86-64 cmake ninja-build dpkg-dev xz-utils patch
                    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
                    qt6-svg-dev qt6-translations-l10n libgl-dev python3 xvfb xdotool)
    local missing=() package
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    if ((${#missing[@]})); then
        log "Installing: ${missing[*]}"
        as_root apt-get update -qq
        DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# The key names the version, the configure options, the patches and the toolchain file, so a change
# to any of them builds a fresh Qt beside the old one.
qt_key() {
    { echo "$qt_version"; printf '%s\n' "${qt_options[@]}"; cat "$toolchain_file" "$patch_dir"/*.patch; } |
        sha256sum | cut -c1-12
}

# Debian's source package, fetched with an apt configuration of our own: the system's sources and
# lists stay as they are.
fetch_qt_source() {
    local source_dir="$1" apt_dir="$cache_dir/apt"
    [ -f "$source_dir/.varnel-unpacked" ] && return
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/download" "$apt_dir/sources.list.d"
    local uri keyring
    uri=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    uri=${uri:-http://deb.debian.org/debian}
    keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    echo "deb-src [signed-by=$keyring] $uri bookworm main" >"$apt_dir/sources.list"
    cat >"$apt_dir/apt.conf" <<CONF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir";
Dir::Cache::archives "$apt_dir/archives";
APT::Sandbox::User "root";
CONF
    log "Fetching Debian's $qt_source_package source"
    APT_CONFIG="$apt_dir/apt.conf" apt-get update -qq
    (cd "$apt_dir/download" && APT_CONFIG="$apt_dir/apt.conf" apt-get source --download-only -qq "$qt_source_package")
    local tarball
    tarball=$(ls "$apt_dir/download/${qt_source_package}_${qt_version}"*.orig.tar.* | head -n1)
    rm -rf "$source_dir" && mkdir -p "$source_dir"
    tar -xf "$tarball" -C "$source_dir" --strip-components=1
    local patch_file
    for patch_file in "$patch_dir"/*.patch; do
        log "Applying $(basename "$patch_file")"
        patch -d "$source_dir" -p1 --forward --quiet <"$patch_file"
    done
    touch "$source_dir/.varnel-unpacked"
}

build_qt() {
    local prefix="$1" source_dir="$1.src" build_dir="$1.build"
    [ -f "$prefix/.varnel-complete" ] && return
    fetch_qt_source "$source_dir"
    # Configured only when the last configure did not finish: a build folder with build.ninja resumes.
    if [ ! -f "$build_dir/build.ninja" ]; then
        log "Configuring Qt $qt_version for Windows in $build_dir"
        cmake -G Ninja -S "$source_dir" -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" \
            -DCMAKE_INSTALL_PREFIX="$prefix" "${qt_options[@]}" >"$build_dir.configure.log" 2>&1 ||
            { tail -n 40 "$build_dir.configure.log" >&2; exit 1; }
    fi
    # Lowest priority: the cores are shared with other builds.
    log "Building Qt (log: $build_dir.log)"
    nice -n 19 cmake --build "$build_dir" --parallel "$jobs" >>"$build_dir.log" 2>&1 ||
        { tail -n 40 "$build_dir.log" >&2; exit 1; }
    nice -n 19 cmake --install "$build_dir" >>"$build_dir.log" 2>&1
    touch "$prefix/.varnel-complete"
}

# Wine 8 reports Windows 7 unless told otherwise; Varnel's back end is written for Windows 10.
prepare_wine_prefix() {
    if [ ! -f "$WINEPREFIX/.varnel-win10" ]; then
        log "Preparing the Wine prefix $WINEPREFIX"
        WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1
        WINEDEBUG=-all wine reg add 'HKCU\Software\Wine' /v Version /d win10 /f >/dev/null 2>&1
        wineserver -w
        touch "$WINEPREFIX/.varnel-win10"
    fi
}

main() {
    mkdir -p "$cache_dir"
    # One setup at a time: a second one (a build started meanwhile) waits for the first.
    exec 9>"$cache_dir/.setup.lock"
    flock -n 9 || { log "Waiting for another run of this script"; flock 9; }
    install_packages
    prepare_wine_prefix
    local prefix
    prefix="$cache_dir/qt-$qt_version-mingw-w64-$(qt_key)"
    build_qt "$prefix"
    echo "$prefix"
}

main "$@"
