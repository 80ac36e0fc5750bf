// Writes small browser-help sites with modtoc.dll as a build would: the
// DeftTOC contents system in toc/ with six topic pages carrying the
// navigation toolbar at their foot (modtoc_site), and the toolbar contents
// with its list pages (modtoc_toolbar_site), each with a start page of
// contents and topic frames. The sites land in the artifacts folder, where
// the browser checks open them in headless Chromium and click through them
// (modtoc_site_browser.js, modtoc_toolbar_browser.js).
//
// The topic pages stand in for the browser engine's: what they carry
// around the footer (head, text, the onload call of the contents) is what
// the engine writes around its footers.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/dialogs/dialog_pages.h"
#include "common/controls/color_controls.h"
#include "common/controls/property_grid_state.h"
#include "common/settings/settings.h"
#include "common/tests/support/record_builders.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "menu_layout_builder.h"
#include "modtoc_double.h"
#include "plugins/navigation/modtoc/button_grid_page_ids.h"
#include "plugins/navigation/modtoc/menu_bar.h"
#include "plugins/navigation/modtoc/modtoc.h"
#include "plugins/navigation/modtoc/modtoc_records.h"
#include "plugins/navigation/modtoc/style_grid_page_ids.h"
#include "plugins/navigation/modtoc/toolbar_color_page_ids.h"
#include "plugins/navigation/modtoc/toc_output.h"
#include "common/win/handles.h"

namespace {

using modtoctest::BuildDouble;

struct ModtocDll {
  tsl::LibraryHandle module;
  PluginProc procs[8] = {};  // by proc id

  bool Load() {
    module.reset(LoadLibraryA("modtoc.dll"));
    if (!module) return false;
    using Initialize = int(TSL_API*)(int, ModuleEntry*);
    auto initialize = reinterpret_cast<Initialize>(
        reinterpret_cast<void*>(GetProcAddress(module.get(), "ExtInitialize")));
    if (!initialize) return false;
    int index = 0;
    do {
      ModuleEntry entry{};
      const int next = initialize(index, &entry);
      if (entry.procId > 0 && entry.procId < 8) procs[entry.procId] = entry.proc;
      index = next;
    } while (index != 0);
    return procs[1] && procs[2] && procs[3] && procs[4];
  }
  PluginProc Footer() const { return procs[1]; }
  PluginProc ToolbarToc() const { return procs[2]; }
  PluginProc MenuBar() const { return procs[4]; }
  PluginProc DeftToc() const { return procs[3]; }
};

// A fresh, empty folder: files of an earlier run must not hide a missing one.
void MakeEmptyFolder(const std::string& folder) {
  std::string from = folder;
  from.push_back('\0');  // SHFileOperation takes a list ended by two nulls
  SHFILEOPSTRUCTA operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  operation.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  SHFileOperationA(&operation);
  ASSERT_TRUE(CreatePath(folder.c_str()));
}

std::string UpFrom(const char* file) {
  std::string prefix;
  for (const char* c = file; *c; ++c) {
    if (*c == '\\' || *c == '/') prefix += "../";
  }
  return prefix;
}

// modbase's resolution of a menu item's link as far as the site needs it:
// a local file is copied into the output's Execute folder and linked there.
int TSL_API ResolveFileLink(BuildContext* context, LinkFields* link, LPARAM, char* url, char* target) {
  url[0] = target[0] = 0;
  if (link->kind != 2) return 0;
  snprintf(url, sizeof link->file, "%s", link->file);
  snprintf(target, sizeof link->target, "%s", link->target);
  return context->services.CopyFileToOutput(context, url, "Execute");
}

constexpr const char* kHostileTitle = "<img src=x onerror=tslInjected=1> '\"</script>";

// A footer of the topic pages: its proc and the record that lists it.
struct Footer {
  PluginProc proc;
  RecordNode* owner;
};

struct TopicText {
  RecordNode* topic;
  const char* text;  // UTF-8, as the reader hands pages on
};

// One site's build: modtoc.dll bound to the build double, eight topics in
// a contents tree of two books, two glossary terms, keywords and words.
struct SiteBuild : ::testing::Test {
  std::string folder;
  std::unique_ptr<BuildDouble> build;
  ModtocDll dll;
  std::vector<TopicText> texts;

