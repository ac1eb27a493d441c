"""Alt + V and Alt + C act without the system's beep: the program has no menu, and the default
handling of an Alt + letter looks for one and beeps (Wine rings the X bell, which is counted)."""
import pytest

from wine_env import SETTINGS_KEY
from x_bell import BellCounter


@pytest.fixture
def bells(wine):
    counter = BellCounter(wine.display)
    yield counter
    counter.close()


def capture_on_preview(pixmerle, driver, wine):
    # Autosave off: the capture waits on the preview page. The capture's own notice sound (a
    # MessageBeep, the same X bell) off: every bell counted is the Alt key's.
    wine.reg_set(SETTINGS_KEY, {"AutosaveEnabled": 0, "AutosaveBeep": 0})
    pixmerle.start()
    with driver.holding("SNAPSHOT"):
        driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    driver.check("activate", "--class", "TForm2", "--pid", pixmerle.winpid)


def test_alt_c_closes_without_a_beep(pixmerle, driver, wine, bells):
    capture_on_preview(pixmerle, driver, wine)
    with driver.holding("MENU,C"):
        driver.window(window_class="TForm2", pid=pixmerle.winpid, state="hidden")
    assert bells.count() == 0


def test_alt_v_opens_the_viewer_without_a_beep(pixmerle, driver, wine, bells):
    capture_on_preview(pixmerle, driver, wine)
    with driver.holding("MENU,V"):
        driver.window(window_class="TForm1", pid=pixmerle.winpid, state="visible")
    assert bells.count() == 0
