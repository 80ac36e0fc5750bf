// The colour dialog (IDD_COLOR) of the DD_COLORDLG field: red, green and
// blue edits and scroll bars, the pure colours, "no colour" and a preview.
// There is no Cancel: closing returns the working colour.
#include <windows.h>

#include <cstdlib>

#include "common/controls/color_controls.h"
#include "common/resource_ids.h"
#include "common/text/text_format.h"

namespace {

// One colour dialog runs at a time.
COLORREF g_workingColor;
// Set while the dialog writes its own controls, so that their change
// notifications are not taken for the user's.
bool g_busy;

// Index 0 is red, 1 green and 2 blue throughout. Both arrays keep that order, so one index names
// an edit, its bar and a byte of the colour.
constexpr int kComponentCount = 3;
constexpr int kEdits[kComponentCount] = {IDC_COLOR_RED_EDIT, IDC_COLOR_GREEN_EDIT,
                                         IDC_COLOR_BLUE_EDIT};
constexpr int kBars[kComponentCount] = {IDC_COLOR_RED_BAR, IDC_COLOR_GREEN_BAR,
                                        IDC_COLOR_BLUE_BAR};

// A COLORREF is 0x00BBGGRR, so a component starts at bit 8 * index: RGB(10, 20, 30) is 0x1E140A,
// and index 1 gives 0x14, which is 20.
int Component(COLORREF color, int index) { return (color >> (8 * index)) & 0xFF; }

// Clears the component's byte and puts the value in its place. The value must be 0 to 255, or its
// higher bits would spill into the next component; both callers clamp it first.
COLORREF WithComponent(COLORREF color, int index, int value) {
  return (color & ~(0xFFu << (8 * index))) | (static_cast<COLORREF>(value) << (8 * index));
}

// An edit that is empty or holds no number counts as 0, which is what GetDlgItemInt returns when
// it cannot convert the text.
int EditValue(HWND dialog, int index) {
  return static_cast<int>(GetDlgItemInt(dialog, kEdits[index], nullptr, FALSE));
}

// The colour the three edits show; components above 255 are cut to their low byte.
COLORREF ColorFromEdits(HWND dialog) {
  return RGB(EditValue(dialog, 0) & 0xFF, EditValue(dialog, 1) & 0xFF, EditValue(dialog, 2) & 0xFF);
}

void Refresh(HWND dialog, bool edits) {
  if (g_busy) return;
  // SetDlgItemInt sends EN_CHANGE back into this dialog before it returns. With the flag set,
  // OnEditChange ignores it instead of changing the working colour halfway through the loop.
  g_busy = true;
  for (int i = 0; i < kComponentCount; ++i) {
    int value = Component(g_workingColor, i);
    if (g_workingColor == kNoColor) value = 0;
    // Skipped while the user types, since rewriting the edit would move the caret and replace what
    // was typed.
    if (edits) SetDlgItemInt(dialog, kEdits[i], value, FALSE);
    SetScrollPos(GetDlgItem(dialog, kBars[i]), SB_CTL, value, TRUE);
  }
  SendDlgItemMessageA(dialog, IDC_COLOR_PREVIEW, COLOR256M_SETCOLOR, 1, g_workingColor);
  g_busy = false;
}

void UncheckDefault(HWND dialog) { CheckDlgButton(dialog, IDC_COLOR_DEFAULT, BST_UNCHECKED); }

void OnInit(HWND dialog, HWND field) {
  g_busy = false;
  g_workingColor = static_cast<COLORREF>(SendMessageA(field, COLORDLGM_GETCOLOR, 0, 0));
  RECT fieldRect, dialogRect;
  GetWindowRect(field, &fieldRect);
  GetWindowRect(dialog, &dialogRect);
  // Under the field, right edges aligned; a field near the screen's edge
  // does not push the dialog off it.
  PlaceWindowAt(dialog, {fieldRect.right - (dialogRect.right - dialogRect.left), fieldRect.bottom});
  // The ranges must be set before Refresh, because a bar's position is held within its range.
  // Three digits still allow 256 to 999, which OnEditChange and OnEditKillFocus cut to 255.
  for (int i = 0; i < kComponentCount; ++i) {
    SendDlgItemMessageA(dialog, kEdits[i], EM_LIMITTEXT, 3, 0);
    SetScrollRange(GetDlgItem(dialog, kBars[i]), SB_CTL, 0, 255, FALSE);
  }
  if (g_workingColor == kNoColor) CheckDlgButton(dialog, IDC_COLOR_DEFAULT, BST_CHECKED);
  Refresh(dialog, true);
}

void OnEditChange(HWND dialog, int index) {
  if (g_busy) return;
  UncheckDefault(dialog);
  BOOL number = FALSE;
  UINT value = GetDlgItemInt(dialog, kEdits[index], &number, FALSE);
  if (!number) return;
  if (value > 255) value = 255;
  // Coming from no colour, the other two components are taken from their edits. For a typed 300,
  // ColorFromEdits gives 300 & 0xFF = 44 here, but the next line replaces it with the clamped 255.
  if (g_workingColor == kNoColor) g_workingColor = ColorFromEdits(dialog);
  g_workingColor = WithComponent(g_workingColor, index, static_cast<int>(value));
  Refresh(dialog, false);
}

void OnEditKillFocus(HWND dialog, int index) {
  if (EditValue(dialog, index) >= 256) SetDlgItemInt(dialog, kEdits[index], 255, FALSE);
}

void OnScroll(HWND dialog, HWND bar, int code) {
  int index = -1;
  for (int i = 0; i < kComponentCount; ++i)
    if (GetDlgItem(dialog, kBars[i]) == bar) index = i;
  if (index < 0) return;
  UncheckDefault(dialog);
  g_busy = true;
  SCROLLINFO info = {sizeof info, SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0, 0};
  GetScrollInfo(bar, SB_CTL, &info);
  int value = info.nPos;
  switch (code) {
    case SB_LINELEFT: value -= 1; break;
    case SB_LINERIGHT: value += 1; break;
    case SB_PAGELEFT: value -= 16; break;
    case SB_PAGERIGHT: value += 16; break;
    case SB_LEFT: value = 0; break;
    case SB_RIGHT: value = 255; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: value = info.nTrackPos; break;
    default: break;
  }
  // A page step from 250 gives 266 and is cut to 255; a line step left from 0 gives -1 and is cut
  // to 0.
  value = value < 0 ? 0 : value > 255 ? 255
                                      : value;
  // During a drag the system moves the thumb itself; the position is stored when SB_THUMBPOSITION
  // ends the drag.
  if (code != SB_THUMBTRACK) SetScrollPos(bar, SB_CTL, value, TRUE);
  if (g_workingColor == kNoColor) g_workingColor = ColorFromEdits(dialog);
  g_workingColor = WithComponent(g_workingColor, index, value);
  SetDlgItemInt(dialog, kEdits[index], value, FALSE);
  SendDlgItemMessageA(dialog, IDC_COLOR_PREVIEW, COLOR256M_SETCOLOR, 1, g_workingColor);
  g_busy = false;
}

void OnDefault(HWND dialog) {
  if (IsDlgButtonChecked(dialog, IDC_COLOR_DEFAULT) == BST_CHECKED) {
    g_workingColor = kNoColor;
  } else if (g_workingColor == kNoColor) {
    // Unchecking the box makes the numbers still standing in the edits the colour again.
    g_workingColor = ColorFromEdits(dialog);
    SendDlgItemMessageA(dialog, IDC_COLOR_PREVIEW, COLOR256M_SETCOLOR, 1, g_workingColor);
  }
}

void OnCommand(HWND dialog, int id, int code, LPARAM lParam) {
  for (int i = 0; i < kComponentCount; ++i) {
    if (id != kEdits[i]) continue;
    if (code == EN_CHANGE) OnEditChange(dialog, i);
    if (code == EN_KILLFOCUS) OnEditKillFocus(dialog, i);
    return;
  }
  switch (id) {
    case IDC_COLOR_PURE:
      UncheckDefault(dialog);
      // The colour itself comes in lParam here, where a control's WM_COMMAND normally carries its
      // window handle.
      g_workingColor = static_cast<COLORREF>(lParam);
      Refresh(dialog, true);
      break;
    case IDC_COLOR_DEFAULT:
      if (code == BN_CLICKED) OnDefault(dialog);
      break;
    case IDC_COLOR_CLOSE:
    case IDCANCEL:
      // The check box takes precedence over the working colour, and IDCANCEL takes the same path
      // as the close button.
      EndDialog(dialog, IsDlgButtonChecked(dialog, IDC_COLOR_DEFAULT) == BST_CHECKED
                            ? kNoColor
                            : g_workingColor);
      break;
  }
}

}  // namespace

INT_PTR CALLBACK DoColorDialogMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit(dialog, reinterpret_cast<HWND>(lParam));
      return TRUE;
    case WM_COMMAND:
      OnCommand(dialog, LOWORD(wParam), HIWORD(wParam), lParam);
      return TRUE;
    case WM_HSCROLL:
      OnScroll(dialog, reinterpret_cast<HWND>(lParam), LOWORD(wParam));
      return TRUE;
    case COLORDLGM_REFRESH:
      Refresh(dialog, wParam == 1);
      return TRUE;
  }
  return FALSE;
}
