"""Nothing is lost: a write that fails on a full drive leaves the old file and keeps the capture,
and names from the registry or the clipboard stay inside their folder."""
import errno
import os
import subprocess
import time
from pathlib import Path

import pytest
from PIL import Image

from conftest import PAGES, PIXDRIVER_EXE
from test_capture import number_field, one_error_report, seed_autosave, shots  # noqa: F401 (fixture)
from test_save import open_save_dialog, save_as, show_capture
from wine_env import SETTINGS_KEY, image_readable, wait_until

DRIVE = "t:"


@pytest.fixture
def small_drive(wine):
    """A 2 MB tmpfs seen by the program as drive T:; skipped where mounting is not allowed."""
    mount = wine.root / f"small-{time.monotonic_ns()}"
    mount.mkdir()
    r = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m", "tmpfs", str(mount)],
                       stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if r.returncode != 0:
        mount.rmdir()
        pytest.skip(f"cannot mount a tmpfs here (root with mount rights needed): {r.stderr.strip()}")
    link = wine.prefix / "dosdevices" / DRIVE
    try:
        if link.is_symlink():
            link.unlink()
        link.symlink_to(mount)
        yield mount
    finally:
        if link.is_symlink():
            link.unlink()
        subprocess.run(["umount", "-l", str(mount)], stdin=subprocess.DEVNULL, capture_output=True)
        mount.rmdir()


def fill(folder: Path):
    """Writes a filler file until the drive takes no further byte."""
    with open(folder / "filler", "wb", buffering=0) as out:
        for chunk in (1 << 16, 1 << 12, 1 << 9, 1):
            try:
                while True:
                    out.write(b"\0" * chunk)
            except OSError as e:
                assert e.errno == errno.ENOSPC, e


def assert_capture_on_preview(pixmerle, driver):
    driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    assert pixmerle.active_page() == PAGES["TabSheet1"]
    assert driver.control("TForm2", "Button1")["shown"], "Save is offered"


def bring_main_to_front(pixmerle, driver):
    main = driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    driver.run("activate", "--hwnd", main["hwnd"])
    if driver.run("window", "--hwnd", main["hwnd"], "--state", "foreground", "--timeout-ms", 2000).rc != 0:
        left, top, _, _ = main["rect"]
        driver.check("mouseclick", f"{left + 60},{top + 8}")  # its caption
    driver.window(hwnd=main["hwnd"], state="foreground")


def test_full_drive_autosave_keeps_the_old_file_and_the_capture(pixmerle, driver, wine, small_drive):
    old = os.urandom(200_000)
    (small_drive / "Screenshot-0.bmp").write_bytes(old)
    fill(small_drive)
    other = wine.root / f"elsewhere-{time.monotonic_ns()}"
    other.mkdir()
    seed_autosave(wine, "T:\\", 0, LastSaveFormat=1, LastSavePath=wine.windows_path(other) + "\\NoName")
    pixmerle.start()

    driver.press("SNAPSHOT")
    one_error_report(driver)
    assert (small_drive / "Screenshot-0.bmp").read_bytes() == old
    assert sorted(p.name for p in small_drive.iterdir()) == ["Screenshot-0.bmp", "filler"]
    assert_capture_on_preview(pixmerle, driver)
    assert number_field(driver) == "0"

    # The kept capture goes elsewhere by hand.
    bring_main_to_front(pixmerle, driver)
    open_save_dialog(driver)
    save_as(driver, wine.windows_path(other) + "\\kept")
    driver.check("waitfile", wine.windows_path(other / "kept.bmp"), "--min-size", 100, "--timeout-ms", 15000)
    driver.window(window_class="TForm2", pid=pixmerle.winpid, state="hidden")
    wait_until(lambda: image_readable(other / "kept.bmp"), 10, what="the whole capture in kept.bmp")
    with Image.open(other / "kept.bmp") as picture:
        assert picture.size == (wine.width, wine.height)


def test_full_drive_replace_answer_keeps_the_old_file(pixmerle, driver, wine, small_drive):
    old = os.urandom(150_000)
    (small_drive / "shot.bmp").write_bytes(old)
    fill(small_drive)
    wine.reg_set(SETTINGS_KEY, {"AutosaveEnabled": 0, "AutosaveBeep": 0, "ExecuteAfterSaving": 0,
                                "LastSaveFormat": 1, "LastSavePath": "T:\\NoName"})
    pixmerle.start()
    show_capture(pixmerle, driver)
    open_save_dialog(driver)
    save_as(driver, "T:\\shot")
    driver.check("dialog", "--title", "Warning!", "--button", "Yes", "--timeout-ms", 15000)
    one_error_report(driver)
    assert (small_drive / "shot.bmp").read_bytes() == old
    assert sorted(p.name for p in small_drive.iterdir()) == ["filler", "shot.bmp"]
    assert_capture_on_preview(pixmerle, driver)


@pytest.mark.parametrize("text", ["..\\x-", "NUL", "COM1", "a:b"])
def test_stored_names_outside_the_folder_or_on_a_device_write_nothing(pixmerle, driver, wine, text):
    parent = wine.root / f"names-{time.monotonic_ns()}"
    parent.mkdir()
    folder = parent / "shots"  # missing: not even the folder may appear
    seed_autosave(wine, wine.windows_path(folder), 0, Name=text)
    pixmerle.start()
    driver.press("SNAPSHOT")
    one_error_report(driver)
    assert list(parent.iterdir()) == []
    assert not list(wine.root.glob("x-*")), "written above the folder"
    assert_capture_on_preview(pixmerle, driver)
    assert number_field(driver) == "0"
    assert driver.control("TForm2", "Edit4")["text"] == text, "a stored text is shown as it is"


