// What the panel hands the output engines and the helpdesk program, with
// the real engines loaded beside modbase as the program folder holds them.
// "View output" of a context string and of a text-only popup of a project
// built as compiled help reaches the help viewer's preview program with
// the number the application's header gives (the preview's title tells
// what it read); the support request names the contents system of the
// browser engine's window layout.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "common/dialogs/message_box.h"
#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "kit/kit_internal.h"
#include "kit/panel/panel.h"
#include "kit/pages/tree_pages.h"
#include "kit/records/field_records.h"
#include "kit/tests/kit_in_process.h"

namespace {

using kit::Kit;

INT_PTR TSL_API NoSheet(RecordNode*, LPCSTR) { return IDCANCEL; }

std::vector<std::string> g_boxes;
int CALLBACK RecordBox(HWND, const char* text, const char*, UINT) {
  g_boxes.emplace_back(text ? text : "");
  return IDOK;
}

// What the panel asked the shell to start: "<file> <parameters>".
std::vector<std::string> g_started;
INT_PTR RecordStart(HWND, const char* file, const char* parameters, const char*) {
  g_started.push_back(std::string(file ? file : "") + " " + (parameters ? parameters : ""));
  return 42;
}
const kit::ProjectDialogs kStartsNothing = {nullptr, nullptr, RecordStart};

std::string TestProgramFolder() {
  char exe[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, exe, sizeof(exe));
  std::string folder = exe;
  return folder.substr(0, folder.find_last_of('\\'));
}

// The preview program's window (its class is the program's own name for
// it) and its title.
constexpr char kPreviewWindowClass[] = "ZEP_CHMPREVIEW";
std::string PreviewTitle() {
  HWND preview = FindWindowA(kPreviewWindowClass, nullptr);
  char title[700] = "";
  if (preview) GetWindowTextA(preview, title, sizeof(title));
  return title;
}

class OutputActions : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(user_.active());
    // The program folder is the tests' own: it holds the preview program.
    HKEY options = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, TSL_OPTIONS_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &options,
                              nullptr),
              ERROR_SUCCESS);
    const std::string program = TestProgramFolder();
    RegSetValueExA(options, "ProgramDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(program.c_str()),
                   static_cast<DWORD>(program.size() + 1));
    RegCloseKey(options);
    for (const char* plugin : {"modchm.dll", "modtoc.dll"})
      ASSERT_TRUE(CopyFileA((program + "\\" + plugin).c_str(), folder_.file(plugin).c_str(), FALSE)) << plugin;
    project_ = folder_.file("manual.zep");
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), project_, NoSheet));
    ASSERT_TRUE(kit::RegisterTestFieldClass(kit::g_instance));
    Kit().untitled = 0;
    previous_ = SetMessageBoxHook(RecordBox);
    g_boxes.clear();
  }
  void TearDown() override {
    SetMessageBoxHook(previous_);
    kit::SetPanelDialogs(Kit(), nullptr);
    kit::UnregisterTestFieldClass(kit::g_instance);
    // The engine closes its preview program as it is unloaded.
    kittest::StopKitInProcess();
  }
  ZepProjectData* Project() { return RecordData<ZepProjectData>(Kit().project); }
  // The project's engine: its compilers record names it.
  void ChooseEngine(int module, int item) {
    ASSERT_NE(Project()->compilers, nullptr);
    auto* compilers = RecordData<ZepCompilersData>(Project()->compilers);
    compilers->module = module;
    compilers->item = item;
    ASSERT_NE(kit::ProjectOutputModule(Kit().project), nullptr) << "engine " << module << "," << item << " not loaded";
  }

  tsltest::PrivateUserRegistry user_;
  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
  std::string project_;
  MessageBoxHook previous_ = nullptr;
};

