"""pixwipe.exe under Wine: removing what a real run of the program left in the registry."""
import time

import pytest

from conftest import BUILD, report
from test_main_window import tray, wait_exit
from wine_env import SETTINGS_KEY, wait_until

PIXWIPE_EXE = BUILD / "pixwipe.exe"
USER_RUN = r"HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run"
MACHINE_RUN = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Run"
CAPTION = "Uninstall Pixmerle"
# The wineserver writes its registry files every 30 s.
SAVE_WAIT = 90


def answer(driver, button: str) -> str:
    """Presses a button of the tool's message box; returns the box's text."""
    box = driver.check("dialog", "--title", CAPTION, "--button", button, "--timeout-ms", 20000)
    return box["message"]


@pytest.mark.long
def test_yes_removes_the_settings_key_and_both_autorun_values(pixmerle, driver, wine):
    program = pixmerle.start()
    tray(driver, "WM_RBUTTONDOWN")
    driver.check("menu", "--index", 7)  # Quit: saves the settings and the user's autorun value
    driver.check("dialog", "--title", "Pixmerle", "--button", "Yes")
    assert wait_exit(program) == 0
    wine.reg_set(MACHINE_RUN, {"Pixmerle": "stale"})
    wine.reg_set(USER_RUN, {"Other": "kept"})

    def saved():
        settings = wine.reg_file_values(SETTINGS_KEY)
        return (settings is not None and "autorun" in settings
                and "pixmerle" in (wine.reg_file_values(MACHINE_RUN) or {})
                and "pixmerle" in (wine.reg_file_values(USER_RUN) or {}))
    started = time.monotonic()
    wait_until(saved, SAVE_WAIT, interval=0.5, what="the settings and both autorun values in the registry files")
    report(f"pixwipe: settings in the registry files after {time.monotonic() - started:.1f} s")

    tool = wine.start_program(PIXWIPE_EXE)
    assert answer(driver, "Yes") == "Remove all Settings of program Pixmerle   \rfrom system registry Windows?"
    assert answer(driver, "OK") == "All settings is successfully removed.    "
    assert wait_exit(tool) == 0

    def removed():
        return (wine.reg_file_values(SETTINGS_KEY) is None
                and "pixmerle" not in (wine.reg_file_values(MACHINE_RUN) or {})
                and "pixmerle" not in (wine.reg_file_values(USER_RUN) or {}))
    started = time.monotonic()
    wait_until(removed, SAVE_WAIT, interval=0.5, what="the removal in the registry files")
    report(f"pixwipe: removal in the registry files after {time.monotonic() - started:.1f} s")
    assert "other" in wine.reg_file_values(USER_RUN)


def test_with_the_program_running_only_the_warning_shows(pixmerle, driver, wine):
    wine.reg_set(SETTINGS_KEY, {"Autorun": 1})
    wine.reg_set(USER_RUN, {"Pixmerle": "x"})
    pixmerle.start()
    tool = wine.start_program(PIXWIPE_EXE)
    assert answer(driver, "OK") == ("Before to start this utility, it is necessary to         \r"
                                    "close program Pixmerle!")
    assert wait_exit(tool) == 0
    assert driver.reg(SETTINGS_KEY)["Autorun"]["data"] == 1
    assert driver.reg(USER_RUN)["Pixmerle"]["data"] == "x"
