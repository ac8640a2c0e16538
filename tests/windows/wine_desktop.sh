# Sourced by the installer tests: a display for the game under wine, and the
# game's window closed as a player closes it.

# An X server on a display of its own, ended with the script; DISPLAY names it.
start_display() {
  local number=$((200 + ($$ + ${1:-0}) % 500))
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  display_server=$!
  trap 'kill $display_server 2>/dev/null || true' EXIT
  export DISPLAY=":$number"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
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
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  xdotool key --window "$window" alt+F4 2>/dev/null
  wait "$1" || status=$?
  return "$status"
}