def test_pasted_and_replaced_text_passes_the_key_filters(pixmerle, driver, wine):
    wine.reg_set(SETTINGS_KEY, {"AutosaveEnabled": 1, "FileNameFormat": 2, "AutosaveBeep": 0})
    pixmerle.start()
    driver.check("settext", "--class", "TForm2", "--name", "Edit4", "--text", "")
    field = driver.check("paste", "--class", "TForm2", "--name", "Edit4", "--text", "..\\x")
    assert field["text"] == "..x"
    field = driver.check("replacesel", "--class", "TForm2", "--name", "Edit4", "--text", "-a:b")
    assert field["text"] == "..x-ab"
    driver.check("settext", "--class", "TForm2", "--name", "Edit5", "--text", "")  # shows "0"
    driver.check("send", "--class", "TForm2", "--name", "Edit5", "--msg", "0xB1", "--wparam", 0,
                 "--lparam", -1)  # EM_SETSEL: all
    field = driver.check("paste", "--class", "TForm2", "--name", "Edit5", "--text", "1 2a3")
    assert field["text"] == "123"


def test_forty_cyrillic_characters_in_the_name_stay_whole(pixmerle, driver, wine):
    name = ("Снимок-экрана-" * 3)[:40]
    folder = wine.root / f"cyrillic-{time.monotonic_ns()}"
    seed_autosave(wine, wine.windows_path(folder), 0, Name=name)
    pixmerle.start()
    assert driver.control("TForm2", "Edit4")["text"] == name
    driver.press("SNAPSHOT")
    driver.check("waitfile", wine.windows_path(folder / f"{name}0.bmp"), "--min-size", 100,
                 "--timeout-ms", 15000)
    assert [p.name for p in folder.iterdir()] == [f"{name}0.bmp"]
    # Settings are saved when the main window hides.
    with driver.holding("SHIFT,SNAPSHOT"):
        driver.window(window_class="TForm2", pid=pixmerle.winpid, state="visible")
    driver.check("click", "--class", "TForm2", "--name", "Button3")
    driver.window(window_class="TForm2", pid=pixmerle.winpid, state="hidden")
    wait_until(lambda: driver.reg(SETTINGS_KEY)["Name"]["data"] == name, 10,
               what="the whole name stored")


def test_a_file_held_open_by_another_program_is_kept_and_so_is_the_capture(pixmerle, driver, wine, shots):
    """An image viewer shows the file that autosave must replace (open without delete sharing):
    after a few tries the save is reported, the old file is untouched, no temporary file is
    left, and the capture waits on the preview page."""
    folder, win_folder = shots
    folder.mkdir()
    old = os.urandom(100_000)
    (folder / "Screenshot-0.bmp").write_bytes(old)
    seed_autosave(wine, win_folder, 0, Rename=0)
    holder = wine.start_program(PIXDRIVER_EXE, ["holdfile", wine.windows_path(folder / "Screenshot-0.bmp"),
                                                "--ms", "60000"], name="holdfile")
    try:
        wait_until(lambda: '"held"' in holder.log.read_text(errors="replace"), 30, what="the file held open")
        pixmerle.start()
        driver.press("SNAPSHOT")
        one_error_report(driver)
        assert (folder / "Screenshot-0.bmp").read_bytes() == old
        assert sorted(p.name for p in folder.iterdir()) == ["Screenshot-0.bmp"], "a temporary file is left"
        assert_capture_on_preview(pixmerle, driver)
        assert number_field(driver) == "0"
    finally:
        holder.kill()


def test_a_text_ending_in_a_blank_is_followed_by_the_number(pixmerle, driver, wine, shots):
    folder, win_folder = shots
    seed_autosave(wine, win_folder, 0, Name="Shot ")
    pixmerle.start()
    driver.press("SNAPSHOT")
    driver.check("waitfile", wine.windows_path(folder / "Shot 0.bmp"), "--timeout-ms", 20000)
    wait_until(lambda: number_field(driver) == "1", 10, what="the number advanced")
    assert pixmerle.visible_windows() == []


def test_a_folder_of_300_characters_takes_the_capture(pixmerle, driver, wine):
    """Paths past MAX_PATH: the folder (created one level by the program) and the file in it."""
    parent = wine.root / f"long-{time.monotonic_ns()}" / ("p" * 120) / ("q" * 120)
    parent.mkdir(parents=True)
    folder = parent / ("r" * 60)
    win_folder = wine.windows_path(folder)
    assert len(win_folder) >= 300, len(win_folder)
    seed_autosave(wine, win_folder, 2)
    pixmerle.start()
    assert driver.control("TForm2", "Edit1")["text"] == win_folder, "the field keeps the whole folder"
    driver.press("SNAPSHOT")
    wait_until(lambda: (folder / "Screenshot-0.png").is_file() and not list(folder.glob("*.tmp")), 20,
               what="the capture in the long folder")
    wait_until(lambda: image_readable(folder / "Screenshot-0.png"), 10, what="the whole capture")
    assert number_field(driver) == "1"
