"""Every text readable: the main window's pages, the placement panel and the About page walked in
English and Russian at 96 and 144 DPI. A control whose text, measured as the control draws it,
is wider than the part of it that shows is cut; two sibling controls that overlap (frames aside)
cover each other. Each page's screenshot goes to build/e2e-artifacts/layout-<dpi>-<lang>-<page>.png."""
import pytest

from conftest import Pixmerle, report
from wine_env import SETTINGS_KEY, wait_until

DPI_KEY = r"HKEY_CURRENT_USER\Control Panel\Desktop"
TEXT_SHAPES = ("label", "check", "push", "group")
FRAMES = ("frame", "group", "tab")  # drawn around their contents


def cut_texts(controls) -> list[str]:
    """A text needs its extent, or as far as its ink reaches when a glyph overhangs the extent
    (the driver draws it unclipped and looks): one column of ink past the window is a cut."""
    problems = []
    for c in controls:
        if c["shape"] not in TEXT_SHAPES or not c["text"].strip():
            continue
        c = {**c, "needs": max(c["needs"], c["drawn"])}
        left, top, right, bottom = c["rect"]
        s_left, s_top, s_right, s_bottom = c["shown"]
        if c["shape"] in ("push", "group"):  # centred or inset: the whole control must show
            cut = (s_left, s_top, s_right, s_bottom) != (left, top, right, bottom) or c["needs"] > right - left
        else:  # starts at the left edge
            cut = s_left > left or left + c["needs"] > s_right or s_top > top or s_bottom < bottom
        if cut:
            problems.append(f'{c["name"]} "{c["text"]}" needs {c["needs"]} px, shows {max(0, s_right - left)} '
                            f'of {right - left} (rect {c["rect"]}, shown {c["shown"]})')
    return problems


# The placement panel's close box: its two pictures (plain and, under the pointer, red) lie on
# each other by design.
STACKED = {frozenset({"Image6", "Image7"})}


def scrolling_tabs(controls) -> list[str]:
    return [f'{c["name"]}: the tabs do not fit side by side' for c in controls if c["shape"] == "tab" and c["scrolls"]]


def overlapping_siblings(controls) -> list[str]:
    problems = []
    solid = [c for c in controls if c["shape"] not in FRAMES and not c["name"].startswith("TabSheet")]
    for i, a in enumerate(solid):
        for b in solid[i + 1:]:
            if a["parent"] != b["parent"] or frozenset({a["name"], b["name"]}) in STACKED:
                continue
            al, at, ar, ab = a["rect"]
            bl, bt, br, bb = b["rect"]
            if al < br and bl < ar and at < bb and bt < ab:
                problems.append(f'{a["name"]} {a["rect"]} overlaps {b["name"]} {b["rect"]}')
    return problems


def outside_their_groups(controls) -> list[str]:
    """A group box is drawn beside its controls: one that reaches over its frame runs out of it."""
    problems = []
    for group in (c for c in controls if c["shape"] == "group"):
        gl, gt, gr, gb = group["rect"]
        for c in controls:
            if c["parent"] != group["parent"] or c["shape"] in FRAMES or c["name"].startswith("TabSheet"):
                continue
            left, top, right, bottom = c["rect"]
            inside_rows = gt < top < gb
            if inside_rows and gl < left < gr and (right > gr - 2 or bottom > gb - 2):
                problems.append(f'{c["name"]} {c["rect"]} runs out of {group["name"]} {group["rect"]}')
    return problems


def drawn_like_measured(shot, controls, names, tag: str) -> list[str]:
    """The measure against the capture: the text's last dark column never lies past the width
    the measure gives, and not far inside it either. (Under Wine the drawn text comes out a few
    per cent narrower than the measure, which is on the safe side: the report keeps the figures.)"""
    from PIL import Image
    problems = []
    with Image.open(shot) as img:
        rgb = img.convert("RGB")
        for c in (c for c in controls if c["name"] in names):
            left, top, right, bottom = c["rect"]
            dark = [x for x in range(left, right) for y in range(top, bottom) if max(rgb.getpixel((x, y))) < 100]
            drawn = max(dark) + 1 - left if dark else 0
            report(f"layout {tag}: {c['name']} drawn {drawn} px, measured {c['needs']} px")
            if not 0.85 * c["needs"] <= drawn <= c["needs"]:
                problems.append(f'{c["name"]}: drawn to {drawn} px, measured {c["needs"]} px')
    return problems


def check_page(driver, wine, tag: str, compare: tuple = ()) -> list[str]:
    layout = driver.check("layout", "--class", "TForm2")
    unread = [c["name"] for c in layout["controls"] if c["shape"] in TEXT_SHAPES and not c["font"]]
    assert not unread, f"the fonts of {unread} could not be read"
    shot = wine.screenshot(f"layout-{tag}")
    return [f"{tag}: {p}" for p in cut_texts(layout["controls"]) + overlapping_siblings(layout["controls"])
                                 + drawn_like_measured(shot, layout["controls"], compare, tag)
                                 + outside_their_groups(layout["controls"]) + scrolling_tabs(layout["controls"])]


def walk(driver, wine, dpi: int, language: int) -> list[str]:
    """One program run: the preview page (after a capture), then Ctrl + Tab through the others."""
    name = ("en", "ru")[language]
    wine.reg_clean()
    # The inscription on: the placement panel opens.
    wine.reg_set(SETTINGS_KEY, {"Language": language, "InscriptionEnabled": 1})
    pixmerle = Pixmerle(wine, driver)
    try:
        pixmerle.start()
        return walk_pages(pixmerle, driver, wine, dpi, name)
    finally:
        driver.release_all()
        pixmerle.stop()


def walk_pages(pixmerle, driver, wine, dpi: int, name: str) -> list[str]:
    with driver.holding("SNAPSHOT"):  # autosave is off: the capture opens the preview page
        driver.window(window_class="TForm2", pid=pixmerle.winpid, state="foreground")
    assert driver.check("layout", "--class", "TForm2")["dpi"] == dpi
    wait_until(lambda: pixmerle.active_page() == 0, 10, what="the preview page")
    problems = check_page(driver, wine, f"{dpi}-{name}-preview")
    for page, title in ((1, "settings"), (2, "additional"), (3, "about")):
        driver.press("CONTROL,TAB")
        wait_until(lambda: pixmerle.active_page() == page, 10, what=f"page {page}")
        # Once per run, a label and a check box: the measure is what the capture shows.
        problems += check_page(driver, wine, f"{dpi}-{name}-{title}", ("Label13", "CheckBox9") if page == 1 else ())
        if page == 2:
            driver.check("click", "--class", "TForm2", "--name", "BitBtn2")
            driver.check("control", "--class", "TForm2", "--name", "Panel3", "--state", "visible")
            problems += check_page(driver, wine, f"{dpi}-{name}-placement")
            driver.check("click", "--class", "TForm2", "--name", "Button9")  # Cancel
    return problems


@pytest.mark.long
@pytest.mark.parametrize("dpi", [96, 144])
def test_no_text_cut_or_covered_in_either_language(driver, wine, dpi):
    if dpi != 96:
        wine.reg_set(DPI_KEY, {"LogPixels": dpi})
    try:
        problems = walk(driver, wine, dpi, 0) + walk(driver, wine, dpi, 1)
    finally:
        if dpi != 96:
            wine.reg_import(f'[{DPI_KEY}]\n"LogPixels"=-')
    assert not problems, "\n".join(problems)
