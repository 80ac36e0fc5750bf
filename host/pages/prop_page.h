// modbase's property pages: the page procedures of the built-in types.
// What pages share (records, conventions, field tables, grids) is in the
// common library's record pages.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/dialogs/record_pages.h"
#include "interfaces/modbase.h"

namespace modbase {

// ---- The page procedures of the built-in types ----

// True for the record messages, which a page procedure leaves to its
// record code.
bool IsRecordMessage(UINT message);

// Handles a dialog message of the type's page; false for messages the page
// leaves to the record procedure.
bool HandlePageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                       INT_PTR* result);

// Per-group dispatchers (one file each); *result is the dialog answer.
bool StylePageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                      INT_PTR* result);
bool BackgroundPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                           INT_PTR* result);
bool CssPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                    INT_PTR* result);
bool OutputPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                       INT_PTR* result);
bool ContentsPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                         INT_PTR* result);
bool FurniturePageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                          INT_PTR* result);
bool TagPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                    INT_PTR* result);
bool FramePageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                      INT_PTR* result);
bool EntryGridPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                          INT_PTR* result);

}  // namespace modbase
