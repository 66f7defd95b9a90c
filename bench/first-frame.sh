#!/usr/bin/env bash
# The window's first frame: when it is on screen after the process started, and where the wait
# goes. A small library preloaded into the programs (first-frame-stamps.c, built here with cc)
# stamps the start of each program and GLFW's start, the window's opening and the first swap;
# each of RUNS runs (after one warm-up) draws one frame on a data folder holding a save. Prints
# the median, least and largest of each stamp, in milliseconds after the start, and the load.
# Without a display the window opens on a private Xvfb, started once and not counted.
#
# Usage: bench/first-frame.sh [BINARY] [RUNS]
set -euo pipefail
bin="${1:-build/release/monster-outpost}"
runs="${2:-20}"
here="$(cd "$(dirname "$0")" && pwd)"
. "$(dirname "$0")/window-timing-setup.sh"
cc -O2 -shared -fPIC "$here/first-frame-stamps.c" -o "$dir/stamps.so" -ldl
python3 - "$bin" "$runs" "$dir/data" "$dir/stamps.so" <<'PY'
import os, statistics, subprocess, sys, time
binary, runs, data, stamps = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
print("load (1, 5, 15 min): %.1f %.1f %.1f" % os.getloadavg())
table = {}
for run in range(runs + 1):
    env = dict(os.environ, LD_PRELOAD=stamps)
    env["MO_LAUNCHED_NS"] = str(time.time_ns())
    done = subprocess.run([binary, "--frames", "1", "--data-dir", data], env=env, check=True,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if run == 0:
        continue  # the warm-up
    programs = 0
    for line in done.stderr.splitlines():
        parts = line.split()
        if len(parts) != 3 or parts[0] != "first-frame":
            continue
        name = parts[1]
        if name == "program":
            programs += 1
            name = "launcher" if programs == 1 else "window program"
        table.setdefault(name, []).append(float(parts[2]))
order = ["launcher", "window program", "glfwInit", "glfwInit-done", "window", "window-done",
         "swap", "swap-done"]
for name in order:
    values = table.get(name, [])
    if values:
        print("%-15s median %6.1f  least %6.1f  largest %6.1f  (%d runs)"
              % (name, statistics.median(values), min(values), max(values), len(values)))
print("first frame on screen: the median of swap-done")
PY
