// A kit project built in this process as the kit builds it inside Word:
// read through the kit's own reader, handed to modbase's internal proc.
// The example's kit projects (examples/manual/kit) are built in a copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/record_types.h"
#include "common/settings.h"
#include "common/tests/support/test_support.h"
#include "host_binding.h"
#include "kit/tslzep.h"

namespace {

class KitBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* examples = getenv("TSL_EXAMPLES");
    ASSERT_NE(examples, nullptr);
    copy_ = folder_.path() + "\\manual";
    ASSERT_EQ(CopyDirectory((std::string(examples) + "\\manual").c_str(), copy_.c_str()), 0);
    ASSERT_EQ(host_.Bind(), 1);
    host_.LoadModules();
    kit_ = LoadLibraryA(kTslZepFileName);
    ASSERT_NE(kit_, nullptr);
    const auto registerTypes = reinterpret_cast<ZepRegisterAllRecordHandlersProc>(
        reinterpret_cast<void*>(GetProcAddress(kit_, "ZepRegisterAllRecordHandlers")));
    ASSERT_NE(registerTypes, nullptr);
    registerTypes(&host_.table);
  }
  void TearDown() override {
    if (project_) host_.table.DeleteAllFromLinkedList(&project_);
  }
  RecordNode* Read(const std::string& path) {
    const auto read = reinterpret_cast<ZepReadProjectProc>(
        reinterpret_cast<void*>(GetProcAddress(kit_, "ZepReadProject")));
    if (!read || !read(&host_.table, &project_, path.c_str())) return nullptr;
    return project_;
  }
  void Build(const std::string& path) {
    host_.Internal(EXTM_BUILD, reinterpret_cast<WPARAM>(project_),
                   reinterpret_cast<LPARAM>(path.c_str()));
  }
  std::vector<int32_t> LinkIds() {
    std::vector<int32_t> ids;
    RecordNode* links = RecordData<ZepProjectData>(project_)->links;
    for (RecordNode* link = links ? links->child : nullptr; link; link = link->next)
      ids.push_back(RecordData<ZepLinkData>(link)->id);
    return ids;
  }

  tsltest::TempDir folder_;
  std::string copy_;
  hosttest::HostBinding host_;
  HMODULE kit_ = nullptr;
  RecordNode* project_ = nullptr;
};

TEST_F(KitBuild, AFullBuildWritesTheTopicsAndDropsTheLinksNoPageUsed) {
  const std::string path = copy_ + "\\kit\\manual.zep";
  ASSERT_NE(Read(path), nullptr);
  ASSERT_EQ(LinkIds(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  Build(path);
  EXPECT_EQ(host_.Lines("ERROR: "), std::vector<std::string>{});
  // The first topic of the contents is the start page of a site without
  // frames; the others are named after their titles.
  const std::string output = copy_ + "\\kit\\Output files\\";
  EXPECT_TRUE(tsltest::FileExists(output + "default.htm"));
  EXPECT_TRUE(tsltest::FileExists(output + "Installing Tessaline.htm"));
  EXPECT_FALSE(tsltest::FileExists(output + "Getting started.htm"));
  // Link 5 is in no document: gone, and its id free again.
  EXPECT_EQ(LinkIds(), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(RecordData<ZepProjectData>(project_)->lnk, 4);
  // Every topic was met in its document.
  RecordNode* first = RecordData<ZepProjectData>(project_)->inToc->child;
  EXPECT_NE(RecordData<ZepTopicData>(first)->document, nullptr);
  EXPECT_NE(first->flags & RECORD_USED, 0u);
}

TEST_F(KitBuild, TheSlaveBuildsIntoTheMastersOutputWithTheMastersSettings) {
  const std::string path = copy_ + "\\kit\\reference.zep";
  ASSERT_NE(Read(path), nullptr);
  Build(path);
  EXPECT_EQ(host_.Lines("ERROR: "), std::vector<std::string>{});
  const std::string output = copy_ + "\\kit\\Output files\\reference\\";
  EXPECT_TRUE(tsltest::FileExists(output + "Reference.htm"));
  EXPECT_TRUE(tsltest::FileExists(output + "Keyboard shortcuts.htm"));
  // The master names its first topic the start page; the slave's link to
  // it says so.
  const std::string page = tsltest::ReadFileBytes(output + "Reference.htm");
  EXPECT_NE(page.find("../default.htm\">Getting"), std::string::npos) << page;
}

TEST_F(KitBuild, AMissingKitProjectFieldIsReportedWithItsLocator) {
  const std::string path = copy_ + "\\kit\\manual.zep";
  ASSERT_NE(Read(path), nullptr);
  // The button's record is gone from the project: its field is reported.
  RecordNode* buttons = RecordData<ZepProjectData>(project_)->buttons;
  host_.table.DeleteAllFromLinkedList(&buttons->child);
  Build(path);
  const std::vector<std::string> warnings = host_.Lines("WARNING: ");
  EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                      "WARNING: (BTN00000001) - Button not in project"),
            warnings.end());
}

}  // namespace
