// Progress in Word's status area. While the kit reports progress, its own
// status window takes the place of Word's status bar: the text of the step
// on the left and a progress bar beside it. Steps nest (a build runs
// conversions, a conversion writes files): each push has its own text and
// bar, and a pop shows the step below again.
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <vector>

#include "common/text/text_encoding.h"
#include "common/dialogs/item_text.h"
#include "common/text/string_resource.h"
#include "common/text/text_format.h"
#include "kit/records/field_records.h"
#include "kit/word/word_bridge.h"
#include "kit/panel/panel_windows.h"

namespace kit {

namespace {

// Shows nested progress steps in a status window that stands in for Word's own. ShowStatusProgress
// is the entry point: its arguments decide whether it shows a text, pushes a step, pops one or
// moves the top step on. The percentage travels as the data of an owner-drawn status part; the
// main window's subclass receives the draw request and passes it to DrawStatusProgress, which
// creates the bar and paints the text. EnsureStatusBar puts the window up when first needed, and
// popping the last step takes it down and brings Word's bar back.
constexpr char kSubclassProperty[] = "ZEP_SUBCLASS";
constexpr int kBarGap = 20;
constexpr int kBarWidth = 200;

void SetPlainText(KitContext& context, const char* text) {
  tsl::SetStatusText(context.statusBar.window, 0, text, SBT_NOBORDERS);
}

void SetOwnerDrawn(KitContext& context, int percent) {
  // For an owner-drawn part the last argument is not a text: it comes back as itemData in the draw
  // request, which is how DrawStatusProgress learns the percentage.
  SendMessageW(context.statusBar.window, SB_SETTEXTW, 0 | SBT_OWNERDRAW | SBT_NOBORDERS, percent);
}

int Pump(KitContext& context) { return PumpMessages(context.statusBar.window); }

void DestroyBar(ProgressEntry& entry) {
  if (entry.bar) DestroyWindow(entry.bar);
  // A null bar makes DrawStatusProgress create a new one the next time this entry is drawn.
  entry.bar = nullptr;
}

}  // namespace

HWND KitStatusWindow(const KitContext& context) { return context.statusBar.window; }

void EnsureStatusBar(KitContext& context) {
  if (context.statusBar.window) return;
  // Word's main window is found by climbing from the panel through its frame. Without a panel or a
  // Word status bar no window is made, so callers test statusBar.window before using it.
  HWND frame = context.panelWindows.panel ? GetParent(context.panelWindows.panel) : nullptr;
  HWND main = frame ? GetParent(frame) : nullptr;
  HWND wordStatus = main ? FindWindowExA(main, nullptr, "_WwC", nullptr) : nullptr;
  if (!wordStatus) return;
  context.statusBar.window = CreateWindowExW(0, STATUSCLASSNAMEW, L"",
                                             WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | CCS_BOTTOM | CCS_NODIVIDER, 0, 0, 0,
                                             0, main, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusWindowId)),
                                             g_instance, nullptr);
  if (!context.statusBar.window) return;
  context.statusBar.main = main;
  context.statusBar.wordStatus = wordStatus;
  ShowWindow(wordStatus, SW_HIDE);
  // The property holds the previous window procedure and marks the window as subclassed; the
  // window tracking uses the same property name. If it is already there, the window is left as it
  // is and subclassedHere stays false, so RemoveStatusBar does not undo a subclass it did not
  // install.
  if (!GetPropA(main, kSubclassProperty)) {
    const LONG_PTR previous =
        SetWindowLongPtrW(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WordMainSubclassProc));
    SetPropA(main, kSubclassProperty, reinterpret_cast<HANDLE>(previous));
    context.statusBar.subclassedHere = true;
  }
  Pump(context);
}

void RemoveStatusBar(KitContext& context) {
  if (!context.statusBar.window) return;
  if (context.statusBar.subclassedHere && IsWindow(context.statusBar.main)) {
    if (auto previous = reinterpret_cast<LONG_PTR>(GetPropA(context.statusBar.main, kSubclassProperty))) {
      SetWindowLongPtrW(context.statusBar.main, GWLP_WNDPROC, previous);
    }
    RemovePropA(context.statusBar.main, kSubclassProperty);
  }
  context.statusBar.subclassedHere = false;
  if (IsWindow(context.statusBar.wordStatus)) ShowWindow(context.statusBar.wordStatus, SW_SHOW);
  DestroyWindow(context.statusBar.window);
  // Resets the handles, the flag and the step entries together, so the next EnsureStatusBar starts
  // afresh.
  context.statusBar = StatusBarState{};
}

