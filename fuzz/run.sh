#!/usr/bin/env bash
# Runs each fuzz target for the given seconds: run.sh <fuzz build folder> <seconds>.
# A crash, a leak, a sanitizer report, a single allocation above 17 MB (the
# readers allow 16 MiB at most) or a process above 512 MB fails the run; the
# input that did it is kept under <build>/fuzz/findings/.
set -euo pipefail
build=${1:?fuzz build folder}
seconds=${2:?seconds per target}
fuzz="$build/fuzz"
mkdir -p "$fuzz/findings"
status=0
for reader in bmp wav cur; do
  corpus="$fuzz/corpus/$reader"
  mkdir -p "$corpus"
  echo "== $reader: $seconds s"
  if ! "$fuzz/${reader}_fuzz" -max_total_time="$seconds" -max_len=65536 \
      -malloc_limit_mb=17 -rss_limit_mb=512 -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$fuzz/findings/$reader-" "$corpus" "$fuzz/seeds/$reader" \
      2>"$fuzz/$reader.log"; then
    echo "== $reader: FAILED, see $fuzz/$reader.log and $fuzz/findings/" >&2
    tail -n 40 "$fuzz/$reader.log" >&2
    status=1
  fi
  grep -E "^stat::(number_of_executed_units|peak_rss_mb|new_units_added)" "$fuzz/$reader.log" || true
done
exit $status
