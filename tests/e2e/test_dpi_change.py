"""A move to a monitor of another DPI: the main window lays itself out again. Wine gives every
monitor one DPI and never sends WM_DPICHANGED, so pixdriver sends it from inside the program's
GUI thread (a WH_GETMESSAGE hook), with the suggested rectangle Windows would give. Measured as
the start-up layout test measures: at 144 no text is cut or covered on any page and the window
is about 1.5 x as large; back at 96 every control is where it was at the start.
Screenshots: build/e2e-artifacts/dpi-<dpi>-<page>.png."""
from PIL import Image, ImageChops

from conftest import report
from test_layout import cut_texts, outside_their_groups, overlapping_siblings, scrolling_tabs
from test_selection import open_selection, press_until, viewer_of_a_300x200_area
from wine_env import SETTINGS_KEY, wait_until

PAGES = ((1, "settings"), (2, "additional"), (3, "about"))


def layout_of(driver) -> dict:
    """Each control's rectangle and the width its text needs in its font."""
    return {c["name"]: (tuple(c["rect"]), c["needs"]) for c in driver.check("layout", "--class", "TForm2")["controls"]}


def problems_on_page(driver, wine, tag: str) -> list[str]:
    controls = driver.check("layout", "--class", "TForm2")["controls"]
    wine.screenshot(f"dpi-{tag}")
    return [f"{tag}: {p}" for p in cut_texts(controls) + overlapping_siblings(controls)
            + outside_their_groups(controls) + scrolling_tabs(controls)]


def change_dpi(driver, pixmerle, dpi: int, old: int, window_class: str = "TForm2") -> list[int]:
    # The whole window is laid out inside the message: under load that takes seconds.
    r = driver.check("dpichange", "--class", window_class, "--pid", pixmerle.winpid, "--dpi", dpi, "--from", old,
                     "--timeout-ms", 60000, timeout=120)
    assert r["done"], r
    return r["rect"]


def walk_pages(driver, wine, pixmerle, dpi: int) -> list[str]:
    """Every page and the placement panel, from the settings page round to it again."""
    problems = []
    for page, title in PAGES:
        wait_until(lambda: pixmerle.active_page() == page, 10, what=f"page {page}")
        problems += problems_on_page(driver, wine, f"{dpi}-{title}")
        if page == 2:
            driver.check("click", "--class", "TForm2", "--name", "BitBtn2")
            driver.check("control", "--class", "TForm2", "--name", "Panel3", "--state", "visible")
            problems += problems_on_page(driver, wine, f"{dpi}-placement")
            driver.check("click", "--class", "TForm2", "--name", "Button9")  # Cancel
        driver.press("CONTROL,TAB")
    wait_until(lambda: pixmerle.active_page() == 1, 10, what="the settings page again")
    return problems


