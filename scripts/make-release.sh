#!/usr/bin/env bash
# Makes a release of the checked-out commit: the upstream tarball, the two
# Debian packages, the Windows zip and installer and the browser page's zip,
# side by side in OUTPUT/zozez-VERSION/ with their SHA256SUMS:
#   scripts/make-release.sh [OUTPUT]        (build-release by default)
# Every file is made so that the same commit gives the same bytes wherever
# and whenever it is built (scripts/check-release.sh makes two and compares).
# The builds use this checkout's folders (build-deb, build-win, build-web, or
# DEB_DIR, WIN_DIR, WEB_DIR), so that a second release reuses them.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
output="$(realpath -m "${1:-$root/build-release}")"
deb_dir="$(realpath -m "${DEB_DIR:-$root/build-deb}")"
win_dir="$(realpath -m "${WIN_DIR:-$root/build-win}")"
web_dir="$(realpath -m "${WEB_DIR:-$root/build-web}")"
version="$(sed -n 's/^project(Zozez VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
release="$output/zozez-$version"

cd "$root"
if [[ -n "$(git status --porcelain --untracked-files=normal)" ]]; then
  echo "make-release.sh: the worktree has changes that are not committed; a release is" \
    "made from a commit (commit or stash them first)" >&2
  exit 1
fi
# Every date the builds would take from the clock: the commit's.
SOURCE_DATE_EPOCH="$(git log -1 --format=%ct)"
export SOURCE_DATE_EPOCH

rm -rf "$release"
mkdir -p "$release"
"$root/scripts/make-dist.sh" "$release" >/dev/null
"$root/scripts/make-deb.sh" "$deb_dir"
cp "$deb_dir/zozez_$version-1_$(dpkg --print-architecture).deb" \
  "$deb_dir/zozez-data_$version-1_all.deb" "$release"/
"$root/scripts/build-windows.sh" "$win_dir"
cp "$win_dir/zozez-$version-windows-x64.zip" "$win_dir/zozez-$version-setup.exe" "$release"/
# The page alone in a folder, zipped as game hosting sites take it.
"$root/scripts/build-web.sh" "$web_dir"
cp "$web_dir/zozez-$version-web.zip" "$release"/
(cd "$release" && LC_ALL=C ls | grep -v '^SHA256SUMS$' | xargs sha256sum >SHA256SUMS)
echo "The release of $(git rev-parse --short HEAD) in $release:"
cat "$release/SHA256SUMS"
