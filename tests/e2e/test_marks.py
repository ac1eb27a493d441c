"""Marks in the selection: a box, a redaction and a badge burnt into the saved area, an undone
mark that leaves the area as it was, and each tool's look at 96 and 144 DPI in both languages."""
import tempfile
from pathlib import Path

import pytest
from PIL import Image, ImageChops

from conftest import Pixmerle
from test_selection import open_selection, paint_root_pattern, press_until, seed_autosave
from test_selection_overlay import DPI_KEY, frame_drawn, wait_for_screen
from wine_env import SETTINGS_KEY, image_readable, wait_until

RED = (220, 30, 30)        # the palette's first colour
YELLOW = (255, 200, 0)     # its second
PATTERN = ((0xC0, 0x30, 0x10), (0x10, 0x40, 0xE0))  # the root window's weave
DIMMED = tuple(tuple(c // 2 for c in colour) for colour in PATTERN)
AREA = (100, 100, 500, 400)  # left, top, right, bottom (exclusive) of the frame
BLOCK = 12                   # a redaction block at 96 DPI


def draw_area(driver, wine):
    left, top, right, bottom = AREA
    driver.check("drag", "--from", f"{left},{top}", "--to", f"{right},{bottom}")
    wait_for_screen(wine, "marks-frame", lambda img: frame_drawn(img, left, top, right - left, bottom - top),
                    "the frame")


def area_on_the_weave(pixmerle, driver, wine, name: str) -> tuple[Path, Path]:
    """Autosave into a new folder, the selection open over the weave and AREA framed: the folder
    and the screen as it was before."""
    paint_root_pattern(wine)
    folder = Path(tempfile.mkdtemp(prefix=f"{name}-", dir=wine.root))
    seed_autosave(wine, folder)
    pixmerle.start()
    before = wine.screenshot(f"{name}-before")
    open_selection(pixmerle, driver)
    draw_area(driver, wine)
    return folder, before


def choose(driver, wine, key: str):
    """A tool's key; the first one dims the outside of the frame."""
    driver.press(key, hold_ms=60)
    wait_for_screen(wine, "marks-tool", lambda img: img.getpixel((700, 600)) in DIMMED, f"{key} chosen (dimmed)")


def saved_area(folder: Path) -> Image.Image:
    saved = folder / "area-1.png"
    wait_until(lambda: saved.exists() and image_readable(saved), 30, what=f"a complete {saved}")
    with Image.open(saved) as file:
        return file.convert("RGB")


def test_box_redaction_and_badge_are_burnt_into_the_saved_area(pixmerle, driver, wine):
    folder, before = area_on_the_weave(pixmerle, driver, wine, "marks")

    choose(driver, wine, "R")
    driver.check("drag", "--from", "150,150", "--to", "250,220")
    wait_for_screen(wine, "marks-box", lambda img: img.getpixel((200, 150)) == RED, "the box's top side")
    driver.press("X", hold_ms=60)
    driver.check("drag", "--from", "300,150", "--to", "420,250")
    wait_for_screen(wine, "marks-redaction", lambda img: img.getpixel((301, 151)) == img.getpixel((310, 160))
                    and img.getpixel((301, 151)) not in PATTERN, "the redaction's first block")
    driver.press("N", hold_ms=60)
    driver.check("mouseclick", "200,330")
    wait_for_screen(wine, "marks-badge", lambda img: img.getpixel((209, 330)) == RED, "the badge")
    press_until(driver, "RETURN", window_class="TForm3", pid=pixmerle.winpid, state="hidden")

    left, top, right, bottom = AREA
    file = saved_area(folder)
    with Image.open(before) as screen:
        expected = screen.convert("RGB").crop(AREA)
    assert file.size == (right - left, bottom - top)
    # Marks in the area's coordinates: the box, the redaction and the badge's square.
    box = (50, 50, 151, 121)
    redaction = (200, 50, 321, 151)
    badge = (100 - 13, 230 - 13, 100 + 14, 230 + 14)
    marked = [box, redaction, badge]
    # Every pixel outside the marks is the frozen screen's: no frame, handle, toolbar or dimming.
    for x in range(0, file.width, 3):
        for y in range(0, file.height, 3):
            if not any(l <= x < r and t <= y < b for l, t, r, b in marked):
                assert file.getpixel((x, y)) == expected.getpixel((x, y)), (x, y)
    # The box's outline in its colour, its inside untouched.
    for p in ((50, 50), (150, 120), (51, 85), (100, 119)):
        assert file.getpixel(p) == RED, p
    inside = (54, 54, 147, 117)
    assert ImageChops.difference(file.crop(inside), expected.crop(inside)).getbbox() is None
    # The redaction: uniform blocks from its top-left corner, none of them the weave's colours.
    for bx in range(200, 321, BLOCK):
        for by in range(50, 151, BLOCK):
            block = file.crop((bx, by, min(bx + BLOCK, 321), min(by + BLOCK, 151)))
            colours = block.getcolors()
            assert colours is not None and len(colours) == 1, (bx, by, colours)
    # The badge: a filled circle of the colour around its number.
    for p in ((100 - 10, 230), (100 + 10, 230), (100, 230 - 10), (100, 230 + 10)):
        assert file.getpixel(p) == RED, p
    assert file.getpixel((100 + 20, 230)) == expected.getpixel((100 + 20, 230))


def test_a_mark_undone_leaves_the_area_as_it_was(pixmerle, driver, wine):
    folder, before = area_on_the_weave(pixmerle, driver, wine, "undo")
    choose(driver, wine, "R")
    driver.check("drag", "--from", "150,150", "--to", "250,220")
    wait_for_screen(wine, "undo-box", lambda img: img.getpixel((200, 150)) == RED, "the box")
    driver.press("CONTROL,Z", hold_ms=60)
    wait_for_screen(wine, "undo-undone", lambda img: img.getpixel((200, 150)) in PATTERN, "the box undone")
    press_until(driver, "RETURN", window_class="TForm3", pid=pixmerle.winpid, state="hidden")
    file = saved_area(folder)
    with Image.open(before) as screen:
        assert ImageChops.difference(file, screen.convert("RGB").crop(AREA)).getbbox() is None


# ---- each tool's look, for the eye: 96 and 144 DPI, English and Russian ----------------------

@pytest.mark.parametrize("dpi,language", [(96, 0), (96, 1), (144, 0), (144, 1)], ids=["96-en", "96-ru", "144-en", "144-ru"])
def test_each_tool_at_the_dpi_and_in_the_language(driver, wine, dpi, language):
    wine.reg_clean()
    wine.reg_set(DPI_KEY, {"LogPixels": dpi})
    wine.reg_set(SETTINGS_KEY, {"AutosaveEnabled": 0, "Language": language})
    pixmerle = Pixmerle(wine, driver)
    name = f"marks-{dpi}-{'ru' if language else 'en'}"
    scale = dpi / 96
    try:
        paint_root_pattern(wine)
        pixmerle.start()
        open_selection(pixmerle, driver)
        draw_area(driver, wine)
        # The toolbar below the frame's bottom-right corner: hover its redaction button for its tip.
        button, gap = round(24 * scale), round(3 * scale)
        x = AREA[2] - (6 * (button + gap) + gap) + gap + 4 * (button + gap) + button // 2
        y = AREA[3] + round(8 * scale) + gap + button // 2
        driver.check("move", f"{x},{y}")
        wait_for_screen(wine, f"{name}-toolbar-tip", lambda img: img.getpixel((x, y + button)) == (32, 32, 32),
                        "the toolbar's tip")
        choose(driver, wine, "R")
        driver.check("drag", "--from", "130,130", "--to", "230,200")
        driver.press("A", hold_ms=60)
        driver.check("drag", "--from", "250,140", "--to", "330,210")
        driver.press("N", hold_ms=60)
        for cx in (140, 180):
            driver.check("mouseclick", f"{cx},260")
        driver.press("X", hold_ms=60)
        driver.check("drag", "--from", "360,130", "--to", "470,230")
        driver.press("C", hold_ms=60)
        driver.press("T", hold_ms=60)
        driver.check("mouseclick", "130,320")
        driver.check("type", "--text", "Marks / Пометки")
        # The text is typed in once its yellow stops growing between two looks.
        line = (130, 315, AREA[2], AREA[3])
        seen = {"yellow": -1}

        def typed(img):
            region = img.crop(line)
            n = sum(k for k, colour in region.getcolors(region.width * region.height) if colour == YELLOW)
            done, seen["yellow"] = n > 40 and n == seen["yellow"], n
            return done and img.getpixel((130, 130)) == RED
        wait_for_screen(wine, f"{name}-tools", typed, "the marks and the text")
        # Esc, even held, ends the text; the next one ends the selection.
        press_until(driver, "ESCAPE", window_class="TForm3", pid=pixmerle.winpid, state="visible")
        wait_for_screen(wine, f"{name}-text-ended", lambda img: img.getpixel((130, 130)) == RED, "the text ended")
        press_until(driver, "ESCAPE", window_class="TForm3", pid=pixmerle.winpid, state="hidden")
    finally:
        driver.release_all()
        pixmerle.stop()
        wine.reg_import(f'[{DPI_KEY}]\n"LogPixels"=-')
