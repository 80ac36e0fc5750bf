// Page 208: the catalogue's window layouts, small publishing projects whose
// engine draws the help windows. The chosen layout shows in DD_LAYOUT,
// where Developer edits it; Developer makes, renames and deletes layouts
// from the list's context menu.
#include <windows.h>

#include <string>

#include "apps/designer/clipboard_content.h"
#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/dialogs/html_help.h"
#include "common/files/utf8_files.h"
#include "common/resource_ids.h"
#include "common/settings/settings.h"
#include "winlib/catalogue/catalogue_file.h"
#include "common/dialogs/window_text.h"

namespace designer {

namespace {

constexpr WPARAM kStandardBrowserEngine = MODULE_MODBASE | (7 << 16);
constexpr WPARAM kHelp2Engine = 5 | (1 << 16);

HWND Preview(HWND window) { return GetDlgItem(window, IDC_LAYOUT_PREVIEW); }
CatalogueItemData* Item(RecordNode* record) { return RecordData<CatalogueItemData>(record); }

// A file name of the company content folder for a new layout project:
// the system time's 16 hexadecimal digits.
std::string NewLayoutPath(HWND window) {
  const std::string stem = NewContentFileStem();
  if (stem.empty()) {
    AskUser(window, IDS_NOT_INSTALLED, TSL_OPTIONS_KEY, 0, MB_OK | MB_ICONERROR);
    return {};
  }
  return stem + ".tsl";
}

struct LayoutEdit {
  RecordNode* record;  // null for a new layout
  HWND preview;        // the page's DD_LAYOUT, which knows the engines
  POINT at;
};

void EnableOk(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLengthW(GetDlgItem(dialog, IDC_ITEM_NAME)) > 0 &&
                                             SendDlgItemMessageA(dialog, IDC_LAYOUT_TYPE, CB_GETCURSEL, 0, 0) >= 0);
}

void InitLayoutDialog(HWND dialog, LayoutEdit* edit) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(edit));
  PlaceDialogNear(dialog, POINT{edit->at.x - 10, edit->at.y});
  HWND type = GetDlgItem(dialog, IDC_LAYOUT_TYPE);
  SendMessageA(edit->preview, LAYOUTM_FILLENGINES, reinterpret_cast<WPARAM>(type), 0);
  const WPARAM engine = edit->record ? static_cast<WPARAM>(Item(edit->record)->level) : kStandardBrowserEngine;
  const LRESULT count = SendMessageA(type, CB_GETCOUNT, 0, 0);
  // An engine is its proc id << 16 | module number, in the list's data as in the record.
  for (LRESULT i = 0; i < count; ++i)
    if (static_cast<WPARAM>(SendMessageA(type, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == engine)
      SendMessageA(type, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  EnableWindow(type, edit->record == nullptr);
  SendDlgItemMessageA(dialog, IDC_ITEM_NAME, EM_LIMITTEXT, 128, 0);
  if (edit->record) tsl::SetItemTextUtf8(dialog, IDC_ITEM_NAME, Item(edit->record)->name);
  EnableOk(dialog);
}

// OK: a new layout gets its project made for the chosen engine first.
bool AcceptLayoutDialog(HWND dialog, LayoutEdit* edit) {
  char name[129] = "";
  tsl::ItemTextInto(dialog, IDC_ITEM_NAME, name, sizeof name);
  if (!edit->record) {
    HWND type = GetDlgItem(dialog, IDC_LAYOUT_TYPE);
    const LRESULT chosen = SendMessageA(type, CB_GETCURSEL, 0, 0);
    if (chosen < 0) return false;
    const auto engine = static_cast<WPARAM>(SendMessageA(type, CB_GETITEMDATA, static_cast<WPARAM>(chosen), 0));
    if (engine == kHelp2Engine && AskUser(dialog, IDS_HELP2_QUERY, nullptr, IDS_QUERY, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return false;
    const std::string path = NewLayoutPath(dialog);
    if (path.empty()) return false;
    // A cut path would name another file than the one made.
    if (path.size() >= sizeof(CatalogueItemData::href)) {
      AskUser(dialog, IDS_TEXT_TOO_LONG, path.c_str(), 0, MB_OK | MB_ICONSTOP);
      return false;
    }
    if (!SendMessageA(edit->preview, LAYOUTM_SELECTENGINE, engine, reinterpret_cast<LPARAM>(path.c_str()))) {
      // The preview makes a new layout only where nothing is: a file of
      // that name is someone's and stays.
      AskUser(dialog, tsl::PathExists(path) ? IDS_LAYOUT_NAME_TAKEN : IDS_CANNOT_CREATE, path.c_str(), 0,
              MB_OK | MB_ICONERROR);
      return false;
    }
    edit->record = NewCatalogueItem(0, name);
    if (!edit->record) return false;
    edit->record->image = CATALOGUE_IMAGE_ITEM;
    Item(edit->record)->level = static_cast<int32_t>(engine);
    (void)CopyCatalogueText(Item(edit->record)->href, sizeof Item(edit->record)->href, path.c_str());  // measured above
  }
  // name holds no more than the field: both are 129 bytes.
  static_assert(sizeof name == sizeof(CatalogueItemData::name));
  (void)CopyCatalogueText(Item(edit->record)->name, sizeof Item(edit->record)->name, name);
  MarkModified();
  return true;
}

INT_PTR CALLBACK LayoutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* edit = reinterpret_cast<LayoutEdit*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      InitLayoutDialog(dialog, reinterpret_cast<LayoutEdit*>(lParam));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_ITEM_NAME:
        case IDC_LAYOUT_TYPE:
          EnableOk(dialog);
          return TRUE;
        case IDOK:
          if (AcceptLayoutDialog(dialog, edit)) EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case IDHELP:
          CallHtmlHelp(dialog, State().helpFile.c_str(), kHtmlHelpContext, 1028);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

RecordNode* EditLayout(HWND window, RecordNode* record) {
  LayoutEdit edit{record, Preview(window), {}};
  GetCursorPos(&edit.at);
  if (RunModalDialog(State().instance, MAKEINTRESOURCEA(IDD_LAYOUT_ITEM), window, LayoutDialogProc,
                     reinterpret_cast<LPARAM>(&edit)) != IDOK)
    return nullptr;
  return edit.record;
}

// Shows the chosen layout (none closes the shown one, written first when edited).
void ShowLayout(HWND window, RecordNode* selected) {
  SendMessageA(Preview(window), LAYOUTM_OPENPROJECT, 0, selected ? reinterpret_cast<LPARAM>(Item(selected)->href) : 0);
}

char* ChosenLayout(CatalogueTree* tree) { return tree->windowLayout; }

const LayoutListPage kPage = {CATALOGUE_LAYOUTS, IDC_WINDOW_LAYOUTS, IDS_NO_LAYOUTS, IDC_PROMPT_WINDOWS, 1007,
                              IDS_STEP_DEVELOPER_WINDOW_LAYOUT, IDS_STEP_EDITOR_WINDOW_LAYOUT, ChosenLayout, sizeof CatalogueTree::windowLayout, ShowLayout, EditLayout};

}  // namespace

INT_PTR CALLBACK WindowLayoutsPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SHOWWINDOW:
      // Editor only looks at the layout.
      if (wParam) EnableWindow(Preview(window), !State().editing);
      break;
    case WM_DESTROY:
      SendMessageA(Preview(window), LAYOUTM_OPENPROJECT, 0, 0);
      return 0;
    default:
      break;
  }
  return RunLayoutListPage(kPage, window, message, wParam, lParam);
}

}  // namespace designer
