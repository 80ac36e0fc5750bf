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

// Keeps the panel, the splitter and Word's document window side by side inside one frame window.
// DockPanel finds the frame, creates or reparents the panel and splitter, subclasses the frame and
// the document, and posts a WM_SIZE that leads to the first layout. While docked, the frame's
// procedure lets Word handle a size change and then calls LayOut, and the document's procedure
// rewrites the positions Word asks for. The splitter window itself holds the dividing position,
// which both read back through SplitterLeft. UndockPanel takes the subclasses off before it hides,
// moves or destroys windows.
constexpr int kSplitterWidth = 4;

LRESULT CALLBACK WordFrameSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK WordDocumentSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// When the class name cannot be read, the answer is unreadableCounts, so the caller decides
// whether such a window passes as a match.
bool HasClass(HWND window, const char* name, bool unreadableCounts = false) {
  char text[64];
  if (!GetClassNameA(window, text, sizeof(text))) return unreadableCounts;
  return strcmp(text, name) == 0;
}

HWND FirstChild(HWND parent, const char* className, bool visibleOnly, bool unreadableCounts = false) {
  // Walks the direct children in z-order from the top, so with several matches the topmost one
  // wins.
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (visibleOnly && !IsWindowVisible(child)) continue;
    if (HasClass(child, className, unreadableCounts)) return child;
  }
  return nullptr;
}

WNDPROC WindowProcOf(HWND window) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)); }

WNDPROC Subclass(HWND window, WNDPROC proc) {
  return reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}

void Restore(HWND window, WNDPROC ours, WNDPROC previous) {
  // Puts the old procedure back only while ours is still the one installed. If someone subclassed
  // the window after the kit, overwriting the procedure would cut them out of the chain.
  if (window && IsWindow(window) && previous && WindowProcOf(window) == ours) Subclass(window, previous);
}

// Takes a document window of the frame: the kit's procedure, no caption or
// sizing border of its own (it is not a window the user moves any more).
void TakeDocumentWindow(KitContext& context, HWND frame, HWND document) {
  context.docking.document = document;
  if (!document) return;
  // A window that already has the kit's procedure is not subclassed again: documentPrevious would
  // then hold the kit's own procedure, and passing a message on would call itself without end.
  if (WindowProcOf(document) != WordDocumentSubclassProc) {
    context.docking.documentPrevious = Subclass(document, WordDocumentSubclassProc);
  }
  LONG_PTR style = GetWindowLongPtrA(document, GWL_STYLE);
  SetWindowLongPtrA(document, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_CAPTION | WS_THICKFRAME));
  // A changed caption or border style takes effect once SWP_FRAMECHANGED makes the window
  // recalculate its frame; position, size and z-order are left alone.
  SetWindowPos(document, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client;
  GetClientRect(frame, &client);
  // Posted rather than sent, so the layout runs after the current message is done. It passes
  // through the frame's subclass, where Word's own handling comes first and LayOut second.
  PostMessageA(frame, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

int SplitterLeft(KitContext& context, HWND frame) {
  RECT bar;
  GetWindowRect(context.panelDock.splitter, &bar);
  // Screen to frame coordinates, with the rectangle's two corners converted as two points.
  MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&bar), 2);
  return bar.left;
}

// Places the three windows from the splitter's present position. In a client area of 1000 by 600
// with the splitter at 300, the panel is 300 wide, the splitter covers 300 to 304, and the
// document starts at 304 and is 696 wide.
void LayOut(KitContext& context, HWND frame) {
  RECT client;
  GetClientRect(frame, &client);
  const int width = client.right, height = client.bottom;
  int left = SplitterLeft(context, frame);
  // The right limit is applied before the left one, so a frame narrower than the splitter ends at
  // 0 and not at a negative position.
  if (left > width - kSplitterWidth) left = width - kSplitterWidth;
  if (left < 0) left = 0;
  context.panelDock.panelWidth = left;
  // The windows move in one batch. DeferWindowPos may return a different handle, or null on
  // failure, after which the batch must not be used; hence the reassignment and the test before
  // each step.
  HDWP positions = BeginDeferWindowPos(3);
  constexpr UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (positions) positions = DeferWindowPos(positions, context.panelDock.splitter, nullptr, left, 0, kSplitterWidth, height, flags);
  if (positions && IsWindow(context.docking.document)) {
    positions = DeferWindowPos(positions, context.docking.document, nullptr, left + kSplitterWidth, client.top,
                               width - left - kSplitterWidth, height, flags);
  }
  // SWP_NOMOVE makes the two zeros for the position irrelevant: the panel stays where it is and
  // takes a new width and height.
  if (positions) positions = DeferWindowPos(positions, context.panelWindows.panel, nullptr, 0, 0, left, height, flags | SWP_NOMOVE);
  if (positions) EndDeferWindowPos(positions);
  SendMessageA(context.panelDock.splitter, BARM_SETRANGE, 1, MAKELPARAM(0, width - kSplitterWidth));
}

