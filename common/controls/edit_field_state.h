// State of the button fields DD_GENERICEDIT and DD_FILE, shared by the
// common field code and the file field's browse and clear.
#pragma once

#include <windows.h>

#include "common/win/handles.h"

constexpr int kFieldTextMax = 260;

struct ButtonField {
  BOOL tracking;                 // the left button went down on a button
  WNDPROC editProc;              // inner edit's own procedure
  int hot;                       // button under the cursor, -1 for none
  UINT tipId;                    // first tooltip string id, 0 until set
  HINSTANCE tipInstance;         // module of the tooltip strings
  HWND tips;                     // tooltip window
  HWND edit;                     // inner edit, null in read-only fields
  LPARAM item;                   // DD_GENERICEDIT: the owner's item
  int buttonsWidth;              // all buttons together
  int buttonWidth;               // one button
  tsl::BrushHandle faceBrush;    // COLOR_BTNFACE
  tsl::BrushHandle windowBrush;  // COLOR_WINDOW
  BOOL readOnly;                 // style bit 0x1 at creation
  HFONT displayFont;             // the field's own or one lent by WM_SETFONT
  tsl::FontHandle ownFont;       // the font the field created
  BOOL isFile;                   // DD_FILE rather than DD_GENERICEDIT
  char text[kFieldTextMax + 1];  // DD_GENERICEDIT: text of a read-only field
  char captionText[256];         // DD_FILE: window text split into caption and filters
  const char* filters;           // DD_FILE: the filter list inside captionText
  char fullPath[kFieldTextMax + 1];
  char shownPath[kFieldTextMax + 1];  // read-only DD_FILE: shortened to the text area
};

inline ButtonField* ButtonFieldState(HWND window) {
  return reinterpret_cast<ButtonField*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// DD_FILE behaviour (file_field.cpp).
void SplitFileFieldSpec(ButtonField* field, const char* text);
void SetFileFieldPath(HWND window, ButtonField* field, const char* path);
void PressFileFieldButton(HWND window, ButtonField* field, int button);

// Text area of a field: the client less the buttons.
RECT ButtonFieldTextRect(HWND window, const ButtonField* field);
