#include "common/dialogs/file_dialog_lists.h"

#include <commdlg.h>
#include <dlgs.h>

#include "common/controls/combo_width.h"

void FitFileDialogLists(HWND frame) {
  if (!frame) return;
  // The folder list draws each folder's small icon before its name and
  // indents a folder by its depth: room for the icon and two more.
  const int iconAndIndent = 3 * GetSystemMetrics(SM_CXSMICON);
  FitDroppedWidth(GetDlgItem(frame, cmb2), iconAndIndent);
  FitDroppedWidth(GetDlgItem(frame, cmb1));
}

void FitFileDialogListsOn(HWND hook, const NMHDR& note) {
  if (note.code == CDN_INITDONE || note.code == CDN_FOLDERCHANGE) FitFileDialogLists(GetParent(hook));
}
