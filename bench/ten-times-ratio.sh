#!/usr/bin/env bash
# How the fight frame's wall clock grows with ten times the entities: runs the two fight
# benchmarks RUNS times (each run measures both sizes, three repetitions each, one after the
# other, so the two see the same machine), then prints the least and the median time per frame
# of each size and the two ratios, with the load before and after. On a shared machine the
# figures move with the neighbours' work; the least of many runs is the quietest moment.
#
# Usage: bench/ten-times-ratio.sh [BENCH_BINARY] [RUNS]
set -euo pipefail
bin="${1:-build/release/mo_bench}"
runs="${2:-5}"
python3 - "$bin" "$runs" <<'PY'
import json, os, statistics, subprocess, sys, tempfile
binary, runs = sys.argv[1], int(sys.argv[2])
report = os.path.join(tempfile.mkdtemp(), "fight.json")
print("load before (1, 5, 15 min): %.1f %.1f %.1f" % os.getloadavg(), flush=True)
times = {"BM_FightFrame": [], "BM_FightFrameTenTimes": []}
for _ in range(runs):
    # The game's log shares stdout with the console report: the figures are read from a file.
    subprocess.run([binary, "--benchmark_filter=^BM_FightFrame(TenTimes)?/",
                    "--benchmark_out_format=json", "--benchmark_out=" + report],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(report) as f:
        benchmarks = json.load(f)["benchmarks"]
    for b in benchmarks:
        if b.get("run_type") != "iteration":
            continue
        name = b["run_name"].split("/")[0]
        if name in times:
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
            times[name].append(b["real_time"] * scale)
small, big = times["BM_FightFrame"], times["BM_FightFrameTenTimes"]
for label, t in (("fight frame", small), ("ten times", big)):
    print("%-12s least %8.1f us  median %8.1f us  (%d repetitions)"
          % (label, min(t), statistics.median(t), len(t)))
print("ratio of the least %.1f, of the medians %.1f"
      % (min(big) / min(small), statistics.median(big) / statistics.median(small)))
print("load after (1, 5, 15 min): %.1f %.1f %.1f" % os.getloadavg())
PY
