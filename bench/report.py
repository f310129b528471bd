#!/usr/bin/env python3
"""Turns the benchmarks' raw results into the figures the project watches.

  report.py frames RESULTS.json          time per frame, share of the 16 ms frame, ratio to the floor
  report.py instructions COUNTER CLASSIC_LIB_DIR OUT
                                         instructions per frame under callgrind, sdl12-compat
                                         and classic SDL 1.2.15; written to OUT and printed
  report.py check MEASURED BASELINE      fails when a case's own instructions grew by over 10%
  report.py startup REAL_RUN             start-up to the first frame shown, and peak memory
  report.py pacing REAL_RUN FRAMES       intervals between the flips of a real-time run
  report.py desktop REAL_RUN CLASSIC_LIB_DIR FRAMES
                                         the game in a window of a virtual X server: its
                                         processor share and memory at 1x, 3x and on classic SDL
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

FRAME_BUDGET_US = 16000.0
FLOOR = "floor"
FLIP = "flip"
ALLOWED_GROWTH = 1.10
COUNTED_FRAMES = 10
STARTUP_RUNS = 5
MEMORY_RUN_FRAMES = 120
LIBRARIES = ("sdl12-compat", "classic-1.2.15")
HEADLESS = {"SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"}


def headless_env(extra=None):
    env = dict(os.environ, **HEADLESS)
    env.update(extra or {})
    return env


def frames_report(results_path):
    with open(results_path) as results:
        runs = json.load(results)["benchmarks"]
    # With repetitions, the median of each case; otherwise its one run.
    times = {}
    rates = {}  # of the benchmarks that count frames a second
    for run in runs:
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        if run.get("run_type") == "iteration" and run["run_name"] in times:
            continue
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[run["time_unit"]]
        times[run["run_name"]] = run["cpu_time"] * scale
        if "frames_per_second" in run:
            rates[run["run_name"]] = run["frames_per_second"]
    floor = times.get(FLOOR)
    flip = times.get(FLIP, 0.0)
    rules = []
    print(f"{'case':<16}{'us/frame':>10}{'% of 16 ms':>12}{'x floor':>9}{'own us':>9}{'own %':>8}")
    for name, micros in times.items():
        if name.startswith("BM_"):  # a piece of the rules, not a frame
            rate = f" ({rates[name]:,.0f} frames/s)" if name in rates else ""
            rules.append(f"{name}: {micros:.2f} us{rate}")
            continue
        ratio = f"{micros / floor:.2f}" if floor else "-"
        # A frame's own work is all but its flip; a lone text has no flip.
        own = micros - flip if name not in (FLIP, "status-text") else micros
        if name == FLIP:
            own = 0.0
        print(f"{name:<16}{micros:>10.1f}{100 * micros / FRAME_BUDGET_US:>11.2f}%{ratio:>9}"
              f"{own:>9.1f}{100 * own / FRAME_BUDGET_US:>7.2f}%")
    print("own: the frame less the flip alone (the dummy display's presentation)")
    for line in rules:
        print(line)


def read_dumps(folder):
    """(case, part) -> instructions per frame, from callgrind's dumps in their order."""
    counts = {}
    dumps = [name for name in os.listdir(folder) if name.count(".") == 2]
    for name in sorted(dumps, key=lambda name: int(name.rsplit(".", 1)[1])):
        label, total = None, None
        with open(os.path.join(folder, name)) as dump:
            for line in dump:
                if line.startswith("desc: Trigger: Client Request: "):
                    label = line.split(": ", 3)[3].strip()
                elif line.startswith("totals:"):
                    total = int(line.split()[1])
        if label and total is not None:
            case, part = label.rsplit(" ", 1)
            counts[(case, part)] = total // COUNTED_FRAMES
    return counts


