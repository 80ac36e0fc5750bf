// Adding files to a folder record of the project (documents, header files,
// files shipped with the output): a multiple-selection open dialog, one
// record per file not in the folder yet.
#include <windows.h>
#include <commdlg.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "common/text/text_compare.h"
#include "common/dialogs/file_dialog_lists.h"
#include "winlib/project_folder.h"
#include "winlib/record_tree.h"
#include "common/text/text_format.h"
#include "kit/kit_internal.h"
#include "kit/pages/kit_pages.h"
#include "common/dialogs/file_dialogs.h"

namespace kit {

namespace {

constexpr int kChosenBytes = 4096;
constexpr int kTitleBytes = 256;
constexpr int kPathBytes = 261;

// The records such a folder lists keep their file's path first.
static_assert(offsetof(ZepDocumentData, href) == 0);
static_assert(offsetof(ZepSlaveFileData, href) == 0);
static_assert(offsetof(ZepHeaderFileData, href) == 0);
static_assert(offsetof(ZepBaggageFileData, href) == 0);

const char* FilePathOf(RecordNode* record) {
  switch (record->type) {
    case REC_ZEP_DOCUMENT:
    case REC_ZEP_SLAVEFILE:
    case REC_ZEP_HEADERFILE:
    case REC_ZEP_BAGGAGEFILE:
      return RecordData<char>(record);
    default:
      return nullptr;
  }
}

RecordNode* ChildWithPath(RecordNode* folder, const char* path) {
  for (RecordNode* child = folder->child; child; child = child->next) {
    const char* held = FilePathOf(child);
    if (held && EqualNoCase(held, path)) return child;
  }
  return nullptr;
}

UINT_PTR CALLBACK CenterFileDialogHookProc(HWND hook, UINT message, WPARAM, LPARAM lParam) {
  // An explorer-style hook is a child of the dialog it serves.
  if (message == WM_INITDIALOG) CenterWindow(GetParent(hook));
  if (message == WM_NOTIFY) FitFileDialogListsOn(hook, *reinterpret_cast<const NMHDR*>(lParam));
  return 0;
}

// The system's dialog in the seam's signature, its paths UTF-8: a file in
// a folder "Обзор" would come back from GetOpenFileNameA as a row of '?'.
BOOL WINAPI OpenFilesWide(OPENFILENAMEA* dialog) { return tsl::RunFileDialog(dialog, false); }

}  // namespace

OpenFilesDialog SetOpenFilesDialog(KitContext& context, OpenFilesDialog dialog) {
  OpenFilesDialog& seam = context.seams.openFiles;
  const OpenFilesDialog old = seam ? seam : OpenFilesWide;
  seam = dialog;
  return old;
}

RecordNode* AddChosenFiles(RecordNode* folder, int type, const char* chosen) {
  RecordHandler* handler = g_table.GetRecordHandlerPntr ? g_table.GetRecordHandlerPntr(type) : nullptr;
  if (!folder || !handler || !chosen || !*chosen) return nullptr;
  RecordNode* last = nullptr;
  for (const char* name = chosen + strlen(chosen) + 1; *name; name += strlen(name) + 1) {
    const std::string path = std::string(chosen) + "\\" + name;
    if (path.size() >= kPathBytes) continue;  // no record field holds it
    if (RecordNode* found = ChildWithPath(folder, path.c_str())) {
      last = found;
      continue;
    }
    auto* made = reinterpret_cast<RecordNode*>(SendRecordMessage(
        handler, nullptr, RECM_CREATE, reinterpret_cast<WPARAM>(path.c_str()), reinterpret_cast<LPARAM>(folder)));
    if (!made) continue;
    last = made;
    if (g_table.SetDirtyFlag) g_table.SetDirtyFlag();
  }
  return last;
}

void AddFilesToFolder(const KitContext& context, HWND owner, HWND tree, RecordNode* folder, int type, UINT titleId, UINT filterId) {
  if (!folder) return;
  // Given one of its records, the folder is the record's parent.
  if (folder->type == type) folder = folder->parent;
  if (!folder) return;
  char title[kTitleBytes] = "";
  LoadKitString(titleId, title, sizeof(title));
  char* filter = LoadFilterString(g_instance, filterId);
  char chosen[kChosenBytes] = "";
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.hInstance = g_instance;
  dialog.lpstrFilter = filter;
  dialog.lpstrFile = chosen;
  dialog.nMaxFile = sizeof(chosen);
  dialog.lpstrTitle = title;
  dialog.Flags = OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_ENABLEHOOK |
                 OFN_ENABLESIZING | OFN_HIDEREADONLY;
  dialog.lpfnHook = CenterFileDialogHookProc;
  const OpenFilesDialog open = context.seams.openFiles ? context.seams.openFiles : OpenFilesWide;
  const BOOL accepted = open(&dialog);
  if (filter) HeapFree(GetProcessHeap(), 0, filter);
  if (!accepted || dialog.nFileOffset == 0 || dialog.nFileOffset >= sizeof(chosen)) return;
  // One file comes as its whole path, several as the folder and the names:
  // cut before the first name and both read as folder, then names.
  chosen[dialog.nFileOffset - 1] = 0;
  chosen[sizeof(chosen) - 2] = chosen[sizeof(chosen) - 1] = 0;
  RecordNode* last = AddChosenFiles(folder, type, chosen);
  if (!tree) return;
  // The project tree shows the project's folders and what they hold.
  SetRecordTreeTable(&g_table);
  RecordNode* project = ProjectOf(folder);
  RefillRecordTree(tree, project ? project->child : folder);
  SelectRecordInTree(tree, last);
  SetFocus(tree);
}

}  // namespace kit
