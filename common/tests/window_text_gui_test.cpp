// Texts the suite holds in UTF-8 reach the screen as the same letters: a
// window's text and a message box's, with names in several scripts.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include <cstring>

#include "common/dialogs/item_text.h"
#include "common/dialogs/list_text.h"
#include "common/dialogs/menu_text.h"
#include "common/dialogs/message_box.h"
#include "common/dialogs/window_text.h"
#include "common/tests/support/test_support.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"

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

// The top `rows` rows of what a window shows of itself (its caption).
std::vector<DWORD> OwnPixels(HWND window, int rows) {
  tsltest::ScreenPixels shown = tsltest::ReadOwnPixels(window);
  shown.rgb.resize(static_cast<size_t>(shown.width) * std::min(rows, shown.height));
  return shown.rgb;
}

// Chinese, Japanese and Korean letters in an edit box and a caption drawn
// as themselves, not as the box a font draws for a letter it lacks (Wine
// shapes an edit box's text and draws a bold caption without the link of
// the dialog font, tools/wine-session.sh): the same window shows three
// letters no font has (U+0378, unassigned) and then the name; boxes would
// leave both pictures the same. The caption is read around the name's
// picture, so that a change of the caption's colour (another window made
// active) is seen and waited out, never taken for letters.
TEST(WindowText, AnEditBoxAndACaptionDrawChineseJapaneseAndKoreanLettersNotBoxes) {
  WNDCLASSW frameClass{};
  frameClass.lpfnWndProc = DefWindowProcW;
  frameClass.hInstance = GetModuleHandleW(nullptr);
  frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  frameClass.lpszClassName = L"TSL_CAPTION_LETTERS_TEST";
  ASSERT_NE(RegisterClassW(&frameClass), 0);
  const wchar_t kBoxes[] = L"\u0378\u0378\u0378";
  const wchar_t* const names[] = {L"\u65E5\u672C\u8A9E", L"\u3072\u3089\u304C\u306A", L"\u4E2D\u6587",
                                  L"\uD55C\uAD6D\uC5B4"};
  // The faces the suite's dialogs name, and the bold of a label.
  struct Face {
    const wchar_t* name;
    int weight;
  } const faces[] = {{L"MS Sans Serif", FW_NORMAL}, {L"MS Shell Dlg", FW_NORMAL}, {L"MS Shell Dlg", FW_BOLD}};
  HWND frame = CreateWindowExW(0, frameClass.lpszClassName, kBoxes, WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 40,
                               40, 360, 120, nullptr, nullptr, frameClass.hInstance, nullptr);
  ASSERT_NE(frame, nullptr);
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", kBoxes, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 300,
                              26, frame, nullptr, frameClass.hInstance, nullptr);
  ASSERT_NE(edit, nullptr);
  SetFocus(frame);  // no caret blinking in the edit box
  const int captionRows = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFIXEDFRAME);
  auto shown = [](HWND window, const wchar_t* text, int rows) {
    SetWindowTextW(window, text);
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return OwnPixels(window, rows);
  };
  for (const wchar_t* name : names) {
    SCOPED_TRACE(tsl::WideToUtf8(name));
    std::vector<DWORD> boxes, letters;
    const bool steady = tsltest::WaitUntil([&] {
      boxes = shown(frame, kBoxes, captionRows);
      letters = shown(frame, name, captionRows);
      return shown(frame, kBoxes, captionRows) == boxes;
    });
    ASSERT_TRUE(steady) << "the caption never looked the same twice";
    EXPECT_TRUE(letters != boxes) << "the caption shows boxes";
    for (const Face& face : faces) {
      SCOPED_TRACE(tsl::WideToUtf8(face.name) + (face.weight == FW_BOLD ? " bold" : ""));
      const tsl::FontHandle font(CreateFontW(-11, 0, 0, 0, face.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                             0, 0, face.name));
      SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
      const std::vector<DWORD> editBoxes = shown(edit, kBoxes, 64);
      EXPECT_TRUE(shown(edit, name, 64) != editBoxes) << "the edit box shows boxes";
      SendMessageW(edit, WM_SETFONT, 0, FALSE);
    }
  }
  // For the eye: every name at once, in the caption and in the edit box.
  const wchar_t kAll[] = L"\u65E5\u672C\u8A9E \u3072\u3089\u304C\u306A \u4E2D\u6587 \uD55C\uAD6D\uC5B4";
  shown(frame, kAll, captionRows);
  shown(edit, kAll, 64);
  tsltest::SaveWindowScreenshot(frame, "window_text_cjk_letters.bmp");
  DestroyWindow(frame);
  UnregisterClassW(frameClass.lpszClassName, frameClass.hInstance);
}

