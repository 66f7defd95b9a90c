#!/usr/bin/env bash
# The long kill scenario: the kill harness (scripts/kill-harness) runs the bot on one data folder
# and kills it with SIGKILL at random moments, each trial's run first made whole on a copy of the
# folder so that the store after a kill is also checked against what that run ended with. The
# goal is 0 failures; every failure is printed with its trial, and the exit code is 1. A line on
# stderr every 25 trials tells how far it got.
#
# Usage: bench/kill-scenario.sh [BINARY] [TRIALS] [SEED] [FRAMES] [HARNESS OPTIONS...]
#   BINARY   the game (default build/release/monster-outpost)
#   TRIALS   kills (default 1000)
#   SEED     the harness's seed, which places the kills (default 1)
#   FRAMES   most frames of a trial's run (default 6000, 100 s of game time)
#   HARNESS OPTIONS  passed on, e.g. --deaths (the hero struck down every 200 to 1,200 frames)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-build/release/monster-outpost}"
trials="${2:-1000}"
seed="${3:-1}"
frames="${4:-6000}"
shift $(( $# < 4 ? $# : 4 ))
exec python3 "$here/scripts/kill-harness" "$bin" --trials "$trials" --seed "$seed" \
  --frames "$frames" --reference --progress 25 "$@"
