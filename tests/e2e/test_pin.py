"""Captures pinned on the screen under Wine: from the tray menu and from the viewer's P, the pin
window (class PixmerlePin) showing the capture's pixels where it was taken, moved by a drag, its
context menu, Ctrl+C putting a "PNG" on the clipboard, Esc and a double click closing it, the
memory of closed pins given back; the tray menu in both languages."""
import time

import pytest
from PIL import Image, ImageChops

from test_capture import seed_autosave, timed_capture, to_565
from conftest import report
from test_main_window import tray
from wine_env import SETTINGS_KEY, status_kb, wait_until

PIN_ITEM = ("--index", 3)  # Settings, About..., Capture after a delay, Pin the last capture
WM_MOUSEWHEEL = 0x020A
WHEEL_UP = 120 << 16  # one notch away from the user, in the high word


def size_of(rect) -> tuple[int, int]:
    left, top, right, bottom = rect
    return right - left, bottom - top


def rgb(path) -> Image.Image:
    with Image.open(path) as picture:
        return picture.convert("RGB")


def shows(wine, name: str, rect: tuple, expected: Image.Image) -> bool:
    """Whether the X server's picture holds `expected` at `rect` (the bits of a 16-bit display)."""
    seen = rgb(wine.screenshot(name)).crop(rect)
    if wine.depth == 16:
        seen, expected = to_565(seen), to_565(expected)
    return seen.size == expected.size and ImageChops.difference(seen, expected).getbbox() is None


def show_settings(pixmerle, driver) -> dict:
    """The main window shown (Shift + Print Screen) and in the foreground."""
    driver.press("SHIFT,SNAPSHOT")
    main = driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    if driver.run("window", "--hwnd", main["hwnd"], "--state", "foreground", "--timeout-ms", 1000).rc != 0:
        left, top, _, _ = main["rect"]
        driver.check("mouseclick", f"{left + 60},{top + 8}")  # its caption
    return driver.window(hwnd=main["hwnd"], state="foreground")


def the_pin(driver) -> dict:
    return driver.window(window_class="PixmerlePin", state="visible")


def test_a_window_pinned_from_the_tray_shows_its_pixels_where_it_was_and_esc_closes_it(pixmerle, driver, wine):
    folder = wine.root / f"pin-{time.monotonic_ns()}"
    seed_autosave(wine, wine.windows_path(folder), 0)
    pixmerle.start()
    main = show_settings(pixmerle, driver)
    target = folder / "Screenshot-0.bmp"
    timed_capture(driver, "MENU,SNAPSHOT", wine.windows_path(target))
    captured = rgb(target)
    # The window goes: what the pin shows there can only be the capture's.
    tray(driver, "WM_LBUTTONDBLCLK")
    driver.window(hwnd=main["hwnd"], state="hidden")

    tray(driver, "WM_RBUTTONDOWN")
    driver.check("menu", *PIN_ITEM)
    pin = the_pin(driver)
    assert tuple(pin["rect"]) == tuple(main["rect"]), "pinned where the window was, at real size"
    wait_until(lambda: shows(wine, "pin-over-desktop", tuple(pin["rect"]), captured), 10,
               what="the capture's pixels in the pin")

    # Dragged, it shows the same pixels at its new place.
    left, top, right, bottom = pin["rect"]
    driver.check("drag", "--from", f"{left + 40},{top + 40}", "--to", f"{left + 140},{top + 90}")
    moved = (left + 100, top + 50, right + 100, bottom + 50)
    wait_until(lambda: tuple(the_pin(driver)["rect"]) == moved, 10, what="the pin at its new place")
    wait_until(lambda: shows(wine, "pin-moved", moved, captured), 10, what="the moved pin's pixels")

    # A wheel notch up about its corner: 125 %, the corner stays; Ctrl+0: real size again.
    left, top, right, bottom = moved
    driver.check("post", "--hwnd", pin["hwnd"], "--msg", WM_MOUSEWHEEL, "--wparam", WHEEL_UP,
                 "--lparam", (top << 16) | left)
    zoomed = (left, top, left + int((right - left) * 1.25 + 0.5), top + int((bottom - top) * 1.25 + 0.5))
    wait_until(lambda: tuple(the_pin(driver)["rect"]) == zoomed, 10, what="the pin zoomed to 125 %")
    wine.screenshot("pin-zoomed")
    driver.window(hwnd=pin["hwnd"], state="foreground")
    driver.press("CONTROL,0", hold_ms=60)
    wait_until(lambda: size_of(the_pin(driver)["rect"]) == captured.size, 10, what="the pin at real size again")
    real = tuple(the_pin(driver)["rect"])
    wait_until(lambda: shows(wine, "pin-real-size", real, captured), 10, what="real size, pixel for pixel")

    driver.press("ESCAPE", hold_ms=30)
    driver.window(hwnd=pin["hwnd"], state="gone")


