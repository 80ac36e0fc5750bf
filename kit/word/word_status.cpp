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

struct ProgressEntry {
  int total = 0;
  int percent = 0;
  HWND bar = nullptr;
  int textRight = 0;
  char text[MAX_PATH * 2] = "";
};

struct Status {
  HWND window = nullptr;
  HWND wordStatus = nullptr;
  HWND main = nullptr;
  bool subclassedHere = false;
  std::vector<ProgressEntry> entries;
} g_status;

void SetPlainText(const char* text) {
  SendMessageA(g_status.window, SB_SETTEXTA, 0 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(text));
}

void SetOwnerDrawn(int percent) {
  SendMessageA(g_status.window, SB_SETTEXTA, 0 | SBT_OWNERDRAW | SBT_NOBORDERS, percent);
}

int Pump() { return PumpMessages(g_status.window); }

void DestroyBar(ProgressEntry& entry) {
  if (entry.bar) DestroyWindow(entry.bar);
  entry.bar = nullptr;
}

}  // namespace

HWND KitStatusWindow() { return g_status.window; }

void EnsureStatusBar() {
  if (g_status.window) return;
  HWND frame = g_panelWindows.panel ? GetParent(g_panelWindows.panel) : nullptr;
  HWND main = frame ? GetParent(frame) : nullptr;
  HWND wordStatus = main ? FindWindowExA(main, nullptr, "_WwC", nullptr) : nullptr;
  if (!wordStatus) return;
  g_status.window = CreateWindowExA(0, STATUSCLASSNAMEA, "",
                                    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | CCS_BOTTOM | CCS_NODIVIDER, 0, 0, 0,
                                    0, main, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusWindowId)),
                                    g_instance, nullptr);
  if (!g_status.window) return;
  g_status.main = main;
  g_status.wordStatus = wordStatus;
  ShowWindow(wordStatus, SW_HIDE);
  if (!GetPropA(main, kSubclassProperty)) {
    const LONG_PTR previous =
        SetWindowLongPtrA(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WordMainSubclassProc));
    SetPropA(main, kSubclassProperty, reinterpret_cast<HANDLE>(previous));
    g_status.subclassedHere = true;
  }
  Pump();
}

void RemoveStatusBar() {
  if (!g_status.window) return;
  if (g_status.subclassedHere && IsWindow(g_status.main)) {
    if (auto previous = reinterpret_cast<LONG_PTR>(GetPropA(g_status.main, kSubclassProperty))) {
      SetWindowLongPtrA(g_status.main, GWLP_WNDPROC, previous);
    }
    RemovePropA(g_status.main, kSubclassProperty);
  }
  g_status.subclassedHere = false;
  if (IsWindow(g_status.wordStatus)) ShowWindow(g_status.wordStatus, SW_SHOW);
  DestroyWindow(g_status.window);
  g_status = Status{};
}

int ShowStatusProgress(const char* file, int total, int position, HINSTANCE module, UINT id) {
  if (!file && module) {
    EnsureStatusBar();
    char text[MAX_PATH + 1] = "";
    LoadStringA(module, id, text, sizeof(text));
    if (g_status.window) SetPlainText(text);
    return Pump();
  }
  if (!file && !module && position == 0) {
    if (!g_status.entries.empty()) {
      DestroyBar(g_status.entries.back());
      g_status.entries.pop_back();
    }
    if (!g_status.entries.empty()) {
      if (g_status.window) SetOwnerDrawn(g_status.entries.back().percent);
    } else {
      RemoveStatusBar();
    }
    return Pump();
  }
  if (total != 0) {
    EnsureStatusBar();
    if (!g_status.entries.empty() && g_status.entries.back().bar) {
      DestroyBar(g_status.entries.back());
    } else {
      // A step that was never drawn leaves nothing to return to.
      for (ProgressEntry& entry : g_status.entries) DestroyBar(entry);
      g_status.entries.clear();
    }
    ProgressEntry entry;
    entry.total = total;
    char name[MAX_PATH] = "";
    if (module) LoadStringA(module, id, name, sizeof(name));
    lstrcpynA(entry.text, name, sizeof(entry.text));
    const int used = lstrlenA(entry.text);
    lstrcpynA(entry.text + used, NameAndExtension(file ? file : ""), sizeof(entry.text) - used);
    g_status.entries.push_back(entry);
    if (g_status.window) SetOwnerDrawn(0);
    return Pump();
  }
  if (!g_status.entries.empty()) {
    ProgressEntry& top = g_status.entries.back();
    const int percent = position == -1 ? 100 : static_cast<int>(static_cast<long long>(position) * 100 / top.total);
    if (percent != top.percent) {
      top.percent = percent;
      if (top.bar) SendMessageA(top.bar, PBM_SETPOS, percent, 0);
    }
    return Pump();
  }
  if (!file) return 0;
  EnsureStatusBar();
  if (g_status.window) SetPlainText(file);
  return Pump();
}

void DrawStatusProgress(const DRAWITEMSTRUCT* item) {
  if (!item || item->CtlID != kStatusWindowId || g_status.entries.empty()) return;
  ProgressEntry& top = g_status.entries.back();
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
                              area.bottom - area.top, g_status.window, nullptr, g_instance, nullptr);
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
