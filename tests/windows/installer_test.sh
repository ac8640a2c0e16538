#!/usr/bin/env bash
# The installer under wine, as a player or an administrator uses it; each
# case in a wine prefix of its own, with a display of its own (Xvfb):
#   per-user     silently (/S): the files under the user's programs, a
#                Start-menu entry and no desktop shortcut, the entry in the
#                list of installed programs with its fields, the game as the
#                zip holds it (stripped); the installed game starts and ends
#                with Alt+F4; the entry's QuietUninstallString, run as
#                written, ends with status 0 and removes every file and key
#                the installer wrote, the uninstaller and its folder too.
#   folder       silently into /D= (spaces and non-ASCII letters) with
#                /DesktopShortcut, from the same script made with other
#                publisher fields (NSI_SCRIPT): that folder, the shortcut,
#                Publisher and URLInfoAbout as given; the uninstall removes
#                folder, shortcut and entry.
#   running      while the installed game runs: a silent uninstall fails with
#                status 2 and changes nothing (also the entry's
#                QuietUninstallString, run as written), asked without /S the
#                uninstaller says so and Cancel changes nothing, a silent
#                install over it fails with status 2; once the game has
#                ended, the entry's silent uninstall removes everything.
#   all-users    silently with /AllUsers (wine's user is an administrator, so
#                nothing asks): under Program Files, with the common
#                Start-menu entry and an entry for the machine; the
#                uninstall removes them.
#   elevation    the same script made to take wine's administrator for a
#                user (NSI_SCRIPT, PRETEND_NO_ADMINISTRATOR_RIGHTS): /AllUsers
#                starts the installer again elevated, with the options and
#                /D= passed on, and ends with its status (2 while the game
#                runs); so does the all-users uninstaller.
#   interactive  the wizard, Enter on every page, with /D=: installs there,
#                no desktop shortcut, and "Zozez starten" ("Start Zozez" on an
#                English Windows, as wine's) on the last page
#                starts the game; the entry's UninstallString, Enter on its
#                pages, removes everything.
#   interactive-all-users  the same with /AllUsers, whose last page starts the
#                game through the shell (not with the installer's rights).
# installer_test.sh CASE SETUP.exe VERSION SCRATCH_FOLDER [NSI_SCRIPT]
# ZOZEZ_EXIT_STATUS names the Windows build's exit_status.exe.
set -euo pipefail
# makensis reads its arguments (a publisher named in any letters) in the
# locale's charset: NSIS 3.10 stops on them in the C locale.
if [[ "$(locale charmap 2>/dev/null)" != UTF-8 ]]; then export LC_ALL=C.UTF-8; fi
root="$(cd "$(dirname "$0")/../.." && pwd)"
case_name="$1" setup="$2" version="$3" scratch="$4" nsi_script="${5:-}"
export ZOZEZ_WINE_PREFIX="$scratch/wine-prefix"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zozez'
drive_c="$ZOZEZ_WINE_PREFIX/drive_c"
run() { "$root/scripts/wine-run.sh" "$@"; }
# Waits until every program of the prefix has ended and wine has written the
# registry to its files; not while the game runs, which would be waited for.
settle() {
  [[ -z "${game:-}" ]] || return 0
  WINEPREFIX="$ZOZEZ_WINE_PREFIX" wineserver --wait
}
fail() { echo "FAIL ($case_name): $*" >&2; exit 1; }
source "$root/tests/windows/wine_desktop.sh"
# Every file of the prefix's drive C but wine's own, and the registry's key
# names (the value lines and timestamps left out).
files_of_drive_c() { (cd "$drive_c" && find . -path ./windows -prune -o -print | sort); }
registry_keys() { grep -h '^\[' "$ZOZEZ_WINE_PREFIX"/*.reg | sed 's/\] [0-9]*$/]/' | sort; }
# An uninstaller runs from a copy in the user's temporary folder (NSIS's
# ~nsu*.tmp, or ours, Zozez-uninstall-*.tmp, which removes the uninstaller
# run in place), which Windows deletes at the next start: those are left out.
files_now() { files_of_drive_c | grep -v -E '/Temp/(~nsu|Zozez-uninstall-)[^/]*\.tmp'; }
snapshot() {
  files_now >"$scratch/files-$1"
  registry_keys >"$scratch/keys-$1"
  entry_value InstallLocation >"$scratch/location-$1"
}
# same_as SNAPSHOT: the files and keys as they were. While the game runs,
# wine has not yet written the registry to its files: the entry is asked.
same_as() {
  files_now >"$scratch/files-now"
  diff "$scratch/files-$1" "$scratch/files-now" || return 1
  if [[ -n "${game:-}" ]]; then
    [[ "$(entry_value InstallLocation)" == "$(cat "$scratch/location-$1")" ]]
  else
    registry_keys >"$scratch/keys-now"
    diff "$scratch/keys-$1" "$scratch/keys-now"
  fi
}

# A fresh prefix whose user folders are its own: wine links the desktop to
# $HOME, where no test may put a shortcut.
new_prefix() {
  rm -rf "$scratch" && mkdir -p "$scratch"
  run cmd /c exit 0 || fail "no wine prefix in $ZOZEZ_WINE_PREFIX"
  settle
  user_dir="$(find "$drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)"
  # A link to $HOME (wine 8), or a folder of its own (wine 10).
  rm -rf "$user_dir/Desktop" && mkdir -p "$user_dir/Desktop"
  # Windows' folder of per-user programs, which a fresh wine prefix lacks.
  mkdir -p "$user_dir/AppData/Local/Programs"
  snapshot before
}

# A display for the game and the wizard. The prefix's desktop process,
# started without a display, ends with the last program: the game must not
# find it and try to open its window there.
open_display() {
  settle
  start_display
  # The X server, and what is left of this prefix's programs after a failure.
  trap 'end_display; WINEPREFIX="$ZOZEZ_WINE_PREFIX" wineserver -k 2>/dev/null || true' EXIT
  export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
}

# window_named REGEX: the first visible window of that name, within 30 s.
window_named() {
  local window=""
  for _ in $(seq 300); do
    window="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)"
    [[ -n "$window" ]] && break
    sleep 0.1
  done
  echo "$window"
}
start_game() {
  run "$1" --window >"$scratch/game.log" 2>&1 &
  game=$!
  game_window="$(window_named '^Zozez$')"
  [[ -n "$game_window" ]] || fail "the game showed no window: $(cat "$scratch/game.log")"
  sleep 1
}
end_game() {
  local status=0
  close_game_window "$game" || status=$?
  game=""
  [[ "$status" -eq 0 ]] || fail "the game ended with status $status after Alt+F4"
  settle
}

# entry_value NAME: a string of the installed programs' entry, exactly (reg
# query would print it in the console's code page); nothing without an entry.
entry_value() {
  run reg export "$uninstall_key" 'C:\entry.reg' /y >/dev/null 2>&1 || return 0
  iconv -f UTF-16 -t UTF-8 "$drive_c/entry.reg" | tr -d '\r' |
    sed -n "s/^\"$1\"=\"\\(.*\\)\"\$/\\1/p" | sed 's/\\"/"/g; s/\\\\/\\/g'
  rm -f "$drive_c/entry.reg"
}
has_entry() { run reg query "$uninstall_key" >/dev/null 2>&1; }
unix_path() { run winepath -u "$1" | tr -d '\r'; }

# install_silently OPTIONS...: setup.exe through cmd, which hands the command
# line on as it stands (/D= takes the rest of it, spaces and all).
install_silently() {
  local setup_path
  setup_path="$(run winepath -w "$setup" | tr -d '\r')"
  run cmd /c "$setup_path /S $*"
}
# run_as_written COMMAND_LINE: as Windows and package managers run an
# entry's uninstall command (exit_status.exe, ZOZEZ_EXIT_STATUS), waited for.
run_as_written() { run "$ZOZEZ_EXIT_STATUS" --run "$1"; }
# The entry's QuietUninstallString run as written; prints its status.
quiet_uninstall_status() {
  local command status=0
  command="$(entry_value QuietUninstallString)"
  [[ -n "$command" ]] || fail "the installed programs' entry has no QuietUninstallString"
  run_as_written "$command" >/dev/null 2>&1 || status=$?
  echo "$status"
}
# The entry's silent uninstall: status 0 once the entry is gone, and, once
# the copy that removes the uninstaller has ended too, nothing left.
uninstall_through_the_entry() {
  local status
  status="$(quiet_uninstall_status)"
  [[ "$status" -eq 0 ]] || fail "the entry's silent uninstall ended with status $status"
  if has_entry; then fail "the entry is left when the silent uninstall has ended"; fi
  settle
}
# Until the uninstaller's copy (~nsu*.tmp) of this prefix has ended.
wait_for_the_uninstallers_copy() {
  local pid running
  for _ in $(seq 600); do
    running=""
    for pid in $(pgrep -f '~nsu[^ ]*\.tmp' || true); do
      tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$ZOZEZ_WINE_PREFIX" &&
        running=1
    done
    [[ -z "$running" ]] && return 0
    sleep 0.1
  done
  fail "the uninstaller's copy did not end"
}
# The uninstaller run as NSIS documents for a caller that needs its status:
# from a copy, naming the install folder. Prints the status.
uninstall_with_status() {
  local install_dir="$1" status=0
  cp "$(unix_path "$install_dir")/Uninstall.exe" "$scratch/uninstall-copy.exe"
  run "$scratch/uninstall-copy.exe" /CurrentUser /S "_?=$install_dir" || status=$?
  settle
  rm -f "$scratch/uninstall-copy.exe"
  echo "$status"
}
expect_nothing_left() {
  [[ ! -e "$1" ]] || fail "the install folder is left: $(find "$1")"
  if has_entry; then fail "the installed programs' entry is left"; fi
  files_now >"$scratch/files-now"
  diff "$scratch/files-before" "$scratch/files-now" || fail "the uninstall left files behind"
  if registry_keys | grep -i zozez; then fail "the uninstall left registry keys"; fi
}
expect_installed() {
  local file
  for file in zozez.exe SDL2.dll SDL2_mixer.dll README.txt LICENSE.txt Uninstall.exe data/GFX/BG_Menu.bmp; do
    [[ -f "$1/$file" ]] || fail "$file was not installed into $1"
  done
  find "$drive_c/users" "$drive_c/ProgramData" -path '*Start Menu/Programs/Zozez.lnk' | grep -q . ||
    fail "no Start-menu entry"
}
# A text as an NSIS string holds it: " escaped, and $ (but for the version
# information's texts, which take no variables: nsis_string --as-it-stands).
nsis_string() {
  local text="${*: -1}"
  [[ "$1" == --as-it-stands ]] || text="${text//\$/\$\$}"
  echo "${text//\"/\$\\\"}"
}
desktop_shortcut() { echo "$user_dir/Desktop/Zozez.lnk"; }

per_user() {
  new_prefix
  local today
  today="$(date +%Y%m%d)"
  install_silently
  settle
  local install_dir="$user_dir/AppData/Local/Programs/Zozez"
  expect_installed "$install_dir"
  [[ ! -e "$(desktop_shortcut)" ]] || fail "a desktop shortcut nobody asked for"
  # The game as the zip ships it: stripped, without its debug information.
  cmp "$install_dir/zozez.exe" "$(dirname "$setup")/zozez-$version-windows-x64/zozez.exe" ||
    fail "the installed zozez.exe is not the zip's"
  local value
  for value in DisplayName DisplayIcon UninstallString QuietUninstallString InstallLocation; do
    [[ -n "$(entry_value "$value")" ]] || fail "the installed programs' entry has no $value"
  done
  [[ "$(entry_value DisplayVersion)" == "$version" ]] || fail "the entry's version is not $version"
  [[ "$(entry_value Publisher)" == "$expected_publisher" ]] ||
    fail "the entry's publisher is '$(entry_value Publisher)', not '$expected_publisher'"
  [[ "$(entry_value URLInfoAbout)" == "$expected_homepage" ]] ||
    fail "the entry's URLInfoAbout is '$(entry_value URLInfoAbout)', not '$expected_homepage'"
  local installed_on
  installed_on="$(entry_value InstallDate)"
  [[ "$installed_on" == "$today" || "$installed_on" == "$(date +%Y%m%d)" ]] ||
    fail "the entry's InstallDate is '$installed_on', not $today"
  [[ "$(run "$install_dir/zozez.exe" --version | tr -d '\r')" == "zozez $version" ]] ||
    fail "the installed game did not print its version"
  open_display
  start_game "$install_dir/zozez.exe"
  end_game
  uninstall_through_the_entry
  expect_nothing_left "$install_dir"
  echo "installed for the user, started, closed and uninstalled without a trace"
}

folder() {
  [[ -n "$nsi_script" ]] || fail "no installer script given to make the other publisher's installer"
  local publisher='Spiele Müller & Söhne "Zielscheibe" $HOME' homepage='https://zozez.example.net/spiel?seite=1&$x'
  local other_setup="$scratch-other-publisher-setup.exe"
  new_prefix
  makensis -V2 -NOCD -INPUTCHARSET UTF8 "-DPUBLISHER=$(nsis_string "$publisher")" \
    "-DPUBLISHER_TEXT=$(nsis_string --as-it-stands "$publisher")" \
    "-DHOMEPAGE=$(nsis_string "$homepage")" "-DSETUP_FILE=$other_setup" "$nsi_script" ||
    fail "makensis could not make $other_setup"
  local folder='C:\Spiele Ä\Zözez ß'
  # The player's folder of games, which the uninstall leaves.
  mkdir -p "$drive_c/Spiele Ä"
  snapshot before
  setup="$other_setup" install_silently /DesktopShortcut "/D=$folder"
  settle
  local install_dir
  install_dir="$(unix_path "$folder")"
  expect_installed "$install_dir"
  [[ "$(entry_value InstallLocation)" == "$folder" ]] ||
    fail "the entry's InstallLocation is '$(entry_value InstallLocation)', not '$folder'"
  [[ -f "$(desktop_shortcut)" ]] || fail "no desktop shortcut, though /DesktopShortcut asked for one"
  [[ "$(entry_value Publisher)" == "$publisher" ]] ||
    fail "the entry's publisher is '$(entry_value Publisher)', not '$publisher'"
  [[ "$(entry_value URLInfoAbout)" == "$homepage" ]] ||
    fail "the entry's URLInfoAbout is '$(entry_value URLInfoAbout)', not '$homepage'"
  [[ "$(python3 "$root/tests/windows/pe_resources.py" version "$other_setup" CompanyName)" == "$publisher" ]] ||
    fail "the installer's CompanyName is not '$publisher'"
  uninstall_through_the_entry
  [[ ! -e "$(desktop_shortcut)" ]] || fail "the uninstall left the desktop shortcut"
  expect_nothing_left "$install_dir"
  rm -f "$other_setup"
  echo "installed into '$folder' with a desktop shortcut, uninstalled without a trace"
}

running() {
  new_prefix
  install_silently
  settle
  local install_dir="$user_dir/AppData/Local/Programs/Zozez"
  local windows_dir
  windows_dir="$(entry_value InstallLocation)"
  snapshot installed
  open_display
  start_game "$install_dir/zozez.exe"

  local status
  status="$(uninstall_with_status "$windows_dir")"
  [[ "$status" -eq 2 ]] || fail "the silent uninstall ended with status $status while the game ran"
  same_as installed || fail "the uninstall changed something while the game ran"
  status="$(quiet_uninstall_status)"
  [[ "$status" -eq 2 ]] ||
    fail "the entry's QuietUninstallString ended with status $status while the game ran"
  same_as installed || fail "the entry's silent uninstall changed something while the game ran"

  # Asked: the uninstaller says the game runs; Cancel leaves everything.
  run "$install_dir/Uninstall.exe" /CurrentUser >"$scratch/uninstall.log" 2>&1
  local question
  question="$(window_named '^(Deinstallation von Zozez|Zozez .*Uninstall)')"
  [[ -n "$question" ]] || fail "the uninstaller did not ask to end the game"
  press "$question" Escape
  wait_for_the_uninstallers_copy
  same_as installed || fail "Cancel on the uninstaller's question changed something"

  status=0
  install_silently || status=$?
  settle
  [[ "$status" -eq 2 ]] || fail "a silent install over the running game ended with status $status"
  same_as installed || fail "a silent install over the running game changed something"

  end_game
  uninstall_through_the_entry
  expect_nothing_left "$install_dir"
  echo "refused while the game ran, changing nothing; uninstalled once it ended"
}

all_users() {
  new_prefix
  install_silently /AllUsers
  settle
  uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zozez'
  local install_dir="$drive_c/Program Files/Zozez"
  expect_installed "$install_dir"
  [[ -f "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zozez.lnk" ]] ||
    fail "no Start-menu entry for all users"
  [[ "$(entry_value UninstallString)" == *'" /AllUsers' ]] ||
    fail "the entry's uninstaller is not for all users: $(entry_value UninstallString)"
  [[ "$(entry_value Publisher)" == "$expected_publisher" ]] || fail "the entry names no publisher"
  uninstall_through_the_entry
  expect_nothing_left "$install_dir"
  echo "installed for all users and uninstalled without a trace"
}

elevation() {
  [[ -n "$nsi_script" ]] || fail "no installer script given to make the installer without rights"
  local pretending_setup="$scratch-without-rights-setup.exe"
  new_prefix
  makensis -V2 -NOCD -INPUTCHARSET UTF8 -DPRETEND_NO_ADMINISTRATOR_RIGHTS \
    "-DSETUP_FILE=$pretending_setup" "$nsi_script" || fail "makensis could not make $pretending_setup"
  local folder='C:\Alle Spieler\Zozez'
  mkdir -p "$drive_c/Alle Spieler"
  snapshot before
  setup="$pretending_setup" install_silently /AllUsers "/D=$folder" ||
    fail "the install that started itself elevated failed"
  settle
  uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zozez'
  local install_dir
  install_dir="$(unix_path "$folder")"
  expect_installed "$install_dir"
  [[ "$(entry_value InstallLocation)" == "$folder" ]] || fail "the elevated run lost the folder /D= gave"
  snapshot installed

  open_display
  start_game "$install_dir/zozez.exe"
  local status=0
  setup="$pretending_setup" install_silently /AllUsers "/D=$folder" || status=$?
  [[ "$status" -eq 2 ]] || fail "the elevated run's refusal came back as status $status"
  same_as installed || fail "the elevated install over the running game changed something"
  end_game

  cp "$install_dir/Uninstall.exe" "$scratch/uninstall-copy.exe"
  status=0
  run cmd /c "$(run winepath -w "$scratch/uninstall-copy.exe" | tr -d '\r') /AllUsers /S _?=$folder" ||
    status=$?
  settle
  [[ "$status" -eq 0 ]] || fail "the all-users uninstall that started itself elevated ended with $status"
  rm -f "$scratch/uninstall-copy.exe" "$pretending_setup"
  expect_nothing_left "$install_dir"
  echo "started itself elevated for all users, passing its options and status on"
}

# interactive [OPTION]: the wizard, given /D= and the option.
interactive() {
  new_prefix
  local folder='C:\Spiele\Zozez interaktiv'
  if [[ "${1:-}" == /AllUsers ]]; then
    uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zozez'
  fi
  mkdir -p "$drive_c/Spiele"
  snapshot before
  open_display
  local setup_path
  setup_path="$(run winepath -w "$setup" | tr -d '\r')"
  run cmd /c "$setup_path ${1:-} /D=$folder" >"$scratch/setup.log" 2>&1 &
  local wizard
  wizard="$(window_named '^(Installation von Zozez|Zozez .*Setup)')"
  [[ -n "$wizard" ]] || fail "the installer showed no window"
  # Enter on each page (users, components, folder, finish) until the
  # finish page's "Zozez starten", checked, starts the game.
  game_window=""
  for _ in $(seq 60); do
    game_window="$(xdotool search --onlyvisible --name '^Zozez$' 2>/dev/null | head -n 1 || true)"
    [[ -n "$game_window" ]] && break
    xdotool search --onlyvisible --name '^(Installation von Zozez|Zozez .*Setup)' >/dev/null 2>&1 && press "$wizard" Return
    sleep 2
  done
  [[ -n "$game_window" ]] || fail "the last page did not start the game"
  expect_installed "$(unix_path "$folder")"
  [[ "$(entry_value InstallLocation)" == "$folder" ]] || fail "no entry for the install into $folder"
  [[ ! -e "$(desktop_shortcut)" ]] || fail "a desktop shortcut, though it is off by default"
  press "$game_window" alt+F4
  settle
  uninstall_interactively_through_the_entry
  expect_nothing_left "$(unix_path "$folder")"
  echo "the wizard installed into '$folder', started the game from its last page, and the entry's uninstaller removed it"
}

# The entry's UninstallString run as written, Enter on each of its pages
# (confirm, then Close once the files are removed).
uninstall_interactively_through_the_entry() {
  local title='^(Deinstallation von Zozez|Zozez .*Uninstall)' window
  run_as_written "$(entry_value UninstallString)" >"$scratch/uninstall.log" 2>&1
  window="$(window_named "$title")"
  [[ -n "$window" ]] || fail "the entry's uninstaller showed no window"
  for _ in $(seq 30); do
    xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 || break
    press "$window" Return
    sleep 2
  done
  wait_for_the_uninstallers_copy
  settle
}

expected_publisher="${ZOZEZ_EXPECTED_PUBLISHER:-Team Zozez}"
expected_homepage="${ZOZEZ_EXPECTED_HOMEPAGE:-}"
case "$case_name" in
  per-user | folder | running | all-users | elevation | interactive) "${case_name//-/_}" ;;
  interactive-all-users) interactive /AllUsers ;;
  *) fail "no such case" ;;
esac
