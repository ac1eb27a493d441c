#!/usr/bin/env python3
"""Writes the winget manifest (schema 1.6.0, multi-file: version, installer, default locale and
a Russian locale) for the installers beside the given 64-bit one, into
OUT/manifests/p/Pixmerle/Pixmerle/VERSION/ as winget-pkgs lays them out."""
from __future__ import annotations

import argparse
import hashlib
import json
import os
from pathlib import Path

IDENTIFIER = "Pixmerle.Pixmerle"
MANIFEST_VERSION = "1.6.0"
# Where the release's installers are published; a release sets its own.
DOWNLOAD = os.environ.get("PIXMERLE_DOWNLOAD_URL", "https://pixmerle.app/download")
# The installer's exit codes besides 0 (README.md, "Installing"), as winget names them.
RETURN_CODES = [(1, "cancelledByUser"), (3, "custom"), (4, "packageInUse"), (5, "fileInUse")]


def scalar(value) -> str:
    # JSON scalars are YAML too; quoting every text keeps "1.4" a string.
    return json.dumps(value, ensure_ascii=False)


def yaml_lines(value, indent: int = 0) -> list[str]:
    pad = " " * indent
    lines = []
    if isinstance(value, dict):
        for key, item in value.items():
            if isinstance(item, (dict, list)):
                lines.append(f"{pad}{key}:")
                lines += yaml_lines(item, indent + 2)
            else:
                lines.append(f"{pad}{key}: {scalar(item)}")
    else:
        for item in value:
            if isinstance(item, dict):
                first, *rest = yaml_lines(item, indent + 2)
                lines.append(f"{pad}- {first.lstrip()}")
                lines += rest
            else:
                lines.append(f"{pad}- {scalar(item)}")
    return lines


def write(path: Path, kind: str, body: dict):
    header = f"# yaml-language-server: $schema=https://aka.ms/winget-manifest.{kind}.{MANIFEST_VERSION}.schema.json"
    path.write_text("\n".join([header, "", *yaml_lines(body), ""]), encoding="utf-8")


def sha256(path: Path) -> str:
    return hashlib.sha256(path.read_bytes()).hexdigest().upper()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--version", required=True)
    parser.add_argument("--installer", required=True, type=Path, help="the x64 installer; the x86 one lies beside it")
    parser.add_argument("--out", required=True, type=Path)
    args = parser.parse_args()
    folder = args.out / "manifests" / "p" / "Pixmerle" / "Pixmerle" / args.version
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.glob("*.yaml"):
        old.unlink()
    common = {"PackageIdentifier": IDENTIFIER, "PackageVersion": args.version}

    installers = []
    for arch in ("x64", "x86"):
        setup = args.installer.with_name(args.installer.name.replace("-x64.exe", f"-{arch}.exe"))
        for scope in ("user", "machine"):
            entry = {"Architecture": arch, "Scope": scope, "InstallerUrl": f"{DOWNLOAD}/{setup.name}",
                     "InstallerSha256": sha256(setup)}
            if scope == "machine":
                entry["InstallerSwitches"] = {"Custom": "/ALLUSERS"}
                entry["ElevationRequirement"] = "elevationRequired"
            installers.append(entry)

    write(folder / f"{IDENTIFIER}.yaml", "version",
          {**common, "DefaultLocale": "en-US", "ManifestType": "version", "ManifestVersion": MANIFEST_VERSION})
    write(folder / f"{IDENTIFIER}.installer.yaml", "installer", {
        **common,
        "InstallerType": "nullsoft",
        "InstallModes": ["interactive", "silent", "silentWithProgress"],
        # winget adds /D=<folder> itself for a nullsoft installer.
        "InstallerSwitches": {"Silent": "/S", "SilentWithProgress": "/S"},
        "ExpectedReturnCodes": [{"InstallerReturnCode": code, "ReturnResponse": response}
                                for code, response in RETURN_CODES],
        "UpgradeBehavior": "install",
        "AppsAndFeaturesEntries": [{"DisplayName": "Pixmerle", "Publisher": "Pixmerle",
                                    "DisplayVersion": args.version}],
        "Installers": installers,
        "ManifestType": "installer",
        "ManifestVersion": MANIFEST_VERSION,
    })
    description = {
        "en-US": "A small resident screenshot utility: Print Screen captures the screen, a window or an area.",
        "ru-RU": "Небольшая резидентная программа для снимков экрана: Print Screen снимает экран, окно или область.",
    }
    write(folder / f"{IDENTIFIER}.locale.en-US.yaml", "defaultLocale", {
        **common, "PackageLocale": "en-US", "Publisher": "Pixmerle", "PublisherUrl": "https://pixmerle.app",
        "PackageName": "Pixmerle", "PackageUrl": "https://pixmerle.app", "License": "Proprietary",
        "ShortDescription": description["en-US"], "Moniker": "pixmerle", "Tags": ["screenshot", "screen-capture"],
        "ManifestType": "defaultLocale", "ManifestVersion": MANIFEST_VERSION,
    })
    write(folder / f"{IDENTIFIER}.locale.ru-RU.yaml", "locale", {
        **common, "PackageLocale": "ru-RU", "ShortDescription": description["ru-RU"],
        "ManifestType": "locale", "ManifestVersion": MANIFEST_VERSION,
    })
    print(f"wrote {folder}")


if __name__ == "__main__":
    main()
