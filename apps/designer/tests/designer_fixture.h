// The designer started in the test's process over catalogue folders of its
// own: its message boxes answered from a queue, its dialogs answered by a
// timer, and helpers that click its buttons and read its pages.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cctype>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "common/dialogs/message_box.h"
#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "common/tests/support/tree_item_text.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/record_tree.h"
#include "interfaces/record_flags.h"

namespace designertest {

inline std::vector<std::string> g_boxes;  // texts of the boxes shown
inline std::deque<int> g_answers;         // the buttons the next boxes get (IDOK when none is left)

inline int CALLBACK AnswerBox(HWND, const char* text, const char*, UINT) {
  g_boxes.push_back(text ? text : "");
  if (g_answers.empty()) return IDOK;
  const int answer = g_answers.front();
  g_answers.pop_front();
  return answer;
}

// Presses a button of the next dialog with the caption while it runs.
class DialogAnswer {
 public:
  DialogAnswer(const char* caption, int button) {
    caption_ = caption;
    button_ = button;
    shown_ = false;
    timer_ = SetTimer(nullptr, 0, 30, Answer);
  }
  ~DialogAnswer() { KillTimer(nullptr, timer_); }
  DialogAnswer(const DialogAnswer&) = delete;
  DialogAnswer& operator=(const DialogAnswer&) = delete;
  static bool shown() { return shown_; }

 private:
  static void CALLBACK Answer(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowA(MAKEINTATOM(32770), caption_);
    if (!dialog || !IsWindowVisible(dialog)) return;
    KillTimer(nullptr, timer);
    shown_ = true;
    // Each dialog answered is looked at: its screenshot is named for its
    // caption.
    std::string shot = "designer_dialog_";
    for (const char* c = caption_; *c; ++c) shot += isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    tsltest::SaveScreenshotAfterPaint(dialog, shot + ".bmp");
    PostMessageA(dialog, WM_COMMAND, button_, 0);
  }
  static inline const char* caption_ = nullptr;
  static inline int button_ = IDOK;
  static inline bool shown_ = false;
  UINT_PTR timer_ = 0;
};

// Runs `act` once on the next dialog with the caption while it runs (it
// fills fields and presses buttons as the user would).
class DialogDriver {
 public:
  DialogDriver(const char* caption, std::function<void(HWND)> act) {
    caption_ = caption;
    act_ = std::move(act);
    done_ = false;
    timer_ = SetTimer(nullptr, 0, 30, Drive);
  }
  ~DialogDriver() {
    KillTimer(nullptr, timer_);
    act_ = nullptr;
  }
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;
  static bool done() { return done_; }

 private:
  static void CALLBACK Drive(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowA(MAKEINTATOM(32770), caption_);
    if (!dialog || !IsWindowVisible(dialog) || done_) return;
    KillTimer(nullptr, timer);
    done_ = true;
    if (act_) act_(dialog);
  }
  static inline const char* caption_ = nullptr;
  static inline std::function<void(HWND)> act_;
  static inline bool done_ = false;
  UINT_PTR timer_ = 0;
};

// What a popup menu offered ("id text" per item), read while it is open;
// then it is closed.
inline std::vector<std::string> g_offered;

inline void CALLBACK ReadAndCloseMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND window = FindWindowA("#32768", nullptr);
  if (!window) return;
  KillTimer(nullptr, timer);
  auto menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
    char text[64] = "";
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    g_offered.push_back(std::to_string(GetMenuItemID(menu, i)) + " " + text);
  }
  EndMenu();
}

// The items of the popup menu that `act`, or a message it posted, opened;
// none when no menu opened.
inline std::vector<std::string> MenuOpenedBy(const std::function<void()>& act) {
  g_offered.clear();
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, ReadAndCloseMenu);
  act();
  tsltest::PumpPendingMessages();
  KillTimer(nullptr, timer);
  return g_offered;
}

// Saves a dialog's pixels once it has painted itself.
inline void SnapDialog(HWND dialog, const char* name) {
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  tsltest::PumpPendingMessages();
  tsltest::SaveScreenshotAfterPaint(dialog, name);
}

