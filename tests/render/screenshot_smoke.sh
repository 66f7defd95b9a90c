#!/usr/bin/env bash
# Runs the game binary's window front end: without a display it must say so in one line and
# fail; on a private Xvfb screenshot runs of the playground and of the
# full start must write 540x960 PNGs and exit 0.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT

set +e
msg=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --data-dir "$dir/data" 2>&1)
code=$?
set -e
echo "$msg"
[ "$code" -ne 0 ] || { echo "no display, yet exit code 0"; exit 1; }
[ "$(wc -l <<<"$msg")" -eq 1 ] || { echo "expected one line without a display"; exit 1; }
grep -q "no display" <<<"$msg"
grep -qF "xvfb-run ./play" <<<"$msg"
grep -qF "./play --sim" <<<"$msg"

# The game is set up while the window opens: a fault in its content is still what is told, and
# its exit code, when there is no display either.
mkdir -p "$dir/content"
cp -r "$(dirname "$0")/../../content/data/." "$dir/content/"
printf '{ "broken": ' > "$dir/content/monsters.json"
set +e
msg=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --data-dir "$dir/bad" --content-dir "$dir/content" 2>&1)
code=$?
set -e
echo "$msg"
[ "$code" -eq 1 ] || { echo "bad content without a display: exit code $code, not 1"; exit 1; }
grep -q "monsters.json" <<<"$msg"
if grep -q "no display" <<<"$msg"; then echo "the content's fault was not what was told"; exit 1; fi

if ! command -v Xvfb >/dev/null; then echo "Xvfb missing: skipping the screenshot run"; exit 77; fi
exec 3> "$dir/display"
Xvfb -displayfd 3 -screen 0 1024x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
[ -s "$dir/display" ] || { echo "Xvfb did not start: skipping the screenshot run"; exit 77; }
export DISPLAY=":$(head -n1 "$dir/display")"

png_540x960() {
  # A PNG signature, then the header chunk with the width and height as big-endian words.
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]
  [ "$(od -An -tu1 -j16 -N8 "$1" | tr -s ' ')" = " 0 0 2 28 0 0 3 192" ]
}

# The hero's test floor.
"$bin" --scene playground --data-dir "$dir/play" --screenshot "$dir/play.png" --frames 20 --seed 3
png_540x960 "$dir/play.png"

# The window's own start, with the services: the run plays the game as the headless one does.
"$bin" --data-dir "$dir/data" --screenshot "$dir/shot.png" --frames 20 --seed 3
png_540x960 "$dir/shot.png"
grep -qF '"id":"Game loaded:Level 1:D D0"' "$dir/data/analytics.jsonl"
echo "screenshots written"
