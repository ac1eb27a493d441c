"""Captures asked for from the tray menu under Wine: after a delay, with the pointer, and the
clipboard's "PNG" beside its CF_DIB; the menu and its submenu in both languages."""
import threading
import time

import pytest
from PIL import Image, ImageChops

from test_capture import assert_same_picture, seed_autosave, to_565
from test_main_window import tray
from wine_env import SETTINGS_KEY, wait_until

DELAYED_SCREEN = ("--index", 2, "--sub", 0)  # Capture after a delay > Screen


def screen_now(wine, name: str) -> Image.Image:
    with Image.open(wine.screenshot(name)) as x:
        return x.convert("RGB")


def test_a_delayed_screen_capture_lands_after_its_delay_with_nothing_of_the_countdown(pixmerle, driver, wine):
    folder = wine.root / f"delay-{time.monotonic_ns()}"
    seed_autosave(wine, wine.windows_path(folder), 0, CaptureDelay=3)
    pixmerle.start()
    driver.check("move", "600,500")
    tray(driver, "WM_RBUTTONDOWN")
    driver.check("menu", *DELAYED_SCREEN)
    chosen = time.monotonic()
    # The grab is when the file's staged copy appears in the folder: watched from now on, beside
    # what the test does meanwhile.
    landed: list[float] = []

    def watch():
        end = chosen + 20
        while time.monotonic() < end and not (folder.exists() and any(folder.iterdir())):
            time.sleep(0.01)
        landed.append(time.monotonic() - chosen)

    watcher = threading.Thread(target=watch)
    watcher.start()
    # The countdown in the icon's tip, shown by the pointer resting on the icon.
    icon = driver.window(window_class="__winex11_standalone_tray", state="visible")
    left, top, right, bottom = icon["rect"]
    x, y = left + 12, bottom - 12
    driver.check("move", f"{x - 2},{y}", f"{x},{y}", f"{x + 1},{y}")
    time.sleep(1.5)  # the tooltip's own delay before it shows; nothing is asserted on it
    wine.screenshot("ways-countdown")
    driver.check("move", "600,500")
    watcher.join()
    assert 3.0 <= landed[0] <= 4.0, f"the capture came {landed[0]:.2f} s after the menu"
    target = folder / "Screenshot-0.bmp"
    wait_until(target.exists, 20, what=str(target))
    driver.check("waitfile", wine.windows_path(target), "--timeout-ms", 20000)
    # The screen is still: the X server's picture now is the one the grab took.
    assert_same_picture(target, screen_now(wine, "ways-delayed-screen"), True, wine.depth)


def pointer_capture(pixmerle, driver, wine, pointer: int, name: str) -> tuple[Image.Image, Image.Image, tuple]:
    """Print Screen with the pointer resting on the settings window (a window sets the pointer's
    shape; over the bare X root Wine has none); the file and the X server's picture, which never
    holds the pointer, and where the pointer stood."""
    folder = wine.root / f"{name}-{time.monotonic_ns()}"
    seed_autosave(wine, wine.windows_path(folder), 0, CapturePointer=pointer)
    pixmerle.start()
    driver.press("SHIFT,SNAPSHOT")
    main = driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    left, top, right, _ = main["rect"]
    at = (left + (right - left) // 2, top + 8)  # its caption bar
    driver.check("move", f"{at[0] - 5},{at[1]}", f"{at[0]},{at[1]}")
    time.sleep(0.3)  # the shape set by the window under it
    target = folder / "Screenshot-0.bmp"
    r = driver.check("timedpress", "SNAPSHOT", "--file", wine.windows_path(target), "--timeout-ms", 20000, timeout=60)
    assert r["finished"]
    with Image.open(target) as written:
        got = written.convert("RGB")
    return got, screen_now(wine, name), at


@pytest.mark.parametrize("pointer", [0, 1], ids=["off", "on"])
def test_the_pointer_is_in_the_file_only_when_chosen(pixmerle, driver, wine, pointer):
    got, screen, (x, y) = pointer_capture(pixmerle, driver, wine, pointer, f"ways-pointer-{pointer}")
    if wine.depth == 16:
        got, screen = to_565(got), to_565(screen)
    box = ImageChops.difference(got, screen).getbbox()
    if not pointer:
        assert box is None, f"with the item off the file is the screen; it differs in {box}"
        return
    assert box is not None, "the pointer is in the file"
    # Only in the pointer's rectangle at its place (a system pointer is at most 64 pixels).
    assert x - 64 <= box[0] and box[2] <= x + 64 and y - 64 <= box[1] and box[3] <= y + 64, (box, x, y)
    got.crop((x - 64, y - 64, x + 64, y + 64)).save(wine.artifacts / "ways-pointer-in-file.png")


def test_the_clipboard_png_shows_the_pixels_of_its_dib(pixmerle, driver, wine):
    wine.reg_set(SETTINGS_KEY, {"CopyToClipboard": 1, "AutosaveEnabled": 0, "AutosaveBeep": 0})
    pixmerle.start()
    driver.check("clipempty")
    driver.press("SNAPSHOT")
    png_path = wine.root / f"clip-{time.monotonic_ns()}.png"
    dib_path = wine.root / f"clip-{time.monotonic_ns()}.bmp"
    png = driver.check("clippng", "--out", wine.windows_path(png_path), "--timeout-ms", 15000)
    dib = driver.check("clipdib", "--out", wine.windows_path(dib_path), "--timeout-ms", 15000)
    # "PNG" first, then CF_DIB (8); the system may add what it makes of them after.
    assert png["formats"][:2] == [png["png"], 8], png["formats"]
    with Image.open(png_path) as p, Image.open(dib_path) as d:
        assert p.format == "PNG"
        assert ImageChops.difference(p.convert("RGB"), d.convert("RGB")).getbbox() is None


@pytest.mark.parametrize("language", [0, 1], ids=["english", "russian"])
def test_the_tray_menu_and_its_submenu_in_both_languages(pixmerle, driver, wine, language):
    wine.reg_set(SETTINGS_KEY, {"Language": language})
    pixmerle.start()
    driver.check("move", "300,200")
    tray(driver, "WM_RBUTTONDOWN")
    driver.window(window_class="#32768", state="visible")
    for key in ("DOWN", "DOWN", "DOWN", "RIGHT"):  # onto "Capture after a delay", and open it
        driver.press(key, hold_ms=30)
    wait_until(lambda: len(driver.windows(window_class="#32768", visible=True)) == 2, 10, what="the submenu")
    time.sleep(0.3)  # drawn
    wine.screenshot(f"ways-menu-{['english', 'russian'][language]}")
    driver.press("ESCAPE", hold_ms=30)  # the submenu
    driver.check("menu", "--escape")
