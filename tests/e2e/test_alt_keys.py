"""Alt + V and Alt + C act without the system's beep: the program has no menu, and the default
handling of an Alt + letter looks for one and beeps (Wine rings the X bell, which is counted)."""
import subprocess

import pytest

from wine_env import SETTINGS_KEY, wait_until
from x_bell import BellCounter


@pytest.fixture
def bells(wine):
    counter = BellCounter(wine.display)
    yield counter
    counter.close()


def test_alt_v_and_alt_c_act_without_a_beep(pixmerle, driver, wine, bells):
    wine.reg_set(SETTINGS_KEY, {"AutosaveEnabled": 0})
    pixmerle.start()  # autosave off: the capture waits on the preview page
    with driver.holding("SNAPSHOT"):
        driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    rung = {}
    for keys, window_class, state in (("MENU,V", "TForm1", "visible"), ("MENU,C", "TForm2", "hidden")):
        driver.check("activate", "--class", "TForm2", "--pid", pixmerle.winpid)
        with driver.holding(keys):
            driver.window(window_class=window_class, pid=pixmerle.winpid, state=state)
        rung[keys] = bells.count()
        if window_class == "TForm1":
            driver.check("post", "--class", "TForm1", "--msg", "WM_CLOSE")
            driver.window(window_class="TForm1", pid=pixmerle.winpid, state="hidden")
    assert bells.count() == 0, rung
    # The counter sees a bell when there is one.
    subprocess.run(["xkbbell", "-display", wine.display, "-force"], stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30, check=True)
    wait_until(lambda: bells.count() == 1, 10, what="the bell of xkbbell")
