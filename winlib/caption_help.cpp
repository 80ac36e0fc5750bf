/*
 * Puts a help button in a window's caption by replacing its window procedure and keeping the old
 * one in a window property. The new procedure lets the old one paint first and draws the button
 * over the result, reports HTHELP for the mouse over it, and turns a press into a RECM_CONTEXTMENU
 * message to the same window. A second property marks the button as pushed while that message is
 * handled. On WM_DESTROY the old procedure is put back.
 */
#include "winlib/caption_help.h"

#include "winlib/record_tree.h"

#include "common/win/handles.h"

namespace {

const char kPreviousProc[] = "TslCaptionHelpProc";
const char kPushed[] = "TslCaptionHelpPushed";

SIZE FrameSize(HWND window) {
  const bool dialogFrame = (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME) != 0;
  return {GetSystemMetrics(dialogFrame ? SM_CXDLGFRAME : SM_CXSIZEFRAME),
          GetSystemMetrics(dialogFrame ? SM_CYDLGFRAME : SM_CYSIZEFRAME)};
}

LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto previous = reinterpret_cast<WNDPROC>(GetPropA(window, kPreviousProc));
  return previous ? CallWindowProcW(previous, window, message, wParam, lParam)
                  : DefWindowProcA(window, message, wParam, lParam);
}

bool OverButton(HWND window, LPARAM screenPoint) {
  RECT place;
  GetWindowRect(window, &place);
  RECT button = CaptionHelpButtonRect(window);
  // The halves are signed: on a monitor left of the primary one, 0xFFF6 must read as -10, not
  // 65526. Subtracting the window's corner gives the window coordinates the button's rectangle
  // uses.
  POINT at{static_cast<short>(LOWORD(screenPoint)) - place.left,
           static_cast<short>(HIWORD(screenPoint)) - place.top};
  return PtInRect(&button, at) != 0;
}

LRESULT CALLBACK CaptionHelpWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT:
    case WM_NCPAINT:
    case WM_NCACTIVATE: {
      // The old procedure goes first, since its caption painting would cover the button.
      const LRESULT result = CallPrevious(window, message, wParam, lParam);
      DrawCaptionHelpButton(window);
      return result;
    }
    case WM_NCHITTEST: {
      const LRESULT hit = CallPrevious(window, message, wParam, lParam);
      return hit == HTCAPTION && OverButton(window, lParam) ? HTHELP : hit;
    }
    case WM_NCLBUTTONDOWN:
      if (wParam != HTHELP) break;
      {
        SetPropA(window, kPushed, reinterpret_cast<HANDLE>(1));
        DrawCaptionHelpButton(window);
        RECT place;
        GetWindowRect(window, &place);
        const SIZE frame = FrameSize(window);
        const int buttonWidth = GetSystemMetrics(SM_CXSIZE);
        // The point lies 8 pixels right of and 4 below the button's top left corner, so it must
        // move together with CaptionHelpButtonRect.
        const int x = place.right + 10 - 4 * buttonWidth - frame.cx;
        const int y = place.top + frame.cy + 6;
        // SendMessage returns only when the message has been handled, so the button stays pushed
        // until then.
        SendMessageA(window, RECM_CONTEXTMENU, static_cast<WPARAM>(-1), MAKELPARAM(x, y));
        RemovePropA(window, kPushed);
        DrawCaptionHelpButton(window);
      }
      return 0;
    case WM_DESTROY: {
      // Read before the property is removed: CallPrevious could no longer find it, so this message
      // is passed on directly.
      auto previous = reinterpret_cast<WNDPROC>(GetPropA(window, kPreviousProc));
      if (previous) SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
      RemovePropA(window, kPreviousProc);
      return previous ? CallWindowProcW(previous, window, message, wParam, lParam) : 0;
    }
    default:
      break;
  }
  return CallPrevious(window, message, wParam, lParam);
}

}  // namespace

RECT CaptionHelpButtonRect(HWND window) {
  RECT place;
  GetWindowRect(window, &place);
  const SIZE frame = FrameSize(window);
  const int buttonWidth = GetSystemMetrics(SM_CXSIZE);
  const int buttonHeight = GetSystemMetrics(SM_CYSIZE);
  RECT button;
  button.top = frame.cy + 2;
  button.bottom = frame.cy + buttonHeight - 2;
  // Leaves three button widths free on the right. With a window 400 wide, buttons of 36 and a
  // frame of 8, left is 250 and right 284.
  button.left = (place.right - place.left) - 4 * buttonWidth - frame.cx + 2;
  button.right = button.left + buttonWidth - 2;
  return button;
}

void DrawCaptionHelpButton(HWND window) {
  const tsl::WindowDc dc(window, tsl::WindowDc::Area::Whole);
  if (!dc) return;
  RECT button = CaptionHelpButtonRect(window);
  const bool pushed = GetPropA(window, kPushed) != nullptr;
  DrawFrameControl(dc.get(), &button, DFC_CAPTION, DFCS_CAPTIONHELP | (pushed ? DFCS_PUSHED : 0));
}

void AddCaptionHelpButton(HWND window) {
  // A second replacement would store this procedure as its own predecessor, and CallPrevious would
  // recurse without end.
  if (GetPropA(window, kPreviousProc)) return;
  const LONG_PTR previous =
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CaptionHelpWindowProc));
  SetPropA(window, kPreviousProc, reinterpret_cast<HANDLE>(previous));
}
