// Tessapress started in-process for a test suite: its file dialogs and
// message boxes answered by the test, pages reachable by index, and copies
// of the example project in the artifacts folder.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "winlib/record_tree.h"
#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"
#include "common/dialogs/message_box.h"
#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "common/text/text_encoding.h"

namespace presstest {

inline std::vector<std::string> g_files;  // the next file dialog's answer
inline std::vector<std::string> g_boxes;  // texts of the boxes shown
inline int g_boxAnswer = IDOK;

inline press::FileDialogRequest g_lastRequest{};  // what the last file dialog asked

inline std::vector<std::string> AnswerFileDialog(const press::FileDialogRequest& request) {
  g_lastRequest = request;
  return g_files;
}

// Answers the next "Please confirm" question (dialogs 5083/5084) with a
// button from a timer while the question runs; `shown` tells whether one
// was asked.
class ConfirmAnswer {
 public:
  explicit ConfirmAnswer(int button) {
    button_ = button;
    shown_ = false;
    timer_ = SetTimer(nullptr, 0, 20, Answer);
  }
  ~ConfirmAnswer() { KillTimer(nullptr, timer_); }
  ConfirmAnswer(const ConfirmAnswer&) = delete;
  ConfirmAnswer& operator=(const ConfirmAnswer&) = delete;
  static bool shown() { return shown_; }

 private:
  static void CALLBACK Answer(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowA(MAKEINTATOM(32770), "Please confirm");
    if (!dialog || !IsWindowVisible(dialog)) return;
    KillTimer(nullptr, timer);
    shown_ = true;
    // The question about children has a No button besides Yes and Cancel.
    tsltest::SaveScreenshotAfterPaint(dialog, GetDlgItem(dialog, IDNO) ? "tessapress_delete_children.bmp"
                                                                       : "tessapress_delete.bmp");
    PostMessageA(dialog, WM_COMMAND, button_, 0);
  }
  static inline int button_ = IDYES;
  static inline bool shown_ = false;
  UINT_PTR timer_ = 0;
};

// Reads the next popup menu from a timer while it is tracked, then closes
// it: one text per item, "-" for a separator.
class MenuReader {
 public:
  MenuReader() {
    items_.clear();
    timer_ = SetTimer(nullptr, 0, 20, Read);
  }
  ~MenuReader() { KillTimer(nullptr, timer_); }
  MenuReader(const MenuReader&) = delete;
  MenuReader& operator=(const MenuReader&) = delete;
  static const std::vector<std::string>& items() { return items_; }

  static std::vector<std::string> Texts(HMENU menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char text[128] = "";
      MENUITEMINFOA item{};
      item.cbSize = sizeof(item);
      item.fMask = MIIM_FTYPE | MIIM_STRING;
      item.dwTypeData = text;
      item.cch = sizeof(text);
      GetMenuItemInfoA(menu, i, TRUE, &item);
      texts.push_back((item.fType & MFT_SEPARATOR) ? "-" : text);
    }
    return texts;
  }

 private:
  static void CALLBACK Read(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND window = FindWindowA(MAKEINTATOM(32768), nullptr);
    if (!window || !IsWindowVisible(window)) return;
    KillTimer(nullptr, timer);
    items_ = Texts(reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0)));
    EndMenu();
  }
  static inline std::vector<std::string> items_;
  UINT_PTR timer_ = 0;
};

// The clipboard's text, or "" when it holds none.
inline std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* chars = static_cast<const char*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