def test_a_dpi_change_lays_the_main_window_out_as_at_that_dpi_and_back(pixmerle, driver, wine):
    wine.reg_set(SETTINGS_KEY, {"InscriptionEnabled": 1})  # the placement panel opens
    pixmerle.start()
    with driver.holding("SHIFT,SNAPSHOT"):
        main = driver.window(window_class="TForm2", pid=pixmerle.winpid, state="foreground")
    wait_until(lambda: pixmerle.active_page() == 1, 10, what="the settings page")
    start = layout_of(driver)
    wine.screenshot("dpi-96-before")

    rect = change_dpi(driver, pixmerle, 144, 96)
    left, top, right, bottom = main["rect"]
    width, height = rect[2] - rect[0], rect[3] - rect[1]
    assert rect[:2] == [left, top], "the suggested place"
    # The frame does not grow under Wine (one DPI for the system): the client does, 1.5 x.
    assert 1.4 <= width / (right - left) <= 1.55 and 1.4 <= height / (bottom - top) <= 1.55, (main["rect"], rect)
    client = driver.window(hwnd=main["hwnd"])["client"]
    assert client == [(515 * 144 + 48) // 96, (413 * 144 + 48) // 96], client  # MulDiv rounds halves up
    driver.check("activate", "--hwnd", main["hwnd"])
    problems = walk_pages(driver, wine, pixmerle, 144)
    scaled = layout_of(driver)
    assert scaled.keys() == start.keys()
    # Every text is measured in a font made anew at 144.
    assert all(scaled[n][1] >= 1.3 * start[n][1] for n in start if start[n][1] > 10), \
        [(n, start[n][1], scaled[n][1]) for n in start if start[n][1] > 10 and scaled[n][1] < 1.3 * start[n][1]]

    back = change_dpi(driver, pixmerle, 96, 144)
    assert back == main["rect"], "the start-up size"
    wine.screenshot("dpi-96-after")
    again = layout_of(driver)
    moved = [f"{n}: {start[n]} -> {again.get(n)}" for n in start if again.get(n) != start[n]]
    assert not moved, "back at 96 the layout differs:\n" + "\n".join(moved)
    report(f"DPI change: window {right - left} x {bottom - top} at 96, {width} x {height} at 144, "
           f"{back[2] - back[0]} x {back[3] - back[1]} back at 96")
    assert not problems, "\n".join(problems)


def test_the_viewer_keeps_its_picture_size_through_a_dpi_change_and_full_screen_toggles(pixmerle, driver, wine):
    """A picture window keeps its client in screen pixels; only the frame may follow the DPI.
    Its frame computed at the new DPI (wider than the one Wine draws) was fed back as client
    size, and every full-screen toggle grew it again (300 x 200 -> 302 x 211, then 2 x 11 more)."""
    viewer = viewer_of_a_300x200_area(pixmerle, driver, wine)
    assert viewer["client"] == [300, 200]

    rect = change_dpi(driver, pixmerle, 144, 96, "TForm1")
    assert rect[:2] == viewer["rect"][:2], "the suggested place"
    assert driver.window(hwnd=viewer["hwnd"])["client"] == [300, 200]
    centre = f"{(rect[2] - rect[0]) // 2},{(rect[3] - rect[1]) // 2}"
    for toggle in range(2):
        driver.check("click", "--class", "TForm1", "--mouse", "--double", "--at", centre)
        wait_until(lambda: driver.window(hwnd=viewer["hwnd"])["rect"] == [0, 0, wine.width, wine.height], 15,
                   what="the full-screen viewer")
        driver.check("click", "--class", "TForm1", "--mouse", "--double", "--at", f"{wine.width // 2},{wine.height // 2}")
        wait_until(lambda: driver.window(hwnd=viewer["hwnd"])["rect"] == rect, 15,
                   what=f"the normal viewer as it was after the change (toggle {toggle + 1})")
        assert driver.window(hwnd=viewer["hwnd"])["client"] == [300, 200]
    assert change_dpi(driver, pixmerle, 96, 144, "TForm1") == viewer["rect"]


def hint_box(before: Image.Image, wine, name: str):
    """Where the selection window differs from the screen it froze: the hint at the top centre."""
    with Image.open(wine.screenshot(name)) as now:
        return ImageChops.difference(before, now.convert("RGB")).getbbox()


def test_the_selection_window_measures_its_overlay_at_the_new_dpi(pixmerle, driver, wine):
    wine.reg_set(SETTINGS_KEY, {"AutosaveEnabled": 0})
    pixmerle.start()
    with Image.open(wine.screenshot("dpi-selection-before")) as shot:
        before = shot.convert("RGB")
    window = open_selection(pixmerle, driver)
    at96 = wait_until(lambda: hint_box(before, wine, "dpi-selection-96"), 30, interval=0.2, what="the hint")
    rect = change_dpi(driver, pixmerle, 144, 96, "TForm3")
    assert rect == window["rect"] == [0, 0, wine.width, wine.height], "it keeps covering its display"

    def grown():
        box = hint_box(before, wine, "dpi-selection-144")
        return box if box and box[3] - box[1] >= 1.3 * (at96[3] - at96[1]) else None
    at144 = wait_until(grown, 30, interval=0.2, what="the hint drawn at 144 DPI")
    assert at144[2] - at144[0] >= 1.3 * (at96[2] - at96[0]), (at96, at144)
    press_until(driver, "ESCAPE", window_class="TForm3", pid=pixmerle.winpid, state="hidden")
