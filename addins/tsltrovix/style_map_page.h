// Wizard page 203: the style map of the document in a tree (levels and
// the styles under them), with the dialog that picks a style the document
// uses for a level (IDD_TROVIX_SELECTSTYLE).
#pragma once

#include <windows.h>

#include "interfaces/modbase.h"

namespace trovix {

INT_PTR CALLBACK StyleMapPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
// A new style record for a paragraph style the document uses and the map
// lacks, chosen in the style chooser (IDD_TROVIX_SELECTSTYLE); none when there is none (with its box) or
// the author cancelled.
RecordNode* SelectDocumentStyle(HWND page);

}  // namespace trovix
