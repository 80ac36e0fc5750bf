// The document phase of a new project made from a predecessor project:
// once the import has made the project and copied its documents, Word
// opens each copied document in turn to turn its old fields into the
// kit's, and reports when it is done with one; when none is left the new
// project is saved and shown as any new project is.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "kit/field_records.h"
#include "kit/kit_internal.h"
#include "kit/kyt_import.h"
#include "kit/panel.h"
#include "kit/panel_resource.h"
#include "kit/tree_pages.h"
#include "kit/word_bridge.h"
#include "kit/zep_command.h"

namespace kit {

namespace {

constexpr int kBuildAnimation = 1012;
constexpr int kKytDocumentResult = 14;

struct DocumentPhase {
  HWND tasks = nullptr;
  HWND progress = nullptr;
  std::vector<std::string> documents;  // the copies Word still has to see
  size_t next = 0;
};
DocumentPhase g_phase;

void ShowProgress(const std::string& document) {
  if (!g_phase.progress) return;
  SetDlgItemTextA(g_phase.progress, IDC_PROGRESS_PROJECT, NameAndExtension(document.c_str()));
  const std::string count = std::to_string(g_phase.next) + PanelText(IDS_OF) + std::to_string(g_phase.documents.size());
  SetDlgItemTextA(g_phase.progress, IDC_PROGRESS_COUNT, count.c_str());
  SendDlgItemMessageA(g_phase.progress, IDC_PROGRESS_BAR, PBM_SETRANGE32, 0,
                      static_cast<LPARAM>(g_phase.documents.size()));
  SendDlgItemMessageA(g_phase.progress, IDC_PROGRESS_BAR, PBM_SETPOS, g_phase.next, 0);
}

void EndPhase() {
  if (g_phase.progress && IsWindow(g_phase.progress)) DestroyWindow(g_phase.progress);
  g_phase = DocumentPhase{};
}

}  // namespace

bool StartPredecessorImport(HWND tasks, const char* kytPath, const char* projectPath) {
  std::string why;
  if (!ImportKytProjectInto(kytPath, projectPath, &rZP.pPrj, &why)) {
    KitMessageBox(tasks, IDS_KYT_IMPORT_FAILED, kytPath, MB_OK | MB_ICONERROR);
    return false;
  }
  EndPhase();
  g_phase.tasks = tasks;
  ZepProjectData* project = OpenProjectData();
  for (RecordNode* document = project && project->documents ? project->documents->child : nullptr; document;
       document = document->next) {
    if (document->type == REC_ZEP_DOCUMENT) g_phase.documents.emplace_back(RecordData<ZepDocumentData>(document)->href);
  }
  g_phase.progress = CreateDialogParamA(g_instance, MAKEINTRESOURCEA(IDD_BUILD_PROGRESS), rZP.panel, DoProgressMsgs,
                                        kBuildAnimation);
  if (g_phase.progress) ShowWindow(g_phase.progress, SW_SHOWNOACTIVATE);
  JournalHook(MACRO_KYTDOCUMENT, 0, "");
  return true;
}

int NextKytImportDocument() {
  while (g_phase.next < g_phase.documents.size()) {
    const std::string& document = g_phase.documents[g_phase.next++];
    if (GetFileAttributesA(document.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
    ShowProgress(document);
    SetCommandOutput(document.c_str());
    rZP.wNextResult = kKytDocumentResult;
    return kKytDocumentResult;
  }
  HWND tasks = g_phase.tasks;
  EndPhase();
  if (tasks) PostMessageA(tasks, TASKM_PROJECTREADY, 0, 0);
  return 0;
}

}  // namespace kit
