#!/usr/bin/env bash
# Builds Qt for WebAssembly (static, no threads) with Debian's emscripten, from Debian's own qtbase
# and Qt SVG sources of the host's Qt version (whose moc, rcc and uic then serve the cross build),
# into the cache folder of the Windows Qt, and prints that Qt's prefix. What is built already, at
# the right version, is reused. Where Debian's qt6-svg source cannot be downloaded,
# RHEOSTAT_QTSVG_SOURCE names Qt's own Qt SVG tarball of that version (scripts/qt-source.sh).
# Needs emscripten, CMake, Ninja, dpkg-dev and the host's Qt development packages;
# scripts/web.sh installs them. The environment the builds need: source scripts/web-env.sh.
set -euo pipefail
shopt -s inherit_errexit
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# shellcheck source=scripts/qt-source.sh
source "$top/scripts/qt-source.sh"
# shellcheck source=scripts/web-env.sh
source "$top/scripts/web-env.sh"
cache=$qt_cache
prefix=$cache/qt-$qt_upstream-wasm

# OpenGL stays on: the wasm platform plugin of this version composes its windows with WebGL.
# Threads are off, so the site needs no cross-origin isolation from the server that hosts it.
build_qtbase() { # source
    local src=$1
    cmake -S "$src" -B "$cache/build/wasm-qtbase" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$web_toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DFEATURE_thread=OFF -DFEATURE_testlib=OFF \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF \
        -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF -DFEATURE_zstd=OFF -DFEATURE_jpeg=OFF >&2
    cmake --build "$cache/build/wasm-qtbase" --parallel "$(nproc)" >&2
    cmake --install "$cache/build/wasm-qtbase" >&2
}

build_qtsvg() { # source
    local src=$1
    mkdir -p "$cache/build/wasm-qtsvg"
    # qt-configure-module configures into the working folder.
    (cd "$cache/build/wasm-qtsvg" && "$prefix/bin/qt-configure-module" "$src" -- \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$web_toolchain" >&2)
    cmake --build "$cache/build/wasm-qtsvg" --parallel "$(nproc)" >&2
    cmake --install "$cache/build/wasm-qtsvg" >&2
}

# Qt SVG after qtbase, against it: the program draws its artwork at run time on scaled screens.
qt_build_missing "$prefix"
echo "$prefix"
