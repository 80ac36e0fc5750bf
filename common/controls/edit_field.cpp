// The button field behind DD_GENERICEDIT and DD_FILE: an inner edit (or a
// read-only text the field paints itself) with up to two square buttons,
// "X" (number 0) left of "..." (number 1), at its right end.
#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "common/dialogs/item_text.h"
#include "common/controls/control_class.h"
#include "common/controls/control_paint.h"
#include "common/controls/edit_field_state.h"
#include "common/controls/edit_fields.h"
#include "common/controls/drawn_text.h"
#include "common/dialogs/window_text.h"

namespace {

// Two window classes run through one procedure, ButtonFieldProc, and differ only in the isFile
// flag. The state is created in WM_CREATE, kept in the window's user data and freed in WM_DESTROY.
// An editable field forwards text, font and focus messages to its inner edit, while a read-only
// one stores and paints its text itself. Mouse and keyboard both end in a posted
// GENERICEDITM_PRESSBUTTON, which a file field handles itself and a generic field reports to its
// parent. Button widths are worked out on creation and on WM_SIZE, and painting, hit testing and
// tooltips all rely on them.
constexpr char kGenericClass[] = "DD_GENERICEDIT";
constexpr char kFileClass[] = "DD_FILE";

// The text line a field centres: a read-only field draws its text at
// (height - kTextLine) / 2.
constexpr int kTextLine = 14;

// An edit draws its line at its own top: the inner edit starts where a
// read-only field's text does, so that the text of either kind stands
// level with the label beside the field (at the field's top it stood
// about four pixels above the label).
int InnerEditTop(int clientHeight) { return clientHeight - kTextLine > 2 ? (clientHeight - kTextLine) / 2 : 1; }

// The style is read afresh on each call, but buttonsWidth is not: a button added or removed by a
// style change needs a WM_SIZE before the layout fits it.
bool HasButton(HWND window, int button) {
  LONG style = GetWindowLongA(window, GWL_STYLE);
  return (style & (button == 1 ? EFS_BROWSE : EFS_CLEAR)) != 0;
}

int ButtonCount(HWND window) { return (HasButton(window, 0) ? 1 : 0) + (HasButton(window, 1) ? 1 : 0); }

// A button is one pixel narrower than the field is high, and at least 16 wide. At height 21 one
// button takes 20 and both take 40; at height 15 one takes 16. The height is passed in because
// WM_SIZE brings the new one in its lParam.
void ComputeButtons(HWND window, ButtonField* field, int clientHeight) {
  field->buttonWidth = clientHeight < 17 ? 16 : clientHeight - 1;
  field->buttonsWidth = field->buttonWidth * ButtonCount(window);
}

// Left edge of a button present, -1 when it is not.
int ButtonLeft(HWND window, const ButtonField* field, int button) {
  if (!HasButton(window, button)) return -1;
  RECT client;
  GetClientRect(window, &client);
  // In a field 200 wide and 21 high with both buttons, the block starts at 200 - 40 = 160: "X"
  // stands at 160 and "..." one width further, at 180. With "..." alone the block is 20 wide and
  // the button again stands at 180.
  int left = client.right - field->buttonsWidth;
  if (button == 1 && HasButton(window, 0)) left += field->buttonWidth;
  return left;
}

// The answer is a button number, or -1 when the point is over neither; a button the style leaves
// out is passed over and cannot be hit.
int ButtonAt(HWND window, const ButtonField* field, POINT point) {
  RECT client;
  GetClientRect(window, &client);
  for (int button = 0; button < 2; ++button) {
    int left = ButtonLeft(window, field, button);
    if (left < 0) continue;
    RECT square = {left, 0, left + client.bottom, client.bottom};
    if (PtInRect(&square, point)) return button;
  }
  return -1;
}

void PaintButton(HDC dc, HWND window, const ButtonField* field, int button) {
  RECT client;
  GetClientRect(window, &client);
  int left = ButtonLeft(window, field, button);
  RECT face = {left, 0, left + field->buttonWidth, client.bottom};
  FillRect(dc, &face, field->faceBrush.get());
  // Both conditions are needed: hot keeps its value after the button is released, and while the
  // mouse is held, dragging off the button changes hot and so raises it again.
  bool pressed = field->tracking && field->hot == button;
  RECT caption = face;
  // A pressed button gets a flat shadow frame and its caption moves one pixel right and down. A
  // raised one gets a two-pixel bevel: black outside shadow at the bottom and right, face colour
  // outside white at the top and left.
  if (pressed) {
    FrameRect(dc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
    OffsetRect(&caption, 1, 1);
  } else {
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), faceColor = GetSysColor(COLOR_BTNFACE);
    DrawLine(dc, face.left, face.bottom - 1, face.right, face.bottom - 1, RGB(0, 0, 0));
    DrawLine(dc, face.right - 1, face.top, face.right - 1, face.bottom, RGB(0, 0, 0));
    DrawLine(dc, face.left + 1, face.bottom - 2, face.right - 1, face.bottom - 2, shadow);
    DrawLine(dc, face.right - 2, face.top + 1, face.right - 2, face.bottom - 1, shadow);
    DrawLine(dc, face.left, face.top, face.right - 1, face.top, faceColor);
    DrawLine(dc, face.left, face.top, face.left, face.bottom - 1, faceColor);
    DrawLine(dc, face.left + 1, face.top + 1, face.right - 2, face.top + 1, RGB(255, 255, 255));
    DrawLine(dc, face.left + 1, face.top + 1, face.left + 1, face.bottom - 2, RGB(255, 255, 255));
  }
  const tsl::SelectedObject font(dc, field->displayFont);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(window) ? COLOR_BTNTEXT : COLOR_BTNSHADOW));
  tsl::DrawTextUtf8(dc, button == 0 ? "X" : "...", &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void PaintReadOnlyText(HDC dc, HWND window, const ButtonField* field) {
  RECT area = ButtonFieldTextRect(window, field);
  bool enabled = IsWindowEnabled(window) != FALSE;
  bool focused = GetFocus() == window;
  // Disabled wins over focused: a disabled field is grey on the button face even while it holds
  // the focus.
  int background = !enabled ? COLOR_BTNFACE : focused ? COLOR_HIGHLIGHT
                                                      : COLOR_WINDOW;
  int foreground = !enabled ? COLOR_GRAYTEXT : focused ? COLOR_HIGHLIGHTTEXT
                                                       : COLOR_WINDOWTEXT;
  FillSolid(dc, area, GetSysColor(background));
  if (enabled) {
    FrameRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
    if (focused) {
      RECT inner = area;
      InflateRect(&inner, -1, -1);
      // The inner frame is laid in the highlight colour first because DrawFocusRect inverts what
      // lies beneath it, so the dotted line needs a known ground.
      FrameRect(dc, &inner, GetSysColorBrush(background));
      DrawFocusRect(dc, &inner);
    }
  }
  // A file field shows the path shortened to the text area; WM_GETTEXT still answers with the full
  // one.
  const char* text = field->isFile ? field->shownPath : field->text;
  RECT client;
  GetClientRect(window, &client);
  RECT clip = area;
  // ETO_OPAQUE below fills the whole clip rectangle, so it must shrink by one pixel for the
  // window-coloured frame and by another for the focus rectangle, or the text call would paint
  // over them.
  if (enabled) InflateRect(&clip, -1, -1);
  if (focused) InflateRect(&clip, -1, -1);
  const tsl::SelectedObject font(dc, field->displayFont);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, GetSysColor(background));
  SetTextColor(dc, GetSysColor(foreground));
  tsl::ExtTextOutUtf8(dc, 2, (client.bottom - kTextLine) / 2, ETO_CLIPPED | ETO_OPAQUE, &clip, std::string_view(text, static_cast<size_t>(static_cast<UINT>(strlen(text)))));
}

