// DD_LAYOUT, the window-layout preview: it binds modbase of the program's
// folder and shows the layout window of the engine a layout project names,
// here the base module's own browser engine. A layout is created for an
// engine, opened, edited through the engine's window and written back when
// the control moves on; a layout that cannot be written stays open with its
// edits.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "apps/designer/tests/modbase_missing_cases.h"
#include "host/designer/designer_ids.h"
#include "host/pages/prop_resource.h"
#include "common/text/system_error_text.h"
#include "common/dialogs/message_box.h"
#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"

namespace {

std::vector<std::string> g_boxes;

int CALLBACK RecordBox(HWND, const char* text, const char*, UINT) {
  g_boxes.push_back(text ? text : "");
  return IDOK;
}

// The record properties dialog while it runs: its caption and its tabs;
// OK ends it.
std::string g_propertiesCaption;
int g_propertiesTabs = -1;

BOOL CALLBACK FindProperties(HWND window, LPARAM found) {
  char caption[256] = "";
  GetWindowTextA(window, caption, sizeof caption);
  if (!IsWindowVisible(window) || strncmp(caption, "Properties for ", 15) != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

void CALLBACK AnswerProperties(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindProperties, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog) return;
  KillTimer(nullptr, timer);
  char caption[256] = "";
  GetWindowTextA(dialog, caption, sizeof caption);
  g_propertiesCaption = caption;
  g_propertiesTabs = static_cast<int>(SendDlgItemMessageA(dialog, IDC_PROPERTIES_TABS, TCM_GETITEMCOUNT, 0, 0));
  tsltest::SaveScreenshotAfterPaint(dialog, "layout_preview_properties.bmp");
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

// The captions of the dialog's tabs, before and after the frame's page
// chose another contents proc for the frame.
std::vector<std::string> g_tabsBefore, g_tabsAfter;
HWND g_framePageBefore = nullptr, g_framePageAfter = nullptr;

std::vector<std::string> TabCaptions(HWND tabs) {
  std::vector<std::string> captions;
  const int count = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[128] = "";
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(tabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
    captions.push_back(text);
  }
  return captions;
}

HWND TabPageOf(HWND tabs, int index) {
  TCITEMA item{};
  item.mask = TCIF_PARAM;
  return SendMessageA(tabs, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item)) ? reinterpret_cast<HWND>(item.lParam)
                                                                                  : nullptr;
}

void CALLBACK SwitchFrameContents(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindProperties, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog) return;
  KillTimer(nullptr, timer);
  HWND tabs = GetDlgItem(dialog, IDC_PROPERTIES_TABS);
  g_tabsBefore = TabCaptions(tabs);
  g_framePageBefore = TabPageOf(tabs, 0);
  HWND list = GetDlgItem(g_framePageBefore, IDC_FRAME_CONTAINS);
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  const LRESULT current = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (count > 1) {
    SendMessageA(list, LB_SETCURSEL, current == 0 ? 1 : 0, 0);
    SendMessageA(g_framePageBefore, WM_COMMAND, MAKEWPARAM(IDC_FRAME_CONTAINS, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  }
  g_tabsAfter = TabCaptions(tabs);
  g_framePageAfter = TabPageOf(tabs, 0);
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  tsltest::SaveScreenshotAfterPaint(dialog, "layout_preview_switched.bmp");
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

constexpr WPARAM kBrowserEngine = MODULE_MODBASE | (7 << 16);

class LayoutPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(registry_.active());
    designer::State().instance = GetModuleHandleA(nullptr);
    ASSERT_TRUE(designer::RegisterLayoutClass(designer::State().instance));
    g_boxes.clear();
    previousHook_ = SetMessageBoxHook(RecordBox);
    host_ = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 10, 10, 440, 320, nullptr, nullptr,
                            nullptr, nullptr);
    layout_ = CreateWindowExA(0, "DD_LAYOUT", "Layout preview", WS_CHILD | WS_VISIBLE, 10, 10, 420, 300, host_,
                              nullptr, designer::State().instance, nullptr);
    ASSERT_NE(layout_, nullptr);
    tsltest::PumpPendingMessages();
  }
  void TearDown() override {
    if (host_) DestroyWindow(host_);
    tsltest::PumpPendingMessages();
    designer::UnregisterLayoutClass(designer::State().instance);
    SetMessageBoxHook(previousHook_);
    designer::State() = designer::DesignerState{};
  }
  LRESULT Open(const std::string& path) {
    const LRESULT answer = SendMessageA(layout_, LAYOUTM_OPENPROJECT, 0,
                                        path.empty() ? 0 : reinterpret_cast<LPARAM>(path.c_str()));
    tsltest::PumpPendingMessages();
    return answer;
  }
  std::string NewLayout(const char* name) {
    const std::string path = folder_.file(name);
    EXPECT_NE(SendMessageA(layout_, LAYOUTM_SELECTENGINE, kBrowserEngine, reinterpret_cast<LPARAM>(path.c_str())), 0);
    return path;
  }
  // A click into the shown frame, then one of the engine's frame commands
  // from the page's toolbar.
  void FrameCommand(int command) {
    HWND engine = ShownEngineLayout(layout_);
    ASSERT_NE(engine, nullptr);
    HWND pane = GetWindow(engine, GW_CHILD);
    ASSERT_NE(pane, nullptr);
    SendMessageA(pane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    SendMessageA(pane, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    SendMessageA(layout_, WM_COMMAND, command, 0);
    tsltest::PumpPendingMessages();
  }
  // An edit as the user makes it: the engine's "split side by side".
  void SplitShownFrame() { FrameCommand(IDM_FRAME_SPLIT_COLS); }

  static int Count(const std::string& text, const char* what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
  }

  tsltest::PrivateUserRegistry registry_;
  tsltest::TempDir folder_;
  HWND host_ = nullptr;
  HWND layout_ = nullptr;
  MessageBoxHook previousHook_ = nullptr;
};

TEST_F(LayoutPreviewTest, ListsTheEnginesWithTheirNumbers) {
  HWND combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 200, 200, host_, nullptr,
                               nullptr, nullptr);
  SendMessageA(layout_, LAYOUTM_FILLENGINES, reinterpret_cast<WPARAM>(combo), 0);
  bool browser = false;
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char name[80] = "";
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
    EXPECT_NE(name[0], 0);
    if (SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == static_cast<LRESULT>((7 << 16) | 1)) browser = true;
  }
  EXPECT_TRUE(browser) << count << " engines";
}

TEST_F(LayoutPreviewTest, ShowsTheEnginesLayoutAndKeepsItsEditsAcrossAClose) {
  // Nothing open: the control says so in red.
  EXPECT_EQ(ShownEngineLayout(layout_), nullptr);
  EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(host_, "layout_preview_empty.bmp").empty());

