"""Keyboard navigation in the main window, as in every Windows dialog, and the program's boxes
in the interface language."""
from wine_env import SETTINGS_KEY, wait_until

TRAY_MESSAGE = "TrayCallbackMessage"  # the driver takes its number from the program's header


def open_settings(pixmerle, driver) -> dict:
    with driver.holding("SHIFT,SNAPSHOT"):
        return driver.window(window_class="TForm2", pid=pixmerle.winpid, state="foreground")


def focused(driver) -> str:
    return driver.check("focus")["name"]


def control(driver, name: str) -> dict:
    return driver.control("TForm2", name)


def wait_focus(driver, name: str):
    wait_until(lambda: focused(driver) == name, 10, what=f"the focus on {name}")


def test_tab_and_shift_tab_move_between_directory_and_browse(pixmerle, driver, wine):
    wine.reg_set(SETTINGS_KEY, {"AutosaveEnabled": 1, "AutosaveDir": r"C:\Shots"})
    pixmerle.start()
    open_settings(pixmerle, driver)
    driver.press("CONTROL,TAB")
    wait_until(lambda: pixmerle.active_page() == 2, 10, what="the additional options page")
    driver.check("click", "--class", "TForm2", "--name", "Edit1", "--mouse")
    wait_focus(driver, "Edit1")
    driver.press("TAB")
    wait_focus(driver, "Button4")
    driver.press("X")  # a letter after Tab types nowhere
    driver.press("SHIFT,TAB")
    wait_focus(driver, "Edit1")
    assert control(driver, "Edit1")["text"] == r"C:\Shots"


def test_space_toggles_the_focused_check_box(pixmerle, driver):
    pixmerle.start()
    open_settings(pixmerle, driver)
    driver.press("TAB")  # the first control of the page
    wait_focus(driver, "CheckBox3")
    assert control(driver, "CheckBox3")["checked"] == 1
    driver.press("SPACE")
    wait_until(lambda: control(driver, "CheckBox3")["checked"] == 0, 10, what="Icon in system tray unchecked")


def test_esc_closes_the_window_and_space_opens_a_focused_swatch(pixmerle, driver, wine):
    wine.reg_set(SETTINGS_KEY, {"InscriptionEnabled": 1})
    pixmerle.start()
    open_settings(pixmerle, driver)
    driver.press("CONTROL,TAB")
    wait_until(lambda: pixmerle.active_page() == 2, 10, what="the additional options page")
    driver.check("click", "--class", "TForm2", "--name", "ComboBox7", "--mouse")
    driver.press("ESCAPE")  # closes the open list, not the window
    wait_until(lambda: control(driver, "ComboBox7")["dropped"] == 0, 10, what="the list closed")
    wait_focus(driver, "ComboBox7")
    driver.press("TAB")
    wait_focus(driver, "Panel6")  # the font colour swatch
    driver.press("SPACE")
    driver.check("dialog", "--button", "Cancel", "--timeout-ms", 20000)  # the colour dialog
    driver.window(window_class="TForm2", pid=pixmerle.winpid, state="foreground")
    driver.press("ESCAPE")
    driver.window(window_class="TForm2", pid=pixmerle.winpid, state="hidden")


def test_ctrl_tab_turns_the_pages(pixmerle, driver):
    pixmerle.start()
    open_settings(pixmerle, driver)
    assert pixmerle.active_page() == 1
    driver.press("CONTROL,TAB")
    wait_until(lambda: pixmerle.active_page() == 2, 10, what="the additional options page")
    driver.press("CONTROL,SHIFT,TAB")
    wait_until(lambda: pixmerle.active_page() == 1, 10, what="the settings page again")


def test_arrow_keys_move_the_priority_choice(pixmerle, driver):
    pixmerle.start()
    open_settings(pixmerle, driver)
    driver.check("click", "--class", "TForm2", "--name", "RadioButton4", "--mouse")
    wait_focus(driver, "RadioButton4")
    driver.press("DOWN")
    wait_until(lambda: control(driver, "RadioButton5")["checked"] == 1, 10, what="Fixed priority chosen")
    assert control(driver, "RadioButton4")["checked"] == 0
    assert focused(driver) == "RadioButton5"
    driver.press("UP")
    wait_until(lambda: control(driver, "RadioButton4")["checked"] == 1, 10, what="the first choice again")


def test_window_shortcuts_still_act_after_keyboard_navigation(pixmerle, driver):
    pixmerle.start()
    open_settings(pixmerle, driver)
    driver.press("TAB")
    wait_focus(driver, "CheckBox3")
    with driver.holding("MENU,C"):  # Alt + C closes the window
        driver.window(window_class="TForm2", pid=pixmerle.winpid, state="hidden")


def test_quit_box_speaks_russian(pixmerle, driver, wine):
    wine.reg_set(SETTINGS_KEY, {"Language": 1})
    program = pixmerle.start()
    driver.check("post", "--class", "TForm2", "--msg", TRAY_MESSAGE, "--lparam", "WM_RBUTTONDOWN")
    # Настройки, О программе, Снимок с задержкой, Закрепить последний снимок, Включать указатель мыши,
    # Копировать в буфер обмена, Уведомлять о снимке, Выход
    driver.check("menu", "--index", 7)
    box = driver.check("dialog", "--title", "Pixmerle")
    buttons = sorted(c["text"].replace("&", "") for c in box["controls"] if c["class"].lower() == "button"
                     and c["id"] in (6, 7))
    assert buttons == ["Да", "Нет"]
    driver.check("dialog", "--title", "Pixmerle", "--button", "Нет")
    assert program.running()
