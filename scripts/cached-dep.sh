#!/usr/bin/env bash
# Makes <link> point at a cross-built static library kept once per machine, building it the
# first time. Usage: cached-dep.sh <jpeg|deflate> <x86_64|i686|native> <link> (native: deflate only)
#
# The cache lives in ${XDG_CACHE_HOME:-$HOME/.cache}/pixmerle/deps, one folder per key: the
# Debian source version, the compiler's version and a hash of the scripts, patches and toolchain
# file that set the flags. An entry is built in a temporary folder and renamed into place when
# whole, so an interrupted build is never taken for a finished one. Delete the folder to
# rebuild everything.
set -euo pipefail
what=$1 arch=$2 link=$3
here=$(cd "$(dirname "$0")/.." && pwd)
case $what in
  jpeg)    package=libjpeg-turbo; builder=build-libjpeg.sh;   lib=libjpeg.a ;;
  deflate) package=libdeflate;    builder=build-libdeflate.sh; lib=libdeflate.a ;;
  *) echo "cached-dep.sh: unknown library $what" >&2; exit 2 ;;
esac

dsc=$(apt-get source --print-uris -qq "$package" 2>/dev/null | grep -o "${package}_[^ ']*\.dsc" | head -n 1)
[ -n "$dsc" ] || { echo "no Debian source for $package (run scripts/install-deps.sh)" >&2; exit 1; }
version=${dsc#"${package}_"}; version=${version%.dsc}
if [ "$arch" = native ]; then compiler=cc toolchain=(); else
  compiler=$arch-w64-mingw32-gcc-posix toolchain=("$here/cmake/mingw-$arch.cmake"); fi
flags=$( { "$compiler" --version | head -n 1
           cat "$here/scripts/$builder" "$here/scripts/debian-source.sh" "${toolchain[@]}"
           [ "$what" != deflate ] || cat "$here/scripts/libdeflate-nonfinal.patch"
         } | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/pixmerle/deps
entry="$cache/$package-$version-$arch-$flags"

complete() { [ -f "$1/.complete" ] && [ -f "$1/lib/$lib" ]; }

if ! complete "$entry"; then
  mkdir -p "$cache"
  tmp=$(mktemp -d "$cache/.building-$package-$arch.XXXXXX")
  trap 'rm -rf "$tmp"' EXIT
  echo "building $package $version for $arch into $entry"
  "$here/scripts/$builder" "$arch" "$tmp/prefix" "$tmp/work"
  touch "$tmp/prefix/.complete"
  # A damaged entry (no marker) goes; a whole one made meanwhile by another build stays.
  complete "$entry" || rm -rf "$entry"
  mv -T "$tmp/prefix" "$entry" 2>/dev/null || complete "$entry"
fi
mkdir -p "$(dirname "$link")"
ln -sfn "$entry" "$link"
