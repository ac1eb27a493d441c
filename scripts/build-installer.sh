#!/usr/bin/env bash
# Builds one installer: build-installer.sh ARCH PAYLOAD OUTFILE [VERSION]
#   ARCH     x64 or x86 (the NSIS stub and the folder for all users)
#   PAYLOAD  a folder with pixmerle.exe and pixwipe.exe
#   VERSION  the version it installs; by default the one of core/product_version.h
# With PIXMERLE_SIGN_PFX set, the installer and the uninstaller inside it are signed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
arch=$1 payload=$(realpath "$2") out=$(realpath -m "$3")
header=$here/core/product_version.h
version=${4:-$(sed -n 's/^#define PIXMERLE_VERSION_TEXT "\(.*\)"/\1/p' "$header")}
file_version=$(sed -n 's/^#define PIXMERLE_FILE_VERSION_TEXT "\(.*\)"/\1/p' "$header")
# A version given for a test build (e.g. 1.4.1) stands for its file version too.
if [ -n "${4:-}" ]; then
  file_version=$(echo "$version.0.0.0" | cut -d. -f1-4)
fi
defines=(-DARCH="$arch" -DPAYLOAD="$payload" -DOUTFILE="$out" -DVERSION="$version"
         -DFILE_VERSION="$file_version" -DICON="$here/resources/pixmerle.ico")
[ -z "${PIXMERLE_SIGN_PFX:-}" ] || defines+=(-DSIGN="$here/scripts/sign.sh")
mkdir -p "$(dirname "$out")"
makensis -V2 -INPUTCHARSET UTF8 "${defines[@]}" "$here/packaging/pixmerle.nsi" >/dev/null
