"""Desktops with two monitors: a 1024 x 768 monitor right of, left of (negative x) and above
(negative y) a 1280 x 1024 primary, each on its own X display and Wine prefix (the layout is read
when the Wine server starts). Print Screen takes the primary display only, Alt + Print Screen a
window on the other monitor, the selection window covers the primary display, and a stored
window place is kept where a monitor shows all of it. A single 640 x 480 monitor then shows
what happens to stored places that no monitor, or only part of one, shows.

Under Wine there are no invisible window borders, and DwmGetWindowAttribute fails (E_NOTIMPL):
Alt + Print Screen takes the window rectangle here; the report line records what the DWM said."""
import tempfile
from pathlib import Path

import pytest
from PIL import Image, ImageChops

from conftest import ARTIFACTS, PIXDRIVER_EXE, Pixmerle, open_desktop, report
from test_selection import paint_root_pattern
from wine_env import SETTINGS_KEY, Driver, WineEnv, image_readable, session_root, wait_until

pytestmark = pytest.mark.long

PRIMARY = (1280, 1024, 0, 0)
# The second monitor by its place beside the primary; (width, height, left, top) in Windows
# coordinates.
LAYOUTS = {
    "right": (PRIMARY, (1024, 768, 1280, 0)),
    "left": (PRIMARY, (1024, 768, -1024, 0)),
    "above": (PRIMARY, (1024, 768, 0, -768)),
}
SMALL = ((640, 480, 0, 0),)
BMP = 0  # GraphicsFormat index


def make_desk(name: str, monitors: tuple):
    env = WineEnv(session_root(f"pixmerle-{name}-"), ARTIFACTS / f"monitors-{name}",
                  width=monitors[0][0], height=monitors[0][1], monitors=monitors)
    open_desktop(env)
    return env


# Each layout's tests on one worker, which starts that layout's display and prefix once.
@pytest.fixture(scope="module", params=[pytest.param(n, marks=pytest.mark.xdist_group(f"monitors-{n}"))
                                        for n in LAYOUTS])
def desk(request):
    """A display and prefix with the layout, for all the tests of that layout."""
    env = make_desk(request.param, LAYOUTS[request.param])
    try:
        yield request.param, env, Driver(env, PIXDRIVER_EXE)
    finally:
        env.stop()


@pytest.fixture
def program(desk):
    name, env, driver = desk
    env.reg_clean()
    app = Pixmerle(env, driver)
    try:
        yield name, env, driver, app
    finally:
        driver.release_all()
        app.stop()


def x_picture(env: WineEnv, tag: str) -> Image.Image:
    """The X screen's picture (the whole bounding box of the monitors)."""
    with Image.open(env.screenshot(tag)) as shot:
        return shot.convert("RGB")


def x_box(env: WineEnv, left: int, top: int, right: int, bottom: int) -> tuple:
    """A rectangle in Windows coordinates as a box of the X screen's picture."""
    x, y = env.origin
    return left + x, top + y, right + x, bottom + y


def seed_autosave(env: WineEnv, folder: Path, **extra):
    env.reg_set(SETTINGS_KEY, {"AutosaveEnabled": 1, "AutosaveDir": env.windows_path(folder),
                               "GraphicsFormat": BMP, "FileNameFormat": 2, "Name": "shot-",
                               "ScreenshotNumber": 0, "Rename": 0, "AutosaveBeep": 0, **extra})


def written(path: Path) -> Image.Image:
    wait_until(lambda: path.exists() and image_readable(path), 30, what=str(path))
    with Image.open(path) as picture:
        return picture.convert("RGB")


def same(a: Image.Image, b: Image.Image, what: str):
    assert a.size == b.size, f"{what}: {a.size} != {b.size}"
    assert ImageChops.difference(a, b).getbbox() is None, f"{what}: the pixels differ"


def test_the_monitors_are_as_declared(desk):
    name, env, driver = desk
    monitors = driver.check("monitors")["monitors"]
    rects = sorted(tuple(m["rect"]) for m in monitors)
    want = sorted((left, top, left + w, top + h) for w, h, left, top in LAYOUTS[name])
    assert rects == want, f"{name}: {monitors}"
    assert [m["rect"] for m in monitors if m["primary"]] == [[0, 0, 1280, 1024]]


def test_print_screen_takes_exactly_the_primary_display(program):
    name, env, driver, app = program
    paint_root_pattern(env)  # the other monitor shows the weave too: a stray column would show
    folder = Path(tempfile.mkdtemp(prefix="prtsc-", dir=env.root))
    seed_autosave(env, folder)
    app.start()
    with driver.holding("SNAPSHOT"):
        wait_until(lambda: (folder / "shot-0.bmp").exists(), 30, what="the capture")
    screen = x_picture(env, f"{name}-print-screen")
    same(written(folder / "shot-0.bmp"), screen.crop(x_box(env, 0, 0, 1280, 1024)), f"{name}: Print Screen")
    report(f"monitors {name}: Print Screen = the primary display's 1280 x 1024 pixels")


