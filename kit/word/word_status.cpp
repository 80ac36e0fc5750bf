// Progress in Word's status area. While the kit reports progress, its own
// status window takes the place of Word's status bar: the text of the step
// on the left and a progress bar beside it. Steps nest (a build runs
// conversions, a conversion writes files): each push has its own text and
// bar, and a pop shows the step below again.
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <vector>

#include "common/text/text_format.h"
#include "kit/records/field_records.h"
#include "kit/word/word_bridge.h"
#include "kit/panel/panel_windows.h"

namespace kit {

namespace {

constexpr char kSubclassProperty[] = "ZEP_SUBCLASS";
constexpr int kBarGap = 20;
constexpr int kBarWidth = 200;

void SetPlainText(const char* text) {
  SendMessageA(Kit().statusBar.window, SB_SETTEXTA, 0 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(text));
}

void SetOwnerDrawn(int percent) {
  SendMessageA(Kit().statusBar.window, SB_SETTEXTA, 0 | SBT_OWNERDRAW | SBT_NOBORDERS, percent);
}

int Pump() { return PumpMessages(Kit().statusBar.window); }

void DestroyBar(ProgressEntry& entry) {
  if (entry.bar) DestroyWindow(entry.bar);
  entry.bar = nullptr;
}

}  // namespace

HWND KitStatusWindow() { return Kit().statusBar.window; }

void EnsureStatusBar() {
  if (Kit().statusBar.window) return;
  HWND frame = Kit().panelWindows.panel ? GetParent(Kit().panelWindows.panel) : nullptr;
  HWND main = frame ? GetParent(frame) : nullptr;
  HWND wordStatus = main ? FindWindowExA(main, nullptr, "_WwC", nullptr) : nullptr;
  if (!wordStatus) return;
  Kit().statusBar.window = CreateWindowExA(0, STATUSCLASSNAMEA, "",
                                           WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | CCS_BOTTOM | CCS_NODIVIDER, 0, 0, 0,
                                           0, main, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusWindowId)),
                                           g_instance, nullptr);
  if (!Kit().statusBar.window) return;
  Kit().statusBar.main = main;
  Kit().statusBar.wordStatus = wordStatus;
  ShowWindow(wordStatus, SW_HIDE);
  if (!GetPropA(main, kSubclassProperty)) {
    const LONG_PTR previous =
        SetWindowLongPtrA(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WordMainSubclassProc));
    SetPropA(main, kSubclassProperty, reinterpret_cast<HANDLE>(previous));
    Kit().statusBar.subclassedHere = true;
  }
  Pump();
}

void RemoveStatusBar() {
  if (!Kit().statusBar.window) return;
  if (Kit().statusBar.subclassedHere && IsWindow(Kit().statusBar.main)) {
    if (auto previous = reinterpret_cast<LONG_PTR>(GetPropA(Kit().statusBar.main, kSubclassProperty))) {
      SetWindowLongPtrA(Kit().statusBar.main, GWLP_WNDPROC, previous);
    }
    RemovePropA(Kit().statusBar.main, kSubclassProperty);
  }
  Kit().statusBar.subclassedHere = false;
  if (IsWindow(Kit().statusBar.wordStatus)) ShowWindow(Kit().statusBar.wordStatus, SW_SHOW);
  DestroyWindow(Kit().statusBar.window);
  Kit().statusBar = StatusBarState{};
}

int ShowStatusProgress(const char* file, int total, int position, HINSTANCE module, UINT id) {
  if (!file && module) {
    EnsureStatusBar();
    char text[MAX_PATH + 1] = "";
    LoadStringA(module, id, text, sizeof(text));
    if (Kit().statusBar.window) SetPlainText(text);
    return Pump();
  }
  if (!file && !module && position == 0) {
    if (!Kit().statusBar.entries.empty()) {
      DestroyBar(Kit().statusBar.entries.back());
      Kit().statusBar.entries.pop_back();
    }
    if (!Kit().statusBar.entries.empty()) {
      if (Kit().statusBar.window) SetOwnerDrawn(Kit().statusBar.entries.back().percent);
    } else {
      RemoveStatusBar();
    }
    return Pump();
  }
  if (total != 0) {
    EnsureStatusBar();
    if (!Kit().statusBar.entries.empty() && Kit().statusBar.entries.back().bar) {
      DestroyBar(Kit().statusBar.entries.back());
    } else {
      // A step that was never drawn leaves nothing to return to.
      for (ProgressEntry& entry : Kit().statusBar.entries) DestroyBar(entry);
      Kit().statusBar.entries.clear();
    }
    ProgressEntry entry;
    entry.total = total;
    char name[MAX_PATH] = "";
    if (module) LoadStringA(module, id, name, sizeof(name));
    lstrcpynA(entry.text, name, sizeof(entry.text));
    const int used = lstrlenA(entry.text);
    lstrcpynA(entry.text + used, NameAndExtension(file ? file : ""), sizeof(entry.text) - used);
    Kit().statusBar.entries.push_back(entry);
    if (Kit().statusBar.window) SetOwnerDrawn(0);
    return Pump();
  }
  if (!Kit().statusBar.entries.empty()) {
    ProgressEntry& top = Kit().statusBar.entries.back();
    const int percent = position == -1 ? 100 : static_cast<int>(static_cast<long long>(position) * 100 / top.total);
    if (percent != top.percent) {
      top.percent = percent;
      if (top.bar) SendMessageA(top.bar, PBM_SETPOS, percent, 0);
    }
    return Pump();
  }
  if (!file) return 0;
  EnsureStatusBar();
  if (Kit().statusBar.window) SetPlainText(file);
  return Pump();
}

void DrawStatusProgress(const DRAWITEMSTRUCT* item) {
  if (!item || item->CtlID != kStatusWindowId || Kit().statusBar.entries.empty()) return;
  ProgressEntry& top = Kit().statusBar.entries.back();
  RECT area = item->rcItem;
  if (!top.bar) {
    SIZE size{};
    GetTextExtentPoint32A(item->hDC, top.text, lstrlenA(top.text), &size);
    int left = area.left + size.cx + kBarGap;
    int right = left + kBarWidth;
    top.textRight = area.right;
    if (right > item->rcItem.right) {
      right = item->rcItem.right;
      left = right - kBarWidth;
      top.textRight = item->rcItem.right - kBarWidth - kBarGap;
    }
    if (left < item->rcItem.left) left = item->rcItem.left;
    if (top.textRight < item->rcItem.left) top.textRight = item->rcItem.left;
    top.bar = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, left, area.top, right - left,
                              area.bottom - area.top, Kit().statusBar.window, nullptr, g_instance, nullptr);
    SendMessageA(top.bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendMessageA(top.bar, PBM_SETPOS, 0, 0);
    top.percent = 0;
  }
  area.right = top.textRight;
  if (area.right > area.left) {
    SetBkColor(item->hDC, GetSysColor(COLOR_BTNFACE));
    ExtTextOutA(item->hDC, area.left + 2, area.top, ETO_CLIPPED | ETO_OPAQUE, &area, top.text, lstrlenA(top.text),
                nullptr);
  }
  top.percent = static_cast<int>(item->itemData);
  SendMessageA(top.bar, PBM_SETPOS, top.percent, 0);
}

}  // namespace kit
