#!/usr/bin/env bash
# tools/run_test_program.sh <loader> <test program> [arguments]: how CTest
# starts each test program under Wine. It runs the program as the loader
# would alone and, when the program fails, ends its error output with one
# line that names the program, its exit status and how long it ran.
# CTest's log keeps a test's output and time but not its exit status, and a
# program that Wine ends before any of its own code ran leaves no output at
# all; the line tells such a death from a failure the test reports, and
# tools/retried_tests.sh repeats it for a test that needed its retry.
#
# The program writes into files that are shown as they grow, not into
# CTest's pipes: Wine's desktop process, which a test program starts when
# no other program holds it, inherits the program's output, and CTest waits
# for its pipes to close, so a test that had passed in two seconds was held
# until its timeout by a desktop that outlived it. The desktop keeps only
# the files; what is shown ends when the program ends. Output and error
# output stay apart, as the program wrote them.
# A program of the build folder starts from the build folder's drive (T:,
# cmake/TslTesting.cmake), so that its own path and the folder it starts in
# are the same wherever the clone lies.
if [ -n "${TSL_TEST_BUILD:-}" ] && [ "${2#"$TSL_TEST_BUILD"/}" != "$2" ]; then
  inside=${2#"$TSL_TEST_BUILD"/}
  set -- "$1" "T:\\${inside//\//\\}" "${@:3}"
fi
start=${EPOCHREALTIME/./}
output=$(mktemp "${TMPDIR:-/tmp}/tsl-test-output.XXXXXX") || exit 1
errors=$(mktemp "${TMPDIR:-/tmp}/tsl-test-errors.XXXXXX") || exit 1
"$@" >"$output" 2>"$errors" </dev/null &
program=$!
tail -s 0.1 --pid="$program" -n +1 -f "$output" &
shown_output=$!
tail -s 0.1 --pid="$program" -n +1 -f "$errors" >&2 &
shown_errors=$!
wait "$program"
status=$?
wait "$shown_output" "$shown_errors"
rm -f "$output" "$errors"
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
