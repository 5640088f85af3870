#!/usr/bin/env bash
# Installs, on Debian or Ubuntu, what the build and the tests need and any further packages
# named, only those missing, with apt-get (through sudo when not run as root).
# Usage: scripts/packages.sh [PACKAGE ...]
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-svg-dev libgl-dev libxcb1-dev qt6-translations-l10n
    fonts-liberation2 fonts-dejavu-core clang-format binaryen
    xvfb xauth openbox x11-utils
    at-spi2-core dbus-x11 python3-pyatspi xdotool orca speech-dispatcher locales
    weston qt6-wayland sway
    dpkg-dev desktop-file-utils appstream
    rpm rpm2cpio cpio rpmlint gnupg
    "$@"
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
