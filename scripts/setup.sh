#!/usr/bin/env bash
# Installs what the build and the tests need on Debian or Ubuntu (only what is missing), then
# configures and builds one preset. Usage: scripts/setup.sh [preset], default "debug".
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev qt6-translations-l10n
    fonts-liberation2 fonts-dejavu-core clang-format
    xvfb xauth openbox x11-utils
    dpkg-dev desktop-file-utils appstream
    rpm rpm2cpio cpio rpmlint gnupg
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:-debug}
cd "$top"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
