// Texts the suite holds in UTF-8 reach the screen as the same letters: a
// window's text and a message box's, with names in several scripts.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "common/dialogs/message_box.h"
#include "common/dialogs/window_text.h"
#include "common/tests/support/test_support.h"

namespace {

// Übung, Обзор, 日本語 in UTF-8, and the same as the screen holds them.
const char kNames[] =
    "\xC3\x9C"
    "bung \xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";
const wchar_t kWideNames[] = L"\u00DCbung \u041E\u0431\u0437\u043E\u0440 \u65E5\u672C\u8A9E";

std::wstring WideText(HWND window) {
  wchar_t text[256] = L"";
  GetWindowTextW(window, text, 256);
  return text;
}

TEST(WindowText, ANameInAnyScriptIsShownAndReadBackAsItself) {
  HWND window = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 40, 40, 320, 120, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(tsl::SetWindowTextUtf8(window, kNames));
  EXPECT_EQ(WideText(window), kWideNames);
  EXPECT_EQ(tsl::WindowTextUtf8(window), kNames);
  EXPECT_TRUE(tsl::SetWindowTextUtf8(window, ""));
  EXPECT_EQ(tsl::WindowTextUtf8(window), "");
  DestroyWindow(window);
}

// A frame of an ANSI class, as the programs' main windows are: its caption
// holds the letters the system's code page has none for.
TEST(WindowText, AFrameOfAnAnsiClassShowsANameInAnyScriptInItsCaption) {
  WNDCLASSA frameClass{};
  frameClass.lpfnWndProc = DefWindowProcA;
  frameClass.hInstance = GetModuleHandleA(nullptr);
  frameClass.lpszClassName = "TSL_ANSI_FRAME_TEST";
  ASSERT_NE(RegisterClassA(&frameClass), 0);
  HWND frame = CreateWindowExA(0, frameClass.lpszClassName, "", WS_OVERLAPPEDWINDOW, 40, 40, 320, 120, nullptr,
                               nullptr, frameClass.hInstance, nullptr);
  ASSERT_NE(frame, nullptr);
  ASSERT_FALSE(IsWindowUnicode(frame));
  EXPECT_TRUE(tsl::SetWindowTextUtf8(frame, kNames));
  // What the system keeps and draws, read without asking the window.
  wchar_t kept[256] = L"";
  InternalGetWindowText(frame, kept, 256);
  EXPECT_STREQ(kept, kWideNames);
  DestroyWindow(frame);
  UnregisterClassA(frameClass.lpszClassName, frameClass.hInstance);
}

struct ShownBox {
  HWND box = nullptr;
  DWORD thread = 0;
};

BOOL CALLBACK FindBoxOfThread(HWND window, LPARAM data) {
  auto* shown = reinterpret_cast<ShownBox*>(data);
  wchar_t name[16] = L"";
  GetClassNameW(window, name, 16);
  if (GetWindowThreadProcessId(window, nullptr) != shown->thread || lstrcmpW(name, L"#32770") != 0) return TRUE;
  shown->box = window;
  return FALSE;
}

// The box's text is its static child that holds a text (the icon's has none).
std::wstring BoxText(HWND box) {
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[16] = L"";
    GetClassNameW(child, name, 16);
    if (lstrcmpiW(name, L"Static") == 0 && !WideText(child).empty()) return WideText(child);
  }
  return L"";
}

TEST(WindowText, AMessageBoxShowsItsTextAndCaptionInAnyScript) {
  int answer = 0;
  std::atomic<DWORD> thread{0};
  std::thread showing([&] {
    thread = GetCurrentThreadId();
    answer = DisplayMessageBox(nullptr, kNames, kNames, MB_OK);
  });
  ShownBox shown;
  const bool found = tsltest::WaitUntil([&] {
    shown.thread = thread;
    if (shown.thread) EnumWindows(FindBoxOfThread, reinterpret_cast<LPARAM>(&shown));
    return shown.box != nullptr && IsWindowVisible(shown.box);
  });
  if (found) {
    EXPECT_EQ(WideText(shown.box), kWideNames);
    EXPECT_EQ(BoxText(shown.box), kWideNames);
    PostMessageW(shown.box, WM_COMMAND, IDOK, 0);
  }
  showing.join();
  ASSERT_TRUE(found) << "no message box was shown";
  EXPECT_EQ(answer, IDOK);
}

}  // namespace
