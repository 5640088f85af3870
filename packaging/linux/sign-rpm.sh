#!/usr/bin/env bash
# Signs RPM packages in place with a key from the packager's GnuPG keyring; the key itself never
# enters the repository. Usage: sign-rpm.sh KEY-NAME PACKAGE.rpm...
set -euo pipefail
key=$1
shift
# rpmsign looks for gpg2 by default; Debian's is gpg. Its notice about GPG_TTY is noise in a batch.
rpmsign --define "_gpg_name $key" --define "__gpg $(command -v gpg)" --addsign "$@" \
    2> >(grep -v 'GPG_TTY' >&2) >/dev/null
