// Starting an import of a predecessor project inside Word: the progress
// window, the project phase on the kit's open project with the Project
// page's tree emptied and refilled around it, the template of new
// documents, and the document phase that Word then drives.
#include "kit/kyt/kyt_import_start.h"

#include <commctrl.h>

#include <memory>
#include <string>

#include "common/dialogs/dialog_boxes.h"
#include "common/paths/path_parts.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/kyt/kyt_document_phase.h"
#include "kit/kyt/kyt_import.h"
#include "kit/kyt/kyt_project.h"
#include "kit/panel/panel_resource.h"
#include "kit/panel/progress_animation.h"
#include "kit/pages/tree_pages.h"
#include "kit/panel/panel_windows.h"
#include "kit/project/kit_options.h"
#include "kit/records/command_records.h"

namespace kit {

namespace {

HWND ProjectTree(KitContext& context) { return context.panelWindows.projectPage ? GetDlgItem(context.panelWindows.projectPage, IDC_PROJECT_TREE) : nullptr; }

// The window plays its animation for as long as it is up.
INT_PTR CALLBACK DoKytProgressMsgs(HWND window, UINT message, WPARAM, LPARAM) {
  AnimateProgress(window, message, IDC_PROGRESS_ANIMATION, IDR_KYT_IMPORT_AVI);
  return message == WM_INITDIALOG;
}

HWND CreateProgress(KitContext& context) {
  HWND window = CreateModelessDialog(g_instance, MAKEINTRESOURCEA(IDD_KYT_IMPORT_PROGRESS), context.panelWindows.panel,
                                     DoKytProgressMsgs, 0);
  if (window) ShowWindow(window, SW_SHOWNOACTIVATE);
  return window;
}

}  // namespace

int StartKytImport(KitContext& context, HWND notify, const char* kytPath, const char* newProjectPath,
                   KytImportFailure* failure) {
  *failure = KytImportFailure{};
  if (!kytPath || !newProjectPath) {
    failure->why = "no file named";
    return 0;
  }
  // The documents are made from the kit's template: without a templates
  // folder held whole (a cut one names another folder's template) the
  // import does not start.
  std::string tooLong;
  const std::string templates = KitTemplatesFolder(context, &tooLong);
  const std::string templatePath = templates + "\\zep.dot";
  if (!tooLong.empty() || templatePath.size() >= sizeof(context.commandRecords.newDocumentTemplate)) {
    failure->refused = false;
    failure->why = FolderTooLongText(tooLong.empty() ? templatePath : tooLong);
    return 0;
  }
  AbandonKytDocumentPhase(context);
  HWND progress = CreateProgress(context);
  // The tree shows records that the import is about to free.
  HWND tree = ProjectTree(context);
  if (tree) {
    SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
    TreeView_DeleteAllItems(tree);
  }
  std::unique_ptr<kyt::KytProject> image;
  const int done = ImportKytProjectInto(context, kytPath, newProjectPath, &context.project, &failure->why, &image, &failure->refused);
  if (tree) {
    RefreshKitProjectTree(context, context.project);
    SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(tree, nullptr, TRUE);
  }
  if (!done) {
    if (progress) DestroyWindow(progress);
    return 0;
  }
  (void)tsl::StoreIfFits(templatePath, context.commandRecords.newDocumentTemplate,
                         sizeof(context.commandRecords.newDocumentTemplate));  // fits, as checked above
  BeginKytDocumentPhase(context, std::move(image), kytPath, notify, progress);
  return 1;
}

}  // namespace kit
