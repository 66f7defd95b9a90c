#!/usr/bin/env bash
# The long monkey scenario: the monkey drives the game with the invariants tested after every
# frame, one fresh data folder per seed, and each run's outcome is printed as it ends: its
# frames, its exit, the first finding (if any), how far the game got and how long it took.
# The goal is 0 findings over 1,000,000 frames under the sanitizers.
#
# Usage: bench/monkey-scenario.sh [BINARY] [FRAMES_PER_SEED] [SEED...]
#   BINARY           the game (default build/asan/monster-outpost, the sanitizer build)
#   FRAMES_PER_SEED  frames of each run (default 200000)
#   SEED...          monkey seeds (default 1 2 3 4 5), each run also taking it as --seed
# Runs one seed after another; run it with nice in the background, it takes hours under the
# sanitizers. A finding's run keeps its data folder and output under $MONKEY_KEEP (default
# /tmp/monkey-findings) for replaying: the same seed and frames give the same run.
set -uo pipefail
bin="${1:-build/asan/monster-outpost}"
frames="${2:-200000}"
shift $(( $# < 2 ? $# : 2 ))
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(1 2 3 4 5)
keep="${MONKEY_KEEP:-/tmp/monkey-findings}"
# A sanitizer report stops the run, as in ./check, so that it counts as a finding.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
total=0
findings=0
for seed in "${seeds[@]}"; do
  dir=$(mktemp -d)
  start=$(date +%s.%N)
  status=0
  "$bin" --sim --monkey "$seed" --seed "$seed" --frames "$frames" --data-dir "$dir/data" \
    --report "$dir/report.json" >"$dir/out" 2>"$dir/err" || status=$?
  end=$(date +%s.%N)
  wall=$(python3 -c "print('%.0f' % ($end - $start))")
  if [ "$status" -eq 0 ] && grep -qE "runtime error|ERROR: [A-Za-z]+Sanitizer" "$dir/err"; then
    status=99  # a sanitizer spoke but did not stop the run
  fi
  if [ "$status" -eq 0 ]; then
    total=$(( total + frames ))
    python3 - "$dir/report.json" "$seed" "$frames" "$wall" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
print("seed %s: %s frames, no finding, level %d, %d levels won, %s s"
      % (sys.argv[2], sys.argv[3], r["level"], r["levelsWon"], sys.argv[4]))
PY
    rm -rf "$dir"
  else
    findings=$(( findings + 1 ))
    mkdir -p "$keep"
    mv "$dir" "$keep/seed-$seed"
    echo "seed $seed: exit $status after $wall s; kept in $keep/seed-$seed"
    grep -E "invariant broken|state:|stretch of|ERROR: |runtime error" "$keep/seed-$seed/err" | head -8
  fi
done
echo "monkey scenario: $total frames without a finding over ${#seeds[@]} seeds, $findings run(s) with a finding"
[ "$findings" -eq 0 ]
