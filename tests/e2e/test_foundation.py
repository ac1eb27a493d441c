"""Start-up, the single-instance guard and Shift + Print Screen (the idle cost: test_idle.py)."""
import time

import pytest
from PIL import Image

from conftest import PAGES, report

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


@pytest.mark.timing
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
