// Importing a predecessor project (.kyt) into a new kit project: files of
// the oldest and the newest version are imported, the project is written
// as a .zep through the kit's project writer and read back, and its
// records are checked: documents, targets, the engine, styles with their
// CSS, index terms, topics in their folders with their documents and
// index terms, context strings, links, pictures, buttons and meta tags.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "host/tests/host_binding.h"
#include "interfaces/record_types.h"
#include "interfaces/tslzep.h"
#include "kit/kit_internal.h"
#include "kit/kyt_import.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/kyt_sample_project.h"

namespace {

using kit::rZP;

INT_PTR TSL_API NoSheet(RecordNode*, LPCSTR) { return IDCANCEL; }

std::vector<RecordNode*> Children(RecordNode* folder, int type) {
  std::vector<RecordNode*> out;
  for (RecordNode* record = folder ? folder->child : nullptr; record; record = record->next)
    if (record->type == type) out.push_back(record);
  return out;
}

RecordNode* Property(RecordNode* owner, int type) {
  for (RecordNode* p = owner ? owner->properties : nullptr; p; p = p->properties)
    if (p->type == type) return p;
  return nullptr;
}

// "name=value" of every css-rule below a rules property.
std::vector<std::string> Rules(RecordNode* rules) {
  std::vector<std::string> out;
  for (RecordNode* rule : Children(rules, REC_CSS_RULE))
    out.push_back(std::string(RecordData<CssRuleData>(rule)->name) + "=" + RecordData<CssRuleData>(rule)->value);
  return out;
}

RecordNode* TopicStyle(RecordNode* folder, const char* title) {
  for (RecordNode* style : Children(folder, REC_ZEP_TOPICSTYLE))
    if (strcmp(RecordData<ZepTopicStyleData>(style)->title, title) == 0) return style;
  return nullptr;
}

RecordNode* LinkStyle(RecordNode* folder, const char* title) {
  for (RecordNode* style : Children(folder, REC_ZEP_LINKSTYLE))
    if (strcmp(RecordData<ZepLinkStyleData>(style)->title, title) == 0) return style;
  return nullptr;
}

RecordNode* Target(RecordNode* folder, const char* name) {
  for (RecordNode* target : Children(folder, REC_ZEP_TARGET))
    if (strcmp(RecordData<ZepTargetData>(target)->name, name) == 0) return target;
  return nullptr;
}

class KytImport : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), Zep(), NoSheet));
    CreateDirectoryA(folder_.file("old").c_str(), nullptr);
    CreateDirectoryA(folder_.file("old\\docs").c_str(), nullptr);
    CreateDirectoryA(folder_.file("new").c_str(), nullptr);
  }
  void TearDown() override { kittest::StopKitInProcess(); }

  std::string Zep() const { return folder_.file("new\\imported.zep"); }
  std::string Kyt() const { return folder_.file("old\\project.kyt"); }

  void WriteProject(kytfix::Sample& sample) { kytfix::WriteSampleProject(sample, folder_.file("old")); }

  // Imports, writes the .zep and reads it back as the project to check.
  void ImportWriteAndReread() {
    ASSERT_EQ(ImportKytProject(nullptr, Kyt().c_str()), 1);
    ASSERT_EQ(kit::WriteZepProjectFile(nullptr, Zep().c_str(), rZP.pPrj), 1);
    kit::FreeProject(&rZP.pPrj);
    ASSERT_EQ(kit::ReadZepProjectFile(nullptr, Zep().c_str(), &rZP.pPrj, 0), 1);
    ASSERT_TRUE(rZP.pPrj);
  }
  ZepProjectData* Project() { return RecordData<ZepProjectData>(rZP.pPrj); }

  hosttest::HostBinding host_;
  tsltest::TempDir folder_;
};

