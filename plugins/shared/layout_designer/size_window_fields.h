// A target page's place fields kept in step with its size window: four
// number edits (x, y, width, height) and the maximize box. What the author
// types goes to the size window, which clamps it to its screen; what the
// size window accepted is shown back in the fields.
#pragma once

#include <windows.h>

namespace tsldesigner {

struct SizeWindowFields {
  int sizeWindow;
  int x, y, width, height;
  int maximize;
};

// The size window's rectangle and maximized state shown in the fields.
void ShowSizeWindowRect(HWND page, const SizeWindowFields& fields);
// The rectangle and state given to the size window, then shown back.
void SetSizeWindowRect(HWND page, const SizeWindowFields& fields, const int (&rect)[4],
                       bool maximized);
// The fields' values and the maximize box given to the size window, then
// shown back as it accepted them.
void FieldsToSizeWindow(HWND page, const SizeWindowFields& fields);

}  // namespace tsldesigner
