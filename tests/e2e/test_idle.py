"""What the resident program costs while nothing happens: processor time against a program that
only waits in its message loop and against a bare 1 ms key poll, measured in the same run; the
tray icon kept without re-adding it; and the memory a burst of PNG captures holds and then gives
back."""
from __future__ import annotations

import os
import signal
import statistics
import time
from pathlib import Path

import pytest

from conftest import BUILD, TRAY_CLASS, report
from test_capture import seed_autosave
from wine_env import cpu_ticks, prefix_processes, status_kb, wait_until

BAREPOLL_EXE = Path(os.environ.get("BAREPOLL_EXE", BUILD / "barepoll.exe"))
IDLELOOP_EXE = Path(os.environ.get("IDLELOOP_EXE", BUILD / "idleloop.exe"))
HZ = 100  # USER_HZ: the unit of /proc/<pid>/stat times on Linux
WINDOW_S = float(os.environ.get("PIXMERLE_IDLE_WINDOW_S", "20"))
SETTLE_S = 10
ROUNDS = 3
# Targets: the program's own time within 1.2x the idle program's over the same rounds, give
# or take one tick of the kernel's count (a process charged for an instant may show one); and
# everything together below 5 % of one core.
MAX_RATIO = 1.2
SLACK_TICKS = 1
MAX_PERCENT = 5.0


def busy_ticks(pids: list[int], seconds: float) -> tuple[dict[int, int], float]:
    before = {p: cpu_ticks(p) for p in pids}
    t0 = time.monotonic()
    time.sleep(seconds)  # the measurement window itself, not a wait for a condition
    elapsed = time.monotonic() - t0
    return {p: cpu_ticks(p) - before[p] for p in pids}, elapsed


@pytest.mark.timing
def test_idle_cost_is_that_of_waiting(pixmerle, driver, wine):
    """The three programs run side by side; each measurement window lets one of them run and
    keeps the others stopped (SIGSTOP), in rounds of rotating order, so the machine's load of
    the moment falls on all alike. Processor ticks (10 ms each) per window; the wineserver's
    share is what it spent while that program ran."""
    program = pixmerle.start()
    idle = wine.start_program(IDLELOOP_EXE)
    bare = wine.start_program(BAREPOLL_EXE)
    driver.window(window_class="IdleLoop", timeout_ms=30000)
    driver.window(window_class="BarePoll", timeout_ms=30000)
    shared = {pid: name.removesuffix(".exe") for pid, name in prefix_processes(wine.prefix).items()
              if name.startswith(("wineserver", "explorer"))}
    variants = {"pixmerle": program.pid, "idle program": idle.pid, "bare poll": bare.pid}
    rows: dict[str, list[dict[str, int]]] = {v: [] for v in variants}
    elapsed_s: list[float] = []
    try:
        for pid in (idle.pid, bare.pid):
            os.kill(pid, signal.SIGSTOP)
        time.sleep(SETTLE_S)  # start-up done: the program comes to rest
        os.kill(program.pid, signal.SIGSTOP)

        def measure(variant: str):
            pid = variants[variant]
            os.kill(pid, signal.SIGCONT)
            try:
                t, elapsed = busy_ticks([pid, *shared], WINDOW_S)
            finally:
                os.kill(pid, signal.SIGSTOP)
            row = {"program": t[pid], **{name: t[q] for q, name in shared.items()}}
            row["all"] = sum(row.values())
            rows[variant].append(row)
            elapsed_s.append(elapsed)

        order = list(variants)
        for n in range(ROUNDS):
            for variant in order[n % len(order):] + order[:n % len(order)]:
                measure(variant)
        assert program.running(), f"pixmerle.exe ended while idle, exit code {program.proc.returncode}"
    finally:
        for pid in variants.values():
            os.kill(pid, signal.SIGCONT)
        bare.kill()
        idle.kill()

    columns = ["program", *shared.values(), "all"]
    window = statistics.mean(elapsed_s)
    total = {v: {c: sum(r[c] for r in rows[v]) for c in columns} for v in variants}
    report(f"idle processor ticks (10 ms each), {ROUNDS} rounds of {window:.1f} s after {SETTLE_S} s settling, "
           f"sums over the rounds (% of one core):")
    report("  | variant | " + " | ".join(columns) + " |")
    for variant in variants:
        t = total[variant]
        report(f"  | {variant} | " + " | ".join(
            f"{t[c]} ({100.0 * t[c] / HZ / (window * ROUNDS):.2f})" for c in columns) + " |")
    for variant in variants:
        report(f"  {variant} rounds (program, all): " + ", ".join(f"{r['program']}, {r['all']}" for r in rows[variant]))
    own, floor = total["pixmerle"]["program"], total["idle program"]["program"]
    percent = 100.0 * total["pixmerle"]["all"] / HZ / (window * ROUNDS)
    report(f"idle cost: pixmerle {own} ticks of its own against the idle program's {floor} "
           f"(target <= {MAX_RATIO}x + {SLACK_TICKS}); with the wineserver {total['pixmerle']['all']} ticks "
           f"= {percent:.2f} % of a core, the bare poll {total['bare poll']['all']}")
    assert own <= MAX_RATIO * floor + SLACK_TICKS, f"idle pixmerle costs {own} ticks, the idle program {floor}: {rows}"
    assert percent < MAX_PERCENT, f"idle pixmerle costs {percent:.1f}% of a core: {rows}"


