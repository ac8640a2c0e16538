#!/usr/bin/env bash
# Writes the facts tests/deps/check-deps.sh checks install-deps.sh against,
# for one Debian release, into tests/deps/RELEASE.facts:
#   scripts/deps-snapshot.sh RELEASE ROOT      (as root)
# ROOT is a system of that release where every target's packages are
# installed (/ for this machine, or a root that scripts/fresh-machine.sh
# made and `install-deps.sh --test --bench --fuzz` completed): its dpkg
# database says which package holds each program and file of
# tests/deps/needs.txt. What each package install-deps.sh names brings along
# (Depends and Pre-Depends, never Recommends) is apt's own answer, from the
# release's package indices fetched into a private folder, for a system
# that has nothing installed yet.
set -euo pipefail
# The same order of lines, whatever the caller's locale.
export LC_ALL=C

release="${1:?usage: deps-snapshot.sh RELEASE ROOT}"
system_root="$(realpath "${2:?usage: deps-snapshot.sh RELEASE ROOT}")"
project="$(cd "$(dirname "$0")/.." && pwd)"
needs="$project/tests/deps/needs.txt"
facts="$project/tests/deps/$release.facts"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mirror="$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | tr ' ' '\n' |
  grep -E '/debian/?$' | head -n 1)"
mirror="${mirror:-http://deb.debian.org/debian}"
security_mirror="${mirror%/debian}/debian-security"
apt_private=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts="$work/none"
  -o Dir::Etc::Parts="$work/none" -o Dir::State::Lists="$work/lists"
  -o Dir::Cache="$work/cache" -o Dir::State::status="$work/status"
  -o APT::Architecture=amd64 -o APT::Architectures::=amd64 -o Acquire::Languages=none
  -o APT::Sandbox::User=root)

fetch_indices() {
  mkdir -p "$work/none" "$work/lists/partial" "$work/cache/archives/partial"
  : >"$work/status"
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  cat >"$work/sources.list" <<LIST
deb [signed-by=$keyring] $mirror $release main
deb [signed-by=$keyring] $mirror $release-updates main
deb [signed-by=$keyring] $security_mirror $release-security main
LIST
  apt-get "${apt_private[@]}" -qq update
}

# holder NEED: the package of ROOT that holds the program or file.
holder() {
  local need="$1" path
  if [[ "$need" == /* ]]; then
    path="$(chroot "$system_root" sh -c "ls -d $need 2>/dev/null | head -n 1")"
  else
    path="$(chroot "$system_root" sh -c "PATH=/usr/bin:/usr/sbin:/usr/games:/bin:/sbin command -v '$need'" || true)"
  fi
  [[ -n "$path" ]] || return 1
  path="$(chroot "$system_root" realpath "$path")"
  chroot "$system_root" dpkg -S "$path" 2>/dev/null | grep -v '^diversion' | head -n 1 |
    sed 's/:[a-z0-9]*: .*//; s/: .*//'
}

# The packages apt installs on an empty system for PACKAGE, one a line.
brought_by() {
  apt-get "${apt_private[@]}" -s -qq install --no-install-recommends "$1" 2>/dev/null |
    sed -n 's/^Inst \([^ :]*\).*/\1/p' | sort -u
}

write_facts() {
  local line targets need package brought missing=()
  declare -A holders=()
  echo "# Debian $release: the package that holds each program and file of needs.txt,"
  echo "# the ones of them a fresh system has (given), and those each package of"
  echo "# install-deps.sh brings along by Depends and Pre-Depends (brings)."
  echo "# Written by scripts/deps-snapshot.sh $release ROOT: do not edit."
  while read -r targets need; do
    [[ -z "$targets" || "$targets" == \#* ]] && continue
    if package="$(holder "$need")" && [[ -n "$package" ]]; then
      echo "holds $need $package"
      holders[$package]=1
    else
      missing+=("$need")
    fi
  done <"$needs"
  if [[ ${#missing[@]} -gt 0 ]]; then
    echo "deps-snapshot.sh: not installed in $system_root: ${missing[*]}" >&2
    exit 1
  fi
  # The required packages, and git, which fetched the project.
  for package in $(apt-cache "${apt_private[@]}" dumpavail |
    awk '/^Package:/ {p = $2} /^Priority: required/ {print p}' | sort -u) git; do
    [[ -n "${holders[$package]:-}" ]] && echo "given $package"
  done
  for package in $("$project/scripts/install-deps.sh" --print --test --package --bench --web \
    --fuzz --windows); do
    line="brings $package:"
    brought="$(brought_by "$package")"
    if [[ -z "$brought" ]]; then
      echo "unknown $package"
      continue
    fi
    for package in $brought; do
      [[ -n "${holders[$package]:-}" ]] && line+=" $package"
    done
    echo "$line"
  done
}

fetch_indices
write_facts >"$work/facts"
mv "$work/facts" "$facts"
echo "Wrote $facts"
