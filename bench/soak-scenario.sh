#!/usr/bin/env bash
# The soak scenario: the bot plays one long run on a fresh data folder, the game writing a sample
# line at every level start (--samples: scene objects, the pools' waiting objects, resident
# memory, the mean frame cost over the level). scripts/plot-soak then draws them into a picture
# and judges each series flat (its last quarter of levels within a tolerance of its first) or
# growing; the exit code is plot-soak's (0: all flat, 1: one grew, 2: too few levels).
#
# Usage: bench/soak-scenario.sh [BINARY] [LEVELS] [PICTURE] [SEED]
#   BINARY   the game (default build/release/monster-outpost)
#   LEVELS   levels to play (default 200); the run has 4,500 frames (75 s) for each
#   PICTURE  where the plot goes (default docs/soak.svg)
#   SEED     the random seed (default 1)
# The samples are kept beside the picture, as PICTURE with .jsonl for .svg.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-build/release/monster-outpost}"
levels="${2:-200}"
picture="${3:-$here/docs/soak.svg}"
seed="${4:-1}"
samples="${picture%.svg}.jsonl"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
start=$(date +%s)
"$bin" --sim --bot --frames $(( levels * 4500 )) --seed "$seed" --data-dir "$dir/data" \
  --samples "$samples" --report "$dir/report.json"
echo "wall time: $(( $(date +%s) - start )) s"
python3 "$here/scripts/plot-soak" "$samples" "$picture" --levels "$levels"
