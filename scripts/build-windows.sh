#!/usr/bin/env bash
# Builds the game for 64-bit Windows into build-win/ (or the folder given),
# with mingw-w64 on this machine: the cross-built libraries once (deps/),
# then the game, its data folder written by the art generator under wine,
# the tests, and the zip build-win/zozez-<version>-windows-x64.zip.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
win_dir="$(realpath -m "${1:-$root/build-win}")"
jobs="${JOBS:-$(nproc)}"

"$root/scripts/install-deps.sh" --windows
JOBS="$jobs" "$root/scripts/build-windows-deps.sh" "$win_dir/deps"
cmake -S "$root" -B "$win_dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DZOZEZ_WINDOWS_DEPS="$win_dir/deps/prefix" ${ZOZEZ_WINDOWS_CMAKE_FLAGS:-} >/dev/null
cmake --build "$win_dir" -j "$jobs"
echo "The Windows game: $(ls "$win_dir"/zozez-*-windows-x64.zip)"
