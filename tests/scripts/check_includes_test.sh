#!/usr/bin/env bash
# Runs scripts/check-includes on small trees: a tree whose includes all point the allowed way
# passes; each tree with one include that points back up (or a GL header in game code) fails,
# naming the file, the line and the arrow; and the repository itself passes.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
check="$root/scripts/check-includes"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

# Writes the file $2 (under the tree $1) holding the lines given after it.
put() {
  local tree="$1" file="$2"
  shift 2
  mkdir -p "$(dirname "$tree/$file")"
  printf '%s\n' "$@" > "$tree/$file"
}

# A tree in which every include is allowed.
good="$dir/good"
put "$good" engine/scene/World.h '#pragma once' '#include <vector>' '#include "engine/scene/Ref.h"'
put "$good" services/Analytics.cpp '#include "services/Analytics.h"' '#include "engine/Runtime.h"'
put "$good" core/GameData.cpp '#include "services/CurrentLevel.h"' '#include "modes/CameraShaker.h"'
put "$good" units/Player.cpp '#include "core/GameData.h"' '#include "modes/CameraMover.h"' \
    '// #include "ui/LoseScreen.h" is only a comment' '#include "stb_truetype.h"'
put "$good" base/PlaceUpgrade.cpp '#include "units/Player.h"' '#include "core/GameData.h"'
put "$good" combat/AreaCollider.cpp '#include "base/PlaceUpgrade.h"' '#include "units/Player.h"'
put "$good" modes/Cannon.cpp '#include "combat/Enemy.h"'
put "$good" ui/LoseScreen.cpp '#include "modes/Cannon.h"' '#include "combat/GlobalSettings.h"'
put "$good" content/GameScene.cpp '#include "ui/Shop.h"' '#include "content/Parts.h"'
put "$good" render/Renderer.cpp '#include <GLES3/gl3.h>' '#include "units/Player.h"'
put "$good" app/audio/Device.cpp '#include <AL/al.h>' '#include "engine/audio/AudioDevice.h"'
put "$good" app/desktop/Runner.cpp '#include <GLFW/glfw3.h>' '#include "render/Renderer.h"' \
    '#include "content/GameScene.h"'
put "$good" tests/units/PlayerTest.cpp '#include "ui/LoseScreen.h"' '#include "app/sim/SimRunner.h"'
if out=$("$check" "$good" 2>&1); then
  echo "ok: the allowed tree passes"
else
  echo "FAIL: the allowed tree was refused:"; echo "$out"; failures=$((failures + 1))
fi

# Each case: the file, its one bad include line, and what the report must say.
cases=(
  'units/Player.cpp|#include "ui/LoseScreen.h"|units/Player.cpp:2: units -> ui ("ui/LoseScreen.h")'
  'units/Player.cpp|#include "base/PlaceUpgrade.h"|units/Player.cpp:2: units -> base'
  'core/GameData.cpp|#  include "combat/LevelsHandler.h"|core/GameData.cpp:2: core -> combat'
  'services/Analytics.cpp|#include "combat/LevelsHandler.h"|services/Analytics.cpp:2: services -> combat'
  'services/Analytics.cpp|#include "core/GameData.h"|services/Analytics.cpp:2: services -> core'
  'units/Player.cpp|#include "modes/Cannon.h"|units/Player.cpp:2: units -> modes'
  'engine/scene/World.cpp|#include "core/GameData.h"|engine/scene/World.cpp:2: engine -> core'
  'engine/scene/World.cpp|#include "modes/CameraShaker.h"|engine/scene/World.cpp:2: engine -> modes'
  'render/Renderer.cpp|#include "content/GameScene.h"|render/Renderer.cpp:2: render -> content'
  'content/GameScene.cpp|#include "render/Renderer.h"|content/GameScene.cpp:2: content -> render'
  'content/GameScene.cpp|#include "app/sim/SimRunner.h"|content/GameScene.cpp:2: content -> app'
  'ui/Shop.cpp|#include "tests/support/FrameAction.h"|ui/Shop.cpp:2: ui -> tests'
  'combat/Enemy.h|#include <GLES3/gl3.h>|combat/Enemy.h:2: combat -> <GLES3/gl3.h>'
  'engine/render/Mesh.cpp|#include <GLFW/glfw3.h>|engine/render/Mesh.cpp:2: engine -> <GLFW/glfw3.h>'
  'services/SoundHandler.cpp|#include <AL/al.h>|services/SoundHandler.cpp:2: services -> <AL/al.h>'
)
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r file include expected <<<"$c"
  n=$((n + 1))
  tree="$dir/bad$n"
  cp -r "$good" "$tree"
  put "$tree" "$file" '#pragma once' "$include"
  set +e
  out=$("$check" "$tree" 2>&1)
  code=$?
  set -e
  if [ "$code" -ne 1 ]; then
    echo "FAIL: $file with $include: exit $code, expected 1"; failures=$((failures + 1))
  elif ! grep -qF "$expected" <<<"$out"; then
    echo "FAIL: $file with $include: the report lacks '$expected':"; echo "$out"
    failures=$((failures + 1))
  elif [ "$(grep -c ': forbidden arrow\|: GL, window and audio' <<<"$out")" -ne 1 ]; then
    echo "FAIL: $file with $include: expected exactly one finding:"; echo "$out"
    failures=$((failures + 1))
  else
    echo "ok: $expected"
  fi
done

# An empty tree is not a pass: the check must have looked at something.
mkdir -p "$dir/empty"
if "$check" "$dir/empty" >/dev/null 2>&1; then
  echo "FAIL: a tree without sources passed"; failures=$((failures + 1))
else
  echo "ok: a tree without sources is refused"
fi

if out=$("$check" "$root" 2>&1); then
  echo "ok: the repository passes"
else
  echo "FAIL: the repository has forbidden includes:"; echo "$out"; failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
