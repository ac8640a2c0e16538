#!/usr/bin/env bash
# published_source_test.sh SOURCE_DIR SCRATCH
# The source package as a publisher builds it, naming themselves and their
# page of releases: lintian finds nothing down to its pedantic tags, uscan's
# watch line and the upstream metadata point at the publisher's page, and the
# publisher signs the changelog. An address uscan could not fetch safely is
# refused.
set -uo pipefail

source_dir="$1" scratch="$2"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
rm -rf "$scratch"

export ZOZEZ_MAINTAINER="Jo Publisher <jo@zozez.example.net>"
export ZOZEZ_SOURCE_URL="https://zozez.example.net/releases"
export ZOZEZ_HOMEPAGE="https://zozez.example.net/"
if ! "$source_dir/scripts/make-deb.sh" --source-only "$scratch/published" >"$scratch.log" 2>&1; then
  cat "$scratch.log"
  exit 1
fi
debian="$scratch/published/src/zozez-$(sed -n 's/^project(Zozez VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")/debian"
# As scripts/lintian-deb.sh: a newer release's lintian knows a newer Policy.
verdict="$(lintian -I --pedantic --suppress-tags out-of-date-standards-version \
  "$scratch"/published/*_source.changes 2>&1 | grep -v 'root privileges')"
[[ -z "$verdict" ]] || fail "lintian: $verdict"
grep -qx 'https://zozez.example.net/releases/ @PACKAGE@@ANY_VERSION@@ARCHIVE_EXT@' "$debian/watch" ||
  fail "the watch line: $(cat "$debian/watch")"
grep -qx 'Repository-Browse: "https://zozez.example.net/releases"' "$debian/upstream/metadata" &&
  grep -qx 'Bug-Submit: "mailto:jo@zozez.example.net"' "$debian/upstream/metadata" ||
  fail "the upstream metadata: $(cat "$debian/upstream/metadata")"
grep -q '^ -- Jo Publisher <jo@zozez.example.net>  ' "$debian/changelog" ||
  fail "the changelog is not signed by the maintainer"

for address in "http://zozez.example.net/releases" "https://zozez.example.net/a b" \
  'https://zozez.example.net/"x'; do
  output="$(ZOZEZ_SOURCE_URL="$address" "$source_dir/scripts/make-deb.sh" --source-only \
    "$scratch/refused" 2>&1)"
  status=$?
  [[ $status -eq 2 && "$output" == *"ZOZEZ_SOURCE_URL must be an https:// address"* ]] ||
    fail "ZOZEZ_SOURCE_URL='$address' gave status $status: $output"
done
[[ $failures -eq 0 ]] && echo "ok: the publisher's source package" && rm -rf "$scratch" "$scratch.log"
[[ $failures -eq 0 ]]
