#!/usr/bin/env bash
# The same seed and input script give the same run headless and in the window: the two reports,
# stateHash (the hash of the whole game state) included, must be the same byte for byte, for a
# scripted run of the game and for a run of the bot; another seed must give another stateHash.
# The window runs on a private virtual display (xvfb-run); without one the check is skipped
# (exit 77).
#   tests/app/determinism_check.sh BUILD/monster-outpost
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/determinism/walk.txt"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
frames=600

# One run: NAME, then the arguments after the common ones; each on a fresh data folder.
run() {
  local name="$1"
  shift
  "$bin" --data-dir "$dir/$name" --seed 5 --frames "$frames" --screen 540x960 \
    --report "$dir/$name.json" "$@" >"$dir/$name.out" 2>&1 || {
    echo "run $name failed:"
    cat "$dir/$name.out"
    exit 1
  }
}
hash_of() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["stateHash"])' "$1"; }
same() {
  if ! cmp -s "$dir/$1.json" "$dir/$2.json"; then
    echo "the reports of $1 and $2 differ:"
    diff "$dir/$1.json" "$dir/$2.json" || true
    exit 1
  fi
  echo "$1 and $2: the same report, stateHash $(hash_of "$dir/$1.json")"
}

run sim --sim --input "$script"
run sim-other-seed --sim --input "$script" --seed 6
hash_of "$dir/sim.json" | grep -Eqx '[0-9a-f]{16}' || { echo "stateHash is not 16 hex digits"; exit 1; }
[ "$(hash_of "$dir/sim.json")" != "$(hash_of "$dir/sim-other-seed.json")" ] ||
  { echo "seeds 5 and 6 gave the same stateHash"; exit 1; }

if ! command -v xvfb-run >/dev/null; then echo "xvfb-run missing: skipping the window runs"; exit 77; fi
window() { xvfb-run -a -s "-screen 0 1024x1024x24 -nolisten tcp" "$bin" "$@"; }
run_window() {
  local name="$1"
  shift
  window --data-dir "$dir/$name" --seed 5 --frames "$frames" --screen 540x960 \
    --report "$dir/$name.json" "$@" >"$dir/$name.out" 2>&1 || {
    echo "window run $name failed:"
    cat "$dir/$name.out"
    exit 1
  }
}
run_window window --input "$script"
same sim window
run sim-bot --sim --bot
run_window window-bot --bot
same sim-bot window-bot