inline bool PutClipboardText(const std::string& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (char* chars = block ? static_cast<char*>(GlobalLock(block)) : nullptr) {
    memcpy(chars, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
  }
  const bool placed = block && SetClipboardData(CF_TEXT, block);
  if (!placed && block) GlobalFree(block);
  CloseClipboard();
  return placed;
}

inline int CALLBACK AnswerBox(HWND, const char* text, const char*, UINT) {
  g_boxes.push_back(text ? text : "");
  return g_boxAnswer;
}

inline CallbackTable& Table() { return press::Table(); }

inline std::string Title(RecordNode* record) {
  if (record->type == REC_TOC_ITEM) return RecordData<TocItemData>(record)->title;
  char label[260];
  GetRecordLabel(record, label, sizeof(label));
  return label;
}

// The contents below the root, one letter per entry (the first of its
// title), children in brackets: "G[W,R],T".
inline std::string Shape(RecordNode* first) {
  std::string shape;
  for (RecordNode* record = first; record; record = record->next) {
    if (!shape.empty()) shape += ',';
    const std::string title = Title(record);
    shape += title.empty() ? '?' : title[0];
    if (record->child) shape += "[" + Shape(record->child) + "]";
  }
  return shape;
}

inline RecordNode* FindEntry(RecordNode* first, char letter) {
  for (RecordNode* record = first; record; record = record->next) {
    const std::string title = Title(record);
    if (!title.empty() && title[0] == letter) return record;
    if (RecordNode* found = FindEntry(record->child, letter)) return found;
  }
  return nullptr;
}

// An entry of the open project's contents by the first letter of its title.
inline RecordNode* Entry(char letter) { return FindEntry(Table().TocLayoutList->child, letter); }

inline std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (char* slash = strrchr(path, '\\')) *slash = 0;
  return path;
}

class TessapressTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    press::SetFileDialogHook(AnswerFileDialog);
    SetMessageBoxHook(AnswerBox);
    // Builds copy the runtime from the program folder.
    ASSERT_TRUE(WriteOption(ProgramFolder().c_str(), "ProgramDir"));
    // The licensee the About box names, read at start.
    ASSERT_TRUE(WriteOption("Ann Author", "User"));
    ASSERT_TRUE(WriteOption("Hollenbrake Ltd", "Company"));
    main_ = press::StartTessapress(GetModuleHandleA(nullptr), "");
  }
  static void TearDownTestSuite() {
    if (main_) {
      press::State().modified = false;
      DestroyWindow(main_);
      tsltest::PumpPendingMessages();
      press::EndTessapress();
    }
    SetMessageBoxHook(nullptr);
    press::SetFileDialogHook(nullptr);
  }
  void SetUp() override {
    ASSERT_NE(main_, nullptr);
    g_boxes.clear();
    g_files.clear();
    g_boxAnswer = IDOK;
  }
  static void Pump() {
    for (int round = 0; round < 5; ++round) tsltest::PumpPendingMessages();
  }
  static HWND Page(int index) { return press::State().pages[index]; }
  static HWND ContentsTree() { return GetDlgItem(Page(0), IDC_PRESS_TREE); }
  // The build log as the screen holds it, and in UTF-8: read wide, so a
  // name in any script is read as shown.
  static std::wstring WideLogText() {
    HWND log = GetDlgItem(Page(2), IDC_PRESS_LOG);
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(log)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(log, text.data(), static_cast<int>(text.size()))));
    return text;
  }
  static std::string LogText() { return tsl::WideToUtf8(WideLogText()); }
  static std::string Caption() {
    char caption[256] = "";
    GetWindowTextA(main_, caption, sizeof(caption));
    return caption;
  }
  // A copy of the example project in the artifacts folder.
  static std::string CopyExample(const char* name) {
    const char* examples = getenv("TSL_EXAMPLES");
    EXPECT_NE(examples, nullptr);
    if (!examples) return {};
    const std::string folder = tsltest::ArtifactPath(name);
    // What an earlier run left goes whole, the build's own dot folders
    // too, which the product's delete leaves.
    tsltest::RemoveTree(folder);
    EXPECT_FALSE(tsltest::FileExists(folder)) << folder;
    EXPECT_EQ(CopyDirectory((std::string(examples) + "\\manual").c_str(), folder.c_str()), 0);
    return folder;
  }
  // Opens a project as an author does, the open one counted as saved.
  static bool Open(const std::string& path) {
    press::State().modified = false;
    return press::OpenPublishingProject(main_, path.c_str()) == 1;
  }
  static std::string Screenshot(HWND window, const char* name) {
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    Pump();
    return tsltest::SaveScreenshotAfterPaint(window, name);
  }

  static inline HWND main_ = nullptr;
};

}  // namespace presstest
