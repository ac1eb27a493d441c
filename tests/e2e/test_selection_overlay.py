"""The selection window's aids: size readout, loupe, hint, frame with handles and the arrow keys;
none of it in the picture. Also the repaint figures of a drag at 1280 x 1024 and 3840 x 2160: of
the frame, and of a box and a redaction drawn in a frame (with the outside dimmed)."""
import os
import tempfile
from pathlib import Path

import pytest
from PIL import Image, ImageChops

from conftest import ARTIFACTS, PIXDRIVER_EXE, PIXMERLE_EXE, Pixmerle, open_desktop, report
from test_selection import open_selection, paint_root_pattern, press_until, seed_autosave
from wine_env import SETTINGS_KEY, Driver, WineEnv, image_readable, session_root, wait_until

LIGHT, DARK = (255, 255, 255), (0, 0, 0)  # the frame's two lines
PANEL = (32, 32, 32)                      # behind the readout, the loupe's texts and the hint
PATTERN = ((0xC0, 0x30, 0x10), (0x10, 0x40, 0xE0))  # the root window's weave
DPI_KEY = r"HKEY_CURRENT_USER\Control Panel\Desktop"


def frame_drawn(img, left, top, width, height) -> bool:
    """The light line just outside each side of the frame, the dark one outside that, a third of
    the way along (away from the handles)."""
    px = img.getpixel
    x3, y3 = left + width // 3, top + height // 3
    return (px((left + width, y3)) == LIGHT and px((left + width + 1, y3)) == DARK
            and px((left - 1, y3)) == LIGHT and px((left - 2, y3)) == DARK
            and px((x3, top - 1)) == LIGHT and px((x3, top - 2)) == DARK
            and px((x3, top + height)) == LIGHT and px((x3, top + height + 1)) == DARK)


def wait_for_screen(wine, name: str, condition, what: str) -> Path:
    """Screenshots until one meets the condition; the last one is kept as the artifact."""
    def look():
        shot = wine.screenshot(name)
        with Image.open(shot) as img:
            return shot if condition(img.convert("RGB")) else None
    return wait_until(look, 60, interval=0.2, what=what)


def count(img, box, colours) -> int:
    region = img.crop(box)
    return sum(n for n, colour in region.getcolors(region.width * region.height) if colour in colours)


