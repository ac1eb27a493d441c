"""HDR capture under Wine: Wine does not say whether a display is in advanced colour (HDR), its
DXGI outputs all say SDR and its desktop duplication answers E_NOTIMPL, so every capture is
GDI's, byte for byte the screen as before, and the event log says once why.
PIXMERLE_ASSUME_HDR=1 makes the program take the primary output for HDR: the grab then asks
for the duplication for real and falls back from Wine's refusal."""
import time

import pytest
from PIL import Image

from test_capture import assert_same_picture, seed_autosave, shots, timed_capture  # noqa: F401 (fixture)
from wine_env import wait_until

CASES = {
    # Before anything of DXGI is loaded: an SDR display never pays for it.
    "hdr-unknown": ({}, {}, "Capture: the screen through GDI: the system does not say whether the primary "
                            "display is HDR (DisplayConfigGetDeviceInfo error 87)"),
    "duplication-refused": ({"PIXMERLE_ASSUME_HDR": "1"}, {},
                            "Capture: the screen through GDI: DuplicateOutput1 refused: E_NOTIMPL (0x80004001)"),
    "setting-off": ({"PIXMERLE_ASSUME_HDR": "1"}, {"HdrCapture": 0},
                    "Capture: the screen through GDI: HDR capture is off"),
}


def capture_lines(wine) -> list[str]:
    """The event log's lines about the capture's way (each line starts with its time)."""
    lines = []
    for log in wine.prefix.glob("drive_c/users/*/AppData/Local/Pixmerle/pixmerle.log"):
        lines += [line for line in log.read_text(encoding="utf-8", errors="replace").splitlines()
                  if "Capture: the screen through" in line]
    return lines


@pytest.mark.parametrize("case", list(CASES))
def test_captures_are_gdis_and_the_log_says_why_once(pixmerle, driver, wine, shots, case):
    env, settings, line = CASES[case]
    folder, win_folder = shots
    seed_autosave(wine, win_folder, 0, **settings)
    pixmerle.start(env=env)
    for n in range(2):
        target = folder / f"Screenshot-{n}.bmp"
        timed_capture(driver, "SNAPSHOT", wine.windows_path(target))
        if n == 0:
            with Image.open(wine.screenshot(f"hdr-{case}-screen")) as x:
                screen = x.convert("RGB")
        assert_same_picture(target, screen, exact=True, depth=wine.depth)
        time.sleep(0.6)  # a separate press
    wait_until(lambda: capture_lines(wine), 10, what="the capture's line in the event log")
    lines = capture_lines(wine)
    assert len(lines) == 1, lines  # one line for the way taken, not one per capture
    assert lines[0].endswith(line), lines[0]