def test_tray_icon_is_back_after_the_shell_lost_it_and_after_the_style_change(pixmerle, driver):
    pixmerle.start()
    tray_visible = ("window", "--class", TRAY_CLASS, "--state", "visible")
    driver.check("traydelete", "--class", "TForm2")
    driver.check("window", "--class", TRAY_CLASS, "--visible", "--state", "gone", "--timeout-ms", 10000)
    # Not re-added on every tick any more: only the shell's notice brings it back.
    assert not driver.run(*tray_visible, "--timeout-ms", 1000).ok
    driver.check("post", "--class", "TForm2", "--msg", "TaskbarCreated")
    driver.check(*tray_visible, "--timeout-ms", 10000)

    driver.press("SHIFT,SNAPSHOT")
    driver.window(window_class="TForm2", state="visible")
    driver.check("click", "--class", "TForm2", "--name", "CheckBox5")  # "Stay on top main window"
    driver.check("control", "--class", "TForm2", "--name", "CheckBox5", "--state", "checked")
    driver.check(*tray_visible, "--timeout-ms", 10000)
    driver.check("traydelete", "--class", "TForm2")  # the icon is the program's, on its window


@pytest.mark.timing
def test_png_burst_memory_is_given_back(pixmerle, driver, wine):
    """Ten PNG captures in a row, then nothing: the writer keeps its memory for the burst and
    releases it once no save has come for 10 s."""
    folder = wine.root / f"burst-{time.monotonic_ns()}"
    seed_autosave(wine, wine.windows_path(folder), 2)
    program = pixmerle.start()
    idle_kb = status_kb(program.pid, "VmRSS")
    for n in range(1, 11):
        # Held until the file is whole: a short press can fall into the previous save (the
        # program polls the key), and the next press must not come while a save runs.
        with driver.holding("SNAPSHOT"):
            wait_until(lambda: len(list(folder.glob("*.png"))) >= n and not list(folder.glob("*.tmp")),
                       20, what=f"capture {n}")
    last = time.monotonic()
    burst_kb = status_kb(program.pid, "VmRSS")
    peak_kb = status_kb(program.pid, "VmHWM")
    time.sleep(max(0.0, last + 15 - time.monotonic()))  # the figure asked for: 15 s after
    later_kb = status_kb(program.pid, "VmRSS")
    filtered_kb = (wine.width * 3 + 1) * wine.height // 1024
    report(f"working set of pixmerle.exe, {wine.width}x{wine.height} PNG: idle {idle_kb / 1024:.1f} MB, "
           f"after ten captures {burst_kb / 1024:.1f} MB (peak {peak_kb / 1024:.1f} MB), "
           f"15 s after the last {later_kb / 1024:.1f} MB")
    assert later_kb < idle_kb + filtered_kb // 2, "the PNG workspace was not given back"
