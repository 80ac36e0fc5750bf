// The face and size combo boxes of the plug-ins' font pages: every
// installed screen face once (no symbol fonts), a face this machine lacks
// kept as the project has it, and sizes as a range of numbers.
#pragma once

#include <windows.h>

extern "C" {
// EnumFontFamiliesEx callback: each face that is no symbol font, once, into
// the combo box given as data.
int CALLBACK EnumFontFamExComboProc(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM combo);
}

namespace tslplugin {

// Fills the combo with the installed faces (once per page: a filled combo
// is left as it is).
void FillFaceCombo(HWND combo);
// Selects `face`, adding it when it is not installed.
void SelectFace(HWND combo, const char* face);
// The chosen or typed face.
void ReadFace(HWND combo, char* face, int size);

// Fills the combo with the sizes from `smallest` to `largest` and selects
// `size` (nothing when it is not among them).
void FillSizeCombo(HWND combo, int smallest, int largest, int size);
// The selected size, or `fallback` without a selection.
int ReadSize(HWND combo, int fallback);

}  // namespace tslplugin
