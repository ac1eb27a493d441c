#!/usr/bin/env bash
# Runs the test driver (build/win64/pixdriver.exe) against the program that `make run` started:
# same Wine prefix, same display. Examples:
#   scripts/drive.sh press SNAPSHOT              Print Screen: capture the screen
#   scripts/drive.sh press SHIFT,SNAPSHOT        Shift + Print Screen: open the settings
#   scripts/drive.sh click --class TForm2 --name Button2   the settings window's "Quit"
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$here/build/run-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
export DISPLAY=${DISPLAY:-:55}
# Unrandomized, as scripts/run.sh starts Wine.
exec setarch "$(uname -m)" --addr-no-randomize /usr/lib/wine/wine64 "$here/build/win64/pixdriver.exe" "$@"
