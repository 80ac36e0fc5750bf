// Shell scripts run for the suite's Windows programs: the script's exit
// code comes back, and a script that does not end is stopped at its time
// limit and said to be, rather than keeping its caller waiting for ever.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "common/files/native_process.h"

namespace {

TEST(RunNativeScript, AnswersTheExitCodeOrStopsAScriptAtItsTimeLimit) {
  ASSERT_FALSE(UnixPathOf("C:\\").empty()) << "the tests run under Wine";
  const struct {
    const char* what;
    std::string script;
    DWORD limit;
    int code;
  } cases[] = {
      {"ends at once", "exit 3\n", 20000, 3},
      {"reads its argument", "[ \"$1\" = word ] && exit 0\nexit 9\n", 20000, 0},
      {"never ends", "sleep 60\n", 1000, kNativeScriptTimedOut},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(RunNativeScript(c.script.c_str(), {"word"}, c.limit), c.code);
    EXPECT_LT(GetTickCount64() - start, c.limit + 15000ull) << "the wait is bounded";
  }
}

}  // namespace
