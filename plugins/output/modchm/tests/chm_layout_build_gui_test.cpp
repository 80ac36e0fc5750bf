// A project whose HTML Help window layout and related-topics button are set
// the way an author sets them (the designer's splitter, the buttons, window
// and link-text pages, applied) is saved and built by the console host into
// a .chm: the kept compiler project carries the layout, and a page with an
// ALink keyword carries the button.
#include <windows.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>

#include "common/dialogs/dialog_pages.h"
#include "common/settings/settings.h"
#include "common/controls/splitter_bar.h"
#include "common/tests/support/example_build.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "host/tests/host_binding.h"
#include "plugins/navigation/modtoc/tests/plugin_module_host.h"
#include "plugins/output/modchm/hh_page_ids.h"
#include "plugins/output/modchm/hh_records.h"
#include "plugins/shared/layout_designer/layout_designer.h"

namespace {

using namespace modchm;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A page of modchm.dll opened for a record in the test window, as the
// host's property sheet opens it.
class Page {
 public:
  Page(hosttest::HostBinding& host, HWND parent, int dialog, RecordNode* record) {
    RecordHandler* handler = host.table.GetRecordHandlerPntr(record->type);
    page_ = CreatePageFromTemplate(handler->module, MAKEINTRESOURCEA(dialog), parent,
                                   reinterpret_cast<DLGPROC>(handler->pageProc),
                                   reinterpret_cast<LPARAM>(record));
    tsltest::PumpPendingMessages();
  }
  ~Page() {
    if (page_) DestroyWindow(page_);
  }
  bool ok() const { return page_ != nullptr; }
  void Click(int id) {
    SendDlgItemMessageA(page_, id, BM_CLICK, 0, 0);
    tsltest::PumpPendingMessages();
  }
  void Type(int id, const char* text) { SetDlgItemTextA(page_, id, text); }
  void Apply() {
    PSHNOTIFY notify{};
    notify.hdr.code = static_cast<UINT>(PSN_APPLY);
    SendMessageA(page_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
  }
  HWND hwnd() const { return page_; }

 private:
  HWND page_ = nullptr;
};

TEST(ChmLayoutBuild, TheLayoutAndButtonSetOnThePagesReachTheCompiledHelp) {
  tsltest::TempDir folder;
  const std::string manual = tsltest::CopyExampleManual(folder);
  // One index entry of the manual becomes an ALink keyword, and the
  // build keeps its intermediate files.
  const std::string chapter = manual + "\\chapters\\working_with_projects.htm";
  tsltest::WriteFileBytes(chapter, Replaced(tsltest::ReadFileBytes(chapter), "XE &quot;contents tree&quot;",
                                            "XE &quot;contents tree&quot; \\f &quot;A&quot;"));
  const std::string project = manual + "\\manual_chm.tsl";
  tsltest::WriteFileBytes(project, Replaced(tsltest::ReadFileBytes(project), "size=\"128\">",
                                            "size=\"128\" attr=\"#00000004\">"));

  {
    const std::string hostFolder = folder.file("host");
    CreateDirectoryA(hostFolder.c_str(), nullptr);
    hosttest::HostBinding host;
    ASSERT_EQ(host.Bind(plugintest::CopyModbaseWithPlugin(hostFolder, "modchm.dll")), 1);
    host.LoadModules();
    ASSERT_EQ(host.ReadProject(project), 1);
    RecordNode* global = host.table.FindInLinkedList(host.table.GlobalSettingsList, FindRecordType, 0,
                                                     REC_GLOBAL_PROPERTIES);
    ASSERT_NE(global, nullptr);
    auto* globalData = RecordData<GlobalPropertiesData>(global);
    ModuleEntry* engine = host.table.GetModulePntr(MODULE_MODCHM, 1);
    ASSERT_NE(engine, nullptr);

    tsltest::TestWindow window(560, 400);
    auto frame = reinterpret_cast<HWND>(
        engine->proc(reinterpret_cast<LPARAM>(window.hwnd()), EXTM_CREATELAYOUTWINDOW, 0, 77));
    ASSERT_NE(frame, nullptr);
    SetWindowPos(frame, nullptr, 0, 0, 406, 273, SWP_NOZORDER | SWP_SHOWWINDOW);
    if (globalData->engineSettings)
      engine->proc(0, EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(globalData->engineSettings), 0);
    tsltest::PumpPendingMessages();

    // The splitter dragged to 40 %.
    RECT client{};
    GetClientRect(frame, &client);
    PostMessageA(frame, BARM_VERTMOVED, tsldesigner::kSplitterId, (client.right * 40 + 99) / 100 - 2);
    tsltest::PumpPendingMessages();
    HWND mainPane = GetWindow(GetDlgItem(frame, tsldesigner::kSplitterId), GW_HWNDNEXT);
    RecordNode* main = tsldesigner::PaneRecord(mainPane);
    ASSERT_NE(main, nullptr);
    {
      Page buttons(host, window.hwnd(), IDD_HH_BUTTONS, FindPropertyOf(main, REC_HHBUTTONS));
      ASSERT_TRUE(buttons.ok());
      ASSERT_NE(IsDlgButtonChecked(buttons.hwnd(), IDC_BUTTONS_LOCATE), BST_CHECKED);
      buttons.Click(IDC_BUTTONS_LOCATE);
      buttons.Click(IDC_BUTTONS_USER1);
      buttons.Type(IDC_BUTTONS_TEXT1, "Web");
      buttons.Type(IDC_BUTTONS_URL1, "http://example.com/");
      buttons.Apply();
    }
    {
      Page size(host, window.hwnd(), IDD_HH_SIZE, FindPropertyOf(main, REC_HHSIZE));
      ASSERT_TRUE(size.ok());
      // The manual keeps a size of its own: the fields are open.
      ASSERT_NE(IsDlgButtonChecked(size.hwnd(), IDC_SIZE_DEFAULT), BST_CHECKED);
      size.Type(IDC_SIZE_CAPTION, "Layout manual");
      size.Type(IDC_SIZE_X, "10");
      size.Type(IDC_SIZE_Y, "20");
      size.Type(IDC_SIZE_W, "1000");
      size.Type(IDC_SIZE_H, "700");
      size.Apply();
    }
    SendMessageA(frame, LAYOUTWM_REDRAW, 0, 0);
    EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(window.hwnd(), "hh_layout_build_designer.bmp").empty());

    // The host takes the layout back before the project is saved.
    RecordNode* layout = reinterpret_cast<RecordNode*>(engine->proc(0, EXTM_GETLAYOUT, 0, 0));
    ASSERT_NE(layout, nullptr);
    host.table.DeleteAllFromLinkedList(&globalData->engineSettings);
    globalData->engineSettings = layout;
    DestroyWindow(frame);

    // The related-topics button as a footer of the project, its text set
    // on its page.
    RecordNode* footers = host.table.FindInLinkedList(global->child, FindRecordType, 0, REC_FOOTERS);
    ASSERT_NE(footers, nullptr);
    RecordHandler* headfoot = host.table.GetRecordHandlerPntr(REC_HEADFOOT);
    auto* footer = reinterpret_cast<RecordNode*>(SendRecordMessage(
        headfoot, nullptr, RECM_CREATE, reinterpret_cast<WPARAM>(host.table.GetModulePntr(MODULE_MODCHM, 4)),
        reinterpret_cast<LPARAM>(footers)));
    ASSERT_NE(footer, nullptr);
    RecordNode* alink = FindPropertyOf(footer, REC_HHALINK);
    ASSERT_NE(alink, nullptr);
    {
      Page text(host, window.hwnd(), IDD_HH_ALINK, alink);
      ASSERT_TRUE(text.ok());
      text.Type(IDC_ALINK_TEXT, "See also");
      text.Apply();
    }
    ASSERT_NE(host.WriteProject(project), 0);
  }

