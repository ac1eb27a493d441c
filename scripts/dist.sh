#!/usr/bin/env bash
# Packs both programs of each architecture with a short user README into build/pixmerle-<version>.zip.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
version=1.4
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
for arch in win64 win32; do
  mkdir -p "$stage/pixmerle-$version/$arch"
  cp "$here/build/$arch/pixmerle.exe" "$here/build/$arch/pixwipe.exe" "$stage/pixmerle-$version/$arch/"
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
