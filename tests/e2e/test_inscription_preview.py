"""The inscription preview shows its text centred on one line and clipped to the panel: a text
wider than the panel shows its middle, with both ends cut."""
from PIL import Image

from wine_env import SETTINGS_KEY, wait_until

SIZE_16 = 5  # InscriptionFontSize index of "16"


def ink_by_thirds(image: Image.Image) -> list[int]:
    """Pixels unlike the panel's background (its top-left inner corner) in each third of the width."""
    background = image.getpixel((0, 0))
    width, height = image.size
    thirds = [0, 0, 0]
    for x in range(width):
        for y in range(height):
            if image.getpixel((x, y)) != background:
                thirds[min(2, 3 * x // width)] += 1
    return thirds


def test_a_wide_preview_at_16_points_shows_the_middle_of_its_text(pixmerle, driver, wine):
    # Thin ends, a heavy middle narrower than the panel: whichever part shows is plain to see.
    text = "." * 120 + "WWWWWWWW" + "." * 120
    wine.reg_set(SETTINGS_KEY, {"InscriptionText": text, "EnableDateTime": 0, "InscriptionFontSize": SIZE_16,
                                "InscriptionStyleItalic": 0})
    pixmerle.start()
    with driver.holding("SHIFT,SNAPSHOT"):
        driver.window(window_class="TForm2", pid=pixmerle.winpid, state="foreground")
    driver.press("CONTROL,TAB")
    wait_until(lambda: pixmerle.active_page() == 2, 10, what="the additional options page")
    left, top, right, bottom = driver.control("TForm2", "Panel8")["rect"]
    shot = wine.screenshot("inscription-preview-16pt")
    inset = 4  # inside the panel's border and bevel
    with Image.open(shot) as img:
        panel = img.convert("RGB").crop((left + inset, top + inset, right - inset, bottom - inset))
    start, middle, end = ink_by_thirds(panel)
    assert middle > 3 * max(start, end, 1), f"ink by thirds {start}, {middle}, {end}: the middle does not show"
