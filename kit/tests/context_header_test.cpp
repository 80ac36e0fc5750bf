// The header file a build writes for the help's application, in each of
// its four languages, against a golden file, and read back through the
// kit's header file reader as the application's own header would be: each
// name with its number.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "kit/field_records.h"
#include "kit/panel.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tree_pages.h"

namespace {

using kit::rZP;

INT_PTR TSL_API NoSheet(RecordNode*, LPCSTR) { return IDCANCEL; }

class ContextHeader : public ::testing::Test {
 protected:
  void SetUp() override {
    project_ = folder_.file("manual.zep");
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), project_, NoSheet));
    ZepProjectData* project = Project();
    // Two topics in the contents (one below the other), one outside and a
    // text-only popup; the build named their pages.
    RecordNode* first = Topic("Getting started", project->inToc, "Getting started.htm");
    Topic("Install - step two", first, "install step-two.htm");
    Topic("Support {and} help", project->notInToc, "support.htm");
    kit::CommandInputScope input("Popup");
    RecordNode* popup = kit::CreateRecord(REC_ZEP_TOPICTEXT, 1, reinterpret_cast<LPARAM>(project->textOnly));
    ASSERT_NE(popup, nullptr);
    lstrcpyA(RecordData<ZepTopicTextData>(popup)->title, "Popup } text");
    RecordData<ZepTopicTextData>(popup)->id = 26;
  }
  void TearDown() override { kittest::StopKitInProcess(); }

  ZepProjectData* Project() { return RecordData<ZepProjectData>(rZP.pPrj); }
  RecordNode* Topic(const char* title, RecordNode* parent, const char* page) {
    kit::CommandInputScope input(title);
    RecordNode* topic = kit::CreateRecord(REC_ZEP_TOPIC, 1, reinterpret_cast<LPARAM>(parent));
    EXPECT_NE(topic, nullptr);
    if (!topic) return nullptr;
    lstrcpyA(RecordData<ZepTopicData>(topic)->title, title);
    lstrcpyA(RecordData<ZepTopicData>(topic)->page, page);
    return topic;
  }
  void SetSyntax(uint32_t attrib, const char* file) {
    auto* folder = RecordData<ZepHeaderFilesData>(Project()->headerFiles);
    folder->attrib = attrib;
    lstrcpyA(folder->inc, file);
  }
  // The context strings the reader makes of the file, in order, each with
  // the number the file gives it: "name=number".
  std::vector<std::string> ReadBack(const std::string& path) {
    RecordNode* file = kit::CreateRecord(REC_ZEP_HEADERFILE, 0, reinterpret_cast<LPARAM>(Project()->headerFiles));
    EXPECT_NE(file, nullptr);
    std::vector<std::string> names;
    if (!file) return names;
    lstrcpyA(RecordData<ZepHeaderFileData>(file)->href, path.c_str());
    kit::ReadHeaderFileContexts(file);
    for (RecordNode* context = file->child; context; context = context->next)
      names.push_back(std::string(RecordData<ZepContextStringData>(context)->name) + "=" +
                      std::to_string(kit::ReadContextNumber(context)));
    return names;
  }

  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
  std::string project_;
};

