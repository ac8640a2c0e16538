#!/usr/bin/env bash
# The installer under wine, silently (/S), in a wine prefix of its own: it
# installs for the current user (files, Start-menu entry, an entry in the
# list of installed programs), the installed game starts (its window opens
# in Xvfb, Alt+F4 ends it with status 0), and the uninstaller named in that
# entry removes every file and key the installer wrote.
# installer_test.sh SETUP.exe VERSION SCRATCH_FOLDER
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
setup="$1" version="$2" scratch="$3"
export ZOZEZ_WINE_PREFIX="$scratch/wine-prefix"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zozez'
run() { "$root/scripts/wine-run.sh" "$@"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$root/tests/windows/wine_desktop.sh"
# Every file of the prefix's drive C but wine's own temporary ones, and the
# registry's key names (the value lines and timestamps left out).
files_of_drive_c() { (cd "$ZOZEZ_WINE_PREFIX/drive_c" && find . -path ./windows -prune -o -print | sort); }
registry_keys() { grep -h '^\[' "$ZOZEZ_WINE_PREFIX"/*.reg | sed 's/\] [0-9]*$/]/' | sort; }

rm -rf "$scratch" && mkdir -p "$scratch"
run cmd /c exit 0 # makes the prefix
WINEPREFIX="$ZOZEZ_WINE_PREFIX" wineserver --wait
# Windows' folder of per-user programs, which a fresh wine prefix lacks.
mkdir -p "$(find "$ZOZEZ_WINE_PREFIX/drive_c/users" -maxdepth 3 -path '*/AppData/Local' | head -n 1)/Programs"
files_of_drive_c >"$scratch/files-before"
registry_keys >"$scratch/keys-before"

run "$setup" /S
WINEPREFIX="$ZOZEZ_WINE_PREFIX" wineserver --wait
install_dir="$(find "$ZOZEZ_WINE_PREFIX/drive_c/users" -path '*/Programs/Zozez' -type d | head -n 1)"
[[ -n "$install_dir" ]] || fail "no Zozez folder under the user's programs"
for file in zozez.exe SDL2.dll SDL2_mixer.dll README.txt LICENSE.txt Uninstall.exe data/GFX/BG_Menu.bmp; do
  [[ -f "$install_dir/$file" ]] || fail "$file was not installed"
done
find "$ZOZEZ_WINE_PREFIX/drive_c/users" -path '*Start Menu/Programs/Zozez.lnk' | grep -q . ||
  fail "no Start-menu entry"
entry="$(run reg query "$uninstall_key")"
for value in DisplayName DisplayVersion DisplayIcon UninstallString InstallLocation; do
  grep -q "$value" <<<"$entry" || fail "the installed programs' entry has no $value: $entry"
done
grep -q "DisplayVersion.*$version" <<<"$entry" || fail "the entry's version is not $version"

# The installed game: its version, then its window, closed with Alt+F4.
[[ "$(run "$install_dir/zozez.exe" --version | tr -d '\r')" == "zozez $version" ]] ||
  fail "the installed game did not print its version"
# The prefix's desktop process, started without a display, ends with the
# last program: the game must not find it and try to open its window there.
WINEPREFIX="$ZOZEZ_WINE_PREFIX" wineserver --wait
start_display
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy run "$install_dir/zozez.exe" --window \
  >"$scratch/game.log" 2>&1 &
status=0
close_game_window $! || status=$?
[[ "$status" -ne 255 ]] || fail "the installed game showed no window: $(cat "$scratch/game.log")"
[[ "$status" -eq 0 ]] || fail "the installed game ended with status $status after Alt+F4"

# The uninstaller the entry names, silently.
uninstall="$(sed -n 's/.*UninstallString *REG_SZ *//p' <<<"$entry" | head -n 1 | tr -d '\r')"
uninstall_exe="$(sed 's/^"\([^"]*\)".*/\1/' <<<"$uninstall")"
mode="$(sed 's/^"[^"]*" *//' <<<"$uninstall")"
run "$uninstall_exe" $mode /S
WINEPREFIX="$ZOZEZ_WINE_PREFIX" wineserver --wait
[[ ! -e "$install_dir" ]] || fail "the install folder is left: $(find "$install_dir")"
run reg query "$uninstall_key" >/dev/null 2>&1 && fail "the installed programs' entry is left"
# NSIS runs the uninstaller from a copy in the user's temporary folder
# (~nsu*.tmp), which Windows deletes at the next start: that one is left out.
files_of_drive_c | grep -v '/Temp/~nsu[^/]*\.tmp' >"$scratch/files-after"
diff "$scratch/files-before" "$scratch/files-after" ||
  fail "the uninstall left files behind"
registry_keys >"$scratch/keys-after"
if grep -i zozez "$scratch/keys-after"; then fail "the uninstall left registry keys"; fi
echo "installed, started, closed with Alt+F4 and uninstalled without a trace"