LRESULT CALLBACK WordFrameSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& context = Kit();
  // Read before the switch, because docking into another frame during WM_DESTROY overwrites
  // framePrevious, and this window still needs its own procedure for the final call.
  WNDPROC previous = context.docking.framePrevious;
  switch (message) {
    case WM_DESTROY: {
      Restore(window, WordFrameSubclassProc, previous);
      // When the dying frame holds the panel, the panel is detached first, since Windows destroys
      // child windows with their parent. It then moves to another visible Word main window,
      // leaving out the one this frame belongs to; if there is none it stays hidden and undocked.
      if (context.panelDock.docked && context.panelWindows.panel && GetParent(context.panelWindows.panel) == window) {
        UndockPanel(context, 0);
        if (HWND other = TrackWordWindows(context, false, GetParent(window))) DockPanel(context, other);
      } else {
        UndockPanel(context, 1);
      }
      break;
    }
    case WM_PARENTNOTIFY:
      // For WM_CREATE the low word of wParam is the event and lParam the new child, so a document
      // window that Word creates later in the docked frame is taken over as well.
      if (context.panelDock.docked && LOWORD(wParam) == WM_CREATE) {
        HWND child = reinterpret_cast<HWND>(lParam);
        if (HasClass(child, "_WwB")) TakeDocumentWindow(context, window, child);
      }
      break;
    case BARM_VERTMOVED:
      if (context.panelDock.splitter) {
        // Moves just the splitter; the shared code below then reads its new position and fits the
        // panel and the document to it.
        SetWindowPos(context.panelDock.splitter, nullptr, LOWORD(lParam), 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      [[fallthrough]];
    case WM_SIZE: {
      RECT client;
      GetClientRect(window, &client);
      // Word lays out first and the kit afterwards, so the kit's positions are the ones that
      // remain. A splitter move is presented to Word as an ordinary WM_SIZE with the current
      // client size.
      const LRESULT result = message == WM_SIZE ? CallWindowProcW(previous, window, message, wParam, lParam)
                                                : CallWindowProcW(previous, window, WM_SIZE, SIZE_RESTORED,
                                                                  MAKELPARAM(client.right, client.bottom));
      // Laying out a minimized, empty client area would clamp the splitter to 0 and lose the
      // panel's width. The message is tested too, because wParam of BARM_VERTMOVED is not a size
      // type.
      if (wParam == SIZE_MINIMIZED && message == WM_SIZE) return result;
      if (!context.panelDock.docked || !context.panelDock.splitter) return result;
      LayOut(context, window);
      return result;
    }
    default:
      break;
  }
  return previous ? CallWindowProcW(previous, window, message, wParam, lParam)
                  : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK WordDocumentSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& context = Kit();
  WNDPROC previous = context.docking.documentPrevious;
  if (message == WM_DESTROY) {
    Restore(window, WordDocumentSubclassProc, previous);
    if (window == context.docking.document) context.docking.document = nullptr;
  } else if (message == WM_WINDOWPOSCHANGING && context.panelDock.docked && context.panelDock.splitter) {
    // Word must not place the document over the panel.
    HWND frame = GetParent(window);
    RECT client;
    GetClientRect(frame, &client);
    auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
    const int left = SplitterLeft(context, frame) + kSplitterWidth;
    position->x = left;
    position->y = client.top;
    position->cx = client.right - left;
    position->cy = client.bottom;
    // Clearing both flags makes the rewritten rectangle count even when the caller meant to change
    // just the z-order or one of the two.
    position->flags &= ~static_cast<UINT>(SWP_NOMOVE | SWP_NOSIZE);
  }
  return previous ? CallWindowProcW(previous, window, message, wParam, lParam)
                  : DefWindowProcW(window, message, wParam, lParam);
}

void DestroyPanel(KitContext& context) {
  if (context.panelDock.splitter) DestroyWindow(context.panelDock.splitter);
  if (context.panelWindows.panel) DestroyWindow(context.panelWindows.panel);
  context.panelDock.splitter = nullptr;
  context.panelWindows.panel = nullptr;
}

}  // namespace

HWND DockedDocumentWindow(const KitContext& context) { return context.panelDock.docked ? context.docking.document : nullptr; }