// An editable field's inner edit leaves its left pixel column and the rows
// above it (it stands level with the label) to the field: they take the
// edit's own background, as an edit's margin does. Left unpainted they
// kept whatever the screen showed there before, such as a line of the
// page shown earlier on the same spot.
void PaintAroundInnerEdit(HDC dc, HWND window, const ButtonField* field) {
  RECT area = ButtonFieldTextRect(window, field);
  RECT edit{};
  GetWindowRect(field->edit, &edit);
  // A RECT is handed over as two points, turning the edit's screen position into client
  // coordinates.
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&edit), 2);
  const int saved = SaveDC(dc);
  // Leaving the edit's rectangle out of the clip region lets the whole text area be filled without
  // painting over the edit. SaveDC and RestoreDC keep that clip from outlasting this function.
  ExcludeClipRect(dc, edit.left, edit.top, edit.right, edit.bottom);
  const UINT message = IsWindowEnabled(field->edit) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
  // The field sends itself the question an edit asks its parent, so the surround follows whatever
  // brush the edit gets, enabled or disabled. Without an answer the window colour is used.
  auto brush = reinterpret_cast<HBRUSH>(SendMessageA(window, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(field->edit)));
  FillRect(dc, &area, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
  RestoreDC(dc, saved);
}

void Paint(HWND window, ButtonField* field) {
  const tsl::PaintDc paint(window);
  const HDC dc = paint.get();
  // WM_ERASEBKGND erases nothing, so this function has to cover all that the inner edit does not:
  // the buttons here, the text area below.
  for (int button = 0; button < 2; ++button)
    if (HasButton(window, button)) PaintButton(dc, window, field, button);
  if (field->readOnly) PaintReadOnlyText(dc, window, field);
  else if (field->edit) PaintAroundInnerEdit(dc, window, field);
}

