"""The interface languages: a stored Russian choice shows on the real windows, and the language
list switches every text at once."""
import re

from PIL import Image

from conftest import REPO
from wine_env import SETTINGS_KEY

TABLE = (REPO / "i18n" / "text_table.cpp").read_text(encoding="utf-8")
_TEXT = r'"((?:[^"\\]|\\.)*)"'


def _rows(kind: str, pattern: str) -> list[tuple]:
    return re.findall(kind + r"\(" + pattern + r"\)", TABLE)


# Captions and list entries of the main window, read from the table: (name, English, Russian).
CAPTIONS = [c for c in _rows("caption", rf'"(\w+)",\s*{_TEXT},\s*{_TEXT}') if not c[0].startswith("TabSheet")]
ITEMS = _rows("item", rf'"(\w+)",\s*(\d+),\s*{_TEXT},\s*{_TEXT}')
assert len(CAPTIONS) > 70 and len(ITEMS) >= 30, "the table's rows were not found"
VIEWER = ("Pixmerle - View", "Pixmerle - Просмотр")


def texts(driver) -> dict[str, dict]:
    return {c["name"]: c for c in driver.check("children", "--class", "TForm2", "--full")["controls"]}


def expect_language(driver, column: int):
    controls = texts(driver)
    wrong = {}
    for name, *values in CAPTIONS:
        assert name in controls, f"{name} has no window"
        if controls[name]["text"] != values[column]:
            wrong[name] = (controls[name]["text"], values[column])
    for name, index, *values in ITEMS:
        got = controls[name]["items"][int(index)]
        if got != values[column]:
            wrong[f"{name}[{index}]"] = (got, values[column])
    viewer = driver.window(window_class="TForm1")["title"]
    if viewer != VIEWER[column]:
        wrong["TForm1"] = (viewer, VIEWER[column])
    assert not wrong, wrong


def assert_build_date_follows_its_label(controls, language: int):
    # The value stands where the label ends in the layout (Wine's font may draw the label wider).
    assert controls["Label55"]["pos"][0] == (250, 275)[language], (controls["Label20"], controls["Label55"])


def save_window(wine, main: dict, name: str):
    """The whole display, and the main window cut out of it, for looking at the layout."""
    shot = wine.screenshot(name)
    with Image.open(shot) as img:
        img.crop(tuple(main["rect"])).save(shot.with_name(f"{name}-window.png"))


def open_settings(pixmerle, driver) -> dict:
    with driver.holding("SHIFT,SNAPSHOT"):
        return driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")


def test_stored_russian_shows_on_the_windows_and_the_list_switches_back(pixmerle, driver, wine):
    wine.reg_set(SETTINGS_KEY, {"Language": 1, "ExecuteMode": 2})
    pixmerle.start()
    main = open_settings(pixmerle, driver)
    expect_language(driver, 1)
    controls = texts(driver)
    assert controls["ComboBox8"]["items"] == ["English", "Русский"]
    assert controls["ComboBox8"]["index"] == 1
    assert_build_date_follows_its_label(controls, 1)

    save_window(wine, main, "language-settings-ru")

    driver.check("select", "--class", "TForm2", "--name", "ComboBox8", "--index", 0)
    expect_language(driver, 0)
    controls = texts(driver)
    assert controls["ComboBox10"]["index"] == 2, "the switch changed a setting"
    assert_build_date_follows_its_label(controls, 0)
    save_window(wine, main, "language-settings-en")