// One name per script, as the suite holds it and as the screen holds it.
struct ScriptName {
  const char* utf8;
  const wchar_t* wide;
};
const ScriptName kScriptNames[] = {
    {"\xC3\x9C"
     "bung",
     L"\u00DCbung"},
    {"\xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80", L"\u041E\u0431\u0437\u043E\u0440"},
    {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", L"\u65E5\u672C\u8A9E"},
    {"C# 100% &", L"C# 100% &"},
};

// A control of one kind: made wide in a parent, given a name through the
// helpers, read back by the system's wide messages (what the screen
// shows) and through the helpers (what the suite keeps).
struct ControlKind {
  const char* name;
  const wchar_t* windowClass;
  DWORD style;
  std::function<void(HWND, const char*)> put;
  std::function<std::wstring(HWND)> shown;
  std::function<std::string(HWND)> kept;
};

constexpr int kControlId = 100;

std::wstring ShownTreeText(HWND tree) {
  wchar_t text[64] = L"";
  TVITEMW item{};
  item.mask = TVIF_TEXT;
  item.hItem = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  item.pszText = text;
  item.cchTextMax = 64;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return text;
}

HTREEITEM FirstTreeItem(HWND tree) {
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
}

std::vector<ControlKind> ControlKinds() {
  return {
      {"edit", L"EDIT", 0, [](HWND c, const char* t) { tsl::SetItemTextUtf8(GetParent(c), kControlId, t); },
       [](HWND c) { return WideText(c); },
       [](HWND c) { return tsl::ItemTextUtf8(GetParent(c), kControlId); }},
      {"list box", L"LISTBOX", 0, [](HWND c, const char* t) { tsl::AddListText(c, t); },
       [](HWND c) {
         wchar_t text[64] = L"";
         SendMessageW(c, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
         return std::wstring(text);
       },
       [](HWND c) { return tsl::ListItemText(c, tsl::FindListText(c, tsl::ListItemText(c, 0), true)); }},
      {"combo box", L"COMBOBOX", CBS_DROPDOWNLIST, [](HWND c, const char* t) { tsl::InsertComboText(c, 0, t); },
       [](HWND c) {
         wchar_t text[64] = L"";
         SendMessageW(c, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
         return std::wstring(text);
       },
       [](HWND c) { return tsl::ComboItemText(c, tsl::FindComboText(c, tsl::ComboItemText(c, 0), false)); }},
      {"tree", WC_TREEVIEWW, 0,
       [](HWND c, const char* t) {
         TVINSERTSTRUCTW insert{};
         insert.hInsertAfter = TVI_LAST;
         insert.hParent = TVI_ROOT;
         // Given one text first and renamed, so both calls are seen.
         HTREEITEM item = tsl::InsertTreeText(c, insert, "x");
         tsl::SetTreeItemText(c, item, t);
       },
       ShownTreeText, [](HWND c) { return tsl::TreeItemText(c, FirstTreeItem(c)); }},
      {"list view", WC_LISTVIEWW, LVS_REPORT,
       [](HWND c, const char* t) {
         LVCOLUMNW column{};
         tsl::InsertListViewColumnText(c, 0, column, t);
         tsl::InsertListViewColumnText(c, 1, column, "x");
         LVITEMW item{};
         tsl::InsertListViewText(c, item, "x");
         tsl::SetListViewText(c, 0, 1, t);
       },
       [](HWND c) {
         wchar_t text[64] = L"";
         LVITEMW item{};
         item.iSubItem = 1;
         item.pszText = text;
         item.cchTextMax = 64;
         SendMessageW(c, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item));
         wchar_t heading[64] = L"";
         LVCOLUMNW column{};
         column.mask = LVCF_TEXT;
         column.pszText = heading;
         column.cchTextMax = 64;
         SendMessageW(c, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
         return lstrcmpW(text, heading) == 0 ? std::wstring(text) : std::wstring(L"column differs");
       },
       [](HWND c) { return tsl::ListViewText(c, 0, 1); }},
      {"tab", WC_TABCONTROLW, 0,
       [](HWND c, const char* t) {
         TCITEMW item{};
         tsl::InsertTabText(c, 0, item, "x");
         tsl::SetTabText(c, 0, t);
       },
       [](HWND c) {
         wchar_t text[64] = L"";
         TCITEMW item{};
         item.mask = TCIF_TEXT;
         item.pszText = text;
         item.cchTextMax = 64;
         SendMessageW(c, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
         return std::wstring(text);
       },
       [](HWND c) { return tsl::TabText(c, 0); }},
      {"status bar", STATUSCLASSNAMEW, 0, [](HWND c, const char* t) { tsl::SetStatusText(c, 0, t); },
       [](HWND c) {
         wchar_t text[64] = L"";
         SendMessageW(c, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
         return std::wstring(text);
       },
       [](HWND c) { return tsl::StatusText(c, 0); }},
  };
}

TEST(WindowText, EveryKindOfControlShowsAndGivesBackANameInAnyScript) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  for (const ControlKind& kind : ControlKinds()) {
    for (const ScriptName& name : kScriptNames) {
      SCOPED_TRACE(std::string(kind.name) + ": " + name.utf8);
      HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 40, 40, 320, 200, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
      ASSERT_NE(parent, nullptr);
      HWND control = CreateWindowExW(0, kind.windowClass, L"", WS_CHILD | WS_VISIBLE | kind.style, 0, 0, 300, 150,
                                     parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kControlId)),
                                     GetModuleHandleW(nullptr), nullptr);
      ASSERT_NE(control, nullptr);
      kind.put(control, name.utf8);
      EXPECT_EQ(kind.shown(control), name.wide);
      EXPECT_EQ(kind.kept(control), name.utf8);
      DestroyWindow(parent);
    }
  }
}

TEST(WindowText, AMenuItemShowsAndGivesBackANameInAnyScript) {
  for (const ScriptName& name : kScriptNames) {
    SCOPED_TRACE(name.utf8);
    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(tsl::AppendMenuText(menu, 0, 1, "x"));
    ASSERT_TRUE(tsl::InsertMenuText(menu, 0, MF_BYPOSITION, 2, name.utf8));
    ASSERT_TRUE(tsl::SetMenuItemText(menu, 1, false, name.utf8));
    for (UINT id : {1u, 2u}) {
      wchar_t text[64] = L"";
      GetMenuStringW(menu, id, text, 64, MF_BYCOMMAND);
      EXPECT_EQ(std::wstring(text), name.wide);
      EXPECT_EQ(tsl::MenuItemText(menu, id, false), name.utf8);
    }
    DestroyMenu(menu);
  }
}

// A control's text cut to a record's field keeps whole characters: the
// field holds bytes, the control counts characters.
TEST(WindowText, AControlTextCutToAFieldKeepsWholeCharacters) {
  HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 40, 40, 320, 200, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(parent, nullptr);
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 300, 20, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kControlId)), GetModuleHandleW(nullptr),
                              nullptr);
  ASSERT_NE(edit, nullptr);
  SetWindowTextW(edit, L"\u65E5\u672C\u8A9E");  // 3 bytes each in UTF-8
  struct Case {
    size_t size;
    const char* kept;
  } cases[] = {{10, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
               {9, "\xE6\x97\xA5\xE6\x9C\xAC"},
               {4, "\xE6\x97\xA5"},
               {3, ""}};
  for (const Case& c : cases) {
    char field[16];
    memset(field, 'z', sizeof field);
    EXPECT_EQ(tsl::ItemTextInto(parent, kControlId, field, c.size), strlen(c.kept));
    EXPECT_STREQ(field, c.kept) << c.size;
  }
  DestroyWindow(parent);
}

}  // namespace
