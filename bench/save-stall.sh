#!/usr/bin/env bash
# The save-stall scenario: the hero walks the playground through its heaps of money and badges
# onto the base's upgrade spot and pays into it item by item, each take a save of the store (a
# commit of the SQLite file in the data folder), headless at 60 frames a second. Every run starts
# from a fresh data folder, so the store is created, written and reopened as in play. The time of
# every game frame (`Tick`, which holds every save) is collected over the runs and its
# distribution printed: a save that waits for the disk shows as a long frame. The same number of
# runs with the hero standing still (no payment, so no save after the start) is printed beside
# it: the long frames the machine itself causes (other programs, the scheduler) without saves.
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
echo "# standing still" >"$dir/still.txt"
for run in $(seq "$runs"); do
  for kind in walk still; do
    "$bin" --sim --scene playground --input "$dir/$kind.txt" --frames 900 \
      --data-dir "$dir/$kind-data-$run" --frame-times "$dir/$kind-times-$run.txt" >/dev/null
  done
done
python3 - "$dir" "$runs" <<'PY'
import glob, sys
for kind, title in (("walk", "paying walk"), ("still", "standing still")):
    times = []
    for name in sorted(glob.glob("%s/%s-times-*.txt" % (sys.argv[1], kind))):
        times += [int(line) for line in open(name)]
    times.sort()
    def at(q):
        return times[min(len(times) - 1, int(q * len(times)))] / 1000.0
    print("%s: %d frames (%s runs of 900)" % (title, len(times), sys.argv[2]))
    print("  frame time, ms: median %.3f  p90 %.3f  p99 %.3f  p99.9 %.3f  max %.3f"
          % (at(0.5), at(0.9), at(0.99), at(0.999), times[-1] / 1000.0))
    print("  frames over 1 / 2 / 4 / 8 ms: %s" % " / ".join(
        str(sum(1 for t in times if t > limit * 1000)) for limit in (1, 2, 4, 8)))
PY