  void Start(const char* site) {
    folder = tsltest::ArtifactPath(site);
    MakeEmptyFolder(folder);
    build = std::make_unique<BuildDouble>(folder);
    ASSERT_TRUE(dll.Load()) << "modtoc.dll beside the test";
    for (PluginProc proc : dll.procs) {
      if (proc) proc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&build->table), 0);
    }
    // A real build names its topics by their full paths.
    RecordNode* welcome = build->Topic("Welcome", Full("Welcome.htm"));
    RecordNode* start = build->Topic("Getting started", Full("Start.htm"));
    RecordNode* installing = build->Topic("Installing", Full("Installing.htm"), start, 2);
    RecordNode* first = build->Topic("First steps", Full("sub\\FirstSteps.htm"), start, 2);
    RecordNode* tips = build->Topic("Tips & \"tricks\"", Full("sub\\Tips.htm"), first, 3);
    RecordNode* reference = build->Topic("Reference", Full("Reference.htm"));
    // A title that reads like markup and script must stay text everywhere.
    RecordNode* hostile = build->Topic(kHostileTitle, Full("Hostile.htm"), reference, 2);
    // A topic of another folder with the name of a topic of the top folder.
    RecordNode* overview = build->Topic("Overview", Full("sub\\Welcome.htm"));
    RecordNode* term = build->GlossaryTopic("Term", Full("Term.htm"));
    RecordNode* word = build->GlossaryTopic("Ansi & <Latin-1>", Full("Ansi.htm"));
    // The keyword list is sorted ignoring case, as the build sorts it.
    build->Keyword("apple", {welcome});
    build->Keyword("Apricot", {start, installing});
    build->Keyword("banana", {tips});
    build->Keyword("install", {installing});
    // Words are stored in lower case; the topics write them in any case.
    build->Word("\xC3\xA9lan", {installing, tips, reference});
    build->Word("help", {welcome, start, reference});
    build->Word("install", {installing});
    texts = {
        {welcome, "Welcome to the Help of this product."},
        {start, "HELP for the first hour."},
        {installing, "Install with \xC3\x89LAN. Apricots are optional."},
        {first, "The first steps."},
        {tips, "Tips with \xC3\xA9lan."},
        {reference, "Reference: help \xC3\x89lan."},
        {hostile, "A title of markup."},
        {overview, "An overview."},
        {term, "A term of the glossary."},
        {word, "Accented letters: \xC3\xA0\xC3\xA9\xC3\xAE\xC3\xB5\xC3\xBC."},
    };
  }

  // The topic pages as the browser engine writes them around its footer:
  // layoutOf gives the page layout that lists the navigation toolbar (or
  // none), head and onload what the contents style adds.
  void WriteTopicPages(const std::function<std::vector<Footer>(RecordNode*)>& footersOf,
                       const std::string& headScript, const std::string& onload) {
    for (const TopicText& entry : texts) {
      const auto* topic = RecordData<TopicRecord>(entry.topic);
      const std::string up = UpFrom(RelativeFile(entry.topic).c_str());
      const std::vector<Footer> footers = footersOf(entry.topic);
      const auto send = [&](UINT message) {
        for (const Footer& footer : footers) {
          footer.proc(0, message, reinterpret_cast<WPARAM>(footer.owner), reinterpret_cast<LPARAM>(context()));
        }
      };
      BuildContext* context = build->context;
      context->currentTopic = entry.topic;
      std::string& page = build->page;
      page =
          "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n"
          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
          "<title>" +
          EscapeXmlText(topic->title) +
          "</title>\r\n"
          "<link rel=\"StyleSheet\" type=\"text/css\" href=\"" +
          up + "project.css\">\r\n";
      if (!headScript.empty()) {
        page += "<script type=\"text/javascript\" src=\"" + up + headScript + "\"></script>\r\n";
      }
      send(EXTM_WRITEHEAD);
      page += "</head>\r\n<body" + (onload.empty() ? std::string() : " onload=\"" + onload + "\"") + ">\r\n";
      page += "<h1>" + EscapeXmlText(topic->title) + "</h1>\r\n<p>" + entry.text + "</p>\r\n";
      send(EXTM_WRITEBODY);
      send(EXTM_WRITEBODYEND);
      page += "</body>\r\n</html>\r\n";
      std::string path = topic->file;
      ASSERT_TRUE(CreatePath(path.substr(0, path.find_last_of('\\')).c_str()));
      ASSERT_TRUE(tsltest::WriteFileBytes(path, page)) << path;
    }
    context()->currentTopic = nullptr;
    // The project's style sheet: its base name with ".css".
    ASSERT_EQ(context()->services.WriteCssFile(context(), nullptr, (build->folder + "project.css").c_str()), 1);
  }

  // The start page: the frame set of the contents and the topic frame.
  void WriteStartPage(const std::string& frames) {
    ASSERT_TRUE(tsltest::WriteFileBytes(
        build->folder + "index.htm",
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\">\r\n<html>\r\n<head>\r\n"
        "<title>modtoc site</title>\r\n</head>\r\n" +
            frames + "\r\n</html>\r\n"));
  }

  void TearDown() override {
    // Progress lines (level 1) only: no warning, no error.
    if (build) {
      for (const std::string& report : build->reports) EXPECT_EQ(report.rfind("1:", 0), 0u) << report;
    }
  }

  BuildContext* context() { return build->context; }
  // A file of the output folder by its full path (built once per call, so
  // the topic records copy it before it goes).
  const char* Full(const char* relative) {
    names.push_back(build->folder + relative);
    return names.back().c_str();
  }
  std::deque<std::string> names;
  // A topic's file relative to the output folder.
  std::string RelativeFile(const RecordNode* topic) const {
    return std::string(RecordData<TopicRecord>(topic)->file).substr(build->folder.size());
  }
  RecordNode* Topic(const char* file) {
    for (const TopicText& entry : texts) {
      if (RelativeFile(entry.topic) == file) return entry.topic;
    }
    return nullptr;
  }
};

