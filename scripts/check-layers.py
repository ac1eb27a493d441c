#!/usr/bin/env python3
"""Fails on an #include that points the wrong way between folders, or when the build's libraries
link otherwise than this table says.

Each folder is one library of the build (cmake/layers.cmake): it sees its own headers and those
of the folders it uses, directly or through them, and no others, so the compiler refuses what
this script reports. The two must agree: the table below is compared with the pixmerle_layer()
calls and the programs' links in the CMakeLists files.
"""
import pathlib
import re
import sys

# What each folder may include besides itself. The siblings of a level never include each other.
USES = {
    # The shared base.
    "core": [],
    "platform": ["core"],
    "ui": [],
    # Texts and settings: siblings.
    "i18n": ["platform", "ui"],
    "settings": ["platform", "ui"],
    # The subsystems: siblings.
    "capture": ["i18n", "settings", "ui", "platform", "core"],
    "inscription": ["i18n", "settings", "ui", "platform", "core"],
    "output": ["i18n", "settings", "ui", "platform", "core"],
    # The main program's forms; the removal tool's logic beside it.
    "app": ["output", "inscription", "capture", "settings", "i18n", "ui", "platform", "core"],
    "tools/pixwipe": ["settings", "i18n", "platform", "core"],
    # The Win32 parts, each above its portable folder.
    "platform/win32": ["platform", "core"],
    "ui/win32": ["ui", "platform/win32"],
    "capture/win32": ["capture", "ui/win32"],
    "app/win32": ["app", "ui/win32"],
}
# The programs' main files bind the Win32 parts together; nothing includes them.
PROGRAMS = {
    "app/win_main.cpp": ("pixmerle", ["app/win32", "capture/win32"]),
    "tools/pixwipe/pixwipe_main.cpp": ("pixwipe", ["tools/pixwipe", "platform/win32"]),
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
LAYER_CALL = re.compile(r"pixmerle_layer\(\s*([\w/]+)((?:\s+USES)?[^)]*)\)")


def target_of(folder):
    return "pix_" + folder.replace("/", "_")


def closure(folder):
    seen, todo = set(), list(USES[folder])
    while todo:
        used = todo.pop()
        if used not in seen:
            seen.add(used)
            todo.extend(USES[used])
    return seen


def folder_of(relative):
    """The deepest folder of the table that holds this path, or None."""
    parts = relative.split("/")
    for length in range(len(parts) - 1, 0, -1):
        candidate = "/".join(parts[:length])
        if candidate in USES:
            return candidate
    return None


def check_includes(root):
    wrong = []
    paths = (path for top in sorted({folder.split("/")[0] for folder in USES}) for path in (root / top).rglob("*"))
    for path in sorted(paths):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(root).as_posix()
        if relative in PROGRAMS:
            allowed = set(PROGRAMS[relative][1])
            for used in PROGRAMS[relative][1]:
                allowed |= closure(used)
            owner = relative
        else:
            owner = folder_of(relative)
            if owner is None:
                continue
            allowed = {owner} | closure(owner)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            name = match.group(1)
            if ".." in name.split("/"):
                wrong.append(f"{relative}:{number}: includes {name} by a relative path; name it from the top")
                continue
            target = folder_of(name)
            if target is None or target in allowed:
                continue
            wrong.append(f"{relative}:{number}: {owner} includes {target}/ ({name}), which it does not use")
    return wrong


def check_build(root):
    """The pixmerle_layer() calls and the programs' links against the table."""
    wrong, declared = [], {}
    for cmake in sorted(root.glob("**/CMakeLists.txt")):
        if "build" in cmake.relative_to(root).parts:
            continue
        text = cmake.read_text(encoding="utf-8")
        for match in LAYER_CALL.finditer(text):
            uses = match.group(2).split()
            declared[match.group(1)] = uses[1:] if uses[:1] == ["USES"] else uses
        for main, (program, uses) in PROGRAMS.items():
            link = re.search(rf"target_link_libraries\(\s*{program}\s+PRIVATE\s+([^)]*)\)", text)
            if link and link.group(1).split() != [target_of(u) for u in uses]:
                wrong.append(f"{cmake.relative_to(root)}: {program} links {link.group(1).strip()}, "
                             f"the table says {' '.join(target_of(u) for u in uses)}")
    for folder in sorted(set(USES) | set(declared)):
        if folder not in declared:
            wrong.append(f"{folder}: in the table but no pixmerle_layer({folder} ...) in the build")
        elif folder not in USES:
            wrong.append(f"{folder}: pixmerle_layer() in the build but not in the table")
        elif declared[folder] != USES[folder]:
            wrong.append(f"{folder}: the build uses {' '.join(declared[folder]) or 'nothing'}, "
                         f"the table {' '.join(USES[folder]) or 'nothing'}")
    return wrong


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    wrong = check_build(root) + check_includes(root)
    for line in wrong:
        print(line)
    if wrong:
        print(f"{len(wrong)} fault(s) against the folder graph of scripts/check-layers.py", file=sys.stderr)
        return 1
    edges = sum(len(uses) for uses in USES.values())
    print(f"layers: {len(USES)} folders, {edges} uses; every include follows them and the build agrees")
    return 0


if __name__ == "__main__":
    sys.exit(main())