TEST_F(OutputActions, ViewOutputShowsTheHeadersNumberInCompiledHelp) {
  ChooseEngine(MODULE_MODCHM, 1);
  // A topic in the contents and a text-only popup, named by the
  // application's header.
  kit::CommandInputScope topicTitle(Kit(), "Getting started");
  RecordNode* topic = kit::CreateRecord(REC_ZEP_TOPIC, 1, reinterpret_cast<LPARAM>(Project()->inToc));
  kit::CommandInputScope popupTitle(Kit(), "Popup");
  RecordNode* popup = kit::CreateRecord(REC_ZEP_TOPICTEXT, 1, reinterpret_cast<LPARAM>(Project()->textOnly));
  ASSERT_TRUE(topic && popup);
  const std::string header = folder_.file("application.h");
  ASSERT_TRUE(tsltest::WriteFileBytes(header, "#define IDH_START 1001\r\n#define IDH_POPUP 1002\r\n"));
  RecordNode* file = kit::CreateRecord(REC_ZEP_HEADERFILE, 0, reinterpret_cast<LPARAM>(Project()->headerFiles));
  ASSERT_NE(file, nullptr);
  lstrcpyA(RecordData<ZepHeaderFileData>(file)->href, header.c_str());
  ASSERT_EQ(kit::ReadHeaderFileContexts(kit::Kit(), file), 2);
  RecordNode* popupString = file->child;  // sorted: IDH_POPUP, IDH_START
  RecordNode* startString = popupString->next;
  RecordData<ZepContextStringData>(popupString)->topic = popup;
  RecordData<ZepContextStringData>(startString)->topic = topic;
  // The compiled file the build made.
  const std::string compiled = kit::EngineOutputFile(kit::ProjectOutputModule(Kit().project), Kit().project, project_.c_str());
  ASSERT_FALSE(compiled.empty());
  CreateDirectoryA(compiled.substr(0, compiled.find_last_of('\\')).c_str(), nullptr);
  ASSERT_TRUE(tsltest::WriteFileBytes(compiled, "compiled"));

  const struct {
    const char* name;
    RecordNode* record;
    std::string title;  // the preview's: command|file|context|popup context|keyword
  } cases[] = {
      {"a context string of a topic", startString, "101|" + compiled + "|1001|0|"},
      {"a context string of a popup", popupString, "100|" + compiled + "::/textpopups.txt|0|1002|"},
      {"the popup itself", popup, "100|" + compiled + "::/textpopups.txt|0|1002|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kit::TestContextString(Kit(), nullptr, nullptr, c.record, Kit().project, project_.c_str(), false), 0);
    EXPECT_EQ(PreviewTitle(), c.title);
  }
  EXPECT_EQ(g_boxes, std::vector<std::string>{});
}

// The browser engine names the contents system of the first frame of its
// window layout that holds a table of contents.
TEST_F(OutputActions, TheSupportRequestNamesTheLayoutsContentsSystem) {
  ChooseEngine(MODULE_MODBASE, 7);
  RecordNode* layout = nullptr;
  for (RecordNode* child = Project()->compilers->child; child && !layout; child = child->next)
    if (child->type == REC_ZEP_COMPILER && RecordData<ZepCompilerData>(child)->module == MODULE_MODBASE &&
        RecordData<ZepCompilerData>(child)->item == 7)
      layout = child;
  ASSERT_NE(layout, nullptr);
  kit::SetPanelDialogs(Kit(), &kStartsNothing);
  const std::string kit = TestProgramFolder() + "\\";
  const auto request = [&] {
    g_started.clear();
    kit::StartSupportRequest(Kit(), nullptr);
    return g_started.size() == 1 ? g_started[0] : std::string("started ") + std::to_string(g_started.size());
  };
  // The default layout: the topic frame alone.
  std::string started = request();
  EXPECT_NE(started.find(" -t\"Not applicable\" "), std::string::npos) << started;
  // A DeftTOC frame beside it.
  auto* frame = static_cast<RecordNode*>(kit::g_table.AllocateMemory(sizeof(RecordNode) + sizeof(FrameData)));
  ASSERT_NE(frame, nullptr);
  frame->type = REC_FRAME;
  RecordData<FrameData>(frame)->module = MODULE_MODTOC;
  RecordData<FrameData>(frame)->item = 3;
  lstrcpyA(RecordData<FrameData>(frame)->name, "toc");
  kit::g_table.AppendToLinkedList(&layout->child, layout, frame, nullptr);
  started = request();
  EXPECT_EQ(started.rfind(TestProgramFolder() + "\\helpdesk.exe -e\"", 0), 0u) << started;
  EXPECT_NE(started.find(" -t\"Tessaline DeftTOC (tm) table of contents\" \""), std::string::npos) << started;
  EXPECT_EQ(g_boxes, std::vector<std::string>{});
}

}  // namespace
