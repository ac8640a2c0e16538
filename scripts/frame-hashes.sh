#!/bin/sh
# Writes the hash of every frame of every headless scenario (the real game
# run by tests/screens and tests/app) into FOLDER, one file a scenario, so
# that two builds can be compared frame by frame: `diff -r OLD NEW`.
# Usage: scripts/frame-hashes.sh BUILD_DIR FOLDER [JOBS]
set -eu
build=$(cd "$1" && pwd)
mkdir -p "$2"
folder=$(cd "$2" && pwd)
jobs=${3:-6}
cd "$build/data"
for binary in "$build/tests/screens/screens_tests" "$build/tests/screens/screens_pad_tests" \
              "$build/tests/app/app_tests"; do
  "$binary" --gtest_list_tests | awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }' |
    sed "s|^|$binary |"
done | xargs -P "$jobs" -L 1 sh -c \
  'ZOZEZ_FRAME_HASHES_DIR="$0" "$1" --gtest_filter="$2" > /dev/null 2>&1 ||
   echo "failed: $2" >&2' "$folder"
echo "$(ls "$folder" | wc -l) scenarios hashed into $folder"