  const std::string path = NewLayout("browser.tsl");
  const std::string created = tsltest::ReadFileBytes(path);
  ASSERT_NE(created.find("global-settings"), std::string::npos);
  // A new layout carries no engine settings yet: shown, it counts as
  // modified, and closed unedited it is written with the engine's layout,
  // which builds need.
  ASSERT_EQ(Open(path), 1);
  EXPECT_TRUE(IsLayoutPreviewModified(layout_));
  Open("");
  EXPECT_NE(tsltest::ReadFileBytes(path), created);

  ASSERT_EQ(Open(path), 1);
  HWND engine = ShownEngineLayout(layout_);
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(GetParent(engine), layout_);
  EXPECT_TRUE(IsWindowVisible(engine));
  EXPECT_FALSE(IsLayoutPreviewModified(layout_));

  SplitShownFrame();
  EXPECT_TRUE(IsLayoutPreviewModified(layout_));
  RedrawWindow(host_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(host_, "layout_preview_split.bmp").empty());

  // The same project again keeps the window and its edit.
  ASSERT_EQ(Open(path), 1);
  EXPECT_EQ(ShownEngineLayout(layout_), engine);
  EXPECT_TRUE(IsLayoutPreviewModified(layout_));

  // Closing writes the edited layout into the project first.
  Open("");
  EXPECT_EQ(ShownEngineLayout(layout_), nullptr);
  const std::string written = tsltest::ReadFileBytes(path);
  EXPECT_GT(Count(written, "<frame "), Count(created, "<frame "));
  EXPECT_TRUE(g_boxes.empty());

