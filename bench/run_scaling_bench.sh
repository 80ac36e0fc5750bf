#!/usr/bin/env bash
# How build time grows with the topics: builds the generated manual of
# build_bench at 500, 1,000, 2,000 and 4,000 topics without and with the
# DeftTOC contents frame, prints each build's phases, the growth per
# doubling, and beside each build the floor: a bare create/write/close
# loop of as many files in one folder as the build wrote pages into its
# output folder (pass 2's time beyond it, and its growth, are printed) or,
# with DeftTOC, into toc\. Every figure is the least of the rounds (the
# machine may be shared). Not part of CI.
#   bench/run_scaling_bench.sh [rounds [sizes...]]
# BENCH_BIN=<folder> runs the binaries of another build (a copy of an
# older bin folder, for a before/after comparison).
set -euo pipefail
. "$(dirname "$0")/../tools/common.sh"
rounds=${1:-3}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(500 1000 2000 4000)
arch=$(tsl_test_arch)
"$tsl_root/tools/build.sh" "$arch" >/dev/null
bin=${BENCH_BIN:-$tsl_build/$arch/bin}
[ -f "$bin/modbase.dll" ] || { echo "no modbase.dll in $bin" >&2; exit 1; }
# The benchmark itself always comes from this build.
[ "$bin" = "$tsl_build/$arch/bin" ] || cp "$tsl_build/$arch/bin/build_bench.exe" "$bin/"
. "$tsl_root/tools/wine-session.sh"
trap tsl_session_stop EXIT
tsl_session_start "$tsl_build/$arch" "$arch"
# Each figure belongs to the tree it was measured on.
echo "tree: $arch, load: $(cut -d' ' -f1-3 /proc/loadavg)"
log="$tsl_build/$arch/logs/scaling_bench.txt"
: >"$log"

run() {
  (cd "$bin" && "$WINELOADER" ./build_bench.exe "$@" 2>&1 </dev/null) | tr -d '\r'
}

# Seconds of a printed build line, and the files it left in toc\.
total_of() { sed -n 's/.*total \([0-9.]*\) s.*/\1/p' <<<"$1"; }
toc_files_of() { sed -n 's/.* \([0-9]*\) files in toc.*/\1/p' <<<"$1"; }
pass2_of() { sed -n 's/.*pass 2 \([0-9.]*\),.*/\1/p' <<<"$1"; }
pages_of() { sed -n 's/.*; \([0-9]*\) pages,.*/\1/p' <<<"$1"; }
floor_of() { sed -n 's/.*one folder: \([0-9.]*\) s.*/\1/p' <<<"$1"; }

for mode in plain toc; do
  previous=
  previousBeyond=
  for n in "${sizes[@]}"; do
    line=$(run "$n" $mode "$rounds")
    echo "$line" | tee -a "$log"
    total=$(total_of "$line")
    if [ -n "$previous" ] && [ -n "$total" ]; then
      awk -v a="$previous" -v b="$total" 'BEGIN { if (a > 0) printf "  growth over the size before: %.2fx\n", b / a }' | tee -a "$log"
    fi
    previous=$total
    if [ $mode = plain ]; then
      pages=$(pages_of "$line")
      if [ -n "$pages" ] && [ "$pages" -gt 0 ]; then
        floor=$(run floor "$pages" "$rounds")
        echo "$floor" | tee -a "$log"
        beyond=$(awk -v p="$(pass2_of "$line")" -v f="$(floor_of "$floor")" 'BEGIN { printf "%.3f", p - f }')
        growth=$(awk -v a="$previousBeyond" -v b="$beyond" 'BEGIN { if (a > 0) printf "; growth %.2fx", b / a }')
        echo "  pass 2 beyond the floor of its pages: $beyond s$growth" | tee -a "$log"
        previousBeyond=$beyond
      fi
    fi
    if [ $mode = toc ]; then
      files=$(toc_files_of "$line")
      [ -n "$files" ] && [ "$files" -gt 0 ] && run floor "$files" "$rounds" | tee -a "$log"
    fi
  done
done
