// The Frames page and DD_FRAME: every engine's layout window lives in
// DD_FRAME, which shows the one of the engine chosen and passes commands
// and the layout messages on to it; the engine's buttons join the page's
// toolbar.
#include <windows.h>
#include <commctrl.h>

#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"
#include "common/controls/control_class.h"
#include "interfaces/layout_messages.h"

namespace press {

namespace {

// DD_FRAME creates one layout child per engine and keeps the pointer of the shown engine in its
// own extra window bytes, so hiding, showing, focus and forwarding all start from that one value.
// FramesPageProc hosts the toolbar and the frame and hands on what it doesn't handle itself.
// PAGEM_ACTIVATE carries an engine in lParam to change the choice, or zero just to rebuild the
// toolbar and restore the focus. The class has to be registered before a window of it can be
// created.
const char kFrameClass[] = "DD_FRAME";
constexpr int kLayoutWidth = 406, kLayoutHeight = 273;
constexpr size_t kMergedRows = 20;

const ButtonTemplate kFramesBase[] = {
    {1, IDM_FILE_NEW, TBSTATE_ENABLED, 0, {}, 0, 0},
    {2, IDM_FILE_OPEN, TBSTATE_ENABLED, 0, {}, 0, 0},
    {3, IDM_FILE_SAVE, TBSTATE_ENABLED, 0, {}, 0, 0},
    {0, 0, 0, 0, {}, 0, 0},
    {13, IDM_EDIT_GLOBAL, TBSTATE_ENABLED, 0, {}, 0, 0},
    {0, 0, 0, 0, {}, 0, 0},
};

// Null until WM_CREATE stores an engine, because Windows zeroes the extra bytes of a new window.
ModuleEntry* ShownEngine(HWND frame) { return reinterpret_cast<ModuleEntry*>(GetWindowLongPtrA(frame, 0)); }

// Finds an engine's layout among the frame's direct children by control id, which is the engine's
// address cut to an int. Returns null for a null engine or for one that made no window, so callers
// test the result.
HWND LayoutWindow(HWND frame, ModuleEntry* engine) {
  if (!engine) return nullptr;
  for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // Engines take the id as an int: compare what fits in one.
    if (static_cast<int>(GetWindowLongPtrA(child, GWLP_ID)) == static_cast<int>(reinterpret_cast<intptr_t>(engine)))
      return child;
  }
  return nullptr;
}

HWND ShownLayout(HWND frame) { return LayoutWindow(frame, ShownEngine(frame)); }

// The six base rows, then the shown engine's (at most 20 rows in all).
void MergeToolbar(HWND frame) {
  // One entry more than the limit, so the closing row fits even when all 20 are used.
  ButtonTemplate merged[kMergedRows + 1];
  size_t count = 0;
  for (const ButtonTemplate& row : kFramesBase) merged[count++] = row;
  if (ModuleEntry* engine = ShownEngine(frame)) {
    auto* rows = reinterpret_cast<const ButtonTemplate*>(engine->proc(0, EXTM_GETTOOLBAR, 0, 0));
    // The engine's table ends at key -1 and may be null. After the six base rows, at most 14 of
    // its rows are taken and the rest are dropped.
    for (; rows && rows->key != -1 && count < kMergedRows; ++rows) merged[count++] = *rows;
  }
  merged[count] = {-1, 0, 0, 0, {}, 0, 0};
  HWND page = GetParent(frame);
  RefreshToolbar(GetDlgItem(page, IDC_PRESS_TOOLBAR), merged);
}

// A null engine, or the one already shown, leaves the choice alone but still refreshes the toolbar
// and the focus. The old layout must be hidden before the pointer is stored, since ShownLayout
// reads that pointer.
void ShowEngine(HWND frame, ModuleEntry* engine) {
  if (engine && engine != ShownEngine(frame)) {
    if (HWND old = ShownLayout(frame)) ShowWindow(old, SW_HIDE);
    SetWindowLongPtrA(frame, 0, reinterpret_cast<LONG_PTR>(engine));
    if (HWND shown = ShownLayout(frame)) ShowWindow(shown, SW_SHOW);
  }
  MergeToolbar(frame);
  if (HWND shown = ShownLayout(frame)) SetFocus(shown);
}

void SendToEveryLayout(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  for (ModuleEntry* engine : Engines()) {
    if (HWND layout = LayoutWindow(frame, engine)) SendMessageA(layout, message, wParam, lParam);
  }
}

LRESULT CALLBACK EngineFrameWindowProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      for (ModuleEntry* engine : Engines()) {
        // The engine's address travels in lParam as the id for its layout; LayoutWindow later
        // looks for that id.
        engine->proc(reinterpret_cast<LPARAM>(frame), EXTM_CREATELAYOUTWINDOW, reinterpret_cast<WPARAM>(frame),
                     reinterpret_cast<LPARAM>(engine));
        if (engine->moduleNumber == MODULE_MODBASE && !ShownEngine(frame))
          SetWindowLongPtrA(frame, 0, reinterpret_cast<LONG_PTR>(engine));
      }
      // Visibility is set in a second pass, once every layout exists and the choice is final. With
      // no modbase engine in the list, all layouts stay hidden.
      for (ModuleEntry* engine : Engines()) {
        if (HWND layout = LayoutWindow(frame, engine))
          ShowWindow(layout, engine == ShownEngine(frame) ? SW_SHOW : SW_HIDE);
      }
      return 0;
    case WM_SIZE: {
      const int width = LOWORD(lParam);
      // Centres the fixed-size layouts: a width of 600 gives x = (600 - 406) / 2 = 97. At 406 or
      // less x is 0, so a narrow frame cuts off the right side only.
      const int x = width < kLayoutWidth + 1 ? 0 : (width - kLayoutWidth) / 2;
      for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SetWindowPos(child, nullptr, x, 0, kLayoutWidth, kLayoutHeight, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SETFOCUS:
      if (HWND shown = ShownLayout(frame)) SetFocus(shown);
      return 0;
    case WM_SHOWWINDOW:
      if (wParam) {
        MergeToolbar(frame);
        if (HWND shown = ShownLayout(frame)) SetFocus(shown);
      }
      return 0;
    case LAYOUTWM_ENABLEBUTTON:
      // The toolbar belongs to the page, not to the frame, hence the parent.
      EnableToolbarButton(GetParent(frame), static_cast<int>(wParam), lParam != 0);
      return 0;
    case PAGEM_ACTIVATE:
      ShowEngine(frame, reinterpret_cast<ModuleEntry*>(lParam));
      return 0;
    case LAYOUTWM_REDRAW:
    case LAYOUTWM_PREVIOUSPANE:
    case LAYOUTWM_NEXTPANE:
    case WM_COMMAND:
    case WM_INITMENUPOPUP:
      if (HWND shown = ShownLayout(frame)) return SendMessageA(shown, message, wParam, lParam);
      return 0;
    case LAYOUTWM_CLEAR:
    case LAYOUTWM_RESET:
      // A nonzero lParam is the control id of the one layout meant; zero means all of them.
      if (lParam) {
        if (HWND layout = GetDlgItem(frame, static_cast<int>(lParam))) SendMessageA(layout, message, wParam, lParam);
      } else {
        SendToEveryLayout(frame, message, wParam, lParam);
      }
      return 0;
    default:
      return DefWindowProcA(frame, message, wParam, lParam);
  }
}

}  // namespace

