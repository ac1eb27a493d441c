"""What the resident program costs while nothing happens: CPU against a bare 1 ms key poll
measured in the same run, the tray icon kept without re-adding it, and the memory a burst of
PNG captures holds and then gives back."""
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
HZ = 100  # USER_HZ: the unit of /proc/<pid>/stat times on Linux
WINDOW_S = float(os.environ.get("PIXMERLE_IDLE_WINDOW_S", "20"))
SETTLE_S = 10
# Targets: all together within 1.3x of the bare poll, and below 5 % of one core.
MAX_RATIO = 1.3
MAX_PERCENT = 5.0
ROUNDS, MORE_ROUNDS = 3, 2


def busy_percent(pids: list[int], seconds: float) -> dict[int, float]:
    before = {p: cpu_ticks(p) for p in pids}
    t0 = time.monotonic()
    time.sleep(seconds)  # the measurement window itself, not a wait for a condition
    elapsed = time.monotonic() - t0
    return {p: 100.0 * (cpu_ticks(p) - before[p]) / HZ / elapsed for p in pids}


@pytest.mark.timing
def test_idle_cost_is_the_floor_of_the_poll(pixmerle, driver, wine):
    """Both programs run side by side; each measurement window lets one of them run and keeps
    the other stopped (SIGSTOP), in interleaved rounds (A B, B A, A B …), so the machine's load
    of the moment falls on both alike. Medians over the rounds."""
    program = pixmerle.start()
    bare = wine.start_program(BAREPOLL_EXE)
    driver.window(window_class="BarePoll", timeout_ms=30000)
    shared = {pid: name.removesuffix(".exe") for pid, name in prefix_processes(wine.prefix).items()
              if name.startswith(("wineserver", "explorer"))}
    variants = {"pixmerle": program.pid, "bare poll": bare.pid}
    rows: dict[str, list[dict[str, float]]] = {v: [] for v in variants}
    try:
        os.kill(bare.pid, signal.SIGSTOP)
        time.sleep(SETTLE_S)  # start-up done: both programs come to rest
        os.kill(program.pid, signal.SIGSTOP)

        def measure(variant: str):
            pid = variants[variant]
            os.kill(pid, signal.SIGCONT)
            try:
                p = busy_percent([pid, *shared], WINDOW_S)
            finally:
                os.kill(pid, signal.SIGSTOP)
            row = {"program": p[pid], **{name: p[q] for q, name in shared.items()}}
            row["all"] = sum(row.values())
            rows[variant].append(row)

        def medians(variant: str) -> dict[str, float]:
            return {k: statistics.median(r[k] for r in rows[variant]) for k in rows[variant][0]}

        def verdict() -> tuple[float, float]:
            a, b = medians("pixmerle")["all"], medians("bare poll")["all"]
            return a, a / b if b > 0 else float("inf")

        order = list(variants)
        for n in range(ROUNDS + MORE_ROUNDS):
            if n == ROUNDS:
                total, ratio = verdict()
                if ratio <= MAX_RATIO and total < MAX_PERCENT:
                    break  # a near miss gets two more rounds: the median of five decides
            for variant in (order if n % 2 == 0 else order[::-1]):
                measure(variant)
        assert program.running(), f"pixmerle.exe ended while idle, exit code {program.proc.returncode}"
    finally:
        for pid in variants.values():
            os.kill(pid, signal.SIGCONT)
        bare.kill()

    columns = ["program", *shared.values(), "all"]
    report(f"idle CPU, % of one core, {len(rows['pixmerle'])} interleaved rounds of {WINDOW_S:.0f} s "
           f"after {SETTLE_S} s settling, medians:")
    report("  | variant | " + " | ".join(columns) + " |")
    for variant in variants:
        m = medians(variant)
        report(f"  | {variant} | " + " | ".join(f"{m[c]:.1f}" for c in columns) + " |")
    for variant in variants:
        report(f"  {variant} rounds (all): " + ", ".join(f"{r['all']:.1f}" for r in rows[variant]))
    total, ratio = verdict()
    report(f"idle cost: pixmerle {total:.1f}% = {ratio:.2f}x the bare poll "
           f"(targets <= {MAX_RATIO}x, < {MAX_PERCENT}%)")
    assert ratio <= MAX_RATIO, f"idle pixmerle costs {ratio:.2f}x a bare 1 ms poll: {rows}"
    assert total < MAX_PERCENT, f"idle pixmerle costs {total:.1f}% of a core: {rows}"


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
