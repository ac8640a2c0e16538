#!/usr/bin/env bash
# Builds the Debian source package (3.0 (quilt): the upstream tarball of
# scripts/make-dist.sh as zozez_VERSION.orig.tar.gz, and debian/) and from it
# the packages zozez and zozez-data, and puts them with the .changes,
# .buildinfo and the debug symbols' package into the output folder:
#   scripts/make-deb.sh [--source-only] OUTPUT_FOLDER
# With --source-only it builds the source package alone (nothing compiled).
# The build runs in the output folder, from the unpacked tarball, as a
# distribution builds it, and leaves the worktree as it was.
#
# Whoever publishes the packages names themselves through the environment;
# a field left empty stays out of the packages:
#   ZOZEZ_MAINTAINER           "Name <address>" for the Maintainer field and
#                              the upstream metadata's Bug-Submit
#   ZOZEZ_HOMEPAGE             the Homepage field and the metainfo's home page
#   ZOZEZ_SOURCE_URL           the https:// page that lists the release
#                              tarballs zozez-VERSION.tar.gz (debian/copyright,
#                              debian/watch, debian/upstream/metadata)
#   ZOZEZ_SCREENSHOT_BASE_URL  the metainfo's screenshots (CMake reads it)
#   ZOZEZ_APP_ID               the desktop entry's and metainfo's id (CMake)
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build_options=()
if [[ "${1:-}" == --source-only ]]; then
  build_options=(-S -d)
  shift
fi
output="$(mkdir -p "${1:?usage: make-deb.sh OUTPUT_FOLDER}" && cd "$1" && pwd)"
version="$(sed -n 's/^project(Zozez VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")"
packaged="$(cd "$source_dir" && dpkg-parsechangelog -S Version)"
if [[ -z "$version" || "${packaged%-*}" != "$version" || "$packaged" != *-* ]]; then
  echo "make-deb.sh: debian/changelog is at '$packaged', CMakeLists.txt at '$version':" \
    "add a changelog entry (dch -v $version-1)" >&2
  exit 1
fi
copy="$output/src/zozez-$version"
orig="$output/src/zozez_$version.orig.tar.gz"

# The upstream tarball unpacked, with the worktree's debian/ beside it.
unpack_source() {
  local tarball
  rm -rf "$output/src"
  mkdir -p "$output/src"
  tarball="$("$source_dir/scripts/make-dist.sh" "$output/src")"
  mv "$tarball" "$orig"
  tar -xzf "$orig" -C "$output/src"
  cp -R "$source_dir/debian" "$copy/debian"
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
    sign_changelog "$ZOZEZ_MAINTAINER"
  fi
  if [[ -n "${ZOZEZ_HOMEPAGE:-}" ]]; then
    set_field "$copy/debian/control" Homepage "$ZOZEZ_HOMEPAGE" Standards-Version
  fi
  if [[ -n "${ZOZEZ_SOURCE_URL:-}" ]]; then
    if [[ ! "$ZOZEZ_SOURCE_URL" =~ ^https://[^[:space:]\"\\\<\>]+$ ]]; then
      echo "make-deb.sh: ZOZEZ_SOURCE_URL must be an https:// address" >&2
      exit 2
    fi
    set_field "$copy/debian/copyright" Source "$ZOZEZ_SOURCE_URL" Upstream-Name
    write_watch "${ZOZEZ_SOURCE_URL%/}/"
  fi
  write_upstream_metadata
}

# The maintainer signs the newest changelog entry (another name there would
# make the upload a non-maintainer's).
sign_changelog() {
  awk -v who="$1" '
    !done && /^ -- / { $0 = " -- " who substr($0, index($0, ">  ") + 1); done = 1 }
    { print }
  ' "$copy/debian/changelog" >"$copy/debian/changelog.new"
  mv "$copy/debian/changelog.new" "$copy/debian/changelog"
}

# Where uscan looks for a new release: the page of the tarballs.
write_watch() {
  cat >"$copy/debian/watch" <<WATCH
version=4
# The release tarballs zozez-VERSION.tar.gz, listed on the publisher's page.
$1 @PACKAGE@@ANY_VERSION@@ARCHIVE_EXT@
WATCH
}

# DEP-12: where the source is published and where bugs go.
write_upstream_metadata() {
  local address="${ZOZEZ_MAINTAINER:-$(sed -n 's/^Maintainer: //p' "$copy/debian/control")}"
  address="${address##*<}"
  local metadata="$copy/debian/upstream/metadata"
  set_yaml_field "$metadata" Bug-Submit "mailto:${address%>}"
  if [[ -n "${ZOZEZ_SOURCE_URL:-}" ]]; then
    set_yaml_field "$metadata" Repository-Browse "$ZOZEZ_SOURCE_URL"
  fi
}

# The field's line of a YAML mapping of plain "Key: value" lines, quoted.
set_yaml_field() {
  local file="$1" field="$2" value="$3"
  grep -v "^$field:" "$file" >"$file.new" || true
  printf '%s: "%s"\n' "$field" "$value" >>"$file.new"
  mv "$file.new" "$file"
}

# dpkg-buildpackage writes beside the source folder; the results go up one.
collect_results() {
  local file
  for file in "$output"/src/*.deb "$output"/src/*.changes "$output"/src/*.buildinfo \
    "$output"/src/*.dsc "$output"/src/*.debian.tar.*; do
    [[ -e "$file" ]] && mv "$file" "$output"/
  done
  cp "$orig" "$output"/
}

build_package() {
  # Called from make or ctest: their job server is not ours to share.
  unset MAKEFLAGS MFLAGS MAKELEVEL
  # Only this build's files, so that `apt-get install ./*.deb` takes the right ones.
  rm -f "$output"/zozez*.{deb,changes,buildinfo,dsc,tar.*}
  (cd "$copy" && DEB_BUILD_OPTIONS="parallel=${JOBS:-4} ${DEB_BUILD_OPTIONS:-}" \
    dpkg-buildpackage -us -uc "${build_options[@]}")
}

unpack_source
apply_publisher_fields
build_package
collect_results
echo "Built into $output:"
(cd "$output" && ls -1 ./*"_$version"[-.]*)