  const std::string logPath = folder.file("build.log");
  EXPECT_EQ(tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + project + "\"", logPath), 0u);
  const std::string log = tsltest::ReadFileBytes(logPath);
  EXPECT_NE(log.find("Compile successful"), std::string::npos) << log;
  const std::string output = tsltest::ExampleOutput(manual, "manual_chm");
  EXPECT_TRUE(tsltest::FileExists(output + "\\manual_chm.chm"));

  const std::string hhp = tsltest::ReadFileBytes(output + "\\manual_chm.hhp");
  const size_t at = hhp.find("\r\nmain=");
  ASSERT_NE(at, std::string::npos) << hhp;
  const std::string line = hhp.substr(at + 2, hhp.find("\r\n", at + 2) - at - 2);
  EXPECT_EQ(line.find("main=\"Layout manual\","), 0u) << line;
  EXPECT_NE(line.find(",\"http://example.com/\",\"Web\","), std::string::npos) << line;
  // Navigation width 40 % of 1000, the buttons with Locate and user
  // button 1 added, the window's rectangle.
  EXPECT_NE(line.find(",400,0x43846,[10,20,1010,720],"), std::string::npos) << line;

  // The page with the ALink keyword ends with the button, whose control
  // lists the keyword after an empty first item.
  const std::string page = tsltest::ReadFileBytes(output + "\\Working with projects.htm");
  ASSERT_FALSE(page.empty());
  const size_t button = page.find("<param name=\"Command\" value=\"ALink,Menu\"");
  ASSERT_NE(button, std::string::npos) << page;
  EXPECT_NE(page.find("<param name=\"Item1\" value=\"\"", button), std::string::npos);
  EXPECT_NE(page.find("<param name=\"Item2\" value=\"contents tree\"", button), std::string::npos);
  EXPECT_NE(page.find(".Click();\">See also</a>", button), std::string::npos);
}

}  // namespace
