#!/usr/bin/env python3
"""Start-up, idle and memory figures of the game in a window under Xvfb (./dev perf).

Each case starts the game on its own copy of a returning player's data folder and times, from
the moment the process is spawned, the log lines that mark each step (stderr is read as it is
written): the window made ("renderer: ..."), the first frame shown, the screen ready (the menu
opened; on the board the game started, so cards can be turned) and at rest (the first frame
after that on which the loop has nothing to do). It then waits a moment, measures the CPU time
of every thread and their wake-ups over the idle span, and reads the peak resident set
(VmHWM). Figures are medians over the runs.
"""

import argparse
import os
import queue
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

CASES = [
    # name, arguments, the line that says the screen is ready
    ("menu (default start)", [], r"^screen: Menu$"),
    ("72-card board (deep link)",
     ["--screen", "Progresivo", "--param", "t_juego=rapido", "--param", "tema=c_animales", "--param", "nivel=12"],
     r"Juego nuevo iniciado"),
]

# The first run's prompts answered once, so that every measured run is a returning player's.
FIRST_RUN = """until-screen FirstOpen 5
frames 2
tap MainCanvas/SafeArea/Contenido/Caja/BotonNoAcepto
until-screen Splash 5
wait 3
tap ConsentForm/Formulario/Caja/Pagina1/BotonAceptarTodo
wait 4
"""

MARKS = [("window", r"\] renderer: "), ("first paint", r"\] first frame shown$")]


def start_xvfb(width, height):
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    with os.fdopen(read, "rb") as f:
        while not number.endswith(b"\n"):
            chunk = f.read(1)
            if not chunk:
                xvfb.kill()
                sys.exit("perf: Xvfb did not start")
            number += chunk
    return xvfb, ":" + number.decode().strip()


