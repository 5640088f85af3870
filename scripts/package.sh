#!/usr/bin/env bash
# Sets up what is missing, builds the release preset and makes the Debian and the RPM package in
# build/package. With RPM_SIGNING_KEY naming a key of the packager's GnuPG keyring, the RPM is
# signed with it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$top/scripts/setup.sh" release

out=$top/build/package
rm -f "$out"/*.deb "$out"/*.rpm
cpack --config "$top/build/release/CPackConfig.cmake" -B "$out" >/dev/null
if [ -n "${RPM_SIGNING_KEY:-}" ]; then
    "$top/packaging/linux/sign-rpm.sh" "$RPM_SIGNING_KEY" "$out"/*.rpm
else
    echo "The RPM is not signed: set RPM_SIGNING_KEY to sign it." >&2
fi
ls "$out"/*.deb "$out"/*.rpm