  // Opened again, the layout shows the two frames.
  ASSERT_EQ(Open(path), 1);
  EXPECT_FALSE(IsLayoutPreviewModified(layout_));
  Open("");
  EXPECT_EQ(tsltest::ReadFileBytes(path), written);
}

TEST_F(LayoutPreviewTest, TheEnginesFramePropertiesOpenInTheDesignersDialog) {
  ASSERT_EQ(Open(NewLayout("frames.tsl")), 1);
  g_propertiesCaption.clear();
  g_propertiesTabs = -1;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerProperties);
  FrameCommand(IDM_FRAME_PROPERTIES);
  KillTimer(nullptr, timer);
  EXPECT_EQ(g_propertiesCaption.rfind("Properties for ", 0), 0u) << g_propertiesCaption;
  EXPECT_GT(g_propertiesTabs, 0);
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(LayoutPreviewTest, AnotherContentsProcForTheFrameReplacesItsPagesBeforeTheHelpTab) {
  ASSERT_EQ(Open(NewLayout("switch.tsl")), 1);
  g_tabsBefore.clear();
  g_tabsAfter.clear();
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, SwitchFrameContents);
  FrameCommand(IDM_FRAME_PROPERTIES);
  KillTimer(nullptr, timer);
  ASSERT_GE(g_tabsBefore.size(), 2u);
  ASSERT_GE(g_tabsAfter.size(), 2u);
  // The frame's own page stays first and the help tab last.
  EXPECT_EQ(g_framePageAfter, g_framePageBefore);
  EXPECT_EQ(g_tabsAfter.front(), g_tabsBefore.front());
  EXPECT_EQ(g_tabsAfter.back(), g_tabsBefore.back());
  EXPECT_NE(g_tabsAfter, g_tabsBefore);
  EXPECT_TRUE(IsLayoutPreviewModified(layout_));
}

TEST_F(LayoutPreviewTest, EachPreviewGetsTheEditsMadeInItAndOutlivesTheOther) {
  // Two previews, each of its own engine (an engine keeps one layout).
  HWND combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 200, 200, host_, nullptr,
                               nullptr, nullptr);
  SendMessageA(layout_, LAYOUTM_FILLENGINES, reinterpret_cast<WPARAM>(combo), 0);
  WPARAM otherEngine = 0;
  for (LRESULT i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0) && !otherEngine; ++i) {
    const auto engine = static_cast<WPARAM>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    if (engine != kBrowserEngine) otherEngine = engine;
  }
  ASSERT_NE(otherEngine, 0u);
  const std::string first = NewLayout("first.tsl");
  const std::string second = folder_.file("second.tsl");
  ASSERT_NE(SendMessageA(layout_, LAYOUTM_SELECTENGINE, otherEngine, reinterpret_cast<LPARAM>(second.c_str())), 0);
  HWND other = CreateWindowExA(0, "DD_LAYOUT", "Second preview", WS_CHILD | WS_VISIBLE, 10, 10, 200, 150, host_,
                               nullptr, designer::State().instance, nullptr);
  ASSERT_NE(other, nullptr);
  // Each layout is written with its engine's settings once, so that
  // neither counts as modified when shown again.
  ASSERT_EQ(Open(first), 1);
  Open("");
  ASSERT_EQ(SendMessageA(other, LAYOUTM_OPENPROJECT, 0, reinterpret_cast<LPARAM>(second.c_str())), 1);
  SendMessageA(other, LAYOUTM_OPENPROJECT, 0, 0);
  ASSERT_EQ(Open(first), 1);
  ASSERT_EQ(SendMessageA(other, LAYOUTM_OPENPROJECT, 0, reinterpret_cast<LPARAM>(second.c_str())), 1);
  // The edit in the first preview is the first one's, though the second
  // was made last.
  SplitShownFrame();
  EXPECT_TRUE(IsLayoutPreviewModified(layout_));
  EXPECT_FALSE(IsLayoutPreviewModified(other));
  EXPECT_EQ(LayoutPreviewTable(other), LayoutPreviewTable(layout_));

  // The second goes; the first still has its engine and writes its edit.
  const std::string before = tsltest::ReadFileBytes(first);
  DestroyWindow(other);
  tsltest::PumpPendingMessages();
  ASSERT_NE(ShownEngineLayout(layout_), nullptr);
  EXPECT_TRUE(IsLayoutPreviewModified(layout_));
  Open("");
  EXPECT_GT(Count(tsltest::ReadFileBytes(first), "<frame "), Count(before, "<frame "));
}

