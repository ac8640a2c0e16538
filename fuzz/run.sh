#!/usr/bin/env bash
# Runs each fuzz target for the given seconds: run.sh <fuzz build folder> <seconds>.
# A crash, a leak, a sanitizer report, a single allocation above 17 MB (the
# readers allow 16 MiB at most) or a process above 512 MB fails the run; the
# input that did it is kept under <build>/fuzz/findings/. So does a run that
# ends below its target's coverage floor: a reader the fuzzer cannot see
# (built without coverage, or every input turned away early) is tested in
# name only.
set -euo pipefail

# The targets: one line each. A target <name> is built from
# fuzz/<name>_fuzz.cpp; its seeds are the folders named, under
# <build>/fuzz/seeds/ (written by the build: edge_seeds.cpp, the game's data
# and fuzz/seeds/<folder>/). Its floor is the least coverage (libFuzzer's
# final "cov:", in edges) a run of 60 s from the seeds alone (CI's) must
# reach: 80 % of the smallest of such runs with each Debian release's clang,
# rounded down (three with Debian 12's, two with Debian 13's, whose newer
# clang counts up to a quarter fewer edges for the same reader: the cursor's
# 105 against 135). (The cursor reaches its full 60 s coverage within 5 s,
# the pictures within 25 s, the recordings 98 % of their 370 edges; the
# sounds' still grows near the end of the minute: 121 to 132 edges in three
# runs of wav.) Measure a new target's runs on both releases with
# `rm -rf <build>/fuzz/corpus/<name>; make fuzz` and read its "coverage" line. The <name>_subset targets are the same readers built on
# the browser build's SDL subset.
#   name         floor  seed folders
targets=(
  "bmp           105    bmp"
  "bmp_subset    108    bmp"
  "wav           91     wav"
  "wav_subset    95     wav"
  "cur           84     cur"
  "recording     292    recording"
)

build=${1:?fuzz build folder}
seconds=${2:?seconds per target}
fuzz="$build/fuzz"

# Every built target has a line, every line a built target.
check_table() {
  local listed=() name binary ok=0
  for line in "${targets[@]}"; do
    read -r name _ <<<"$line"
    listed+=("$name")
    if [[ ! -x "$fuzz/${name}_fuzz" ]]; then
      echo "fuzz: $name is in run.sh's table but $fuzz/${name}_fuzz was not built" >&2
      ok=1
    fi
  done
  for binary in "$fuzz"/*_fuzz; do
    name=$(basename "$binary" _fuzz)
    if [[ -x "$binary" && " ${listed[*]} " != *" $name "* ]]; then
      echo "fuzz: $binary is built but has no line (floor, seeds) in fuzz/run.sh's table" >&2
      ok=1
    fi
  done
  return $ok
}

# run_target <name> <floor> <seed folder>...: one run; fails on a finding or
# on coverage below the floor.
run_target() {
  local name=$1 floor=$2 corpus="$fuzz/corpus/$1" log="$fuzz/$1.log" seeds=() folder
  shift 2
  for folder in "$@"; do
    if [[ ! -d "$fuzz/seeds/$folder" ]]; then
      echo "== $name: FAILED, its seed folder $fuzz/seeds/$folder is missing" >&2
      return 1
    fi
    seeds+=("$fuzz/seeds/$folder")
  done
  mkdir -p "$corpus"
  echo "== $name: $seconds s"
  if ! "$fuzz/${name}_fuzz" -max_total_time="$seconds" -max_len=65536 \
      -malloc_limit_mb=17 -rss_limit_mb=512 -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$fuzz/findings/$name-" "$corpus" "${seeds[@]}" 2>"$log"; then
    echo "== $name: FAILED, see $log and $fuzz/findings/" >&2
    tail -n 40 "$log" >&2
    return 1
  fi
  grep -E "^stat::(number_of_executed_units|peak_rss_mb|new_units_added)" "$log" || true
  check_coverage "$name" "$floor" "$log"
}

# check_coverage <name> <floor> <log>: the final coverage against the floor.
check_coverage() {
  local name=$1 floor=$2 log=$3 done_line coverage
  done_line=$(grep -E "DONE +cov: [0-9]+" "$log" | tail -n 1) || true
  coverage=$(sed -E 's/.*DONE +cov: ([0-9]+).*/\1/' <<<"$done_line")
  if [[ -z "$coverage" ]]; then
    echo "== $name: FAILED, no final coverage line in $log" >&2
    return 1
  fi
  echo "== $name: coverage $coverage edges (floor $floor), corpus $(sed -E 's/.*corp: ([^ ]+).*/\1/' <<<"$done_line")"
  if ((coverage < floor)); then
    echo "== $name: FAILED, coverage $coverage edges is below its floor of $floor" \
      "(fuzz/run.sh): the reader is built without coverage or no longer reached" >&2
    return 1
  fi
}

check_table
mkdir -p "$fuzz/findings"
status=0
for line in "${targets[@]}"; do
  # shellcheck disable=SC2086 # name, floor, seed folders
  run_target $line || status=1
done
exit $status
