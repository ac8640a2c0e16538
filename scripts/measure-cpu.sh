#!/usr/bin/env bash
# Measures the game and its bare SDL twin (bench/bare_present.cpp) in a real
# X window: Xvfb with openbox at the given screen size, SDL's software
# renderer. Runs them alternately, PAIRS times each, and reports for every
# run and as medians with the ratio game / twin: the CPU taken over SECONDS
# (% of one core), the frame pacing (mean, 99th percentile and longest
# interval between presented frames, from a second after the first), the
# start-up (launch to the first presented frame) and the peak memory. In
# "play" the game replays bench/play.rec and the twin draws a play-like scene;
# in "menu" both show the menu; "startup" only starts each to its first frame
# (SECONDS unused), so many pairs are cheap.
# Usage: scripts/measure-cpu.sh [WIDTHxHEIGHT] [SECONDS] [menu|play|startup] [PAIRS]
# GAME, BARE and DATA name the programs and the data folder (build-bench/).
# LOAD=N keeps N other processes busy on the CPU throughout: a loaded machine.
# They run in a session of their own, as a build started in a terminal does,
# so the kernel's per-session fairness (autogroups) weighs them against the
# game as one. LOAD_SESSION=shared runs them in the measurement's own session,
# beside the game and the X server: the worst case, where nothing shields
# either. Each run also reports how busy all cores were (busy %).
set -euo pipefail
screen=${1:-1920x1080}
seconds=${2:-10}
screen_mode=${3:-play}
pairs=${4:-3}
root=$(cd "$(dirname "$0")/.." && pwd)
game=$(realpath "${GAME:-$root/build-bench/zozez}")
bare=$(realpath "${BARE:-$root/build-bench/bench/zozez_bare_present}")
data=$(realpath "${DATA:-$root/build-bench/data}")
recording=$root/bench/play.rec
display=":$((500 + $$ % 400))"
work=$(mktemp -d)
ready=$work/openbox-ready

run_pid='' wm='' server='' load_pids='' load_group=''
# Ends whatever was started, also after an early exit.
cleanup() {
  [ -n "$load_group" ] && kill -- "-$load_group" 2>/dev/null
  for pid in $run_pid $load_pids $wm $server; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
# Waits up to 10 s for a condition; fails the script if it never holds.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 200); do "$@" && return 0; sleep 0.05; done
  echo "measure-cpu: $what did not come up within 10 s" >&2
  exit 1
}
x_ready() { DISPLAY=$display xdpyinfo >/dev/null 2>&1; }
first_frame_logged() { grep -q "first frame at" "$1"; }
run_ended() { ! kill -0 "$run_pid" 2>/dev/null; }

for tool in "$game" "$bare"; do
  [ -x "$tool" ] || { echo "measure-cpu: $tool is missing (make bench builds it)" >&2; exit 1; }
done
Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp </dev/null >/dev/null 2>&1 &
server=$!
wait_for "Xvfb" x_ready
DISPLAY=$display openbox --startup "touch $ready" </dev/null >/dev/null 2>&1 &
wm=$!
wait_for "openbox" test -e "$ready"

end_run() {
  kill -TERM "$run_pid"
  wait_for "$1's end" run_ended
  wait "$run_pid" 2>/dev/null || true
  run_pid=''
}

