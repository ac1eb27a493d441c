#!/usr/bin/env bash
# Prints the folder of a Debian source package unpacked under build/deps/src, fetching it
# with apt-get source the first time. Usage: debian-source.sh <source-package>
set -euo pipefail
package=$1
srcroot="$(cd "$(dirname "$0")/.." && pwd)/build/deps/src"
mkdir -p "$srcroot"
find_source() { find "$srcroot" -maxdepth 1 -type d -name "$package-*" | head -n 1; }
src=$(find_source)
if [ -z "$src" ]; then
  (cd "$srcroot" && apt-get source -qq "$package" >/dev/null 2>&1)
  src=$(find_source)
fi
[ -n "$src" ] || { echo "$package source not found" >&2; exit 1; }
echo "$src"
