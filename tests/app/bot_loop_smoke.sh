#!/usr/bin/env bash
# The bot plays the game scene on an empty data folder for three minutes of game time, the time
# in which a new player should have won the first level: it must have bought, fought and won,
# the level must have risen, and the analytics must hold level 1's start, fight, completion and
# debriefing. On the way it has followed the tutorial through its first three steps, and the
# suitcase popups it met in that time (if any) must agree with their analytics lines.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --sim --bot --frames 10800 --seed 3 --data-dir "$dir/data" --report "$dir/report.json" \
  2>/dev/null
python3 - "$dir/report.json" "$dir/data/analytics.jsonl" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
m = report["milestones"]
problems = [name for name in ("firstPurchase", "firstFight", "firstWin") if m[name] is None]
if problems:
    sys.exit("never reached: " + ", ".join(problems))
if not (m["firstPurchase"] < m["firstFight"] < m["firstWin"]):
    sys.exit("milestones out of order: %s" % m)
if report["level"] < 2 or report["levelsWon"] < 1:
    sys.exit("no level won: level %d, %d won" % (report["level"], report["levelsWon"]))
steps = report["tutorial"]["stepsDone"]
if steps[:3] != ["StartMoney", "Capsule1", "FightButton"]:
    sys.exit("tutorial steps done: %s" % steps)
lines = [json.loads(l) for l in open(sys.argv[2])]
def sent(name):
    return sum(1 for l in lines if l.get("call") == "design" and l["id"].startswith(name + ":"))
suitcases = report["suitcases"]
if (suitcases["shown"], suitcases["claimed"]) != (sent("Suitcase Offer Shown"), sent("RV Completed Suitcase")):
    sys.exit("suitcases %s disagree with the analytics: %d shown, %d claimed"
             % (suitcases, sent("Suitcase Offer Shown"), sent("RV Completed Suitcase")))
PY
for event in "Level started" "Fight started" "Level completed" "Debriefing Shown"; do
  grep -qF "\"id\":\"$event:Level 1:" "$dir/data/analytics.jsonl" || { echo "no $event for level 1"; exit 1; }
done
echo "the bot won level 1"
