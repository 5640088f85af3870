#!/usr/bin/env bash
# Makes the Debian and the RPM package from this build, unpacks each into a scratch root and checks
# what a user gets: the requirements, the files, the menu entry, the metainfo, the icons and a
# program that starts and quits.
# Usage: tst_package.sh CPACK CPackConfig.cmake
set -euo pipefail
cpack=$1
config=$2
id=ru.physlab.rheostat

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The packaging tools (rpm's database, rpmlint's spelling lists, gpg's keys) keep what they write
# in a home of the test's own; the packaged program starts in the home the test was given, which
# it must leave as it found it.
given_home=(env "HOME=$HOME")
for folder in XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME; do
    [ -z "${!folder:-}" ] || given_home+=("$folder=${!folder}")
done
export GNUPGHOME=$scratch/gnupg HOME=$scratch/home
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
mkdir -m 700 "$GNUPGHOME" "$HOME"

"$cpack" --config "$config" -B "$scratch" >"$scratch/cpack.log" 2>&1 || {
    cat "$scratch/cpack.log" >&2
    exit 1
}
package() {
    local found=("$scratch"/*."$1")
    [ -f "${found[0]}" ] || { echo "FAIL: cpack made no .$1" >&2; exit 1; }
    echo "${found[0]}"
}
deb=$(package deb)
rpm=$(package rpm)

# The Debian package depends on Debian's package names.
depends=$(dpkg-deb --field "$deb" Depends)
for name in libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation2; do
    grep -Eq "(^|, )$name( |,|$)" <<<"$depends" || fail "deb: Depends lacks $name: $depends"
done
[ "$(dpkg-deb --field "$deb" Recommends)" = qt6-wayland ] || fail "deb: does not recommend qt6-wayland"

# The RPM asks for the libraries themselves, in the form every RPM distribution provides them,
# and for a font with Arial's metrics by its fontconfig name; no package is named.
requires=$(rpm -qp --requires "$rpm" 2>/dev/null)
for library in libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6 libstdc++.so.6; do
    grep -Fqx "$library()(64bit)" <<<"$requires" || fail "rpm: Requires lacks $library()(64bit)"
done
if grep -Ev '^(rpmlib|rtld)\(|^[^ ()]+\.so[.0-9]*\(' <<<"$requires" >"$scratch/named"; then
    fail "rpm: Requires names packages: $(tr '\n' ' ' <"$scratch/named")"
fi
[ "$(rpm -qp --recommends "$rpm" 2>/dev/null)" = "font(liberationsans)
libQt6WaylandClient.so.6()(64bit)" ] ||
    fail "rpm: does not recommend font(liberationsans) and Qt's Wayland client"
field() { rpm -qp --queryformat "%{$1}" "$rpm" 2>/dev/null; }
for tag in SUMMARY DESCRIPTION LICENSE URL; do
    [ -n "$(field $tag)" ] && [ "$(field $tag)" != "(none)" ] || fail "rpm: no $tag"
done
rpm -qp --changelog "$rpm" 2>/dev/null | grep -q "$(field VERSION)-$(field RELEASE)" ||
    fail "rpm: the changelog has no entry for this version"

# The RPM owns its own files and no directory: those belong to the filesystem, the menu and the
# icon theme.
expected="/usr/bin/rheostat
/usr/share/applications/$id.desktop
/usr/share/icons/hicolor/48x48/apps/$id.png
/usr/share/icons/hicolor/scalable/apps/$id.svg
/usr/share/metainfo/$id.metainfo.xml"
owned=$(rpm -qlp "$rpm" 2>/dev/null | sort)
[ "$owned" = "$expected" ] || fail "rpm: owns $(tr '\n' ' ' <<<"$owned")"

# Signed as a packager would sign it, here with a key made for the test and trusted only in a
# scratch RPM database, the package passes rpmlint without errors.
echo "%_dbpath $scratch/rpmdb" >"$HOME/.rpmmacros"
gpg --batch --quiet --passphrase '' --quick-gen-key 'Package test <test@invalid>' ed25519 sign never 2>/dev/null
gpg --armor --export >"$scratch/key.asc"
rpm --initdb && rpm --import "$scratch/key.asc"
"$(dirname "$0")/../packaging/linux/sign-rpm.sh" 'Package test' "$rpm" || fail "rpm: signing failed"
rpmlint "$rpm" >"$scratch/rpmlint.log" 2>&1 || true
grep -q ' 0 errors' "$scratch/rpmlint.log" || { cat "$scratch/rpmlint.log" >&2; fail "rpmlint reports errors"; }

# What a user gets, from either package.
check_installed() {
    local kind=$1 root=$2
    local desktop=$root/usr/share/applications/$id.desktop
    local metainfo=$root/usr/share/metainfo/$id.metainfo.xml
    local png=$root/usr/share/icons/hicolor/48x48/apps/$id.png
    local svg=$root/usr/share/icons/hicolor/scalable/apps/$id.svg
    local program=$root/usr/bin/rheostat
    for file in "$desktop" "$metainfo" "$png" "$svg"; do
        [ -s "$file" ] || fail "$kind: not in the package: ${file#"$root"}"
    done
    [ -x "$program" ] || fail "$kind: not in the package: /usr/bin/rheostat"

    if [ -s "$desktop" ]; then
        desktop-file-validate "$desktop" || fail "$kind: desktop-file-validate rejects the menu entry"
        entry() { sed -n "s/^$1=//p" "$desktop"; }
        [ "$(entry Name)" = "Регулирование силы тока реостатом" ] || fail "$kind: menu entry Name: $(entry Name)"
        for category in Education Science Physics; do
            grep -q "\(^\|;\)$category;" <<<"$(entry Categories)" || fail "$kind: menu entry not under $category"
        done
        [ "$(entry Icon)" = "$id" ] || fail "$kind: menu entry Icon is $(entry Icon), the package ships $id"
        [ "$(entry Exec)" = rheostat ] || fail "$kind: menu entry Exec is $(entry Exec), not the packaged program"
    fi
    if [ -s "$metainfo" ]; then
        appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
            { cat "$scratch/appstream.log" >&2; fail "$kind: appstreamcli rejects the metainfo"; }
    fi
    if [ -s "$png" ]; then
        # IHDR: width and height (4 bytes each, big-endian), bit depth, colour type 2 = RGB, opaque.
        local header
        read -r -a header < <(od -An -tu1 -j16 -N10 "$png")
        local width=$(((header[2] << 8) + header[3])) height=$(((header[6] << 8) + header[7]))
        [ "$width"x"$height" = 48x48 ] || fail "$kind: the bitmap icon is ${width}x$height, not 48x48"
        [ "${header[9]}" = 2 ] || fail "$kind: the bitmap icon is not opaque RGB (colour type ${header[9]})"
    fi

    # No display here: the offscreen platform. Still running after 3 s counts as started; it must
    # then end on the termination request, as it does when the session ends.
    if [ -x "$program" ]; then
        local status=0
        QT_QPA_PLATFORM=offscreen "${given_home[@]}" timeout --kill-after=5 3 "$program" >"$scratch/run.log" 2>&1 || status=$?
        case $status in
        124) ;;
        137) fail "$kind: the packaged program did not quit when asked to" ;;
        *)
            cat "$scratch/run.log" >&2
            fail "$kind: the packaged program stopped by itself within 3 s (status $status)"
            ;;
        esac
    fi
}

dpkg-deb --extract "$deb" "$scratch/deb-root"
check_installed deb "$scratch/deb-root"
mkdir "$scratch/rpm-root"
(cd "$scratch/rpm-root" && rpm2cpio "$rpm" | cpio --extract --make-directories --quiet)
check_installed rpm "$scratch/rpm-root"

((failures == 0)) || exit 1
echo "$(basename "$deb"), $(basename "$rpm"): all checks passed"
