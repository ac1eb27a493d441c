"""Captures to file: Print Screen and Alt + Print Screen with autosave on, the preview without it,
and the save-error report. Written files are compared with the X server's own picture."""
import re
import statistics
import time
from pathlib import Path

import pytest
from PIL import Image, ImageChops, ImageStat

from conftest import PAGES, report
from wine_env import SETTINGS_KEY, wait_until

FORMATS = [(0, "bmp"), (1, "jpg"), (2, "png"), (3, "tif")]
ERROR_CAPTION = "Pixmerle - Error at save to file."
CAPTURE_SAMPLES = 5
# Every pixel for the lossless formats; JPEG may differ a little.
JPEG_MEAN_ERROR = 3.0


def seed_autosave(wine, directory: str, fmt: int, **extra):
    values = {"AutosaveEnabled": 1, "AutosaveDir": directory, "GraphicsFormat": fmt,
              "FileNameFormat": 2, "Name": "Screenshot-", "ScreenshotNumber": 0, "Rename": 0,
              "AutosaveBeep": 0}
    values.update(extra)
    wine.reg_set(SETTINGS_KEY, values)


def one_error_report(driver):
    """Exactly one save-error report, then OK."""
    box = driver.check("dialog", "--title", ERROR_CAPTION, "--timeout-ms", 10000)
    assert box["message"].startswith("Unable to save file in specified path.")
    time.sleep(0.6)  # a second report would come with the next tick
    boxes = [w for w in driver.windows(window_class="#32770", visible=True) if w["title"] == ERROR_CAPTION]
    assert len(boxes) == 1
    driver.check("dialog", "--title", ERROR_CAPTION, "--button", "OK")
    return box


@pytest.fixture
def shots(wine):
    """A fresh folder for the captures (the program creates it) and its Windows path."""
    folder = wine.root / f"shots-{time.monotonic_ns()}"
    yield folder, wine.windows_path(folder)


def number_field(driver) -> str:
    return driver.control("TForm2", "Edit5")["text"]


def timed_capture(driver, keys: str, windows_file: str) -> float:
    """Presses the keys until the file is written and closed; milliseconds from key-down."""
    r = driver.check("timedpress", keys, "--file", windows_file, "--timeout-ms", 20000, timeout=60)
    assert r["finished"], f"{windows_file} was not written"
    return float(r["ms"])


def to_565(picture: Image.Image) -> Image.Image:
    """The bits a 16-bit display holds: the X server and the writers widen them differently."""
    r, g, b = picture.split()
    return Image.merge("RGB", (r.point(lambda v: v >> 3), g.point(lambda v: v >> 2), b.point(lambda v: v >> 3)))


def assert_same_picture(path: Path, screen: Image.Image, exact: bool, depth: int):
    with Image.open(path) as written:
        written.load()
        got = written.convert("RGB")
    assert got.size == screen.size, f"{path.name}: {got.size} != {screen.size}"
    if exact:
        if depth == 16:
            got, screen = to_565(got), to_565(screen)
        box = ImageChops.difference(got, screen).getbbox()
        assert box is None, f"{path.name} differs from the screen in {box}"
        return
    mean = sum(ImageStat.Stat(ImageChops.difference(got, screen)).mean) / 3
    assert mean <= JPEG_MEAN_ERROR, f"{path.name}: mean error {mean:.2f}"


@pytest.mark.timing
@pytest.mark.parametrize("fmt,ext", FORMATS, ids=[e for _, e in FORMATS])
def test_print_screen_writes_the_screen(pixmerle, driver, wine, shots, fmt, ext):
    folder, win_folder = shots
    seed_autosave(wine, win_folder, fmt)
    pixmerle.start()

    times = []
    for n in range(CAPTURE_SAMPLES):
        target = folder / f"Screenshot-{n}.{ext}"
        times.append(timed_capture(driver, "SNAPSHOT", wine.windows_path(target)))
        if n == 0:
            # The screen stays still (nothing is shown in autosave mode): the X server's picture
            # taken now is the picture of the key press.
            with Image.open(wine.screenshot(f"capture-{ext}-screen")) as x:
                screen = x.convert("RGB")
            assert_same_picture(target, screen, exact=ext != "jpg", depth=wine.depth)
            assert number_field(driver) == "1"
        time.sleep(0.6)  # a separate press each time (the pause no longer swallows one)

    assert sorted(p.name for p in folder.iterdir()) == sorted(
        f"Screenshot-{n}.{ext}" for n in range(CAPTURE_SAMPLES))
    assert number_field(driver) == str(CAPTURE_SAMPLES)
    assert pixmerle.visible_windows() == []
    report(f"Print Screen to closed file, {wine.width}x{wine.height}x{wine.depth}, {ext}: "
           f"median {statistics.median(times):.0f} ms of {CAPTURE_SAMPLES} "
           f"(min {min(times):.0f}, max {max(times):.0f})")


