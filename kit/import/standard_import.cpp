// The Project page's import of a standard Word document: Word saves the
// chosen document as a page, the import turns that page into a kit page
// beside a new document in the project's "Documents" folder and makes the
// project's records for it, and Word turns the kit page into that document.
// Each step waits for Word in a message of the page.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "common/dialogs/window_text.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/settings/settings.h"
#include "common/text/text_format.h"
#include "kit/pages/kit_folders.h"
#include "kit/records/field_records.h"
#include "kit/import/import_document.h"
#include "kit/kit_call.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/pages/tree_pages.h"
#include "kit/word/word_bridge.h"
#include "kit/word/zep_command.h"
#include "kit/panel/panel_windows.h"
#include "kit/records/command_records.h"

namespace kit {

namespace {

constexpr int kImportAnimation = 1011;

const char* DocumentPath(const KitContext& context) {
  return context.standardImport.document ? RecordData<ZepDocumentData>(context.standardImport.document)->href : "";
}

void SetLabel(KitContext& context, UINT id) {
  if (context.standardImport.progress) tsl::SetItemTextUtf8(context.standardImport.progress, IDC_PROGRESS_LABEL, PanelText(id).c_str());
}

void KeepProgressOnTop(KitContext& context) {
  if (context.standardImport.progress)
    SetWindowPos(context.standardImport.progress, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void EndImport(KitContext& context) {
  if (context.standardImport.progress && IsWindow(context.standardImport.progress)) DestroyWindow(context.standardImport.progress);
  context.standardImport.progress = nullptr;
  if (context.standardImport.document) g_table.DeleteAllFromLinkedList(&context.standardImport.document);
  context.standardImport.document = nullptr;
  context.standardImport.page = nullptr;
}

// The Personal shell folder, where the author's documents usually are.
std::string PersonalFolder() {
  const std::string projects = UserProjectsFolder();
  const size_t slash = projects.find_last_of('\\');
  return slash == std::string::npos ? std::string() : projects.substr(0, slash);
}

}  // namespace

HWND StandardImportPage(const KitContext& context, const char** documentPath) {
  if (!context.standardImport.progress) return nullptr;
  if (documentPath) *documentPath = DocumentPath(context);
  return context.standardImport.page;
}

void ShowStandardImportTopic(const KitContext& context, const char* title) {
  const HWND window = context.standardImport.progress;
  if (!window || !IsWindow(window)) return;
  tsl::SetItemTextUtf8(window, IDC_PROGRESS_TOPIC, title);
  // A long document takes a while: the window repaints and Word's messages
  // are answered between its topics.
  PumpMessages(window);
}

void StartStandardImport(KitContext& context, HWND page) {
  if (context.standardImport.progress) return;  // one import at a time
  if (!SaveProject(context, page)) return;
  std::string chosen;
  const std::string title = PanelText(IDS_IMPORT_TITLE);
  const std::string filter = PanelText(IDS_IMPORT_FILTER);
  const std::string personal = PersonalFolder();
  if (!PanelDialogs(context).chooseFile(page, false, title.c_str(), filter.c_str(), "doc", personal.c_str(), &chosen) ||
      chosen.empty())
    return;
  context.standardImport.document = NewKitRecord(context, REC_ZEP_DOCUMENT);
  if (!context.standardImport.document) return;
  SetField(RecordData<ZepDocumentData>(context.standardImport.document)->href, sizeof(ZepDocumentData::href), chosen.c_str());
  context.standardImport.page = page;
  context.standardImport.progress = CreateModelessDialog(g_instance, MAKEINTRESOURCEA(IDD_IMPORT_PROGRESS), context.panelWindows.panel,
                                                         AsKitCall<DoProgressMsgs>,
                                                         kImportAnimation);
  if (!context.standardImport.progress) {
    EndImport(context);
    return;
  }
  ShowWindow(context.standardImport.progress, SW_SHOWNOACTIVATE);
  KeepProgressOnTop(context);
  SetLabel(context, IDS_CONVERTING_TO_HTML);
  tsl::SetItemTextUtf8(context.standardImport.progress, IDC_PROGRESS_PROJECT, NameAndExtension(chosen.c_str()));
  PumpMessages(nullptr);
  EnablePanel(context, false);
  // While the progress window is up the engine hands Word this document to
  // save as a page, and Word's report comes back as ContinueStandardImport.
  JournalHook(context, MACRO_CONVERTTOHTML, 0, "");
}

void ContinueStandardImport(KitContext& context, HWND page) {
  if (!context.standardImport.progress) return;
  KeepProgressOnTop(context);
  SetLabel(context, IDS_IMPORTING_LABEL);
  const std::string documents = FolderOfPath(OpenProjectPath(context)) + PanelText(IDS_DOCUMENTS_FOLDER);
  if (!MakeKitFolder(page, documents)) {
    FinishStandardImport(context, page, 0);
    return;
  }
  context.standardImport.target = documents + NameAndExtension(DocumentPath(context));
  const int result = ImportStandardDocumentInto(context, context.project, DocumentPath(context), context.standardImport.target.c_str());
  if (result != IMPORT_OK) {
    PostMessageA(page, PROJECTM_IMPORTDONE, static_cast<WPARAM>(result), 0);
    return;
  }
  SetLabel(context, IDS_CONVERTING_TO_WORD);
  context.modified = 1;
  RefreshKitProjectTree(context, context.commandRecords.currentDocument);
  // Word turns the page the import wrote into the target document and
  // reports in state 16, which finishes the import.
  JournalHook(context, MACRO_CONVERTTOWORD, 0, "");
}

void FinishStandardImport(KitContext& context, HWND page, UINT errorId) {
  const std::string target = context.standardImport.target;
  EnablePanel(context, true);
  EndImport(context);
  if (errorId) KitMessageBox(page, errorId, target.c_str(), MB_OK | MB_ICONERROR);
  if (HWND tree = KitProjectTree(context)) SetFocus(tree);
  PostMessageA(page, RECORDTREEM_SELCHANGED, 0, 0);
}

}  // namespace kit
