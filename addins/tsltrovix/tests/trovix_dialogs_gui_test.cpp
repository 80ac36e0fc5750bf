// The question before a record leaves a tree page: a record with children
// asks whether they go too (Yes, No, Cancel); a record without children,
// or one whose drops go beside it, only asks Yes or No.
#include <gtest/gtest.h>

#include <algorithm>

#include <windows.h>

#include <string>

#include "addins/tsltrovix/small_dialogs.h"
#include "addins/tsltrovix/trovix_resource.h"
#include "common/settings/module_version.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "winlib/splash_window.h"
#include "addins/tsltrovix/tests/trovix_fixture.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/record_tree.h"

namespace {

using trovixtest::TrovixTest;

struct Seen {
  std::string text;
  bool hasNo = false;
  int answer = IDCANCEL;
};
Seen g_seen;

BOOL CALLBACK CollectText(HWND child, LPARAM) {
  char text[256] = "";
  GetWindowTextA(child, text, sizeof(text));
  g_seen.text += std::string(text) + "|";
  return TRUE;
}

// Answers the confirmation once it shows, as the author would.
void CALLBACK AnswerConfirmation(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowA("#32770", "Please confirm");
  if (!dialog || !IsWindowVisible(dialog)) return;
  KillTimer(nullptr, timer);
  EnumChildWindows(dialog, CollectText, 0);
  g_seen.hasNo = GetDlgItem(dialog, IDNO) != nullptr;
  tsltest::SaveWindowScreenshot(dialog, g_seen.hasNo ? "trovix_218_confirm.bmp" : "trovix_219_confirm.bmp");
  PostMessageA(dialog, WM_COMMAND, g_seen.answer, 0);
}

INT_PTR Ask(RecordNode* record, int answer) {
  g_seen = Seen{};
  g_seen.answer = answer;
  SetTimer(nullptr, 0, 100, AnswerConfirmation);
  return trovix::ConfirmRemoveItem(nullptr, record);
}

class ConfirmTest : public TrovixTest {};

TEST_F(ConfirmTest, TheQuestionFitsTheRecord) {
  RecordNode* list = nullptr;
  RecordNode* folder = AppendToLinkedList(&list, nullptr, NewCatalogueItem(RECORD_CONTAINER, "Folder"), nullptr);
  AppendToLinkedList(&folder->child, folder, NewCatalogueItem(0, "Inside"), nullptr);
  RecordNode* single = AppendToLinkedList(&list, nullptr, NewCatalogueItem(0, "Single"), nullptr);
  RecordNode* beside = AppendToLinkedList(&list, nullptr, NewCatalogueItem(RECORD_SIBLINGSONLY, "Beside"), nullptr);
  AppendToLinkedList(&beside->child, beside, NewCatalogueItem(0, "Under"), nullptr);

  EXPECT_EQ(Ask(folder, IDNO), IDNO);
  EXPECT_TRUE(g_seen.hasNo);
  EXPECT_NE(g_seen.text.find("Do you wish to remove all children of this item?"), std::string::npos) << g_seen.text;
  EXPECT_EQ(Ask(folder, IDYES), IDYES);
  EXPECT_EQ(Ask(folder, IDCANCEL), IDCANCEL);

  // "No" of the short question keeps the record.
  EXPECT_EQ(Ask(single, IDCANCEL), IDCANCEL);
  EXPECT_FALSE(g_seen.hasNo);
  EXPECT_NE(g_seen.text.find("Do you wish to remove this item?"), std::string::npos) << g_seen.text;
  EXPECT_EQ(Ask(single, IDYES), IDYES);
  EXPECT_EQ(Ask(beside, IDYES), IDYES);
  EXPECT_FALSE(g_seen.hasNo);
  DeleteAllFromLinkedList(&list);
}

}  // namespace

namespace {

// The splash draws the tool's name and version into its lower right
// corner: the whole text fits the picture, inside its frame.
TEST(TrovixSplash, TheVersionTextFitsThePicture) {
  HINSTANCE self = GetModuleHandleA(nullptr);
  ASSERT_TRUE(winlib::RegisterSplashClass(self));
  HWND splash = CreateWindowExA(WS_EX_TOPMOST, DD_SPLASH_CLASS, "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                                nullptr, self, reinterpret_cast<LPVOID>(static_cast<INT_PTR>(IDB_TROVIX_SPLASH)));
  ASSERT_NE(splash, nullptr);
  RECT client{};
  GetClientRect(splash, &client);
  char text[256] = "";
  ReadGeneratorText(self, text, sizeof(text));
  ASSERT_NE(text[0], 0);
  HDC dc = GetDC(splash);
  HFONT font = CreateFontA(18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
  HGDIOBJ old = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(splash, dc);
  EXPECT_LE(extent.cx + winlib::kSplashTextInset, client.right) << text;
  tsltest::SaveScreenshotAfterPaint(splash, "trovix_splash.bmp");
  // The band across the top names the tool: dark letters on its pale
  // ground, where it stood empty.
  const tsltest::ScreenPixels shown = tsltest::ReadScreenOver(splash);
  int letters = 0;
  for (int y = 0; y < std::min(shown.height, 46); ++y)
    for (int x = 0; x < shown.width; ++x) {
      const DWORD pixel = shown.rgb[static_cast<size_t>(y) * shown.width + x];
      letters += ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 384;
    }
  EXPECT_GT(letters, 500) << "the splash's top band shows no name";
  DestroyWindow(splash);
  winlib::UnregisterSplashClass(self);
}

}  // namespace
