#!/usr/bin/env bash
# Builds static libdeflate from Debian's source, with our patch (libdeflate-nonfinal.patch),
# for one Windows architecture or for this machine (native: the unit tests and the bench).
# Usage: build-libdeflate.sh <x86_64|i686|native> <install-prefix> <work-folder>
# Called by cached-dep.sh, which keeps the result per machine.
set -euo pipefail
arch=$1 prefix=$2 work=$3
here=$(cd "$(dirname "$0")/.." && pwd)
src=$("$here/scripts/debian-source.sh" libdeflate "$work/src")
patch -d "$src" -p1 --quiet <"$here/scripts/libdeflate-nonfinal.patch"
# Its Makefile builds in the source tree; for mingw it names the static library libdeflatestatic.lib.
if [ "$arch" = native ]; then
  tools=(CC=cc AR=ar CFLAGS="-O2 -fPIC") target=libdeflate.a
else
  tools=(CC="$arch-w64-mingw32-gcc-posix" AR="$arch-w64-mingw32-ar") target=libdeflatestatic.lib
fi
make -C "$src" -j2 "${tools[@]}" "$target" >"$work/build.log" 2>&1 \
  || { tail -30 "$work/build.log" >&2; exit 1; }
mkdir -p "$prefix/lib" "$prefix/include"
cp "$src/libdeflate.h" "$prefix/include/"
cp "$src/$target" "$prefix/lib/libdeflate.a"
