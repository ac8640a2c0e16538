#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run, when any is
# missing: with apt-get as root, or through sudo. Only what these packages
# depend on comes along (never what they merely recommend), so each one the
# build calls is named here. More with each option:
#   --test     the test suite (GoogleTest, an X server and its tools, Mesa's
#              OpenGL for the accelerated renderer under Xvfb, what the
#              packaging tests build and check the package with, autopkgtest
#              and diffoscope of the package's and the release's tests, and
#              the browser build with chromium and its driver)
#   --package  `make deb` and `make release`: dpkg-buildpackage, debhelper,
#              lintian, the compilers a package build expects
#              (build-essential), the package's build dependencies and zip
#   --release  `make release-check`: git, diffoscope (which shows what
#              differs) and autopkgtest (which the package test runs where
#              it is installed) besides
#   --bench    the benchmarks
#   --web      `make web`: Emscripten, nodejs, zip
#   --fuzz     the fuzz targets (clang, the libFuzzer runtime of that clang,
#              llvm-symbolizer for the findings' traces)
#   --windows  `make windows`: mingw-w64, wine, NSIS, GoogleTest's sources
#              and what fetches and cross-builds the Windows libraries
#              (dpkg-dev for apt-get source)
#   --print    print the packages the other options name, one a line, and
#              install nothing (tests/deps checks the lists)
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libx11-dev libpng-dev)
# The package's own tests run in its build: GoogleTest, and ImageMagick's
# convert, which saves a picture as an image editor does.
packaging=(dpkg-dev debhelper fakeroot lintian build-essential libgtest-dev imagemagick zip)
# The browser build, and the browser that its tests drive (python3's
# http.server plays a plain static host).
web=(emscripten nodejs zip)
# wine64 only recommends wine, which holds the `wine` command.
windows=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 nsis dpkg-dev zip unzip
  googletest)
browser=(chromium python3)
# Some nodejs packages bring npm along; Debian's own ships it apart.
if [[ " $* " == *" --print "* ]] || ! command -v npm >/dev/null 2>&1; then browser+=(npm); fi
# libclang-rt-dev follows the release's default clang (clang-14 on Debian 12,
# clang-19 on 13).
fuzz=(clang libclang-rt-dev llvm)
# What the release's check and the package's test call besides the packaging.
release_check=(git diffoscope-minimal autopkgtest)
print_only=false
for option in "$@"; do
  case "$option" in
    --test)
      packages+=(libgtest-dev xvfb openbox xdotool imagemagick x11-utils gdb)
      packages+=(libgl1-mesa-dri libglx-mesa0)
      packages+=("${packaging[@]}" appstream desktop-file-utils "${release_check[@]}")
      packages+=("${web[@]}" "${browser[@]}")
      packages+=("${windows[@]}")
      ;;
    --web) packages+=("${web[@]}") ;;
    --windows) packages+=("${windows[@]}") ;;
    --package) packages+=("${packaging[@]}") ;;
    --release) packages+=("${packaging[@]}" "${release_check[@]}") ;;
    --bench) packages+=(libbenchmark-dev xvfb openbox x11-utils python3) ;;
    --fuzz) packages+=("${fuzz[@]}") ;;
    --print) print_only=true ;;
    *)
      echo "usage: install-deps.sh [--test] [--web] [--package] [--release] [--bench] [--fuzz]" \
        "[--windows] [--print]" >&2
      exit 2
      ;;
  esac
done

if $print_only; then
  printf '%s\n' "${packages[@]}" | sort -u
  exit 0
fi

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
