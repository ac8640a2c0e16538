#!/usr/bin/env bash
# Runs a Windows program under wine, the way the build and the tests need:
# in the wine prefix ZOZEZ_WINE_PREFIX (or WINEPREFIX) names, a folder of
# the build, made on first use under a lock so that parallel tests share
# it; without the crash debugger (a crashed program must fail, not end with
# status 0); without wine's menu builder (a shortcut a test installs must
# not reach this machine's own menus and desktop); without an audio driver
# (wine's XAudio2 crashes without a sound device; the game plays silent);
# on X11 only (wine 10 also tries Wayland, and says so on stderr where no
# session set XDG_RUNTIME_DIR).
set -euo pipefail

prefix="${ZOZEZ_WINE_PREFIX:-${WINEPREFIX:-}}"
if [[ -z "$prefix" ]]; then
  echo "wine-run.sh: set ZOZEZ_WINE_PREFIX to the wine prefix folder" >&2
  exit 2
fi
export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="winedbg.exe=d;winemenubuilder.exe=d;mscoree,mshtml=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
export WINEARCH=win64
# Wine reads and writes the Linux side's file names in the locale's letters:
# in the C locale of a system that set none, no name outside ASCII exists.
if [[ "$(locale charmap 2>/dev/null)" != UTF-8 ]]; then export LC_ALL=C.UTF-8; fi

make_prefix() {
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  flock 9
  if [[ ! -f "$prefix/.zozez-ready" ]]; then
    # Under load wineboot may fail or end before the prefix is set up whole
    # (no ProgramData, no Start menu); updating it again completes it.
    wineboot --init >/dev/null 2>&1 || true
    wineserver --wait || true
    for _ in 1 2 3; do
      [[ -d "$prefix/drive_c/ProgramData" ]] && break
      wineboot -u >/dev/null 2>&1 || true
      wineserver --wait || true
    done
    if [[ ! -d "$prefix/drive_c/ProgramData" ]]; then
      echo "wine-run.sh: wine could not set up the prefix $prefix" >&2
      exit 1
    fi
    wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /t REG_SZ /d '' /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d x11 /f >/dev/null 2>&1
    wineserver --wait
    touch "$prefix/.zozez-ready"
  fi
  exec 9>&-
}
[[ -f "$prefix/.zozez-ready" ]] || make_prefix
exec wine "$@"
