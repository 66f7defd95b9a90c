#!/usr/bin/env bash
# The monkey drives the game for 20,000 frames (about five and a half minutes of play) on an
# empty data folder with the invariants tested after every frame: the run must end without a
# finding, having gone through every kind of stretch and reached a fight. Two shorter runs with
# the same monkey seed must then end in the same report, byte for byte.
set -euo pipefail
bin="$1"
frames="${2:-20000}"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
status=0
"$bin" --sim --monkey 11 --frames "$frames" --data-dir "$dir/long" --report "$dir/long.json" \
  >"$dir/long.out" 2>"$dir/long.err" || status=$?
if [ "$status" -ne 0 ]; then
  echo "the monkey run ended with exit code $status:"
  grep -v '^\[' "$dir/long.err" | tail -20 || true
  exit 1
fi
grep -qF "invariants: held after each of $frames frames" "$dir/long.out" \
  || { echo "no invariants line:"; cat "$dir/long.out"; exit 1; }
python3 - "$dir/long.out" "$dir/long.json" <<'PY'
import json, re, sys
out = open(sys.argv[1]).read()
line = re.search(r"^monkey: frames by stretch (.*), (\d+) pauses$", out, re.M)
if not line:
    sys.exit("no monkey line in:\n" + out)
stretches = dict(re.findall(r"(\w+) (\d+)", line.group(1)))
idle = [name for name, frames in stretches.items() if int(frames) == 0]
if idle or int(line.group(2)) == 0:
    sys.exit("stretches never played: %s, pauses %s" % (idle, line.group(2)))
report = json.load(open(sys.argv[2]))
if report["milestones"]["firstFight"] is None:
    sys.exit("the monkey never reached a fight: %s" % report["milestones"])
PY
for run in a b; do
  "$bin" --sim --monkey 5 --frames 3000 --data-dir "$dir/$run" --report "$dir/$run.json" \
    >/dev/null 2>&1
done
cmp -s "$dir/a.json" "$dir/b.json" || { echo "the same monkey seed gave two runs:"; diff "$dir/a.json" "$dir/b.json"; exit 1; }
echo "the monkey played $frames frames without breaking an invariant"
