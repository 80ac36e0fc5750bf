// The Tasks page's new project made from a predecessor project: the
// import makes the project and keeps what the document phase needs, then
// the macros are woken to have Word see each copied document in turn;
// when none is left the Tasks page is told, which saves and shows the new
// project as any new project.
#include <windows.h>

#include "kit/kit_internal.h"
#include "kit/kyt/kyt_import_start.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/pages/tree_pages.h"
#include "kit/word/word_bridge.h"
#include "kit/word/zep_command.h"

namespace kit {

bool StartPredecessorImport(HWND tasks, const char* kytPath, const char* projectPath) {
  if (!StartKytImport(tasks, kytPath, projectPath)) {
    KitMessageBox(tasks, IDS_KYT_IMPORT_FAILED, kytPath, MB_OK | MB_ICONERROR);
    return false;
  }
  JournalHook(MACRO_KYTDOCUMENT, 0, "");
  return true;
}

}  // namespace kit
