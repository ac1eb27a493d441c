#!/usr/bin/env bash
# Cross-builds static libdeflate from Debian's source for one Windows architecture.
# Usage: build-libdeflate.sh <x86_64|i686> <install-prefix>
# The result is cached: a prefix that already holds libdeflate.a is left alone.
set -euo pipefail
arch=$1
prefix=$(realpath -m "$2")
[ -f "$prefix/lib/libdeflate.a" ] && exit 0

here=$(cd "$(dirname "$0")/.." && pwd)
src=$("$here/scripts/debian-source.sh" libdeflate)

# Its Makefile builds in the source tree: one copy per architecture.
work="$here/build/deps/libdeflate-$arch"
rm -rf "$work"
cp -a "$src" "$work"
# For mingw the Makefile names the static library libdeflatestatic.lib.
make -C "$work" -j2 CC="$arch-w64-mingw32-gcc-posix" AR="$arch-w64-mingw32-ar" \
  libdeflatestatic.lib >"$work.log" 2>&1 \
  || { tail -30 "$work.log" >&2; exit 1; }
mkdir -p "$prefix/lib" "$prefix/include"
cp "$work/libdeflate.h" "$prefix/include/"
cp "$work/libdeflatestatic.lib" "$prefix/lib/libdeflate.a"
rm -rf "$work"
