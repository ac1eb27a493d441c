"""Session fixtures of the end-to-end tests: a private Xvfb and Wine prefix, the test driver, and
one resident program per test with a clean registry."""
from __future__ import annotations

import os
import signal
import time
from pathlib import Path

import pytest

import wine_env
from wine_env import Driver, Program, WineEnv, alive, prefix_processes, session_root, wait_until

REPO = Path(__file__).resolve().parents[2]
BUILD = REPO / "build" / "win64"
PIXMERLE_EXE = Path(os.environ.get("PIXMERLE_EXE", BUILD / "pixmerle.exe"))
PIXDRIVER_EXE = Path(os.environ.get("PIXDRIVER_EXE", BUILD / "pixdriver.exe"))
ARTIFACTS_ROOT = REPO / "build" / "e2e-artifacts"
# Each parallel worker (pytest-xdist) has its own display, prefix, wineserver and artifacts.
WORKER = os.environ.get("PYTEST_XDIST_WORKER", "")
ARTIFACTS = ARTIFACTS_ROOT / WORKER if WORKER else ARTIFACTS_ROOT

# Pages of the main window by component name: the active page is the one whose sheet is shown.
PAGES = {"TabSheet1": 0, "TabSheet2": 1, "TabSheet4": 2, "TabSheet3": 3}

# Wine's own services: some start only after wineboot has returned, and services.exe restarts
# them, so they are told apart by name. The desktop's explorer.exe is kept by pid (baseline):
# another explorer.exe is a file browser the program opened.
WINE_SERVICES = ("wineserver", "services.exe", "winedevice.exe", "svchost.exe", "plugplay.exe",
                 "rpcss.exe")

# Wine's notification area on a bare X display: a window shown while it holds an icon.
TRAY_CLASS = "__winex11_standalone_tray"

_report: list[str] = []


def report(line: str):
    """A figure for the end-of-run summary (also kept in build/e2e-artifacts/report.txt)."""
    _report.append(line)


_started = time.time()


def pytest_sessionfinish(session):
    """Each process (a worker or a run without workers) leaves its figures in its artifacts."""
    _report.extend(f"silent driver run, asked again: {line}" for line in wine_env.SILENT_DRIVER_RUNS)
    if _report:
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        (ARTIFACTS / "report.txt").write_text("\n".join(_report) + "\n")


def pytest_terminal_summary(terminalreporter):
    reports = sorted(p for p in ARTIFACTS_ROOT.glob("**/report.txt") if p.stat().st_mtime >= _started)
    if not reports:
        return
    terminalreporter.section("pixmerle e2e figures")
    for path in reports:
        where = path.parent.relative_to(ARTIFACTS_ROOT)
        for line in path.read_text().splitlines():
            terminalreporter.write_line(f"[{where}] {line}" if str(where) != "." else line)


def pytest_collection_modifyitems(items):
    # The long tests first (in their order): the short ones then fill in around them.
    items.sort(key=lambda item: item.get_closest_marker("long") is None)


def open_desktop(env: WineEnv):
    """Starts the display and prefix and keeps the desktop open; what then runs is the baseline
    that a test's teardown leaves alone."""
    env.start()
    # Wine closes the desktop a second after its last program ends and the next program then
    # waits up to 10 s for a new one: one driver process stays on it all session.
    env.start_program(PIXDRIVER_EXE, ["keepdesktop"], name="keepdesktop")
    wait_until(lambda: "holding" in env._log("keepdesktop").read_text(), 60, what="the desktop keeper")
    # The desktop process too, which the server's boot starts beside the keeper: a teardown
    # would take it for a test's leftover.
    wait_until(lambda: "explorer.exe" in prefix_processes(env.prefix).values(), 60, what="the desktop process")
    env.baseline = set(prefix_processes(env.prefix))


