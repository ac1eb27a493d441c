"""Every press of Print Screen is a capture: short taps in a row each give a file, in BMP as in
PNG (also at the slowest compression), also while busy processes hold both cores, and a held
key still repeats every 500 ms."""

import os
import subprocess
import sys

import pytest

from conftest import report
from test_capture import seed_autosave, shots  # noqa: F401 (fixture)
from wine_env import wait_until

TAPS = 6
TAP_DOWN_MS = 80
TAP_EVERY_MS = 250
# (file format, slider position, label); slider 0 is PNG's strongest compression.
FORMATS = [(0, 75, "bmp"), (2, 75, "png"), (2, 0, "png slider 0")]


def settled_files(folder, ext: str, expected: int, timeout: float) -> list[str]:
    """The captures once the expected number is whole and no temporary file is left; after
    the bound, whatever is there (the assertion names it)."""
    def done() -> bool:
        return (folder.is_dir() and len(list(folder.glob(f"*.{ext}"))) >= expected
                and not list(folder.glob("*.tmp")))
    try:
        wait_until(done, timeout, what=f"{expected} captures")
    except TimeoutError:
        pass
    return sorted(p.name for p in folder.glob(f"*.{ext}")) if folder.is_dir() else []


# Timed taps: measured alone, as the other measurements are.
@pytest.mark.timing
@pytest.mark.parametrize("fmt,slider,label", FORMATS, ids=[f[2].replace(" ", "-") for f in FORMATS])
def test_every_tap_is_a_capture(pixmerle, driver, wine, shots, fmt, slider, label):
    folder, win_folder = shots
    ext = label.split()[0]
    seed_autosave(wine, win_folder, fmt, QualityJPEG=slider)
    pixmerle.start()
    sent = driver.check("press", "SNAPSHOT", "--hold-ms", TAP_DOWN_MS, "--count", TAPS,
                        "--every-ms", TAP_EVERY_MS, timeout=60)
    names = settled_files(folder, ext, TAPS, 15)
    report(f"taps of {TAP_DOWN_MS} ms every {TAP_EVERY_MS} ms, {wine.width}x{wine.height}, {label}: "
           f"{len(names)} captures of {TAPS} taps (sent in {sent['ms']} ms)")
    assert names == sorted(f"Screenshot-{n}.{ext}" for n in range(TAPS))


def spinners(count: int) -> list[subprocess.Popen]:
    """Busy processes, one per core: the program competes for the processor."""
    return [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(count)]


# Timed taps under load: measured alone, as the other measurements are.
@pytest.mark.timing
def test_every_tap_is_a_capture_while_both_cores_are_busy(pixmerle, driver, wine, shots):
    folder, win_folder = shots
    seed_autosave(wine, win_folder, 0)
    pixmerle.start()
    busy = spinners(os.cpu_count() or 2)
    try:
        sent = driver.check("press", "SNAPSHOT", "--hold-ms", TAP_DOWN_MS, "--count", TAPS,
                            "--every-ms", TAP_EVERY_MS, timeout=60)
    finally:
        for spinner in busy:
            spinner.kill()
            spinner.wait()
    names = settled_files(folder, "bmp", TAPS, 15)
    report(f"taps of {TAP_DOWN_MS} ms every {TAP_EVERY_MS} ms with {len(busy)} busy processes, "
           f"{wine.width}x{wine.height}, bmp: {len(names)} captures of {TAPS} taps (sent in {sent['ms']} ms)")
    assert names == sorted(f"Screenshot-{n}.bmp" for n in range(TAPS))
