#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own qtbase and Qt SVG sources, the same version as
# the host's Qt (whose moc, rcc and uic then serve the cross build), into a cache folder outside
# the clone, and prints that Qt's prefix. What is built already, at the right version, is reused.
# Where Debian's qt6-svg source cannot be downloaded, RHEOSTAT_QTSVG_SOURCE names Qt's own Qt SVG
# tarball of that version (scripts/qt-source.sh). Needs the MinGW-w64 (POSIX) compiler, CMake,
# Ninja, dpkg-dev and the host's Qt development packages; scripts/windows.sh installs them.
set -euo pipefail
shopt -s inherit_errexit
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# shellcheck source=scripts/qt-source.sh
source "$top/scripts/qt-source.sh"
cache=$qt_cache
prefix=$cache/qt-$qt_upstream

# Tablet support is off because Debian's source lacks wintab; OpenGL stays on because the
# Windows platform plugin of this version does not compile without it.
build_qtbase() { # source
    local src=$1
    # Qt's own toolchain file chains to this one by its path, so it lives beside the Qt it built.
    cp "$top/cmake/mingw-w64-x86_64.cmake" "$cache/mingw-w64-x86_64.cmake"
    cmake -S "$src" -B "$cache/build/qtbase" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$cache/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DFEATURE_tabletevent=OFF \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_vulkan=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF \
        -DFEATURE_system_zlib=OFF -DINPUT_openssl=no >&2
    cmake --build "$cache/build/qtbase" --parallel "$(nproc)" >&2
    cmake --install "$cache/build/qtbase" >&2
}

build_qtsvg() { # source
    local src=$1
    "$prefix/bin/qt-cmake" -S "$src" -B "$cache/build/qtsvg" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF >&2
    cmake --build "$cache/build/qtsvg" --parallel "$(nproc)" >&2
    cmake --install "$cache/build/qtsvg" >&2
}

# Qt SVG after qtbase, against it: the program draws its artwork at run time on scaled screens.
# A Qt built before gets Qt SVG added, without building qtbase again.
qt_build_missing "$prefix"
echo "$prefix"
