#!/usr/bin/env bash
# Checks the packages that scripts/make-deb.sh built into FOLDER with lintian,
# down to its pedantic tags; any tag fails:
#   scripts/lintian-deb.sh FOLDER
# Two tags that say nothing against the packages are left out:
# appstream-metadata-validation-failed, where appstreamcli finds only the
# home page missing that no publisher named (ZOZEZ_HOMEPAGE, as for
# make-deb.sh), and out-of-date-standards-version: the packages follow the
# Policy of the oldest Debian release they are built on, and a newer
# release's lintian knows a newer one. lintian runs from inside the folder:
# it mangles a folder name beyond ASCII in the paths it takes from a
# .changes file.
set -euo pipefail

folder="${1:?usage: lintian-deb.sh FOLDER}"
cd "$folder"
suppressed=(out-of-date-standards-version)

# appstreamcli's verdict on the game package's metainfo: it fails, with no
# error and no warning but the missing home page.
only_the_homepage_missing() {
  local metainfo verdict status=0
  [[ -z "${ZOZEZ_HOMEPAGE:-}" ]] && command -v appstreamcli >/dev/null || return 1
  metainfo="$(mktemp --suffix=.metainfo.xml)"
  dpkg-deb --fsys-tarfile zozez_*.deb |
    tar -x -O --wildcards './usr/share/metainfo/*.metainfo.xml' >"$metainfo"
  verdict="$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1)" || status=$?
  rm -f "$metainfo"
  [[ $status -ne 0 ]] && grep -q 'Validation failed' <<<"$verdict" || return 1
  ! grep -E '^(E|W): ' <<<"$verdict" | grep -v -q ' url-homepage-missing'
}
if only_the_homepage_missing; then suppressed+=(appstream-metadata-validation-failed); fi

lintian -I --pedantic --fail-on error,warning,info,pedantic \
  --suppress-tags "$(IFS=,; echo "${suppressed[*]}")" zozez_*.changes
