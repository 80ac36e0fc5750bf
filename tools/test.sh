#!/usr/bin/env bash
# Sets up the machine, builds the suite and its tests, and runs every test
# under Wine. Extra arguments go to ctest (e.g. -R record). The last lines
# are CTest's summary and a line for every test that needed its retry.
set -euo pipefail
. "$(dirname "$0")/common.sh"

"$tsl_root/tools/setup.sh"
arch=$(tsl_test_arch)
# Only what runs here is built. Where the kernel cannot run 32-bit
# code, the 32-bit build makes what ships and the console host (so that
# their layout checks hold in the pointer size they ship in), and the
# 64-bit tree with every test is what runs. The benchmarks and fuzzers,
# which no test runs, are left to their scripts (`all` leaves them out).
if [ "$arch" = win32 ]; then
  TSL_BUILD_TARGET=all "$tsl_root/tools/build.sh" win32
else
  if [ -n "${TSL_TEST_ARCH:-}" ]; then
    why="TSL_TEST_ARCH=$TSL_TEST_ARCH"
  else
    why="this kernel cannot run 32-bit code"
  fi
  echo "test: $why; building the deliverables (win32) and running the tests on the win64 build"
  TSL_BUILD_TARGET=example_programs "$tsl_root/tools/build.sh" win32
  TSL_BUILD_TARGET=all "$tsl_root/tools/build.sh" win64
fi

. "$tsl_root/tools/wine-session.sh"
trap tsl_session_stop EXIT
tsl_session_start "$tsl_build/$arch" "$arch"

set +e
# A test that fails gets one more run, and the summary below names every
# such retry with how its first try ended (its time and last line, for a
# test program its exit status), so that a test passing only on its retry
# is seen and mended. A test that fails twice fails the suite.
ctest --test-dir "$tsl_build/$arch" --output-on-failure --timeout 900 --repeat until-pass:2 -j"$(nproc)" "$@" </dev/null
rc=$?
set -e
# A retry hides a flaky test unless it is named: one line per test that
# ran more than once, read from CTest's log of this run.
"$tsl_root/tools/retried_tests.sh" "$tsl_build/$arch/Testing/Temporary/LastTest.log"
exit $rc
