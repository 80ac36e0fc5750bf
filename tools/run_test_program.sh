#!/usr/bin/env bash
# tools/run_test_program.sh <loader> <test program> [arguments]: how CTest
# starts each test program under Wine. It runs the program as the loader
# would alone and, when the program fails, ends its error output with one
# line that names the program, its exit status and how long it ran.
# CTest's log keeps a test's output and time but not its exit status, and a
# program that Wine ends before any of its own code ran leaves no output at
# all; the line tells such a death from a failure the test reports, and
# tools/retried_tests.sh repeats it for a test that needed its retry.
start=${EPOCHREALTIME/./}
"$@"
status=$?
if [ "$status" -ne 0 ]; then
  elapsed=$((${EPOCHREALTIME/./} - start))
  printf 'test program: %s ended with exit status %d after %d.%02d s\n' "${2##*/}" "$status" \
    $((elapsed / 1000000)) $((elapsed % 1000000 / 10000)) >&2
  # A program ended by a signal ends this script by the same signal, so
  # that CTest reports it as it reports a program it started itself.
  # (Its own core file would only stand beside the tests' files.)
  if [ "$status" -gt 128 ]; then
    ulimit -c 0
    trap - $((status - 128))
    kill -s $((status - 128)) $$
  fi
fi
exit "$status"
