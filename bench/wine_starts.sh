#!/usr/bin/env bash
# Starts one small test program under Wine many times, several at once, as
# a CI run starts its tests, and counts the starts that failed: each with
# its exit status, its time and what it wrote on its error output. A death
# at Wine's start that comes once in thousands of starts shows here within
# minutes, where a whole suite shows it once in several runs.
#   bench/wine_starts.sh [starts (default 5000)] [at once (default 6)]
# TSL_WINEDEBUG gives the starts Wine's debug channels (the session keeps
# them quiet): TSL_WINEDEBUG=err+all shows why Wine ended a program.
# Uses the test build (tools/build.sh; the program is
# bin/record_walk_test.exe) and a Wine session of its own.
set -euo pipefail
. "$(dirname "$0")/../tools/common.sh"
starts=${1:-5000}
jobs=${2:-6}
arch=$(tsl_test_arch)
program="$tsl_build/$arch/bin/record_walk_test.exe"
[ -f "$program" ] || { echo "wine_starts: $program is missing; tools/build.sh $arch builds it" >&2; exit 1; }
work=$(mktemp -d)
. "$tsl_root/tools/wine-session.sh"
trap 'tsl_session_stop; rm -rf "$work"' EXIT
tsl_session_start "$tsl_build/$arch" "$arch"
export WINEDEBUG=${TSL_WINEDEBUG:-$WINEDEBUG}

# One line a start: "<start> <exit status> <microseconds>".
seq "$starts" | xargs -P "$jobs" -I{} bash -c '
  begin=${EPOCHREALTIME/./}
  "$WINELOADER" "$0" --gtest_list_tests >/dev/null 2>"$1/{}.err" </dev/null
  status=$?
  echo "{} $status $((${EPOCHREALTIME/./} - begin))"' "$program" "$work" >"$work/starts"

sort -k3,3n "$work/starts" | awk -v starts="$starts" -v jobs="$jobs" '
  { time[NR] = $3 }
  END { printf "%d starts, %d at once: median %.3f s, slowest %.3f s\n", NR, jobs, time[int((NR + 1) / 2)] / 1e6, time[NR] / 1e6 }'
failed=0
while read -r start status micro; do
  [ "$status" -eq 0 ] && continue
  failed=$((failed + 1))
  said=$(tr '\n' ' ' <"$work/$start.err" | cut -c1-200)
  [ -n "$said" ] && said="said: $said" || said="no output"
  printf '  start %d: exit status %d after %d.%03d s, %s\n' "$start" "$status" $((micro / 1000000)) \
    $((micro % 1000000 / 1000)) "$said"
done <"$work/starts"
echo "failed starts: $failed"