inline std::string Text(HWND window) {
  char text[1024] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Folders the Options name, with catalogues in them.
class DesignerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(registry_.active());
    for (const char* name : {"Global", "Company", "Department", "Content", "Projects"})
      ASSERT_TRUE(CreateDirectoryA(folder_.file(name).c_str(), nullptr));
    ASSERT_TRUE(WriteOption(folder_.file("Global").c_str(), "GlobalCatalogs"));
    ASSERT_TRUE(WriteOption(folder_.file("Company").c_str(), "CompanyCatalogs"));
    ASSERT_TRUE(WriteOption(folder_.file("Department").c_str(), "DepartmentCatalogs"));
    ASSERT_TRUE(WriteOption(folder_.file("Content").c_str(), "CompanyContent"));
    ASSERT_TRUE(WriteOption(folder_.file("Projects").c_str(), "CompanyProjects"));
    ASSERT_TRUE(WriteOption("Ann Author", "User"));
    ASSERT_TRUE(WriteOption("Hollenbrake Ltd", "Company"));
    g_boxes.clear();
    g_answers.clear();
    previousHook_ = SetMessageBoxHook(AnswerBox);
  }
  void TearDown() override {
    Close();
    SetMessageBoxHook(previousHook_);
  }

  // A catalogue with a property and a footer layout, written as the
  // designer writes them.
  std::string MakeCatalog(const char* folder, const char* name, const char* property = "Owner") {
    CatalogueTree* tree = nullptr;
    CreateCatalogueTree(&tree);
    RecordNode* item = NewCatalogueItem(ITEM_AUTHOR_PROPERTY | RECORD_HASMENU, property);
    lstrcpyA(RecordData<CatalogueItemData>(item)->href, "Sales team");
    AppendToLinkedList(&tree->lists[CATALOGUE_PROPERTIES], nullptr, item, nullptr);
    AppendToLinkedList(&tree->lists[CATALOGUE_FOOTERS], nullptr, NewCatalogueItem(RECORD_HASMENU, "Simple"), nullptr);
    RecordNode* styles = NewCatalogueItem(RECORD_CONTAINER | RECORD_HASMENU, "Plain");
    RecordData<CatalogueItemData>(styles)->level = 4;
    AppendToLinkedList(&tree->lists[CATALOGUE_STYLES], nullptr, styles, nullptr);
    lstrcpyA(tree->styleLayout, "Plain");
    // A window layout, chosen, whose project is not there: the layout page
    // says so and lets the walk go on.
    RecordNode* layout = NewCatalogueItem(RECORD_HASMENU, "Standard");
    lstrcpyA(RecordData<CatalogueItemData>(layout)->href, folder_.file("Content\\standard.tsl").c_str());
    AppendToLinkedList(&tree->lists[CATALOGUE_LAYOUTS], nullptr, layout, nullptr);
    lstrcpyA(tree->windowLayout, "Standard");
    lstrcpyA(tree->footerLayout, "Simple");
    const std::string path = folder_.file(std::string(folder) + "\\" + name + ".tsk");
    EXPECT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, path.c_str()), 1);
    FreeCatalogueTree(&tree);
    return path;
  }

  HWND Start(const char* program) {
    main_ = designer::StartDesigner(GetModuleHandleA(nullptr), program);
    if (main_) tsltest::PumpPendingMessages();
    return main_;
  }
  // Starts the program and walks to the title and properties page of the
  // catalogue labelled `name`, as a user clicks there.
  void OpenPropertiesPage(const char* program, const char* name) {
    ASSERT_TRUE(Start(program));
    ASSERT_TRUE(SelectCatalog(name));
    Click(IDC_NEXT);
    Click(IDC_START);
    ASSERT_EQ(Page(), IDD_PAGE_PROPERTIES);
  }
  void Close() {
    if (main_ && IsWindow(main_)) DestroyWindow(main_);
    main_ = nullptr;
    if (designer::State().instance) designer::EndDesigner();
    designer::State() = designer::DesignerState{};
    // The quit message the main window posts at its end.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  HWND Item(int id) const { return GetDlgItem(main_, id); }
  bool Visible(int id) const { return Item(id) && IsWindowVisible(Item(id)); }
  void Click(int id) {
    SendMessageA(main_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
    tsltest::PumpPendingMessages();
  }
  void Command(int id) {
    SendMessageA(main_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    tsltest::PumpPendingMessages();
  }
  int Page() const { return designer::State().page; }

  // The catalogue list as the tree shows it: "label" per item, children
  // in brackets.
  std::string TreeShape(HTREEITEM item = TVI_ROOT) const {
    HWND tree = Item(IDC_CATALOGS);
    std::string shape;
    HTREEITEM child = item == TVI_ROOT ? TreeView_GetRoot(tree) : TreeView_GetChild(tree, item);
    for (; child; child = TreeView_GetNextSibling(tree, child)) {
      if (!shape.empty()) shape += ",";
      shape += tsltest::TreeItemText(tree, child);
      const std::string inner = TreeShape(child);
      if (!inner.empty()) shape += "[" + inner + "]";
    }
    return shape;
  }
  // Selects the catalogue whose label is `name` as a click would.
  bool SelectCatalog(const char* name) {
    HWND tree = Item(IDC_CATALOGS);
    for (RecordNode* folder = designer::State().catalogs; folder; folder = folder->next) {
      for (RecordNode* file = folder->child; file; file = file->next) {
        if (lstrcmpA(RecordData<CatalogueEntryData>(file)->name, name) != 0) continue;
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(file->user));
        tsltest::PumpPendingMessages();
        return true;
      }
    }
    return false;
  }
  void Screenshot(const char* name) {
    RedrawWindow(main_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    tsltest::PumpPendingMessages();
    EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(main_, name).empty());
  }

  tsltest::PrivateUserRegistry registry_;
  tsltest::TempDir folder_;
  HWND main_ = nullptr;
  MessageBoxHook previousHook_ = nullptr;
};

}  // namespace designertest