# One run: prints "cpu mean p99 max startup_ms peak_mib cores_busy".
measure() {
  local kind=$1 log=$work/run.log
  local -a command
  local program=$game
  [ "$kind" = bare ] && program=$bare
  if [ "$(basename "$program")" = zozez ]; then  # a game (BARE may name another build)
    command=("$program" --data "$data")
    [ "$screen_mode" = play ] && command+=(--replay "$recording")
  else
    command=("$bare" "${screen_mode/startup/menu}")
  fi
  local start
  start=$(date +%s.%N)
  (cd "$data" && exec env DISPLAY="$display" SDL_RENDER_DRIVER=software \
    SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy ZOZEZ_FRAME_STATS=1 \
    "${command[@]}" </dev/null >/dev/null 2>"$log") &
  run_pid=$!
  wait_for "$kind's first frame" first_frame_logged "$log"
  local ticks before='0 0' after='0 0' peak_kib=0 cores_before='' cores_after=''
  ticks=$(getconf CLK_TCK)
  if [ "$screen_mode" != startup ]; then
    sleep 2  # settled into its steady frames
    before=$(cut -d' ' -f14,15 "/proc/$run_pid/stat")
    cores_before=$(head -1 /proc/stat)
    sleep "$seconds"
    after=$(cut -d' ' -f14,15 "/proc/$run_pid/stat")
    cores_after=$(head -1 /proc/stat)
    peak_kib=$(awk '/^VmHWM/ {print $2}' "/proc/$run_pid/status")
  fi
  end_run "$kind"
  python3 - "$start" "$log" "$ticks" "$seconds" "$before" "$after" "$peak_kib" \
    "$cores_before" "$cores_after" <<'EOF'
import re, sys
start, log, ticks, seconds, before, after, peak_kib, cores_before, cores_after = sys.argv[1:]
text = open(log).read()
first = float(re.search(r"first frame at (\S+)", text).group(1))
stats = re.search(r"mean (\S+) ms, p99 (\S+) ms, max (\S+) ms", text)
pacing = stats.groups() if stats else ("0", "0", "0")  # none in a start-up run
used = sum(map(int, after.split())) - sum(map(int, before.split()))
cpu = 100.0 * used / (int(ticks) * float(seconds)) if used else 0.0
# The share of all cores' time not idle (idle and iowait are fields 4 and 5).
spent = [b - a for a, b in zip(*(list(map(int, line.split()[1:])) for line in
                                  (cores_before or "cpu 0", cores_after or "cpu 0")))]
busy = 100.0 * (1 - (spent[3] + spent[4]) / sum(spent)) if len(spent) > 4 and sum(spent) else 0.0
print(f"{cpu:.1f} {' '.join(pacing)} {1000 * (first - float(start)):.0f} "
      f"{int(peak_kib) / 1024:.1f} {busy:.0f}")
EOF
}

busy_loops="for _ in \$(seq ${LOAD:-0}); do sh -c 'while :; do :; done' & done; wait"
if [ "${LOAD:-0}" -gt 0 ] && [ "${LOAD_SESSION:-own}" = shared ]; then
  for _ in $(seq "$LOAD"); do
    sh -c 'while :; do :; done' </dev/null >/dev/null 2>&1 &
    load_pids="$load_pids $!"
  done
  load_where="in this session"
elif [ "${LOAD:-0}" -gt 0 ]; then
  # Not a job-control shell, so setsid makes this process a session and group leader.
  setsid sh -c "$busy_loops" </dev/null >/dev/null 2>&1 &
  load_group=$!
  load_where="in a session of their own"
fi
echo "At ${screen}, ${screen_mode}, ${seconds} s per run, ${pairs} pairs (game, twin alternately)${LOAD:+, $LOAD busy processes beside ${load_where:-}}:"
printf '%-5s %-5s %7s %9s %8s %8s %10s %9s %7s\n' pair run "cpu %" "mean ms" "p99 ms" "max ms" \
  "start ms" "peak MiB" "busy %"
: >"$work/results"
for pair in $(seq "$pairs"); do
  for kind in game bare; do
    result=$(measure "$kind")
    echo "$kind $result" >>"$work/results"
    read -r cpu mean p99 max startup peak busy <<<"$result"
    printf '%-5s %-5s %7s %9s %8s %8s %10s %9s %7s\n' "$pair" "$kind" "$cpu" "$mean" "$p99" "$max" \
      "$startup" "$peak" "$busy"
  done
done
python3 - "$work/results" "$screen_mode" <<'EOF'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
names = ["cpu %", "mean ms", "p99 ms", "max ms", "start ms", "peak MiB", "busy %"]
shown = [4] if sys.argv[2] == "startup" else range(len(names))
median = {kind: [statistics.median(float(r[i + 1]) for r in rows if r[0] == kind)
                 for i in range(len(names))] for kind in ("game", "bare")}
print(f"\n{'median':<10} {'the game':>10} {'bare SDL':>10} {'ratio':>7}")
for i in shown:
    name = names[i]
    g, b = median["game"][i], median["bare"][i]
    print(f"{name:<10} {g:>10.2f} {b:>10.2f} {g / b if b else 0:>6.2f}x")
EOF
