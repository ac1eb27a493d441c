"""Manual save through the system's save dialog, the overwrite question, and the process
priority as another process sees it."""
import time

from PIL import Image

from conftest import PAGES
from wine_env import SETTINGS_KEY, wait_until

SAVE_TITLE = "Save"  # the interface is English here
QUESTION_CAPTION = "Warning!"
QUESTION_TEXT = "File with such name already exists. Overwrite?     "
IDOK = 1


def seed(wine, **values):
    base = {"AutosaveEnabled": 0, "AutosaveBeep": 0, "ExecuteAfterSaving": 0}
    base.update(values)
    wine.reg_set(SETTINGS_KEY, base)


def show_capture(pixmerle, driver) -> dict:
    """Print Screen without autosave; returns the main window once it is in the foreground."""
    driver.press("SNAPSHOT")
    main = driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    assert pixmerle.active_page() == PAGES["TabSheet1"]
    if driver.run("window", "--hwnd", main["hwnd"], "--state", "foreground", "--timeout-ms", 2000).rc != 0:
        left, top, _, _ = main["rect"]
        driver.check("mouseclick", f"{left + 60},{top + 8}")  # its caption
    return driver.window(hwnd=main["hwnd"], state="foreground")


def open_save_dialog(driver) -> dict:
    with driver.holding("CONTROL,S"):
        return driver.window(window_class="#32770", title=SAVE_TITLE, state="visible", timeout_ms=15000)


def save_as(driver, windows_path: str):
    r = driver.check("dialog", "--title", SAVE_TITLE, "--set-text", windows_path, "--id", IDOK,
                     "--timeout-ms", 15000)
    assert r["closed"], "the save dialog did not close"


def test_ctrl_s_saves_in_the_dialogs_format(pixmerle, driver, wine):
    folder = wine.root / f"manual-{time.monotonic_ns()}"
    folder.mkdir()
    win_folder = wine.windows_path(folder)
    seed(wine, LastSaveFormat=3, LastSavePath=win_folder + "\\old.png")  # PNG, in that folder
    pixmerle.start()
    show_capture(pixmerle, driver)

    open_save_dialog(driver)
    # Opened on the stored format, proposing NoName in the folder of the last save. The dialog
    # fills its fields after it is shown, so its texts are read until both are there.
    seen: list = []

    def proposed():
        seen[:] = [c["text"] for c in driver.check("dialog", "--title", SAVE_TITLE)["controls"] if c["visible"]]
        return "PNG Image File (*.png)" in seen and ("NoName" in seen or win_folder + "\\NoName" in seen)

    try:
        wait_until(proposed, 15, interval=0.2, what="the dialog's proposal")
    except TimeoutError:
        raise AssertionError(f"the dialog proposes {seen}") from None
    save_as(driver, win_folder + "\\shot")

    target = folder / "shot.png"
    driver.check("waitfile", wine.windows_path(target), "--min-size", 100, "--timeout-ms", 15000)
    driver.window(window_class="TForm2", pid=pixmerle.winpid, state="hidden")
    with Image.open(target) as picture:
        assert picture.format == "PNG"
        assert picture.size == (wine.width, wine.height)
    assert sorted(p.name for p in folder.iterdir()) == ["shot.png"]
    # The dialog's choice is kept with the settings when the window hides.
    values = driver.reg("HKCU\\Software\\Pixmerle")
    assert values["LastSavePath"]["data"] == win_folder + "\\shot"
    assert values["LastSaveFormat"]["data"] == 3


def test_overwrite_question_no_keeps_the_file_yes_replaces_it(pixmerle, driver, wine):
    folder = wine.root / f"overwrite-{time.monotonic_ns()}"
    folder.mkdir()
    existing = folder / "shot.jpg"
    existing.write_bytes(b"old")
    win_folder = wine.windows_path(folder)
    seed(wine, LastSaveFormat=2, LastSavePath=win_folder + "\\NoName")  # JPEG
    pixmerle.start()
    show_capture(pixmerle, driver)

    open_save_dialog(driver)
    save_as(driver, win_folder + "\\shot")
    box = driver.check("dialog", "--title", QUESTION_CAPTION, "--timeout-ms", 15000)
    assert box["message"] == QUESTION_TEXT
    driver.check("dialog", "--title", QUESTION_CAPTION, "--button", "No")
    time.sleep(0.5)  # a write would follow the answer at once
    assert existing.read_bytes() == b"old"
    assert sorted(p.name for p in folder.iterdir()) == ["shot.jpg"]
    driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    assert pixmerle.active_page() == PAGES["TabSheet1"]

    show_capture(pixmerle, driver)
    open_save_dialog(driver)
    save_as(driver, win_folder + "\\shot")
    driver.check("dialog", "--title", QUESTION_CAPTION, "--button", "Yes", "--timeout-ms", 15000)
    driver.window(window_class="TForm2", pid=pixmerle.winpid, state="hidden")
    wait_until(lambda: existing.read_bytes()[:3] == b"\xff\xd8\xff", 10, what="the JPEG over shot.jpg")
    assert sorted(p.name for p in folder.iterdir()) == ["shot.jpg"]


def priority_class(driver, pixmerle) -> str:
    return driver.check("priority", "--pid", pixmerle.winpid)["class"]


def test_fixed_high_priority_holds_from_the_start(pixmerle, driver, wine):
    seed(wine, PriorityChange=1, PriorityAutoChange=0, PriorityClass=0)
    pixmerle.start()
    assert priority_class(driver, pixmerle) == "HIGH"


def test_priority_at_capture_is_raised_then_back_to_normal(pixmerle, driver, wine):
    folder = wine.root / f"priority-{time.monotonic_ns()}"
    seed(wine, PriorityChange=1, PriorityAutoChange=1, PriorityClass=0, AutosaveEnabled=1,
         AutosaveDir=wine.windows_path(folder), GraphicsFormat=0, FileNameFormat=2, Name="Screenshot-",
         ScreenshotNumber=0)
    pixmerle.start()
    assert priority_class(driver, pixmerle) == "NORMAL"

    driver.press("SNAPSHOT")
    driver.check("waitfile", wine.windows_path(folder / "Screenshot-0.bmp"), "--min-size", 100,
                 "--timeout-ms", 15000)
    wait_until(lambda: priority_class(driver, pixmerle) == "NORMAL", 5, what="normal priority after the capture")

    # The area selection waits with the raised priority until the capture ends.
    driver.press("CONTROL,SNAPSHOT")
    driver.window(window_class="TForm3", pid=pixmerle.winpid, state="visible")
    assert priority_class(driver, pixmerle) == "HIGH"
    driver.press("ESCAPE")
