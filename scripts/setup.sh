#!/usr/bin/env bash
# Installs what building, running and testing Varnel needs on Debian 12, and fetches the emoji
# data. Safe to run again: it installs only what is missing and keeps data already fetched.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    build-essential cmake ninja-build ccache pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    qt6-multimedia-dev qt6-svg-dev qt6-translations-l10n libgl-dev desktop-file-utils
    libx11-dev libx11-xcb-dev libxtst-dev libxkbcommon-dev libxkbcommon-x11-dev
    libxcb1-dev libxcb-xtest0-dev libxcb-record0-dev libxcb-keysyms1-dev libxcb-xkb-dev
    xvfb xdotool xterm xclip x11-utils x11-xkb-utils xfonts-base openbox trayer python3 python3-gi python3-xlib gir1.2-gtk-3.0 procps
    g++-mingw-w64-x86-64-posix clang libclang-rt-14-dev
)
# npm also comes with the machine's own Node.js; take Debian's only when there is none.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Emoji shortcodes: the npm package emojilib 2.4.0 (MIT), fetched, never committed.
emoji_dir=third_party_data/emojilib
if [ ! -s "$emoji_dir/emojis.json" ]; then
    rm -rf third_party_data/.emojilib-fetch
    mkdir -p third_party_data/.emojilib-fetch
    (cd third_party_data/.emojilib-fetch && npm pack --silent emojilib@2.4.0 >/dev/null && tar xzf emojilib-2.4.0.tgz)
    mkdir -p "$emoji_dir"
    cp third_party_data/.emojilib-fetch/package/emojis.json third_party_data/.emojilib-fetch/package/LICENSE "$emoji_dir/"
    rm -rf third_party_data/.emojilib-fetch
fi
