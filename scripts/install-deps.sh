#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when all are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build dpkg-dev nasm ccache
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 libz-mingw-w64-dev
  libgtest-dev libbenchmark-dev zlib1g-dev libjpeg62-turbo-dev
  libpng-dev libstb-dev libtiff-dev libdeflate-dev
  clang libclang-rt-14-dev clang-format
  wine wine64 fonts-wine xvfb xauth imagemagick x11-xserver-utils x11-utils xdotool
  python3-pytest python3-pytest-xdist python3-pil pngcheck libtiff-tools libjpeg-turbo-progs
  nsis osslsigncode python3-yaml python3-jsonschema
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done

# apt-get source needs a deb-src line for the same mirror.
need_src=1
grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/ && need_src=0

if [ ${#missing[@]} -eq 0 ] && [ $need_src -eq 0 ]; then
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo

if [ $need_src -eq 1 ]; then
  # deb822 form with the same Signed-By as the binary source, or apt refuses both.
  $SUDO tee /etc/apt/sources.list.d/pixmerle-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
