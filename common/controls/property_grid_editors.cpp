// The six in-place editors of a DD_PROPERTY grid: opening and ending an
// edit, and the keys and focus changes the grid takes from each editor.
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <initializer_list>

#include "common/controls/color_controls.h"
#include "common/controls/dropdown.h"
#include "common/controls/edit_fields.h"
#include "common/controls/property_grid_state.h"
#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
#include "common/dialogs/window_text.h"

namespace {

// Inner edits of composite editors are subclassed too (the focus lives in
// them); their own procedure is kept in a window property.
constexpr char kInnerProcProp[] = "TslGridInnerProc";

// The drop-down editor reads none of its style bits; it is made with those
// of the sorted, editable combo box it stands for.
constexpr DWORD kComboEditorStyle = CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_SORT | CBS_HASSTRINGS;

// The grid of an editor or of an editor's inner edit.
HWND FindGrid(HWND window, bool inner) { return inner ? GetParent(GetParent(window)) : GetParent(window); }

// Gives the slot of an editor in editorProcs, so the array has to keep the order of GridEditor,
// which differs from the order of the window fields in PropertyGrid. A window not yet stored in
// the state gives -1.
int EditorIndex(PropertyGrid* state, HWND editor) {
  const HWND editors[kEditorCount] = {state->plainEdit, state->fileEditor, state->genericEditor,
                                      state->comboEditor, state->colorEditor, state->spinEditor};
  for (int i = 0; i < kEditorCount; ++i)
    if (editors[i] == editor) return i;
  return -1;
}

// Cancels by making the text match again: EndGridEdit then finds no difference and sends the owner
// a null text. The text comes from the owner's present answer, not from a copy taken when the edit
// opened.
void RestoreCellText(HWND grid, PropertyGrid* state) {
  if (!state->editRow) return;
  tsl::SetWindowTextUtf8(state->editor, GridCellText(grid, state->editRow, state->editColumn));
}

// Keys of an open editor; returns the dialog code, or -1 to ask the editor.
LRESULT EditorKey(HWND grid, const MSG* msg) {
  // Reached from WM_GETDLGCODE, so the key is handled before the dialog can use it for its default
  // or Cancel button. The caller has checked that an edit is open.
  PropertyGrid* state = GridState(grid);
  // Alt combinations and F10 close the edit without a change, then the editor's own procedure
  // still answers for the key.
  if (msg->message == WM_SYSKEYDOWN) {
    RestoreCellText(grid, state);
    EndGridEdit(grid, true);
    return -1;
  }
  if (msg->message != WM_KEYDOWN) return -1;
  switch (msg->wParam) {
    case VK_ESCAPE:
      RestoreCellText(grid, state);
      EndGridEdit(grid, true);
      return DLGC_WANTALLKEYS;
    case VK_RETURN:
      EndGridEdit(grid, true);
      return DLGC_WANTALLKEYS;
    case VK_UP:
    case VK_DOWN: {
      PropertyRow* row = state->current;
      // On the first or last row there is nowhere to go: the edit stays open, but the key is still
      // claimed.
      PropertyRow* next = row ? (msg->wParam == VK_UP ? row->prev : row->next) : nullptr;
      if (next) {
        // Kept in a local so that the next row opens in the same column after this edit has been
        // ended and the owner notified.
        int column = state->editColumn;
        GridSetCurrent(grid, next);
        EndGridEdit(grid, true);
        OpenGridEdit(grid, next, column);
        GridPostSelChange(grid);
      }
      return DLGC_WANTALLKEYS;
    }
  }
  return -1;
}

// Ends the edit when the focus really leaves the editor. The grid itself does not take the focus
// here, since another window is already getting it.
void EditorLostFocus(HWND grid, HWND editor, HWND gaining) {
  PropertyGrid* state = GridState(grid);
  if (!state->editRow || editor != state->editor) return;
  // Focus moving between a composite editor and its inner edit stays within the same edit.
  if (gaining && (gaining == editor || IsChild(editor, gaining))) return;
  int index = EditorIndex(state, editor);
  // Losing the focus never ends an edit in these two; a key or another call of EndGridEdit does.
  if (index == kComboEditor || index == kColorEditor) return;
  // The dialog opened by the button takes the focus, and the edit must survive that. The flag
  // covers one loss only, so the next one ends the edit as usual.
  if ((index == kFileEditor || index == kGenericEditor) && state->buttonPressed) {
    state->buttonPressed = FALSE;
    return;
  }
  EndGridEdit(grid, false);
}

// Handles what every editor (or inner edit) shares; returns true when done.
bool CommonEditorMessage(HWND grid, HWND editor, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  PropertyGrid* state = GridState(grid);
  if (!state) return false;
  switch (message) {
    case WM_GETDLGCODE:
      // A null lParam is a general question about the control, with no key to act on. Once a key
      // has closed the edit, editRow is null and a repeated question has no further effect.
      if (lParam && state->editRow) {
        LRESULT code = EditorKey(grid, reinterpret_cast<const MSG*>(lParam));
        if (code >= 0) {
          *result = code;
          return true;
        }
      }
      return false;
    case WM_CHAR:
      // Return has already been handled as a key; its character is swallowed because a single-line
      // edit would beep at it.
      if (wParam == '\r') {
        *result = 0;
        return true;
      }
      return false;
    case WM_KILLFOCUS:
      EditorLostFocus(grid, editor, reinterpret_cast<HWND>(wParam));
      return false;
  }
  return false;
}

// Passes the composite editor, not the inner edit, to the shared handlers, because state->editor
// holds the outer window.
LRESULT CALLBACK InnerEditProc(HWND inner, UINT message, WPARAM wParam, LPARAM lParam) {
  auto own = reinterpret_cast<WNDPROC>(GetPropA(inner, kInnerProcProp));
  HWND editor = GetParent(inner);
  HWND grid = FindGrid(inner, true);
  LRESULT result = 0;
  if (message == WM_KILLFOCUS) {
    // The control finishes its own focus handling first, since ending the edit hides the editor.
    LRESULT r = CallWindowProcW(own, inner, message, wParam, lParam);
    EditorLostFocus(grid, editor, reinterpret_cast<HWND>(wParam));
    return r;
  }
  if (message == WM_NCDESTROY) {
    // The saved procedure was read on entry, so it can still be called after the property is
    // removed.
    SetWindowLongPtrW(inner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
    RemovePropA(inner, kInnerProcProp);
    return CallWindowProcW(own, inner, message, wParam, lParam);
  }
  if (CommonEditorMessage(grid, editor, message, wParam, lParam, &result)) return result;
  return CallWindowProcW(own, inner, message, wParam, lParam);
}

// Subclass procedure of all six editors. The saved procedure is found through the window's slot in
// the state, so the state must still hold the window while messages arrive.
LRESULT CALLBACK EditorProc(HWND editor, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND grid = FindGrid(editor, false);
  PropertyGrid* state = GridState(grid);
  int index = state ? EditorIndex(state, editor) : -1;
  if (index < 0) return DefWindowProcA(editor, message, wParam, lParam);
  WNDPROC own = state->editorProcs[index];
  if (message == GENERICEDITM_PRESSBUTTON && (index == kFileEditor || index == kGenericEditor)) {
    // Set before the dialog opens, so that EditorLostFocus can tell the coming focus loss from a
    // real one.
    if (wParam) state->buttonPressed = TRUE;
    // The generic editor's button is left to the grid's parent, which gets the grid's ID in the
    // low word, the low 16 bits of wParam in the high word and the editor window in lParam. The
    // file editor's message goes on to its own procedure.
    if (index == kGenericEditor) {
      PostMessageA(GetParent(grid), GENERICEDITM_PRESSBUTTON,
                   MAKEWPARAM(GetDlgCtrlID(grid), static_cast<WORD>(wParam)), reinterpret_cast<LPARAM>(editor));
      return 0;
    }
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
    return CallWindowProcW(own, editor, message, wParam, lParam);
  }
  LRESULT result = 0;
  if (message == WM_KILLFOCUS) {
    LRESULT r = CallWindowProcW(own, editor, message, wParam, lParam);
    EditorLostFocus(grid, editor, reinterpret_cast<HWND>(wParam));
    return r;
  }
  if (CommonEditorMessage(grid, editor, message, wParam, lParam, &result)) return result;
  return CallWindowProcW(own, editor, message, wParam, lParam);
}

HWND CreateEditor(HWND grid, PropertyGrid* state, int index, const char* className, const char* text,
                  DWORD style, int height) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(grid, GWLP_HINSTANCE));
  HWND editor = CreateWindowExW(0, tsl::WideText(className).c_str(), tsl::WideText(text).c_str(), WS_CHILD | style, 0, 0, 10, height, grid, nullptr, instance, nullptr);
  if (!editor) return nullptr;
  // Sent before the subclass is installed: until the caller stores the new window in the state,
  // EditorProc finds no slot for it and would hand the message to DefWindowProcA.
  SendMessageA(editor, WM_SETFONT, reinterpret_cast<WPARAM>(state->font.get()), 0);
  state->editorProcs[index] = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditorProc)));
  if (index != kPlainEditor) {
    // Only the first child is looked at. The comparison ignores case because the system reports
    // the class as "Edit".
    if (HWND inner = GetWindow(editor, GW_CHILD)) {
      char name[16];
      GetClassNameA(inner, name, sizeof name);
      if (EqualNoCase(name, "edit")) {
        SetPropA(inner, kInnerProcProp,
                 reinterpret_cast<HANDLE>(GetWindowLongPtrW(inner, GWLP_WNDPROC)));
        SetWindowLongPtrW(inner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(InnerEditProc));
      }
    }
  }
  return editor;
}

