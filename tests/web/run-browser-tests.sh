#!/usr/bin/env bash
# Builds the browser build into BUILD_DIR (default build/web-test) and runs the browser tests
# against it in headless Chromium; NATIVE_GAME (the native monster-outpost, default
# build/dev/monster-outpost when it is there) runs the headless side of the replay comparison. Exits 77 (skipped, saying why) on a machine without
# Emscripten or Chromium; `scripts/ensure-deps browser` (which ./check runs) installs both.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/web-test}"
native="${2:-$root/build/dev/monster-outpost}"
[ -x "$native" ] && export MO_NATIVE_GAME="$native"
for tool in emcc chromium node npm; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "browser tests skipped: no $tool here (scripts/ensure-deps browser installs it)"
    exit 77
  fi
done
export NODE_PATH=/usr/share/nodejs
cd "$root"
cmake --preset web -B "$build" -DMO_WEB_OUT="$build/out" >/dev/null
cmake --build "$build" >/dev/null
cd tests/web
# The locked playwright-core, installed again only when the lock names another version.
wanted="$(node -p 'require("./package-lock.json").packages["node_modules/playwright-core"].version')"
have="$(node -p 'try { require("./node_modules/playwright-core/package.json").version } catch { "" }')"
if [ "$wanted" != "$have" ]; then npm ci --no-audit --no-fund >/dev/null; fi
MO_WEB_DIR="$build/out" exec node --test browser-test.mjs
