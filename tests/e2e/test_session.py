"""Messages from outside that must not end or lose the program: a huge WM_COPYDATA, the end of
the session, and a stored window place nobody can reach."""
from test_main_window import FLAGS, INTEGERS, TEXTS, wait_exit
from wine_env import SETTINGS_KEY

EIGHT_MB = 8 * 1024 * 1024


def show_settings(pixmerle, driver) -> dict:
    with driver.holding("SHIFT,SNAPSHOT"):
        return driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")


def test_a_huge_copydata_leaves_the_program_running(pixmerle, driver):
    program = pixmerle.start()
    # Whether the message arrives or the send gives up (Wine 8 here times out from 2 MB on),
    # the program must go on.
    driver.check("copydata", "--class", "PixmerleApp", "--bytes", EIGHT_MB, "--timeout-ms", 5000, timeout=60)
    assert program.running()
    show_settings(pixmerle, driver)
    assert program.running()


def test_a_window_stored_out_of_reach_is_shown_on_the_screen(pixmerle, driver, wine):
    wine.reg_set(SETTINGS_KEY, {"Coordinates": 1, "Left": 0x7FFFFFFF, "Top": 0x7FFFFFFF})
    pixmerle.start()
    left, top, right, bottom = show_settings(pixmerle, driver)["rect"]
    work_left, work_top, work_right, work_bottom = driver.check("screen")["workarea"]
    assert work_left <= left and right <= work_right and work_top <= top and bottom <= work_bottom, \
        f"window {left, top, right, bottom} outside the work area"


def test_log_off_ends_the_program_and_stores_every_value_it_can(pixmerle, driver, wine):
    program = pixmerle.start()
    show_settings(pixmerle, driver)
    # A number the close handler cannot store, and a name it can.
    driver.check("settext", "--class", "TForm2", "--name", "Edit5", "--text", "1.5")
    driver.check("settext", "--class", "TForm2", "--name", "Edit4", "--text", "Session-")
    result = driver.check("endsession", "--class", "TForm2")
    assert result["agrees"] and result["ended"]
    assert wait_exit(program) == 0

    values = driver.reg(SETTINGS_KEY)
    assert values is not None, "no settings key"
    stored = {name.lower(): v["type"] for name, v in values.items()}
    expected = {n.lower(): "REG_DWORD" for n in FLAGS + INTEGERS if n != "ScreenshotNumber"}
    expected |= {n.lower(): "REG_SZ" for n in TEXTS}
    assert len(expected) == 47  # every value but "Number:"
    assert {n: stored.get(n) for n in expected} == expected
    assert "screenshotnumber" not in stored
    assert values["Name"]["data"] == "Session-"
