#!/usr/bin/env bash
# reproducible_test.sh SOURCE_DIR SCRATCH WINDOWS_BUILD_DIR|"" VERSION
# Each check packs the same thing twice, the second time elsewhere, later,
# under another umask and time zone, and compares the bytes; on a difference
# diffoscope says what differs.
set -uo pipefail

source_dir="$1" scratch="$2" windows_dir="$3" version="$4"
failures=0
rm -rf "$scratch"
mkdir -p "$scratch"

# same_bytes WHAT A B: the two files are equal, else diffoscope's account.
same_bytes() {
  if cmp -s "$2" "$3"; then
    echo "ok: $1"
    return
  fi
  echo "FAILED: $1 differs ($2, $3):"
  if command -v diffoscope >/dev/null; then
    diffoscope --text - "$2" "$3" | head -n 60
  else
    cmp "$2" "$3"
  fi
  failures=$((failures + 1))
}

# The tarball of HEAD from two clones: one in a folder with a non-ASCII name.
check_tarball() {
  if ! git -C "$source_dir" rev-parse --verify -q HEAD >/dev/null; then
    echo "skipped: the tarball (no git checkout)"
    return
  fi
  local first="$scratch/a/zozez" second="$scratch/zweite Übersetzung/zozez"
  git clone -q "$source_dir" "$first" && git -C "$first" checkout -q --detach "$(git -C "$source_dir" rev-parse HEAD)"
  "$first/scripts/make-dist.sh" "$scratch/dist-a" >/dev/null
  sleep 1.1
  (umask 0002 && git clone -q "$source_dir" "$second" &&
    git -C "$second" checkout -q --detach "$(git -C "$source_dir" rev-parse HEAD)" &&
    touch "$second/CMakeLists.txt" &&
    TZ=Pacific/Kiritimati "$second/scripts/make-dist.sh" "$scratch/dist-b" >/dev/null)
  same_bytes "zozez-$version.tar.gz from two clones" \
    "$scratch/dist-a/zozez-$version.tar.gz" "$scratch/dist-b/zozez-$version.tar.gz"
  local owners
  owners="$(tar -tvzf "$scratch/dist-a/zozez-$version.tar.gz" | awk '{print $2}' | sort -u)"
  [[ "$owners" == "root/root" ]] || { echo "FAILED: the tarball's owners are $owners"; failures=$((failures + 1)); }
}

# A folder zipped by scripts/pack-zip.sh, and zipped again after its dates,
# modes and the time zone changed: the same zip, every entry at the epoch.
check_zip() {
  local folder="$scratch/zip/Zozez Ä"
  mkdir -p "$folder/data/GFX"
  printf 'picture' >"$folder/data/GFX/a.bmp"
  printf 'game' >"$folder/zozez.exe"
  SOURCE_DATE_EPOCH=1798978754 "$source_dir/scripts/pack-zip.sh" "$source_dir" \
    "$scratch/zip" "Zozez Ä" "$scratch/first.zip"
  sleep 1.1
  touch "$folder/data/GFX/a.bmp" "$folder"
  chmod 0775 "$folder/data" && chmod 0664 "$folder/zozez.exe"
  (umask 0002 && SOURCE_DATE_EPOCH=1798978754 TZ=Pacific/Kiritimati \
    "$source_dir/scripts/pack-zip.sh" "$source_dir" "$scratch/zip" "Zozez Ä" "$scratch/second.zip")
  same_bytes "a zip packed twice" "$scratch/first.zip" "$scratch/second.zip"
  local dates
  dates="$(TZ=UTC unzip -Z -T "$scratch/first.zip" | awk '/^[-d]/ {print $7}' | sort -u)"
  [[ "$dates" == "20270103.121914" ]] || { echo "FAILED: the zip's dates are $dates"; failures=$((failures + 1)); }
}

# The Windows build's zip: one date for all; its program without a link time
# or a build folder in it.
check_windows() {
  local zip="$windows_dir/zozez-$version-windows-x64.zip"
  if [[ -z "$windows_dir" || ! -f "$zip" ]]; then
    echo "skipped: the Windows zip (no Windows build given)"
    return
  fi
  local dates program stamp folders
  dates="$(unzip -Z -T "$zip" | awk '/^[-d]/ {print $7}' | sort -u | wc -l)"
  [[ "$dates" == 1 ]] || { echo "FAILED: the Windows zip's files carry $dates dates"; failures=$((failures + 1)); }
  # The programs as shipped (stripped into the staged folder).
  for program in "$windows_dir/zozez-$version-windows-x64"/*.{exe,dll}; do
    stamp="$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^Time\/Date\t[[:space:]]*//p')"
    if [[ "$stamp" == "Thu Jan  1 00:00:00 1970" ]]; then
      echo "ok: $(basename "$program") carries no link time"
    else
      echo "FAILED: $(basename "$program") carries the time $stamp"
      failures=$((failures + 1))
    fi
  done
  program="$windows_dir/zozez-$version-windows-x64/zozez.exe"
  folders="$(strings -a "$program" | grep -c -F -e "$source_dir" -e "$windows_dir")"
  if [[ "$folders" == 0 ]]; then
    echo "ok: zozez.exe names no build folder"
  else
    echo "FAILED: zozez.exe names the source or build folder $folders times"
    failures=$((failures + 1))
  fi
}

check_tarball
check_zip
check_windows
rm -rf "$scratch"
[[ $failures -eq 0 ]]