bool RegisterFrameClass(HINSTANCE instance) {
  WNDCLASSEXA frameClass{};
  frameClass.cbSize = sizeof(frameClass);
  frameClass.style = CS_PARENTDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  frameClass.lpfnWndProc = EngineFrameWindowProc;
  // Room for the engine pointer at offset 0; without it SetWindowLongPtrA would fail and no engine
  // could be remembered.
  frameClass.cbWndExtra = sizeof(LONG_PTR);
  frameClass.hInstance = instance;
  frameClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  frameClass.lpszClassName = kFrameClass;
  return RegisterWindowClass(frameClass) != 0;
}

void UnregisterFrameClass(HINSTANCE instance) { UnregisterClassA(kFrameClass, instance); }

INT_PTR CALLBACK FramesPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND frame = GetDlgItem(page, IDC_PRESS_FRAME);
  switch (message) {
    case WM_INITDIALOG:
      CreateToolbarControl(page, IDC_PRESS_TOOLBAR, kFramesBase);
      // Posted, so that it runs after the dialog has finished its setup; the frame then adds the
      // shown engine's buttons.
      PostMessageA(page, PAGEM_ACTIVATE, 0, 0);
      return TRUE;
    case WM_SIZE:
      SetWindowPos(GetDlgItem(page, IDC_PRESS_TOOLBAR), nullptr, 0, 0, LOWORD(lParam), 25, SWP_NOZORDER);
      // The toolbar keeps a strip 25 pixels high and the frame gets the remainder.
      SetWindowPos(frame, nullptr, 0, 25, LOWORD(lParam), HIWORD(lParam) - 25, SWP_NOZORDER);
      return TRUE;
    case WM_SHOWWINDOW:
      // Showing the page doesn't send WM_SHOWWINDOW to its children. Switching the frame
      // explicitly does, and that makes it merge the toolbar and take the focus.
      ShowWindow(frame, wParam ? SW_SHOW : SW_HIDE);
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDM_FILE_NEW:
        case IDM_FILE_OPEN:
        case IDM_FILE_SAVE:
        case IDM_EDIT_GLOBAL:
          // These commands belong to the main window; any other goes through the frame to the
          // shown layout.
          PostMessageA(State().main, WM_COMMAND, LOWORD(wParam), 0);
          return TRUE;
      }
      SendMessageA(frame, message, wParam, lParam);
      return TRUE;
    case WM_INITMENUPOPUP:
    case PAGEM_ACTIVATE:
      SendMessageA(frame, message, wParam, lParam);
      return TRUE;
    case WM_NOTIFY:
      // A dialog procedure's return value only says whether the message was handled, so the answer
      // itself goes into DWLP_MSGRESULT.
      SetWindowLongPtrA(page, DWLP_MSGRESULT, HandleToolbarNotify(page, reinterpret_cast<NMHDR*>(lParam)));
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace press
