#!/usr/bin/env bash
# The release files in build/: each architecture's stripped programs (build/dist/<arch>/), an
# installer per architecture (pixmerle-<version>-setup-x64.exe, -x86.exe), the zip of both
# architectures with a short README, and the winget manifest of the 64-bit installer
# (build/winget/). With PIXMERLE_SIGN_PFX (and PIXMERLE_SIGN_PASSWORD) set, the programs, the
# uninstaller and the installers are signed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^#define PIXMERLE_VERSION_TEXT "\(.*\)"/\1/p' "$here/core/product_version.h")
dist=$here/build/dist
if [ -n "${PIXMERLE_SIGN_PFX:-}" ]; then
  echo "signing with $PIXMERLE_SIGN_PFX"
else
  echo "not signing: PIXMERLE_SIGN_PFX is not set (and PIXMERLE_SIGN_PASSWORD for its password)"
fi
# The shipped programs are stripped; their symbols stay in the build as build/<arch>/<name>.debug,
# which the stripped program names (a GNU debug link), for a debugger or a crash address.
for arch in win64 win32; do
  case $arch in win64) tool=x86_64-w64-mingw32-objcopy ;; win32) tool=i686-w64-mingw32-objcopy ;; esac
  rm -rf "${dist:?}/$arch"
  mkdir -p "$dist/$arch"
  for name in pixmerle pixwipe; do
    built="$here/build/$arch/$name.exe"
    "$tool" --only-keep-debug "$built" "$here/build/$arch/$name.debug"
    (cd "$here/build/$arch" && "$tool" --strip-all --add-gnu-debuglink="$name.debug" "$built" "$dist/$arch/$name.exe")
    [ -z "${PIXMERLE_SIGN_PFX:-}" ] || "$here/scripts/sign.sh" "$dist/$arch/$name.exe"
    echo "$arch/$name.exe: $(stat -c %s "$built") bytes built, $(stat -c %s "$dist/$arch/$name.exe") shipped"
  done
done

# The two installers are built side by side (makensis compresses on one core).
"$here/scripts/build-installer.sh" x64 "$dist/win64" "$here/build/pixmerle-$version-setup-x64.exe" &
x64=$!
"$here/scripts/build-installer.sh" x86 "$dist/win32" "$here/build/pixmerle-$version-setup-x86.exe"
wait $x64
for setup in "$here/build/pixmerle-$version-setup-"*.exe; do
  echo "wrote $setup ($(stat -c %s "$setup") bytes)"
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/pixmerle-$version"
cp -r "$dist/win64" "$dist/win32" "$stage/pixmerle-$version/"
cat > "$stage/pixmerle-$version/README.txt" <<TXT
Pixmerle $version - a small screenshot utility

Start pixmerle.exe (win64 for 64-bit Windows, win32 for 32-bit). It shows no window;
its icon sits in the notification area. (The installers pixmerle-$version-setup-x64.exe
and -x86.exe do the same and add a Start menu entry and an uninstaller.)

  Print Screen          capture the primary display
  Alt + Print Screen    capture the foreground window
  Ctrl + Print Screen   freeze the screen, draw a frame, press Enter (Esc cancels)
  Shift + Print Screen  settings

With autosave on, captures are written to the chosen folder at once; otherwise they are
shown in the main window, where Ctrl + S saves them. Settings are kept in the registry
under HKEY_CURRENT_USER\\Software\\Pixmerle. To remove them, quit Pixmerle and run pixwipe.exe.
TXT
out="$here/build/pixmerle-$version.zip"
rm -f "$out"
(cd "$stage" && python3 -c "
import shutil, sys
shutil.make_archive(sys.argv[1], 'zip', '.', 'pixmerle-$version')
" "${out%.zip}")
echo "wrote $out"

/usr/bin/python3 "$here/scripts/winget-manifest.py" --version "$version" \
  --installer "$here/build/pixmerle-$version-setup-x64.exe" --out "$here/build/winget"
