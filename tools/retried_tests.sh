#!/usr/bin/env bash
# tools/retried_tests.sh <LastTest.log>: names every test that CTest ran
# more than once in the run that log records (a retry of
# --repeat until-pass), one line each with the result of every try, so
# that a test passing only on its retry is seen and mended. A failed try
# is told with how long it ran and the last line it wrote (for a test
# program, tools/run_test_program.sh's line with its exit status), or
# "no output": the first failure is what has to be understood, and the
# retry's pass hides it everywhere else.
set -euo pipefail
log=${1:?usage: retried_tests.sh <CTest LastTest.log>}
[ -f "$log" ] || exit 0
# The log gives each run of a test a header "<i>/<n> Test: <name>", then
# "Output:", a rule, the output up to "<end of output>", "Test time =
# <s> sec" and, once it ended, "Test Passed." or "Test Failed." (a
# timeout or a crash is a failure).
awk '
  /^[0-9]+\/[0-9]+ Test: / {
    name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name)
    state = "head"; last = ""; seconds = "?"
    next
  }
  name == "" { next }
  state == "head" && /^Output:$/ { state = "rule"; next }
  state == "rule" { state = "output"; next }
  state == "output" {
    if ($0 == "<end of output>") state = "tail"
    else if ($0 ~ /[^ \t\r]/) last = $0
    next
  }
  state == "tail" && /^Test time = / { seconds = $4; next }
  state == "tail" && /^Test (Passed|Failed)\./ {
    if ($2 == "Passed.") result = "passed after " seconds " s"
    else {
      sub(/\r$/, "", last)
      result = "failed after " seconds " s: " (last == "" ? "no output" : "\"" last "\"")
    }
    if (!(name in tries)) { order[++count] = name; results[name] = result }
    else results[name] = results[name] "; " result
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
