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
# A headless run loads no GL, EGL or window library: the game binary does not even link them.
if ldd "$bin" | grep -E 'lib(GLESv2|GL|EGL|glfw|X11|xcb)[.-]'; then
  echo "the headless binary links a GL or window library"; exit 1
fi
# A bad argument is refused with a message and a non-zero exit.
if "$bin" --frames nope 2>/dev/null; then echo "bad argument accepted"; exit 1; fi

# Runs the binary expecting exit code $1 and a line of stderr containing $2; the rest are its
# arguments.
expect_refusal() {
  local code="$1" message="$2"
  shift 2
  local rc=0
  "$bin" "$@" >"$dir/out" 2>"$dir/err" || rc=$?
  if [ "$rc" != "$code" ]; then echo "exit $rc, not $code: $*"; cat "$dir/err"; exit 1; fi
  if ! grep -qF -- "$message" "$dir/err"; then echo "no '$message': $*"; cat "$dir/err"; exit 1; fi
}
# The player's own data folder must stay out of every case below.
export XDG_DATA_HOME="$dir/player-home"
export HOME="$dir/player-home"
data="$dir/cases"
mkdir -p "$data"

# Input scripts that cannot be read are errors, never an empty script.
expect_refusal 2 "input script $dir: is a folder, not a file" --sim --data-dir "$data" --input "$dir"
expect_refusal 2 "input script /dev/zero: is not a regular file" --sim --data-dir "$data" \
  --input /dev/zero
expect_refusal 2 "input script $dir/none.txt: no such file" --sim --data-dir "$data" \
  --input "$dir/none.txt"
# Empty paths are refused, not taken for the defaults.
for flag in --data-dir --input --report --content-dir; do
  expect_refusal 2 "$flag: the" --sim "$flag" ""
done
test ! -e "$dir/player-home" || { echo "the player's data folder was touched"; exit 1; }

# A script's bytes are quoted escaped: no terminal command reaches stderr.
printf '1 \033]0;owned\007\n' >"$dir/evil.txt"
expect_refusal 2 'unknown command "\x1B]0;owned\x07"' --sim --data-dir "$data" --input "$dir/evil.txt"
if LC_ALL=C grep -q $'\033' "$dir/err"; then echo "a raw escape byte was printed"; exit 1; fi

# A monster table that is a folder is reported as what it is.
cp -r "$(dirname "$0")/../../content/data" "$dir/content"
rm "$dir/content/monsters.json" && mkdir "$dir/content/monsters.json"
expect_refusal 1 "monsters.json: is a folder, not a file" --sim --data-dir "$data" \
  --content-dir "$dir/content"

# Unusable advert settings are a warning; the game plays on.
mkdir "$data/ads.json"
expect_refusal 0 "ads.json: is a folder, not a file; the advert settings are not used" --sim \
  --data-dir "$data" --frames 2
rmdir "$data/ads.json"
echo '{"sdkKey": 1e999}' >"$data/ads.json"
expect_refusal 0 "ads.json: not valid JSON (a number too large to hold)" --sim --data-dir "$data" \
  --frames 2
rm "$data/ads.json"

# A run of no frames reports the saved counters and no hero, which starts on the first frame.
"$bin" --sim --scene playground --data-dir "$data" --frames 0 --report "$dir/report.json" >/dev/null
grep -q '"frame": 0' "$dir/report.json"
grep -q '"hero": null' "$dir/report.json"
echo "smoke checks passed"
