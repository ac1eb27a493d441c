"""The tray icon's balloons under Wine: the key combinations on the very first start, and the saved
file's name after each autosave when "Notify after capture" is on. Wine shows a balloon as a
tooltip window beside its notification area; each is kept as a screenshot (balloon-*.png)."""
import subprocess
import tempfile
from pathlib import Path

from wine_env import SETTINGS_KEY, image_readable, prefix_processes, wait_until

BALLOON_CLASS = "tooltips_class32"
TRAY_MESSAGE = "TrayCallbackMessage"  # the driver takes its number from the program's header
BALLOON_CLICKED = 0x405  # NIN_BALLOONUSERCLICK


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


def test_each_autosave_names_its_file_and_its_click_shows_it(pixmerle, driver, wine):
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
    tip = shown_balloon(driver, pixmerle)
    wine.screenshot("balloon-capture-notice")
    assert "notice-1.png" in driver.check("text", "--hwnd", tip["hwnd"])["text"]

    # Its click shows the file in its folder. Wine's shell cannot name a folder under /dev/shm (the
    # test area), so the program starts Explorer's own /select switch, as a process of its own
    # whose command line is the evidence. (For a folder on drive C Wine's shell opens its file
    # browser itself, but whether it selects the file depends on a 1 s wait inside Wine.)
    before = set(prefix_processes(wine.prefix))
    driver.check("post", "--class", "TForm2", "--pid", pixmerle.winpid, "--msg", TRAY_MESSAGE,
                 "--lparam", BALLOON_CLICKED)
    wanted = f"/select,{wine.windows_path(saved)}".lower()
    seen = {}

    def browser():
        for pid in set(prefix_processes(wine.prefix)) - before - set(seen):
            try:
                seen[pid] = Path(f"/proc/{pid}/cmdline").read_bytes().decode(errors="replace").split("\0")
            except OSError:
                continue
        return any("explorer" in " ".join(argv).lower() and wanted in [a.lower() for a in argv]
                   for argv in seen.values())
    try:
        # The browser ends at once on a folder Wine's shell cannot name: look often.
        wait_until(browser, 30, interval=0.01, what=f"a file browser started with {wanted}")
    finally:
        for pid in seen:
            subprocess.run(["kill", str(pid)], stdin=subprocess.DEVNULL, capture_output=True)
