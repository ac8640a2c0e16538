#!/usr/bin/env bash
# Holds every program and file of needs.txt to what scripts/install-deps.sh
# installs for each make target that calls it, on a fresh system of each
# release whose facts are given (RELEASE.facts, made by
# scripts/deps-snapshot.sh): the package that holds it must be given on a
# fresh system or come with the target's packages by Depends or Pre-Depends.
#   check-deps.sh [--without PACKAGE]... FACTS...
# --without takes a package out of install-deps.sh's lists, to show that
# the check then fails. Offline and quick: it only reads files.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
install_deps="$here/../../scripts/install-deps.sh"
needs="$here/needs.txt"
declare -A without=()
while [[ "${1:-}" == --without ]]; do
  without[$2]=1
  shift 2
done
[[ $# -gt 0 ]] || { echo "usage: check-deps.sh [--without PACKAGE]... FACTS..." >&2; exit 2; }

declare -A options=([run]="" [test]=--test [deb]=--package [bench]=--bench [web]=--web
  [fuzz]=--fuzz [windows]=--windows)
all_targets="${!options[*]}"

# The packages install-deps.sh names for a target, but those taken out.
target_packages() {
  local package
  # shellcheck disable=SC2086
  for package in $("$install_deps" --print ${options[$1]}); do
    [[ -n "${without[$package]:-}" ]] || echo "$package"
  done
}

failures=0
fail() {
  echo "$*" >&2
  failures=$((failures + 1))
}

# check_release FACTS: every need of every target, on that release.
check_release() {
  local facts="$1" release kind name rest package target targets need
  release="$(basename "$facts" .facts)"
  declare -A holds=() given=() brings=() known=()
  while read -r kind name rest; do
    case "$kind" in
      holds) holds[$name]="$rest" ;;
      given) given[$name]=1 ;;
      brings) brings[${name%:}]="$rest"; known[${name%:}]=1 ;;
      unknown) fail "$release: install-deps.sh names $name, which Debian $release does not have" ;;
    esac
  done <"$facts"
  for target in $all_targets; do
    declare -A installed=()
    for package in "${!given[@]}"; do installed[$package]=1; done
    for package in $(target_packages "$target"); do
      if [[ -z "${known[$package]:-}" ]]; then
        fail "$release: $package is not in $facts: run scripts/deps-snapshot.sh $release ROOT"
        continue
      fi
      for package in ${brings[$package]}; do installed[$package]=1; done
    done
    while read -r targets need; do
      [[ -z "$targets" || "$targets" == \#* ]] && continue
      [[ ",$targets," == *",$target,"* || "$targets" == all ]] || continue
      package="${holds[$need]:-}"
      if [[ -z "$package" ]]; then
        fail "$release: $need is not in $facts: run scripts/deps-snapshot.sh $release ROOT"
      elif [[ -z "${installed[$package]:-}" ]]; then
        fail "$release: make $target calls $need (package $package), which" \
          "install-deps.sh ${options[$target]:-(no option)} does not install"
      fi
    done <"$needs"
    unset installed
  done
}

for facts in "$@"; do check_release "$facts"; done
if [[ $failures -gt 0 ]]; then
  echo "check-deps.sh: $failures needs unmet (only Depends and Pre-Depends count)" >&2
  exit 1
fi
echo "check-deps.sh: every need of every target is installed on $(basename -a "$@" | sed 's/\.facts$//' | paste -sd " ")"
