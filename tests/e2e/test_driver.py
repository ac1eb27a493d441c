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
