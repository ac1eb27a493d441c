"""A private X display and Wine prefix for the end-to-end tests, and helpers to drive them.

Every Wine process writes to files, never to a pipe we wait on: Wine's background services
inherit the standard handles of the process that started them and would keep a pipe open for
minutes after that process ended.
"""
from __future__ import annotations

import contextlib
import hashlib
import json
import os
import platform
import select
import shutil
import signal
import subprocess
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path

# The 64-bit loader (32-bit Wine cannot run on this kernel), started without address
# randomization. Debian's Wine has no preloader to reserve its fixed areas, and this kernel puts
# the loader's brk heap anywhere in the gigabyte above it (0x7d005000 to 0xbd000000): about once
# in two thousand starts the heap covers 0x7ffe0000, where Wine must map its shared user data,
# and the process dies at once ("failed to map the shared user data: c0000018"). Unrandomized,
# the heap starts right after the loader, far below that page, every time.
WINE = ("setarch", platform.machine(), "--addr-no-randomize", "/usr/lib/wine/wine64")
WINESERVER = "/usr/lib/wine/wineserver"
REG_EXE = r"C:\windows\system32\reg.exe"
# The fonts a Windows desktop has: Marlett for caption glyphs, Tahoma (regular and bold) that
# the controls are measured and drawn in. Wine substitutes a wider face when Tahoma is missing.
WINE_FONTS = Path("/usr/share/wine/fonts")
DESKTOP_FONTS = ("marlett.ttf", "tahoma.ttf", "tahomabd.ttf")

SETTINGS_KEY = r"HKEY_CURRENT_USER\Software\Pixmerle"
RUN_KEYS = (
    r"HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run",
    r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Run",
)

# Prefix settings that make Wine fast and quiet without a window manager or sound device.
PREFIX_TWEAKS = r"""
[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\Drivers]
"Audio"=""

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
"""


class WineError(RuntimeError):
    pass


def prefix_template() -> Path | None:
    """Where a booted prefix is kept on this machine (the boot costs some 8 s of processor per
    display), keyed by the Wine build and the settings a boot gets; None without a home."""
    home = os.environ.get("XDG_CACHE_HOME") or (os.environ.get("HOME") and Path(os.environ["HOME"]) / ".cache")
    if not home:
        return None
    try:
        version = subprocess.run([WINE[-1], "--version"], capture_output=True, text=True, timeout=30).stdout.strip()
    except (OSError, subprocess.TimeoutExpired):
        return None
    # The last part names how a kept prefix is made (keep_as_template): a change makes a new one.
    key = hashlib.sha256("\n".join([version, PREFIX_TWEAKS, *DESKTOP_FONTS, "relative profile links"]).encode())
    key = key.hexdigest()[:16]
    return Path(home) / "pixmerle" / "wine-prefix" / key


def copy_tree(source: Path, target: Path):
    subprocess.run(["cp", "-a", f"{source}/.", str(target)], check=True, timeout=300)


def keep_as_template(prefix: Path, template: Path):
    """Copies a prefix just booted for the next displays on this machine: whole into a
    temporary folder, then renamed, so that no one ever copies half of one. The profile's
    folders (Desktop, Documents …) link to the booting display's home: relative links, so that
    in every copy they reach that copy's home beside its prefix."""
    with contextlib.suppress(OSError, subprocess.SubprocessError):
        template.parent.mkdir(parents=True, exist_ok=True)
        partial = Path(tempfile.mkdtemp(prefix=".partial-", dir=template.parent))
        try:
            copy_tree(prefix, partial)
            for link in partial.glob("drive_c/users/*/*"):
                target = Path(os.readlink(link)) if link.is_symlink() else None
                if target is not None and target.is_absolute() and target.is_relative_to(prefix.parent):
                    original = prefix / link.relative_to(partial)
                    link.unlink()
                    link.symlink_to(os.path.relpath(target, original.parent))
            os.rename(partial, template)  # fails when another display was quicker
        finally:
            shutil.rmtree(partial, ignore_errors=True)


