// DD_FRAME: holds the page's toolbar, the engine's module entry and the
// layout window the engine made, and hands commands on to that window.
#include "kit/pages/frame_control.h"

#include <commctrl.h>

#include "common/controls/control_class.h"
#include "interfaces/modbase.h"
#include "interfaces/layout_messages.h"

namespace kit {

namespace {

// Hosts a layout window made by an engine and relays messages between it and the page. The page
// sends kFrameCreateLayout with its toolbar and the engine's entry; from then on focus and layout
// commands go down to the layout window, while LAYOUTWM_ENABLEBUTTON goes up to the toolbar. The
// shared state is a FrameBlock whose pointer lives in the window's extra bytes from WM_CREATE to
// WM_DESTROY.
constexpr char kClassName[] = "DD_FRAME";

struct FrameBlock {
  HWND toolbar;
  HWND layout;
  ModuleEntry* engine;
};

// Null for messages that arrive before WM_CREATE or after WM_DESTROY, so handlers must check it.
FrameBlock* BlockOf(HWND frame) { return reinterpret_cast<FrameBlock*>(GetWindowLongPtrA(frame, 0)); }

void CreateLayout(HWND frame, FrameBlock* block, HWND toolbar, ModuleEntry* engine) {
  // Once a layout exists, further requests do nothing. After a failed attempt the layout is still
  // null, so the page may ask again.
  if (block->layout || !engine || !engine->proc) return;
  block->toolbar = toolbar;
  block->engine = engine;
  block->layout = reinterpret_cast<HWND>(
      engine->proc(reinterpret_cast<LPARAM>(frame), EXTM_CREATELAYOUTWINDOW, 0, reinterpret_cast<LPARAM>(engine)));
  if (!block->layout) return;
  RECT client;
  GetClientRect(frame, &client);
  // A client 606 wide gives x = 100. One of 406 or less gives 0, since a negative x would cut off
  // the left edge.
  const int x = client.right < kLayoutWidth + 1 ? 0 : (client.right - kLayoutWidth) / 2;
  SetWindowPos(block->layout, nullptr, x, 0, kLayoutWidth, kLayoutHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(block->layout, SW_SHOW);
}

void EnableButton(FrameBlock* block, WPARAM command, LPARAM enable) {
  if (!block->toolbar) return;
  const bool enabled = SendMessageA(block->toolbar, TB_ISBUTTONENABLED, command, 0) != 0;
  // Both states are reduced to true or false first, and the toolbar is told only when they differ.
  if (enabled != (enable != 0)) SendMessageA(block->toolbar, TB_ENABLEBUTTON, command, MAKELONG(enable != 0, 0));
}

bool PassedToLayout(UINT message) {
  // The range test relies on the numeric order of the LAYOUTWM messages, both ends included.
  return message == WM_COMMAND || message == WM_INITMENUPOPUP || message == LAYOUTWM_REDRAW ||
         (message >= LAYOUTWM_PREVIOUSPANE && message <= LAYOUTWM_RESET);
}

LRESULT CALLBACK FrameWindowProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  FrameBlock* block = BlockOf(frame);
  switch (message) {
    case WM_CREATE: {
      auto* made = static_cast<FrameBlock*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(FrameBlock)));
      // Returning -1 makes the creation of the window fail, so no frame lives on without its
      // block.
      if (!made) return -1;
      SetWindowLongPtrA(frame, 0, reinterpret_cast<LONG_PTR>(made));
      return 0;
    }
    case WM_DESTROY:
      if (block) HeapFree(GetProcessHeap(), 0, block);
      // Later messages, such as WM_NCDESTROY, must find null here, not the freed block.
      SetWindowLongPtrA(frame, 0, 0);
      return 0;
    case kFrameCreateLayout:
      if (block) CreateLayout(frame, block, reinterpret_cast<HWND>(wParam), reinterpret_cast<ModuleEntry*>(lParam));
      return 0;
    case LAYOUTWM_ENABLEBUTTON:
      if (block) EnableButton(block, wParam, lParam);
      return 0;
    case WM_SHOWWINDOW:
      if (wParam && block && block->layout) SetFocus(block->layout);
      break;
    case WM_SETFOCUS:
      if (block && block->layout) SetFocus(block->layout);
      return 0;
    default:
      // The layout's own result goes back to the sender. Before a layout exists, these messages
      // get default handling.
      if (PassedToLayout(message) && block && block->layout) return SendMessageA(block->layout, message, wParam, lParam);
      break;
  }
  return DefWindowProcA(frame, message, wParam, lParam);
}

}  // namespace

bool RegisterFrameClass(HINSTANCE instance) {
  // The extra bytes reserved here are the slot that BlockOf reads at offset 0.
  return RegisterControlClassAtom(instance, kClassName, FrameWindowProc, CS_PARENTDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                  sizeof(FrameBlock*), nullptr) != 0;
}

void UnregisterFrameClass(HINSTANCE instance) { UnregisterClassA(kClassName, instance); }

}  // namespace kit