// Posted rather than sent, so the mouse or dialog-code handler that calls this returns before the
// press is acted on.
void PressButton(HWND window, int button) { PostMessageA(window, GENERICEDITM_PRESSBUTTON, button, 0); }

// Enter presses "..." (when present); Space and X press "X" (when present,
// and not for the file field's inner edit).
bool ClaimKey(HWND window, WPARAM key, bool fileEdit) {
  // This runs while a WM_GETDLGCODE query is being answered, and true tells the caller to claim
  // the key. Without a "..." button Enter is not claimed and stays with the dialog, which can use
  // it for its default button.
  if (key == VK_RETURN && HasButton(window, 1)) {
    PressButton(window, 1);
    return true;
  }
  if (!fileEdit && (key == VK_SPACE || key == 'X') && HasButton(window, 0)) {
    PressButton(window, 0);
    return true;
  }
  return false;
}

// Null for a general query, where lParam is null, and for a query about any message other than a
// key press; callers then claim nothing.
const MSG* KeyDownQuery(LPARAM lParam) {
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  return msg && msg->message == WM_KEYDOWN ? msg : nullptr;
}

LRESULT CALLBACK InnerEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = GetParent(edit);
  ButtonField* field = ButtonFieldState(window);
  if (message == WM_GETDLGCODE) {
    if (const MSG* msg = KeyDownQuery(lParam)) {
      // The flag is added to the edit's own answer, so the edit keeps what it normally asks for
      // and the dialog manager leaves the claimed key alone.
      if (ClaimKey(window, msg->wParam, field->isFile))
        return CallWindowProcW(field->editProc, edit, message, wParam, lParam) | DLGC_WANTALLKEYS;
    }
  }
  return CallWindowProcW(field->editProc, edit, message, wParam, lParam);
}

// Tool rectangles are fixed when added, so a resize calls this again with the stored id and module
// to build the window anew. They are stored before the window is created; should creation fail,
// the next WM_SIZE tries again.
void SetTips(HWND window, ButtonField* field, UINT firstId, HINSTANCE instance) {
  if (field->tips) DestroyWindow(field->tips);
  field->tipId = firstId;
  field->tipInstance = instance;
  field->tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance, nullptr);
  if (!field->tips) return;
  RECT client;
  GetClientRect(window, &client);
  UINT id = firstId;
  for (int button = 0; button < 2; ++button) {
    int left = ButtonLeft(window, field, button);
    if (left < 0) continue;
    TTTOOLINFOW tool = {};
    // With this flag the tooltip window subclasses the field and sees its mouse messages itself,
    // so the field need not relay them.
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = static_cast<UINT_PTR>(button);
    tool.rect = {left, 0, left + field->buttonWidth, client.bottom};
    tool.hinst = instance;
    // Ids go only to buttons that are present: with both, "X" takes firstId and "..." firstId + 1;
    // with "..." alone, that button takes firstId.
    tool.lpszText = MAKEINTRESOURCEW(id++);
    tsl::AddTool(field->tips, tool);
  }
}

