// The system's file and folder dialogs with UTF-8 texts and paths. The
// ANSI dialogs hand back a file the author chose in a folder "Обзор" as a
// row of '?', which names no file: these run the wide dialogs for requests
// written as the ANSI structures, whose texts are UTF-8 (or, where no
// UTF-8, in the ANSI code page, as resource texts may be).
#pragma once

#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>

namespace tsl {

// GetOpenFileName, or GetSaveFileName with `save`. The request's filter,
// initial folder, title, default extension, template name and the starting
// name in lpstrFile are read as texts; lpstrCustomFilter and
// lpstrFileTitle are not. On success lpstrFile receives the chosen path
// (with OFN_ALLOWMULTISELECT: the folder, then each name, each ended by a
// zero, and a zero after the last) as UTF-8 within nMaxFile bytes, and
// nFilterIndex the filter chosen. A hook receives the wide structure, whose
// lCustData and Flags are the request's. FALSE when the dialog was
// cancelled or failed (CommDlgExtendedError tells which), or the choice does
// not fit lpstrFile.
[[nodiscard]] BOOL RunFileDialog(OPENFILENAMEA* request, bool save);

// SHBrowseForFolder with the request's owner, title, flags, callback and
// its data: the chosen folder's path, empty when none was chosen or it has
// no path in the file system.
std::string BrowseForFolder(const BROWSEINFOA& request);

// SHGetPathFromIDList: the item's path, empty when it has none.
std::string PathOfItemList(PCIDLIST_ABSOLUTE list);

// DragQueryFile: how many files were dropped, and the path of one of them
// (empty when there is none of that number).
UINT DroppedFileCount(HDROP drop);
std::string DroppedFile(HDROP drop, UINT index);

}  // namespace tsl
