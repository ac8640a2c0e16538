#!/usr/bin/env bash
# Installs the Debian packages the build (and, with --test, the tests) need,
# when any is missing: with apt-get as root, or through sudo.
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libx11-dev libgtest-dev)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(xvfb openbox xdotool imagemagick x11-utils)
fi
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(libbenchmark-dev)
fi
# The browser build, and (with --test) the browser that its tests drive.
if [[ "${1:-}" == "--web" || "${1:-}" == "--test" ]]; then
  packages+=(emscripten nodejs)
fi
if [[ "${1:-}" == "--test" ]]; then
  packages+=(chromium)
  # Some nodejs packages bring npm along; Debian's own ships it apart.
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

# The browser tests drive chromium with puppeteer-core from npm (tests/web).
web_driver_dir="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
install_web_driver() {
  [[ "${1:-}" == "--test" && ! -d "$web_driver_dir/node_modules/puppeteer-core" ]] || return 0
  echo "Installing the browser tests' driver (npm ci in $web_driver_dir)"
  npm ci --prefix "$web_driver_dir" --no-audit --no-fund
}
if command -v npm >/dev/null 2>&1; then install_web_driver "${1:-}"; fi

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
install_web_driver "${1:-}"
