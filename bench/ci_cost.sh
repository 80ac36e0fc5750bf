#!/usr/bin/env bash
# What one CI run costs: clones the committed tree into a scratch folder,
# runs .ci/run there under /usr/bin/time -v and prints the CPU seconds
# (user + system of the run and every child it waited for), the wall time,
# the build steps of each architecture, the sum of the window tests' times
# and the 20 slowest tests. Wine's server and the display run detached, so
# the run's own CPU seconds leave them out; the machine's CPU seconds over
# the run (from /proc/stat) hold them, and are the run's cost when nothing
# else runs beside it.
#   bench/ci_cost.sh [ctest arguments]   e.g. bench/ci_cost.sh -R letter_pictures
# Arguments go to the tests (as tools/test.sh passes them to ctest), to try
# the script on a small selection; without them the whole CI runs (about
# 40 minutes on 8 cores). Not part of CI.
# TSL_CI_COST_DIR names the scratch folder (default: a new one under /tmp);
# TSL_CI_COST_KEEP=1 keeps the clone and its build afterwards.
# CCACHE_DIR=<an empty folder> measures a fresh machine, where tools/setup.sh
# has installed the compiler cache and it is still empty; CCACHE_DISABLE=1
# measures the compiles with no cache at all.
# TSL_CI_COST_ARCH=win64 measures the run of a machine whose kernel cannot
# run 32-bit code (the 32-bit deliverables and example programs, then the
# whole 64-bit tree, tested on it), also on a machine that could; win32
# the run that tests the 32-bit tree. Unset, the run takes the path of
# this machine, as CI would here.
set -euo pipefail
. "$(dirname "$0")/../tools/common.sh"

# What this machine's kernel runs, whatever the caller's TSL_TEST_ARCH.
here=$(TSL_TEST_ARCH='' tsl_test_arch)
tested=${TSL_CI_COST_ARCH:-$here}
case "$tested" in
  win64) ;;
  win32)
    # Where wine32 cannot start, the run would only fail in its first test.
    if [ "$here" != win32 ]; then
      echo "ci_cost: TSL_CI_COST_ARCH=win32, but this machine cannot run 32-bit Wine programs" >&2
      exit 2
    fi ;;
  *) echo "ci_cost: TSL_CI_COST_ARCH is win32 or win64, not '$tested'" >&2; exit 2 ;;
esac

scratch=${TSL_CI_COST_DIR:-$(mktemp -d /tmp/tsl-ci-cost.XXXXXX)}
mkdir -p "$scratch"
clone="$scratch/repo"
[ ! -e "$clone" ] || { echo "ci_cost: $clone exists; name an empty TSL_CI_COST_DIR" >&2; exit 2; }
cleanup() {
  if [ "${TSL_CI_COST_KEEP:-0}" != 1 ]; then rm -rf "$clone" "$scratch/shared"; fi
}
trap cleanup EXIT

git clone --quiet "$tsl_root" "$clone"
echo "ci_cost: $(git -C "$clone" log -1 --format='%h %s' | cut -c1-100)"
# CI finds the shared material (the Word pages) beside its clone.
if [ -d "$tsl_root/../shared" ] && [ ! -e "$scratch/shared" ]; then
  ln -s "$(cd "$tsl_root/../shared" && pwd)" "$scratch/shared"
fi

log="$scratch/ci.log"
times="$scratch/time.txt"
# Busy time of every CPU of the machine so far, in clock ticks: user, nice,
# system, irq, softirq and steal of /proc/stat's first line.
busy_ticks() { awk '$1 == "cpu" { print $2 + $3 + $4 + $7 + $8 + $9; exit }' /proc/stat; }
busy_before=$(busy_ticks)
rc=0
# As CI runs it: from the clone, no standard input, its own build folder,
# testing the architecture chosen above.
(cd "$clone" && env -u TSL_BUILD_DIR TSL_TEST_ARCH="$tested" CI=true \
   /usr/bin/time -v -o "$times" bash .ci/run "$@" </dev/null >"$log" 2>&1) || rc=$?
busy_after=$(busy_ticks)

field() { sed -n "s/^[[:space:]]*$1: //p" "$times"; }
user=$(field 'User time (seconds)')
system=$(field 'System time (seconds)')
wall=$(field 'Elapsed (wall clock) time (h:mm:ss or m:ss)')
echo "ci_cost: .ci/run ended with $rc (its output: $log)"
echo "tested:        $tested"
awk -v u="$user" -v s="$system" 'BEGIN { printf "CPU seconds:   %.0f (user %.0f, system %.0f)\n", u + s, u, s }'
awk -v b="$busy_before" -v a="$busy_after" -v hz="$(getconf CLK_TCK)" \
  'BEGIN { printf "machine CPU:   %.0f s (every process of the machine during the run, Wine'"'"'s server and the display included)\n", (a - b) / hz }'
echo "wall:          $wall"
for dir in "$clone"/build/*/; do
  arch=$(basename "$dir")
  [ -f "$dir/.ninja_log" ] || continue
  # One line per step that ran (the first line is the log's version).
  awk -v arch="$arch" 'NR > 1 { n++; ms += $2 - $1 }
    END { printf "build steps:   %s %d (%.0f s of compiling and linking)\n", arch, n, ms / 1000 }' "$dir/.ninja_log"
done

# Test times from CTest's lines "<i>/<n> Test #<k>: <name> ...   Passed   1.23 sec"
# (a retried test counts every try); the window tests are those labelled gui.
tests="$scratch/test_times.txt"
sed -n 's/^.*Test *#[0-9]*: \([^ ]*\) \.*[^0-9]* \([0-9.]*\) sec$/\2 \1/p' "$log" >"$tests"
gui="$scratch/gui_tests.txt"
if [ -d "$clone/build/$tested" ]; then
  ctest --test-dir "$clone/build/$tested" -N -L '^gui$' | sed -n 's/^ *Test *#[0-9]*: //p' >"$gui"
else
  : >"$gui"
fi
awk 'NR == FNR { gui[$1] = 1; next }
     { all += $1; n++; if ($2 in gui) { g += $1; gn++ } }
     END { printf "test time:     %.0f s in %d runs of tests, one after another\n", all, n
           printf "window tests:  %.0f s in %d runs (label gui, one at a time)\n", g, gn }' "$gui" "$tests"
echo "slowest tests:"
# awk takes the first 20 itself: a head closing the pipe early would end
# the script with sort's broken pipe.
sort -rn "$tests" | awk 'NR <= 20 { printf "  %8.1f s  %s\n", $1, $2 }'
exit "$rc"
