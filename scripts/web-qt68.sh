#!/usr/bin/env bash
# Builds Qt 6.8 for WebAssembly (static, no threads, optimised for size) inside the Debian 13 root
# of scripts/web-root.sh, with that root's emscripten and its Qt, whose moc, rcc and uic serve the
# cross build: qtbase from Debian 13's own source, then Qt SVG from Qt's own tarball that
# RHEOSTAT_QTSVG_SOURCE names (the tarball, or a folder holding it by its usual name), checked by
# its SHA-256. Into a prefix in the cache folder of the Windows Qt, named by this recipe, and
# prints that prefix; what is built already is reused.
# The prefix names the root's /usr as its host Qt, so programs are built against it inside the
# root, with EMSDK at every configure and build, and with the plugins that Debian's Qt would
# otherwise leave out:
#   scripts/web-root.sh --bind PREFIX env EMSDK=/usr/share/emscripten PREFIX/bin/qt-cmake \
#       -S SOURCE -B BUILD -G Ninja -DCMAKE_BUILD_TYPE=Release -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF
# Usage: scripts/web-qt68.sh
# Needs what scripts/web-root.sh needs, and the tarball of Qt SVG 6.8.0.
set -euo pipefail
shopt -s inherit_errexit
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

root=$("$top/scripts/web-root.sh")
# shellcheck source=scripts/qt-source.sh
source "$top/scripts/qt-source.sh"
cache=$qt_cache
root_version() { # package
    dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${source:Version}' "$1"
}
base_version=$(root_version qt6-base-dev)
upstream=${base_version%%+*}
# What qtbase is built from and with: another Qt or emscripten in the root builds it again.
base_built="qt6-base $base_version, emscripten $(root_version emscripten)"
# Debian 13's qt6-svg source does not download here (404); Qt's own is of the same minor release.
svg_version=6.8.0
svg_sha256=1e13f3dfaefa4ca8e7f77edd2b6fe34e79f2cbb8ff182d7cfc55f11afa8bd865
# Changes to Qt's source for the browser, each a patch saying what it mends.
shopt -s nullglob
patches=("$top"/scripts/patches/qtbase-*.patch)
shopt -u nullglob
# A Qt of each build recipe: a change to this script or to a patch builds a Qt of its own.
recipe=$(cat "${BASH_SOURCE[0]}" "${patches[@]}" | sha256sum | cut -c1-10)
prefix=$cache/qt-$upstream-wasm-$recipe
built=$prefix/rheostat-qt.built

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

# Runs `command` in the root, the prefix and the `folder` mounted (the clone at least), with the
# SDK that Qt's configure looks for: Debian's emscripten, whose .emscripten lies there.
in_root() { # folder command...
    "$top/scripts/web-root.sh" --bind "$prefix" --bind "$1" \
        env EMSDK=/usr/share/emscripten "${@:2}" >&2
}

# Runs `command` and says how long it took.
timed() { # what command...
    local start=$SECONDS
    "${@:2}"
    echo "$1: $((SECONDS - start)) s" >&2
}

# Debian's qtbase source of the root's Qt with the patches applied, made in the root once; the
# source and the build of a former recipe go. Where a patch does not apply, exactly, the build stops.
qtbase_source() {
    local src=/usr/src/qtbase-$upstream-$recipe
    if [ ! -d "$root$src" ]; then
        in_root "$top" sh -ec "rm -rf /usr/src/qtbase-* /var/cache/rheostat/qtbase-*
            mkdir $src.part && cd $src.part
            apt-get source -q qt6-base=$base_version
            for patch; do patch -d qt6-base-*/ -p1 --forward --batch --fuzz=0 -i \"\$patch\"; done
            mv -T qt6-base-*/ $src && cd / && rm -rf $src.part" sh "${patches[@]}"
    fi
    echo "$src"
}

# OpenGL stays on: the wasm platform plugin draws its windows with WebGL.
# Threads are off, so the site needs no cross-origin isolation from the server that hosts it.
# Qt's modules keep Qt's own exception settings: the program's handlers and its notify(), built
# with exceptions, throw and catch across them.
build_qtbase() {
    local src build=/var/cache/rheostat/qtbase-$recipe feature features=()
    src=$(qtbase_source)
    for feature in "${unused_features[@]}"; do
        features+=("-DFEATURE_$feature=OFF")
    done
    timed "qtbase configured" in_root "$top" cmake -S "$src" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
        -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=ON \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF "${features[@]}"
    timed "qtbase built" in_root "$top" cmake --build "$build" --parallel "$(nproc)"
    in_root "$top" cmake --install "$build"
    echo "$base_built" >"$built"
}

# Qt SVG after qtbase, against it: the program draws its artwork at run time on scaled screens.
build_qtsvg() {
    local src=$cache/src/qtsvg-everywhere-src-$svg_version build=/var/cache/rheostat/qtsvg
    qt_unpack_svg_tarball "$svg_version" "$svg_sha256" "$src"
    # qt-configure-module configures into the working folder.
    timed "Qt SVG configured" in_root "$src" sh -ec "rm -rf $build && mkdir -p $build && cd $build
        $prefix/bin/qt-configure-module $src -- -G Ninja"
    timed "Qt SVG built" in_root "$src" cmake --build "$build" --parallel "$(nproc)"
    in_root "$src" cmake --install "$build"
    echo "qtsvg $svg_version" >>"$built"
}

mkdir -p "$prefix"
# One build into the prefix at a time.
exec {lock}>"$prefix.lock"
flock "$lock"
grep -qxF "$base_built" "$built" 2>/dev/null || build_qtbase
grep -qxF "qtsvg $svg_version" "$built" 2>/dev/null || build_qtsvg
echo "$prefix"