@pytest.fixture(scope="session")
def wine():
    for exe in (PIXMERLE_EXE, PIXDRIVER_EXE):
        if not exe.exists():
            pytest.exit(f"{exe} is missing: run `make win64` first", returncode=2)
    # The screen's size and depth can be chosen for a run (the Print Screen figures at 4K).
    env = WineEnv(session_root("pixmerle-e2e-"), ARTIFACTS,
                  width=int(os.environ.get("PIXMERLE_E2E_WIDTH", "1280")),
                  height=int(os.environ.get("PIXMERLE_E2E_HEIGHT", "1024")),
                  depth=int(os.environ.get("PIXMERLE_E2E_DEPTH", "24")))
    try:
        started = time.monotonic()
        open_desktop(env)
        report(f"session set-up (Xvfb {env.display}, Wine prefix, desktop): {time.monotonic() - started:.1f} s")
        yield env
    finally:
        env.stop()


@pytest.fixture(scope="session")
def driver(wine) -> Driver:
    return Driver(wine, PIXDRIVER_EXE)


class Pixmerle:
    """The resident program under test and what the tests ask of it."""

    def __init__(self, wine: WineEnv, driver: Driver):
        self.wine = wine
        self.driver = driver
        self.programs: list[Program] = []
        self.main: Program | None = None
        self._winpid: int | None = None

    def start(self, args: list[str] = (), ready: bool = True, env: dict | None = None) -> Program:
        """Starts an instance; the first one is `main`. With `ready`, waits for its first ticks.
        `env` adds variables to its environment."""
        name = "pixmerle" if not self.programs else f"pixmerle-{len(self.programs) + 1}"
        program = self.wine.start_program(PIXMERLE_EXE, list(args), name=name, env=env)
        self.programs.append(program)
        if self.main is None:
            self.main = program
            if ready:
                self.wait_ready()
                _ = self.winpid  # taken while it is the only instance
        return program

    def wait_ready(self, timeout: float = 60):
        """Initialisation is over once the tray icon is there: the first tick initialises, the
        next one adds the icon. (With "Icon in system tray" seeded off, start with ready=False
        and wait for another sign.)"""
        r = self.driver.run("window", "--class", TRAY_CLASS, "--state", "visible",
                            "--timeout-ms", int(timeout * 1000), timeout=timeout + 30)
        assert r.ok, (f"no tray icon within {timeout} s: {r.stdout.strip()} {r.stderr.strip()} "
                      f"(running: {self.main.running()})")

    @property
    def winpid(self) -> int:
        """The Windows process id of the main instance (driver commands take this one)."""
        if self._winpid is None:
            apps = self.driver.windows(window_class="PixmerleApp")
            assert len(apps) == 1, f"expected one application window, found {apps}"
            self._winpid = apps[0]["pid"]
        return self._winpid

    def visible_windows(self) -> list[dict]:
        return self.driver.windows(pid=self.winpid, visible=True)

    def active_page(self) -> int | None:
        shown = [c["name"] for c in self.driver.children("TForm2", "TabSheet") if c["shown"]]
        assert len(shown) <= 1, f"more than one page shown: {shown}"
        return PAGES[shown[0]] if shown else None

    def stop(self):
        for program in self.programs:
            program.kill()
        # Whatever the program started (file browsers, editors) goes too.
        def leftovers():
            return {pid: name for pid, name in prefix_processes(self.wine.prefix).items()
                    if pid not in self.wine.baseline and not name.startswith(WINE_SERVICES)
                    and alive(pid)}
        for pid in leftovers():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        try:
            wait_until(lambda: not leftovers(), 15, what="the program's processes to end")
        except TimeoutError as e:
            raise AssertionError(f"{e}: {leftovers()}") from None
        # Its icon leaves the tray with its window; the next test's readiness relies on that.
        self.driver.check("window", "--class", TRAY_CLASS, "--visible", "--state", "gone", "--timeout-ms", 15000)
        # A program killed in the foreground leaves none (no shell here to take it), and Wine
        # gives no key events to the next program's raw input until a window has it.
        self.driver.check("desktopforeground")


@pytest.fixture
def pixmerle(wine, driver):
    """An unstarted program with no settings, autorun values or data folder; killed afterwards."""
    wine.reg_clean()
    wine.data_clean()
    app = Pixmerle(wine, driver)
    try:
        yield app
    finally:
        driver.release_all()
        app.stop()
