#!/usr/bin/env bash
# Builds the Debian packages zozez and zozez-data from a clean copy of the
# source tree, and puts them with their .changes, .buildinfo and the debug
# symbols' package into the output folder:
#   scripts/make-deb.sh OUTPUT_FOLDER
# The copy keeps the worktree free of dpkg-buildpackage's files.
#
# Whoever publishes the packages names themselves through the environment;
# a field left empty stays out of the packages:
#   ZOZEZ_MAINTAINER           "Name <address>" for the Maintainer field
#   ZOZEZ_HOMEPAGE             the Homepage field and the metainfo's home page
#   ZOZEZ_SOURCE_URL           where the source is published (debian/copyright)
#   ZOZEZ_SCREENSHOT_BASE_URL  the metainfo's screenshots (CMake reads it)
#   ZOZEZ_APP_ID               the desktop entry's and metainfo's id (CMake)
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
output="$(mkdir -p "${1:?usage: make-deb.sh OUTPUT_FOLDER}" && cd "$1" && pwd)"
version="$(sed -n 's/^project(Zozez VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")"
packaged="$(cd "$source_dir" && dpkg-parsechangelog -S Version)"
if [[ -z "$version" || "$packaged" != "$version" ]]; then
  echo "make-deb.sh: debian/changelog is at '$packaged', CMakeLists.txt at '$version':" \
    "add a changelog entry (dch -v $version)" >&2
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

# One line of text: a line break would start a field of its own.
single_line() {
  if [[ "$2" == *$'\n'* || "$2" == *$'\r'* ]]; then
    echo "make-deb.sh: $1 must be one line" >&2
    exit 2
  fi
}

# Sets a field of the first stanza of a deb822 file: where it stands, or
# after the field named by `after` when the file has none yet.
set_field() {
  local file="$1" field="$2" value="$3" after="$4" mode=insert
  grep -q "^$field:" "$file" && mode=replace
  awk -v field="$field" -v value="$value" -v after="$after" -v mode="$mode" '
    !done && mode == "replace" && index($0, field ":") == 1 {
      print field ": " value; done = 1; next
    }
    { print }
    !done && mode == "insert" && index($0, after ":") == 1 { print field ": " value; done = 1 }
  ' "$file" >"$file.new" && mv "$file.new" "$file"
}

apply_publisher_fields() {
  local name
  for name in ZOZEZ_MAINTAINER ZOZEZ_HOMEPAGE ZOZEZ_SOURCE_URL; do
    single_line "$name" "${!name:-}"
  done
  if [[ -n "${ZOZEZ_MAINTAINER:-}" ]]; then
    if [[ ! "$ZOZEZ_MAINTAINER" =~ ^[^\<\>]+\ \<[^\<\>@\ ]+@[^\<\>@\ ]+\>$ ]]; then
      echo "make-deb.sh: ZOZEZ_MAINTAINER must read 'Name <address>'" >&2
      exit 2
    fi
    set_field "$copy/debian/control" Maintainer "$ZOZEZ_MAINTAINER" Priority
  fi
  if [[ -n "${ZOZEZ_HOMEPAGE:-}" ]]; then
    set_field "$copy/debian/control" Homepage "$ZOZEZ_HOMEPAGE" Standards-Version
  fi
  if [[ -n "${ZOZEZ_SOURCE_URL:-}" ]]; then
    set_field "$copy/debian/copyright" Source "$ZOZEZ_SOURCE_URL" Upstream-Name
  fi
}

# dpkg-buildpackage writes beside the source folder; the results go up one.
collect_results() {
  local file
  for file in "$output"/src/*.deb "$output"/src/*.changes "$output"/src/*.buildinfo; do
    [[ -e "$file" ]] && mv "$file" "$output"/
  done
}

build_package() {
  # Called from make or ctest: their job server is not ours to share.
  unset MAKEFLAGS MFLAGS MAKELEVEL
  # Only this build's files, so that `apt-get install ./*.deb` takes the right ones.
  rm -f "$output"/zozez*.{deb,changes,buildinfo}
  (cd "$copy" && DEB_BUILD_OPTIONS="parallel=${JOBS:-4}" dpkg-buildpackage -b -us -uc)
}

copy_source
apply_publisher_fields
build_package
collect_results
echo "Built into $output:"
(cd "$output" && ls -1 ./*"_$version"_*)
