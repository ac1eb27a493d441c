#!/usr/bin/env bash
# Fails when a C++ source of the repository is not formatted as .clang-format says (the
# driver's folder has its own), naming each such file and the command that formats it.
set -uo pipefail
cd "$(dirname "$0")/.."
tool=${CLANG_FORMAT:-clang-format}
if ! command -v "$tool" >/dev/null; then
  echo "check-format: $tool not found (apt-get install clang-format)" >&2
  exit 2
fi
# One run over all files (its start-up costs more than a file): each violation is reported as
# "FILE:LINE:COL: error: ...", so the files are read from those lines.
report=$(git ls-files -z -- '*.cpp' '*.h' | xargs -0 "$tool" --dry-run --Werror 2>&1)
status=$?
mapfile -t wrong < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*clang-format-violations.*$/\1/p' <<<"$report" | sort -u)
if ((status != 0 && ${#wrong[@]} == 0)); then
  echo "$report" >&2
  echo "check-format: $tool failed ($status)" >&2
  exit 2
fi
if ((${#wrong[@]} == 0)); then
  echo "format: every C++ source follows .clang-format"
  exit 0
fi
for file in "${wrong[@]}"; do
  echo "$file: not formatted; fix with: $tool -i $file" >&2
done
echo "${#wrong[@]} file(s) differ from .clang-format ($("$tool" --version | head -1)); 'make format' fixes them all" >&2
exit 1
