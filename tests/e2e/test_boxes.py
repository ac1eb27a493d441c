"""The program's boxes under Wine: a report that names a long path stays within the screen (the
system wraps only at blanks, and such a box was 1620 px wide on a 1280 px screen)."""
from test_capture import ERROR_CAPTION, seed_autosave


def test_a_save_error_for_a_long_path_fits_the_screen(pixmerle, driver, wine):
    # A drive that does not exist: the save fails at once, naming the whole path.
    parts = ["Q:"] + [f"folder-{i:02d}-with-a-long-name" for i in range(8)]
    folder = "\\".join(parts)
    seed_autosave(wine, folder, 2)
    pixmerle.start()
    driver.press("SNAPSHOT")
    box = driver.check("dialog", "--title", ERROR_CAPTION, "--timeout-ms", 20000)
    left, _, right, _ = box["rect"]
    assert 0 <= left and right <= wine.width, box["rect"]
    # Only line breaks were added, at the path's separators.
    assert folder + ":" in box["message"].replace("\r", "").replace("\n", ""), box["message"]
    assert any(line.endswith("\\") for line in box["message"].splitlines()), box["message"]
    wine.screenshot("long-path-error-box")
    driver.check("dialog", "--title", ERROR_CAPTION, "--button", "OK")
