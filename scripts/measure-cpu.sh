#!/usr/bin/env bash
# Measures the CPU the running game takes in a real X window: Xvfb with
# openbox at the given screen size, SDL's software renderer, for SECONDS.
# With "play" as fourth argument, Start is clicked first, so play is measured.
# Usage: scripts/measure-cpu.sh [GAME] [WIDTHxHEIGHT] [SECONDS] [menu|play]
set -euo pipefail
game=${1:-build/zozez}
screen=${2:-1920x1080}
seconds=${3:-10}
screen_mode=${4:-menu}
display=":$((500 + $$ % 400))"
ready=$(mktemp -u)

game_pid='' wm='' server=''
# Ends whatever was started, also after an early exit.
cleanup() {
  for pid in $game_pid $wm $server; do kill "$pid" 2>/dev/null || true; done
  rm -f "$ready"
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

Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp </dev/null >/dev/null 2>&1 &
server=$!
x_ready() { DISPLAY=$display xdpyinfo >/dev/null 2>&1; }
wait_for "Xvfb" x_ready
DISPLAY=$display openbox --startup "touch $ready" </dev/null >/dev/null 2>&1 &
wm=$!
wait_for "openbox" test -e "$ready"

DISPLAY=$display SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
  SDL_AUDIODRIVER=dummy "$game" </dev/null >/dev/null 2>&1 &
game_pid=$!
sleep 2  # start-up
if [ "$screen_mode" = play ]; then
  # The middle of the Start button, (510, 247) in the letterboxed scene.
  read -r x y < <(python3 -c "w,h=map(int,'$screen'.split('x')); s=min(w/1024,h/768); print(int((w-1024*s)/2+510*s), int((h-768*s)/2+247*s))")
  DISPLAY=$display xdotool mousemove "$x" "$y" mousedown 1 sleep 0.15 mouseup 1
  sleep 1
fi
ticks=$(getconf CLK_TCK)
read -r -a before < <(cut -d' ' -f14,15 "/proc/$game_pid/stat")
sleep "$seconds"
read -r -a after < <(cut -d' ' -f14,15 "/proc/$game_pid/stat")
used=$(( (after[0] + after[1]) - (before[0] + before[1]) ))
echo "CPU: $(( 100 * used / (ticks * seconds) ))% of one core over ${seconds}s at ${screen}"
