#!/usr/bin/env bash
# The installer for a player whose account is named in letters outside
# ASCII: in a wine prefix of user Müller (C:\users\Müller), the silent
# per-user install puts the game under that profile, and the game started
# from its Start-menu entry finds its data and opens its window in Xvfb;
# Alt+F4 ends it with status 0.
# installer_profile_test.sh SETUP.exe SCRATCH_FOLDER
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
setup="$1" scratch="$2"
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

start_display 250
# start /wait runs the entry's target as the desktop would and gives its status.
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy run start /wait /unix "$shortcut" \
  >"$scratch/game.log" 2>&1 &
status=0
close_game_window $! || status=$?
[[ "$status" -ne 255 ]] ||
  fail "the game from the Start-menu entry showed no window: $(cat "$scratch/game.log")"
[[ "$status" -eq 0 ]] || fail "the game ended with status $status after Alt+F4: $(cat "$scratch/game.log")"
echo "installed under $profile, started from its Start-menu entry, closed with Alt+F4"
