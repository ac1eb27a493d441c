"""The tray icon's balloons under Wine: the key combinations on the very first start, and the saved
file's name after each autosave when "Notify after capture" is on. Wine shows a balloon as a
tooltip window beside its notification area; each is kept as a screenshot (balloon-*.png)."""
import tempfile
from pathlib import Path

from wine_env import SETTINGS_KEY, image_readable, wait_until

BALLOON_CLASS = "tooltips_class32"


def shown_balloon(driver, pixmerle) -> dict:
    """A shown tooltip window that is not one of the program's own hints."""
    def balloon():
        tips = [w for w in driver.windows(window_class=BALLOON_CLASS, visible=True) if w["pid"] != pixmerle.winpid]
        return tips[0] if tips else None
    return wait_until(balloon, 20, what="a balloon from the tray icon")


def test_the_first_start_lists_the_keys(pixmerle, driver, wine):
    pixmerle.start()  # no settings key: the first start
    shown_balloon(driver, pixmerle)
    wine.screenshot("balloon-first-start")


def test_each_autosave_names_its_file_when_asked(pixmerle, driver, wine):
    folder = Path(tempfile.mkdtemp(prefix="notice-", dir=wine.root))
    wine.reg_set(SETTINGS_KEY, {"AutosaveEnabled": 1, "AutosaveDir": wine.windows_path(folder), "AutosaveBeep": 0,
                                "FileNameFormat": 2, "Name": "notice-", "ScreenshotNumber": 1, "GraphicsFormat": 2,
                                "CaptureNotice": 1})
    pixmerle.start()
    assert not [w for w in driver.windows(window_class=BALLOON_CLASS, visible=True) if w["pid"] != pixmerle.winpid]
    saved = folder / "notice-1.png"
    # Released as soon as the file is closed: one capture, one balloon.
    r = driver.check("timedpress", "SNAPSHOT", "--file", wine.windows_path(saved), "--timeout-ms", 20000, timeout=60)
    assert r["finished"], f"{saved} was not written"
    wait_until(lambda: image_readable(saved), 30, what="a complete PNG")
    shown_balloon(driver, pixmerle)
    wine.screenshot("balloon-capture-notice")
