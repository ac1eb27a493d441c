#!/usr/bin/env bash
# Makes the PNG bench's corpus of real screenshots: Debian's own programs drawn by a private
# Xvfb at 1920 x 1080 and 3840 x 2160, each screen read back whole with ImageMagick's
# `import -window root`, plus the bench's synthetic picture. The same packages give the same
# files, so the corpus is made again rather than kept in the repository.
# Usage: make-corpus.sh <folder> <pixmerle_png_bench>
set -euo pipefail
# The programs on the pictures, installed when missing (as root, like install-deps.sh).
need=()
for pair in Xvfb:xvfb xterm:xterm vim:vim dillo:dillo gnuplot:gnuplot-x11 import:imagemagick wine:wine; do
  command -v "${pair%%:*}" >/dev/null || need+=("${pair#*:}")
done
[ -f /usr/share/backgrounds/mate/nature/Garden.jpg ] || need+=(mate-backgrounds)
if [ ${#need[@]} -gt 0 ]; then
  apt-get install -y -qq --no-install-recommends "${need[@]}" >&2
fi
out=$(mkdir -p "$1" && cd "$1" && pwd) bench=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -z "${WINEPREFIX:-}" ] || wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export LANG=C.UTF-8
photo=/usr/share/backgrounds/mate/nature/Garden.jpg

start_x() {  # <width>x<height>
  # Xvfb takes a free display number itself and tells it once it is ready.
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 & pids+=($!)
  for _ in $(seq 300); do
    if [ -s "$work/display" ]; then
      export DISPLAY=:$(head -n 1 "$work/display")
      xsetroot -solid '#2e3440' && return
    fi
    sleep 0.1
  done
  echo "Xvfb did not start" >&2; exit 1
}
stop_x() { kill "${pids[0]}"; wait "${pids[0]}" 2>/dev/null || true; pids=(); }
run() { "$@" >/dev/null 2>&1 & pids+=($!); }
# Waits until the screen stops changing (the programs have drawn), then keeps it.
shoot() {  # <name>
  local previous="" now
  for _ in $(seq 60); do
    sleep 1
    now=$(import -window root -depth 8 rgb:- 2>/dev/null | md5sum)
    [ "$now" = "$previous" ] && break
    previous=$now
  done
  import -window root -depth 8 -define png:color-type=2 "$out/$1.png"
  for p in "${pids[@]:1}"; do kill "$p" 2>/dev/null || true; done
  pids=("${pids[0]}")
  xsetroot -solid '#2e3440'
}

scenes() {  # <suffix> <width> <height> <font size>
  local s=$1 w=$2 h=$3 fs=$4
  cols=$((w / (fs * 7 / 10) - 4)) rows=$((h / (fs * 15 / 10) - 2))
  # A terminal: a long listing in colour.
  run xterm -fa 'DejaVu Sans Mono' -fs "$fs" -geometry "${cols}x${rows}+0+0" -bg '#1e1e1e' -fg '#d4d4d4' \
    -e sh -c "ls -l --color=always /usr/bin | head -n $((rows - 1)); sleep 600"
  shoot "terminal-$s"
  # A code editor: vim with syntax colours on a C header.
  run xterm -fa 'DejaVu Sans Mono' -fs "$fs" -geometry "${cols}x${rows}+0+0" -bg white -fg black \
    -e vim -R -N -u NONE -c 'syntax on' -c 'set number' -c 'set t_Co=256' +120 /usr/include/zlib.h
  shoot "editor-$s"
  # Documentation in a browser, beside a terminal showing a manual page.
  run dillo -g "$((w * 2 / 3))x$h+0+0" /usr/share/doc/base-passwd/users-and-groups.html
  run xterm -fa 'DejaVu Sans Mono' -fs "$fs" -geometry "$((cols / 3))x${rows}-0+0" \
    -e sh -c "MANWIDTH=$((cols / 3 - 1)) man ls | cat; sleep 600"
  shoot "docs-$s"
  # A chart.
  # (gnuplot stays until killed, and its window with it)
  run gnuplot -e "set term x11 size $w,$h position 0,0; set grid; set key outside; set title 'Load'; \
    plot for [k=1:6] sin(x*k/3)*exp(-x/(k*4)) with lines lw 2 title sprintf('series %d', k), \
    [0:20] x/20 with filledcurves y1=0 fs transparent solid 0.2 title 'area'; pause 600"
  shoot "chart-$s"
  # A photo over most of the screen, a terminal beside it.
  run display -geometry "$((w * 3 / 4))x$((h * 9 / 10))+0+0" -resize "$((w * 3 / 4))x$((h * 9 / 10))!" "$photo"
  run xterm -fa 'DejaVu Sans Mono' -fs "$fs" -geometry "$((cols / 4))x${rows}-0+0" -e sh -c 'ls /usr/share; sleep 600'
  shoot "photo-$s"
}

dialogs() {  # <suffix> <width>x<height>
  # A Windows desktop of dialogs: Wine's own programs on its virtual desktop.
  export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wineboot -i >/dev/null 2>&1 || true
  run wine explorer "/desktop=corpus,$2" notepad /usr/share/doc/base-passwd/README
  sleep 3
  local program
  for program in regedit control winecfg uninstaller winver "msiexec /?"; do
    # shellcheck disable=SC2086 # the program's arguments
    run wine explorer "/desktop=corpus,$2" $program
    sleep 2
  done
  sleep 10
  shoot "dialogs-$1"
  wineserver -k 2>/dev/null || true
}

start_x 1920x1080; scenes 1080p 1920 1080 11; dialogs 1080p 1920x1080; stop_x
start_x 3840x2160; scenes 4k 3840 2160 20; stop_x
"$bench" --synthetic "$out/synthetic-1080p.png"
ls -l "$out"
