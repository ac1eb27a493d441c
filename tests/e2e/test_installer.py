"""The 64-bit installer under Wine. In a prefix of its own, one table of steps: a silent install,
the same version again and a newer build over the running program, a silent uninstall, the same
for all users, and an uninstall with the wipe. Beside it, in the session's prefix: the quit
request the installer posts, and a setup that must leave a program with its own box open alone.
`make dist` builds the installer; the newer build is made here from the same programs."""
from __future__ import annotations

import re
import shutil
import subprocess
import time
from dataclasses import dataclass
from pathlib import Path

import pytest

from conftest import ARTIFACTS, PIXDRIVER_EXE, REPO, TRAY_CLASS, open_desktop, report
from test_main_window import tray, wait_exit
from wine_env import (RUN_KEYS, SETTINGS_KEY, WINE, Driver, WineEnv, alive, prefix_processes, session_root,
                      wait_until)

VERSION = re.search(r'PIXMERLE_VERSION_TEXT "(.*)"', (REPO / "core/product_version.h").read_text()).group(1)
NEWER = VERSION + ".1"
SETUP = REPO / "build" / f"pixmerle-{VERSION}-setup-x64.exe"
PROGRAMS = REPO / "build" / "dist" / "win64"
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Pixmerle"
# Bytes after the image, which Windows ignores: they tell the newer build's program apart.
NEWER_MARK = b"\0pixmerle newer build\0"
# Settings the program keeps through an update: the quit question on (the installer's request
# must not ask it), the autorun value in the user's Run key, a text of the user's.
SEEDED = {"ConfirmationOnClose": 1, "AutorunMode": 1, "Language": 0, "InscriptionText": "kept through updates"}


def test_quit_request_ends_the_program_without_its_question(pixmerle, driver, wine):
    """What the installer posts before it replaces the program: with the quit question on and
    the settings window shown, the program saves and ends, asking nothing."""
    wine.reg_set(SETTINGS_KEY, {"ConfirmationOnClose": 1, "InscriptionText": "saved at the request"})
    program = pixmerle.start()
    tray(driver, "WM_LBUTTONDBLCLK")
    driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    driver.check("post", "--class", "TForm2", "--msg", "QuitRequest")
    assert wait_exit(program) == 0  # a question would have held it
    saved = driver.reg(SETTINGS_KEY)
    assert len(saved) > 2, saved  # every setting written, as at Quit
    assert saved["ConfirmationOnClose"]["data"] == 1


@pytest.mark.long
def test_setup_leaves_a_program_with_its_own_box_open_alone(pixmerle, driver, wine):
    """The quit question is open: neither the request nor a close reaches the program, and the
    silent setup ends with exit code 4 without writing anything."""
    wine.reg_set(SETTINGS_KEY, {"ConfirmationOnClose": 1})
    program = pixmerle.start()
    tray(driver, "WM_RBUTTONDOWN")
    driver.check("menu", "--index", 7)  # Quit: the question shows
    driver.window(window_class="#32770", title="Pixmerle", pid=pixmerle.winpid, state="visible")
    rc, out, err = wine.run_capture([*WINE, str(SETUP), "/S"], timeout=180)
    assert rc == 4, (rc, out, err)
    assert program.running()
    driver.window(window_class="#32770", title="Pixmerle", pid=pixmerle.winpid, state="visible")
    folders = list(wine.prefix.glob("drive_c/users/*/AppData/Local/Programs/Pixmerle"))
    assert folders == [] and driver.reg(f"HKEY_CURRENT_USER\\{UNINSTALL_KEY}") is None


@pytest.fixture(scope="module")
def setup_env():
    if not SETUP.exists():
        pytest.fail(f"{SETUP} is missing: run `make dist` first")
    env = WineEnv(session_root("pixmerle-setup-"), ARTIFACTS / "installer")
    try:
        open_desktop(env)
        yield env, Driver(env, PIXDRIVER_EXE)
    finally:
        env.stop()


