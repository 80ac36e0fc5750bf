#include "addins/tsltrovix/start_pages.h"

#include <string>
#include <string_view>

#include "common/dialogs/window_text.h"
#include "addins/tsltrovix/build_document.h"
#include "addins/tsltrovix/document_links.h"
#include "addins/tsltrovix/document_paths.h"
#include "addins/tsltrovix/style_map.h"
#include "addins/tsltrovix/trovix_command.h"
#include "addins/tsltrovix/trovix_resource.h"
#include "addins/tsltrovix/trovix_session.h"
#include "addins/tsltrovix/trovix_state.h"
#include "addins/tsltrovix/wizard_frame.h"
#include "common/controls/color_controls.h"
#include "common/controls/edit_fields.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/files/buffered_file.h"
#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"
#include "common/paths/path_parts.h"
#include "common/resource_ids.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "common/text/system_error_text.h"
#include "common/text/text_format.h"
#include "interfaces/record_flags.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/recent_documents.h"
#include "interfaces/page_messages.h"

namespace trovix {

namespace {

constexpr char kZepOptionsKey[] = "Software\\VB and VBA Program Settings\\Tessaline\\Options";

// ---- the start page: what to do with the document ----

void RefreshStart(HWND frame) {
  const CatalogueTree* settings = State().settings;
  EnableWindow(GetDlgItem(frame, IDC_TROVIX_SHOWLAST), settings && settings->exefile[0]);
}

bool IsLayoutTemplateName(std::string_view name) {
  constexpr std::string_view kExtension = ".tsl";
  return name.size() > kExtension.size() && EqualNoCase(name.substr(name.size() - kExtension.size()), kExtension);
}

// The default template, else the first template the folder lists, else
// the folder's search pattern. A folder the system stops listing before a
// template may hold one beyond: the author is told which folder and why
// the layout names none, rather than left with a layout that is not there.
std::string DefaultLayoutTemplate(HWND owner) {
  const std::string folder = OptionValue("TrovixTemplates");
  const std::string named = folder + "\\" + OptionValue("TrovixTemplateDefault") + ".tsl";
  if (tsl::PathExists(named)) return named;
  std::string first;
  // A folder whose name ends like a template's is none.
  const DWORD listing = tsl::ListFolder((folder + "\\*").c_str(), [&](const WIN32_FIND_DATAA& entry) {
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !IsLayoutTemplateName(entry.cFileName)) return true;
    first = entry.cFileName;
    return false;
  });
  if (!first.empty()) return folder + "\\" + first;
  // A folder that is not there holds no template.
  if (listing != ERROR_SUCCESS && listing != ERROR_PATH_NOT_FOUND)
    TrovixBox(owner, IDS_TROVIX_DEFAULT_TEMPLATE_NOT_LISTED, MB_OK | MB_ICONWARNING, folder.c_str(),
              tsl::SystemErrorText(listing).c_str());
  return folder + "\\*.tsl";
}

void StartNext(HWND frame) {
  TrovixState& state = State();
  state.rebuild = true;
  if (IsDlgButtonChecked(frame, IDC_TROVIX_CUSTOM)) {
    ShowTrovixPage(frame, IDD_TROVIX_ONLINE);
    return;
  }
  if (IsDlgButtonChecked(frame, IDC_TROVIX_SHOWLAST)) {
    state.rebuild = false;
    ShowTrovixPage(frame, IDD_TROVIX_FINISH);
    return;
  }
  state.defaultBuild = true;
  FillDefaultSettings(frame);
  ShowTrovixPage(frame, IDD_TROVIX_ONLINE);
  PumpMessages(nullptr);
  PostMessageA(frame, WM_COMMAND, IDC_TROVIX_NEXT, 0);
}

// ---- the online-style template and the colours ----

COLORREF ColourOf(HWND frame, int id) {
  return static_cast<COLORREF>(SendDlgItemMessageA(frame, id, COLORDLGM_GETCOLOR, 0, 0));
}

void ShowWait(HWND frame) {
  TrovixState& state = State();
  if (!state.waitDialog || !IsWindow(state.waitDialog)) {
    state.waitDialog =
        CreateModelessDialog(Instance(), MAKEINTRESOURCEA(IDD_TROVIX_WAIT), frame, ConversionWaitProc, 0);
  }
  PumpMessages(state.waitDialog);
  EnableWindow(frame, FALSE);
}

// Ends the call of the macros with a request to save the document as HTML.
// A path that does not fit the macros' buffer is never handed over (Word
// would be asked about no file, or another): the author is told which
// document and the limit, and false leaves the wizard to go on without it.
[[nodiscard]] bool RequestConversion(HWND frame, const std::string& document, int step) {
  TrovixState& state = State();
  if (!PutOutput(document)) {
    TrovixBox(frame, IDS_TROVIX_PATH_TOO_LONG, MB_OK | MB_ICONWARNING, document.c_str(),
              std::to_string(kOutputBytes - 1).c_str());
    return false;
  }
  state.continuation = kContinuation;
  state.pendingStep = step;
  EndWizardRequest(kConversionRequest);
  return true;
}

void HideWait(HWND frame) {
  TrovixState& state = State();
  EnableWindow(frame, TRUE);
  if (state.waitDialog) DestroyWindow(state.waitDialog);
  state.waitDialog = nullptr;
}

void OnlineNext(HWND frame) {
  TrovixState& state = State();
  CatalogueTree* settings = state.settings;
  char templatePath[MAX_PATH] = "";
  tsl::ItemTextInto(frame, IDC_TROVIX_TEMPLATE, templatePath, sizeof(templatePath));
  const COLORREF print = ColourOf(frame, IDC_TROVIX_PRINTCOLOR);
  const COLORREF online = ColourOf(frame, IDC_TROVIX_ONLINECOLOR);
  const uint32_t flags = (settings->flags & ~TROVIX_FORCE_STYLES) | (IsDlgButtonChecked(frame, IDC_TROVIX_FORCE) ? uint32_t{TROVIX_FORCE_STYLES} : 0u);
  // Only the loader's list: a document left out of it is converted all the
  // same, and the next conversion stores the list again.
  (void)winlib::AddToRecentDocuments(state.documentPath);
  const bool unchanged = EqualNoCase(templatePath, settings->templatePath) && print == settings->print &&
                         online == settings->online && flags == settings->flags;
  if (unchanged && !IsFileOutOfDate(state.documentPath, state.htmlPath)) {
    PostMessageA(frame, WM_COMMAND, MAKEWPARAM(kStepCommand, STEP_SCAN), 0);
    return;
  }
  lstrcpynA(settings->templatePath, templatePath, sizeof(settings->templatePath));
  settings->print = print;
  settings->online = online;
  settings->flags = flags;
  state.modified = true;
  ShowWait(frame);
  // Not converted: the page stays for the author.
  if (!RequestConversion(frame, state.documentPath, STEP_SCAN)) HideWait(frame);
}

void ScanPage(const char* htmlPath, RecordNode** references) {
  TrovixState& state = State();
  ModuleEntry* input = FindInputProc(htmlPath, false, nullptr);
  if (!input) return;
  ScanInputRequest request = {htmlPath, &state.scannedStyles, references};
  input->proc(0, EXTM_SCANINPUT, 0, reinterpret_cast<LPARAM>(&request));
}

void PostStep(HWND frame, int step) { PostMessageA(frame, WM_COMMAND, MAKEWPARAM(kStepCommand, step), 0); }

// The first referenced document that Word may convert; the others are
// dropped from the list on the way.
std::string NextConvertibleReference() {
  TrovixState& state = State();
  CallbackTable& table = state.table;
  while (RecordNode* first = state.referencedDocuments) {
    const char* link = RecordData<OutputFilenameData>(first)->src;
    const std::string document = ConvertibleReference(state.htmlPath, link);
    if (!document.empty()) return document;
    DebugTraceLine("Trovix: reference not converted: ", link, nullptr);
    table.DeleteFromLinkedList(&state.referencedDocuments, first, first, 0);
  }
  return std::string();
}

void RunConversionStep(HWND frame, int step) {
  TrovixState& state = State();
  CallbackTable& table = state.table;
  switch (step) {
    case STEP_SCAN: {
      ShowWait(frame);
      table.DeleteAllFromLinkedList(&state.scannedStyles);
      table.DeleteAllFromLinkedList(&state.referencedDocuments);
      ScanPage(state.htmlPath, &state.referencedDocuments);
      PostStep(frame, state.referencedDocuments ? STEP_NEXT_REFERENCE : STEP_DONE);
      break;
    }
    case STEP_NEXT_REFERENCE: {
      const std::string document = NextConvertibleReference();
      if (document.empty()) {
        PostStep(frame, STEP_DONE);
        break;
      }
      if (!RequestConversion(frame, document, STEP_SCAN_REFERENCE)) {
        // Said so; the document's other references are converted all the same.
        table.DeleteFromLinkedList(&state.referencedDocuments, state.referencedDocuments, state.referencedDocuments, 0);
        PostStep(frame, state.referencedDocuments ? STEP_NEXT_REFERENCE : STEP_DONE);
      }
      break;
    }
    case STEP_SCAN_REFERENCE: {
      if (RecordNode* first = state.referencedDocuments) {
        const std::string document = NextConvertibleReference();
        if (!document.empty()) {
          // References are followed one level deep.
          RecordNode* dropped = nullptr;
          ScanPage(WithExtension(document, ".htm").c_str(), &dropped);
          table.DeleteAllFromLinkedList(&dropped);
          first = state.referencedDocuments;
          if (first) table.DeleteFromLinkedList(&state.referencedDocuments, first, first, 0);
        }
      }
      PostStep(frame, state.referencedDocuments ? STEP_NEXT_REFERENCE : STEP_DONE);
      break;
    }
    case STEP_DONE:
      table.DeleteAllFromLinkedList(&state.referencedDocuments);
      HideWait(frame);
      if (state.defaultBuild) {
        PruneStyleMap(state.settings, state.scannedStyles);
        state.defaultBuild = false;
        ShowTrovixPage(frame, IDD_TROVIX_BUILD);
      } else {
        ShowTrovixPage(frame, IDD_TROVIX_STYLEMAP);
      }
      break;
    default:
      break;  // the wake-up of the loop carries no step
  }
}

void OnlineInit(HWND frame) {
  TrovixState& state = State();
  CatalogueTree* settings = state.settings;
  SetPageStep(frame, 5000, IDS_STEP_TROVIX_STYLE_MAPPING);
  SendDlgItemMessageA(frame, IDC_TROVIX_TEMPLATE, EM_LIMITTEXT, 260, 0);
  SendDlgItemMessageA(frame, IDC_TROVIX_TEMPLATE, FILEM_SETTIPS, IDS_TROVIX_TEMPLATE_TIPS,
                      reinterpret_cast<LPARAM>(Instance()));
  state.pageInit = true;
  tsl::SetItemTextUtf8(frame, IDC_TROVIX_TEMPLATE, settings->templatePath);
  SendDlgItemMessageA(frame, IDC_TROVIX_PRINTCOLOR, COLORDLGM_SETCOLOR, 0, settings->print);
  SendDlgItemMessageA(frame, IDC_TROVIX_ONLINECOLOR, COLORDLGM_SETCOLOR, 0, settings->online);
  CheckDlgButton(frame, IDC_TROVIX_FORCE, (settings->flags & TROVIX_FORCE_STYLES) ? BST_CHECKED : BST_UNCHECKED);
  state.pageInit = false;
  std::string folder = settings->templatePath[0] ? tsl::DocumentFolder(settings->templatePath) : std::string();
  if (folder.empty()) {
    char zep[MAX_PATH] = "";
    if (ReadUserString(kZepOptionsKey, "ZepTemplates", zep, sizeof(zep)) > 0) folder = zep;
  }
  // Only where the template's Browse starts depends on it: a folder that
  // is gone starts it in another, and the template field says which file
  // is meant.
  if (!folder.empty()) (void)tsl::SetCurrentFolder(folder.c_str());
  EnableWindow(GetDlgItem(frame, IDC_TROVIX_NEXT), TRUE);
  HWND field = GetDlgItem(frame, IDC_TROVIX_TEMPLATE);
  SetFocus(field);
  SendMessageA(field, EM_SETSEL, 0, -1);
}

}  // namespace

