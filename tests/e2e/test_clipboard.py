"""The capture on the clipboard: with "Copy to clipboard" stored on, Print Screen leaves a CF_DIB
equal to the screen; with it off, Ctrl + C on the preview page does the same. Another process
(the driver) reads the clipboard."""
import time

from PIL import Image, ImageChops

from conftest import PAGES, PIXDRIVER_EXE
from test_capture import to_565
from wine_env import SETTINGS_KEY, wait_until


def clipboard_picture(driver, wine, name: str) -> Image.Image:
    path = wine.root / f"{name}-{time.monotonic_ns()}.bmp"
    info = driver.check("clipdib", "--out", wine.windows_path(path), "--timeout-ms", 15000)
    assert info["width"] == wine.width and info["height"] == wine.height, info
    with Image.open(path) as dib:
        return dib.convert("RGB")


def assert_is_screen(picture: Image.Image, screen: Image.Image, depth: int):
    if depth == 16:
        picture, screen = to_565(picture), to_565(screen)
    box = ImageChops.difference(picture, screen).getbbox()
    assert box is None, f"the clipboard's picture differs from the screen in {box}"


def test_print_screen_copies_the_capture_with_the_item_on(pixmerle, driver, wine):
    folder = wine.root / f"clip-{time.monotonic_ns()}"
    wine.reg_set(SETTINGS_KEY, {"CopyToClipboard": 1, "AutosaveEnabled": 1, "AutosaveBeep": 0,
                                "AutosaveDir": wine.windows_path(folder), "GraphicsFormat": 0,
                                "FileNameFormat": 2, "Name": "clip-", "ScreenshotNumber": 0})
    pixmerle.start()
    driver.check("clipempty")
    target = folder / "clip-0.bmp"
    r = driver.check("timedpress", "SNAPSHOT", "--file", wine.windows_path(target), "--timeout-ms", 20000,
                     timeout=60)
    assert r["finished"]
    # Autosave shows nothing: the X server's picture now is the picture of the key press.
    with Image.open(wine.screenshot("clipboard-screen")) as x:
        screen = x.convert("RGB")
    assert_is_screen(clipboard_picture(driver, wine, "print-screen"), screen, wine.depth)
    assert target.exists(), "the file is written as well"


def test_ctrl_c_on_the_preview_page_copies_the_shown_capture(pixmerle, driver, wine):
    wine.reg_set(SETTINGS_KEY, {"CopyToClipboard": 0, "AutosaveEnabled": 0, "AutosaveBeep": 0})
    pixmerle.start()
    driver.check("clipempty")
    with Image.open(wine.screenshot("ctrl-c-before")) as x:
        screen = x.convert("RGB")  # the screen as Print Screen will take it
    driver.press("SNAPSHOT")
    main = driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    assert pixmerle.active_page() == PAGES["TabSheet1"]
    # Nothing on the clipboard with the item off.
    assert driver.run("clipdib", "--out", wine.windows_path(wine.root / "none.bmp"), "--timeout-ms", 1000).rc == 1
    if driver.run("window", "--hwnd", main["hwnd"], "--state", "foreground", "--timeout-ms", 2000).rc != 0:
        left, top, _, _ = main["rect"]
        driver.check("mouseclick", f"{left + 60},{top + 8}")  # its caption
    driver.window(hwnd=main["hwnd"], state="foreground")
    with driver.holding("CONTROL,C"):
        wait_until(lambda: driver.run("clipdib", "--out", wine.windows_path(wine.root / "probe.bmp"),
                                      "--timeout-ms", 500).rc == 0, 15, what="a picture on the clipboard")
    assert_is_screen(clipboard_picture(driver, wine, "ctrl-c"), screen, wine.depth)


def test_a_hung_clipboard_owner_holds_up_neither_captures_nor_the_window(pixmerle, driver, wine):
    """Another program owns the clipboard and answers no message: the copy runs beside the key
    poll and skips such an owner instead of waiting for it (under Wine every clipboard call waits
    up to 5 s for it first), so every tap (1.4 s apart) is a capture and the settings window
    answers."""
    folder = wine.root / f"hung-{time.monotonic_ns()}"
    wine.reg_set(SETTINGS_KEY, {"CopyToClipboard": 1, "AutosaveEnabled": 1, "AutosaveBeep": 0,
                                "AutosaveDir": wine.windows_path(folder), "GraphicsFormat": 0,
                                "FileNameFormat": 2, "Name": "hung-", "ScreenshotNumber": 0})
    pixmerle.start()
    driver.press("SHIFT,SNAPSHOT")  # the settings window, shown throughout
    main = driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    owner = wine.start_program(PIXDRIVER_EXE, ["cliphang", "--ms", "60000"], name="cliphang")
    try:
        driver.window(window_class="PixClipHang", title="owner", timeout_ms=30000)
        taps = 5
        driver.check("press", "SNAPSHOT", "--hold-ms", 80, "--count", taps, "--every-ms", 1400, timeout=60)
        try:
            wait_until(lambda: len(list(folder.glob("*.bmp"))) >= taps and not list(folder.glob("*.tmp")), 30,
                       what=f"{taps} captures")
        except TimeoutError:
            pass  # the assertion names what is there
        assert sorted(p.name for p in folder.glob("*.bmp")) == sorted(f"hung-{n}.bmp" for n in range(taps))
        # The window answers while the owner still hangs.
        assert owner.running()
        assert driver.control("TForm2", "Edit5")["text"] == str(taps)
        driver.window(hwnd=main["hwnd"], state="visible")
    finally:
        owner.kill()
