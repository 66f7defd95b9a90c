#!/usr/bin/env bash
# The special modes as the bot plays them: a fresh data folder, the bot for a stretch of game time
# (default 40 minutes, about 20 levels), then the run's analytics and report are compared. Each
# mode must have shown up in analytics.jsonl in the game's event format ("NAME:Level N:D Dk"),
# and the report's counts must equal the analytics lines of the run.
#
# Usage: bench/modes-scenario.sh [BINARY] [MINUTES] [SEED] [game options...]
set -euo pipefail
bin="${1:-build/release/monster-outpost}"
minutes="${2:-40}"
seed="${3:-1}"
shift $(( $# < 3 ? $# : 3 ))
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
frames=$(( minutes * 60 * 60 ))
"$bin" --sim --bot --frames "$frames" --seed "$seed" --data-dir "$dir/data" \
  --report "$dir/report.json" "$@" >/dev/null
python3 - "$dir/report.json" "$dir/data/analytics.jsonl" <<'PY'
import json, re, sys
report = json.load(open(sys.argv[1]))
lines = [json.loads(l) for l in open(sys.argv[2]) if l.strip()]
event = re.compile(r"^(?P<name>.+):Level (?P<level>\d+):D D(?P<day>\d+)$")
counts = {}
for l in lines:
    if l.get("service") == "primary" and l.get("call") == "design":
        m = event.match(l["id"])
        if m:
            counts[m["name"]] = counts.get(m["name"], 0) + 1
problems = []
for name in ("Cannon Start using", "Cannon shoot", "Cannon hit enemy", "Capsule Start using",
             "Suitcase Offer Shown", "Skin Shop Open"):
    print("%-22s %d" % (name, counts.get(name, 0)))
    if not counts.get(name):
        problems.append("no \"%s\" in analytics.jsonl" % name)
def agree(what, reported, name):
    if reported != counts.get(name, 0):
        problems.append("%s: report %s, analytics %d \"%s\"" % (what, reported, counts.get(name, 0), name))
agree("cannon.ballsFired", report["cannon"]["ballsFired"], "Cannon shoot")
agree("cannon.enemiesHit", report["cannon"]["enemiesHit"], "Cannon hit enemy")
agree("giant.activations", report["giant"]["activations"], "Capsule Start using")
agree("suitcases.shown", report["suitcases"]["shown"], "Suitcase Offer Shown")
print("levels won %d, level now %d; skin %s; tutorial %s; suitcases claimed %d"
      % (report["levelsWon"], report["level"], report["skin"], report["tutorial"]["stepsDone"],
         report["suitcases"]["claimed"]))
if problems:
    sys.exit("\n".join(problems))
print("every mode was played and the report agrees with the analytics")
PY
