"""Start-up, the single-instance guard, Shift + Print Screen, and the idle cost."""
import time

from PIL import Image

from conftest import PAGES, report
from wine_env import cpu_ticks, prefix_processes, status_kb

HIDDEN_CLASSES = ("PixmerleApp", "TForm1", "TForm2", "TForm3")


def test_start_shows_nothing_and_keeps_running(pixmerle, driver):
    pixmerle.start()  # returns once initialised (the tray icon is there)
    windows = {w["class"]: w for w in driver.windows(pid=pixmerle.winpid)}
    for cls in HIDDEN_CLASSES:
        assert cls in windows, f"{cls} was not created"
        assert not windows[cls]["visible"], f"{cls} is visible at start"
    assert windows["PixmerleApp"]["title"] == "Pixmerle"
    assert windows["TForm2"]["title"] == "Pixmerle"
    assert pixmerle.visible_windows() == []
    assert pixmerle.main.running()


def test_second_start_exits_and_leaves_the_first_alone(pixmerle, driver):
    first = pixmerle.start()
    main_before = driver.window(window_class="TForm2", pid=pixmerle.winpid)

    # What starting any Wine program costs right now: the bound scales with the machine's load.
    started = time.monotonic()
    driver.check("screen")
    wine_start = time.monotonic() - started

    started = time.monotonic()
    second = pixmerle.start(["abc"])
    rc = second.proc.wait(timeout=60)
    took = time.monotonic() - started
    assert rc == 0
    assert took < 5 + 3 * wine_start, f"the second instance took {took:.1f} s to exit"
    report(f"second start: exit code {rc} after {took:.2f} s (a trivial Wine program: {wine_start:.2f} s)")

    assert first.running()
    assert pixmerle.visible_windows() == []
    # The second instance is gone with all its windows; the first kept the same main window.
    assert [w["hwnd"] for w in driver.windows(window_class="TForm2")] == [main_before["hwnd"]]
    assert len(driver.windows(window_class="PixmerleApp")) == 1
    # Still responsive to its keys.
    with driver.holding("SHIFT,SNAPSHOT"):
        driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")


def test_shift_print_screen_opens_the_settings_page(pixmerle, driver):
    pixmerle.start()
    with driver.holding("SHIFT,SNAPSHOT"):
        main = driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    assert driver.check("keystate", "SHIFT,SNAPSHOT")["down"] == [0, 0]
    assert main["title"] == "Pixmerle"
    assert pixmerle.active_page() == PAGES["TabSheet2"]
    assert [w["class"] for w in pixmerle.visible_windows()] == ["TForm2"]

    shot = pixmerle.wine.screenshot("foundation-settings")
    with Image.open(shot) as img:
        assert img.size == (pixmerle.wine.width, pixmerle.wine.height)
        left, top, right, bottom = main["rect"]
        window = img.convert("RGB").crop((left, top, right, bottom))
        colours = window.getcolors(maxcolors=1 << 16)
        assert colours is None or len(colours) > 3, "the main window shows as a flat area"


def test_idle_cost(pixmerle, wine):
    """Idle CPU (no key pressed) over 10 s, of the program and of the Wine processes it keeps
    busy (the tray's explorer, the server), and the program's peak working set."""
    program = pixmerle.start()
    others = {pid: name for pid, name in prefix_processes(wine.prefix).items()
              if name.startswith(("wineserver", "explorer"))}
    pids = {program.pid: "pixmerle.exe", **others}
    hz = 100  # USER_HZ: the unit of /proc/<pid>/stat times on Linux
    before = {pid: cpu_ticks(pid) for pid in pids}
    t0 = time.monotonic()
    time.sleep(10)  # the measurement window itself, not a wait for a condition
    elapsed = time.monotonic() - t0
    percent = {pid: 100.0 * (cpu_ticks(pid) - before[pid]) / hz / elapsed for pid in pids}
    assert program.running(), f"pixmerle.exe ended while idle, exit code {program.proc.returncode}"
    hwm_mb = status_kb(program.pid, "VmHWM") / 1024
    line = f"idle CPU over {elapsed:.0f} s: pixmerle.exe {percent[program.pid]:.1f}% of one core"
    line += "".join(f", {pids[p]} {percent[p]:.1f}%" for p in others)
    report(line)
    report(f"peak working set (VmHWM) of pixmerle.exe under Wine: {hwm_mb:.1f} MB")
    # Generous sanity bounds: a polling loop must not spin a core, nor the program balloon.
    assert percent[program.pid] < 50
    assert hwm_mb < 400
