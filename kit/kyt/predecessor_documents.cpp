// The Tasks page's new project made from a predecessor project: the
// import makes the project and keeps what the document phase needs, then
// the macros are woken to have Word see each copied document in turn;
// when none is left the Tasks page is told, which saves and shows the new
// project as any new project.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/dialogs/message_box.h"
#include "kit/kit_internal.h"
#include "kit/kyt/kyt_import_start.h"
#include "kit/kyt/kyt_resource.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/pages/tree_pages.h"
#include "kit/word/word_bridge.h"
#include "kit/word/zep_command.h"

namespace kit {

bool StartPredecessorImport(KitContext& kit, HWND tasks, const char* kytPath, const char* projectPath) {
  KytImportFailure failure;
  if (!StartKytImport(kit, tasks, kytPath, projectPath, &failure)) {
    // A file refused as it is read gets the long-standing message, with
    // what the reader found; an import that failed later says its fault.
    std::string text(4096, '\0');
    const std::string format = PanelText(failure.refused ? IDS_KYT_IMPORT_FAILED : IDS_KYT_IMPORT_NOT_DONE);
    const int length = snprintf(text.data(), text.size(), format.c_str(), kytPath ? kytPath : "", failure.why.c_str());
    text.resize(length > 0 ? std::min<size_t>(length, text.size() - 1) : 0);
    if (failure.refused && !failure.why.empty()) text += "\r\n\r\n" + std::string(kytPath ? kytPath : "") + " " + failure.why;
    DisplayMessageBox(tasks, text.c_str(), nullptr, MB_OK | MB_ICONERROR);
    return false;
  }
  JournalHook(kit, MACRO_KYTDOCUMENT, 0, "");
  return true;
}

}  // namespace kit
