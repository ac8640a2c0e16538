#!/usr/bin/env bash
# Cross-builds, once, what the Windows build links and ships and Debian has
# no Windows build of: SDL2, SDL2_mixer and libpng (the art generator's)
# from Debian's own source packages, the versions the Linux build uses, and
# GoogleTest from /usr/src/googletest.
# Everything goes into the folder given (build-win/deps): the sources, a
# private apt sources list and its lists (the machine's apt setup is left
# alone), and the prefix the game's build finds them in.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$(realpath -m "${1:-$root/build-win/deps}")"
jobs="${JOBS:-$(nproc)}"
prefix="$deps/prefix"
toolchain="$root/cmake/mingw-w64.cmake"
mkdir -p "$deps"
cd "$deps"

# The Linux build's versions: what libsdl2-dev and libsdl2-mixer-dev are.
installed_version() { dpkg-query -W -f='${Version}' "$1"; }
sdl_version="$(installed_version libsdl2-dev)"
mixer_version="$(installed_version libsdl2-mixer-dev)"
png_version="$(installed_version libpng-dev)"

apt_private=(-o Dir::Etc::SourceList="$deps/apt/sources.list"
  -o Dir::Etc::SourceParts="$deps/apt/sources.list.d"
  -o Dir::State::Lists="$deps/apt/lists" -o Dir::Cache="$deps/apt/cache"
  -o APT::Sandbox::User=root)
# The release this machine runs, whose sources match its packages.
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
if [[ -z "$codename" ]]; then
  echo "error: /etc/os-release names no VERSION_CODENAME: which Debian release is this?" >&2
  exit 1
fi
fetch_lists() {
  [[ -f apt/lists.done ]] && return 0
  mkdir -p apt/sources.list.d apt/lists/partial apt/cache/archives/partial
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  cat >apt/sources.list <<LIST
deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename main
deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $codename-security main
LIST
  apt-get "${apt_private[@]}" -qq update
  touch apt/lists.done
}
# fetch_source <source package> <version>: unpacked under src/, once. A
# Debian revision the archive no longer holds (a security update replaced
# it) gives way to the archive's, of the same upstream version only.
fetch_source() {
  [[ -f "src/$1.done" ]] && return 0
  fetch_lists
  mkdir -p src
  local fetched="$2"
  if ! (cd src && apt-get "${apt_private[@]}" -qq source "$1=$2" 2>/dev/null); then
    local upstream="${2%-*}" version
    fetched=""
    for version in $(apt-cache "${apt_private[@]}" showsrc "$1" | sed -n 's/^Version: //p' |
      sort -rV); do
      [[ "${version%-*}" == "$upstream" ]] || continue
      if (cd src && apt-get "${apt_private[@]}" -qq source "$1=$version" 2>/dev/null); then
        fetched="$version"
        break
      fi
    done
    if [[ -z "$fetched" ]]; then
      echo "error: no source of $1 $upstream could be fetched from Debian $codename" >&2
      exit 1
    fi
    echo "$1 $2 is no longer in the archive: building $fetched"
  fi
  echo "$fetched" >"src/$1.done"
}
# The version fetched of a source package.
fetched_version() { cat "src/$1.done"; }

# source_dir <package name prefix>: the unpacked source folder.
source_dir() {
  local dir
  dir="$(find src -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1)"
  [[ -n "$dir" ]] || { echo "error: no unpacked source of $1 in $deps/src" >&2; exit 1; }
  echo "$deps/$dir"
}

# cross_build <name> <source folder> <cmake options...>: configure, build and
# install into the prefix, unless done before.
cross_build() {
  local name="$1" source="$2"
  shift 2
  [[ -f "$deps/$name.done" ]] && return 0
  echo "Cross-building $name for Windows"
  cmake -S "$source" -B "$deps/build-$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DZOZEZ_WINDOWS_DEPS="$prefix" "$@" >"$deps/$name.log"
  cmake --build "$deps/build-$name" -j "$jobs" >>"$deps/$name.log"
  cmake --install "$deps/build-$name" >>"$deps/$name.log"
  touch "$deps/$name.done"
}

fetch_source libsdl2 "$sdl_version"
fetch_source libsdl2-mixer "$mixer_version"
fetch_source libpng1.6 "$png_version"
cross_build sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
# Only WAV: the formats SDL2_mixer 2.8 adds (WavPack, GME) are off as well.
cross_build sdl2-mixer "$(source_dir libsdl2-mixer)" \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OGG=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_GME=OFF -DSDL2MIXER_DEPS_SHARED=OFF
# libpng statically, on mingw-w64's own static zlib.
cross_build libpng "$(source_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
  -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a
# GoogleTest statically, with the C++ runtime the tests link.
cross_build googletest /usr/src/googletest -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF
echo "Windows dependencies in $prefix (SDL2 $(fetched_version libsdl2)," \
  "SDL2_mixer $(fetched_version libsdl2-mixer), libpng $(fetched_version libpng1.6))"