// Names are edited as plain text. For values the first matching flag wins: flags 0x802000 hold
// both PRF_FILE and PRF_SPIN and give the file editor.
HWND PickEditor(PropertyGrid* state, PropertyRow* row, int column) {
  if (column == PGC_NAME) return state->plainEdit;
  if (row->flags & PRF_FILE) return state->fileEditor;
  if (row->flags & PRF_BUTTON) return state->genericEditor;
  if (row->flags & PRF_CHOICES) return state->comboEditor;
  if (row->flags & PRF_COLOR) return state->colorEditor;
  if (row->flags & PRF_SPIN) return state->spinEditor;
  return state->plainEdit;
}

// The buffer must hold kGridTextMax + 1 bytes, 261 with the terminator.
void ReadEditorText(HWND editor, char* text) {
  text[0] = '\0';
  tsl::CopyUtf8Into(tsl::WindowTextUtf8(editor), text, kGridTextMax + 1);
}

}  // namespace

// The state must already hold the font and fileText: each editor is sent the font, and the file
// editor is created with fileText as its window text.
void CreateGridEditors(HWND grid, PropertyGrid* state) {
  state->plainEdit = CreateEditor(grid, state, kPlainEditor, "edit", "", ES_AUTOHSCROLL, 10);
  state->fileEditor = CreateEditor(grid, state, kFileEditor, "DD_FILE", state->fileText,
                                   EFS_BROWSE | EFS_READONLY, 10);
  state->genericEditor = CreateEditor(grid, state, kGenericEditor, "DD_GENERICEDIT", "", EFS_BROWSE, 10);
  state->comboEditor = CreateEditor(grid, state, kComboEditor, "DD_COMBOEX", "", kComboEditorStyle, 100);
  state->colorEditor = CreateEditor(grid, state, kColorEditor, "DD_COLORDLG", "", 0, 10);
  state->spinEditor = CreateEditor(grid, state, kSpinEditor, "DD_EDITSPIN", "6,40,8", ESS_READONLY | ESS_FLAT, 10);
  state->editor = state->plainEdit;
}

