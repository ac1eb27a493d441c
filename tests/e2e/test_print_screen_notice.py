"""The start-up question when the system's snipping tool owns Print Screen
(PrintScreenKeyForSnippingEnabled = 1): shown in the interface language; Yes gives the key back,
No with "Do not ask again" keeps the program from asking at the next start."""
import pytest

from wine_env import SETTINGS_KEY

KEYBOARD_KEY = r"HKEY_CURRENT_USER\Control Panel\Keyboard"
SNIPPING = "PrintScreenKeyForSnippingEnabled"
IDYES, IDNO = 6, 7
TEXTS = {
    0: ("Windows opens its own screen snipping when Print Screen is pressed, so Pixmerle and Windows both "
        "react to the key.\r\n\r\nLet Pixmerle have the Print Screen key? (This turns off \"Use the Print screen "
        "key to open screen capture\" in the Windows settings; Windows may apply it only after you sign in "
        "again.)", "Do not ask again", "&Yes", "&No"),
    1: ("Windows открывает собственное средство создания снимков экрана при нажатии Print Screen, поэтому на "
        "клавишу реагируют и Pixmerle, и Windows.\r\n\r\nОтдать клавишу Print Screen программе Pixmerle? (Будет "
        "отключён параметр Windows «Использовать клавишу Print Screen для запуска функции создания фрагмента "
        "экрана»; Windows может применить это только после повторного входа в систему.)",
        "Больше не спрашивать", "&Да", "&Нет"),
}


@pytest.fixture
def snipping_on(wine):
    """The system's value set as current Windows 11 sets it; removed again afterwards, so no
    other test sees the question."""
    wine.reg_set(KEYBOARD_KEY, {SNIPPING: 1})
    yield
    wine.reg_import(f'[{KEYBOARD_KEY}]\n"{SNIPPING}"=-')


def box_texts(box: dict) -> list[str]:
    return [c["text"] for c in box["controls"]]


def restart(pixmerle):
    pixmerle.stop()
    pixmerle.programs.clear()
    pixmerle.main, pixmerle._winpid = None, None
    pixmerle.start()


@pytest.mark.parametrize("language", [0, 1], ids=["english", "russian"])
def test_yes_gives_the_key_back(pixmerle, driver, wine, snipping_on, language):
    wine.reg_set(SETTINGS_KEY, {"Language": language})
    pixmerle.start()  # the program runs (its tray icon is there) while the question is open
    text, check, yes, no = TEXTS[language]
    box = driver.check("dialog", "--title", "Pixmerle", "--timeout-ms", 15000)
    assert box["message"] == text
    assert {check, yes, no} <= set(box_texts(box)), box_texts(box)
    driver.check("dialog", "--title", "Pixmerle", "--id", IDYES)
    assert driver.reg(KEYBOARD_KEY)[SNIPPING]["data"] == 0
    assert "PrintScreenNotice" not in (driver.reg(SETTINGS_KEY) or {})


def test_no_with_do_not_ask_again_is_kept_and_the_next_start_asks_nothing(pixmerle, driver, wine, snipping_on):
    pixmerle.start()
    driver.check("dialog", "--title", "Pixmerle", "--check", "Do not ask again", "--id", IDNO,
                 "--timeout-ms", 15000)
    assert driver.reg(SETTINGS_KEY)["PrintScreenNotice"]["data"] == 0
    assert driver.reg(KEYBOARD_KEY)[SNIPPING]["data"] == 1  # the system's value is left alone
    restart(pixmerle)
    # The question would be open before the tray icon's tick: none now.
    assert driver.run("dialog", "--title", "Pixmerle", "--timeout-ms", 1500).rc == 3
