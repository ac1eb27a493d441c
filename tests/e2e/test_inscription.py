"""The inscription stamped on a Print Screen capture of a white screen: the text cell sits exactly
where the program's measured size puts it (right bottom corner, 15 pixels from both edges), filled
black when opaque and left alone when transparent."""
import subprocess
import tempfile
import time
from pathlib import Path

import pytest
from PIL import Image, ImageChops

from wine_env import SETTINGS_KEY, image_readable, wait_until

PNG = 2          # GraphicsFormat index
TEXT_NUMBER = 2  # FileNameFormat index: text followed by the running number
RED = (255, 0, 0)
WHITE = (255, 255, 255)
MARGIN = 40      # the white border checked around the text cell


def white_screen(wine):
    subprocess.run(["xsetroot", "-display", wine.display, "-solid", "white"], stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30, check=True)



@pytest.mark.parametrize("transparent", [False, True], ids=["opaque", "transparent"])
def test_print_screen_stamps_the_measured_cell(pixmerle, driver, wine, transparent):
    white_screen(wine)
    folder = Path(tempfile.mkdtemp(prefix="stamp-", dir=wine.root))
    wine.reg_set(SETTINGS_KEY, {
        "AutosaveEnabled": 1, "AutosaveDir": wine.windows_path(folder), "FileNameFormat": TEXT_NUMBER,
        "Name": "stamp-", "ScreenshotNumber": 1, "GraphicsFormat": PNG,
        "InscriptionEnabled": 1, "InscriptionText": "STAMP 42", "EnableDateTime": 0,
        "InscriptionStyleItalic": 0,  # no overhang beyond the cell
        "InscriptionFontColor": 0x0000FF, "InscriptionBackGroundColor": 0x000000,
        "InscriptionTransporent": int(transparent), "InscriptionCoordinates": 3, "InsX": 15, "InsY": 15,
    })
    pixmerle.start()
    # The program's measured size: its hidden label sizes itself to the text in the inscription font.
    _, _, w, h = driver.control("TForm2", "CalcSizeLabel")["pos"]
    assert w > 0 and h > 0

    with driver.holding("SNAPSHOT"):
        saved = folder / "stamp-1.png"
        wait_until(lambda: saved.exists(), 30, what=str(saved))
    wait_until(lambda: image_readable(saved), 30, what="a complete PNG")
    with Image.open(saved) as shot:
        picture = shot.convert("RGB")
    width, height = picture.size
    assert (width, height) == (wine.width, wine.height)
    left, top = width - 15 - w, height - 15 - h

    region = picture.crop((left - MARGIN, top - MARGIN, width, height))
    pixels = region.load()
    cell = (MARGIN, MARGIN, MARGIN + w, MARGIN + h)  # the text cell inside the region
    outside = [(x, y) for y in range(region.height) for x in range(region.width)
               if not (cell[0] <= x < cell[2] and cell[1] <= y < cell[3]) and pixels[x, y] != WHITE]
    assert not outside[:10], f"pixels drawn outside the cell {left},{top} {w}x{h}"
    inside = [pixels[x, y] for y in range(cell[1], cell[3]) for x in range(cell[0], cell[2])]
    reddish = sum(1 for p in inside if p[0] > 128 and p[1] < 100 and p[2] < 100)
    assert reddish > 0, "no glyph pixels in the cell"
    if transparent:
        assert (0, 0, 0) not in inside, "a transparent inscription has no background cell"
    else:
        assert WHITE not in inside, "the opaque cell is filled whole"
        # The cell's edges are background: the corners are black.
        for x, y in ((cell[0], cell[1]), (cell[2] - 1, cell[1]), (cell[0], cell[3] - 1), (cell[2] - 1, cell[3] - 1)):
            assert pixels[x, y] == (0, 0, 0), (x, y, pixels[x, y])


@pytest.mark.timing
def test_each_capture_carries_its_own_time(pixmerle, driver, wine):
    """Two captures three seconds apart with "HH:MM:SS" in the stamp: each shows the time of its
    own key press, so the stamped areas differ (a stamp composed only at start-up would not).
    Alone, with the measurements: a held key captures again after 500 ms, so the release must
    follow the file within that, which a busy machine does not promise (a third file came)."""
    white_screen(wine)
    folder = Path(tempfile.mkdtemp(prefix="stamp-time-", dir=wine.root))
    wine.reg_set(SETTINGS_KEY, {
        "AutosaveEnabled": 1, "AutosaveDir": wine.windows_path(folder), "FileNameFormat": TEXT_NUMBER,
        "Name": "time-", "ScreenshotNumber": 1, "GraphicsFormat": PNG, "AutosaveBeep": 0,
        "InscriptionEnabled": 1, "InscriptionText": "", "EnableDateTime": 1, "DateTimeFormat": 10,
        "InscriptionStyleItalic": 0, "InscriptionFontColor": 0x0000FF, "InscriptionBackGroundColor": 0,
        "InscriptionTransporent": 0, "InscriptionCoordinates": 3, "InsX": 15, "InsY": 15,
    })
    pixmerle.start()
    _, _, w, h = driver.control("TForm2", "CalcSizeLabel")["pos"]
    stamps = []
    for n in (1, 2):
        if n == 2:
            time.sleep(3)  # the gap between the two presses, not a wait for a condition
        saved = folder / f"time-{n}.png"
        # Released as soon as the file is closed: the next capture would come 500 ms later.
        r = driver.check("timedpress", "SNAPSHOT", "--file", wine.windows_path(saved), "--timeout-ms", 20000,
                         timeout=60)
        assert r["finished"], f"{saved} was not written"
        wait_until(lambda: image_readable(saved), 30, what="a complete PNG")
        with Image.open(saved) as shot:
            picture = shot.convert("RGB")
        width, height = picture.size
        # The bottom-right corner around the cell, generous for digits of other widths.
        stamps.append(picture.crop((width - 15 - 2 * w, height - 15 - h - MARGIN, width, height)))
        assert any(p != WHITE for p in stamps[-1].getdata()), "no stamp drawn"
    assert sorted(p.name for p in folder.iterdir()) == ["time-1.png", "time-2.png"]
    assert ImageChops.difference(stamps[0], stamps[1]).getbbox() is not None, "both captures show the same time"
