#!/usr/bin/env bash
# The save-stall scenario: the hero walks the playground through its heaps of money and badges
# onto the base's upgrade spot and pays into it item by item, each take a save of the store (a
# commit of the SQLite file in the data folder), headless at 60 frames a second. Every run starts
# from a fresh data folder, so the store is created, written and reopened as in play. The time of
# every game frame (`Tick`, which holds every save) is collected over the runs and its
# distribution printed: a save that waits for the disk shows as a long frame.
#
# Usage: bench/save-stall.sh [BINARY] [RUNS] [DATA_PARENT]
#   BINARY       the game (default build/release/monster-outpost)
#   RUNS         runs of the walk (default 10)
#   DATA_PARENT  where the data folders are made (default: a new folder in the working folder,
#                so the store lives on the disk that saves go to, not in a memory file system)
set -euo pipefail
bin="${1:-build/release/monster-outpost}"
runs="${2:-10}"
parent="${3:-.}"
dir=$(mktemp -d "$parent/save-stall.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cat >"$dir/walk.txt" <<'SCRIPT'
# Up through the money and the badges, across, back down, then onto the upgrade spot to pay.
90 stick 0 1
240 stick 1 0
303 stick 0 -1
420 stick -0.915 -0.403
625 stick 0 0
SCRIPT
for run in $(seq "$runs"); do
  "$bin" --sim --scene playground --input "$dir/walk.txt" --frames 900 \
    --data-dir "$dir/data-$run" --frame-times "$dir/times-$run.txt" >/dev/null
done
python3 - "$dir" "$runs" <<'PY'
import glob, sys
times = []
for name in sorted(glob.glob(sys.argv[1] + "/times-*.txt")):
    times += [int(line) for line in open(name)]
times.sort()
def at(q):
    return times[min(len(times) - 1, int(q * len(times)))] / 1000.0
print("frames: %d (%s runs of 900)" % (len(times), sys.argv[2]))
print("frame time, ms: median %.3f  p90 %.3f  p99 %.3f  p99.9 %.3f  max %.3f"
      % (at(0.5), at(0.9), at(0.99), at(0.999), times[-1] / 1000.0))
for limit in (1, 2, 4, 8):
    print("frames over %d ms: %d" % (limit, sum(1 for t in times if t > limit * 1000)))
PY