void DockPanel(KitContext& context, HWND wordMain) {
  HWND frame = wordMain ? FirstChild(wordMain, "_WwF", true) : nullptr;
  if (!frame) return;
  if (context.panelWindows.panel && context.panelDock.docked && GetParent(context.panelWindows.panel) != frame) UndockPanel(context, 0);
  // Already docked in this frame with its splitter in place: nothing to do, which keeps repeated
  // calls on window activation cheap.
  if (context.panelWindows.panel && context.panelDock.docked && FirstChild(frame, DD_VERTBAR_CLASS, false)) return;
  // Must be read before the panel and splitter enter the frame, since they become its children too
  // and could then be the first one found.
  HWND document = GetWindow(frame, GW_CHILD);
  RECT client;
  GetClientRect(frame, &client);
  if (context.panelWindows.panel) {
    SetParent(context.panelWindows.panel, frame);
    SetParent(context.panelDock.splitter, frame);
    ShowWindow(context.panelDock.splitter, SW_SHOWNA);
    ShowWindow(context.panelWindows.panel, SW_SHOWNA);
  } else {
    if (!context.panelServices.createPanel) return;
    context.panelDock.splitter = CreateWindowExW(0, L"" DD_VERTBAR_CLASS, L"", WS_CHILD | WS_VISIBLE, context.panelDock.panelWidth, 0,
                                                 kSplitterWidth, client.bottom, frame, nullptr, g_instance, nullptr);
    context.panelWindows.panel = context.panelDock.splitter ? context.panelServices.createPanel(frame) : nullptr;
    if (!context.panelWindows.panel) {
      // Noted before DestroyPanel clears the handle, because it decides which missing class is
      // reported.
      const bool splitterMade = context.panelDock.splitter != nullptr;
      DestroyPanel(context);
      // Word goes on without the panel: a class it needs that is missing
      // is said, and the document keeps the whole frame.
      if (splitterMade) ReportUnregisteredControlClass(wordMain, g_instance);
      else ReportWindowClassMissing(wordMain, g_instance, DD_VERTBAR_CLASS);
      return;
    }
    SetWindowPos(context.panelWindows.panel, nullptr, 0, 0, context.panelDock.panelWidth, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(context.panelWindows.panel, SW_SHOWNA);
  }
  context.docking.frame = frame;
  if (WindowProcOf(frame) != WordFrameSubclassProc) context.docking.framePrevious = Subclass(frame, WordFrameSubclassProc);
  // Set before the document is taken: the document's procedure and the frame's layout both ignore
  // their messages until docked is nonzero.
  context.panelDock.docked = 1;
  TakeDocumentWindow(context, frame, document);
}

void UndockPanel(KitContext& context, int destroy) {
  if (!context.panelWindows.panel) return;
  if (!context.panelDock.docked) {
    if (destroy) DestroyPanel(context);
    return;
  }
  HWND frame = context.docking.frame;
  // The subclasses come off first. docked is still set here, so the document's procedure would
  // otherwise push the window back beside the splitter when it is given the whole frame below.
  Restore(frame, WordFrameSubclassProc, context.docking.framePrevious);
  Restore(context.docking.document, WordDocumentSubclassProc, context.docking.documentPrevious);
  if (destroy) {
    DestroyPanel(context);
  } else {
    // Hidden before losing their parent, so that they do not show up on the desktop. Detached like
    // this, both windows outlive the frame and DockPanel can reuse them.
    ShowWindow(context.panelWindows.panel, SW_HIDE);
    ShowWindow(context.panelDock.splitter, SW_HIDE);
    SetParent(context.panelWindows.panel, nullptr);
    SetParent(context.panelDock.splitter, nullptr);
  }
  if (frame && IsWindow(frame) && IsWindow(context.docking.document)) {
    RECT client;
    GetClientRect(frame, &client);
    MoveWindow(context.docking.document, 0, 0, client.right, client.bottom, TRUE);
  }
  context.docking.frame = nullptr;
  context.docking.document = nullptr;
  context.panelDock.docked = 0;
}

HWND FocusWordDocument(KitContext& context) {
  HWND frame = context.panelWindows.panel ? GetParent(context.panelWindows.panel) : nullptr;
  if (!frame) return nullptr;
  HWND target = frame;
  // Looks for the document and then the pane inside it, settling for the outer window when the
  // inner one is not found. A child whose class cannot be read is accepted as the document.
  if (HWND document = FirstChild(frame, "_WwB", false, true)) {
    HWND pane = FirstChild(document, "_WwG", false);
    target = pane ? pane : document;
  }
  SetFocus(target);
  return target;
}

void InstallWordBridge(KitContext& context) {
  // Static, so the address handed over stays valid after this function returns. Undocking through
  // the seam keeps the panel alive, as it passes 0 for destroy.
  static const KitWordSeam seam = {JournalHook, [](KitContext& context) { UndockPanel(context, 0); }, DockPanel};
  SetKitWordSeam(context, &seam);
}

}  // namespace kit
