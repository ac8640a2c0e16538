#!/usr/bin/env bash
# Tries the README's two commands as a new player would, on a fresh Debian:
#   scripts/fresh-machine.sh RELEASE [REPOSITORY]      (as root)
# makes a minimal root of RELEASE (bookworm, trixie, ...) with mmdebstrap from
# the mirror this machine's apt uses, adds only git, make, sudo and
# ca-certificates, clones the committed HEAD of REPOSITORY (default: this
# project) into a user's home there, and as that user (sudo without a
# password) runs `make run` without a display, which must end with the
# game's one line and status 1, then `make test`. Each step's time is
# printed, and the first failure with its log.
#
# The root lives in $FRESH_DIR (default /tmp/zozez-fresh-RELEASE), made anew
# each run and kept afterwards for a look (--remove deletes it at the end);
# --reuse keeps the root of an earlier run with the packages it installed,
# and clones and builds anew. FRESH_BASE=FILE.tar starts the root from that
# tarball of the minimal root, written by the first run that names it, so
# that runs after it skip mmdebstrap.
# FRESH_STEPS="deb" (comma-separated make commands, default "run,test")
# runs those make commands instead, each on its own (`run` as above);
# FRESH_ALSO="fuzz FUZZ_SECONDS=10,bench" runs more after them.
# JOBS (default 6) goes to make. At the end it counts the packages that the
# steps installed.
# Whatever it mounts it unmounts, and whatever it starts it ends, also when
# interrupted.
set -euo pipefail

usage() { echo "usage: fresh-machine.sh [--reuse] [--remove] RELEASE [REPOSITORY]" >&2; exit 2; }
reuse=false
remove=false
while [[ "${1:-}" == --* ]]; do
  case "$1" in
    --reuse) reuse=true ;;
    --remove) remove=true ;;
    *) usage ;;
  esac
  shift
done
release="${1:-}"
[[ -n "$release" && "$release" != -* ]] || usage
repository="${2:-$(cd "$(dirname "$0")/.." && pwd)}"
fresh_dir="$(realpath -m "${FRESH_DIR:-/tmp/zozez-fresh-$release}")"
base_tarball="${FRESH_BASE:+$(realpath -m "$FRESH_BASE")}"
root="$fresh_dir/root"
logs="$fresh_dir/logs"
jobs="${JOBS:-6}"
player=player

if [[ $(id -u) -ne 0 ]]; then
  echo "fresh-machine.sh: run it as root (it makes a root and mounts in it)" >&2
  exit 1
fi

# The mirrors of this machine's deb822 sources: the archive and its security one.
machine_mirror() {
  local wanted="$1"
  sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | tr ' ' '\n' |
    grep -E "$wanted" | head -n 1
}
mirror="$(machine_mirror '/debian/?$')"
security_mirror="$(machine_mirror '/debian-security/?$')"
mirror="${mirror:-http://deb.debian.org/debian}"
security_mirror="${security_mirror:-http://deb.debian.org/debian-security}"

