// The system's file dialogs as the suite runs them: a folder and files
// named in other scripts, chosen in the real dialog by their names as the
// author types them, come back whole as UTF-8 paths, and the dialog's
// title shows as it was given.
#include "common/dialogs/file_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/text/text_encoding.h"

namespace {

const char kFolder[] = "\xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80";    // Обзор
const char kJapanese[] = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.htm";  // 日本語.htm
const char kGerman[] =
    "\xC3\x9C"
    "bung.htm";  // Übung.htm
const char kTitle[] =
    "\xC3\x96"
    "ffnen \xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80";  // Öffnen Обзор

std::function<void(HWND)> g_answer;
std::wstring g_shownTitle;

BOOL CALLBACK FindFileDialog(HWND window, LPARAM found) {
  char name[16] = "";
  GetClassNameA(window, name, sizeof(name));
  if (strcmp(name, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// Once the dialog is up: its title is kept and the answer typed into it.
void CALLBACK AnswerWhenUp(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindFileDialog, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog) return;
  KillTimer(nullptr, timer);
  wchar_t title[128] = L"";
  GetWindowTextW(dialog, title, 128);
  g_shownTitle = title;
  g_answer(dialog);
}

// Types the names into the dialog's file name box, as the author does, and
// presses Open.
void TypeNamesAndOpen(HWND dialog, const std::wstring& names) {
  HWND box = nullptr;
  for (int id : {0x47c, 0x480})  // the file name's combo box, or its edit
    if ((box = GetDlgItem(dialog, id))) break;
  ASSERT_NE(box, nullptr);
  SetWindowTextW(box, names.c_str());
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

class FileDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = dir_.file(kFolder);
    ASSERT_TRUE(CreateDirectoryW(tsl::Utf8ToWide(folder_).c_str(), nullptr));
    for (const char* name : {kJapanese, kGerman})
      ASSERT_TRUE(tsltest::WriteFileBytes(folder_ + "\\" + name, "<html></html>"));
  }
  // Runs the open dialog in the folder with the answer; the buffer as the
  // dialog left it.
  bool Open(DWORD flags, std::function<void(HWND)> answer) {
    g_answer = std::move(answer);
    g_shownTitle.clear();
    request_ = OPENFILENAMEA{};
    request_.lStructSize = sizeof(request_);
    request_.lpstrFilter = "Pages\0*.htm\0\0";
    request_.lpstrFile = file_;
    request_.nMaxFile = sizeof(file_);
    request_.lpstrInitialDir = folder_.c_str();
    request_.lpstrTitle = kTitle;
    request_.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | flags;
    file_[0] = 0;
    SetTimer(nullptr, 0, 50, AnswerWhenUp);
    return tsl::RunFileDialog(&request_, false) != FALSE;
  }
  tsltest::TempDir dir_;
  std::string folder_;
  OPENFILENAMEA request_{};
  char file_[1024] = "";
};

TEST_F(FileDialogs, AFileInAnotherScriptComesBackWhole) {
  ASSERT_TRUE(Open(0, [](HWND dialog) { TypeNamesAndOpen(dialog, tsl::Utf8ToWide(kJapanese)); }));
  EXPECT_EQ(std::string(file_), folder_ + "\\" + kJapanese);
  EXPECT_EQ(std::string(file_ + request_.nFileOffset), kJapanese);
  EXPECT_EQ(std::string(file_ + request_.nFileExtension), "htm");
  EXPECT_EQ(tsl::WideToUtf8(g_shownTitle), kTitle);
}

TEST_F(FileDialogs, SeveralFilesComeBackAsTheFolderAndEachName) {
  ASSERT_TRUE(Open(OFN_ALLOWMULTISELECT, [](HWND dialog) {
    TypeNamesAndOpen(dialog, tsl::Utf8ToWide(std::string("\"") + kGerman + "\" \"" + kJapanese + "\""));
  }));
  std::vector<std::string> texts;
  for (const char* text = file_; *text; text += strlen(text) + 1) texts.push_back(text);
  ASSERT_EQ(texts.size(), 3u) << file_;
  EXPECT_EQ(texts[0], folder_);
  EXPECT_EQ(std::string(file_ + request_.nFileOffset), texts[1]);
  std::sort(texts.begin() + 1, texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{folder_, kGerman, kJapanese}));
}

TEST_F(FileDialogs, ACancelledDialogAnswersFalse) {
  EXPECT_FALSE(Open(0, [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); }));
}

}  // namespace
