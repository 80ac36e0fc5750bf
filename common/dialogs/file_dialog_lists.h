// The drop-down lists of an explorer-style file dialog (the folder list
// above the files, the file types) as wide as their longest item, so that
// a deep or long folder name is read whole.
#pragma once

#include <windows.h>

// Fits the lists of the file dialog whose frame is given. A dialog's hook
// calls it when the dialog is laid out and each time the folder changes,
// since the folder list then holds the new folder's path.
void FitFileDialogLists(HWND frame);

// The same for a hook procedure's WM_NOTIFY: fits the lists of the hook's
// dialog on CDN_INITDONE and CDN_FOLDERCHANGE.
void FitFileDialogListsOn(HWND hook, const NMHDR& note);
