# Sourced by the installer tests: a display for the game under wine, with a
# window manager as a player's desktop has, and keys pressed as a player
# presses them.

# An X server on a free display with openbox on it, both ended with the
# script; DISPLAY names it. Xvfb picks the display itself (-displayfd): a
# number derived from the PID may be held by a stale lock whose PID is alive
# again in a fresh PID namespace. openbox gives new windows the focus, so the
# keys below reach the window a player would type into (wine 10 acts on a
# key press sent to a window, and the window may be gone by its release).
start_display() {
  local numbers="$scratch/display-number" ready="$scratch/openbox-ready"
  rm -f "$numbers" "$ready"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
  display_server=$!
  window_manager=""
  trap 'end_display' EXIT
  for _ in $(seq 100); do [[ -s "$numbers" ]] && break; sleep 0.1; done
  export DISPLAY=":$(head -n 1 "$numbers")"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  # openbox runs its startup command once it manages windows.
  openbox --startup "touch '$ready'" </dev/null >/dev/null 2>&1 &
  window_manager=$!
  for _ in $(seq 100); do [[ -e "$ready" ]] && break; sleep 0.1; done
}
end_display() {
  [[ -z "${window_manager:-}" ]] || kill "$window_manager" 2>/dev/null || true
  kill "$display_server" 2>/dev/null || true
}

# press WINDOW KEYS: the window activated, then the keys typed on the
# keyboard (XTEST), not sent to the window, which may close on the press.
press() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null || true
  xdotool key "$2" 2>/dev/null || true
}

# close_game_window PID: waits for the window titled Zozez, presses Alt+F4 on
# it and waits for the process PID; its status, or 255 when no window came.
close_game_window() {
  local window="" status=0
  for _ in $(seq 300); do
    window="$(xdotool search --onlyvisible --name '^Zozez$' 2>/dev/null | head -n 1 || true)"
    [[ -n "$window" ]] && break
    sleep 0.1
  done
  [[ -n "$window" ]] || return 255
  sleep 1
  press "$window" alt+F4
  wait "$1" || status=$?
  return "$status"
}
