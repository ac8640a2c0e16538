#!/usr/bin/env bash
# The headless game's screenshots from the Linux and the Windows build,
# each run in its own data folder, must be the same files byte for byte.
# compare_screenshots.sh LINUX_PROGRAM LINUX_DATA WINDOWS_PROGRAM WINDOWS_DATA OUTPUT
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
linux_program="$1" linux_data="$2" windows_program="$3" windows_data="$4" output="$5"
rm -rf "$output" && mkdir -p "$output/linux" "$output/windows"
(cd "$linux_data" && "$linux_program" "$output/linux")
(cd "$windows_data" && "$root/scripts/wine-run.sh" "$windows_program" "$output/windows")
count="$(find "$output/linux" -type f | wc -l)"
if [[ "$count" -eq 0 ]]; then
  echo "the Linux build wrote no screenshot" >&2
  exit 1
fi
diff -r "$output/linux" "$output/windows"
echo "$count screenshots equal"
