#!/usr/bin/env bash
# Packs both programs of each architecture with a short user README into build/pixmerle-<version>.zip.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
version=1.4
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
# The zip gets stripped programs; their symbols stay in the build as build/<arch>/<name>.debug,
# which the stripped program names (a GNU debug link), for a debugger or a crash address.
for arch in win64 win32; do
  case $arch in win64) tool=x86_64-w64-mingw32-objcopy ;; win32) tool=i686-w64-mingw32-objcopy ;; esac
  mkdir -p "$stage/pixmerle-$version/$arch"
  for name in pixmerle pixwipe; do
    built="$here/build/$arch/$name.exe"
    "$tool" --only-keep-debug "$built" "$here/build/$arch/$name.debug"
    (cd "$here/build/$arch" && "$tool" --strip-all --add-gnu-debuglink="$name.debug" "$built" \
      "$stage/pixmerle-$version/$arch/$name.exe")
    echo "$arch/$name.exe: $(stat -c %s "$built") bytes built, $(stat -c %s "$stage/pixmerle-$version/$arch/$name.exe") stripped"
  done
done
cat > "$stage/pixmerle-$version/README.txt" <<'TXT'
Pixmerle 1.4 - a small screenshot utility

Start pixmerle.exe (win64 for 64-bit Windows, win32 for 32-bit). It shows no window;
its icon sits in the notification area.

  Print Screen          capture the primary display
  Alt + Print Screen    capture the foreground window
  Ctrl + Print Screen   freeze the screen, draw a frame, press Enter (Esc cancels)
  Shift + Print Screen  settings

With autosave on, captures are written to the chosen folder at once; otherwise they are
shown in the main window, where Ctrl + S saves them. Settings are kept in the registry
under HKEY_CURRENT_USER\Software\Pixmerle. To remove them, quit Pixmerle and run pixwipe.exe.
TXT
out="$here/build/pixmerle-$version.zip"
rm -f "$out"
(cd "$stage" && python3 -c "
import shutil, sys
shutil.make_archive(sys.argv[1], 'zip', '.', 'pixmerle-$version')
" "${out%.zip}")
echo "wrote $out"
