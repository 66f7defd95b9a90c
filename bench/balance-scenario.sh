#!/usr/bin/env bash
# The balance scenario: the bot plays a fresh data folder for a stretch of game time at 60 frames
# a second and the pace of the game is read off its report: when it first paid off a spot,
# started a fight and won a level, how many levels it won, and whether it found itself stuck.
#
# Usage: bench/balance-scenario.sh [BINARY] [MINUTES] [SEED]
#   BINARY   the game (default build/release/monster-outpost)
#   MINUTES  minutes of game time (default 30)
#   SEED     the random seed (default 1)
# Extra arguments after the seed go to the game (for example --ads skip).
set -euo pipefail
bin="${1:-build/release/monster-outpost}"
minutes="${2:-30}"
seed="${3:-1}"
shift $(( $# < 3 ? $# : 3 ))
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
frames=$(( minutes * 60 * 60 ))
start=$(date +%s.%N)
out=$("$bin" --sim --bot --frames "$frames" --seed "$seed" --data-dir "$dir/data" \
  --report "$dir/report.json" "$@")
end=$(date +%s.%N)
echo "$out"
python3 - "$dir/report.json" "$frames" "$start" "$end" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
frames, start, end = int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
def at(frame):
    return "never" if frame is None else "frame %d (%.1f s)" % (frame, frame / 60.0)
m = report["milestones"]
print("first purchase:   ", at(m["firstPurchase"]))
print("first fight:      ", at(m["firstFight"]))
print("first level won:  ", at(m["firstWin"]))
print("levels won:        %d, level now %d, in %.0f minutes of game time"
      % (report["levelsWon"], report["level"], frames / 3600.0))
print("at the end:        %d monsters, %d enemies, fighting %s, screen %s"
      % (report["monsters"], report["enemies"], report["fighting"], report["screen"]))
wall = end - start
print("wall time:         %.1f s, %.0f times real time" % (wall, frames / 60.0 / wall))
PY