def test_alt_print_screen_takes_the_foreground_window(pixmerle, driver, wine, shots):
    folder, win_folder = shots
    seed_autosave(wine, win_folder, 0)
    pixmerle.start()
    driver.press("SHIFT,SNAPSHOT")
    main = driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    if driver.run("window", "--hwnd", main["hwnd"], "--state", "foreground", "--timeout-ms", 1000).rc != 0:
        left, top, _, _ = main["rect"]
        driver.check("mouseclick", f"{left + 60},{top + 8}")  # its caption
        driver.window(hwnd=main["hwnd"], state="foreground")
    main = driver.window(hwnd=main["hwnd"], state="foreground")

    target = folder / "Screenshot-0.bmp"
    timed_capture(driver, "MENU,SNAPSHOT", wine.windows_path(target))
    left, top, right, bottom = main["rect"]
    with Image.open(target) as written:
        assert written.size == (right - left, bottom - top)
        got = written.convert("RGB")
    with Image.open(wine.screenshot("capture-window-screen")) as x:
        window = x.convert("RGB").crop((left, top, right, bottom))
    if wine.depth == 16:
        got, window = to_565(got), to_565(window)
    assert ImageChops.difference(got, window).getbbox() is None, "the window's pixels differ"


# Held 1250 ms, the key captures at 0, 500 and 1000 ms from the first tick that saw it: exactly 3.
# A repeat of about 400 ms or less gives 4, one of 625 ms or more gives 2.
HOLD_MS = 1250
# A hold that ran to 1500 ms could see a fourth capture at the right repeat: the count proves
# nothing then.
HOLD_OVERRUN_MS = 200


@pytest.mark.timing
def test_holding_print_screen_captures_at_once_then_every_500_ms(pixmerle, driver, wine, shots):
    folder, win_folder = shots
    seed_autosave(wine, win_folder, 0)
    pixmerle.start()
    held = driver.press("SNAPSHOT", hold_ms=HOLD_MS)["held_ms"]
    assert held < HOLD_MS + HOLD_OVERRUN_MS, (
        f"the driver held the key {held} ms, asked {HOLD_MS}: the machine is too loaded for an exact count")
    # The number advances when the key is seen, on the window's thread, so once the key is up it
    # counts every capture; their files come from the writer.
    taken = int(number_field(driver))
    wait_until(lambda: folder.is_dir() and len(list(folder.iterdir())) >= taken, 30, what=f"{taken} files")
    names = sorted(p.name for p in folder.iterdir())
    assert names == [f"Screenshot-{n}.bmp" for n in range(3)], f"held {held} ms: {names}"
    report(f"Print Screen held {held} ms: {len(names)} captures")


def test_without_autosave_the_preview_page_shows(pixmerle, driver):
    pixmerle.start()
    driver.press("SNAPSHOT")
    driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    assert pixmerle.active_page() == PAGES["TabSheet1"]
    for name, x in (("Button7", 3), ("Button1", 131), ("Button3", 259), ("Button2", 387)):
        button = driver.control("TForm2", name)
        assert button["shown"], f"{name} is hidden"
        assert button["pos"][0] == x, f"{name} at {button['pos']}"


def test_missing_directory_reports_once_and_keeps_the_number(pixmerle, driver, wine):
    # /proc takes no new folders: the one-level creation fails.
    seed_autosave(wine, r"Z:\proc\pixmerle-missing", 2)
    pixmerle.start()
    driver.press("SNAPSHOT")
    box = one_error_report(driver)
    # Below the fixed text: the folder and the system's own message for it, then where the
    # capture was kept under its intended name.
    lines = [line for line in re.split(r"[\r\n]", box["message"]) if line]
    path, _, reason = lines[-2].partition(": ")
    assert path == r"Z:\proc\pixmerle-missing" and reason.strip(), lines[-2]
    assert lines[-1].startswith("The capture was kept as: ") and lines[-1].endswith(
        r"\Pixmerle\Unsaved\Screenshot-0.png"), lines[-1]
    # The capture is kept on the preview page, where Save can put it elsewhere.
    driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    assert pixmerle.active_page() == PAGES["TabSheet1"]
    assert number_field(driver) == "0"
