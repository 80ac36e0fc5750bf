// The panel docked beside the document inside Word's frame window: the
// panel on the left, a splitter, and Word's document window on the right.
// Word lays out its frame on its own; the kit's subclasses of the frame
// and of the document window have the last word on where the document goes.
#include <cstring>

#include "common/controls/control_class.h"
#include "common/controls/splitter_bar.h"
#include "kit/records/field_records.h"
#include "kit/word/panel_dock.h"
#include "kit/word/word_bridge.h"
#include "kit/word/zep_command.h"
#include "kit/panel/panel_windows.h"

namespace kit {

namespace {

constexpr int kSplitterWidth = 4;

LRESULT CALLBACK WordFrameSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK WordDocumentSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

bool HasClass(HWND window, const char* name, bool unreadableCounts = false) {
  char text[64];
  if (!GetClassNameA(window, text, sizeof(text))) return unreadableCounts;
  return strcmp(text, name) == 0;
}

HWND FirstChild(HWND parent, const char* className, bool visibleOnly, bool unreadableCounts = false) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (visibleOnly && !IsWindowVisible(child)) continue;
    if (HasClass(child, className, unreadableCounts)) return child;
  }
  return nullptr;
}

WNDPROC WindowProcOf(HWND window) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)); }

WNDPROC Subclass(HWND window, WNDPROC proc) {
  return reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}

void Restore(HWND window, WNDPROC ours, WNDPROC previous) {
  if (window && IsWindow(window) && previous && WindowProcOf(window) == ours) Subclass(window, previous);
}

// Takes a document window of the frame: the kit's procedure, no caption or
// sizing border of its own (it is not a window the user moves any more).
void TakeDocumentWindow(HWND frame, HWND document) {
  Kit().docking.document = document;
  if (!document) return;
  if (WindowProcOf(document) != WordDocumentSubclassProc) {
    Kit().docking.documentPrevious = Subclass(document, WordDocumentSubclassProc);
  }
  LONG_PTR style = GetWindowLongPtrA(document, GWL_STYLE);
  SetWindowLongPtrA(document, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_CAPTION | WS_THICKFRAME));
  SetWindowPos(document, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client;
  GetClientRect(frame, &client);
  PostMessageA(frame, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

int SplitterLeft(HWND frame) {
  RECT bar;
  GetWindowRect(Kit().panelDock.splitter, &bar);
  MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&bar), 2);
  return bar.left;
}

void LayOut(HWND frame) {
  RECT client;
  GetClientRect(frame, &client);
  const int width = client.right, height = client.bottom;
  int left = SplitterLeft(frame);
  if (left > width - kSplitterWidth) left = width - kSplitterWidth;
  if (left < 0) left = 0;
  Kit().panelDock.panelWidth = left;
  HDWP positions = BeginDeferWindowPos(3);
  constexpr UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (positions) positions = DeferWindowPos(positions, Kit().panelDock.splitter, nullptr, left, 0, kSplitterWidth, height, flags);
  if (positions && IsWindow(Kit().docking.document)) {
    positions = DeferWindowPos(positions, Kit().docking.document, nullptr, left + kSplitterWidth, client.top,
                               width - left - kSplitterWidth, height, flags);
  }
  if (positions) positions = DeferWindowPos(positions, Kit().panelWindows.panel, nullptr, 0, 0, left, height, flags | SWP_NOMOVE);
  if (positions) EndDeferWindowPos(positions);
  SendMessageA(Kit().panelDock.splitter, BARM_SETRANGE, 1, MAKELPARAM(0, width - kSplitterWidth));
}

LRESULT CALLBACK WordFrameSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC previous = Kit().docking.framePrevious;
  switch (message) {
    case WM_DESTROY: {
      Restore(window, WordFrameSubclassProc, previous);
      if (Kit().panelDock.docked && Kit().panelWindows.panel && GetParent(Kit().panelWindows.panel) == window) {
        UndockPanel(0);
        if (HWND other = TrackWordWindows(false, GetParent(window))) DockPanel(other);
      } else {
        UndockPanel(1);
      }
      break;
    }
    case WM_PARENTNOTIFY:
      if (Kit().panelDock.docked && LOWORD(wParam) == WM_CREATE) {
        HWND child = reinterpret_cast<HWND>(lParam);
        if (HasClass(child, "_WwB")) TakeDocumentWindow(window, child);
      }
      break;
    case BARM_VERTMOVED:
      if (Kit().panelDock.splitter) {
        SetWindowPos(Kit().panelDock.splitter, nullptr, LOWORD(lParam), 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      [[fallthrough]];
    case WM_SIZE: {
      RECT client;
      GetClientRect(window, &client);
      const LRESULT result = message == WM_SIZE ? CallWindowProcA(previous, window, message, wParam, lParam)
                                                : CallWindowProcA(previous, window, WM_SIZE, SIZE_RESTORED,
                                                                  MAKELPARAM(client.right, client.bottom));
      if (wParam == SIZE_MINIMIZED && message == WM_SIZE) return result;
      if (!Kit().panelDock.docked || !Kit().panelDock.splitter) return result;
      LayOut(window);
      return result;
    }
    default:
      break;
  }
  return previous ? CallWindowProcA(previous, window, message, wParam, lParam)
                  : DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK WordDocumentSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC previous = Kit().docking.documentPrevious;
  if (message == WM_DESTROY) {
    Restore(window, WordDocumentSubclassProc, previous);
    if (window == Kit().docking.document) Kit().docking.document = nullptr;
  } else if (message == WM_WINDOWPOSCHANGING && Kit().panelDock.docked && Kit().panelDock.splitter) {
    // Word must not place the document over the panel.
    HWND frame = GetParent(window);
    RECT client;
    GetClientRect(frame, &client);
    auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
    const int left = SplitterLeft(frame) + kSplitterWidth;
    position->x = left;
    position->y = client.top;
    position->cx = client.right - left;
    position->cy = client.bottom;
    position->flags &= ~static_cast<UINT>(SWP_NOMOVE | SWP_NOSIZE);
  }
  return previous ? CallWindowProcA(previous, window, message, wParam, lParam)
                  : DefWindowProcA(window, message, wParam, lParam);
}

void DestroyPanel() {
  if (Kit().panelDock.splitter) DestroyWindow(Kit().panelDock.splitter);
  if (Kit().panelWindows.panel) DestroyWindow(Kit().panelWindows.panel);
  Kit().panelDock.splitter = nullptr;
  Kit().panelWindows.panel = nullptr;
}

}  // namespace

