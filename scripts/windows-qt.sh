#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own qtbase and Qt SVG sources, the same version as
# the host's Qt (whose moc, rcc and uic then serve the cross build), into a cache folder outside
# the clone, and prints that Qt's prefix. What is built already, at the right version, is reused.
# Needs the MinGW-w64 (POSIX) compiler, CMake, Ninja, dpkg-dev and the host's Qt development
# packages; scripts/windows.sh installs them.
set -euo pipefail
shopt -s inherit_errexit
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

cache=${RHEOSTAT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rheostat-windows}
base_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
svg_version=$(dpkg-query -W -f='${source:Version}' qt6-svg-dev)
upstream=${base_version%%+*}
prefix=$cache/qt-$upstream
built() { grep -qxF "$1" "$prefix/rheostat-qt.built" 2>/dev/null; }

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi

# apt-get source needs a deb-src entry for the archive the machine already installs from.
add_deb_src() {
    local list=/etc/apt/sources.list.d/rheostat-deb-src
    local stanzas
    stanzas=$(cat /etc/apt/sources.list.d/{debian,ubuntu}.sources 2>/dev/null || true)
    if [ -n "$stanzas" ]; then
        sed 's/^Types:.*/Types: deb-src/' <<<"$stanzas" | "${as_root[@]}" tee "$list.sources" >/dev/null
    else
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            "${as_root[@]}" tee "$list.list" >/dev/null
    fi
    "${as_root[@]}" apt-get update -qq
}

# Prints the folder of the unpacked source; fails, also where errors do not stop the script, when
# the source cannot be had.
fetch_source() { # package version
    local dir=$cache/src/$1-$2 fetch=$cache/src/fetch
    if [ ! -d "$dir" ]; then
        apt-get source --print-uris -qq "$1=$2" >/dev/null 2>&1 || add_deb_src
        rm -rf "$fetch" && mkdir -p "$fetch"
        (cd "$fetch" && apt-get source -qq "$1=$2" >&2) || return 1
        mv "$(find "$fetch" -mindepth 1 -maxdepth 1 -type d)" "$dir" || return 1
        rm -rf "$fetch"
    fi
    echo "$dir"
}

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

mkdir -p "$cache"
if ! built "qt6-base $base_version"; then
    base_src=$(fetch_source qt6-base "$base_version")
    build_qtbase "$base_src"
    echo "qt6-base $base_version" >"$prefix/rheostat-qt.built"
fi
# Qt SVG after qtbase, against it: the program draws its artwork at run time on scaled screens.
# Without it the program still builds, and stretches its pictures there instead.
if ! built "qt6-svg $svg_version"; then
    if svg_src=$(fetch_source qt6-svg "$svg_version"); then
        build_qtsvg "$svg_src"
        echo "qt6-svg $svg_version" >>"$prefix/rheostat-qt.built"
    else
        echo "WARNING: cannot fetch Debian's qt6-svg $svg_version source; the Windows program" \
            "will stretch its pictures on screens scaled other than 100 %" >&2
    fi
fi
echo "$prefix"
