"""Small details under Wine: the buttons' pictures and the About page's frame (screenshots kept
with the artifacts), the fields' alignment and length limit, and the selection window's keys
while another program is in the foreground."""
from pathlib import Path

from PIL import Image

from test_main_window import show_about, tray
from wine_env import wait_until

ES_RIGHT = 0x2
EM_GETLIMITTEXT = 0xD5
TCM_SETCURFOCUS = 0x1330
WHITE = (255, 255, 255)

# A colour of each picture that nothing else on the pages uses.
CLOSE_RED, QUIT_RED, PLACEMENT_BLUE = (0xD0, 0x20, 0x20), (0xC8, 0x1E, 0x1E), (0x2A, 0x5C, 0xB0)


def colours(shot: Path, rect) -> set:
    with Image.open(shot) as image:
        return set(image.convert("RGB").crop(tuple(rect)).getdata())


def show_page(pixmerle, driver, tab: int, page: int):
    """The tab by its place among the shown tabs, as a click on it would choose it."""
    driver.check("send", "--class", "TForm2", "--name", "PageControl1", "--msg", TCM_SETCURFOCUS, "--wparam", tab)
    wait_until(lambda: pixmerle.active_page() == page, 10, what=f"page {page}")


def test_buttons_carry_their_pictures_in_both_languages(pixmerle, driver, wine):
    pixmerle.start()
    tray(driver, "WM_LBUTTONDBLCLK")
    wait_until(lambda: pixmerle.active_page() == 1, 10, what="the settings page")
    for language, suffix in ((0, "en"), (1, "ru")):
        driver.check("select", "--class", "TForm2", "--name", "ComboBox8", "--index", language)
        shot = wine.screenshot(f"pictures-settings-page-{suffix}")
        close = driver.control("TForm2", "Button3")["rect"]
        quit_ = driver.control("TForm2", "Button2")["rect"]
        assert CLOSE_RED in colours(shot, close), f"no picture on Close ({suffix})"
        assert QUIT_RED in colours(shot, quit_), f"no picture on Quit ({suffix})"
        show_page(pixmerle, driver, 1, 2)
        placement = driver.control("TForm2", "BitBtn2")["rect"]
        # Greyed while the inscription is off, in colour once it is on.
        shot = wine.screenshot(f"pictures-additional-page-{suffix}")
        assert PLACEMENT_BLUE not in colours(shot, placement)
        driver.check("click", "--class", "TForm2", "--name", "CheckBox7")
        wait_until(lambda: PLACEMENT_BLUE in colours(wine.screenshot(f"pictures-additional-page-{suffix}-on"),
                                                     placement), 10, what="the placement button's picture")
        driver.check("click", "--class", "TForm2", "--name", "CheckBox7")
        show_page(pixmerle, driver, 0, 1)


def test_the_about_page_is_framed(pixmerle, driver, wine):
    pixmerle.start()
    show_about(pixmerle, driver)
    left, top, right, bottom = driver.control("TForm2", "Panel1")["rect"]
    middle = (top + bottom) // 2
    wait_until(lambda: colours(wine.screenshot("pictures-about-page"), (left + 4, middle, left + 5, middle + 1))
               == {WHITE}, 10, what="the white page")
    with Image.open(wine.screenshot("pictures-about-page")) as image:
        rgb = image.convert("RGB")
        assert rgb.getpixel((left, middle)) != WHITE, "no frame on the left edge"
        assert rgb.getpixel(((left + right) // 2, top)) != WHITE, "no frame on the top edge"


def test_number_is_right_aligned_and_the_inscription_text_has_no_length_limit(pixmerle, driver):
    pixmerle.start()
    assert int(driver.control("TForm2", "Edit5")["style"], 16) & ES_RIGHT
    assert not int(driver.control("TForm2", "Edit4")["style"], 16) & ES_RIGHT
    limit = driver.check("send", "--class", "TForm2", "--name", "Edit3", "--msg", EM_GETLIMITTEXT)["result"]
    assert limit > 32767
    limit = driver.check("send", "--class", "TForm2", "--name", "Edit5", "--msg", EM_GETLIMITTEXT)["result"]
    assert limit == 9


def test_enter_and_esc_typed_into_another_program_leave_the_selection_open(pixmerle, driver, wine):
    from test_selection import open_selection, press_until
    pixmerle.start()
    open_selection(pixmerle, driver)
    other = wine.start_program(Path(r"C:\windows\system32\notepad.exe"), name="notepad")
    try:
        driver.window(window_class="Notepad", state="visible", timeout_ms=30000)
        driver.check("activate", "--class", "Notepad")
        for key in ("ESCAPE", "RETURN"):
            driver.press(key, hold_ms=400)  # hundreds of key-timer ticks
            driver.window(window_class="TForm3", pid=pixmerle.winpid, state="visible", timeout_ms=1000)
        driver.check("activate", "--class", "TForm3")
        press_until(driver, "ESCAPE", window_class="TForm3", pid=pixmerle.winpid, state="hidden")
    finally:
        other.kill()