void DestroyGridEditors(PropertyGrid* state) {
  for (HWND* editor : {&state->plainEdit, &state->fileEditor, &state->comboEditor, &state->colorEditor,
                       &state->spinEditor, &state->genericEditor}) {
    // The field is cleared only after the window is gone, because EditorProc looks it up there to
    // restore the saved procedure during WM_NCDESTROY.
    if (*editor) DestroyWindow(*editor);
    *editor = nullptr;
  }
}

// Returns false if the owner refuses or the editor does not exist. It does not close an edit that
// is already open, so callers end that one first, as EditorKey does.
bool OpenGridEdit(HWND grid, PropertyRow* row, int column) {
  PropertyGrid* state = GridState(grid);
  char empty[1] = "";
  // Any nonzero answer from the owner forbids the edit.
  if (GridNotify(grid, LVN_BEGINLABELEDITA, row, column, LVIF_TEXT, row->flags, empty) != 0) return false;  // ansi: property grid
  // Scrolling comes before GridCellRect, so that the editor is placed where the row ends up.
  GridBringIntoView(grid, row);
  const char* cell = GridCellText(grid, row, column);
  HWND editor = PickEditor(state, row, column);
  if (!editor) return false;
  state->editor = editor;
  // The generic editor receives the owner's item instead of the cell text.
  if (editor == state->genericEditor)
    SendMessageA(editor, GENERICEDITM_SETITEM, 0, RowData(row)->item);
  else
    tsl::SetWindowTextUtf8(editor, cell);
  RECT cellRect;
  GridCellRect(grid, row, column, &cellRect);
  // Leaves one pixel of the cell free on each side: a cell of 100 by 17 gives an editor of 98 by
  // 15.
  InflateRect(&cellRect, -1, -1);
  MoveWindow(editor, cellRect.left, cellRect.top, cellRect.right - cellRect.left,
             cellRect.bottom - cellRect.top, TRUE);
  // Set after the text, so that change notices raised by filling the editor are ignored, and
  // before SetFocus, so that the key and focus handlers already see an open edit.
  state->editRow = row;
  state->editColumn = column;
  ShowWindow(editor, SW_SHOW);
  SetFocus(editor);
  // A composite editor may have passed the focus to its inner edit, so the caret is moved to the
  // end of whichever window holds it.
  HWND focus = GetFocus();
  if (focus && (focus == editor || IsChild(editor, focus))) {
    int length = GetWindowTextLengthW(focus);
    SendMessageA(focus, EM_SETSEL, length, length);
  }
  return true;
}

