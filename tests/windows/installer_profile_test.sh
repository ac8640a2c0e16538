#!/usr/bin/env bash
# The installer for a player whose account is named in letters outside
# ASCII: in a wine prefix of user Müller (C:\users\Müller), the silent
# per-user install puts the game under that profile, and the game started
# from its Start-menu entry finds its data and opens its window in Xvfb;
# Alt+F4 ends it with status 0.
# installer_profile_test.sh SETUP.exe SCRATCH_FOLDER EXIT_STATUS.exe
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
setup="$1" scratch="$2" exit_status="$3"
export ZOZEZ_WINE_PREFIX="$scratch/wine-prefix"
# Wine names the profile after USER and reads the Linux side's names in the
# locale's letters.
export USER='Müller' LC_ALL=C.UTF-8
run() { "$root/scripts/wine-run.sh" "$@"; }
wait_for_wine() { WINEPREFIX="$ZOZEZ_WINE_PREFIX" wineserver --wait; }
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$root/tests/windows/wine_desktop.sh"

rm -rf "$scratch" && mkdir -p "$scratch"
run cmd /c exit 0 # makes the prefix
wait_for_wine
profile="$ZOZEZ_WINE_PREFIX/drive_c/users/$USER"
[[ -d "$profile" ]] || fail "wine made no profile named $USER: $(ls "$ZOZEZ_WINE_PREFIX/drive_c/users")"
# Windows' folder of per-user programs, which a fresh wine prefix lacks.
mkdir -p "$profile/AppData/Local/Programs"

run "$setup" /S
wait_for_wine
install_dir="$profile/AppData/Local/Programs/Zozez"
[[ -f "$install_dir/zozez.exe" && -f "$install_dir/data/GFX/BG_Menu.bmp" ]] ||
  fail "the game was not installed under $profile: $(find "$profile" -name zozez.exe)"
shortcut="$(find "$profile" -path '*Start Menu/Programs/Zozez.lnk' | head -n 1)"
[[ -n "$shortcut" ]] || fail "no Start-menu entry under $profile"

start_display
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
# The entry started as the desktop starts it: the shell link starts its
# target itself, so start /wait has no handle of the game (wine 10 then ends
# at once with a meaningless status); exit_status.exe waits for the game.
run start /unix "$shortcut" >"$scratch/game.log" 2>&1
game_window=""
for _ in $(seq 300); do
  game_window="$(xdotool search --onlyvisible --name '^Zozez$' 2>/dev/null | head -n 1 || true)"
  [[ -n "$game_window" ]] && break
  sleep 0.1
done
[[ -n "$game_window" ]] ||
  fail "the game from the Start-menu entry showed no window: $(cat "$scratch/game.log")"
game_program="$(run winepath -w "$install_dir/zozez.exe" | tr -d '\r')"
run "$exit_status" --of-running "$game_program" >"$scratch/watch.log" 2>&1 &
watcher=$!
for _ in $(seq 300); do
  grep -q watching "$scratch/watch.log" && break
  kill -0 "$watcher" 2>/dev/null || break
  sleep 0.1
done
grep -q watching "$scratch/watch.log" || fail "no game of $game_program ran to wait for"
sleep 1
press "$game_window" alt+F4
status=0
wait "$watcher" || status=$?
[[ "$status" -eq 0 ]] || fail "the game ended with status $status after Alt+F4: $(cat "$scratch/game.log")"
echo "installed under $profile, started from its Start-menu entry, closed with Alt+F4"
