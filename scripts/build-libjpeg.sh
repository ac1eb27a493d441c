#!/usr/bin/env bash
# Cross-builds static libjpeg-turbo from Debian's source for one Windows architecture.
# Usage: build-libjpeg.sh <x86_64|i686> <install-prefix>
# The result is cached: a prefix that already holds libjpeg.a is left alone.
set -euo pipefail
arch=$1
prefix=$(realpath -m "$2")
[ -f "$prefix/lib/libjpeg.a" ] && exit 0

here=$(cd "$(dirname "$0")/.." && pwd)
src=$("$here/scripts/debian-source.sh" libjpeg-turbo)

work="$here/build/deps/libjpeg-$arch"
rm -rf "$work"
cmake -S "$src" -B "$work" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-$arch.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF \
  -DREQUIRE_SIMD=OFF >"$work.log" 2>&1 || { tail -30 "$work.log" >&2; exit 1; }
cmake --build "$work" >>"$work.log" 2>&1 || { tail -30 "$work.log" >&2; exit 1; }
cmake --install "$work" >>"$work.log" 2>&1
rm -rf "$work"
