// DD_PRINTFRAME: the print layout page's preview, an A4 page with its
// binding gutter and lines of text. The window owns a print-page record
// (its own default or one the host sets); the host gets and sets copies.
#pragma once

#include <windows.h>

#include "interfaces/modbase.h"

namespace modprint {

// Page model in millimetres.
constexpr int kPageWidthMm = 210;
constexpr int kPageHeightMm = 297;
constexpr int kMarginTopMm = 25;
constexpr int kMarginBottomMm = 25;
constexpr int kMarginSideMm = 32;
constexpr int kGutterMm = 13;

bool RegisterPrintFrameClass(HINSTANCE instance);
void UnregisterPrintFrameClass(HINSTANCE instance);

// EXTM_CREATELAYOUTWINDOW.
HWND CreatePrintFrame(HWND parent, int id);
// The preview that was created last and still lives.
HWND CurrentPrintFrame();
// EXTM_GETLAYOUT: a copy of the preview's record (null without one); the
// caller owns it.
RecordNode* CopyPrintLayout();
// EXTM_SETLAYOUT: the preview shows a copy of page; page stays the
// caller's.
void SetPrintLayout(RecordNode* page);

// Where the page and its parts fall in a client area of that size.
struct PageGeometry {
  RECT page;    // the sheet, scaled to fit and centred
  RECT gutter;  // the binding strip at the left inside the sheet
  RECT text;    // the area inside the margins right of the gutter
};
PageGeometry PrintPageGeometry(int width, int height);

}  // namespace modprint
