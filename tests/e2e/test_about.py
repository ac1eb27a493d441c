"""The About page's links under Wine: the context menu's copy puts the address on the clipboard."""
from test_main_window import tray
from wine_env import wait_until


def centre(rect):
    left, top, right, bottom = rect
    return f"{(left + right) // 2},{(top + bottom) // 2}"


def test_copy_from_the_link_menus_puts_the_addresses_on_the_clipboard(pixmerle, driver):
    pixmerle.start()
    tray(driver, "WM_RBUTTONDOWN")
    driver.check("menu", "--index", 1)  # About...
    wait_until(lambda: pixmerle.active_page() == 3, 10, what="the About page")

    for element, address in (("Image5", "https://pixmerle.app"), ("Label56", "mailto:team@pixmerle.app")):
        driver.check("clipboard", "--set", "before")
        driver.check("mouseclick", centre(driver.control("TForm2", element)["rect"]), "--right")
        driver.check("menu", "--index", 1)  # the last item: copy
        wait_until(lambda: driver.check("clipboard").get("text") != "before", 10, what=f"a copy from {element}")
        assert driver.check("clipboard")["text"] == address