def test_the_viewers_p_pins_the_capture_and_ctrl_c_copies_it_as_png(pixmerle, driver, wine):
    wine.reg_set(SETTINGS_KEY, {"AutosaveEnabled": 0, "AutosaveBeep": 0})
    pixmerle.start()
    show_settings(pixmerle, driver)
    driver.press("SNAPSHOT")  # the screen with the settings on it, to the preview page
    wait_until(lambda: pixmerle.active_page() == 0, 10, what="the preview page")
    driver.check("click", "--class", "TForm2", "--name", "Button7")  # View
    viewer = driver.window(window_class="TForm1", pid=pixmerle.winpid, state="visible")
    driver.window(hwnd=viewer["hwnd"], state="foreground")
    driver.press("P", hold_ms=30)
    pin = the_pin(driver)
    # A screen capture fits this work area at real size: the whole screen again, over the viewer.
    assert tuple(pin["rect"]) == (0, 0, wine.width, wine.height)
    screen = wine.screenshot("pin-from-viewer")
    assert driver.window(hwnd=viewer["hwnd"], state="visible"), "the viewer stays open under the pin"

    driver.window(hwnd=pin["hwnd"], state="foreground")
    driver.check("clipempty")
    driver.press("CONTROL,C", hold_ms=60)
    png_path = wine.root / f"pin-clip-{time.monotonic_ns()}.png"
    driver.check("clippng", "--out", wine.windows_path(png_path), "--timeout-ms", 15000)
    with Image.open(png_path) as png:
        assert png.format == "PNG"
        copied = png.convert("RGB")
    # The pin shows the picture it copied, pixel for pixel.
    seen = rgb(screen)
    if wine.depth == 16:
        copied, seen = to_565(copied), to_565(seen)
    assert ImageChops.difference(copied, seen).getbbox() is None

    driver.press("ESCAPE", hold_ms=30)
    driver.window(hwnd=pin["hwnd"], state="gone")
    driver.window(hwnd=viewer["hwnd"], state="visible")


@pytest.mark.parametrize("language", [0, 1], ids=["english", "russian"])
def test_a_pins_context_menu_closes_it(pixmerle, driver, wine, language):
    wine.reg_set(SETTINGS_KEY, {"Language": language, "AutosaveEnabled": 0, "AutosaveBeep": 0})
    pixmerle.start()
    show_settings(pixmerle, driver)
    driver.press("MENU,SNAPSHOT")  # the settings window, to the preview page
    wait_until(lambda: pixmerle.active_page() == 0, 10, what="the preview page")
    tray(driver, "WM_LBUTTONDBLCLK")  # the window goes; the capture stays the last one
    tray(driver, "WM_RBUTTONDOWN")
    driver.check("menu", *PIN_ITEM)
    pin = the_pin(driver)
    left, top, _, _ = pin["rect"]
    driver.check("mouseclick", f"{left + 50},{top + 50}", "--right")
    driver.window(window_class="#32768", state="visible")
    time.sleep(0.3)  # drawn
    wine.screenshot(f"pin-context-menu-{['english', 'russian'][language]}")
    driver.check("menu", "--index", 3)  # Copy, Save..., Real size, Close
    driver.window(hwnd=pin["hwnd"], state="gone")


@pytest.mark.parametrize("language", [0, 1], ids=["english", "russian"])
def test_the_tray_menu_with_the_pin_item_in_both_languages(pixmerle, driver, wine, language):
    wine.reg_set(SETTINGS_KEY, {"Language": language, "AutosaveEnabled": 0, "AutosaveBeep": 0})
    pixmerle.start()
    driver.press("SNAPSHOT")  # a capture: the item is there to choose
    wait_until(lambda: pixmerle.active_page() == 0, 10, what="the preview page")
    tray(driver, "WM_LBUTTONDBLCLK")
    driver.check("move", "300,200")
    tray(driver, "WM_RBUTTONDOWN")
    driver.window(window_class="#32768", state="visible")
    for key in ("DOWN", "DOWN", "DOWN", "DOWN"):  # onto "Pin the last capture"
        driver.press(key, hold_ms=30)
    time.sleep(0.3)  # drawn
    wine.screenshot(f"pin-menu-{['english', 'russian'][language]}")
    driver.check("menu", "--escape")


def test_closed_pins_give_their_memory_back(pixmerle, driver, wine):
    """Six pins of the whole screen cost tens of megabytes, each its own copy; once they are closed
    the program is back where it was. Wine keeps the X11 surfaces of closed windows in shared memory
    and reuses them (a plateau, not a growth): a first round of six reaches it, the second is
    measured."""
    wine.reg_set(SETTINGS_KEY, {"AutosaveEnabled": 0, "AutosaveBeep": 0})
    program = pixmerle.start()
    driver.press("SNAPSHOT")
    wait_until(lambda: pixmerle.active_page() == 0, 10, what="the preview page")
    tray(driver, "WM_LBUTTONDBLCLK")  # the window goes; the capture stays the last one

    def open_pins(count: int):
        for n in range(count):
            tray(driver, "WM_RBUTTONDOWN")
            driver.check("menu", *PIN_ITEM)
            wait_until(lambda: len(driver.windows(window_class="PixmerlePin", visible=True)) == n + 1, 10,
                       what=f"pin {n + 1}")

    def close_pins():
        # Every other one by Esc, the others by a double click.
        for n, pin in enumerate(driver.windows(window_class="PixmerlePin", visible=True)):
            if n % 2:
                left, top, right, bottom = pin["rect"]
                driver.check("mouseclick", f"{(left + right) // 2},{(top + bottom) // 2}", "--double")
            else:
                driver.check("activate", "--hwnd", pin["hwnd"])
                driver.press("ESCAPE", hold_ms=30)
            driver.window(hwnd=pin["hwnd"], state="gone")
        time.sleep(0.5)  # nothing is pending; the figures are read after a pause all the same

    open_pins(6)
    close_pins()
    before = status_kb(program.pid, "VmRSS")
    open_pins(6)
    opened = status_kb(program.pid, "VmRSS")
    close_pins()
    after = status_kb(program.pid, "VmRSS")
    picture_kb = wine.width * wine.height * 4 // 1024
    report(f"six pins of {wine.width}x{wine.height}: VmRSS {before} KB, {opened} KB open, {after} KB closed")
    assert opened - before >= 5 * picture_kb, f"six pins cost {opened - before} KB: each holds its own copy"
    assert after - before < picture_kb // 4, f"{after - before} KB kept after the pins closed"
