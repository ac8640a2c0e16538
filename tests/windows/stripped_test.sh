#!/usr/bin/env bash
# The zip ships zozez.exe and its DLLs stripped: no debug section in them, each
# naming its debug information (a GNU debug link) that stays beside the build
# and that a debugger finds there; no debug file in the zip.
# stripped_test.sh BUILD_FOLDER ZIP
set -euo pipefail
build="$(realpath "$1")" zip="$(realpath "$2")"
fail() { echo "FAIL: $*" >&2; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && unzip -q "$zip")
shipped="$(find "$scratch" -mindepth 1 -maxdepth 1 -type d)"

if unzip -l "$zip" | grep '\.debug$'; then fail "the zip holds debug information"; fi
for name in zozez.exe SDL2.dll SDL2_mixer.dll; do
  binary="$shipped/$name" debug="$build/$name.debug"
  sections="$(x86_64-w64-mingw32-objdump -h "$binary")"
  if grep -E '\.debug_|\.zdebug_' <<<"$sections"; then fail "$name ships with debug sections"; fi
  x86_64-w64-mingw32-objcopy --dump-section .gnu_debuglink="$scratch/link" "$binary" "$scratch/discarded"
  [[ "$(tr '\0' '\n' <"$scratch/link" | head -n 1)" == "$name.debug" ]] ||
    fail "$name names no debug file $name.debug"
  x86_64-w64-mingw32-objdump -h "$debug" | grep -q '\.debug_info' ||
    fail "$debug holds no debug information"
done

# The unstripped game is over 10 MB, almost all of it debug information.
size="$(stat -c %s "$shipped/zozez.exe")"
[[ "$size" -lt $((3 * 1024 * 1024)) ]] || fail "the shipped zozez.exe is $size bytes"

# A debugger given the shipped game and its debug file finds the source lines.
cp "$shipped/zozez.exe" "$build/zozez.exe.debug" "$scratch/"
gdb -batch -ex 'info line main' "$scratch/zozez.exe" 2>&1 | tee "$scratch/gdb.log" |
  grep -q 'platform/sdl/main.cpp' || fail "gdb found no source line of main: $(cat "$scratch/gdb.log")"
echo "zozez.exe ships with $size bytes, its debug information beside the build"
