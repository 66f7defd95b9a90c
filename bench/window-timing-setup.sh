# Sourced by the window's timing scripts (start-time.sh, first-frame.sh): a temporary folder
# in $dir, removed at exit, and a private Xvfb when there is no display (started once, not
# counted, stopped at exit); then a short headless run leaves a save in $dir/data, so every
# timed run starts from a store that holds one. Expects $bin to name the game.
dir=$(mktemp -d)
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then break; fi
  done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
fi
"$bin" --sim --frames 60 --data-dir "$dir/data" >/dev/null
