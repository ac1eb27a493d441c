"""What the window shows follows the values at once: the inscription preview strip while the text is
typed, and the placement panel's offset display when "+" is clicked (both are panels that paint their
own caption). Screenshots of both moments are kept with the artifacts."""
from PIL import Image, ImageChops

from test_pictures_and_fields import show_page
from wine_env import SETTINGS_KEY, wait_until


def crop(shot, rect) -> Image.Image:
    with Image.open(shot) as image:
        return image.convert("RGB").crop(tuple(rect))


def same(a: Image.Image, b: Image.Image) -> bool:
    return a.size == b.size and ImageChops.difference(a, b).getbbox() is None


def open_additional_options(pixmerle, driver, wine):
    wine.reg_set(SETTINGS_KEY, {"InscriptionEnabled": 1, "InscriptionText": "", "EnableDateTime": 0,
                                "InsX": 15, "InsY": 15})
    pixmerle.start()
    with driver.holding("SHIFT,SNAPSHOT"):
        driver.window(window_class="TForm2", pid=pixmerle.winpid, state="foreground")
    show_page(pixmerle, driver, 1, 2)


def test_the_strip_shows_the_typed_text_at_once(pixmerle, driver, wine):
    open_additional_options(pixmerle, driver, wine)
    strip = driver.control("TForm2", "Panel8")["rect"]
    empty = crop(wine.screenshot("live-strip-empty"), strip)

    # Typed text shows in the strip without anything else happening.
    driver.check("click", "--class", "TForm2", "--name", "Edit3", "--mouse")
    driver.check("type", "--text", "WWW 42")
    wait_until(lambda: driver.control("TForm2", "Panel8")["text"] == "WWW 42", 10, what="the strip's text")
    typed = wait_until(lambda: (lambda c: None if same(c, empty) else c)(
        crop(wine.screenshot("live-strip-typed"), strip)), 10, what="the strip to show the typed text")
    # What a full repaint draws (another page and back) is what was shown already.
    show_page(pixmerle, driver, 0, 1)
    show_page(pixmerle, driver, 1, 2)
    wait_until(lambda: same(crop(wine.screenshot("live-strip-repainted"), strip), typed), 10,
               what="the repainted strip to look as it did right after typing")


def test_the_offset_displays_show_the_values_at_once(pixmerle, driver, wine):
    open_additional_options(pixmerle, driver, wine)
    # "+" of both offsets: each display shows 16, so both look alike and unlike the 15 before.
    driver.check("click", "--class", "TForm2", "--name", "BitBtn2")
    driver.control("TForm2", "Panel3", state="visible")
    horizontal = driver.control("TForm2", "Panel9")["rect"]
    vertical = driver.control("TForm2", "Panel10")["rect"]
    before = crop(wine.screenshot("live-offset-15"), horizontal)
    driver.check("click", "--class", "TForm2", "--name", "SpeedButton1", "--mouse")
    wait_until(lambda: driver.control("TForm2", "Panel9")["text"] == "16", 10, what="the horizontal offset 16")
    wait_until(lambda: not same(crop(wine.screenshot("live-offset-16-15"), horizontal), before), 10,
               what="the horizontal display to change")
    driver.check("click", "--class", "TForm2", "--name", "SpeedButton3", "--mouse")
    wait_until(lambda: driver.control("TForm2", "Panel10")["text"] == "16", 10, what="the vertical offset 16")

    def both_show_16():
        shot = wine.screenshot("live-offset-16-16")
        return same(crop(shot, horizontal), crop(shot, vertical))
    wait_until(both_show_16, 10, what="both displays to show the same number")
