#!/usr/bin/env bash
# Makes the release of the checked-out commit twice, from two fresh clones in
# different folders (one with a non-ASCII name), one after the other under
# another umask and time zone, and compares the two SHA256SUMS; for each file
# that differs, diffoscope says how, into WORK/diffoscope-FILE.txt; the two
# releases stay in WORK/erste and WORK/zweite:
#   scripts/check-release.sh [WORK]         (build-release-check by default)
# Each clone builds everything from scratch (the Windows libraries too), so
# this takes a while; the test suite checks the parts quickly (tests/release).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(realpath -m "${1:-$root/build-release-check}")"
commit="$(git -C "$root" rev-parse HEAD)"
jobs="${JOBS:-$(nproc)}"

version="$(sed -n 's/^project(Zozez VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"

# release_in_clone FOLDER KEPT: clones the commit into FOLDER, makes the
# release there and keeps it as KEPT; the clone (gigabytes of builds) goes,
# unless the release failed.
release_in_clone() {
  local folder="$1" kept="$2"
  rm -rf "$folder" "$kept"
  mkdir -p "$(dirname "$folder")" "$(dirname "$kept")"
  git clone -q --no-checkout "$root" "$folder"
  git -C "$folder" checkout -q --detach "$commit"
  echo "check-release.sh: releasing $commit in $folder ($(date -u +%T))"
  # Called from make or ctest: their job server is not the clone's to share.
  (cd "$folder" && unset MAKEFLAGS MFLAGS MAKELEVEL && make release JOBS="$jobs" >"$folder.log" 2>&1) || {
    echo "check-release.sh: make release failed in $folder; the end of $folder.log:" >&2
    tail -n 30 "$folder.log" >&2
    exit 1
  }
  mv "$folder/build-release/zozez-$version" "$kept"
  rm -rf "$folder"
}

release_a="$work/erste/zozez-$version"
release_b="$work/zweite/zozez-$version"
release_in_clone "$work/erste/zozez" "$release_a"
(umask 0002 && TZ=Pacific/Kiritimati release_in_clone "$work/zweite-Übersetzung-ß/zozez" "$release_b")
echo "check-release.sh: both made ($(date -u +%T))"
if cmp -s "$release_a/SHA256SUMS" "$release_b/SHA256SUMS"; then
  echo "check-release.sh: both releases are the same:"
  cat "$release_a/SHA256SUMS"
  exit 0
fi
echo "check-release.sh: the releases differ:" >&2
diff "$release_a/SHA256SUMS" "$release_b/SHA256SUMS" >&2 || true
for file in $(diff <(cat "$release_a/SHA256SUMS") <(cat "$release_b/SHA256SUMS") |
  sed -n 's/^< [0-9a-f]*  //p'); do
  report="$work/diffoscope-$file.txt"
  diffoscope --text "$report" "$release_a/$file" "$release_b/$file" >/dev/null 2>&1 || true
  echo "--- $file (the whole report: $report)" >&2
  head -n 40 "$report" >&2
done
exit 1
