#!/usr/bin/env bash
# What the suite's run says about a test program that failed: the line
# tools/run_test_program.sh adds to a failed program's output, and the
# retry summary tools/retried_tests.sh reads from CTest's log.
#   retry_report_check.sh <tools folder>
set -uo pipefail
tools=${1:?usage: retry_report_check.sh <tools folder>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "not ok - $*"; failures=$((failures + 1)); }

# Test programs as the launcher sees them: "bash" stands for Wine's loader
# and each program is a script, so that its name and ending are the case's.
# case | program body | exit status expected | standard output | error output
# (@ stands for the time the program ran)
cases=(
  "passes quietly|echo fine; exit 0|0|fine|"
  "dies at start with nothing said|exit 1|1||test program: prog.exe ended with exit status 1 after @ s"
  "fails saying why|echo 'it broke' >&2; exit 53|53||it broke
test program: prog.exe ended with exit status 53 after @ s"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r what body want_status want_out want_err <<<"$entry"
  # The error output may span lines: take everything after the fourth bar.
  want_err=${entry#*|*|*|*|}
  printf '%s\n' "$body" >"$work/prog.exe"
  bash "$tools/run_test_program.sh" bash "$work/prog.exe" >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" = "$want_status" ] || fail "$what: exit status $status, expected $want_status"
  [ "$(cat "$work/out")" = "$want_out" ] || fail "$what: output \"$(cat "$work/out")\", expected \"$want_out\""
  err=$(sed -E 's/after [0-9]+\.[0-9]{2} s$/after @ s/' "$work/err")
  [ "$err" = "$want_err" ] || fail "$what: error output \"$err\", expected \"$want_err\""
done
# A program ended by a signal ends the launcher by that signal: CTest then
# reports the kind of death, not a plain failure.
# Bash may say "Terminated" first, in words of its own.
printf 'kill -TERM $$\n' >"$work/prog.exe"
bash -c 'bash "$1" bash "$2" 2>"$3"; kill -l $?' _ "$tools/run_test_program.sh" "$work/prog.exe" "$work/err" \
  >"$work/signal" 2>/dev/null
[ "$(cat "$work/signal")" = TERM ] || fail "the launcher did not end by the program's signal: $(cat "$work/signal")"
err=$(tail -n 1 "$work/err" | sed -E 's/after [0-9]+\.[0-9]{2} s$/after @ s/')
[ "$err" = "test program: prog.exe ended with exit status 143 after @ s" ] ||
  fail "killed by a signal: error output ends \"$err\""

# A run's log: a test that passed at once, one that died silently and
# passed on its retry, one that failed with output (its last line, then an
# empty one, and a line that reads like the log's own result) and passed,
# and one that failed both tries.
entry() { # <name> <seconds> <Passed|Failed> <output lines...>
  local name=$1 seconds=$2 result=$3
  shift 3
  printf '1/4 Testing: %s\n1/4 Test: %s\nCommand: "/bin/true"\nDirectory: /tmp\n"%s" start time: Dec 16 00:02 UTC\nOutput:\n' \
    "$name" "$name" "$name"
  printf -- '----------------------------------------------------------\n'
  local line
  for line in "$@"; do printf '%s\n' "$line"; done
  printf '<end of output>\nTest time = %7.2f sec\n' "$seconds"
  printf -- '----------------------------------------------------------\nTest %s.\n"%s" end time: Dec 16 00:02 UTC\n' \
    "$result" "$name"
  printf '"%s" time elapsed: 00:00:00\n----------------------------------------------------------\n\n' "$name"
}
{
  printf 'Start testing: Dec 16 00:02 UTC\n----------------------------------------------------------\n'
  entry steady 1.5 Passed "[  PASSED  ] 3 tests."
  entry silent 0.02 Failed
  entry silent 2.15 Passed "[  PASSED  ] 9 tests."
  entry talky 4.2 Failed "Test Passed." "[  FAILED  ] 1 test" ""
  entry talky 3.9 Passed "ok"
  entry broken 0.5 Failed "test program: broken.exe ended with exit status 3 after 0.49 s"
  entry broken 0.6 Failed "test program: broken.exe ended with exit status 3 after 0.58 s"
  printf 'End testing: Dec 16 00:03 UTC\n'
} >"$work/LastTest.log"
expected='Tests that needed a retry:
  RETRIED silent (failed after 0.02 s: no output; passed after 2.15 s)
  RETRIED talky (failed after 4.20 s: "[  FAILED  ] 1 test"; passed after 3.90 s)
  RETRIED broken (failed after 0.50 s: "test program: broken.exe ended with exit status 3 after 0.49 s"; failed after 0.60 s: "test program: broken.exe ended with exit status 3 after 0.58 s")'
summary=$(bash "$tools/retried_tests.sh" "$work/LastTest.log")
[ "$summary" = "$expected" ] || fail "retry summary:
$summary
expected:
$expected"
[ -z "$(bash "$tools/retried_tests.sh" /dev/null)" ] || fail "an empty log named a retry"

[ "$failures" -eq 0 ] && echo "ok - the launcher's line and the retry summary"
exit $((failures > 0))