TEST_F(SiteBuild, DeftTocContentsAndTheNavigationToolbar) {
  Start("modtoc_site");
  RecordNode* frame = build->Frame("TslContentsFrame");
  dll.DeftToc()(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(frame), 0);
  char onload[512] = "";
  dll.DeftToc()(reinterpret_cast<LPARAM>(frame), EXTM_GETONLOADSCRIPT, reinterpret_cast<WPARAM>(onload),
                reinterpret_cast<LPARAM>(context()));
  ASSERT_NE(onload[0], '\0');
  char contentsPage[MAX_PATH] = "";
  ASSERT_EQ(dll.DeftToc()(0, EXTM_FINISH, reinterpret_cast<WPARAM>(contentsPage),
                          reinterpret_cast<LPARAM>(context())),
            1);
  EXPECT_STREQ(contentsPage, "toc\\TslFrameSet.htm");

  // The page layouts that list the navigation toolbar as their footer:
  // script buttons, and drawn pictures for the deepest topic.
  RecordNode* layouts[2] = {};
  for (RecordNode*& layout : layouts) {
    layout = static_cast<RecordNode*>(AllocateMemory(RecordSize<FrameData>()));
    layout->type = REC_FRAME;
    dll.Footer()(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(layout), 0);
  }
  RecordNode* pictureBar = modtoc::FindPropertyOf(layouts[1], REC_TSL_TOOLBAR);
  ASSERT_NE(pictureBar, nullptr);
  RecordData<TslToolbarData>(pictureBar)->attr &= ~BUTTONS_SCRIPT;
  // A menu bar below it on every page: a Help menu whose item opens a
  // page of the author's own.
  tsltest::TempDir source;
  ASSERT_TRUE(tsltest::WriteFileBytes(source.file("About.htm"),
                                      "<!DOCTYPE html>\r\n<html><head><title>About</title></head>"
                                      "<body><p>About this manual.</p></body></html>\r\n"));
  build->table.ResolveLinkTarget = ResolveFileLink;
  RecordNode* menuOwner = tsltest::NewRecord<HeadFootData>(REC_HEADFOOT);
  dll.MenuBar()(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(menuOwner), 0);
  RecordNode* menu = build->table.FindProperty(menuOwner, REC_MENU_LAYOUT);
  ASSERT_NE(menu, nullptr);
  menutest::AppendMenuEntry(menu, MENU_ENTRY_TABLE, "Help");
  menutest::AppendMenuEntry(menu, MENU_ENTRY_ITEM, "About this manual", 2, source.file("About.htm").c_str());
  menutest::AppendMenuEntry(menu, MENU_ENTRY_SEPARATOR, "-");
  menutest::AppendMenuEntry(menu, MENU_ENTRY_ITEM, "Nowhere");

  RecordNode* tips = Topic("sub\\Tips.htm");
  WriteTopicPages(
      [&](RecordNode* topic) {
        return std::vector<Footer>{{dll.Footer(), topic == tips ? layouts[1] : layouts[0]},
                                   {dll.MenuBar(), menuOwner}};
      },
      "toc/DeftTOC.js", onload);
  std::string folderUrl = build->folder;
  for (char& c : folderUrl) {
    if (c == '\\') c = '/';
  }
  for (const char* file : {"Welcome.htm", "sub\\Tips.htm"}) {
    const std::string page = tsltest::ReadFileBytes(build->folder + file);
    EXPECT_NE(page.find(strcmp(file, "Welcome.htm") == 0 ? "executeButton(" : "<img src=\"../Images/TslButton"),
              std::string::npos)
        << file;
    // Every link of the footers is relative to the page.
    EXPECT_EQ(page.find(folderUrl), std::string::npos) << file << " names a local path";
    EXPECT_EQ(page.find(build->folder), std::string::npos) << file << " names a local path";
  }
  WriteStartPage(
      "<frameset cols=\"260,*\">\r\n"
      "<frame name=\"TslContentsFrame\" src=\"toc/TslFrameSet.htm\">\r\n"
      "<frame name=\"TslTopic\" src=\"Welcome.htm\">\r\n</frameset>");
}

