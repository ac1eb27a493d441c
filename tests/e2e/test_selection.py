"""Ctrl + Print Screen: the selection window, a frame drawn with real mouse input, Enter and
Esc; the real-size viewer opened with Alt + V and its full-screen toggle."""
import subprocess
import tempfile
from pathlib import Path

from PIL import Image, ImageChops

from wine_env import SETTINGS_KEY, image_readable, wait_until

WS_CAPTION = 0x00C00000
WS_EX_TOPMOST = 0x00000008
PNG = 2          # GraphicsFormat index
TEXT_NUMBER = 2  # FileNameFormat index: text followed by the running number


def paint_root_pattern(wine):
    """A fine two-colour weave on the root window, so a crop shows where it was taken."""
    subprocess.run(["xsetroot", "-display", wine.display, "-mod", "3", "5", "-fg", "#c03010", "-bg", "#1040e0"],
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=30, check=True)


def seed_autosave(wine, folder: Path):
    wine.reg_set(SETTINGS_KEY, {
        "AutosaveEnabled": 1, "AutosaveDir": wine.windows_path(folder), "FileNameFormat": TEXT_NUMBER,
        "Name": "area-", "ScreenshotNumber": 1, "GraphicsFormat": PNG,
    })


def open_selection(pixmerle, driver) -> dict:
    with driver.holding("CONTROL,SNAPSHOT"):
        window = driver.window(window_class="TForm3", pid=pixmerle.winpid, state="visible")
    return window


def press_until(driver, key: str, **window_query):
    """Holds a key until the window reaches the state: the key timer polls it."""
    with driver.holding(key):
        driver.window(**window_query)


def viewer_of_a_300x200_area(pixmerle, driver, wine) -> dict:
    """Starts the program with autosave off, takes a 300 x 200 area onto the preview page and
    opens the viewer on it with Alt + V; returns the viewer's window."""
    # Not a first start: its balloon (top left under Wine) would take the drag's press.
    wine.reg_set(SETTINGS_KEY, {"AutosaveEnabled": 0})
    pixmerle.start()
    open_selection(pixmerle, driver)
    driver.check("drag", "--from", "100,100", "--to", "400,300")
    press_until(driver, "RETURN", window_class="TForm2", pid=pixmerle.winpid, state="visible")
    driver.check("activate", "--class", "TForm2", "--pid", pixmerle.winpid)
    with driver.holding("MENU,V"):
        return driver.window(window_class="TForm1", pid=pixmerle.winpid, state="visible")


def test_enter_saves_the_dragged_area(pixmerle, driver, wine):
    paint_root_pattern(wine)
    folder = Path(tempfile.mkdtemp(prefix="area-", dir=wine.root))
    seed_autosave(wine, folder)
    pixmerle.start()
    before = wine.screenshot("selection-before")

    window = open_selection(pixmerle, driver)
    assert window["rect"] == [0, 0, wine.width, wine.height]
    assert window["client"] == [wine.width, wine.height]
    assert int(window["exstyle"], 16) & WS_EX_TOPMOST
    assert not int(window["style"], 16) & WS_CAPTION
    # The frozen picture covers the screen 1:1: the display looks unchanged but for the hint
    # at the top centre, shown until the first press.
    def hint_shown():
        with Image.open(before) as a, Image.open(wine.screenshot("selection-open")) as b:
            changed = ImageChops.difference(a.convert("RGB"), b.convert("RGB")).getbbox()
        return changed if changed and abs(changed[0] + changed[2] - wine.width) <= 2 else None
    changed = wait_until(hint_shown, 30, interval=0.2, what="the hint, centred")
    assert changed[3] <= 80, changed

    driver.check("drag", "--from", "10,20", "--to", "310,220")
    wine.screenshot("selection-frame")
    press_until(driver, "RETURN", window_class="TForm3", pid=pixmerle.winpid, state="hidden")

    saved = folder / "area-1.png"
    wait_until(lambda: saved.exists() and saved.stat().st_size > 0, 30, what=str(saved))
    with Image.open(before) as screen:
        expected = screen.convert("RGB").crop((10, 20, 310, 220))
    wait_until(lambda: image_readable(saved), 30, what="a complete PNG")
    with Image.open(saved) as shot:
        assert shot.size == (300, 200)
        assert ImageChops.difference(shot.convert("RGB"), expected).getbbox() is None
    assert [p.name for p in folder.iterdir()] == ["area-1.png"]


def test_esc_writes_nothing_and_print_screen_still_works(pixmerle, driver, wine):
    folder = Path(tempfile.mkdtemp(prefix="esc-", dir=wine.root))
    seed_autosave(wine, folder)
    pixmerle.start()

    open_selection(pixmerle, driver)
    driver.check("drag", "--from", "40,40", "--to", "140,120")
    press_until(driver, "ESCAPE", window_class="TForm3", pid=pixmerle.winpid, state="hidden")

    # Had Esc saved its area, the first file would hold it. The key may stay down into the
    # next capture tick: every file must then be the whole screen.
    with driver.holding("SNAPSHOT"):
        wait_until(lambda: (folder / "area-1.png").exists(), 30, what="the Print Screen file")
    for saved in sorted(folder.iterdir()):
        wait_until(lambda: image_readable(saved), 30, what=f"a complete {saved.name}")
        with Image.open(saved) as shot:
            assert shot.size == (wine.width, wine.height), saved.name


def test_alt_v_opens_the_viewer_and_double_click_toggles_full_screen(pixmerle, driver, wine):
    viewer = viewer_of_a_300x200_area(pixmerle, driver, wine)  # autosave off: the preview page
    assert viewer["title"] == "Pixmerle - View"
    assert viewer["client"] == [300, 200]
    left, top, right, bottom = viewer["rect"]
    work = driver.check("screen")["workarea"]
    work_w, work_h = work[2] - work[0], work[3] - work[1]
    assert (left, top) == (work_w // 2 - (right - left) // 2, work_h // 2 - (bottom - top) // 2)
    assert int(viewer["style"], 16) & WS_CAPTION

    driver.check("click", "--class", "TForm1", "--mouse", "--double", "--at", f"{(right - left) // 2},{(bottom - top) // 2}")
    wait_until(lambda: _window(driver, pixmerle)["rect"] == [0, 0, wine.width, wine.height], 15,
               what="the full-screen viewer")
    full = _window(driver, pixmerle)
    assert not int(full["style"], 16) & WS_CAPTION
    assert full["visible"]

    driver.check("click", "--class", "TForm1", "--mouse", "--double", "--at", f"{wine.width // 2},{wine.height // 2}")
    wait_until(lambda: _window(driver, pixmerle)["rect"] == viewer["rect"], 15, what="the normal viewer again")
    assert _window(driver, pixmerle)["client"] == [300, 200]


def _window(driver, pixmerle) -> dict:
    return driver.windows(window_class="TForm1", pid=pixmerle.winpid)[0]

