// A kit project read as the template of a new one: its settings, styles,
// targets, text-only topics and index terms stay, renumbered from 1 in tree
// order; its documents, topics, links and the other content go. The kit's
// code runs in the test's own process, with the kit's state the test's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interfaces/record_types.h"
#include "common/tests/support/test_support.h"
#include "host/tests/host_binding.h"
#include "kit/kit_internal.h"
#include "kit/tests/kit_fixtures.h"
#include "interfaces/tslzep.h"
#include "kit/tests/kit_in_process.h"

namespace {

using hosttest::HostBinding;
using kittest::FixturePath;

class TemplateRead : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(host_.Bind(hosttest::CopyModbase(folder_.path())), 1);
    host_.LoadModules();
    kit::g_instance = GetModuleHandleA(nullptr);
    kit::g_table = host_.table;
    ZepRegisterAllRecordHandlers(&host_.table);
    path_ = folder_.file("every_type.zep");
    ASSERT_TRUE(tsltest::WriteFileBytes(path_, tsltest::ReadFileBytes(FixturePath("every_type.zep"))));
  }
  void TearDown() override {
    kit::FreeProject(kit::Kit(), &kit::Kit().project);
    kit::FreeProject(kit::Kit(), &other_);
  }

  std::string Reports() const {
    std::string text;
    for (const std::string& line : host_.log) text += line + "\n";
    return text;
  }

  static std::vector<int32_t> Ids(RecordNode* first, int type) {
    std::vector<int32_t> ids;
    for (RecordNode* record = first; record; record = record->next) {
      if (record->type == type) {
        int32_t id = 0;
        RecordOwnId(record, &id);
        ids.push_back(id);
      }
      const std::vector<int32_t> inner = Ids(record->child, type);
      ids.insert(ids.end(), inner.begin(), inner.end());
    }
    return ids;
  }

  tsltest::TempDir folder_;
  HostBinding host_;
  std::string path_;
  RecordNode* other_ = nullptr;
};

TEST_F(TemplateRead, KeepsTheSettingsAndStylesAndDropsTheContent) {
  ASSERT_EQ(kit::ReadZepProjectFile(kit::Kit(), nullptr, path_.c_str(), &kit::Kit().project, 1), 1) << Reports();
  RecordNode* project = kit::Kit().project;
  ASSERT_NE(project, nullptr);
  const auto* data = RecordData<ZepProjectData>(project);

  // Gone, with their counters.
  const struct {
    const char* name;
    RecordNode* folder;
  } emptied[] = {{"documents", data->documents}, {"in contents", data->inToc}, {"not in contents", data->notInToc}, {"auto-link", data->autoLink}, {"rich text", data->richText}, {"slave files", data->masterSlave}, {"header files", data->headerFiles}, {"links", data->links}, {"pictures", data->pictures}, {"buttons", data->buttons}, {"tab bars", data->tabBars}, {"columns", data->columns}, {"add-ons", data->addons}};
  for (const auto& folder : emptied) {
    ASSERT_NE(folder.folder, nullptr) << folder.name;
    EXPECT_EQ(folder.folder->child, nullptr) << folder.name;
  }
  EXPECT_STREQ(RecordData<ZepMasterSlaveData>(data->masterSlave)->href, "");
  EXPECT_EQ(data->doc, 0);
  EXPECT_EQ(data->lnk, 0);
  EXPECT_EQ(data->pic, 0);
  EXPECT_EQ(data->btn, 0);
  EXPECT_EQ(data->col, 0);
  EXPECT_EQ(data->tab, 0);
  EXPECT_EQ(data->add, 0);

  // Kept, renumbered from 1 in tree order: topic styles before link styles.
  EXPECT_EQ(Ids(project, REC_ZEP_TOPICTEXT), (std::vector<int32_t>{1}));
  EXPECT_EQ(data->top, 1);
  EXPECT_EQ(Ids(project, REC_ZEP_TOPICSTYLE), (std::vector<int32_t>{1}));
  EXPECT_EQ(Ids(project, REC_ZEP_LINKSTYLE), (std::vector<int32_t>{2}));
  EXPECT_EQ(data->sty, 2);
  EXPECT_EQ(Ids(project, REC_ZEP_INDEX), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(data->inx, 2);
  std::vector<int32_t> targets = Ids(project, REC_ZEP_TARGET), counted;
  for (size_t i = 1; i <= targets.size(); ++i) counted.push_back(static_cast<int32_t>(i));
  EXPECT_EQ(targets, counted);
  EXPECT_EQ(data->tgt, static_cast<int32_t>(targets.size()));

  // Settings and other files stay as they were.
  EXPECT_STREQ(data->templatePath, "manual.dot");
  EXPECT_STREQ(RecordData<ZepCompilersData>(data->compilers)->name, "index");
  EXPECT_NE(data->shippingFiles->child, nullptr);
  EXPECT_NE(data->textOnly->child, nullptr);
}

TEST_F(TemplateRead, OnlyTheOpenProjectIsReset) {
  // Another list (an engine's, say) gets the project whole.
  ASSERT_EQ(kit::ReadZepProjectFile(kit::Kit(), nullptr, path_.c_str(), &other_, 1), 1);
  const auto* data = RecordData<ZepProjectData>(other_);
  EXPECT_NE(data->documents->child, nullptr);
  EXPECT_NE(data->links->child, nullptr);
  EXPECT_EQ(data->lnk, 3);
  EXPECT_EQ(Ids(other_, REC_ZEP_TOPICSTYLE), (std::vector<int32_t>{1}));
  // Read without the template flag, the open project keeps its content too.
  ASSERT_EQ(kit::ReadZepProjectFile(kit::Kit(), nullptr, path_.c_str(), &kit::Kit().project, 0), 1);
  EXPECT_NE(RecordData<ZepProjectData>(kit::Kit().project)->documents->child, nullptr);
}

}  // namespace
