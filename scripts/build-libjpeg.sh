#!/usr/bin/env bash
# Cross-builds static libjpeg-turbo from Debian's source for one Windows architecture.
# Usage: build-libjpeg.sh <x86_64|i686> <install-prefix> <work-folder>
# Called by cached-dep.sh, which keeps the result per machine.
set -euo pipefail
arch=$1 prefix=$2 work=$3
here=$(cd "$(dirname "$0")/.." && pwd)
src=$("$here/scripts/debian-source.sh" libjpeg-turbo "$work/src")
cmake -S "$src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-$arch.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF \
  -DREQUIRE_SIMD=OFF >"$work/build.log" 2>&1 || { tail -30 "$work/build.log" >&2; exit 1; }
cmake --build "$work/build" >>"$work/build.log" 2>&1 || { tail -30 "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >>"$work/build.log" 2>&1
