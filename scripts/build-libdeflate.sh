#!/usr/bin/env bash
# Cross-builds static libdeflate from Debian's source for one Windows architecture.
# Usage: build-libdeflate.sh <x86_64|i686> <install-prefix> <work-folder>
# Called by cached-dep.sh, which keeps the result per machine.
set -euo pipefail
arch=$1 prefix=$2 work=$3
here=$(cd "$(dirname "$0")/.." && pwd)
src=$("$here/scripts/debian-source.sh" libdeflate "$work/src")
# Its Makefile builds in the source tree; for mingw it names the static library libdeflatestatic.lib.
make -C "$src" -j2 CC="$arch-w64-mingw32-gcc-posix" AR="$arch-w64-mingw32-ar" \
  libdeflatestatic.lib >"$work/build.log" 2>&1 \
  || { tail -30 "$work/build.log" >&2; exit 1; }
mkdir -p "$prefix/lib" "$prefix/include"
cp "$src/libdeflate.h" "$prefix/include/"
cp "$src/libdeflatestatic.lib" "$prefix/lib/libdeflate.a"
