#!/usr/bin/env bash
# Runs the topic writer benchmark under Wine over the pages Word saved:
# bench/run_convert_bench.sh [rounds]. Not part of CI.
# Beside it, in the same run, the peer: libxml2's HTML parse and serialize
# of the same bytes (lxml under /usr/bin/python3), best of as many rounds,
# the ratio of our walk's speed to it, and that of the converter's own time
# (the walk making no file) to its time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-5}
pages=()
files=()
for f in "$root"/../shared/wordhtml/*.htm "$root"/../../shared/wordhtml/*.htm; do
  if [ -f "$f" ]; then
    pages+=("Z:$(realpath "$f")")
    files+=("$(realpath "$f")")
  fi
done
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
ours=$("$root/bench/run_bench.sh" convert_bench "$rounds" "${pages[@]}")
echo "$ours"
peer=""
if [ ${#files[@]} -eq 0 ]; then
  echo "peer: no Word pages found, nothing to compare"
elif /usr/bin/python3 -c 'import lxml.etree' 2>/dev/null; then
  peer=$(/usr/bin/python3 - "$rounds" "${files[@]}" <<'PY'
import sys, time
from lxml import etree
rounds = int(sys.argv[1])
pages = [open(path, "rb").read() for path in sys.argv[2:]]
best = float("inf")
for _ in range(rounds):
    start = time.perf_counter()
    for page in pages:
        etree.tostring(etree.HTML(page), method="html")
    best = min(best, time.perf_counter() - start)
print(f"{sum(map(len, pages)) / 1e6 / best:.1f} {best * 1000:.1f}")
PY
)
  echo "peer: lxml parse+serialize of the same ${#files[@]} pages, best of $rounds: ${peer% *} MB/s, ${peer#* } ms"
else
  echo "peer: /usr/bin/python3 has no lxml here; no peer figure measured"
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
walk=$(awk '$1 == "all" && $2 == "pages" {print $5}' <<<"$ours")
own=$(awk '$1 == "own" {print $2}' <<<"$ours")
if [ -n "$peer" ] && [ -n "$walk" ]; then
  awk -v walk="$walk" -v peer="${peer% *}" 'BEGIN {printf "walk / peer: %.3fx (goal at least 0.25x)\n", walk / peer}'
fi
# The converter's own time (no file made) against lxml's on the same bytes:
# at most twice it is at least half its speed.
if [ -n "$peer" ] && [ -n "$own" ]; then
  awk -v own="$own" -v peer="${peer#* }" \
    'BEGIN {printf "own / peer time: %.2fx (goal at most 2x)\n", own / peer}'
fi