def test_a_window_on_the_other_monitor_opens_there_and_alt_print_screen_takes_it(program):
    name, env, driver, app = program
    _, (w, h, left, top) = LAYOUTS[name]
    place = (left + 100, top + 60)
    folder = Path(tempfile.mkdtemp(prefix="window-", dir=env.root))
    seed_autosave(env, folder, Coordinates=1, Left=place[0] & 0xFFFFFFFF, Top=place[1] & 0xFFFFFFFF)
    app.start()
    driver.press("SHIFT,SNAPSHOT")
    main = driver.window(window_class="TForm2", pid=app.winpid, state="visible")
    assert main["rect"][:2] == list(place), f"{name}: the window opened at {main['rect']}"
    # Wine lets any window take the foreground; a click on its caption settles it.
    if driver.run("window", "--hwnd", main["hwnd"], "--state", "foreground", "--timeout-ms", 2000).rc != 0:
        driver.check("mouseclick", f"{place[0] + 60},{place[1] + 8}")
    main = driver.window(hwnd=main["hwnd"], state="foreground")
    frame = driver.check("frame", "--hwnd", main["hwnd"])

    with driver.holding("MENU,SNAPSHOT"):
        wait_until(lambda: (folder / "shot-0.bmp").exists(), 30, what="the window capture")
    screen = x_picture(env, f"{name}-window")
    same(written(folder / "shot-0.bmp"), screen.crop(x_box(env, *main["rect"])), f"{name}: Alt + Print Screen")
    report(f"monitors {name}: window at {main['rect']} captured; DwmGetWindowAttribute under Wine: "
           f"dwmapi {frame['dwmapi']}, hresult {frame.get('hresult')}, frame {frame.get('frame')}, "
           f"window {frame['window']}")


def test_the_selection_covers_the_primary_display_and_enter_crops_the_dragged_area(program):
    name, env, driver, app = program
    paint_root_pattern(env)
    folder = Path(tempfile.mkdtemp(prefix="area-", dir=env.root))
    seed_autosave(env, folder)
    app.start()
    before = x_picture(env, f"{name}-selection-before")
    with driver.holding("CONTROL,SNAPSHOT"):
        window = driver.window(window_class="TForm3", pid=app.winpid, state="visible")
    assert window["rect"] == [0, 0, 1280, 1024], f"{name}: {window['rect']}"
    # Under Wine the foreground is always granted, so the foreground lock that Windows applies
    # to a window opened by a polled key cannot show here (the unit tests refuse it).
    driver.check("drag", "--from", "1000,700", "--to", "1270,1010")
    with driver.holding("RETURN"):
        driver.window(window_class="TForm3", pid=app.winpid, state="hidden")
    same(written(folder / "shot-0.bmp"), before.crop(x_box(env, 1000, 700, 1270, 1010)), f"{name}: the area")


@pytest.fixture(scope="module")
def small_desk():
    env = make_desk("small", SMALL)
    try:
        yield env, Driver(env, PIXDRIVER_EXE)
    finally:
        env.stop()


# Stored places on one 640 x 480 monitor: gone monitors, a smaller screen.
PLACES = [
    # The place on the other monitor of each layout: that monitor is gone.
    ("right monitor gone", (1380, 60), "centred"),
    ("left monitor gone", (-924, 60), "centred"),
    ("above monitor gone", (100, -708), "centred"),
    # Made on 1280 x 1024: the buttons lie off this screen.
    ("partly off the smaller screen", (600, 500 - 100), "inside"),
    ("partly off to the left and up", (-200, -50), "inside"),
    ("wholly on it", (10, 20), "kept"),
]


@pytest.mark.xdist_group("monitors-small")
@pytest.mark.parametrize("case,place,expect", PLACES, ids=[p[0] for p in PLACES])
def test_a_stored_place_no_monitor_shows_wholly_is_brought_onto_the_work_area(small_desk, case, place, expect):
    env, driver = small_desk
    env.reg_clean()
    env.reg_set(SETTINGS_KEY, {"Coordinates": 1, "Left": place[0] & 0xFFFFFFFF, "Top": place[1] & 0xFFFFFFFF})
    app = Pixmerle(env, driver)
    try:
        app.start()
        driver.press("SHIFT,SNAPSHOT")
        main = driver.window(window_class="TForm2", pid=app.winpid, state="visible")
        left, top, right, bottom = main["rect"]
        work = driver.check("screen")["workarea"]
        if expect == "kept":
            assert (left, top) == place
        elif expect == "centred":
            assert (left, top) == (work[0] + (work[2] - work[0] - (right - left)) // 2,
                                   work[1] + (work[3] - work[1] - (bottom - top)) // 2)
        else:
            assert work[0] <= left and work[1] <= top and right <= work[2] and bottom <= work[3], \
                f"{main['rect']} is not inside the work area {work}"
        env.screenshot(f"small-{case.replace(' ', '-')}")
    finally:
        driver.release_all()
        app.stop()
    report(f"monitors small 640 x 480: {case}, stored {place} -> {main['rect'][:2]} ({expect})")
