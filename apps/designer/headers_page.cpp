// Page 207: the catalogue's header and footer layouts, Word templates that
// hold the documents' headers and footers. The chosen layout's preview
// picture shows beside the list; Developer makes, edits and deletes layouts
// from the list's context menu.
#include <windows.h>

#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "common/controls/bitmap_view.h"
#include "common/controls/edit_fields.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/dialogs/html_help.h"
#include "common/resource_ids.h"
#include "winlib/catalogue/catalogue_file.h"
#include "common/dialogs/window_text.h"

namespace designer {

namespace {

// Supplies what is special to the header and footer page and leaves the rest to RunLayoutListPage.
// kPage hands that function the list, the control ids and three functions: ChosenHeader for the
// stored name, ShowPreview for the picture and EditHeader for the dialog. EditHeader runs
// HeaderDialogProc on a HeaderEdit from its own stack, and the record comes back through it. The
// shared code then puts a new record in the list and refills it.
CatalogueItemData* Item(RecordNode* record) { return RecordData<CatalogueItemData>(record); }

struct HeaderEdit {
  RecordNode* record;  // null for a new layout
  POINT at;
};

// Name and template are both required; the preview picture may stay empty.
void EnableOk(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLengthW(GetDlgItem(dialog, IDC_ITEM_NAME)) > 0 &&
                                             GetWindowTextLengthW(GetDlgItem(dialog, IDC_ITEM_TEMPLATE)) > 0);
}

void InitHeaderDialog(HWND dialog, HeaderEdit* edit) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(edit));
  PlaceDialogNear(dialog, POINT{edit->at.x - 10, edit->at.y});
  SendDlgItemMessageA(dialog, IDC_ITEM_NAME, EM_LIMITTEXT, 128, 0);
  SendDlgItemMessageA(dialog, IDC_ITEM_PREVIEW, FILEM_SETTIPS, IDS_CLEAR_PREVIEW, reinterpret_cast<LPARAM>(State().instance));
  if (edit->record) {
    tsl::SetItemTextUtf8(dialog, IDC_ITEM_NAME, Item(edit->record)->name);
    tsl::SetItemTextUtf8(dialog, IDC_ITEM_TEMPLATE, Item(edit->record)->href);
    tsl::SetItemTextUtf8(dialog, IDC_ITEM_PREVIEW, Item(edit->record)->image);
  }
  // Comes after the fields are filled: an existing layout with both texts can be confirmed at
  // once, a new one starts with OK disabled.
  EnableOk(dialog);
}

bool AcceptHeaderDialog(HWND dialog, HeaderEdit* edit) {
  if (!edit->record) {
    // Made only on OK, so Cancel leaves nothing to free. On failure the dialog stays open.
    edit->record = NewCatalogueItem(0, "");
    if (!edit->record) return false;
    edit->record->image = CATALOGUE_IMAGE_ITEM;
  }
  CatalogueItemData* data = Item(edit->record);
  tsl::ItemTextInto(dialog, IDC_ITEM_NAME, data->name, sizeof data->name);
  tsl::ItemTextInto(dialog, IDC_ITEM_TEMPLATE, data->href, sizeof data->href);
  tsl::ItemTextInto(dialog, IDC_ITEM_PREVIEW, data->image, sizeof data->image);
  MarkModified();
  return true;
}

INT_PTR CALLBACK HeaderDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG stores it.
  auto* edit = reinterpret_cast<HeaderEdit*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      InitHeaderDialog(dialog, reinterpret_cast<HeaderEdit*>(lParam));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_ITEM_NAME:
        case IDC_ITEM_TEMPLATE:
          EnableOk(dialog);
          return TRUE;
        case IDOK:
          if (AcceptHeaderDialog(dialog, edit)) EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case IDHELP:
          CallHtmlHelp(dialog, State().helpFile.c_str(), kHtmlHelpContext, 1027);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

// Null tells the shared page code that nothing was accepted, and it then leaves the list alone. A
// new layout is returned unlinked.
RecordNode* EditHeader(HWND window, RecordNode* record) {
  HeaderEdit edit{record, {}};
  GetCursorPos(&edit.at);
  if (RunModalDialog(State().instance, MAKEINTRESOURCEA(IDD_HEADER_ITEM), window, HeaderDialogProc,
                     reinterpret_cast<LPARAM>(&edit)) != IDOK)
    return nullptr;
  return edit.record;
}

void ShowPreview(HWND window, RecordNode* selected) {
  SendDlgItemMessageA(window, IDC_HEADER_PREVIEW, BITMAPM_SETIMAGE, 0, reinterpret_cast<LPARAM>(selected ? Item(selected)->image : ""));
}

// Points into the tree itself, because the shared code writes the newly chosen name through it.
// The size given in kPage must therefore be that of the same field.
char* ChosenHeader(CatalogueTree* tree) { return tree->footerLayout; }

// The shared code also uses the number after the prompt's id for a second prompt, and adds 1000 to
// the help number: 1006 here gives the pair 1006 and 2006.
const LayoutListPage kPage = {CATALOGUE_FOOTERS, IDC_HEADER_LAYOUTS, IDS_NO_HEADERS, IDC_PROMPT_HEADERS, 1006,
                              IDS_STEP_DEVELOPER_HEADER_FOOTER, IDS_STEP_EDITOR_HEADER_FOOTER, ChosenHeader, sizeof CatalogueTree::footerLayout, ShowPreview, EditHeader};

}  // namespace

INT_PTR CALLBACK HeadersPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunLayoutListPage(kPage, window, message, wParam, lParam);
}

}  // namespace designer
