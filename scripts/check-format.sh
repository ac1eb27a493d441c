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
wrong=()
while IFS= read -r -d '' file; do
  if ! "$tool" --dry-run --Werror "$file" >/dev/null 2>&1; then wrong+=("$file"); fi
done < <(git ls-files -z -- '*.cpp' '*.h')
if ((${#wrong[@]} == 0)); then
  echo "format: every C++ source follows .clang-format"
  exit 0
fi
for file in "${wrong[@]}"; do
  echo "$file: not formatted; fix with: $tool -i $file" >&2
done
echo "${#wrong[@]} file(s) differ from .clang-format ($("$tool" --version | head -1)); 'make format' fixes them all" >&2
exit 1
