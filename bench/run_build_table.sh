#!/usr/bin/env bash
# The README's build table: build_bench at each size with each contents
# style (no contents, DeftTOC, Dynamic HTML, toolbar), a first build into an
# empty output folder and a rebuild over it, wall and CPU seconds, the files
# and megabytes written, and Wine's floor for the same files (made anew,
# written again). Prints the table in Markdown. Not part of CI.
#   bench/run_build_table.sh [rounds [sizes...]]   (default 1 round; 1000 2000 4000 8000)
# TSL_BENCH_STYLES="plain toc" limits the styles. The project writes over
# its output; TSL_BENCH_CLEAR=1 times the project that clears it first.
set -euo pipefail
. "$(dirname "$0")/../tools/common.sh"
rounds=${1:-1}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000 2000 4000 8000)
read -r -a styles <<<"${TSL_BENCH_STYLES:-plain toc dhtml toolbar}"
arch=$(tsl_test_arch)
"$tsl_root/tools/build.sh" "$arch" >/dev/null
bin=$tsl_build/$arch/bin
. "$tsl_root/tools/wine-session.sh"
trap tsl_session_stop EXIT
tsl_session_start "$tsl_build/$arch" "$arch"
# Each figure belongs to the tree it was measured on.
echo "tree: $arch, load: $(cut -d' ' -f1-3 /proc/loadavg)"
log="$tsl_build/$arch/logs/build_table.txt"
: >"$log"

echo "| topics | contents | first build s | CPU s | rebuild s | CPU s | rebuild / first | files | MB | floor: create s | floor: write again s |"
echo "|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
for n in "${sizes[@]}"; do
  for style in "${styles[@]}"; do
    out=$( (cd "$bin" && "$WINELOADER" ./build_bench.exe "$n" "$style" "$rounds" 2>&1 </dev/null) | tr -d '\r')
    echo "$out" >>"$log"
    grep '^ERROR' <<<"$out" >&2 || true
    grep '^table|' <<<"$out" | awk -F'|' '{ printf "| %s | %s | %s | %s | %s | %s | %.2fx | %s | %s | %s | %s |\n",
      $2, $3, $4, $5, $6, $7, ($4 > 0 ? $6 / $4 : 0), $8, $9, $10, $11 }'
  done
done
