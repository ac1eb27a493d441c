"""Captures while a box or dialog of the program is open: the area selection takes its frame
(its mouse input once came only through the program's own message loop, which a modal loop
bypasses), and a capture shown on the preview page leaves the Save dialog in front with the
typing (the disabled main window came over its own dialog)."""
import tempfile
from pathlib import Path

from PIL import Image

from test_save import SAVE_TITLE, open_save_dialog, seed, show_capture
from test_selection import open_selection, press_until, seed_autosave
from wine_env import image_readable, wait_until

TRAY_MESSAGE = "TrayCallbackMessage"


def test_the_area_selection_works_while_a_box_is_open(pixmerle, driver, wine):
    folder = Path(tempfile.mkdtemp(prefix="modal-", dir=wine.root))
    seed_autosave(wine, folder)
    program = pixmerle.start()
    # The quit confirmation, from the tray menu: its modal loop runs until it is answered.
    driver.check("post", "--class", "TForm2", "--msg", TRAY_MESSAGE, "--lparam", "WM_RBUTTONDOWN")
    driver.check("menu", "--index", 7)  # Quit
    driver.check("dialog", "--title", "Pixmerle", "--timeout-ms", 15000)

    open_selection(pixmerle, driver)
    driver.check("drag", "--from", "10,20", "--to", "310,220")
    press_until(driver, "RETURN", window_class="TForm3", pid=pixmerle.winpid, state="hidden")
    saved = folder / "area-1.png"
    wait_until(lambda: saved.exists() and image_readable(saved), 30, what=str(saved))
    with Image.open(saved) as shot:
        assert shot.size == (300, 200)
    driver.check("dialog", "--title", "Pixmerle", "--button", "No")
    assert program.running()


def test_a_capture_while_the_save_dialog_is_open_leaves_it_in_front(pixmerle, driver, wine):
    seed(wine, CopyToClipboard=1)
    pixmerle.start()
    show_capture(pixmerle, driver)
    dialog = open_save_dialog(driver)
    driver.window(hwnd=dialog["hwnd"], state="foreground")
    driver.check("clipempty")
    driver.press("SNAPSHOT")
    # The copy is taken in the tick that shows the capture; once the window's thread answers,
    # that tick is over.
    copied = Path(tempfile.mkdtemp(prefix="copied-", dir=wine.root)) / "copied.bmp"
    driver.check("clipdib", "--out", wine.windows_path(copied), "--timeout-ms", 30000, timeout=60)
    driver.check("send", "--class", "TForm2", "--pid", pixmerle.winpid, "--msg", "WM_NULL")
    driver.window(hwnd=dialog["hwnd"], state="foreground", timeout_ms=2000)
    driver.check("type", "--text", "typed-name")
    texts = lambda: [c["text"] for c in driver.check("dialog", "--title", SAVE_TITLE)["controls"]]
    wait_until(lambda: any("typed-name" in t for t in texts()), 10, what="the typing in the dialog")
    driver.check("dialog", "--title", SAVE_TITLE, "--close")