TEST_P(KytImport, TheWrittenProjectHoldsTheConvertedRecords) {
  const int version = GetParam();
  kytfix::Sample sample(version);
  sample.file.helpCode = 161;
  ASSERT_NO_FATAL_FAILURE(WriteProject(sample));
  ASSERT_NO_FATAL_FAILURE(ImportWriteAndReread());
  ZepProjectData* project = Project();

  // The document is copied into the new project's Documents folder.
  const auto documents = Children(project->documents, REC_ZEP_DOCUMENT);
  ASSERT_EQ(documents.size(), 1u);
  const std::string copied = folder_.file("new\\Documents\\intro.doc");
  EXPECT_EQ(tsltest::ReadFileBytes(copied), kytfix::SampleDocumentText());
  EXPECT_NE(std::string(RecordData<ZepDocumentData>(documents[0])->href).find("intro.doc"), std::string::npos);
  ASSERT_EQ(Children(project->headerFiles, REC_ZEP_HEADERFILE).size(), 1u);

  // Windows of subkind 114 become targets; the help code chose HTML Help.
  EXPECT_TRUE(Target(project->targets, "main"));
  EXPECT_TRUE(Target(project->targets, "popup"));
  EXPECT_EQ(RecordData<ZepCompilersData>(project->compilers)->module, 3);
  EXPECT_EQ(RecordData<ZepCompilersData>(project->compilers)->item, 1);

  // Styles, with the link states' rules of a link style.
  RecordNode* normal = TopicStyle(project->topicStyles, "Normal");
  ASSERT_TRUE(normal);
  EXPECT_EQ(RecordData<ZepTopicStyleData>(normal)->lines, 3);
  RecordNode* hot = LinkStyle(project->linkStyles, "Hot");
  ASSERT_TRUE(hot);
  EXPECT_EQ(Rules(Property(hot, REC_ZEP_CSSRULES)),
            (std::vector<std::string>{"link:text-decoration=none", "active:text-decoration=none",
                                      "hover:text-decoration=none", "visited:text-decoration=none"}));

  // The keyword with a sub-keyword is one index term named by both.
  const auto terms = Children(project->standardIndexes, REC_ZEP_INDEX);
  ASSERT_EQ(terms.size(), 1u);
  EXPECT_STREQ(RecordData<ZepIndexData>(terms[0])->index, "Paper, printing");

  // The topic and its child stand in the contents, in its document, with
  // its style and its index term.
  const auto topics = Children(project->inToc, REC_ZEP_TOPIC);
  ASSERT_EQ(topics.size(), 1u);
  RecordNode* welcome = topics[0];
  const auto* data = RecordData<ZepTopicData>(welcome);
  EXPECT_STREQ(data->title, "Welcome");
  EXPECT_EQ(data->document, documents[0]);
  EXPECT_EQ(data->style, normal);
  EXPECT_TRUE(welcome->flags & 0x4);
  const auto children = Children(welcome, REC_ZEP_TOPIC);
  ASSERT_EQ(children.size(), 1u);
  EXPECT_STREQ(RecordData<ZepTopicData>(children[0])->title, "Child");
  const auto entries = Children(Property(welcome, REC_ZEP_TOPICINDEX), REC_ZEP_TOPICINDEX);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(RecordData<ZepTopicIndexData>(entries[0])->index, terms[0]);

  // The context string of the header file now names the topic.
  bool named = false;
  for (RecordNode* header : Children(project->headerFiles, REC_ZEP_HEADERFILE))
    for (RecordNode* context : Children(header, REC_ZEP_CONTEXTSTRING))
      if (strcmp(RecordData<ZepContextStringData>(context)->name, "IDH_WELCOME") == 0)
        named = RecordData<ZepContextStringData>(context)->topic == welcome;
  EXPECT_TRUE(named);

  // The link jumps to the topic in the main window, in its style.
  const auto links = Children(project->links, REC_ZEP_LINK);
  ASSERT_EQ(links.size(), 1u);
  const auto* link = RecordData<ZepLinkData>(links[0]);
  EXPECT_EQ(link->flags & 0xF, 1u);
  EXPECT_EQ(link->topic, welcome);
  EXPECT_EQ(link->target, Target(project->targets, "main"));
  EXPECT_EQ(link->style, hot);

  // The picture file is copied into Images and keeps its link; the
  // labelled button stays a button with its three images.
  const auto pictures = Children(project->pictures, REC_ZEP_PICTURE);
  ASSERT_EQ(pictures.size(), 1u);
  const auto* picture = RecordData<ZepPictureData>(pictures[0]);
  EXPECT_EQ(std::string(picture->file), folder_.file("new\\Images\\logo.gif"));
  EXPECT_EQ(tsltest::ReadFileBytes(picture->file), kytfix::LogoGif());
  EXPECT_EQ(picture->flags & 0xF, 1u);
  EXPECT_EQ(picture->topic, welcome);
  EXPECT_EQ(picture->flags & 0x130, 0x110u);
  EXPECT_STREQ(picture->alt, version >= 55 ? "the logo" : "");
  EXPECT_EQ(picture->trans, version >= 62 ? 4 : 0);
  EXPECT_EQ(picture->delay, version >= 62 ? 250 : 0);
  const auto buttons = Children(project->buttons, REC_ZEP_BUTTON);
  ASSERT_EQ(buttons.size(), 1u);
  const auto* button = RecordData<ZepButtonData>(buttons[0]);
  EXPECT_EQ(std::string(button->up), folder_.file("new\\Images\\KYT button up 50.gif"));
  EXPECT_TRUE(tsltest::ReadFileBytes(button->down).size() > 6);
  EXPECT_EQ(button->flags & 0x130, 0x120u);

  // Meta tags are kept from the version that holds them.
  RecordNode* global = project->globalProperties;
  std::vector<RecordNode*> metaFolders = Children(global, REC_META_TAGS);
  ASSERT_EQ(metaFolders.size(), 1u);
  const auto metas = Children(metaFolders[0], REC_META);
  if (version >= 61) {
    ASSERT_EQ(metas.size(), 1u);
    EXPECT_STREQ(RecordData<MetaData>(metas[0])->name, "keywords");
    EXPECT_STREQ(RecordData<MetaData>(metas[0])->content, "help, kit");
  } else {
    EXPECT_TRUE(metas.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, KytImport, ::testing::Values(37, 63));

TEST_F(KytImport, ARefusedFileLeavesTheOpenProject) {
  RecordNode* before = rZP.pPrj;
  ASSERT_TRUE(tsltest::WriteFileBytes(Kyt(), "not a project at all, not a project at all, not one"));
  EXPECT_EQ(ImportKytProject(nullptr, Kyt().c_str()), 0);
  EXPECT_EQ(ImportKytProject(nullptr, folder_.file("old\\missing.kyt").c_str()), 0);
  EXPECT_EQ(rZP.pPrj, before);
  EXPECT_EQ(GetFileAttributesA(folder_.file("new\\Documents").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