void FillDefaultSettings(HWND owner) {
  TrovixState& state = State();
  CatalogueTree* settings = state.settings;
  FillMissingBuildOptions(settings, state.documentPath);
  EnsureStyleLayout(settings, true);
  if (!settings->lists[CATALOGUE_LAYOUTS]) {
    lstrcpyA(settings->windowLayout, "Trovix");
    RecordNode* layout = NewCatalogueItem(RECORD_CONTAINER, settings->windowLayout);
    if (!layout) return;
    layout->image = CATALOGUE_IMAGE_ITEM;
    lstrcpynA(RecordData<CatalogueItemData>(layout)->href, DefaultLayoutTemplate(owner).c_str(),
              sizeof(CatalogueItemData::href));
    AppendToLinkedList(&settings->lists[CATALOGUE_LAYOUTS], nullptr, layout, nullptr);
  }
}

INT_PTR CALLBACK StartPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetPageStep(frame, 5008, IDS_STEP_TROVIX_START);
      CheckRadioButton(frame, IDC_TROVIX_ACCEPT, IDC_TROVIX_SHOWLAST, IDC_TROVIX_ACCEPT);
      RefreshStart(frame);
      EnableWindow(GetDlgItem(frame, IDC_TROVIX_NEXT), TRUE);
      SetFocus(GetDlgItem(frame, IDC_TROVIX_ACCEPT));
      return TRUE;
    case PAGEM_UPDATECONTROLS:
      RefreshStart(frame);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          PostNextWhenEnabled(frame);
          return TRUE;
        case IDC_TROVIX_NEXT:
          StartNext(frame);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK OnlineStylesPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnlineInit(frame);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (id == kStepCommand) {
        RunConversionStep(frame, code);
        return TRUE;
      }
      switch (id) {
        case IDOK:
          PostNextWhenEnabled(frame);
          return TRUE;
        case IDC_TROVIX_NEXT:
          OnlineNext(frame);
          return TRUE;
        case IDC_TROVIX_TEMPLATE:
          if (code == EN_CHANGE && !State().pageInit) State().modified = true;
          return FALSE;
        case IDC_TROVIX_FORCE:
        case IDC_TROVIX_PRINTCOLOR:
        case IDC_TROVIX_ONLINECOLOR:
          if (!State().pageInit) State().modified = true;
          return FALSE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK ConversionWaitProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) {
    CenterWindow(dialog);
    return TRUE;
  }
  return FALSE;
}

}  // namespace trovix
