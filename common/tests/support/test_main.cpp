// The test programs' entry: GoogleTest's and GoogleMock's options, the
// tests, and an end that does not catch a thread of the program while it
// is still starting (common/tests/support/thread_starts.h).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "common/tests/support/thread_starts.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // Far longer than any thread needs to start on a loaded machine; a
  // thread that never starts only delays the end, which comes as before.
  if (!tsltest::WaitForThreadsToStart(30000))
    std::fputs("test program: a thread of this program had not started after 30 s; ending all the same\n", stderr);
  return result;
}