def count_instructions(counter, library_dir):
    with tempfile.TemporaryDirectory() as folder:
        extra = {"LD_LIBRARY_PATH": library_dir} if library_dir else {}
        subprocess.run(
            ["valgrind", "--tool=callgrind", "--collect-atstart=no", "--instr-atstart=no",
             f"--callgrind-out-file={folder}/callgrind.%p", counter, str(COUNTED_FRAMES)],
            env=headless_env(extra), check=True, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        return read_dumps(folder)


def instructions_report(counter, classic_dir, out_path):
    rows = []
    by_library = {LIBRARIES[0]: count_instructions(counter, None),
                  LIBRARIES[1]: count_instructions(counter, classic_dir)}
    cases = [case for case, part in by_library[LIBRARIES[0]] if part == "own"]
    for case in cases:
        for library in LIBRARIES:
            counts = by_library[library]
            rows.append((case, library, counts[(case, "own")], counts[(case, "presentation")]))
    with open(out_path, "w") as out:
        out.write("# Instructions per frame under callgrind (make bench-instructions): the game's\n"
                  "# own work (all but SDL_Flip) and the presentation inside SDL_Flip.\n"
                  "# case library own presentation\n")
        for row in rows:
            out.write("%s %s %d %d\n" % row)
    print(f"{'case':<16}{'library':<16}{'own':>10}{'presentation':>14}")
    for case, library, own, presentation in rows:
        print(f"{case:<16}{library:<16}{own:>10,}{presentation:>14,}")


def read_counts(path):
    counts = {}
    with open(path) as table:
        for line in table:
            if line.strip() and not line.startswith("#"):
                case, library, own, _ = line.split()
                counts[(case, library)] = int(own)
    return counts


def check(measured_path, baseline_path):
    measured, baseline = read_counts(measured_path), read_counts(baseline_path)
    failures = 0
    for key, allowed in sorted(baseline.items()):
        now = measured.get(key)
        if now is None:
            print("missing: %s on %s is no longer measured" % key)
            failures += 1
        elif now > allowed * ALLOWED_GROWTH:
            print("grown: %s on %s, %d own instructions against %d (+%.1f%%)"
                  % (*key, now, allowed, 100.0 * (now - allowed) / allowed))
            failures += 1
    for key in sorted(set(measured) - set(baseline)):
        print("new: %s on %s has no baseline yet" % key)
    if failures:
        print("bench-check: %d case(s) over the baseline by more than 10%%" % failures)
        return 1
    print("bench-check: every case within 10% of bench/instructions-baseline.txt")
    return 0


def run_lines(command):
    result = subprocess.run(command, env=headless_env(), check=True, capture_output=True,
                            text=True)
    return dict(line.split(" ", 1) for line in result.stdout.splitlines()), result.stdout


def startup(real_run):
    delays = []
    for _ in range(STARTUP_RUNS):
        started = time.time_ns()
        values, _ = run_lines([real_run, "first-frame"])
        delays.append((int(values["first_frame_ns"]) - started) / 1e6)
    print("start-up to the first frame shown (median of %d, headless): %.1f ms (target 50 ms)"
          % (STARTUP_RUNS, statistics.median(delays)))
    values, _ = run_lines([real_run, "play", str(MEMORY_RUN_FRAMES)])
    peak = int(values["peak_rss_kb"])
    own = int(values.get("anonymous_rss_kb", 0))
    print("peak resident memory of a %d-frame game, headless: %.1f MB (target 16 MB);"
          " %.1f MB of it the game's own, the rest the libraries' mapped code"
          % (MEMORY_RUN_FRAMES, peak / 1024, own / 1024))


def pacing(real_run, frames):
    _, output = run_lines([real_run, "play", str(frames)])
    intervals = sorted(int(line.split()[1]) / 1000.0 for line in output.splitlines()
                       if line.startswith("interval_us"))
    within = sum(1 for ms in intervals if 15.0 <= ms <= 18.0)

    def percentile(share):
        return intervals[min(len(intervals) - 1, int(share * len(intervals)))]

    print("pacing of %d real-time frames (%d intervals between flips):" % (frames, len(intervals)))
    print("  median %.2f ms, 1st percentile %.2f ms, 99th percentile %.2f ms"
          % (statistics.median(intervals), percentile(0.01), percentile(0.99)))
    print("  within 15-18 ms: %.1f%%" % (100.0 * within / len(intervals)))


def desktop(real_run, classic_dir, frames):
    windows = [
        ("sdl12-compat at 1x", {"SDL12COMPAT_WINDOW_SCALING": "1"}),
        ("sdl12-compat at 3x", {"SDL12COMPAT_WINDOW_SCALING": "3",
                                "SDL12COMPAT_SCALE_METHOD": "nearest"}),
        ("classic SDL 1.2.15 at 1x", {"LD_LIBRARY_PATH": classic_dir}),
    ]
    print("the game's own process in a window of xvfb-run, %d real-time frames:" % frames)
    for label, settings in windows:
        env = dict(os.environ, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy", **settings)
        result = subprocess.run(
            ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", real_run, "play", str(frames)],
            env=env, check=True, capture_output=True, text=True)
        values = dict(line.split(" ", 1) for line in result.stdout.splitlines())
        share = 100.0 * int(values["processor_us"]) / int(values["wall_us"])
        print("  %-26s %5.1f%% of one core, peak resident memory %.1f MB"
              % (label, share, int(values["peak_rss_kb"]) / 1024))


def main(args):
    commands = {
        "frames": lambda: frames_report(args[1]),
        "instructions": lambda: instructions_report(args[1], args[2], args[3]),
        "check": lambda: check(args[1], args[2]),
        "startup": lambda: startup(args[1]),
        "pacing": lambda: pacing(args[1], int(args[2])),
        "desktop": lambda: desktop(args[1], args[2], int(args[3])),
    }
    if not args or args[0] not in commands:
        print(__doc__)
        return 2
    return commands[args[0]]() or 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
