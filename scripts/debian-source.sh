#!/usr/bin/env bash
# Fetches a Debian source package with apt-get source into <folder> and prints the unpacked
# source folder. Usage: debian-source.sh <source-package> <folder>
set -euo pipefail
package=$1
srcroot=$2
mkdir -p "$srcroot"
(cd "$srcroot" && apt-get source -qq "$package" >/dev/null 2>&1) \
  || { echo "apt-get source $package failed (is there a deb-src line? run scripts/install-deps.sh)" >&2; exit 1; }
src=$(find "$srcroot" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1)
[ -n "$src" ] || { echo "$package source not found after apt-get source" >&2; exit 1; }
echo "$src"
