/*
 * Runs the wizard page that offers the layout templates found in the TrovixTemplates folder, and
 * the dialog that makes a new one. The combo box holds base names only; GetSelectedLayoutTemplate
 * turns the selected one back into a path for both the preview and Next. A change of selection
 * opens the template in the preview and decides whether Next is enabled, and Next stores the path
 * in the settings' layout record. The dialog must be owned by the page, because it reaches the
 * preview and the combo box through its parent.
 */
#include "addins/tsltrovix/layout_page.h"

#include <cstring>

#include "common/dialogs/list_text.h"
#include "common/text/text_compare.h"
#include "common/dialogs/window_text.h"
#include "addins/tsltrovix/document_paths.h"
#include "addins/tsltrovix/layout_preview.h"
#include "addins/tsltrovix/small_dialogs.h"
#include "addins/tsltrovix/trovix_resource.h"
#include "addins/tsltrovix/trovix_state.h"
#include "addins/tsltrovix/wizard_frame.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/dialogs/help_or_reason.h"
#include "common/dialogs/html_help.h"
#include "common/dialogs/message_box.h"
#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"
#include "common/resource_ids.h"
#include "common/text/text_format.h"
#include "winlib/catalogue/catalogue_file.h"

namespace trovix {

namespace {

// The item data value in the type list for which NewLayoutOk asks a question before it makes the
// template.
constexpr int kHelp2Engine = 0x10005;

HWND Combo(HWND frame) { return GetDlgItem(frame, IDC_TROVIX_LAYOUTS); }

// Returns the head of the layout list, making the record on first use. Null means there are no
// settings or the record could not be made, and callers must allow for it.
RecordNode* LayoutItem() {
  CatalogueTree* settings = State().settings;
  if (!settings) return nullptr;
  if (!settings->lists[CATALOGUE_LAYOUTS]) {
    lstrcpyA(settings->windowLayout, "Trovix");
    RecordNode* item = NewCatalogueItem(RECORD_CONTAINER, settings->windowLayout);
    if (!item) return nullptr;
    item->image = CATALOGUE_IMAGE_ITEM;
    AppendToLinkedList(&settings->lists[CATALOGUE_LAYOUTS], nullptr, item, nullptr);
  }
  return settings->lists[CATALOGUE_LAYOUTS];
}

// CB_SETCURSEL raises no CBN_SELCHANGE, so after code has selected a new layout this posted
// message takes the same way through LayoutPageProc as a choice by the user.
void SendSelectionChange(HWND frame) {
  PostMessageA(frame, WM_COMMAND, MAKEWPARAM(IDC_TROVIX_LAYOUTS, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Combo(frame)));
}

void OnSelectionChange(HWND frame) {
  std::string path;
  const bool selected = GetSelectedLayoutTemplate(Combo(frame), &path);
  // The path is a local string, which is enough because the message is sent, not posted. Without a
  // selection the preview is left alone.
  if (selected) SendDlgItemMessageA(frame, IDC_TROVIX_PREVIEW, LAYOUTM_OPENPROJECT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  EnableWindow(GetDlgItem(frame, IDC_TROVIX_NEXT), selected);
}

void OnInit(HWND frame) {
  TrovixState& state = State();
  SetPageStep(frame, 5002, IDS_STEP_TROVIX_WINDOW_LAYOUT);
  RecordNode* item = LayoutItem();
  state.pageInit = true;
  HWND combo = Combo(frame);
  const std::string folder = OptionValue("TrovixTemplates");
  // Every entry is listed and the extension told here: "*.tsl" would also
  // find "x.tslold" through the short name.
  const DWORD listing = tsl::ListFolder((folder + "\\*").c_str(), [&](const WIN32_FIND_DATAA& entry) {
    const size_t length = strlen(entry.cFileName);
    // The length test leaves out a file called just ".tsl": "a.tsl" has 5 characters and is
    // compared from offset 1, while ".tsl" has 4 and is skipped.
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && length > 4 &&
        EqualNoCase(entry.cFileName + length - 4, ".tsl")) {
      tsl::AddComboText(combo, BaseNameOf(entry.cFileName).c_str());
    }
    return true;
  });
  // A folder that is not there offers no layouts; one the system stopped
  // listing midway offers what it listed, and says so.
  if (listing != ERROR_SUCCESS && listing != ERROR_PATH_NOT_FOUND)
    TrovixBox(frame, IDS_TROVIX_TEMPLATES_NOT_LISTED, MB_OK | MB_ICONWARNING, folder.c_str(),
              tsl::SystemErrorText(listing).c_str());
  // A layout stored earlier wins over the default option; a missing record counts as an empty
  // href.
  const char* href = item ? RecordData<CatalogueItemData>(item)->href : "";
  const std::string wanted = href[0] ? BaseNameOf(href) : OptionValue("TrovixTemplateDefault");
  LRESULT at = tsl::FindComboText(combo, wanted.c_str(), true);
  // A wanted template that is not in the list falls back to the first entry. In an empty list
  // selecting index 0 fails, so nothing is selected and Next stays disabled.
  if (at == CB_ERR) at = 0;
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  state.pageInit = false;
  // Called directly, so the first preview appears without marking the document modified.
  OnSelectionChange(frame);
  SetFocus(combo);
}

void OnNext(HWND frame) {
  std::string path;
  if (!GetSelectedLayoutTemplate(Combo(frame), &path)) return;
  if (RecordNode* item = LayoutItem()) {
    lstrcpynA(RecordData<CatalogueItemData>(item)->href, path.c_str(), sizeof(CatalogueItemData::href));
  }
  ShowTrovixPage(frame, IDD_TROVIX_GLOBALS);
}

// Has the page's preview make the template file, then adds its name to the page's combo box. The
// early returns leave the dialog open with its entries, so another name or type can be tried.
void NewLayoutOk(HWND dialog) {
  HWND frame = GetParent(dialog);
  char name[129] = "";
  tsl::ItemTextInto(dialog, IDC_TROVIX_LAYOUTNAME, name, sizeof(name));
  const std::string path = OptionValue("TrovixTemplates") + "\\" + name + ".tsl";
  if (tsl::PathExists(path)) {
    TrovixBox(dialog, IDS_TROVIX_FILE_EXISTS, MB_OK | MB_ICONERROR, path.c_str());
    return;
  }
  HWND types = GetDlgItem(dialog, IDC_TROVIX_LAYOUTTYPE);
  const LRESULT at = SendMessageA(types, CB_GETCURSEL, 0, 0);
  if (at == CB_ERR) return;
  const LRESULT engine = SendMessageA(types, CB_GETITEMDATA, static_cast<WPARAM>(at), 0);
  if (engine == kHelp2Engine &&
      DisplayMessageBox(dialog, LoadText(IDS_TROVIX_HELP2_QUESTION).c_str(), LoadText(IDS_TROVIX_QUERY).c_str(),
                        MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return;
  }
  if (!SendDlgItemMessageA(frame, IDC_TROVIX_PREVIEW, LAYOUTM_SELECTENGINE, static_cast<WPARAM>(engine),
                           reinterpret_cast<LPARAM>(path.c_str()))) {
    // One made meanwhile under the name is someone's: the preview does not
    // write over it.
    TrovixBox(dialog, tsl::PathExists(path) ? IDS_TROVIX_FILE_EXISTS : IDS_TROVIX_CANT_CREATE, MB_OK | MB_ICONERROR,
              path.c_str());
    return;
  }
  // The name added is the one the path was built from, so GetSelectedLayoutTemplate arrives at the
  // file just made. Ending with IDOK lets the page post the selection change that previews it.
  HWND combo = Combo(frame);
  const LRESULT added = tsl::AddComboText(combo, name);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(added), 0);
  State().modified = true;
  EndDialog(dialog, IDOK);
}

void RefreshOk(HWND dialog) {
  const bool named = GetWindowTextLengthW(GetDlgItem(dialog, IDC_TROVIX_LAYOUTNAME)) > 0;
  // If the preview filled in no engines there is nothing to select, and OK stays disabled whatever
  // the name.
  const bool typed = SendDlgItemMessageA(dialog, IDC_TROVIX_LAYOUTTYPE, CB_GETCURSEL, 0, 0) != CB_ERR;
  EnableWindow(GetDlgItem(dialog, IDOK), named && typed);
}

}  // namespace

// Writes the path only on success. The length limit applies to the name alone, not to the joined
// path.
bool GetSelectedLayoutTemplate(HWND combo, std::string* path) {
  const LRESULT at = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (at == CB_ERR) return false;
  const std::string name = tsl::ComboItemText(combo, static_cast<int>(at));
  if (name.size() >= MAX_PATH) return false;
  *path = OptionValue("TrovixTemplates") + "\\" + name + ".tsl";
  return true;
}

INT_PTR CALLBACK NewLayoutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      POINT cursor;
      GetCursorPos(&cursor);
      PlaceWindowAt(dialog, cursor);
      RECT rect;
      GetWindowRect(dialog, &rect);
      SetWindowPos(dialog, nullptr, rect.left - 10, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      SendDlgItemMessageA(dialog, IDC_TROVIX_LAYOUTNAME, EM_LIMITTEXT, 128, 0);
      HWND types = GetDlgItem(dialog, IDC_TROVIX_LAYOUTTYPE);
      // The page's preview fills the list, so this has to come before the first type is selected
      // and RefreshOk looks at the selection.
      SendDlgItemMessageA(GetParent(dialog), IDC_TROVIX_PREVIEW, LAYOUTM_FILLENGINES, reinterpret_cast<WPARAM>(types), 0);
      SendMessageA(types, CB_SETCURSEL, 0, 0);
      RefreshOk(dialog);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          NewLayoutOk(dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case IDC_TROVIX_LAYOUTHELP:
          OpenHelpOrSayWhy(dialog, Instance(), State().helpFile, State().noHelpFile.c_str(), kHtmlHelpContext, 5007);
          return TRUE;
        case IDC_TROVIX_LAYOUTNAME:
        case IDC_TROVIX_LAYOUTTYPE:
          RefreshOk(dialog);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK LayoutPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit(frame);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_TROVIX_LAYOUTS:
          if (HIWORD(wParam) == CBN_SELCHANGE) {
            if (!State().pageInit) State().modified = true;
            OnSelectionChange(frame);
          }
          return TRUE;
        case IDC_TROVIX_NEWLAYOUT:
          if (RunModalDialog(Instance(), MAKEINTRESOURCEA(IDD_TROVIX_NEWLAYOUT), frame, NewLayoutDialogProc, 0) ==
              IDOK) {
            SendSelectionChange(frame);
          }
          return TRUE;
        case IDOK:
          PostNextWhenEnabled(frame);
          return TRUE;
        case IDC_TROVIX_NEXT:
          OnNext(frame);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace trovix
