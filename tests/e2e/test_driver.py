"""The test driver itself: a command that fails says what it saw."""
import json

from conftest import TRAY_CLASS


def seen(stderr: str) -> list[dict]:
    lines = [json.loads(line) for line in stderr.splitlines() if line.startswith('{"seen"')]
    assert len(lines) == 1, f"no account of the desktop on stderr: {stderr!r}"
    return lines[0]["seen"]


def test_a_failing_command_lists_the_windows_and_boxes_it_saw(pixmerle, driver):
    pixmerle.start()
    for argv, rc in ((["dialog", "--title", "No such box", "--timeout-ms", 200], 3),
                     (["control", "--class", "TForm2", "--name", "NoSuchControl", "--timeout-ms", 200], 3),
                     (["window", "--class", TRAY_CLASS, "--state", "gone", "--timeout-ms", 200], 1)):
        r = driver.run(*argv)
        assert r.rc == rc, (argv, r)
        assert "error" in r.data, (argv, r.stdout)
        assert any(w["class"] == TRAY_CLASS and w["visible"] for w in seen(r.stderr)), (argv, r.stderr)
    ok = driver.run("window", "--class", TRAY_CLASS, "--state", "visible")
    assert ok.ok and '"seen"' not in ok.stderr, "a command that succeeds prints no account"


def test_the_pointer_lands_exactly_where_asked(driver, wine):
    """Wine truncates the scaled absolute coordinates: every pixel of a row and a column across
    the screen, and the corners, is reached exactly (a drag one pixel wider hides faults)."""
    points = [(x, 7) for x in range(0, 300)] + [(11, y) for y in range(0, 300)]
    points += [(wine.width - 1, wine.height - 1), (wine.width // 2, wine.height // 2), (0, wine.height - 1)]
    for start in range(0, len(points), 150):
        r = driver.check("move", *[f"{x},{y}" for x, y in points[start:start + 150]])
        assert r["missed"] == [], r["missed"]
