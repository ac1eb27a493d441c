#!/usr/bin/env python3
"""Fails on an #include that points up the layer order written in ARCHITECTURE.md.

Each folder may include its own headers and those of any folder below it, never above.
"""
import pathlib
import re
import sys

# Top to bottom. app/ and tools/ are the programs; the subsystems follow; then the shared base.
LAYERS = ["tools", "app", "output", "inscription", "capture", "settings", "i18n", "ui", "platform", "core"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    rank = {name: i for i, name in enumerate(LAYERS)}
    wrong = []
    for folder in LAYERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match or match.group(1) not in rank:
                    continue
                target = match.group(1)
                # tools/ stands beside app/, not above it: neither includes the other.
                upward = rank[target] < rank[folder] or {folder, target} == {"tools", "app"}
                if upward:
                    wrong.append(f"{path.relative_to(root)}:{number}: {folder}/ includes {target}/")
    for line in wrong:
        print(line)
    if wrong:
        print(f"{len(wrong)} include(s) against the layer order: " + " > ".join(LAYERS), file=sys.stderr)
        return 1
    print("layers: every include points down (" + " > ".join(LAYERS) + ")")
    return 0


if __name__ == "__main__":
    sys.exit(main())