@pytest.fixture(scope="module")
def newer_setup(tmp_path_factory) -> Path:
    """The installer of a newer build: the same programs, the main one marked, another version."""
    payload = tmp_path_factory.mktemp("newer")
    for name in ("pixmerle.exe", "pixwipe.exe"):
        shutil.copy(PROGRAMS / name, payload / name)
    with open(payload / "pixmerle.exe", "ab") as program:
        program.write(NEWER_MARK)
    out = payload / f"pixmerle-{NEWER}-setup-x64.exe"
    subprocess.run([REPO / "scripts/build-installer.sh", "x64", payload, out, NEWER], check=True, timeout=120,
                   stdin=subprocess.DEVNULL, env={"PATH": "/usr/bin:/bin"})
    return out


@dataclass
class Step:
    name: str
    command: list            # "setup", "newer" or "uninstall", then the switches
    installed: str | None    # the version the entry shows, None: nothing of ours installed
    running: bool            # Pixmerle running afterwards (one instance)
    settings: bool           # the seeded settings still there
    replaced: bool = False   # a new instance runs, not the one from before the step
    scope: str = "user"      # "user" or "machine" (all users)


STEPS = [
    Step("silent install into a fresh prefix", ["setup", "/S"], VERSION, True, True),
    Step("same version again over the running program", ["setup", "/S"], VERSION, True, True, replaced=True),
    Step("newer build over the running program", ["newer", "/S"], NEWER, True, True, replaced=True),
    Step("silent uninstall", ["uninstall", "/S"], None, False, True),
    Step("silent install for all users", ["setup", "/S", "/ALLUSERS"], VERSION, True, True, scope="machine"),
    Step("silent uninstall for all users", ["uninstall", "/S"], None, False, True, scope="machine"),
    Step("silent install without starting it", ["setup", "/S", "/NORUN"], VERSION, False, True),
    Step("silent uninstall with the wipe", ["uninstall", "/S", "/WIPE"], None, False, False),
]


class Machine:
    """What the steps look at in the prefix."""

    def __init__(self, env: WineEnv, driver: Driver):
        self.env, self.driver = env, driver
        drive = env.prefix / "drive_c"
        user = next(p for p in (drive / "users").iterdir() if p.name != "Public" and not p.is_symlink())
        menu = Path("Microsoft", "Windows", "Start Menu", "Programs", "Pixmerle.lnk")
        # Per scope: the folder (and as Windows names it), the Start menu entry, the root.
        self.places = {
            "user": (user / "AppData/Local/Programs/Pixmerle",
                     f"C:\\users\\{user.name}\\AppData\\Local\\Programs\\Pixmerle",
                     user / "AppData/Roaming" / menu, "HKEY_CURRENT_USER"),
            "machine": (drive / "Program Files/Pixmerle", "C:\\Program Files\\Pixmerle", drive / "ProgramData" / menu,
                        "HKEY_LOCAL_MACHINE"),
        }

    def instances(self) -> list[int]:
        return [w["pid"] for w in self.driver.windows(window_class="PixmerleApp")]

    def entry(self, root: str) -> dict | None:
        return self.driver.reg(f"{root}\\{UNINSTALL_KEY}")

    def run_values(self) -> list[str]:
        return [run for run in RUN_KEYS if "Pixmerle" in (self.driver.reg(run) or {})]

    def leftovers(self) -> set[int]:
        """Processes besides the desktop's and Wine's services (an uninstaller's copy in %TEMP%)."""
        return {pid for pid, name in prefix_processes(self.env.prefix).items()
                if pid not in self.env.baseline and alive(pid)
                and not name.startswith(("wineserver", "services.exe", "winedevice.exe", "svchost.exe",
                                         "plugplay.exe", "rpcss.exe", "explorer.exe", "pixmerle.exe",
                                         "conhost.exe", "start.exe"))}


