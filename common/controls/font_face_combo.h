// Font face combo boxes of the kit's and the plug-ins' pages: the screen's
// installed faces, each once and no symbol font, and a face this machine
// lacks kept selectable as the record has it.
#pragma once

#include <windows.h>

// The body of every face-list enumeration callback: adds the face unless it
// is a symbol font or the combo already holds exactly that text.
void AddFontFaceOnce(HWND combo, const LOGFONTA* font);
// Runs the callback over the screen's faces of every character set, with
// the combo as its data.
void EnumerateFontFaces(HWND combo, FONTENUMPROCA callback);
// Selects the face, adding it when the combo lacks it; an empty face
// selects nothing.
void SelectFontFace(HWND combo, const char* face);
