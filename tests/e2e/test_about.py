"""The About page's links under Wine: the context menu's copy puts the address on the clipboard."""
from test_main_window import show_about
from wine_env import wait_until


def centre(rect):
    left, top, right, bottom = rect
    return f"{(left + right) // 2},{(top + bottom) // 2}"


def test_copy_from_the_link_menus_puts_the_addresses_on_the_clipboard(pixmerle, driver):
    pixmerle.start()
    show_about(pixmerle, driver)

    for element, address in (("Image5", "https://pixmerle.app"), ("Label56", "mailto:team@pixmerle.app")):
        driver.check("clipboard", "--set", "before")
        driver.check("mouseclick", centre(driver.control("TForm2", element)["rect"]), "--right")
        driver.check("menu", "--index", 1)  # the last item: copy
        wait_until(lambda: driver.check("clipboard").get("text") != "before", 10, what=f"a copy from {element}")
        assert driver.check("clipboard")["text"] == address


def text_colours(wine, rect) -> set:
    """The colours of a label's text: what differs from the white page behind it."""
    from PIL import Image
    with Image.open(wine.screenshot("about-link")) as shot:
        pixels = shot.convert("RGB").crop(tuple(rect)).getdata()
    return {p for p in pixels if p != (255, 255, 255)}


def test_a_link_label_turns_red_under_the_pointer_and_blue_when_it_leaves(pixmerle, driver, wine):
    pixmerle.start()
    show_about(pixmerle, driver)
    rect = driver.control("TForm2", "Label57")["rect"]
    red, blue = (255, 0, 0), (0, 0, 255)
    wait_until(lambda: blue in text_colours(wine, rect), 10, what="a blue link")

    driver.check("move", centre(rect))
    wait_until(lambda: red in text_colours(wine, rect), 10, what="the link red under the pointer")
    assert blue not in text_colours(wine, rect)
    driver.check("move", f"{rect[0] - 40},{rect[3] + 40}")
    wait_until(lambda: blue in text_colours(wine, rect), 10, what="the link blue again")