// Does nothing when no edit is open. The owner is notified even if the text is unchanged, but then
// receives a null text.
void EndGridEdit(HWND grid, bool takeFocus) {
  PropertyGrid* state = GridState(grid);
  PropertyRow* row = state->editRow;
  if (!row) return;
  char text[kGridTextMax + 1];
  ReadEditorText(state->editor, text);
  const char* cell = GridCellText(grid, row, state->editColumn);
  bool changed = strcmp(text, cell) != 0;
  // Forget the edit first: hiding the editor moves the focus, and a focus
  // loss must not end this edit a second time.
  state->editRow = nullptr;
  LRESULT accepted = GridNotify(grid, LVN_ENDLABELEDITA, row, state->editColumn, LVIF_TEXT, row->flags,  // ansi: property grid
                                changed ? text : nullptr);
  if (accepted) GridAfterAcceptedEdit(grid);
  // A press left over from this edit would make the next one ignore its first focus loss.
  state->buttonPressed = FALSE;
  if (takeFocus) SetFocus(grid);
  ShowWindow(state->editor, SW_HIDE);
}

// With PGS_LIVEUPDATE each differing text is sent under the same code as a finished edit, while
// the editor stays open and the answer is ignored. Typing "ab" into an empty cell reports "a",
// then "ab"; if the owner stored both, EndGridEdit later sends a null text.
void OnGridEditorCommand(HWND grid, HWND editor, int code) {
  PropertyGrid* state = GridState(grid);
  if (!state->editRow || editor != state->editor) return;
  if (code == EN_KILLFOCUS) return;  // focus losses arrive through the subclasses
  if (code != EN_CHANGE || !(GetWindowLongA(grid, GWL_STYLE) & PGS_LIVEUPDATE)) return;
  char text[kGridTextMax + 1];
  ReadEditorText(editor, text);
  if (strcmp(text, GridCellText(grid, state->editRow, state->editColumn)) != 0)
    GridNotify(grid, LVN_ENDLABELEDITA, state->editRow, state->editColumn, LVIF_TEXT, state->editRow->flags,  // ansi: property grid
               text);
}
