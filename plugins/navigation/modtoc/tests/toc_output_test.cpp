// The pages the contents writers make, through the page file they share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/support/taken_name.h"
#include "common/tests/support/test_support.h"
#include "modtoc_double.h"
#include "plugins/navigation/modtoc/toc_output.h"

namespace {

using modtoctest::BuildDouble;

// A page whose name is taken while it is written (after its folder was
// listed: a file marked read-only, a folder) is refused when it would
// take the name: what holds the name stays, and the page is reported as
// its open would have reported it, with the reason. Handed to writers, it
// is reported so when they are collected, which tells the caller; the
// pages after it are written.
TEST(PageFile, ANameTakenWhileThePageIsWrittenIsReportedWithTheReason) {
  for (const bool behind : {false, true}) {
    for (const tsltest::TakenNameCase& c : tsltest::TakenNameCases()) {
      SCOPED_TRACE(std::string(c.name) + (behind ? ", written behind" : ", written at once"));
      tsltest::TempDir output;
      BuildDouble build{output.path()};
      build.InitProcs();
      tsl::PageWriteBehind writer;
      const std::string path = build.folder + "TslContents.htm";
      const std::string after = build.folder + "contents.js";
      {
        modtoc::PageFile page(path, behind ? &writer : nullptr);
        ASSERT_TRUE(page.IsOpen());
        page.Line("<p>new</p>");
        ASSERT_TRUE(tsltest::TakeName(path, c.folder));
        EXPECT_EQ(page.Close(), behind);
      }
      {
        modtoc::PageFile page(after, behind ? &writer : nullptr);
        page.Line("var after;");
        EXPECT_TRUE(page.Close());
      }
      if (behind) {
        EXPECT_EQ(build.reports, std::vector<std::string>{});
        EXPECT_FALSE(modtoc::CollectPagesWritten(writer));
      }
      EXPECT_EQ(build.reports, std::vector<std::string>{"4: Can't create \"" + path + "\": " + c.reason});
      EXPECT_TRUE(tsltest::NameStillTaken(path, c.folder));
      EXPECT_EQ(tsltest::ReadFileBytes(after), "var after;\r\n");
    }
  }
}

}  // namespace
