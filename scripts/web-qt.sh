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
# Qt optimised for size (-Os), the smallest download, unless RHEOSTAT_WEB_QT_OPTIMIZE=speed asks
# for Qt's own level (to measure one against the other).
optimize=${RHEOSTAT_WEB_QT_OPTIMIZE:-size}
case $optimize in
size) optimize_size=ON ;;
speed) optimize_size=OFF ;;
*) echo "RHEOSTAT_WEB_QT_OPTIMIZE is size or speed, not $optimize" >&2 && exit 2 ;;
esac
# A Qt of each build recipe: a change to this script or to the level builds a Qt of its own.
recipe=$( (cat "${BASH_SOURCE[0]}"; echo "$optimize") | sha256sum | cut -c1-10)
prefix=$cache/qt-$qt_upstream-wasm-$recipe

# What the program never uses, left out of the download. Qt needs the rest: drag and drop (the
# answer fields' text) needs the XPM format, the scroll bar (message boxes) the slider, and the
# widgets' module header the file system model.
unused_features=(
    thread testlib sql network dbus concurrent printsupport xml zstd jpeg
    gif ico movie pdf picture imageformat_bmp imageformat_ppm imageformat_xbm
    textodfwriter textmarkdownreader textmarkdownwriter sessionmanager systemtrayicon
    undocommand undostack undogroup
    graphicsview textbrowser splitter formlayout tabbar tabwidget spinbox datetimeedit
    calendarwidget dial lcdnumber dockwidget mdiarea toolbox statusbar
    keysequenceedit colordialog filedialog fontdialog progressdialog inputdialog errormessage
    wizard columnview tableview treeview treewidget tablewidget datawidgetmapper undoview
    fontcombobox commandlinkbutton splashscreen syntaxhighlighter
)

# Debian's qtbase, with three changes for the browser, in a folder of its own (hard links, so the
# source shared with the Windows build is never written to):
#  - exceptions on in every module, and caught in the programs built against it, so that an error
#    escaping a handler unwinds through Qt's frames, destructors and all, to the handler that
#    shows it;
#  - no optimisation level forced on every module and program: the build's own is used;
#  - no fonts of Qt's own: the program carries the fonts it shows.
patched_qtbase() { # source
    # The patched tree is named by this function's own text: a changed patch starts afresh.
    local patch
    patch=$(declare -f patched_qtbase | sha256sum | cut -c1-10)
    local src=$1 dir=$cache/src/wasm-$(basename "$1")-$patch
    if [ ! -f "$dir/.patched" ]; then
        rm -rf "$dir" && cp -al "$src" "$dir"
        # sed -i writes a new file, which breaks the hard link to the shared one.
        sed -i -e 's/set(_defs "QT_NO_EXCEPTIONS")/set(_defs "")/' \
            -e 's/set(_flag "-fno-exceptions")/set(_flag "-fexceptions")/' \
            "$dir/cmake/QtFlagHandlingHelpers.cmake"
        sed -i -e 's/set(disable_exceptions_catching 1)/set(disable_exceptions_catching 0)/' \
            -e 's/INTERFACE -O2 -msimd128/INTERFACE -msimd128/' "$dir/cmake/QtWasmHelpers.cmake"
        sed -i '/src\/3rdparty\/wasm\/.*\.ttf"$/d' "$dir/src/plugins/platforms/wasm/CMakeLists.txt"
        # Each change is known by what it took away, which only the unpatched files hold.
        patched_away 'QT_NO_EXCEPTIONS\|-fno-exceptions' "$dir/cmake/QtFlagHandlingHelpers.cmake"
        patched_away 'disable_exceptions_catching 1\|INTERFACE -O2' "$dir/cmake/QtWasmHelpers.cmake"
        patched_away 'wasm/.*\.ttf' "$dir/src/plugins/platforms/wasm/CMakeLists.txt"
        touch "$dir/.patched"
    fi
    echo "$dir"
}

# Stops the build where a patch left `pattern` in `file`: Qt's source changed under the patch.
patched_away() { # pattern file
    if grep -q "$1" "$2"; then
        echo "Patching Qt for the browser failed: $2 still holds $(grep -m1 "$1" "$2")" >&2
        exit 1
    fi
}

# OpenGL stays on: the wasm platform plugin of this version composes its windows with WebGL.
# Threads are off, so the site needs no cross-origin isolation from the server that hosts it.
build_qtbase() { # source
    local src feature features=()
    src=$(patched_qtbase "$1")
    for feature in "${unused_features[@]}"; do
        features+=("-DFEATURE_$feature=OFF")
    done
    # One build folder for each level: a changed recipe builds again only what it changes. The
    # features are those of this recipe alone, not those a former one left in the cache.
    rm -f "$cache/build/wasm-qtbase-$optimize/CMakeCache.txt"
    cmake -S "$src" -B "$cache/build/wasm-qtbase-$optimize" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$web_toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=$optimize_size \
        -DCMAKE_CXX_FLAGS=-fexceptions \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        "${features[@]}" >&2
    cmake --build "$cache/build/wasm-qtbase-$optimize" --parallel "$(nproc)" >&2
    cmake --install "$cache/build/wasm-qtbase-$optimize" >&2
}

build_qtsvg() { # source
    local src=$1
    local build=$cache/build/wasm-qtsvg-$recipe
    rm -rf "$build" && mkdir -p "$build"
    # qt-configure-module configures into the working folder.
    (cd "$build" && "$prefix/bin/qt-configure-module" "$src" -- \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$web_toolchain" -DCMAKE_CXX_FLAGS=-fexceptions >&2)
    cmake --build "$build" --parallel "$(nproc)" >&2
    cmake --install "$build" >&2
}

# Qt SVG after qtbase, against it: the program draws its artwork at run time on scaled screens.
qt_build_missing "$prefix"
echo "$prefix"
