"""A move to a monitor of another DPI: the main window lays itself out again. Wine gives every
monitor one DPI and never sends WM_DPICHANGED, so pixdriver sends it from inside the program's
GUI thread (a WH_GETMESSAGE hook), with the suggested rectangle Windows would give. Measured as
the start-up layout test measures: at 144 no text is cut or covered on any page and the window
is about 1.5 x as large; back at 96 every control is where it was at the start.
Screenshots: build/e2e-artifacts/dpi-<dpi>-<page>.png."""
from conftest import report
from test_layout import cut_texts, outside_their_groups, overlapping_siblings, scrolling_tabs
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


def change_dpi(driver, pixmerle, dpi: int, old: int) -> list[int]:
    # The whole window is laid out inside the message: under load that takes seconds.
    r = driver.check("dpichange", "--class", "TForm2", "--pid", pixmerle.winpid, "--dpi", dpi, "--from", old,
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
