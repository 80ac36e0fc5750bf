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

PanelDock g_panelDock;

namespace {

constexpr int kSplitterWidth = 4;

struct Docking {
  HWND frame = nullptr;
  HWND document = nullptr;
  WNDPROC framePrevious = nullptr;
  WNDPROC documentPrevious = nullptr;
} g_dock;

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
  g_dock.document = document;
  if (!document) return;
  if (WindowProcOf(document) != WordDocumentSubclassProc) {
    g_dock.documentPrevious = Subclass(document, WordDocumentSubclassProc);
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
  GetWindowRect(g_panelDock.splitter, &bar);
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
  g_panelDock.panelWidth = left;
  HDWP positions = BeginDeferWindowPos(3);
  constexpr UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (positions) positions = DeferWindowPos(positions, g_panelDock.splitter, nullptr, left, 0, kSplitterWidth, height, flags);
  if (positions && IsWindow(g_dock.document)) {
    positions = DeferWindowPos(positions, g_dock.document, nullptr, left + kSplitterWidth, client.top,
                               width - left - kSplitterWidth, height, flags);
  }
  if (positions) positions = DeferWindowPos(positions, g_panelWindows.panel, nullptr, 0, 0, left, height, flags | SWP_NOMOVE);
  if (positions) EndDeferWindowPos(positions);
  SendMessageA(g_panelDock.splitter, BARM_SETRANGE, 1, MAKELPARAM(0, width - kSplitterWidth));
}

LRESULT CALLBACK WordFrameSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC previous = g_dock.framePrevious;
  switch (message) {
    case WM_DESTROY: {
      Restore(window, WordFrameSubclassProc, previous);
      if (g_panelDock.docked && g_panelWindows.panel && GetParent(g_panelWindows.panel) == window) {
        UndockPanel(0);
        if (HWND other = TrackWordWindows(false, GetParent(window))) DockPanel(other);
      } else {
        UndockPanel(1);
      }
      break;
    }
    case WM_PARENTNOTIFY:
      if (g_panelDock.docked && LOWORD(wParam) == WM_CREATE) {
        HWND child = reinterpret_cast<HWND>(lParam);
        if (HasClass(child, "_WwB")) TakeDocumentWindow(window, child);
      }
      break;
    case BARM_VERTMOVED:
      if (g_panelDock.splitter) {
        SetWindowPos(g_panelDock.splitter, nullptr, LOWORD(lParam), 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      [[fallthrough]];
    case WM_SIZE: {
      RECT client;
      GetClientRect(window, &client);
      const LRESULT result = message == WM_SIZE ? CallWindowProcA(previous, window, message, wParam, lParam)
                                                : CallWindowProcA(previous, window, WM_SIZE, SIZE_RESTORED,
                                                                  MAKELPARAM(client.right, client.bottom));
      if (wParam == SIZE_MINIMIZED && message == WM_SIZE) return result;
      if (!g_panelDock.docked || !g_panelDock.splitter) return result;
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
  WNDPROC previous = g_dock.documentPrevious;
  if (message == WM_DESTROY) {
    Restore(window, WordDocumentSubclassProc, previous);
    if (window == g_dock.document) g_dock.document = nullptr;
  } else if (message == WM_WINDOWPOSCHANGING && g_panelDock.docked && g_panelDock.splitter) {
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
  if (g_panelDock.splitter) DestroyWindow(g_panelDock.splitter);
  if (g_panelWindows.panel) DestroyWindow(g_panelWindows.panel);
  g_panelDock.splitter = nullptr;
  g_panelWindows.panel = nullptr;
}

}  // namespace

HWND DockedDocumentWindow() { return g_panelDock.docked ? g_dock.document : nullptr; }

void DockPanel(HWND wordMain) {
  HWND frame = wordMain ? FirstChild(wordMain, "_WwF", true) : nullptr;
  if (!frame) return;
  if (g_panelWindows.panel && g_panelDock.docked && GetParent(g_panelWindows.panel) != frame) UndockPanel(0);
  if (g_panelWindows.panel && g_panelDock.docked && FirstChild(frame, DD_VERTBAR_CLASS, false)) return;
  HWND document = GetWindow(frame, GW_CHILD);
  RECT client;
  GetClientRect(frame, &client);
  if (g_panelWindows.panel) {
    SetParent(g_panelWindows.panel, frame);
    SetParent(g_panelDock.splitter, frame);
    ShowWindow(g_panelDock.splitter, SW_SHOWNA);
    ShowWindow(g_panelWindows.panel, SW_SHOWNA);
  } else {
    if (!PanelServices().createPanel) return;
    g_panelDock.splitter = CreateWindowExA(0, DD_VERTBAR_CLASS, "", WS_CHILD | WS_VISIBLE, g_panelDock.panelWidth, 0,
                                           kSplitterWidth, client.bottom, frame, nullptr, g_instance, nullptr);
    g_panelWindows.panel = g_panelDock.splitter ? PanelServices().createPanel(frame) : nullptr;
    if (!g_panelWindows.panel) {
      const bool splitterMade = g_panelDock.splitter != nullptr;
      DestroyPanel();
      // Word goes on without the panel: a class it needs that is missing
      // is said, and the document keeps the whole frame.
      if (splitterMade) ReportUnregisteredControlClass(wordMain, g_instance);
      else ReportWindowClassMissing(wordMain, g_instance, DD_VERTBAR_CLASS);
      return;
    }
    SetWindowPos(g_panelWindows.panel, nullptr, 0, 0, g_panelDock.panelWidth, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(g_panelWindows.panel, SW_SHOWNA);
  }
  g_dock.frame = frame;
  if (WindowProcOf(frame) != WordFrameSubclassProc) g_dock.framePrevious = Subclass(frame, WordFrameSubclassProc);
  g_panelDock.docked = 1;
  TakeDocumentWindow(frame, document);
}

void UndockPanel(int destroy) {
  if (!g_panelWindows.panel) return;
  if (!g_panelDock.docked) {
    if (destroy) DestroyPanel();
    return;
  }
  HWND frame = g_dock.frame;
  Restore(frame, WordFrameSubclassProc, g_dock.framePrevious);
  Restore(g_dock.document, WordDocumentSubclassProc, g_dock.documentPrevious);
  if (destroy) {
    DestroyPanel();
  } else {
    ShowWindow(g_panelWindows.panel, SW_HIDE);
    ShowWindow(g_panelDock.splitter, SW_HIDE);
    SetParent(g_panelWindows.panel, nullptr);
    SetParent(g_panelDock.splitter, nullptr);
  }
  if (frame && IsWindow(frame) && IsWindow(g_dock.document)) {
    RECT client;
    GetClientRect(frame, &client);
    MoveWindow(g_dock.document, 0, 0, client.right, client.bottom, TRUE);
  }
  g_dock.frame = nullptr;
  g_dock.document = nullptr;
  g_panelDock.docked = 0;
}

HWND FocusWordDocument() {
  HWND frame = g_panelWindows.panel ? GetParent(g_panelWindows.panel) : nullptr;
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
