// Tessapress's Help tab opens its help file at the help number of the
// record whose page was shown: every record of the example projects
// (modbase's and the plug-ins' records) has a number that names a page of
// Tessapress's help sources, which the build compiles into Tessapress.chm
// (whose map Tessapress_help_check reads back).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "common/tests/support/help_numbers.h"
#include "common/tests/support/test_support.h"
#include "host/tests/host_binding.h"

namespace {

TEST(TessapressHelpNumbers, EveryRecordOfTheExampleProjectsHasItsPage) {
  const char* examples = getenv("TSL_EXAMPLES");
  ASSERT_NE(examples, nullptr);
  const std::map<int, std::string> topics =
      tsltest::ReadHelpTopics(TSL_APPS_DIR "/tessapress/help/topics.txt", "Tessapress");
  ASSERT_FALSE(topics.empty()) << "apps/tessapress/help/topics.txt is missing";
  for (const char* name : {"manual.tsl", "manual_contents.tsl", "manual_chm.tsl", "manual_javahelp.tsl",
                           "manual_help2.tsl", "manual_print.tsl"}) {
    SCOPED_TRACE(name);
    hosttest::HostBinding host;
    ASSERT_EQ(host.Bind(), 1);
    host.LoadModules();
    ASSERT_TRUE(host.ReadProject(std::string(examples) + "\\manual\\" + name));
    std::map<int, std::string> numbers;
    tsltest::CollectHelpNumbers(host.table.TocLayoutList, numbers);
    tsltest::CollectHelpNumbers(host.table.GlobalSettingsList, numbers);
    EXPECT_GT(numbers.size(), 10u) << "the project's records were not walked";
    for (const auto& [number, owner] : numbers) {
      auto page = topics.find(number);
      EXPECT_TRUE(page != topics.end()) << "help number " << number << " of a " << owner << " is not mapped";
      if (page != topics.end()) {
        EXPECT_TRUE(tsltest::FileExists(TSL_APPS_DIR "/tessapress/help/" + page->second)) << page->second;
      }
    }
  }
}

}  // namespace