TEST_F(ContextHeader, EachLanguageMatchesItsGoldenFileAndReadsBack) {
  const struct {
    const char* name;
    uint32_t attrib;
    std::vector<std::string> names;
  } cases[] = {
      {"context_c.h", 0x100, {"IDH_ZEP00000001=1", "IDH_ZEP00000002=2", "IDH_ZEP00000003=3", "IDH_ZEP0000001A=26"}},
      {"context_pascal.pas", 0x200, {"IDH_ZEP00000001=1", "IDH_ZEP00000002=2", "IDH_ZEP00000003=3", "IDH_ZEP0000001A=26"}},
      {"context_basic.bas", 0x300, {"IDH_ZEP00000001=1", "IDH_ZEP00000002=2", "IDH_ZEP00000003=3", "IDH_ZEP0000001A=26"}},
      {"context_dataflex.pkg", 0x400, {"IDH_ZEP00000001=1", "IDH_ZEP00000002=2", "IDH_ZEP00000003=3", "IDH_ZEP0000001A=26"}},
      // Names from the pages: upper case, and every character a language
      // does not take in a name becomes '_'.
      {"context_pages.h", 0x110, {"IDH_GETTING_STARTED=1", "IDH_INSTALL_STEP_TWO=2", "IDH_SUPPORT=3", "IDH_ZEP0000001A=26"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetSyntax(c.attrib, c.name);
    kit::WriteContextHeaderFiles(rZP.pPrj, project_.c_str());
    const std::string written = tsltest::ReadFileBytes(folder_.file(c.name));
    const std::string golden = tsltest::ReadFileBytes(std::string(TSL_KIT_TESTS_DIR "/fixtures/headers/") + c.name);
    ASSERT_FALSE(golden.empty()) << "golden file fixtures/headers/" << c.name << " is missing";
    EXPECT_EQ(written, golden);
    std::vector<std::string> expected = c.names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ReadBack(folder_.file(c.name)), expected);
  }
}

TEST_F(ContextHeader, NoSyntaxOrNoNameWritesNothingAndAFailedFileIsAWarning) {
  SetSyntax(0, "none.h");
  kit::WriteContextHeaderFiles(rZP.pPrj, project_.c_str());
  EXPECT_FALSE(tsltest::FileExists(folder_.file("none.h")));
  SetSyntax(0x100, "");
  kit::WriteContextHeaderFiles(rZP.pPrj, project_.c_str());
  EXPECT_TRUE(host_.Lines("").empty());

  SetSyntax(0x100, "no such folder\\context.h");
  kit::WriteContextHeaderFiles(rZP.pPrj, project_.c_str());
  const std::string path = folder_.file("no such folder\\context.h");
  EXPECT_EQ(host_.Lines("WARNING: "), std::vector<std::string>{"WARNING: Can't create \"" + path + "\""});
  EXPECT_TRUE(host_.Lines("ERROR: ").empty());
}

// An engine that says which number it was asked to show, for "View
// output" of a context string or a popup.
std::vector<std::string> g_shown;
std::string g_outputFile;
LRESULT TSL_API ShowingEngine(LPARAM, UINT message, WPARAM, LPARAM p2) {
  switch (message) {
    case EXTM_GETOUTPUTFILE:
      lstrcpynA(reinterpret_cast<char*>(p2), g_outputFile.c_str(), MAX_PATH);
      return 1;
    case EXTM_PREVIEWOPEN:
      g_shown.push_back(std::string("popup ") + reinterpret_cast<const char*>(p2));
      return 1;
    case EXTM_PREVIEWSHOW:
      g_shown.push_back(std::string("topic ") + reinterpret_cast<const char*>(p2));
      return 1;
    default:
      return 0;
  }
}
ModuleEntry g_engine = {nullptr, nullptr, 77, 1, ShowingEngine, PROC_KIND_ENGINE};
ModuleEntry* TSL_API OnlyTheEngine(int module, int item) { return module == 77 && item == 1 ? &g_engine : nullptr; }

// The application calls help with the numbers its own header gives, read
// again whenever the help is shown: "View output" of a context string or
// of a text-only popup passes that number, not the topic's id.
TEST_F(ContextHeader, ViewOutputShowsTheNumberTheApplicationsHeaderGives) {
  const std::string header = folder_.file("application.h");
  ASSERT_TRUE(tsltest::WriteFileBytes(header, "#define IDH_START 1001\r\n#define IDH_POPUP 0x3EA\r\n"));
  RecordNode* file = kit::CreateRecord(REC_ZEP_HEADERFILE, 0, reinterpret_cast<LPARAM>(Project()->headerFiles));
  ASSERT_NE(file, nullptr);
  lstrcpyA(RecordData<ZepHeaderFileData>(file)->href, header.c_str());
  ASSERT_EQ(kit::ReadHeaderFileContexts(file), 2);
  RecordNode* popupString = file->child;  // sorted: IDH_POPUP, IDH_START
  RecordNode* startString = file->child->next;
  RecordNode* popup = Project()->textOnly->child;
  RecordData<ZepContextStringData>(popupString)->topic = popup;
  RecordData<ZepContextStringData>(startString)->topic = Project()->inToc->child;

  g_outputFile = folder_.file("manual.chm");
  ASSERT_TRUE(tsltest::WriteFileBytes(g_outputFile, "compiled"));
  ASSERT_NE(Project()->compilers, nullptr);
  auto* compilers = RecordData<ZepCompilersData>(Project()->compilers);
  compilers->module = 77;
  compilers->item = 1;
  const auto modules = kit::g_table.GetModulePntr;
  kit::g_table.GetModulePntr = OnlyTheEngine;
  g_shown.clear();
  for (RecordNode* record : {startString, popupString, popup})
    EXPECT_EQ(kit::TestContextString(nullptr, nullptr, record, rZP.pPrj, project_.c_str(), false), 0);
  // The program's header changed since it was read.
  ASSERT_TRUE(tsltest::WriteFileBytes(header, "#define IDH_START 2001\r\n#define IDH_POPUP 2002\r\n"));
  EXPECT_EQ(kit::TestContextString(nullptr, nullptr, startString, rZP.pPrj, project_.c_str(), false), 0);
  kit::g_table.GetModulePntr = modules;
  EXPECT_EQ(g_shown, (std::vector<std::string>{"topic 1001", "popup 1002", "popup 1002", "topic 2001"}));
}

}  // namespace
