#!/usr/bin/env bash
# Runs the headless game binary on an empty data folder and checks what it leaves behind.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out=$("$bin" --sim --data-dir "$dir" --frames 60 --seed 7)
echo "$out"
grep -q "^monster-outpost: 60 frames, scene Game, level 1" <<<"$out"
grep -qF '"id":"Game loaded:Level 1:D D0"' "$dir/analytics.jsonl"
test -s "$dir/prefs.sqlite3"
# A bad argument is refused with a message and a non-zero exit.
if "$bin" --frames nope 2>/dev/null; then echo "bad argument accepted"; exit 1; fi
