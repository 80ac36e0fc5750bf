// The kit's Help (the project tree's Help command and every property
// sheet's Help tab) opens its help file at a record's help number: each
// number the kit's record types carry, and each one a record of the
// example's kit projects carries (modbase's and the plug-ins' records
// included), names a page of the kit's help sources, which the build
// compiles into zep.chm and author2.chm (their map is read back by
// zep_help_check and author2_help_check).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "common/settings/settings.h"
#include "common/tests/support/help_numbers.h"
#include "common/tests/support/test_support.h"
#include "host/tests/host_binding.h"
#include "interfaces/tslzep.h"
#include "kit/tests/kit_in_process.h"

namespace {

std::map<int, std::string> KitTopics() {
  return tsltest::ReadHelpTopics(TSL_KIT_TESTS_DIR "/../help/topics.txt", "zep");
}

TEST(KitHelpNumbers, EveryRecordTypeOfTheKitHasItsPage) {
  const std::map<int, std::string> topics = KitTopics();
  ASSERT_FALSE(topics.empty()) << "kit/help/topics.txt is missing";
  for (const kit::KitType* type = kit::KitTypesBegin(); type != kit::KitTypesEnd(); ++type) {
    if (type->order == 0) continue;  // a folder without help of its own
    SCOPED_TRACE(type->element);
    auto page = topics.find(type->order);
    ASSERT_NE(page, topics.end()) << "help number " << type->order << " is not mapped";
    EXPECT_TRUE(tsltest::FileExists(std::string(TSL_KIT_TESTS_DIR "/../help/") + page->second)) << page->second;
  }
}

TEST(KitHelpNumbers, EveryRecordOfTheExampleProjectsHasItsPage) {
  const char* examples = getenv("TSL_EXAMPLES");
  ASSERT_NE(examples, nullptr);
  tsltest::TempDir folder;
  const std::string copy = folder.path() + "\\kit";
  ASSERT_EQ(CopyDirectory((std::string(examples) + "\\manual\\kit").c_str(), copy.c_str()), 0);
  hosttest::HostBinding host;
  ASSERT_EQ(host.Bind(), 1);
  host.LoadModules();
  HMODULE kitLibrary = LoadLibraryA(kTslZepFileName);
  ASSERT_NE(kitLibrary, nullptr);
  const auto registerTypes = reinterpret_cast<ZepRegisterAllRecordHandlersProc>(
      reinterpret_cast<void*>(GetProcAddress(kitLibrary, "ZepRegisterAllRecordHandlers")));
  const auto read =
      reinterpret_cast<ZepReadProjectProc>(reinterpret_cast<void*>(GetProcAddress(kitLibrary, "ZepReadProject")));
  ASSERT_NE(registerTypes, nullptr);
  ASSERT_NE(read, nullptr);
  registerTypes(&host.table);
  const std::map<int, std::string> topics = KitTopics();
  for (const char* name : {"manual.zep", "reference.zep"}) {
    SCOPED_TRACE(name);
    RecordNode* project = nullptr;
    ASSERT_TRUE(read(&host.table, &project, (copy + "\\" + name).c_str()) && project);
    std::map<int, std::string> numbers;
    tsltest::CollectHelpNumbers(project, numbers);
    EXPECT_GT(numbers.size(), 20u) << "the project's records were not walked";
    for (const auto& [number, owner] : numbers)
      EXPECT_TRUE(topics.count(number)) << "help number " << number << " of a " << owner << " is not mapped";
    host.table.DeleteAllFromLinkedList(&project);
  }
  FreeLibrary(kitLibrary);
}

}  // namespace
