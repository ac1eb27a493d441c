#!/usr/bin/env bash
# Starts the resident program under Wine: on $DISPLAY when there is one, otherwise on a
# private virtual display (Xvfb :55) that you can look at with `DISPLAY=:55 import -window root shot.png`.
set -euo pipefail
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$here/build/run-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
wine=/usr/lib/wine/wine64

if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:55
  if ! xdpyinfo >/dev/null 2>&1; then
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  fi
  echo "No DISPLAY: running on the virtual display $DISPLAY (Xvfb)."
  echo "Look at it with: DISPLAY=$DISPLAY import -window root shot.png"
fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Preparing the Wine prefix $WINEPREFIX (once) ..."
  "$wine" wineboot -i >/dev/null 2>&1
  "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Audio /d "" /f >/dev/null 2>&1
  cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
fi
echo "Starting $exe (Print Screen captures, Shift + Print Screen opens the settings)."
exec "$wine" "$exe" >/dev/null 2>&1