def test_readout_loupe_and_keys_leave_the_picture_untouched(pixmerle, driver, wine):
    paint_root_pattern(wine)
    folder = Path(tempfile.mkdtemp(prefix="nudge-", dir=wine.root))
    seed_autosave(wine, folder)
    pixmerle.start()
    before = wine.screenshot("overlay-before")
    open_selection(pixmerle, driver)

    # In the middle of a drag from (100, 100) to (400, 300): frame, readout and loupe.
    driver.check("move", "100,100")
    driver.check("button", "down")
    driver.check("move", "250,200")
    driver.check("move", "400,300")
    shot = wait_for_screen(wine, "selection-readout-and-loupe",
                           lambda img: frame_drawn(img, 100, 100, 300, 200), "the frame drawn to (400, 300)")
    with Image.open(shot) as img, Image.open(before) as screen:
        img, screen = img.convert("RGB"), screen.convert("RGB")
        # The readout above the top-left corner: its own background and light text.
        assert count(img, (100, 40, 220, 100), {PANEL}) > 300
        assert count(img, (100, 40, 220, 100), {LIGHT}) > 20
        # The loupe below and right of the pointer: the weave in 8-pixel squares, and its texts.
        loupe = (405, 305, 600, 520)
        assert count(img, loupe, set(PATTERN)) > 64 * 20
        assert count(img, loupe, {PANEL}) > 500
        assert count(img, loupe, {LIGHT}) > 20
        # Up and left of the pointer, inside the frame, the picture shows as it is.
        assert img.crop((300, 200, 394, 294)) == screen.crop((300, 200, 394, 294))
        # The hint at the top centre went with the first press.
        hint = (wine.width // 2 - 340, 0, wine.width // 2 + 340, 50)
        assert img.crop(hint) == screen.crop(hint)
    driver.check("button", "up")

    # Arrows move, Shift by 10, Ctrl moves the right or bottom side.
    for keys in ("RIGHT", "RIGHT", "RIGHT", "SHIFT,DOWN", "CONTROL,RIGHT", "CONTROL,RIGHT", "CONTROL,SHIFT,UP",
                 "CONTROL,LEFT", "LEFT"):
        driver.press(keys, hold_ms=30)
    frame = (102, 110, 301, 190)
    wait_for_screen(wine, "selection-nudged", lambda img: frame_drawn(img, *frame), f"the frame at {frame}")
    press_until(driver, "RETURN", window_class="TForm3", pid=pixmerle.winpid, state="hidden")

    saved = folder / "area-1.png"
    wait_until(lambda: saved.exists() and image_readable(saved), 30, what=f"a complete {saved}")
    left, top, width, height = frame
    with Image.open(before) as screen, Image.open(saved) as file:
        expected = screen.convert("RGB").crop((left, top, left + width, top + height))
        assert file.size == (width, height)
        # Exactly the screen's pixels: no line, handle, readout or loupe pixel in the file.
        assert ImageChops.difference(file.convert("RGB"), expected).getbbox() is None


def test_the_hint_and_the_handles_scale_with_the_dpi(driver, wine):
    wine.reg_clean()
    wine.reg_set(DPI_KEY, {"LogPixels": 144})
    wine.reg_set(SETTINGS_KEY, {"AutosaveEnabled": 0})  # no first-start balloon over the drag
    pixmerle = Pixmerle(wine, driver)
    try:
        paint_root_pattern(wine)
        pixmerle.start()
        open_selection(pixmerle, driver)
        # Button and moves one by one: a handler reads the pointer when it runs, so a quick drag
        # on a busy machine can start where the pointer has already gone.
        driver.check("move", "200,200")
        driver.check("button", "down")
        driver.check("move", "500,400")
        shot = wait_for_screen(wine, "selection-144dpi", lambda img: frame_drawn(img, 200, 200, 300, 200),
                               "the frame at 144 DPI")
        with Image.open(shot) as img:
            img = img.convert("RGB")
            # The top-left handle: 11 pixels at 144 DPI (7 at 96), centred on the light line.
            assert [img.getpixel((199 + d, 199)) for d in (-5, 5)] == [DARK, DARK]
            assert img.getpixel((199 - 4, 199)) == LIGHT
        driver.check("button", "up")
        press_until(driver, "ESCAPE", window_class="TForm3", pid=pixmerle.winpid, state="hidden")
    finally:
        driver.release_all()
        pixmerle.stop()
        wine.reg_import(f'[{DPI_KEY}]\n"LogPixels"=-')


# ---- repaint figures -----------------------------------------------------------------------

@pytest.fixture(scope="module")
def wine_4k():
    env = WineEnv(session_root("pixmerle-e2e-4k-"), ARTIFACTS / "4k", width=3840, height=2160,
                  depth=int(os.environ.get("PIXMERLE_E2E_DEPTH", "24")))
    try:
        open_desktop(env)
        yield env
    finally:
        env.stop()


def measure_drag(pixmerle, driver, wine) -> str:
    paint_root_pattern(wine)
    # Not a first start: its balloon (top left under Wine) would take the drag's press.
    wine.reg_set(SETTINGS_KEY, {"AutosaveEnabled": 0})
    pixmerle.start()
    open_selection(pixmerle, driver)
    steps = 40  # a drag over most of the screen, in moves as large as a quick hand makes them
    dx, dy = (wine.width - 400) // steps, (wine.height - 400) // steps
    # A figure, not a verdict: moves whose frame never showed (5 s) are counted and reported.
    drag = driver.run("dragtiming", "--from", "100,100", "--step", f"{dx},{dy}", "--steps", steps, timeout=900).data
    assert drag.get("ms"), f"no move was timed: {drag}"
    paint = driver.check("painttiming", "--class", "TForm3", "--pid", pixmerle.winpid, "--count", 10, timeout=600)
    press_until(driver, "ESCAPE", window_class="TForm3", pid=pixmerle.winpid, state="hidden")
    return (f"selection drag at {wine.width} x {wine.height} ({PIXMERLE_EXE}): pointer move to the new frame on "
            f"the screen median {drag['median']:.1f} ms, p90 {drag['p90']:.1f} ms, max {drag['max']:.1f} ms over "
            f"{len(drag['ms'])} moves of {dx},{dy} px ({drag['missed']} never seen in 5 s); whole-window repaint median {paint['median']:.1f} ms, "
            f"max {paint['max']:.1f} ms")


def measure_mark_drag(pixmerle, driver, wine, key: str, what: str) -> str:
    """A frame over nearly the whole screen, then a tool's key and a drag inside it, timed as the
    frame's drag is: from each move to the mark's new right side on the screen."""
    paint_root_pattern(wine)
    wine.reg_set(SETTINGS_KEY, {"AutosaveEnabled": 0})
    pixmerle.start()
    open_selection(pixmerle, driver)
    left, top, right, bottom = 50, 50, wine.width - 50, wine.height - 60
    driver.check("drag", "--from", f"{left},{top}", "--to", f"{right},{bottom}")
    wait_for_screen(wine, f"marks-timing-frame-{wine.width}",
                    lambda img: frame_drawn(img, left, top, right - left, bottom - top), "the frame")
    driver.press(key, hold_ms=60)
    dimmed = tuple(tuple(c // 2 for c in colour) for colour in PATTERN)
    wait_for_screen(wine, f"marks-timing-tool-{wine.width}", lambda img: img.getpixel((wine.width - 20, 20)) in dimmed,
                    f"{key} chosen")
    steps = 40
    dx, dy = (wine.width - 400) // steps, (wine.height - 400) // steps
    drag = driver.run("dragtiming", "--from", "100,100", "--step", f"{dx},{dy}", "--steps", steps, timeout=900).data
    assert drag.get("ms"), f"no move was timed: {drag}"
    wine.screenshot(f"marks-timing-{what}-{wine.width}")
    press_until(driver, "ESCAPE", window_class="TForm3", pid=pixmerle.winpid, state="hidden")
    return (f"{what} drawn in the selection at {wine.width} x {wine.height} ({PIXMERLE_EXE}), outside dimmed: "
            f"pointer move to the new mark on the screen median {drag['median']:.1f} ms, p90 {drag['p90']:.1f} ms, "
            f"max {drag['max']:.1f} ms over {len(drag['ms'])} moves of {dx},{dy} px ({drag['missed']} never seen in 5 s)")


MARK_DRAGS = [("R", "box"), ("X", "redaction")]


# Figures of how fast the frame follows the pointer: measured alone, with the other measurements,
# so that they are the program's and not another worker's.
@pytest.mark.timing
def test_drag_repaint_figure_1280x1024(pixmerle, driver, wine):
    report(measure_drag(pixmerle, driver, wine))


@pytest.mark.timing
def test_drag_repaint_figure_3840x2160(wine_4k):
    driver = Driver(wine_4k, PIXDRIVER_EXE)
    wine_4k.reg_clean()
    pixmerle = Pixmerle(wine_4k, driver)
    try:
        report(measure_drag(pixmerle, driver, wine_4k))
    finally:
        driver.release_all()
        pixmerle.stop()


@pytest.mark.timing
@pytest.mark.parametrize("key,what", MARK_DRAGS, ids=[w for _, w in MARK_DRAGS])
def test_mark_drag_figure_1280x1024(pixmerle, driver, wine, key, what):
    report(measure_mark_drag(pixmerle, driver, wine, key, what))


@pytest.mark.timing
@pytest.mark.parametrize("key,what", MARK_DRAGS, ids=[w for _, w in MARK_DRAGS])
def test_mark_drag_figure_3840x2160(wine_4k, key, what):
    driver = Driver(wine_4k, PIXDRIVER_EXE)
    wine_4k.reg_clean()
    pixmerle = Pixmerle(wine_4k, driver)
    try:
        report(measure_mark_drag(pixmerle, driver, wine_4k, key, what))
    finally:
        driver.release_all()
        pixmerle.stop()