# The processes whose root is ours: whatever the steps left running.
processes_in_root() {
  local link pid
  for link in /proc/[0-9]*/root; do
    pid="${link#/proc/}"
    pid="${pid%/root}"
    [[ "$(readlink "$link" 2>/dev/null)" == "$root" ]] && echo "$pid"
  done
  return 0
}
end_processes() {
  local pids attempt
  for attempt in 1 2 3 4 5; do
    pids="$(processes_in_root)"
    [[ -n "$pids" ]] || return 0
    # shellcheck disable=SC2086
    kill -s "$([[ $attempt -lt 3 ]] && echo TERM || echo KILL)" $pids 2>/dev/null || true
    sleep 1
  done
}
# Every mount below the root, deepest first.
unmount_all() {
  local target
  { findmnt -rn -o TARGET | grep -E "^$root(/|$)" || true; } | sort -r | while read -r target; do
    umount "$target" 2>/dev/null || umount -l "$target"
  done
}
cleanup() {
  trap - EXIT INT TERM HUP
  # unshare ignores SIGTERM while it waits; killed, it takes its namespace along.
  [[ -z "$step_pid" ]] || kill -KILL "$step_pid" 2>/dev/null || true
  end_processes
  unmount_all
  if $remove && ! findmnt -rn -o TARGET | grep -q -E "^$root(/|$)"; then rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT
trap 'echo "fresh-machine.sh: line $LINENO failed: $BASH_COMMAND" >&2' ERR
trap 'echo "fresh-machine.sh: interrupted" >&2; exit 130' INT TERM HUP

step_started=0
begin_step() { step_started=$SECONDS; echo "== $1"; }
end_step() { echo "== $1: $((SECONDS - step_started)) s"; }

# fail STEP LOG: the step's first failure, the log's end and its path.
fail() {
  local step="$1" log="$2"
  echo "== $step FAILED after $((SECONDS - step_started)) s (log: $log)" >&2
  echo "-- first failure:" >&2
  grep -m 5 -n -E '(^E: |[Ee]rror:|CMake Error|\*\*\*|FAILED|\((Failed|Timeout)\)|Unmet)' "$log" >&2 || true
  echo "-- last lines:" >&2
  tail -n 15 "$log" >&2
  [[ -z "$packages_before" ]] || count_packages >&2
  exit 1
}

sources_list() {
  echo "deb $mirror $release main"
  echo "deb $mirror $release-updates main"
  echo "deb $security_mirror $release-security main"
}

# minimal_root INTO: a minimal root of the release, a folder or a .tar.
minimal_root() {
  sources_list >"$fresh_dir/sources.list"
  mmdebstrap --variant=important --include=git,make,sudo,ca-certificates \
    "$release" "$1" "$fresh_dir/sources.list" >"$logs/root.log" 2>&1 ||
    fail "the root" "$logs/root.log"
}

make_root() {
  begin_step "a minimal $release root from $mirror"
  unmount_all
  rm -rf "$root"
  mkdir -p "$fresh_dir"
  if [[ -z "$base_tarball" ]]; then
    minimal_root "$root"
  else
    if [[ ! -s "$base_tarball" ]]; then
      minimal_root "$base_tarball.part"
      mv "$base_tarball.part" "$base_tarball"
    fi
    echo "== from $base_tarball"
    mkdir "$root"
    tar -x -f "$base_tarball" -C "$root" --numeric-owner --xattrs --xattrs-include='*' \
      >"$logs/root.log" 2>&1 || fail "the root" "$logs/root.log"
  fi
  end_step "the root ($(du -sm "$root" | cut -f1) MB)"
}

packages_before=""
count_packages() {
  echo "== the steps installed $(($(installed_packages) - packages_before)) packages" \
    "($packages_before before them)"
}
installed_packages() {
  # shellcheck disable=SC2016
  chroot "$root" dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii'
}

add_player() {
  chroot "$root" useradd --create-home --shell /bin/bash "$player"
  echo "$player ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$player"
  chmod 440 "$root/etc/sudoers.d/$player"
}

clone_project() {
  begin_step "git clone of $repository (HEAD $(git -C "$repository" rev-parse --short HEAD))"
  local home="$root/home/$player"
  rm -rf "$home/zozez"
  git clone --quiet --no-hardlinks "$repository" "$home/zozez" >"$logs/clone.log" 2>&1 ||
    fail "the clone" "$logs/clone.log"
  chroot "$root" chown -R "$player:$player" "/home/$player/zozez"
  end_step "the clone"
}

# enter_root ROOT USER COMMAND, in a mount and PID namespace of its own:
# what a running system has and a bare root lacks, mounted there (and gone
# with the namespace), the root made the namespace's own with pivot_root
# (a chroot would refuse chromium's sandbox its user namespace), then the
# command as USER in a login shell.
enter_root() {
  local root="$1" user="$2" command="$3" device
  mount --bind "$root" "$root"
  mount -t proc proc "$root/proc"
  mount -t sysfs -o ro sysfs "$root/sys"
  mount -t tmpfs -o mode=755,nosuid tmpfs "$root/dev"
  for device in null zero full random urandom tty; do
    touch "$root/dev/$device"
    mount --bind "/dev/$device" "$root/dev/$device"
  done
  mkdir -p "$root/dev/pts" "$root/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
  ln -s pts/ptmx "$root/dev/ptmx"
  ln -s /proc/self/fd "$root/dev/fd"
  mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
  cd "$root"
  mkdir -p .old-root
  pivot_root . .old-root
  cd /
  umount -l /.old-root
  rmdir /.old-root
  exec /usr/sbin/runuser -l "$user" -c "$command"
}

step_pid=""
# in_root USER LOG COMMAND: the command in the root; in the background, so
# that a signal's trap runs at once, not after make. Everything it starts
# ends with its PID namespace.
in_root() {
  local user="$1" log="$2"
  shift 2
  unshare --mount --pid --fork --kill-child --propagation private -- \
    /bin/bash -c "set -e; $(declare -f enter_root); enter_root \"\$@\"" enter \
    "$root" "$user" "$*" </dev/null >"$log" 2>&1 &
  step_pid=$!
  wait "$step_pid"
}

# as_player LOG COMMAND: the command in the clone, as the player would type it.
as_player() {
  local log="$1"
  shift
  in_root "$player" "$log" "cd ~/zozez && env -u DISPLAY -u WAYLAND_DISPLAY JOBS=$jobs $*"
}

prepare_network() {
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  trust_machine_authorities
}

# The certificate authorities this machine adds to Debian's (a network's
# own, for its HTTPS proxy): a new machine on the same network has them too.
trust_machine_authorities() {
  local authorities=(/usr/local/share/ca-certificates/*.crt)
  [[ -e "${authorities[0]}" ]] || return 0
  cp "${authorities[@]}" "$root/usr/local/share/ca-certificates/"
  in_root root "$logs/authorities.log" update-ca-certificates
}

run_without_display() {
  begin_step "make run (no display)"
  local status=0
  as_player "$logs/run.log" make run || status=$?
  # make turns the game's status 1 into its own 2, after "Error 1". The line
  # is German where the system names no language, as on a bare root.
  local game_line
  game_line="$(grep -v '^make' "$logs/run.log" | tail -n 1)"
  if [[ $status -eq 0 ]] || ! grep -q 'Error 1$' "$logs/run.log" ||
    ! grep -q -E '^Zozez: (no usable display|keine nutzbare Anzeige) ' <<<"$game_line"; then
    fail "make run" "$logs/run.log"
  fi
  echo "$game_line"
  end_step "make run, ended with status 1"
}

run_tests() {
  begin_step "make test"
  as_player "$logs/test.log" make test || fail "make test" "$logs/test.log"
  grep -E 'tests passed|tests failed' "$logs/test.log" || true
  end_step "make test"
}

# run_step COMMAND: one make command; `run` and `test` as the README gives them.
run_step() {
  local command="$1" log
  case "$command" in
    run) run_without_display ;;
    test) run_tests ;;
    *)
      log="$logs/$(printf '%s' "$command" | tr -c 'A-Za-z0-9_.=-' '_').log"
      begin_step "make $command"
      # shellcheck disable=SC2086
      as_player "$log" make $command || fail "make $command" "$log"
      end_step "make $command"
      ;;
  esac
}

# The whole run in one function: bash reads it before it starts, so an edit
# of this file during a run cannot change the run.
main() {
  local steps command
  started=$SECONDS
  mkdir -p "$logs"
  if $reuse && [[ -d "$root/home/$player" ]]; then
    echo "== reusing the root in $root, with what earlier runs installed"
  else
    make_root
    add_player
  fi
  packages_before="$(installed_packages)"
  clone_project
  prepare_network
  IFS=, read -r -a steps <<<"${FRESH_STEPS:-run,test}${FRESH_ALSO:+,$FRESH_ALSO}"
  for command in "${steps[@]}"; do run_step "$command"; done
  count_packages
  echo "== all steps passed in $((SECONDS - started)) s"
}
main
