#!/usr/bin/env bash
# Sourced by the scripts that build Qt for another platform (Windows, the browser): fetches and
# unpacks the sources of the host's own Qt version into a cache folder shared by those builds.
# Sets: qt_cache, qt_upstream, qt_base_version, qt_svg_version. Defines: qt_base_source,
# qt_svg_source, each printing the folder of an unpacked source.

qt_cache=${RHEOSTAT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rheostat-windows}
qt_base_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
qt_svg_version=$(dpkg-query -W -f='${source:Version}' qt6-svg-dev)
qt_upstream=${qt_base_version%%+*}

# Qt SVG as Qt publishes it, for where Debian's source cannot be downloaded.
qt_svg_tarball_sha256=b7f5c33044bc14926e9d7f3de46591e84ea943bb937592a5258fdfbd7f392cc6

qt_as_root=()
if [ "$(id -u)" -ne 0 ]; then
    qt_as_root=(sudo)
fi

# apt-get source needs a deb-src entry for the archive the machine already installs from.
qt_add_deb_src() {
    local list=/etc/apt/sources.list.d/rheostat-deb-src
    local stanzas
    stanzas=$(cat /etc/apt/sources.list.d/{debian,ubuntu}.sources 2>/dev/null || true)
    if [ -n "$stanzas" ]; then
        echo "Adding the source archive to apt, as root: $list.sources" >&2
        sed 's/^Types:.*/Types: deb-src/' <<<"$stanzas" | "${qt_as_root[@]}" tee "$list.sources" >/dev/null
    else
        echo "Adding the source archive to apt, as root: $list.list" >&2
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            "${qt_as_root[@]}" tee "$list.list" >/dev/null
    fi
    "${qt_as_root[@]}" apt-get update -qq
}

# Moves the unpacked tree `from` to `to` in one step; a tree another build moved there first is
# as good, as both are the same source.
qt_move_into_place() { # from to
    mv -T "$1" "$2" 2>/dev/null || [ -d "$2" ]
}

# Prints the folder of Debian's unpacked source; fails, also where errors do not stop the
# caller, when the source cannot be had.
qt_debian_source() { # package version
    local dir=$qt_cache/src/$1-$2 fetch status=0
    if [ ! -d "$dir" ]; then
        mkdir -p "$qt_cache/src"
        apt-get source --print-uris -qq "$1=$2" >/dev/null 2>&1 || qt_add_deb_src
        # Each fetch has a folder of its own: the Windows and the browser builds may fetch the
        # same package at the same time.
        fetch=$(mktemp -d "$qt_cache/src/fetch-$1-XXXXXX") || return 1
        (cd "$fetch" && apt-get source -qq "$1=$2" >&2) &&
            qt_move_into_place "$(find "$fetch" -mindepth 1 -maxdepth 1 -type d)" "$dir" ||
            status=1
        rm -rf "$fetch"
        [ "$status" -eq 0 ] || return 1
    fi
    echo "$dir"
}

qt_base_source() {
    qt_debian_source qt6-base "$qt_base_version"
}

# Prints the path of Qt's own Qt SVG tarball of `version` that RHEOSTAT_QTSVG_SOURCE names: the
# tarball itself, or a folder holding it by its usual name. Fails with a message when there is
# none, or when its SHA-256 is not `sha256`.
qt_svg_tarball() { # version sha256
    local name=qtsvg-everywhere-src-$1.tar.xz tarball=${RHEOSTAT_QTSVG_SOURCE:-}
    if [ -d "$tarball" ]; then
        tarball=$tarball/$name
    fi
    if [ -z "$tarball" ] || [ ! -f "$tarball" ]; then
        echo "Set RHEOSTAT_QTSVG_SOURCE to $name from Qt's downloads, or to a folder" \
            "holding it." >&2
        return 1
    fi
    if ! echo "$2  $tarball" | sha256sum --check --status; then
        echo "$tarball is not Qt SVG $1: its SHA-256 is not $2." >&2
        return 1
    fi
    echo "$tarball"
}

# Unpacks Qt's Qt SVG tarball of `version` (qt_svg_tarball) into the folder `dir`, unless it is
# there already. Fails with a message when the tarball cannot be had.
qt_unpack_svg_tarball() { # version sha256 dir
    local dir=$3 tarball unpacked status=0
    [ -d "$dir" ] && return
    tarball=$(qt_svg_tarball "$1" "$2") || return 1
    mkdir -p "$(dirname "$dir")"
    unpacked=$(mktemp -d "$dir.XXXXXX") || return 1
    chmod 755 "$unpacked" # as a folder unpacked anywhere else, not mktemp's private one
    tar -xJf "$tarball" -C "$unpacked" --strip-components=1 &&
        qt_move_into_place "$unpacked" "$dir" || status=1
    rm -rf "$unpacked"
    return "$status"
}

# Debian's qt6-svg source, or else Qt's own tarball of the same upstream version. Fails with a
# message when neither is had.
qt_svg_source() {
    local dir
    if dir=$(qt_debian_source qt6-svg "$qt_svg_version"); then
        echo "$dir"
        return
    fi
    dir=$qt_cache/src/qtsvg-everywhere-src-$qt_upstream
    if ! qt_unpack_svg_tarball "$qt_upstream" "$qt_svg_tarball_sha256" "$dir"; then
        echo "(Debian's qt6-svg $qt_svg_version source could not be fetched either.)" >&2
        return 1
    fi
    echo "$dir"
}

# Builds into `prefix` what it lacks of the host's Qt version, qtbase first and then Qt SVG
# against it, with the caller's build_qtbase and build_qtsvg, each given the folder of its source.
# What was built is noted in the prefix, so that later runs reuse it.
qt_build_missing() { # prefix
    local record=$1/rheostat-qt.built src
    mkdir -p "$qt_cache"
    if ! grep -qxF "qt6-base $qt_base_version" "$record" 2>/dev/null; then
        src=$(qt_base_source)
        build_qtbase "$src"
        echo "qt6-base $qt_base_version" >"$record"
    fi
    if ! grep -qxF "qt6-svg $qt_svg_version" "$record" 2>/dev/null; then
        src=$(qt_svg_source)
        build_qtsvg "$src"
        echo "qt6-svg $qt_svg_version" >>"$record"
    fi
}
