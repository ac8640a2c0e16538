#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run, when any is
# missing: with apt-get as root, or through sudo. More with each option:
#   --test     the test suite (GoogleTest, an X server and its tools, and what
#              the packaging tests build and check the package with)
#   --package  `make deb`: dpkg-buildpackage, debhelper and lintian
#   --bench    the benchmarks
#   --fuzz     the fuzz targets (clang and its libFuzzer runtime)
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libx11-dev)
packaging=(dpkg-dev debhelper fakeroot lintian)
for option in "$@"; do
  case "$option" in
    --test)
      packages+=(libgtest-dev xvfb openbox xdotool imagemagick x11-utils)
      packages+=("${packaging[@]}" appstream desktop-file-utils)
      ;;
    --package) packages+=("${packaging[@]}") ;;
    --bench) packages+=(libbenchmark-dev xvfb openbox x11-utils python3) ;;
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    *)
      echo "usage: install-deps.sh [--test] [--package] [--bench] [--fuzz]" >&2
      exit 2
      ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "error: these Debian packages are missing: ${missing[*]}" >&2
  echo "Install them as root (apt-get install ${missing[*]}) and run make again." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
