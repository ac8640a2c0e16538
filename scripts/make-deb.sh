#!/usr/bin/env bash
# Builds the Debian package from a clean copy of the source tree:
#   scripts/make-deb.sh OUTPUT_FOLDER
# The copy keeps the worktree free of dpkg-buildpackage's files; the package's
# version and date come from CMakeLists.txt, where they are kept.
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
output="$(mkdir -p "${1:?usage: make-deb.sh OUTPUT_FOLDER}" && cd "$1" && pwd)"
version="$(sed -n 's/^project(Zozez VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")"
release_date="$(sed -n 's/^set(ZOZEZ_RELEASE_DATE \([0-9-]*\))/\1/p' "$source_dir/CMakeLists.txt")"
if [[ -z "$version" || -z "$release_date" ]]; then
  echo "make-deb.sh: no version or release date in $source_dir/CMakeLists.txt" >&2
  exit 1
fi
copy="$output/src/zozez-$version"

copy_source() {
  rm -rf "$output/src"
  mkdir -p "$copy"
  if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
      xargs -0 -I{} sh -c 'test -e "{}" && printf "%s\0" "{}"' |
      tar --null -T - -cf -) | tar -xf - -C "$copy"
  else
    tar -C "$source_dir" --exclude='./build*' --exclude='./obj-*' -cf - . | tar -xf - -C "$copy"
  fi
}

write_changelog() {
  cat >"$copy/debian/changelog" <<CHANGES
zozez ($version) unstable; urgency=medium

  * Release $version; CHANGELOG.md lists its changes.

 -- Team Zozez <zozez@example.org>  $(LC_ALL=C date -u -R -d "$release_date 12:00")
CHANGES
}

build_package() {
  # Called from make or ctest: their job server is not ours to share.
  unset MAKEFLAGS MFLAGS MAKELEVEL
  (cd "$copy" && DEB_BUILD_OPTIONS="parallel=${JOBS:-4}" dpkg-buildpackage -b -us -uc)
  mv "$output"/src/zozez_"$version"_*.deb "$output"/
  rm -f "$output"/zozez.deb
  ln -s "$(basename "$output"/zozez_"$version"_*.deb)" "$output"/zozez.deb
}

copy_source
write_changelog
build_package
echo "Built $output/$(readlink "$output/zozez.deb")"
