"""The main window's commands under Wine: the tray icon, quitting, and the settings they save."""
from PIL import Image

from conftest import PIXMERLE_EXE
from wine_env import SETTINGS_KEY, wait_until

RUN_KEY = r"Software\Microsoft\Windows\CurrentVersion\Run"
TRAY_MESSAGE = "TrayCallbackMessage"  # the driver takes its number from the program's header
FLAGS = ["Autorun", "AutosaveEnabled", "AutosaveBeep", "StayOnTop", "TrayIconEnabled", "Coordinates",
         "InscriptionEnabled", "EnableDateTime", "InscriptionTransporent", "InscriptionStyleBold",
         "InscriptionStyleItalic", "InscriptionStyleUnderline", "InscriptionStyleBoldStrikeOut",
         "ConfirmationOnClose", "PriorityChange", "PriorityAutoChange", "Rename", "ExecuteAfterSaving", "CopyToClipboard",
         "CaptureNotice", "CapturePointer", "HdrCapture"]
INTEGERS = ["AutorunMode", "FileNameFormat", "GraphicsFormat", "LastSaveFormat", "QualityJPEG", "SoundMode",
            "DateTimeFormat", "InscriptionFontName", "InscriptionFontSize", "InscriptionFontColor",
            "InscriptionBackGroundColor", "InscriptionCoordinates", "InsX", "InsY", "PriorityClass", "Language",
            "ScreenshotNumber", "ExecuteMode", "Left", "Top", "CaptureDelay"]
TEXTS = ["AutosaveDir", "LastSavePath", "WAVEFilePath", "InscriptionText", "Name"]


def tray(driver, mouse_message: str):
    driver.check("post", "--class", "TForm2", "--msg", TRAY_MESSAGE, "--lparam", mouse_message)


def show_about(pixmerle, driver):
    """The About page through the tray menu's About... item."""
    tray(driver, "WM_RBUTTONDOWN")
    driver.check("menu", "--index", 1)  # Settings, About..., ...
    wait_until(lambda: pixmerle.active_page() == 3, 10, what="the About page")


def wait_exit(program, timeout: float = 30) -> int:
    wait_until(lambda: not program.running(), timeout, what="the program to end")
    return program.proc.returncode


def assert_all_settings_saved(driver):
    values = driver.reg(SETTINGS_KEY)
    assert values is not None, "no settings key"
    types = {name.lower(): v["type"] for name, v in values.items()}
    expected = {n.lower(): "REG_DWORD" for n in FLAGS + INTEGERS} | {n.lower(): "REG_SZ" for n in TEXTS}
    assert len(expected) == 48
    assert {n: types.get(n) for n in expected} == expected
    return values


def test_quit_from_the_tray_menu_saves_every_setting_and_the_autorun_value(pixmerle, driver):
    """A first start registers autorun for the current user: a standard user may write no other."""
    program = pixmerle.start()
    tray(driver, "WM_RBUTTONDOWN")
    # Settings, About..., Capture after a delay, Pin the last capture, Include the mouse pointer,
    # Copy to clipboard, Notify after capture, Quit
    driver.check("menu", "--index", 7)
    box = driver.check("dialog", "--title", "Pixmerle", "--button", "Yes")
    assert "You really want to quit program?" in str(box)
    assert wait_exit(program) == 0

    assert_all_settings_saved(driver)
    user_run = driver.reg(rf"HKEY_CURRENT_USER\{RUN_KEY}") or {}
    assert user_run["Pixmerle"]["data"] == f'"{driver.wine.windows_path(PIXMERLE_EXE)}"'
    machine_run = driver.reg(rf"HKEY_LOCAL_MACHINE\{RUN_KEY}") or {}
    assert "Pixmerle" not in machine_run


def test_stored_settings_show_in_the_controls(pixmerle, driver, wine):
    wine.reg_set(SETTINGS_KEY, {"Autorun": 0, "AutorunMode": 1, "QualityJPEG": 150, "AutosaveDir": r"D:\Shots",
                                "AutosaveEnabled": 1, "ConfirmationOnClose": 0, "PriorityClass": 7})
    pixmerle.start()
    with driver.holding("SHIFT,SNAPSHOT"):
        driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    control = lambda name: driver.control("TForm2", name)  # noqa: E731
    assert not control("CheckBox2")["checked"]
    assert control("ComboBox3")["index"] == 1 and not control("ComboBox3")["enabled"]
    assert control("TrackBar1")["position"] == 100  # clamped
    assert control("Edit1")["text"] == r"D:\Shots"
    assert not control("CheckBox9")["checked"]
    assert control("ComboBox9")["index"] == -1  # out of the list: nothing selected


def test_ctrl_q_quits_at_once_without_confirmation(pixmerle, driver, wine):
    wine.reg_set(SETTINGS_KEY, {"ConfirmationOnClose": 0})
    program = pixmerle.start()
    with driver.holding("SHIFT,SNAPSHOT"):
        driver.window(window_class="TForm2", pid=pixmerle.winpid, state="foreground")
    with driver.holding("CONTROL,Q"):
        assert wait_exit(program) == 0


def test_double_click_on_the_icon_shows_then_hides_and_saves(pixmerle, driver):
    pixmerle.start()
    tray(driver, "WM_LBUTTONDBLCLK")
    driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    assert pixmerle.active_page() == 1
    assert driver.reg(SETTINGS_KEY) is None  # nothing saved while it is shown
    tray(driver, "WM_LBUTTONDBLCLK")
    driver.window(window_class="TForm2", pid=pixmerle.winpid, state="hidden")
    assert_all_settings_saved(driver)
    assert pixmerle.main.running()


def save_window(wine, rect, name: str):
    shot = wine.screenshot(name)
    with Image.open(shot) as img:
        img.crop(tuple(rect)).save(shot.with_name(f"{name}-window.png"))


def test_screenshots_of_the_four_pages(pixmerle, driver, wine):
    """Saved to look at: every page in English, the preview with a capture on show."""
    pixmerle.start()
    with driver.holding("SNAPSHOT"):  # autosave is off: the capture goes to the preview page
        main = driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    wait_until(lambda: pixmerle.active_page() == 0, 10, what="the preview page")
    save_window(wine, main["rect"], "page-preview")

    driver.check("click", "--class", "TForm2", "--name", "Button3")  # Close: back to three tabs
    driver.window(window_class="TForm2", pid=pixmerle.winpid, state="hidden")
    with driver.holding("SHIFT,SNAPSHOT"):
        driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    save_window(wine, main["rect"], "page-settings")

    left, top = driver.control("TForm2", "PageControl1")["rect"][:2]
    driver.check("mouseclick", f"{left + 110},{top + 10}")  # the second of three tabs
    wait_until(lambda: pixmerle.active_page() == 2, 10, what="the additional options page")
    save_window(wine, main["rect"], "page-additional")

    show_about(pixmerle, driver)
    save_window(wine, main["rect"], "page-about")
