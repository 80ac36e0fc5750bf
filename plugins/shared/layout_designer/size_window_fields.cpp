/*
 * Carries a rectangle and a maximized flag between a page's controls and its size window by
 * SIZEWM_GETRECT and SIZEWM_SETRECT. Setting ends with a fresh read of the window, so the fields
 * show what it holds, not what was typed.
 */
#include "plugins/shared/layout_designer/size_window_fields.h"

#include "plugins/shared/layout_designer/size_window.h"

namespace tsldesigner {

namespace {

// An empty or non-numeric field counts as 0; the read is signed, so a negative position survives.
int ReadNumber(HWND page, int id) {
  BOOL ok = FALSE;
  const int value = static_cast<int>(GetDlgItemInt(page, id, &ok, TRUE));
  return ok ? value : 0;
}

}  // namespace

void ShowSizeWindowRect(HWND page, const SizeWindowFields& fields) {
  int rect[4] = {};
  int maximized = 0;
  SendDlgItemMessageA(page, fields.sizeWindow, SIZEWM_GETRECT, reinterpret_cast<WPARAM>(&maximized), reinterpret_cast<LPARAM>(rect));
  const int ids[4] = {fields.x, fields.y, fields.width, fields.height};
  // Writing an edit raises EN_CHANGE, so a page that answers it with FieldsToSizeWindow must guard
  // against re-entry.
  for (int i = 0; i < 4; ++i) SetDlgItemInt(page, ids[i], static_cast<UINT>(rect[i]), TRUE);
  CheckDlgButton(page, fields.maximize, maximized ? BST_CHECKED : BST_UNCHECKED);
}

void SetSizeWindowRect(HWND page, const SizeWindowFields& fields, const int (&rect)[4],
                       bool maximized) {
  // The message also writes through lParam, so it gets a copy and the caller's const array stays
  // as it was.
  int values[4] = {rect[0], rect[1], rect[2], rect[3]};
  SendDlgItemMessageA(page, fields.sizeWindow, SIZEWM_SETRECT, maximized ? 1 : 0, reinterpret_cast<LPARAM>(values));
  ShowSizeWindowRect(page, fields);
}

void FieldsToSizeWindow(HWND page, const SizeWindowFields& fields) {
  const int values[4] = {ReadNumber(page, fields.x), ReadNumber(page, fields.y),
                         ReadNumber(page, fields.width), ReadNumber(page, fields.height)};
  SetSizeWindowRect(page, fields, values,
                    IsDlgButtonChecked(page, fields.maximize) == BST_CHECKED);
}

}  // namespace tsldesigner
