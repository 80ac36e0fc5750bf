#!/usr/bin/env bash
# tools/retried_tests.sh <LastTest.log>: names every test that CTest ran
# more than once in the run that log records (a retry of
# --repeat until-pass), one line each with the result of every try, so
# that a test passing only on its retry is seen and mended.
set -euo pipefail
log=${1:?usage: retried_tests.sh <CTest LastTest.log>}
[ -f "$log" ] || exit 0
# The log gives each run of a test a header "<i>/<n> Test: <name>" and,
# once it ended, "Test Passed." or "Test Failed." (a timeout or a crash
# is a failure).
awk '
  /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); next }
  name != "" && /^Test (Passed|Failed)\./ {
    result = ($2 == "Passed.") ? "passed" : "failed"
    if (!(name in tries)) { order[++count] = name; results[name] = result }
    else results[name] = results[name] ", " result
    tries[name]++
    name = ""
  }
  END {
    retried = 0
    for (i = 1; i <= count; i++) {
      n = order[i]
      if (tries[n] > 1) {
        if (!retried) print "Tests that needed a retry:"
        retried = 1
        printf "  RETRIED %s (%s)\n", n, results[n]
      }
    }
  }' "$log"