def session_root(prefix: str) -> Path:
    """A new folder for a display's prefix, home and files: in memory where the machine has a
    tmpfs with room for it. A prefix is some 700 MB, written at each boot; on the disk, that
    writing (and its flushing, seconds later) held up the program's own flush of a capture by up
    to half a second, long enough for a held key to capture twice."""
    shm = Path("/dev/shm")
    with contextlib.suppress(OSError):
        # A killed run leaves its folders behind, and memory stays taken until they go: those
        # an hour old that no Wine program uses are removed.
        for old in shm.glob("pixmerle-*"):
            if time.time() - old.stat().st_mtime > 3600 and not prefix_processes(old / "prefix"):
                shutil.rmtree(old, ignore_errors=True)
        if os.access(shm, os.W_OK) and shutil.disk_usage(shm).free > 4 << 30:
            return Path(tempfile.mkdtemp(prefix=prefix, dir=shm))
    return Path(tempfile.mkdtemp(prefix=prefix))


def wait_until(condition, timeout: float, interval: float = 0.05, what: str = "condition"):
    """Polls `condition` until it returns a true value; raises after `timeout` seconds."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= end:
            raise TimeoutError(f"timed out after {timeout:.1f} s waiting for {what}")
        time.sleep(interval)


@dataclass
class DriverResult:
    rc: int
    data: dict
    stdout: str
    stderr: str

    @property
    def ok(self) -> bool:
        return self.rc == 0


@dataclass
class Program:
    """A Windows program started under Wine; `pid` is the Linux process that runs it."""
    proc: subprocess.Popen
    log: Path
    name: str

    @property
    def pid(self) -> int:
        return self.proc.pid

    def running(self) -> bool:
        return self.proc.poll() is None

    def kill(self):
        if self.running():
            self.proc.kill()
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            pass


@dataclass
class WineEnv:
    root: Path                    # session folder (prefix, home, temporary files)
    artifacts: Path               # screenshots and logs that outlive the session
    width: int = 1280
    height: int = 1024
    depth: int = 24
    # Several monitors: (width, height, left, top) each in Windows coordinates, the primary first
    # at (0, 0) with width x height; empty: one screen of width x height.
    monitors: tuple = ()
    display: str = ""
    env: dict = field(default_factory=dict)
    _xvfb: subprocess.Popen | None = None
    _server_pid: int | None = None
    _logs: list = field(default_factory=list)

    # ---- session set-up and tear-down -------------------------------------------------
    @property
    def prefix(self) -> Path:
        return self.root / "prefix"

    @property
    def logdir(self) -> Path:
        return self.artifacts / "logs"

    def start(self):
        self.logdir.mkdir(parents=True, exist_ok=True)
        self.prefix.mkdir(parents=True)
        home = self.root / "home"
        home.mkdir()
        self._start_xvfb()
        self.env = {
            "PATH": "/usr/bin:/bin",
            "HOME": str(home),
            "USER": os.environ.get("USER", "root"),
            "LANG": "C.UTF-8",   # arguments and file names pass through as UTF-8
            "DISPLAY": self.display,
            "WINEPREFIX": str(self.prefix),
            "WINEARCH": "win64",
            "WINESERVER": WINESERVER,
            "WINEDEBUG": os.environ.get("PIXMERLE_WINEDEBUG", "-all"),  # a trace when asked
            "WINEDLLOVERRIDES": "mscoree,mshtml=",  # no Mono/Gecko installer at boot
        }
        template = prefix_template()
        if template is not None and template.is_dir():
            copy_tree(template, self.prefix)
        else:
            self._boot()
            if template is not None:
                keep_as_template(self.prefix, template)
        self._start_server()
        if self.monitors:
            # Wine then reads the monitors as Xinerama heads, which Xvfb answers from the RandR
            # monitor list; the server's programs read the setting when they start.
            self.reg_import('[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\n"UseXRandR"="N"')
            self._stop_server()
            self._start_server()

    def _boot(self):
        """A new prefix with the desktop fonts and the settings of PREFIX_TWEAKS, its server
        stopped: the desktop process the boot started read the X11 settings before the
        tweaks (it would treat its tray window as managed and, with no window manager, wait
        2 s for one at every show and hide of it, holding up each Wine process that starts
        meanwhile); the next server starts a new one, which reads them."""
        self._start_server()
        rc = self.run_logged([*WINE, "wineboot", "-i"], "wineboot", timeout=180)
        if rc != 0:
            raise WineError(f"wineboot -i failed with {rc}; see {self.logdir / 'wineboot.log'}")
        fonts = self.prefix / "drive_c" / "windows" / "Fonts"
        fonts.mkdir(parents=True, exist_ok=True)
        for font in DESKTOP_FONTS:
            shutil.copy(WINE_FONTS / font, fonts / font)
        self.reg_import(PREFIX_TWEAKS)
        self._stop_server()  # it writes the registry out as it ends

    @property
    def origin(self) -> tuple[int, int]:
        """Where Windows' (0, 0), the primary monitor's top-left corner, lies on the X screen."""
        if not self.monitors:
            return 0, 0
        return -min(m[2] for m in self.monitors), -min(m[3] for m in self.monitors)

    def _x_size(self) -> tuple[int, int]:
        if not self.monitors:
            return self.width, self.height
        x, y = self.origin
        return (max(m[2] + m[0] for m in self.monitors) + x, max(m[3] + m[1] for m in self.monitors) + y)

    def _declare_monitors(self):
        """Each monitor as a RandR monitor of the X screen, the primary first and marked."""
        x0, y0 = self.origin
        for i, (w, h, left, top) in enumerate(self.monitors):
            mm = lambda px: max(1, round(px * 25.4 / 96))
            name = f"*MON{i}" if i == 0 else f"MON{i}"
            geometry = f"{w}/{mm(w)}x{h}/{mm(h)}+{left + x0}+{top + y0}"
            subprocess.run(["xrandr", "-display", self.display, "--setmonitor", name, geometry,
                            "screen" if i == 0 else "none"],
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=30, check=True)

    def _start_xvfb(self):
        # -displayfd lets the server pick a free display number and tell us which.
        read_fd, write_fd = os.pipe()
        log = open(self.logdir / "xvfb.log", "wb")
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             "{}x{}x{}".format(*self._x_size(), self.depth), "-nolisten", "tcp", "-noreset"],
            stdin=subprocess.DEVNULL, stdout=log, stderr=log, pass_fds=(write_fd,))
        os.close(write_fd)
        data = b""
        end = time.monotonic() + 30
        try:
            while not data.endswith(b"\n"):
                left = end - time.monotonic()
                ready, _, _ = select.select([read_fd], [], [], max(left, 0))
                if not ready:
                    raise WineError("Xvfb did not report its display in 30 s")
                chunk = os.read(read_fd, 64)
                if not chunk:
                    raise WineError(f"Xvfb exited; see {self.logdir / 'xvfb.log'}")
                data += chunk
        finally:
            os.close(read_fd)
        self.display = ":" + data.decode().strip()
        if self.monitors:
            self._declare_monitors()

    def _start_server(self):
        # Persistent, so it stays up between the short driver runs. Without -f it returns once
        # its socket listens; the daemon then runs detached and we find it by its prefix.
        rc = self.run_logged([WINESERVER, "-p"], "wineserver", timeout=30)
        if rc != 0:
            raise WineError(f"wineserver -p failed with {rc}; see {self.logdir / 'wineserver.log'}")
        servers = [pid for pid, name in prefix_processes(self.prefix).items() if name.startswith("wineserver")]
        self._server_pid = servers[0] if servers else None

    def _stop_server(self):
        subprocess.run([WINESERVER, "-k"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        pid = self._server_pid
        if pid is not None:
            try:
                wait_until(lambda: not alive(pid), 15, what="wineserver exit")
            except TimeoutError:
                os.kill(pid, signal.SIGKILL)

    def stop(self):
        if self.env:
            self._stop_server()
        if self._xvfb is not None:
            self._xvfb.send_signal(signal.SIGTERM)
            try:
                self._xvfb.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._xvfb.kill()
        if not os.environ.get("PIXMERLE_E2E_KEEP"):
            shutil.rmtree(self.root, ignore_errors=True)

    # ---- running Windows programs -------------------------------------------------------
    def _log(self, name: str) -> Path:
        return self.logdir / f"{name}.log"

    def run_logged(self, argv: list[str], name: str, timeout: float) -> int:
        """Runs a Wine command to its end, its output appended to logs/<name>.log."""
        with open(self._log(name), "ab") as log:
            return subprocess.run(argv, env=self.env, stdin=subprocess.DEVNULL, stdout=log,
                                  stderr=subprocess.STDOUT, timeout=timeout).returncode

    def start_program(self, exe: Path, args: list[str] = (), name: str | None = None,
                      env: dict | None = None) -> Program:
        name = name or exe.stem
        log = self._log(name)
        with open(log, "ab") as out:
            proc = subprocess.Popen([*WINE, str(exe), *args], env={**self.env, **(env or {})},
                                    cwd=self.root, stdin=subprocess.DEVNULL, stdout=out,
                                    stderr=subprocess.STDOUT)
        return Program(proc, log, name)

    def run_capture(self, argv: list[str], timeout: float, env: dict | None = None) -> tuple[int, str, str]:
        """Runs a short Wine command with its output in temporary files (never pipes)."""
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            try:
                rc = subprocess.run(argv, env={**self.env, **(env or {})}, stdin=subprocess.DEVNULL, stdout=out,
                                    stderr=err, timeout=timeout).returncode
            except subprocess.TimeoutExpired:
                rc = -1
            out.seek(0)
            err.seek(0)
            return rc, out.read().decode("utf-8", "replace"), err.read().decode("utf-8", "replace")

    # ---- registry -----------------------------------------------------------------------
    def reg_import(self, body: str):
        """Imports .reg text (key deletion "[-KEY]" and value deletion "=-" included)."""
        path = self.root / "import.reg"
        # UTF-16 with the version-5 header keeps non-ASCII text intact.
        path.write_text("Windows Registry Editor Version 5.00\n\n" + body.strip() + "\n",
                        encoding="utf-16")
        # By its path: a builtin name goes through start.exe and ShellExecuteEx, one process more.
        rc, out, err = self.run_capture([*WINE, REG_EXE, "import", str(path)], timeout=60)
        if rc != 0:
            raise WineError(f"reg import failed ({rc}): {out}{err}\n{body}")

    def reg_set(self, key: str, values: dict):
        """Writes values: int -> REG_DWORD, str -> REG_SZ, bytes -> REG_BINARY."""
        lines = [f"[{key}]"]
        for name, value in values.items():
            q = '"' + name.replace("\\", "\\\\").replace('"', '\\"') + '"'
            if isinstance(value, bool) or isinstance(value, int):
                lines.append(f"{q}=dword:{int(value) & 0xFFFFFFFF:08x}")
            elif isinstance(value, bytes):
                lines.append(f"{q}=hex:" + ",".join(f"{b:02x}" for b in value))
            else:
                s = str(value).replace("\\", "\\\\").replace('"', '\\"')
                lines.append(f'{q}="{s}"')
        self.reg_import("\n".join(lines))

    def reg_delete_key(self, key: str):
        self.reg_import(f"[-{key}]")

    def reg_clean(self):
        """Removes the settings key and the autorun values of the program."""
        body = f"[-{SETTINGS_KEY}]\n"
        for run in RUN_KEYS:
            body += f'\n[{run}]\n"Pixmerle"=-\n'
        self.reg_import(body)

    def data_clean(self):
        """Removes the program's own data folder (its event log, captures kept after failed
        saves), which outlives a program in the prefix that the tests of a worker share."""
        for folder in self.prefix.glob("drive_c/users/*/AppData/Local/Pixmerle"):
            shutil.rmtree(folder, ignore_errors=True)

    def reg_file_values(self, key: str) -> dict[str, str] | None:
        """A key's values as the wineserver last saved them to the prefix's user.reg or
        system.reg (raw text after the "="), or None when the file has no such key. The server
        saves changes every 30 s (the files appear with the first save): wait for a condition
        on this, never read it once."""
        root, _, path = key.partition("\\")
        name = {"HKEY_CURRENT_USER": "user.reg", "HKEY_LOCAL_MACHINE": "system.reg"}[root]
        header = "[" + path.replace("\\", "\\\\").lower() + "]"
        values, inside = None, False
        file = self.prefix / name
        text = file.read_text(encoding="utf-8", errors="replace") if file.exists() else ""
        for line in text.splitlines():
            if line.startswith("["):
                inside = line.lower().startswith(header + " ") or line.lower() == header
                if inside:
                    values = {}
            elif inside and line.startswith('"') and '"=' in line:
                value_name, _, data = line[1:].partition('"=')
                values[value_name.lower()] = data
        return values

    # ---- files and the screen ------------------------------------------------------------
    def windows_path(self, path: Path) -> str:
        return "Z:" + str(Path(path).resolve()).replace("/", "\\")

    def screenshot(self, name: str) -> Path:
        """Saves the whole X display as artifacts/<name>.png (the X server's own picture)."""
        self.artifacts.mkdir(parents=True, exist_ok=True)
        path = self.artifacts / f"{name}.png"
        subprocess.run(["import", "-display", self.display, "-window", "root", str(path)],
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60, check=True)
        return path


# Driver runs that ended without a word (listed in the e2e figures).
SILENT_DRIVER_RUNS: list[str] = []


class Driver:
    """Runs pixdriver.exe commands; every command prints one JSON line."""

    # Commands that only look. Once in a full run under load a look ended with exit code 1 and
    # nothing on stdout or stderr, before the driver could print anything (the cause is not
    # known); such a look, and only such a look, is asked once more.
    LOOKS = {"list", "window", "children", "control", "screen", "reg", "keystate"}

    # Wine's own errors stay on for the driver: Wine ends a process whose thread cannot open the
    # X display with exit code 1 and only an error line, which WINEDEBUG=-all would hide.
    ENV = {"WINEDEBUG": "-all,err+all"}

    def __init__(self, wine: WineEnv, exe: Path):
        self.wine = wine
        self.exe = exe

    def run(self, command: str, *args, timeout: float = 60) -> DriverResult:
        argv = [*WINE, str(self.exe), command, *[str(a) for a in args]]
        rc, out, err = self.wine.run_capture(argv, timeout=timeout, env=self.ENV)
        if rc != 0 and not out.strip() and not err.strip() and command in self.LOOKS:
            SILENT_DRIVER_RUNS.append(f"pixdriver {command} {' '.join(map(str, args))}: exit code {rc}, no output")
            rc, out, err = self.wine.run_capture(argv, timeout=timeout, env=self.ENV)
        data = {}
        for line in out.splitlines():
            line = line.strip()
            if line.startswith("{"):
                data = json.loads(line)
        return DriverResult(rc, data, out, err)

    def check(self, command: str, *args, timeout: float = 60) -> dict:
        r = self.run(command, *args, timeout=timeout)
        if not r.ok:
            raise AssertionError(f"pixdriver {command} {' '.join(map(str, args))} -> {r.rc}: "
                                 f"{r.stdout.strip()} {r.stderr.strip()}")
        return r.data

    # Conveniences over the commands most tests use.
    def windows(self, **query) -> list[dict]:
        return self.check("list", *_query(query))["windows"]

    def window(self, state: str = "exists", timeout_ms: int = 10000, **query) -> dict:
        return self.check("window", *_query(query), "--state", state, "--timeout-ms", timeout_ms)

    def control(self, window_class: str, name: str, **extra) -> dict:
        return self.check("control", "--class", window_class, "--name", name, *_query(extra))

    def children(self, window_class: str, prefix: str = "") -> list[dict]:
        return self.check("children", "--class", window_class, "--prefix", prefix)["controls"]

    def reg(self, key: str) -> dict | None:
        """The values of a registry key, {name: {"type", "size", "data", "hex"}}, or None when
        the key does not exist. Read with the W API: texts, types and sizes exactly as stored
        (reg.exe prints through the console code page)."""
        r = self.check("reg", key)
        return r["values"] if r["exists"] else None

    def press(self, keys: str, hold_ms: int = 150) -> dict:
        return self.check("press", keys, "--hold-ms", hold_ms)

    @contextlib.contextmanager
    def holding(self, keys: str):
        """Keeps keys down for the body of a with-block. The program polls the keys, and on a
        busy machine a fixed short press can fall between two of its ticks; holding until the
        effect shows makes the test independent of the load."""
        down = self.check("keydown", keys)["down"]
        try:
            assert all(down), f"keys not down after SendInput: {keys} -> {down}"
            yield
        finally:
            self.check("keyup", keys)

    # X key names of the keys the X-level presses use.
    X_KEYS = {"MENU": "Alt_L", "ALT": "Alt_L", "SHIFT": "Shift_L", "CONTROL": "Control_L", "CTRL": "Control_L"}

    @contextlib.contextmanager
    def holding_at_x(self, keys: str):
        """Keeps keys down at the X server (XTest), as a real keyboard does; they go to the Wine
        window with the X focus. Keys from SendInput are not in the X server's state, and Wine
        sets its own to what X reports whenever the pointer enters one of its windows or one
        gets the focus: an Alt held that way is let go under the user's hand."""
        names = [self.X_KEYS.get(k, k.lower()) for k in keys.split(",")]
        self._xdotool("keydown", "+".join(names))
        try:
            wait_until(lambda: all(self.check("keystate", keys)["down"]), 10, what=f"{keys} down at the X server")
            yield
        finally:
            self._xdotool("keyup", "+".join(reversed(names)))
        wait_until(lambda: not any(self.check("keystate", keys)["down"]), 10, what=f"{keys} up again")

    def _xdotool(self, *args: str):
        subprocess.run(["xdotool", *args], env={"DISPLAY": self.wine.display}, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, timeout=30, check=True)

    def release_all(self):
        """Releases keys a failed test may have left down (they are global to the session)."""
        keys = ["SHIFT", "CONTROL", "MENU", "SNAPSHOT", "C", "Q", "S", "V"]
        r = self.run("keystate", ",".join(keys))
        down = [k for k, d in zip(keys, r.data.get("down", [])) if d]
        if down:
            self.run("keyup", ",".join(down))


def _query(q: dict) -> list[str]:
    args = []
    for k, v in q.items():
        flag = "--class" if k == "window_class" else "--" + k.replace("_", "-")
        if v is True:
            args.append(flag)
        elif v is not None and v is not False:
            args += [flag, str(v)]
    return args


# ---- /proc figures of a Linux process ------------------------------------------------------
def image_readable(path: Path) -> bool:
    """Whether a written picture is complete: the program may still be writing it."""
    from PIL import Image
    try:
        with Image.open(path) as img:
            img.load()
        return True
    except (OSError, SyntaxError):
        return False


def alive(pid: int) -> bool:
    """True while the process exists and is not a zombie waiting to be reaped."""
    try:
        return Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def cpu_ticks(pid: int) -> int:
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def status_kb(pid: int, key: str) -> int:
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(key + ":"):
            return int(line.split()[1])
    raise KeyError(key)


def prefix_processes(prefix: Path) -> dict[int, str]:
    """Linux processes of Wine programs running in the given prefix: pid -> name."""
    found = {}
    needle = f"WINEPREFIX={prefix}\0".encode()
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            if needle in (entry / "environ").read_bytes():
                found[int(entry.name)] = (entry / "comm").read_text().strip()
        except OSError:
            continue
    return found
