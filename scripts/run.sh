#!/usr/bin/env bash
# Starts the resident program under Wine: on $DISPLAY when there is one, otherwise on a
# private virtual display (Xvfb :55). Ctrl + C here quits the program the way its Quit does
# (settings saved); when it ends, the Wine server and its helpers of this prefix end too.
set -euo pipefail
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$here/build/run-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}  # no Mono/Gecko installer at boot
# Unrandomized: Debian's Wine has no preloader, and a randomized heap can take the page Wine
# maps its shared user data at (see tests/e2e/wine_env.py).
wine=(setarch "$(uname -m)" --addr-no-randomize /usr/lib/wine/wine64)
wineserver=/usr/lib/wine/wineserver
driver=$(dirname "$exe")/pixdriver.exe
log=$here/build/run.log
xvfb_pid=
pid=

if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:55
  if ! xdpyinfo >/dev/null 2>&1; then
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  fi
  echo "No DISPLAY: running on the private display $DISPLAY (see README: Using make run)."
  echo "  look:      DISPLAY=$DISPLAY import -window root shot.png"
  echo "  keys:      scripts/drive.sh press SNAPSHOT     (Shift + Print Screen: press SHIFT,SNAPSHOT)"
fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Preparing the Wine prefix $WINEPREFIX (once) ..."
  "${wine[@]}" wineboot -i >/dev/null 2>&1
fi
# Without a window manager Wine must draw the title bars itself (and DestroyWindow waits
# otherwise); no sound device here. The fonts a Windows desktop has: Tahoma for the
# controls, Marlett for the caption glyphs.
"${wine[@]}" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
"${wine[@]}" reg add 'HKCU\Software\Wine\Drivers' /v Audio /d "" /f >/dev/null 2>&1
for font in marlett.ttf tahoma.ttf tahomabd.ttf; do
  cp -n "/usr/share/wine/fonts/$font" "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
done

finish() {
  "$wineserver" -k >/dev/null 2>&1 || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}
trap finish EXIT

# Ctrl + C: ask the program to quit as its Quit does. A close request hides a shown window
# (saving the settings), the next one ends the program (saving them again).
quit() {
  echo
  echo "Quitting Pixmerle ..."
  for _ in 1 2; do
    "${wine[@]}" "$driver" post --class TForm2 --msg 16 >/dev/null 2>&1 || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  done
  kill "$pid" 2>/dev/null || true
}
trap quit INT TERM

echo "Starting $exe (Print Screen captures, Shift + Print Screen opens the settings;"
echo "Ctrl + C here quits). Wine's output goes to $log."
# Its own session: the terminal's Ctrl + C reaches this script only, which quits the program.
setsid "${wine[@]}" "$exe" >"$log" 2>&1 </dev/null &
pid=$!
while kill -0 "$pid" 2>/dev/null; do
  wait "$pid" || true
done
echo "Pixmerle has ended."