LRESULT OnCreate(HWND window, const CREATESTRUCTA* create, bool isFile) {
  auto* field = new (std::nothrow) ButtonField{};
  if (!field) return -1;
  // The pointer must be in place before the inner edit is created, because InnerEditProc finds the
  // state through its parent.
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(field));
  field->isFile = isFile;
  // Zero is the number of "X", so the zeroed state would name a button as hot.
  field->hot = -1;
  field->readOnly = (create->style & EFS_READONLY) != 0;
  RECT client;
  GetClientRect(window, &client);
  // The widths have to be known here, since the edit's right end below is measured from
  // buttonsWidth.
  ComputeButtons(window, field, client.bottom);
  if (!field->readOnly) {
    RECT place = {1, InnerEditTop(client.bottom), 1 + client.right - field->buttonsWidth, client.bottom};
    field->edit = CreateInnerEdit(window, place, InnerEditProc, &field->editProc);
    if (!field->edit) return -1;
  }
  // A file field's window text at creation is not its path but a specification, split into caption
  // and filters.
  if (isFile) SplitFileFieldSpec(field, create->lpszName);
  field->faceBrush.reset(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
  field->windowBrush.reset(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
  field->ownFont.reset(CreateInputFont(FW_THIN, DEFAULT_CHARSET));
  field->displayFont = field->ownFont.get();
  if (field->edit) SendMessageA(field->edit, WM_SETFONT, reinterpret_cast<WPARAM>(field->displayFont), 0);
  SetFieldHeight(window);
  return 0;
}

void OnDestroy(HWND window, ButtonField* field) {
  if (field->tips) DestroyWindow(field->tips);
  DestroyInnerEdit(field->edit, field->editProc);
  // Messages that still arrive after WM_DESTROY, such as WM_NCDESTROY, then find no state and go
  // to DefWindowProc instead of reading freed memory.
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  delete field;
}

// The text is asked of the parent with the notification a tree view uses for its items, so a
// parent can answer both in one handler. The parent may write into the buffer or point pszText at
// its own string; if it does neither, the text is empty. A null pszText also counts as empty.
void SetItem(HWND window, ButtonField* field, LPARAM item) {
  field->item = item;
  char buffer[kFieldTextMax + 1] = {};
  NMTVDISPINFOA info = {};  // ansi: record text request
  info.hdr.hwndFrom = window;
  info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
  info.hdr.code = TVN_GETDISPINFOA;  // ansi: record text request
  info.item.mask = TVIF_TEXT | TVIF_PARAM;
  info.item.pszText = buffer;
  info.item.cchTextMax = sizeof buffer;
  info.item.lParam = item;
  // Sent, not posted: the buffer lives on this stack frame and the answer is read on the next
  // line.
  SendMessageA(GetParent(window), WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
  const char* text = info.item.pszText ? info.item.pszText : "";
  if (field->edit) {
    tsl::SetWindowTextUtf8(field->edit, text);
    SendMessageA(field->edit, EM_SETSEL, 0, -1);
  } else {
    // At most 260 bytes are kept, plus the terminating null.
    lstrcpynA(field->text, text, sizeof field->text);
  }
  InvalidateRect(window, nullptr, FALSE);
}

LRESULT ReadOnlyText(ButtonField* field, UINT message, WPARAM wParam, LPARAM lParam) {
  const char* text = field->isFile ? field->fullPath : field->text;
  int length = static_cast<int>(strlen(text));
  if (message == WM_GETTEXTLENGTH) return length;
  if (wParam == 0) return 0;
  // WM_GETTEXT's wParam counts the terminating null. For a text of 10 bytes and wParam 6, 5 bytes
  // are copied, the null goes to index 5 and 5 is returned; with wParam 20 all 10 are copied. A
  // count of zero was answered above, so there is room for the null.
  int copy = length < static_cast<int>(wParam) - 1 ? length : static_cast<int>(wParam) - 1;
  memcpy(reinterpret_cast<char*>(lParam), text, copy);
  reinterpret_cast<char*>(lParam)[copy] = '\0';
  return copy;
}

void SetReadOnlyText(HWND window, ButtonField* field, const char* text) {
  if (!text) text = "";
  if (field->isFile) {
    SetFileFieldPath(window, field, text);
  } else {
    lstrcpynA(field->text, text, sizeof field->text);
    InvalidateRect(window, nullptr, FALSE);
  }
}

void TrackHot(HWND window, ButtonField* field, LPARAM lParam) {
  POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  int hot = ButtonAt(window, field, point);
  // Repainting only when the button under the cursor changes spares a redraw on each mouse move.
  if (hot != field->hot) {
    field->hot = hot;
    InvalidateRect(window, nullptr, FALSE);
  }
}

LRESULT HandleMouse(HWND window, ButtonField* field, UINT message, LPARAM lParam) {
  POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_LBUTTONDOWN:
      field->hot = ButtonAt(window, field, point);
      if (field->hot >= 0) {
        field->tracking = TRUE;
        // Capture brings the moves and the release here even when the cursor has left the field,
        // so tracking ends properly.
        SetCapture(window);
        InvalidateRect(window, nullptr, FALSE);
      }
      // In an editable field the WM_SETFOCUS handler passes the focus on to the inner edit and
      // selects its text.
      SetFocus(window);
      break;
    case WM_MOUSEMOVE:
      if (field->tracking) TrackHot(window, field, lParam);
      break;
    case WM_LBUTTONUP:
      if (field->tracking) {
        ReleaseCapture();
        field->tracking = FALSE;
        // The place of release decides: off the buttons this is -1 and nothing is pressed.
        field->hot = ButtonAt(window, field, point);
        InvalidateRect(window, nullptr, FALSE);
        if (field->hot >= 0) PressButton(window, field->hot);
      }
      break;
    case WM_LBUTTONDBLCLK:
      // A double click on the text stands for "...". On a button it does nothing, and as tracking
      // is not set its release does nothing either, so a quick double click presses a button once.
      if (ButtonAt(window, field, point) < 0) PressButton(window, 1);
      break;
  }
  return 0;
}

LRESULT ButtonFieldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool isFile) {
  if (message == WM_CREATE) return OnCreate(window, reinterpret_cast<CREATESTRUCTA*>(lParam), isFile);
  ButtonField* field = ButtonFieldState(window);
  // Messages sent before WM_CREATE, such as WM_NCCREATE, come here without a state.
  if (!field) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      OnDestroy(window, field);
      return 0;
    case WM_SIZE:
      ComputeButtons(window, field, HIWORD(lParam));
      if (field->edit) {
        const int top = InnerEditTop(HIWORD(lParam));
        // At 200 x 21 with both buttons the edit starts at 1 and is 200 - 40 - 1 = 159 wide,
        // ending at 160 where "X" begins; its top is 3 and its height 18.
        MoveWindow(field->edit, 1, top, LOWORD(lParam) - field->buttonsWidth - 1, HIWORD(lParam) - top, TRUE);
      }
      if (field->tipId) SetTips(window, field, field->tipId, field->tipInstance);
      return 0;
    case WM_PAINT:
      Paint(window, field);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, which avoids a flash before Paint fills the area.
      return 1;
    case WM_SETFOCUS:
      if (field->edit) {
        SetFocus(field->edit);
        SendMessageA(field->edit, EM_SETSEL, 0, -1);
      }
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
      if (field->edit) return CallWindowProcW(field->editProc, field->edit, message, wParam, lParam);
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_ENABLE:
      if (field->edit) EnableWindow(field->edit, static_cast<BOOL>(wParam));
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_SYSCOLORCHANGE:
      field->faceBrush.reset(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
      field->windowBrush.reset(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_CTLCOLORSTATIC:
      if (!field->readOnly) break;
      if (IsWindowEnabled(window)) {
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(field->windowBrush.get());
      }
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(field->faceBrush.get());
    case WM_COMMAND:
      if (field->edit && reinterpret_cast<HWND>(lParam) == field->edit) {
        // The parent gets the edit's notification, such as EN_CHANGE, under the field's own id and
        // handle.
        SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), HIWORD(wParam)), reinterpret_cast<LPARAM>(window));
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      return HandleMouse(window, field, message, lParam);
    case WM_GETDLGCODE:
      if (field->edit) return SendMessageA(field->edit, message, wParam, lParam);
      if (const MSG* msg = KeyDownQuery(lParam)) {
        if (ClaimKey(window, msg->wParam, false)) return DLGC_WANTALLKEYS;
      }
      // Nothing else is claimed, so Tab and the arrow keys go on moving between the dialog's
      // controls.
      return 0;
    case WM_SETTEXT:
      if (field->edit) return tsl::InnerTextMessage(field->edit, message, wParam, lParam);
      SetReadOnlyText(window, field, reinterpret_cast<const char*>(lParam));
      return TRUE;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      if (field->edit) return tsl::InnerTextMessage(field->edit, message, wParam, lParam);
      return ReadOnlyText(field, message, wParam, lParam);
    case WM_SETFONT:
      if (field->edit) return SendMessageA(field->edit, message, wParam, lParam);
      // A lent font stays the caller's: the field never deletes it, and it must outlive its use
      // here. A null wParam goes back to the field's own font. In an editable field the new font
      // goes to the inner edit alone, and the button captions keep displayFont.
      field->displayFont = wParam ? reinterpret_cast<HFONT>(wParam) : field->ownFont.get();
      if (LOWORD(lParam)) InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(field->displayFont);
    case EM_SETSEL:
    case EM_LIMITTEXT:
      if (field->edit) return SendMessageA(field->edit, message, wParam, lParam);
      return 0;
    case GENERICEDITM_PRESSBUTTON:  // also FILEM_PRESSBUTTON
      if (isFile) {
        PressFileFieldButton(window, field, static_cast<int>(wParam));
      } else {
        // The message number serves as the notification code in the high word, and lParam carries
        // the button number, not a window handle as in usual control notifications.
        PostMessageA(GetParent(window), WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(window), GENERICEDITM_PRESSBUTTON),
                     static_cast<LPARAM>(wParam));
      }
      return 0;
    case GENERICEDITM_SETTIPS:  // also FILEM_SETTIPS
      SetTips(window, field, static_cast<UINT>(wParam), reinterpret_cast<HINSTANCE>(lParam));
      return 0;
    case GENERICEDITM_SETITEM:
      // A file field has no item; both item messages go to DefWindowProc.
      if (isFile) break;
      SetItem(window, field, lParam);
      return 0;
    case GENERICEDITM_GETITEM:
      if (isFile) break;
      return field->item;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK GenericEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ButtonFieldProc(window, message, wParam, lParam, false);
}