@pytest.mark.long
def test_install_update_uninstall(setup_env, newer_setup):
    env, driver = setup_env
    machine = Machine(env, driver)
    env.reg_set(SETTINGS_KEY, SEEDED)
    for step in STEPS:
        before = machine.instances()
        kind, *switches = step.command
        folder, windows_folder, shortcut, root = machine.places[step.scope]
        exe = {"setup": SETUP, "newer": newer_setup, "uninstall": folder / "uninstall.exe"}[kind]
        started = time.monotonic()
        rc, out, err = env.run_capture([*WINE, str(exe), *switches], timeout=180)
        assert rc == 0, f"{step.name}: exit code {rc} {out} {err}"
        # The uninstaller runs on from a copy of itself in %TEMP%: its work is done when the
        # copy has ended.
        wait_until(lambda: not machine.leftovers(), 60, what=f"{step.name}: the installer's processes to end")
        took = time.monotonic() - started

        if step.running:
            def one_instance():
                now = machine.instances()
                return len(now) == 1 and not (step.replaced and now == before)
            wait_until(one_instance, 60, what=f"{step.name}: one instance, started by the installer")
            driver.window(window_class=TRAY_CLASS, state="visible", timeout_ms=60000)
        else:
            assert machine.instances() == [], step.name

        entry = machine.entry(root)
        files = {name: (folder / name).exists() for name in ("pixmerle.exe", "pixwipe.exe", "uninstall.exe")}
        if step.installed:
            assert files == dict.fromkeys(files, True), f"{step.name}: {files}"
            assert shortcut.exists(), step.name
            assert entry is not None, step.name
            assert entry["DisplayVersion"]["data"] == step.installed
            assert entry["Publisher"]["data"] == "Pixmerle"
            assert entry["DisplayName"]["data"] == "Pixmerle"
            assert entry["InstallLocation"]["data"] == windows_folder
            assert entry["DisplayIcon"]["data"] == f'"{windows_folder}\\pixmerle.exe",0'
            assert entry["UninstallString"]["data"] == f'"{windows_folder}\\uninstall.exe"'
            assert entry["QuietUninstallString"]["data"] == f'"{windows_folder}\\uninstall.exe" /S'
            size_kb = sum(p.stat().st_size for p in folder.iterdir()) // 1024
            assert abs(entry["EstimatedSize"]["data"] - size_kb) <= 3, (entry["EstimatedSize"], size_kb)
            marked = (folder / "pixmerle.exe").read_bytes().endswith(NEWER_MARK)
            assert marked == (step.installed == NEWER), f"{step.name}: the program of the other build"
        else:
            for folder, _, shortcut, root in machine.places.values():
                assert not folder.exists(), f"{step.name}: {list(folder.iterdir())}"
                assert not shortcut.exists(), step.name
                assert machine.entry(root) is None, step.name
            assert machine.run_values() == [], step.name

        settings = driver.reg(SETTINGS_KEY)
        if step.settings:
            assert settings is not None, step.name
            assert settings["InscriptionText"]["data"] == SEEDED["InscriptionText"], step.name
            assert settings["ConfirmationOnClose"]["data"] == 1, step.name
        else:
            assert settings is None, step.name
            assert driver.reg(r"HKEY_LOCAL_MACHINE\Software\Pixmerle") is None
        if step.replaced:
            # The old instance quit as Quit does: it saved, so its autorun value is there.
            assert machine.run_values() == [RUN_KEYS[0]], step.name
        report(f"installer: {step.name}: exit code {rc}, {took:.1f} s; files {sorted(n for n, e in files.items() if e)}, "
               f"entry {entry and entry['DisplayVersion']['data']}, instances {machine.instances()}, "
               f"settings {'kept' if settings else 'gone'}")
    report(f"installer: {SETUP.name} {SETUP.stat().st_size} bytes")