HWND DockedDocumentWindow() { return Kit().panelDock.docked ? Kit().docking.document : nullptr; }

void DockPanel(HWND wordMain) {
  HWND frame = wordMain ? FirstChild(wordMain, "_WwF", true) : nullptr;
  if (!frame) return;
  if (Kit().panelWindows.panel && Kit().panelDock.docked && GetParent(Kit().panelWindows.panel) != frame) UndockPanel(0);
  if (Kit().panelWindows.panel && Kit().panelDock.docked && FirstChild(frame, DD_VERTBAR_CLASS, false)) return;
  HWND document = GetWindow(frame, GW_CHILD);
  RECT client;
  GetClientRect(frame, &client);
  if (Kit().panelWindows.panel) {
    SetParent(Kit().panelWindows.panel, frame);
    SetParent(Kit().panelDock.splitter, frame);
    ShowWindow(Kit().panelDock.splitter, SW_SHOWNA);
    ShowWindow(Kit().panelWindows.panel, SW_SHOWNA);
  } else {
    if (!PanelServices().createPanel) return;
    Kit().panelDock.splitter = CreateWindowExA(0, DD_VERTBAR_CLASS, "", WS_CHILD | WS_VISIBLE, Kit().panelDock.panelWidth, 0,
                                               kSplitterWidth, client.bottom, frame, nullptr, g_instance, nullptr);
    Kit().panelWindows.panel = Kit().panelDock.splitter ? PanelServices().createPanel(frame) : nullptr;
    if (!Kit().panelWindows.panel) {
      const bool splitterMade = Kit().panelDock.splitter != nullptr;
      DestroyPanel();
      // Word goes on without the panel: a class it needs that is missing
      // is said, and the document keeps the whole frame.
      if (splitterMade) ReportUnregisteredControlClass(wordMain, g_instance);
      else ReportWindowClassMissing(wordMain, g_instance, DD_VERTBAR_CLASS);
      return;
    }
    SetWindowPos(Kit().panelWindows.panel, nullptr, 0, 0, Kit().panelDock.panelWidth, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(Kit().panelWindows.panel, SW_SHOWNA);
  }
  Kit().docking.frame = frame;
  if (WindowProcOf(frame) != WordFrameSubclassProc) Kit().docking.framePrevious = Subclass(frame, WordFrameSubclassProc);
  Kit().panelDock.docked = 1;
  TakeDocumentWindow(frame, document);
}

void UndockPanel(int destroy) {
  if (!Kit().panelWindows.panel) return;
  if (!Kit().panelDock.docked) {
    if (destroy) DestroyPanel();
    return;
  }
  HWND frame = Kit().docking.frame;
  Restore(frame, WordFrameSubclassProc, Kit().docking.framePrevious);
  Restore(Kit().docking.document, WordDocumentSubclassProc, Kit().docking.documentPrevious);
  if (destroy) {
    DestroyPanel();
  } else {
    ShowWindow(Kit().panelWindows.panel, SW_HIDE);
    ShowWindow(Kit().panelDock.splitter, SW_HIDE);
    SetParent(Kit().panelWindows.panel, nullptr);
    SetParent(Kit().panelDock.splitter, nullptr);
  }
  if (frame && IsWindow(frame) && IsWindow(Kit().docking.document)) {
    RECT client;
    GetClientRect(frame, &client);
    MoveWindow(Kit().docking.document, 0, 0, client.right, client.bottom, TRUE);
  }
  Kit().docking.frame = nullptr;
  Kit().docking.document = nullptr;
  Kit().panelDock.docked = 0;
}

HWND FocusWordDocument() {
  HWND frame = Kit().panelWindows.panel ? GetParent(Kit().panelWindows.panel) : nullptr;
  if (!frame) return nullptr;
  HWND target = frame;
  if (HWND document = FirstChild(frame, "_WwB", false, true)) {
    HWND pane = FirstChild(document, "_WwG", false);
    target = pane ? pane : document;
  }
  SetFocus(target);
  return target;
}

void InstallWordBridge() {
  static const KitWordSeam seam = {JournalHook, [] { UndockPanel(0); }, [](HWND active) { DockPanel(active); }};
  SetKitWordSeam(&seam);
}

}  // namespace kit
