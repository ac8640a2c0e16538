#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run, when any is
# missing: with apt-get as root, or through sudo. More with each option:
#   --test     the test suite (GoogleTest, an X server and its tools, Mesa's
#              OpenGL for the accelerated renderer under Xvfb, what the
#              packaging tests build and check the package with, and the
#              browser build with chromium and its driver)
#   --package  `make deb`: dpkg-buildpackage, debhelper and lintian
#   --bench    the benchmarks
#   --web      `make web`: Emscripten and nodejs
#   --fuzz     the fuzz targets (clang and its libFuzzer runtime)
#   --windows  `make windows`: mingw-w64, wine, NSIS and what fetches and
#              cross-builds the Windows libraries (dpkg-dev for apt-get source)
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libx11-dev libpng-dev)
packaging=(dpkg-dev debhelper fakeroot lintian)
# The browser build, and the browser that its tests drive (python3's
# http.server plays a plain static host).
web=(emscripten nodejs)
windows=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 nsis dpkg-dev zip unzip)
browser=(chromium python3)
# Some nodejs packages bring npm along; Debian's own ships it apart.
command -v npm >/dev/null 2>&1 || browser+=(npm)
for option in "$@"; do
  case "$option" in
    --test)
      packages+=(libgtest-dev xvfb openbox xdotool imagemagick x11-utils gdb)
      packages+=(libgl1-mesa-dri libglx-mesa0)
      packages+=("${packaging[@]}" appstream desktop-file-utils)
      packages+=("${web[@]}" "${browser[@]}")
      packages+=("${windows[@]}")
      ;;
    --web) packages+=("${web[@]}") ;;
    --windows) packages+=("${windows[@]}") ;;
    --package) packages+=("${packaging[@]}") ;;
    --bench) packages+=(libbenchmark-dev xvfb openbox x11-utils python3) ;;
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    *)
      echo "usage: install-deps.sh [--test] [--web] [--package] [--bench] [--fuzz] [--windows]" >&2
      exit 2
      ;;
  esac
done

# The browser tests drive chromium with puppeteer-core from npm (tests/web).
web_driver_dir="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
install_web_driver() {
  [[ " $* " == *" --test "* && ! -d "$web_driver_dir/node_modules/puppeteer-core" ]] || return 0
  echo "Installing the browser tests' driver (npm ci in $web_driver_dir)"
  npm ci --prefix "$web_driver_dir" --no-audit --no-fund
}
if command -v npm >/dev/null 2>&1; then install_web_driver "$@"; fi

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
install_web_driver "$@"