TEST_F(LayoutPreviewTest, ALayoutThatCannotBeWrittenStaysOpenWithItsEdits) {
  const std::string path = NewLayout("kept.tsl");
  const std::string other = NewLayout("other.tsl");
  ASSERT_EQ(Open(path), 1);
  HWND engine = ShownEngineLayout(layout_);
  SplitShownFrame();
  ASSERT_TRUE(IsLayoutPreviewModified(layout_));
  // A folder of the project's name: nothing can be written there.
  const std::string before = tsltest::ReadFileBytes(path);
  ASSERT_TRUE(DeleteFileA(path.c_str()));
  ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));

  EXPECT_EQ(Open(other), 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  // The reason is the system's, not a guess at one.
  EXPECT_EQ(g_boxes[0], "Cannot save \"" + path + "\", which keeps what it held:\r\n" + tsl::SystemErrorText(ERROR_ACCESS_DENIED));
  EXPECT_EQ(ShownEngineLayout(layout_), engine);
  EXPECT_TRUE(IsLayoutPreviewModified(layout_));

  // Once the file can be written, moving on writes the edit.
  ASSERT_TRUE(RemoveDirectoryA(path.c_str()));
  EXPECT_EQ(Open(other), 1);
  EXPECT_GT(Count(tsltest::ReadFileBytes(path), "<frame "), Count(before, "<frame "));
}

// A layout whose file another program changes or replaces while it is
// shown here is not written over with the edits: the box names the file,
// which keeps what the other program put there, and the layout stays open
// with its edits. Once the file holds the project read again, moving on
// writes the edits.
TEST_F(LayoutPreviewTest, ALayoutChangedOnDiskWhileShownIsNotSavedOver) {
  const std::string other = NewLayout("other.tsl");
  const struct {
    const char* what;
    const char* colour;  // of the watermark in the other program's file; none: not a project
    bool keepTime;       // with the time of the file read
  } cases[] = {
      {"another's layout of the same size and time", "#80FF0000", true},
      {"a file that is no project", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = NewLayout("kept.tsl");
    std::string read = tsltest::ReadFileBytes(path);
    const size_t tags = read.find("<html-tags>");
    ASSERT_NE(tags, std::string::npos) << read.substr(0, 3000);
    read.insert(tags + 11, "<html-tag name=\"body\"><watermark color=\"#80000000\" tile=\"3\" /></html-tag>");
    ASSERT_TRUE(tsltest::WriteFileBytes(path, read));
    ASSERT_EQ(Open(path), 1);
    HWND engine = ShownEngineLayout(layout_);
    SplitShownFrame();
    ASSERT_TRUE(IsLayoutPreviewModified(layout_));
    std::string changed = "Notes, not a project\r\n";
    if (c.colour) {
      changed = read;
      changed.replace(changed.find("#80000000"), 9, c.colour);
    }
    ASSERT_TRUE(c.keepTime ? tsltest::WriteFileBytesKeepingTime(path, changed) : tsltest::WriteFileBytes(path, changed));
    g_boxes.clear();

    EXPECT_EQ(Open(other), 0);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], "Cannot save \"" + path +
                              "\", which keeps what it held:\r\nIt was changed or replaced on disk after this "
                              "program read it, and was not saved over: your changes to the layout are not saved.");
    EXPECT_EQ(tsltest::ReadFileBytes(path), changed);
    EXPECT_EQ(ShownEngineLayout(layout_), engine);
    EXPECT_TRUE(IsLayoutPreviewModified(layout_));

    ASSERT_TRUE(tsltest::WriteFileBytes(path, read));
    g_boxes.clear();
    EXPECT_EQ(Open(other), 1);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_GT(Count(tsltest::ReadFileBytes(path), "<frame "), Count(read, "<frame "));
    Open("");
    ASSERT_TRUE(DeleteFileA(path.c_str()));
  }
}

