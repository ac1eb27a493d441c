"""Alt + V and Alt + C act without the system's beep: the program has no menu, and the default
handling of an Alt + letter looks for one and beeps (Wine rings the X bell, which is counted).
The keys are pressed at the X server, as a real keyboard's are: Wine lets go of keys sent with
SendInput when the pointer enters one of its windows."""
import contextlib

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
    return driver.window(window_class="TForm2", pid=pixmerle.winpid)["rect"]


@contextlib.contextmanager
def alt_held_into(rect, driver, wine):
    """Alt pressed with the pointer in the screen corner farthest from the window, then the
    pointer moved into it, where the letter is pressed: a held key must not depend on where the
    pointer is or where it goes."""
    cx, cy = (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2
    driver.check("move", f"{2 if cx >= wine.width / 2 else wine.width - 3},"
                         f"{2 if cy >= wine.height / 2 else wine.height - 3}")
    with driver.holding_at_x("MENU"):
        driver.check("move", f"{cx},{cy}")
        yield


def test_alt_c_closes_without_a_beep(pixmerle, driver, wine, bells):
    rect = capture_on_preview(pixmerle, driver, wine)
    with alt_held_into(rect, driver, wine), driver.holding_at_x("C"):
        driver.window(window_class="TForm2", pid=pixmerle.winpid, state="hidden")
    assert bells.count() == 0


def test_alt_v_opens_the_viewer_without_a_beep(pixmerle, driver, wine, bells):
    rect = capture_on_preview(pixmerle, driver, wine)
    with alt_held_into(rect, driver, wine), driver.holding_at_x("V"):
        driver.window(window_class="TForm1", pid=pixmerle.winpid, state="visible")
    assert bells.count() == 0