def tasks(pid):
    """Per thread: (name, nanoseconds on a CPU, context switches) from /proc. The main thread is
    called "main"; a thread that never named itself carries the program's name."""
    out = {}
    base = f"/proc/{pid}/task"
    for tid in os.listdir(base):
        try:
            with open(f"{base}/{tid}/comm") as f:
                name = "main" if tid == str(pid) else f.read().strip()
            with open(f"{base}/{tid}/schedstat") as f:
                ns = int(f.read().split()[0])
            switches = 0
            with open(f"{base}/{tid}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
            out[tid] = (name, ns, switches)
        except (FileNotFoundError, ProcessLookupError, IndexError, ValueError):
            pass
    return out


def idle_figures(before, after, seconds):
    """CPU share of one core and wake-ups per second over the span, for all threads together
    and per thread name (threads of one name, such as a pool's, added up)."""
    per_name = {}
    for tid in before.keys() & after.keys():
        name = after[tid][0]
        cpu, wakes, count = per_name.get(name, (0.0, 0.0, 0))
        per_name[name] = (cpu + 100.0 * (after[tid][1] - before[tid][1]) / 1e9 / seconds,
                          wakes + (after[tid][2] - before[tid][2]) / seconds, count + 1)
    total = (sum(v[0] for v in per_name.values()), sum(v[1] for v in per_name.values()))
    return total, per_name


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def run_case(exe, args, ready_pattern, data, display, idle_seconds, settle_seconds):
    env = dict(os.environ, DISPLAY=display)
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    t0 = time.monotonic()
    game = subprocess.Popen([exe, "--data-dir", data, *args], env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, bufsize=1)
    lines = queue.Queue()

    def read():
        for line in game.stdout:
            lines.put((time.monotonic() - t0, line.rstrip("\n")))
        lines.put(None)

    threading.Thread(target=read, daemon=True).start()
    marks = {}
    ready = re.compile(ready_pattern)
    log = []

    def take(entry):
        at, line = entry
        log.append(line)
        for name, pattern in MARKS:
            if name not in marks and re.search(pattern, line):
                marks[name] = at
        if "ready" not in marks and ready.search(line):
            marks["ready"] = at
        if "ready" in marks and "at rest" not in marks and re.search(r"\] at rest: ", line):
            marks["at rest"] = at

    def follow(done, seconds):
        """Takes the game's lines until done() holds, the time is up or its output ends."""
        deadline = time.monotonic() + seconds
        while not done() and time.monotonic() < deadline:
            try:
                entry = lines.get(timeout=0.05)
            except queue.Empty:
                continue
            if entry is None:
                return
            take(entry)

    follow(lambda: "ready" in marks, 60)
    if "ready" in marks:
        follow(lambda: "at rest" in marks, 10)
    result = dict(marks)
    if "ready" in marks and game.poll() is None:
        time.sleep(settle_seconds)
        before = tasks(game.pid)
        time.sleep(idle_seconds)
        after = tasks(game.pid)
        (result["idle cpu"], result["wake-ups"]), result["threads"] = idle_figures(before, after, idle_seconds)
        result["peak"] = peak_kib(game.pid) / 1024.0
    if game.poll() is None:
        game.send_signal(signal.SIGTERM)
        try:
            game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
    follow(lambda: False, 5)  # what was still in the pipe, to its end
    if "ready" not in result:
        sys.stderr.write("perf: the screen was never ready; the game said:\n" + "\n".join(log[-40:]) + "\n")
    return result


def print_threads(runs, columns):
    """One row per thread name, its idle CPU and wake-ups (medians; a run without it counts 0)
    in the columns of the totals, busiest first."""
    names = {name for run in runs for name in run}
    rows = []
    for name in names:
        cpu = statistics.median(run[name][0] if name in run else 0.0 for run in runs)
        wakes = statistics.median(run[name][1] if name in run else 0.0 for run in runs)
        count = max(run[name][2] for run in runs if name in run)
        rows.append((cpu, wakes, f"  {name}" + (f" (x{count})" if count > 1 else "")))
    pad = "".join(f"{'':>14}" for _ in range(columns - 3))
    for cpu, wakes, label in sorted(rows, key=lambda r: (-r[0], -r[1], r[2])):
        print(f"{label:28}{pad}{cpu:>14.2f}{wakes:>14.2f}", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("exe")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--idle", type=float, default=20, help="seconds of idle CPU measurement")
    parser.add_argument("--settle", type=float, default=2, help="seconds between at rest and the idle span")
    parser.add_argument("--only", help="run only the cases whose name contains this")
    parser.add_argument("--threads", action="store_true",
                        help="under each case, its idle CPU and wake-ups per thread")
    opts = parser.parse_args()
    exe = os.path.abspath(opts.exe)
    work = tempfile.mkdtemp(prefix="gemelas-perf-")
    xvfb, display = start_xvfb(720, 1280)
    try:
        base = os.path.join(work, "base")
        script = os.path.join(work, "first-run.txt")
        with open(script, "w") as f:
            f.write(FIRST_RUN)
        subprocess.run([exe, "--headless", "--data-dir", base, "--seed", "1", "--script", script],
                       env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        columns = ["window", "first paint", "ready", "at rest", "idle cpu", "wake-ups", "peak"]
        units = {"idle cpu": "%", "wake-ups": "/s", "peak": "MiB"}
        print(f"perf: {opts.runs} run(s) per case, Xvfb {display} 720x1280, idle over {opts.idle:g} s; times in "
              "seconds from the process start (medians)")
        print(f"{'case':28}" + "".join(f"{c + (' ' + units[c] if c in units else ''):>14}" for c in columns))
        for name, args, ready in CASES:
            if opts.only and opts.only not in name:
                continue
            results = []
            for i in range(opts.runs):
                data = os.path.join(work, f"run-{len(results)}-{i}")
                shutil.copytree(base, data)
                results.append(run_case(exe, args, ready, data, display, opts.idle, opts.settle))
                shutil.rmtree(data, ignore_errors=True)
            row = f"{name:28}"
            for c in columns:
                values = [r[c] for r in results if c in r]
                if not values:
                    row += f"{'-':>14}"
                    continue
                digits = 1 if c == "peak" else 2 if c in ("idle cpu", "wake-ups") else 3
                row += f"{statistics.median(values):>14.{digits}f}"
            print(row, flush=True)
            if opts.threads:
                print_threads([r["threads"] for r in results if "threads" in r], len(columns))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
