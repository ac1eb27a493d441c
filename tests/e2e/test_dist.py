"""What `make dist` writes beside the programs, checked without Wine: the installer signed with a
certificate made here, and the winget manifest against the schema checks of packaging/."""
from __future__ import annotations

import hashlib
import json
import shutil
import subprocess
from pathlib import Path

import jsonschema
import pytest
import yaml

from conftest import REPO
from test_installer import PROGRAMS, SETUP, VERSION

SCHEMAS = REPO / "packaging" / "winget-schema"
MANIFESTS = REPO / "build" / "winget" / "manifests" / "p" / "Pixmerle" / "Pixmerle" / VERSION
PASSWORD = "test password"


def run(argv: list, env: dict | None = None) -> subprocess.CompletedProcess:
    return subprocess.run([str(a) for a in argv], stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          timeout=120, env={"PATH": "/usr/bin:/bin", **(env or {})})


@pytest.fixture(scope="module")
def certificate(tmp_path_factory) -> tuple[Path, Path]:
    """A self-signed code-signing certificate: its .pfx (with a password) and its PEM."""
    folder = tmp_path_factory.mktemp("cert")
    key, pem, pfx = folder / "key.pem", folder / "cert.pem", folder / "test.pfx"
    made = run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-keyout", key,
                "-out", pem, "-subj", "/CN=Pixmerle test signing", "-addext", "extendedKeyUsage=codeSigning"])
    assert made.returncode == 0, made.stderr
    made = run(["openssl", "pkcs12", "-export", "-inkey", key, "-in", pem, "-out", pfx,
                "-passout", f"pass:{PASSWORD}"])
    assert made.returncode == 0, made.stderr
    return pfx, pem


def verify(path: Path, pem: Path) -> subprocess.CompletedProcess:
    return run(["osslsigncode", "verify", "-CAfile", pem, "-in", path])


def test_installer_and_programs_are_signed_with_the_given_certificate(certificate, tmp_path):
    pfx, pem = certificate
    env = {"PIXMERLE_SIGN_PFX": str(pfx), "PIXMERLE_SIGN_PASSWORD": PASSWORD}
    program = tmp_path / "pixwipe.exe"
    shutil.copy(PROGRAMS / "pixwipe.exe", program)
    assert verify(program, pem).returncode != 0  # unsigned as built
    signed = run([REPO / "scripts/sign.sh", program], env)
    assert signed.returncode == 0, signed.stderr
    checked = verify(program, pem)
    assert checked.returncode == 0 and "Signature verification: ok" in checked.stdout, checked.stdout + checked.stderr

    # The uninstaller inside is signed as makensis writes it (a failed signature fails the build).
    setup = tmp_path / "setup.exe"
    built = run([REPO / "scripts/build-installer.sh", "x64", PROGRAMS, setup], env)
    assert built.returncode == 0, built.stdout + built.stderr
    checked = verify(setup, pem)
    assert checked.returncode == 0 and "Signature verification: ok" in checked.stdout, checked.stdout + checked.stderr
    assert "Pixmerle test signing" in checked.stdout

    # A wrong password signs nothing and says so.
    program.write_bytes((PROGRAMS / "pixwipe.exe").read_bytes())
    refused = run([REPO / "scripts/sign.sh", program], {**env, "PIXMERLE_SIGN_PASSWORD": "wrong"})
    assert refused.returncode != 0
    assert verify(program, pem).returncode != 0


def load(name: str) -> dict:
    return yaml.safe_load((MANIFESTS / name).read_text(encoding="utf-8"))


def test_winget_manifest_follows_the_schema_and_names_this_installer():
    if not MANIFESTS.is_dir():
        pytest.fail(f"{MANIFESTS} is missing: run `make dist` first")
    store = {path.name: json.loads(path.read_text()) for path in SCHEMAS.glob("*.json")}
    resolver = jsonschema.RefResolver("", {}, store=store)
    files = {"Pixmerle.Pixmerle.yaml": "version.json", "Pixmerle.Pixmerle.installer.yaml": "installer.json",
             "Pixmerle.Pixmerle.locale.en-US.yaml": "defaultLocale.json",
             "Pixmerle.Pixmerle.locale.ru-RU.yaml": "locale.json"}
    assert sorted(p.name for p in MANIFESTS.iterdir()) == sorted(files)
    for name, schema in files.items():
        manifest = load(name)
        jsonschema.Draft7Validator(store[schema], resolver=resolver).validate(manifest)
        assert (manifest["PackageIdentifier"], manifest["PackageVersion"]) == ("Pixmerle.Pixmerle", VERSION), name
        assert manifest["ManifestVersion"] == "1.6.0"

    installer = load("Pixmerle.Pixmerle.installer.yaml")
    assert installer["InstallerType"] == "nullsoft"
    assert installer["InstallerSwitches"]["Silent"] == "/S"
    digests = {arch: hashlib.sha256(SETUP.with_name(SETUP.name.replace("x64", arch)).read_bytes()).hexdigest()
               for arch in ("x64", "x86")}
    entries = {(i["Architecture"], i["Scope"]): i for i in installer["Installers"]}
    assert sorted(entries) == [("x64", "machine"), ("x64", "user"), ("x86", "machine"), ("x86", "user")]
    for (arch, scope), entry in entries.items():
        assert entry["InstallerSha256"].lower() == digests[arch], (arch, scope)
        assert entry["InstallerUrl"].endswith(f"pixmerle-{VERSION}-setup-{arch}.exe")
        assert (entry.get("InstallerSwitches", {}).get("Custom") == "/ALLUSERS") == (scope == "machine")


def test_the_schema_checks_refuse_what_winget_would():
    """The restated schema is worth something only if it refuses: a missing required field, a
    short digest, an unknown scope, a manifest version before 1.6."""
    store = {path.name: json.loads(path.read_text()) for path in SCHEMAS.glob("*.json")}
    resolver = jsonschema.RefResolver("", {}, store=store)
    good = {"PackageIdentifier": "Pixmerle.Pixmerle", "PackageVersion": "1.4", "ManifestType": "installer",
            "ManifestVersion": "1.6.0", "Installers": [{"Architecture": "x64", "Scope": "user",
                                                        "InstallerUrl": "https://pixmerle.app/s.exe",
                                                        "InstallerSha256": "A" * 64}]}
    validator = jsonschema.Draft7Validator(store["installer.json"], resolver=resolver)
    assert validator.is_valid(good)
    bad = [
        {k: v for k, v in good.items() if k != "Installers"},
        {**good, "ManifestVersion": "1.5.0"},
        {**good, "Installers": [{**good["Installers"][0], "InstallerSha256": "A" * 63}]},
        {**good, "Installers": [{**good["Installers"][0], "Scope": "everyone"}]},
        {**good, "Installers": [{k: v for k, v in good["Installers"][0].items() if k != "InstallerUrl"}]},
        {**good, "PackageIdentifier": "Pixmerle"},
    ]
    for manifest in bad:
        assert not validator.is_valid(manifest), manifest