TEST_F(SiteBuild, ToolbarContentsWithItsListPages) {
  Start("modtoc_toolbar_site");
  RecordNode* frame = build->Frame("TslToolbarFrame");
  dll.ToolbarToc()(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(frame), 0);
  char toolbarPage[MAX_PATH] = "";
  ASSERT_EQ(dll.ToolbarToc()(0, EXTM_FINISH, reinterpret_cast<WPARAM>(toolbarPage),
                             reinterpret_cast<LPARAM>(context())),
            1);
  ASSERT_NE(toolbarPage[0], '\0');
  WriteTopicPages([](RecordNode*) { return std::vector<Footer>(); }, "", "");
  WriteStartPage(
      "<frameset rows=\"30,*\">\r\n"
      "<frame name=\"TslToolbarFrame\" src=\"" +
      std::string(toolbarPage) +
      "\" scrolling=\"no\">\r\n"
      "<frame name=\"TslTopic\" src=\"Welcome.htm\">\r\n</frameset>");
}

// Shows the record's page as a host does (the dialog and page procedure of
// the handler that modtoc.dll registered), lets `drive` act on it as the
// author would, and applies it.
void SetThroughPage(CallbackTable& table, RecordNode* record, const std::function<void(HWND)>& drive) {
  RecordHandler* handler = table.GetRecordHandlerPntr(record->type);
  ASSERT_NE(handler, nullptr);
  ASSERT_NE(handler->dialogId, 0) << record->type << " has a page";
  tsltest::TestWindow host(560, 380);
  HWND page = CreatePageFromTemplate(handler->module, MAKEINTRESOURCEA(handler->dialogId), host.hwnd(),
                                     reinterpret_cast<DLGPROC>(handler->pageProc), reinterpret_cast<LPARAM>(record));
  ASSERT_NE(page, nullptr);
  ShowWindow(page, SW_SHOW);
  drive(page);
  PSHNOTIFY notify{};
  notify.hdr.hwndFrom = host.hwnd();
  notify.hdr.code = static_cast<UINT>(PSN_APPLY);
  SendMessageA(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
  DestroyWindow(page);
}

PropertyRow* GridRow(HWND grid, int row) {
  PropertyRow* found = GridState(grid)->rows;
  for (int i = 0; found && i < row; ++i) found = found->next;
  return found;
}

TEST_F(SiteBuild, ToolbarContentsStyledThroughItsPages) {
  Start("modtoc_styled_toolbar_site");
  RecordNode* frame = build->Frame("TslToolbarFrame");
  dll.ToolbarToc()(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(frame), 0);
  SetThroughPage(build->table, build->table.FindProperty(frame, REC_TSL_TBAR_COLOR), [](HWND page) {
    SendDlgItemMessageA(page, IDC_TOOLBAR_HIGHLIGHT_COLOR, COLORDLGM_SETCOLOR, 0, RGB(0xFF, 0, 0));
    SendDlgItemMessageA(page, IDC_TOOLBAR_SHADOW_COLOR, COLORDLGM_SETCOLOR, 0, RGB(0, 0, 0xFF));
    SendDlgItemMessageA(page, IDC_TOOLBAR_BAR_COLOR, COLORDLGM_SETCOLOR, 0, RGB(0xFF, 0xFF, 0xCC));
  });
  SetThroughPage(build->table, build->table.FindProperty(frame, REC_TSL_TOC_TBAR), [](HWND page) {
    // The Glossary button's check box: the author hides it.
    HWND grid = GetDlgItem(page, IDC_BUTTONS_GRID);
    RECT cell{};
    ASSERT_TRUE(GridCellRect(grid, GridRow(grid, 2), -1, &cell));
    const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    SendMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(grid, WM_LBUTTONUP, 0, at);
  });
  SetThroughPage(build->table, build->table.FindProperty(frame, REC_TSL_TOC_LINK), [](HWND page) {
    HWND grid = GetDlgItem(page, IDC_STYLE_GRID);
    SendMessageA(grid, LB_SETCURSEL, 20, 0);  // Hover: color
    SendMessageA(grid, PROPERTYM_BEGINEDIT, 1, 0);
    for (HWND child = GetWindow(grid, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (IsWindowVisible(child)) SetWindowTextA(child, "#00AA00");
    }
    SendMessageA(grid, PROPERTYM_ENDEDIT, 0, 0);
  });
  char toolbarPage[MAX_PATH] = "";
  ASSERT_EQ(dll.ToolbarToc()(0, EXTM_FINISH, reinterpret_cast<WPARAM>(toolbarPage),
                             reinterpret_cast<LPARAM>(context())),
            1);
  WriteTopicPages([](RecordNode*) { return std::vector<Footer>(); }, "", "");
  WriteStartPage(
      "<frameset rows=\"30,*\">\r\n"
      "<frame name=\"TslToolbarFrame\" src=\"" +
      std::string(toolbarPage) +
      "\" scrolling=\"no\">\r\n"
      "<frame name=\"TslTopic\" src=\"Welcome.htm\">\r\n</frameset>");
}

}  // namespace
