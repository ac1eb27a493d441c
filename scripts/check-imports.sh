#!/usr/bin/env bash
# Fails when an executable imports a DLL that is not part of Windows itself.
# Usage: check-imports.sh <objdump> <exe>...
set -euo pipefail
objdump=$1; shift
allowed='^(kernel32|user32|gdi32|advapi32|shell32|comdlg32|comctl32|winmm|ole32|oleaut32|uxtheme|msvcrt|version|shlwapi|ws2_32|api-ms-win-.*)\.dll$'
status=0
for exe in "$@"; do
  while read -r dll; do
    if ! echo "${dll,,}" | grep -qE "$allowed"; then
      echo "$exe imports $dll, which Windows does not provide" >&2
      status=1
    fi
  done < <("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p')
done
[ $status -eq 0 ] && echo "imports ok: $*"
exit $status
