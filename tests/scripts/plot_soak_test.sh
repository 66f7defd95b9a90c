#!/usr/bin/env bash
# Runs scripts/plot-soak on made-up samples of 40 levels: memory that is flat throughout, that
# fills up in the first levels and then stays (settled), and that keeps growing to the end (a
# leak) — only the last may fail the soak, and its verdict must name the series.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

# Writes 40 level lines to $1, resident memory in MiB given by the Python expression $2 of `n`.
samples() {
  python3 - "$1" "$2" <<'PY'
import json, sys
path, expr = sys.argv[1], sys.argv[2]
with open(path, "w") as f:
    for n in range(1, 41):
        mib = eval(expr, {"n": n, "min": min})
        f.write(json.dumps({"level": n, "frame": n * 100, "objects": 900, "stack": 0,
                            "pools": {"money": 3}, "rssBytes": int(mib * 1024 * 1024),
                            "frames": 100, "meanFrameMs": 0.2}) + "\n")
PY
}

# Expects plot-soak on $2 to exit with $3 and to print a memory line ending in $4.
expect() {
  local name="$1" file="$2" code="$3" verdict="$4" out status=0
  out=$(python3 "$root/scripts/plot-soak" "$file" "$dir/$name.svg") || status=$?
  if [ "$status" -ne "$code" ] || ! grep -q "resident memory.*: $verdict\$" <<<"$out"; then
    echo "FAIL $name: exit $status (wanted $code), output:"
    echo "$out"
    failures=$((failures + 1))
  elif [ ! -s "$dir/$name.svg" ]; then
    echo "FAIL $name: no picture drawn"
    failures=$((failures + 1))
  fi
}

samples "$dir/flat.jsonl" "20"
samples "$dir/settled.jsonl" "12 + 2 * min(n, 10)"
samples "$dir/leak.jsonl" "12 + n * 0.5"
expect flat "$dir/flat.jsonl" 0 flat
expect settled "$dir/settled.jsonl" 0 settled
expect leak "$dir/leak.jsonl" 1 GREW

[ "$failures" -eq 0 ] && echo "plot-soak judged flat, settled and growing memory rightly"
exit "$failures"
