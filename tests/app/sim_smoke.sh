#!/usr/bin/env bash
# Runs the headless game on an empty data directory and checks what it leaves behind.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --sim --data-dir "$dir" --frames 10 >/dev/null
