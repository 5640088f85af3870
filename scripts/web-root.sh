#!/usr/bin/env bash
# Runs a command inside a Debian 13 (trixie) root, where the browser build's Qt 6.8 and the
# programs against it are built: Debian 12 has neither that Qt for the host's tools nor an
# emscripten new enough for it. The root is made with debootstrap from the archive the host's apt
# installs from, in the cache folder of the Windows Qt, with emscripten, Qt's development packages,
# CMake, Ninja, dpkg-dev and xz-utils, and what the program's own build needs (no recommends), and
# a deb-src entry. A root that is missing, or whose debootstrap was cut short, is made again; one
# that lacks a package (a cut-short install, a longer list) gets it.
# For the command alone, /proc, /dev, /dev/pts and /sys are mounted into the root, and so are the
# clone and each FOLDER, each at its own path; they live in a mount namespace of this script's
# own and are unmounted on every exit, so that none is ever left behind.
# Usage: scripts/web-root.sh [--bind FOLDER]... [COMMAND [ARG...]]
#        with no command: makes the root where needed and prints its folder
# Needs root (through sudo otherwise) and debootstrap, which it installs (scripts/packages.sh).
set -euo pipefail
shopt -s inherit_errexit
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$top/scripts/packages.sh" debootstrap >&2
# shellcheck source=scripts/qt-source.sh
source "$top/scripts/qt-source.sh"
if [ "$(id -u)" -ne 0 ]; then
    exec sudo RHEOSTAT_WINDOWS_CACHE="$qt_cache" "$0" "$@"
fi
if [ -z "${RHEOSTAT_WEB_ROOT_NAMESPACE:-}" ]; then
    exec env RHEOSTAT_WEB_ROOT_NAMESPACE=1 unshare --mount --propagation private "$0" "$@"
fi
unset RHEOSTAT_WEB_ROOT_NAMESPACE

suite=trixie
root=$qt_cache/$suite-root
packages=(
    # Qt for the browser, built with the root's own Qt's tools
    emscripten qt6-base-dev qt6-base-dev-tools cmake ninja-build dpkg-dev xz-utils
    # the program: its build-time tools built natively, Qt's Russian texts, the fonts it carries
    # and cuts down, the site's precompressed files
    g++ qt6-svg-dev qt6-translations-l10n fonts-liberation fonttools brotli
)

# The URI of the Debian archive that the host's apt installs its own release from.
host_mirror() {
    local release mirror
    release=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mirror=$(awk -v suite="$release" 'BEGIN { RS = "" }
        $0 ~ "(^|\n)Types:[^\n]* deb( |\n|$)" && $0 ~ "(^|\n)Suites:[^\n]* " suite "( |\n|$)" {
            match($0, "(^|\n)URIs: *[^ \n]+"); uri = substr($0, RSTART, RLENGTH)
            sub(/.*URIs: */, "", uri); print uri; exit
        }' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
    if [ -z "$mirror" ] && [ -f /etc/apt/sources.list ]; then
        mirror=$(sed -E 's/\[[^]]*\] *//' /etc/apt/sources.list |
            awk -v suite="$release" '$1 == "deb" && $3 == suite { print $2; exit }')
    fi
    if [ -z "$mirror" ]; then
        echo "The host's apt sources name no Debian archive of $release" >&2
        exit 1
    fi
    echo "$mirror"
}

mounts=()
# Unmounts, last first, what mount_into mounted; what is still busy is detached all the same.
unmount_all() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount --lazy "${mounts[i]}"
    done
    mounts=()
}
trap unmount_all EXIT
trap 'exit 1' INT TERM HUP # an exit all the same, once the command in the root has ended

mount_into() { # dir target mount-argument...
    mkdir -p "$1$2"
    mount "${@:3}" "$1$2"
    mounts+=("$1$2")
}

binds=()
# Runs `command` chrooted into `dir`, with the kernel's file systems and the folders of `binds`
# mounted.
run_in() { # dir command...
    local dir=$1 folder status=0
    mount_into "$dir" /proc -t proc proc
    mount_into "$dir" /dev --bind /dev
    mount_into "$dir" /dev/pts --bind /dev/pts
    mount_into "$dir" /sys --bind /sys
    for folder in "${binds[@]}"; do
        mount_into "$dir" "$folder" --bind "$folder"
    done
    chroot "$dir" "${@:2}" || status=$?
    unmount_all
    return "$status"
}

# Whether every package is installed in the root.
has_packages() {
    local installed
    installed=$(chroot "$root" dpkg-query -W -f='${db:Status-Abbrev}\n' "${packages[@]}" \
        2>/dev/null | grep -c '^ii') || true
    [ "$installed" -eq "${#packages[@]}" ]
}

# Removes `dir`, refusing where something is mounted in it (another machine's session, say).
remove_root() { # dir
    if awk -v dir="$1/" 'index($5 "/", dir) == 1 { found = 1 } END { exit !found }' \
        /proc/self/mountinfo; then
        echo "Something is mounted inside $1: it is left alone" >&2
        exit 1
    fi
    rm -rf "$1"
}

# Makes the root in a folder beside its place and moves it there once debootstrap is done.
make_root() {
    local part=$root.part mirror
    mirror=$(host_mirror)
    remove_root "$part"
    remove_root "$root"
    echo "Making a Debian $suite root from $mirror: $root" >&2
    debootstrap --variant=minbase --include=ca-certificates "$suite" "$part" "$mirror" >&2
    printf 'deb %s %s main\ndeb-src %s %s main\n' "$mirror" "$suite" "$mirror" "$suite" \
        >"$part/etc/apt/sources.list"
    echo "$suite" >"$part/etc/rheostat-root"
    mv -T "$part" "$root"
}

# Installs the packages, first finishing what an install cut short had begun.
install_packages() {
    run_in "$root" dpkg --configure -a >&2
    run_in "$root" apt-get update -q >&2
    run_in "$root" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${packages[@]}" >&2
    run_in "$root" apt-get clean
}

# One run makes the root while no other uses it; runs that use it may share it.
mkdir -p "$qt_cache"
exec {lock}>"$root.lock"
flock "$lock"
[ "$(cat "$root/etc/rheostat-root" 2>/dev/null)" = "$suite" ] || make_root
has_packages || install_packages
flock --shared "$lock"

if [ $# -eq 0 ]; then
    echo "$root"
    exit
fi
binds=("$top")
while [ "${1:-}" = --bind ]; do
    binds+=("$(realpath "$2")")
    shift 2
done
run_in "$root" "$@"
