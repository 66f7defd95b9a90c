#!/usr/bin/env bash
# Start-up times, each the whole process from its start to its exit, so an upper bound of the time
# to the first frame (the exit adds closing the window, the driver and the store):
#   headless  `--sim --frames 1`: set-up, the scene loaded, one game frame
#   window    `--frames 1`: the same with the window opened and its first frame drawn
# Each runs RUNS times after one warm-up on a data folder that already holds a save; the
# median, least and largest wall and CPU (user and system) times are printed, after the load
# (the wall times move with it). Without a display the window is timed on a private Xvfb (from
# the xvfb package), started once before the runs and not counted.
#
# Usage: bench/start-time.sh [BINARY] [RUNS]
set -euo pipefail
bin="${1:-build/release/monster-outpost}"
runs="${2:-20}"
. "$(dirname "$0")/window-timing-setup.sh"
python3 - "$bin" "$runs" "$dir/data" <<'PY'
import os, resource, statistics, subprocess, sys, time
binary, runs, data = sys.argv[1], int(sys.argv[2]), sys.argv[3]

def cpu():  # user and system time of the waited-for children, seconds
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime

def spread(values):
    return "median %.1f  least %.1f  largest %.1f" % (statistics.median(values), min(values),
                                                       max(values))

print("load (1, 5, 15 min): %.1f %.1f %.1f" % os.getloadavg())
for title, args in (("headless", ["--sim", "--frames", "1"]), ("window", ["--frames", "1"])):
    walls, cpus = [], []
    for run in range(runs + 1):
        start, start_cpu = time.perf_counter(), cpu()
        subprocess.run([binary, *args, "--data-dir", data], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if run > 0:  # the first is the warm-up
            walls.append((time.perf_counter() - start) * 1000.0)
            cpus.append((cpu() - start_cpu) * 1000.0)
    print("%-8s start to exit, ms: wall %s;  CPU %s  (%d runs)"
          % (title, spread(walls), spread(cpus), runs))
PY