// The order of the tests matters. No file but a module shows a resource text; neither of them with
// position 0 pops a step, whatever total says; a nonzero total pushes a step; anything else moves
// the top step on, or shows the file text if there are no steps.
int ShowStatusProgress(KitContext& context, const char* file, int total, int position, HINSTANCE module, UINT id) {
  if (!file && module) {
    EnsureStatusBar(context);
    char text[MAX_PATH + 1] = "";
    LoadStringUtf8(module, id, text, sizeof(text));
    if (context.statusBar.window) SetPlainText(context, text);
    return Pump(context);
  }
  if (!file && !module && position == 0) {
    if (!context.statusBar.entries.empty()) {
      DestroyBar(context.statusBar.entries.back());
      context.statusBar.entries.pop_back();
    }
    if (!context.statusBar.entries.empty()) {
      // The step below lost its bar when the popped one was pushed. Setting its percentage again
      // causes a redraw, which builds the bar anew.
      if (context.statusBar.window) SetOwnerDrawn(context, context.statusBar.entries.back().percent);
    } else {
      RemoveStatusBar(context);
    }
    return Pump(context);
  }
  if (total != 0) {
    EnsureStatusBar(context);
    // A step that has been drawn gives up its bar but keeps its entry, so its text and percentage
    // can be shown again after the pop.
    if (!context.statusBar.entries.empty() && context.statusBar.entries.back().bar) {
      DestroyBar(context.statusBar.entries.back());
    } else {
      // A step that was never drawn leaves nothing to return to.
      for (ProgressEntry& entry : context.statusBar.entries) DestroyBar(entry);
      context.statusBar.entries.clear();
    }
    ProgressEntry entry;
    entry.total = total;
    char name[MAX_PATH] = "";
    if (module) LoadStringUtf8(module, id, name, sizeof(name));
    lstrcpynA(entry.text, name, sizeof(entry.text));
    const int used = lstrlenA(entry.text);
    // The file name follows the resource text in what is left of the buffer. lstrcpynA cuts and
    // terminates, so used is at most one less than the size and there is still room for the
    // terminator.
    lstrcpynA(entry.text + used, NameAndExtension(file ? file : ""), sizeof(entry.text) - used);
    context.statusBar.entries.push_back(entry);
    if (context.statusBar.window) SetOwnerDrawn(context, 0);
    return Pump(context);
  }
  if (!context.statusBar.entries.empty()) {
    ProgressEntry& top = context.statusBar.entries.back();
    // A position of -1 means finished. Otherwise 3 of 8 gives 300 / 8 = 37, rounded down. The
    // product is formed in 64 bits because a position above some 21 million would overflow an int
    // when multiplied by 100. The division relies on steps being pushed with a nonzero total.
    const int percent = position == -1 ? 100 : static_cast<int>(static_cast<long long>(position) * 100 / top.total);
    if (percent != top.percent) {
      top.percent = percent;
      if (top.bar) SendMessageA(top.bar, PBM_SETPOS, percent, 0);
    }
    return Pump(context);
  }
  if (!file) return 0;
  EnsureStatusBar(context);
  if (context.statusBar.window) SetPlainText(context, file);
  return Pump(context);
}

void DrawStatusProgress(KitContext& context, const DRAWITEMSTRUCT* item) {
  if (!item || item->CtlID != kStatusWindowId || context.statusBar.entries.empty()) return;
  ProgressEntry& top = context.statusBar.entries.back();
  RECT area = item->rcItem;
  // The bar is created during drawing because its place depends on the width of the text, which is
  // measured with the device context of the draw request.
  if (!top.bar) {
    SIZE size{};
    const std::wstring shown = tsl::Utf8ToWide(top.text);
    GetTextExtentPoint32W(item->hDC, shown.c_str(), static_cast<int>(shown.size()), &size);
    int left = area.left + size.cx + kBarGap;
    int right = left + kBarWidth;
    top.textRight = area.right;
    // The bar does not fit behind the text, so it moves to the right edge and the text is cut
    // short. With an area from 0 to 300 and a text 150 wide, the bar would span 170 to 370; it
    // gets 100 to 300, and the text ends at 80.
    if (right > item->rcItem.right) {
      right = item->rcItem.right;
      left = right - kBarWidth;
      top.textRight = item->rcItem.right - kBarWidth - kBarGap;
    }
    // In an area narrower than the bar both values could fall left of the start; they are held
    // there, and the text is then skipped below because its rectangle is empty.
    if (left < item->rcItem.left) left = item->rcItem.left;
    if (top.textRight < item->rcItem.left) top.textRight = item->rcItem.left;
    top.bar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, left, area.top, right - left,
                              area.bottom - area.top, context.statusBar.window, nullptr, g_instance, nullptr);
    SendMessageA(top.bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendMessageA(top.bar, PBM_SETPOS, 0, 0);
    top.percent = 0;
  }
  area.right = top.textRight;
  if (area.right > area.left) {
    SetBkColor(item->hDC, GetSysColor(COLOR_BTNFACE));
    const std::wstring shown = tsl::Utf8ToWide(top.text);
    // ETO_OPAQUE fills the whole rectangle, which also erases a longer text drawn earlier. The
    // status window's WS_CLIPCHILDREN keeps the fill off the bar.
    ExtTextOutW(item->hDC, area.left + 2, area.top, ETO_CLIPPED | ETO_OPAQUE, &area, shown.c_str(),
                static_cast<UINT>(shown.size()), nullptr);
  }
  top.percent = static_cast<int>(item->itemData);
  SendMessageA(top.bar, PBM_SETPOS, top.percent, 0);
}

}  // namespace kit
