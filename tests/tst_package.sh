#!/usr/bin/env bash
# Makes the Debian package from this build, unpacks it into a scratch root and checks what a user
# gets: the Depends, the menu entry, the metainfo, the icons and a program that starts and quits.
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

"$cpack" --config "$config" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1 || {
    cat "$scratch/cpack.log" >&2
    exit 1
}
debs=("$scratch"/*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: cpack made no .deb" >&2; exit 1; }
deb=${debs[0]}

depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation2; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

root=$scratch/root
dpkg-deb --extract "$deb" "$root"
desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
png=$root/usr/share/icons/hicolor/48x48/apps/$id.png
svg=$root/usr/share/icons/hicolor/scalable/apps/$id.svg
program=$root/usr/bin/rheostat
for file in "$desktop" "$metainfo" "$png" "$svg"; do
    [ -s "$file" ] || fail "not in the package: ${file#"$root"}"
done
[ -x "$program" ] || fail "not in the package: /usr/bin/rheostat"

if [ -s "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the menu entry"
    entry() { sed -n "s/^$1=//p" "$desktop"; }
    [ "$(entry Name)" = "Регулирование силы тока реостатом" ] || fail "menu entry Name: $(entry Name)"
    for category in Education Science Physics; do
        grep -q "\(^\|;\)$category;" <<<"$(entry Categories)" || fail "menu entry not under $category"
    done
    [ "$(entry Icon)" = "$id" ] || fail "menu entry Icon is $(entry Icon), the package ships $id"
    [ "$(entry Exec)" = rheostat ] || fail "menu entry Exec is $(entry Exec), not the packaged program"
fi
if [ -s "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
        { cat "$scratch/appstream.log" >&2; fail "appstreamcli rejects the metainfo"; }
fi
if [ -s "$png" ]; then
    # IHDR: width and height (4 bytes each, big-endian), bit depth, colour type 2 = RGB, opaque.
    read -r -a header < <(od -An -tu1 -j16 -N10 "$png")
    width=$(((header[2] << 8) + header[3]))
    height=$(((header[6] << 8) + header[7]))
    [ "$width"x"$height" = 48x48 ] || fail "the bitmap icon is ${width}x$height, not 48x48"
    [ "${header[9]}" = 2 ] || fail "the bitmap icon is not opaque RGB (colour type ${header[9]})"
fi

# No display here: the offscreen platform. Still running after 3 s counts as started; it must then
# end on the termination request, as it does when the session ends.
if [ -x "$program" ]; then
    status=0
    QT_QPA_PLATFORM=offscreen timeout --kill-after=5 3 "$program" >"$scratch/run.log" 2>&1 || status=$?
    case $status in
    124) ;;
    137) fail "the packaged program did not quit when asked to" ;;
    *)
        cat "$scratch/run.log" >&2
        fail "the packaged program stopped by itself within 3 s (status $status)"
        ;;
    esac
fi

((failures == 0)) || exit 1
echo "$(basename "$deb"): all checks passed"