// A failed write of the shown layout's edits is told once. Moving on again
// with the same failure is the answer to the box, which said the edits are
// not saved: the layout chosen shows, without the box again, and the file
// stays as it is. Edits made after the box are told again.
TEST_F(LayoutPreviewTest, AFailedSaveIsToldOnceAndMovingOnAgainLetsTheEditsGo) {
  // Written once with its engine's layout, it shows unmodified.
  const std::string other = NewLayout("other.tsl");
  ASSERT_EQ(Open(other), 1);
  Open("");
  const struct {
    const char* what;
    bool folder;  // a folder of the layout's name; else another program's file
  } cases[] = {
      {"a file another program put in its place", false},
      {"a folder in its place, where nothing can be written", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = NewLayout("kept.tsl");
    ASSERT_EQ(Open(path), 1);
    SplitShownFrame();
    ASSERT_TRUE(IsLayoutPreviewModified(layout_));
    const std::string notes = "Notes, not a project\r\n";
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    ASSERT_TRUE(c.folder ? CreateDirectoryA(path.c_str(), nullptr) != FALSE : tsltest::WriteFileBytes(path, notes));
    g_boxes.clear();

    EXPECT_EQ(Open(other), 0);
    EXPECT_EQ(g_boxes.size(), 1u);
    SplitShownFrame();
    EXPECT_EQ(Open(other), 0);
    EXPECT_EQ(g_boxes.size(), 2u) << "the edit after the box is told";

    EXPECT_EQ(Open(other), 1);
    EXPECT_EQ(g_boxes.size(), 2u);
    EXPECT_NE(ShownEngineLayout(layout_), nullptr);
    EXPECT_FALSE(IsLayoutPreviewModified(layout_));
    if (c.folder) {
      EXPECT_TRUE(RemoveDirectoryA(path.c_str()));
    } else {
      EXPECT_EQ(tsltest::ReadFileBytes(path), notes);
      EXPECT_TRUE(DeleteFileA(path.c_str()));
    }
    Open("");
  }
}

// A new layout is made only where nothing is: a file of its name, another
// layout or an author's, was not read here and stays as it is, and so does
// the layout shown.
TEST_F(LayoutPreviewTest, ANewLayoutIsNeverWrittenOverAFileOfItsName) {
  // Another layout, edited: it differs from a new one.
  const std::string layout = NewLayout("layout.tsl");
  ASSERT_EQ(Open(layout), 1);
  SplitShownFrame();
  Open("");
  const std::string shown = NewLayout("shown.tsl");
  ASSERT_EQ(Open(shown), 1);
  HWND engine = ShownEngineLayout(layout_);
  SplitShownFrame();
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"another layout", tsltest::ReadFileBytes(layout)},
      {"an author's file", "Notes, not a project\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.bytes.empty());
    const std::string path = folder_.file("taken.tsl");
    ASSERT_TRUE(tsltest::WriteFileBytes(path, c.bytes));
    EXPECT_EQ(SendMessageA(layout_, LAYOUTM_SELECTENGINE, kBrowserEngine, reinterpret_cast<LPARAM>(path.c_str())), 0);
    EXPECT_EQ(tsltest::ReadFileBytes(path), c.bytes);
    EXPECT_EQ(ShownEngineLayout(layout_), engine);
    EXPECT_TRUE(IsLayoutPreviewModified(layout_));
  }
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(LayoutPreviewTest, APathTooLongToHoldOpensNoOtherProjectAndWritesNone) {
  // A layout at the longest path the preview holds, and a path one letter
  // longer that begins with it: cut to fit, the longer one would name the
  // shorter one's file.
  const size_t room = MAX_PATH - 1 - (folder_.path().size() + 1);
  ASSERT_GT(room, 8u);
  const std::string held = NewLayout((std::string(room - 4, 'L') + ".tsl").c_str());
  ASSERT_EQ(held.size(), static_cast<size_t>(MAX_PATH - 1));
  ASSERT_EQ(Open(held), 1);
  Open("");
  const std::string before = tsltest::ReadFileBytes(held);
  ASSERT_FALSE(before.empty());

  EXPECT_EQ(Open(held + "x"), 0);
  EXPECT_EQ(ShownEngineLayout(layout_), nullptr);
  EXPECT_FALSE(IsLayoutPreviewModified(layout_));
  // Had the cut name been shown, an edit would be written over it on close.
  if (ShownEngineLayout(layout_)) SplitShownFrame();
  Open("");
  EXPECT_EQ(tsltest::ReadFileBytes(held), before);
}

TEST_F(LayoutPreviewTest, AProjectThatCannotBeShownSaysWhy) {
  struct Case {
    const char* name;
    const char* content;  // null: no file
  };
  const Case cases[] = {
      {"missing.tsl", nullptr},
      {"broken.tsl", "<tessaline-file><global-settings>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_.file(c.name);
    if (c.content) {
      ASSERT_TRUE(tsltest::WriteFileBytes(path, c.content));
    }
    EXPECT_EQ(Open(path), 0);
    EXPECT_EQ(ShownEngineLayout(layout_), nullptr);
  }
  EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(host_, "layout_preview_invalid.bmp").empty());
}

// Without modbase the preview can show no layout, and its note is where the
// author learns why: modbase is looked for in the program folder named, and
// one too long to be held is said to be so. A note that long runs upwards
// over several lines, its last one along the bottom edge.
TEST_F(LayoutPreviewTest, WithoutModbaseTheNoteSaysWhereItWasLookedFor) {
  // The preview made for every test holds modbase of the test's folder.
  DestroyWindow(layout_);
  layout_ = nullptr;
  tsltest::PumpPendingMessages();
  for (const auto& c : designertest::ModbaseMissingCases(folder_)) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteOption(c.programDir.c_str(), "ProgramDir"));
    HWND preview = CreateWindowExA(0, "DD_LAYOUT", "Layout preview", WS_CHILD | WS_VISIBLE, 10, 10, 420, 300, host_,
                                   nullptr, designer::State().instance, nullptr);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(LayoutPreviewTable(preview), nullptr);
    EXPECT_EQ(LayoutPreviewNote(preview), static_cast<UINT>(IDS_MODBASE_NOT_FOUND));
    EXPECT_EQ(LayoutPreviewNoteText(preview), c.said);

    RedrawWindow(preview, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client{};
    GetClientRect(preview, &client);
    const std::vector<COLORREF> pixels = tsltest::ClientPixels(preview);
    const size_t columns = static_cast<size_t>(client.right + 1) / 2;
    int top = -1, bottom = -1;  // the rows of red text
    for (size_t i = 0; i < pixels.size(); ++i) {
      const COLORREF pixel = pixels[i];
      if (GetRValue(pixel) < 160 || GetGValue(pixel) > 100 || GetBValue(pixel) > 100) continue;
      const int y = static_cast<int>(i / columns) * 2;
      if (top < 0) top = y;
      bottom = y;
    }
    ASSERT_GE(top, 0) << "no red note drawn";
    EXPECT_GE(bottom, client.bottom - 8) << "the note's last line lies along the bottom edge";
    EXPECT_LT(bottom, client.bottom - 1);
    if (c.tooLong) {
      EXPECT_LT(top, client.bottom - 36) << "the long note runs over several lines";
    }
    EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(
                     host_, c.tooLong ? "layout_preview_folder_too_long.bmp" : "layout_preview_without_modbase.bmp")
                     .empty());
    DestroyWindow(preview);
    tsltest::PumpPendingMessages();
  }
  EXPECT_TRUE(g_boxes.empty()) << "the note tells; no box";
}

}  // namespace