LRESULT CALLBACK FileProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ButtonFieldProc(window, message, wParam, lParam, true);
}

ATOM RegisterButtonField(HINSTANCE instance, BOOL global, const char* name, WNDPROC proc) {
  // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive. The redraw styles repaint the whole field
  // on a resize, as the buttons move with the right edge. There is no background brush because
  // Paint covers the field.
  return RegisterControlClassAtom(instance, name, proc, CS_PARENTDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | (global ? CS_GLOBALCLASS : 0), sizeof(LONG), nullptr);
}

}  // namespace

// The right edge equals the left edge of the first button: 160 in a field 200 wide whose buttons
// take 40. With no buttons it is the whole client area.
RECT ButtonFieldTextRect(HWND window, const ButtonField* field) {
  RECT client;
  GetClientRect(window, &client);
  client.right -= field->buttonsWidth;
  return client;
}

ATOM TSL_API RegisterGenericEditClass(HINSTANCE instance, BOOL global) {
  return RegisterButtonField(instance, global, kGenericClass, GenericEditProc);
}
// Windows refuses to unregister a class while a window of it exists, so the fields must be
// destroyed first.
void TSL_API UnregisterGenericEditClass(HINSTANCE instance) { UnregisterClassA(kGenericClass, instance); }
ATOM TSL_API RegisterFileClass(HINSTANCE instance, BOOL global) {
  return RegisterButtonField(instance, global, kFileClass, FileProc);
}
void TSL_API UnregisterFileClass(HINSTANCE instance) { UnregisterClassA(kFileClass, instance); }
