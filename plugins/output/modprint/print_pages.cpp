// The print settings pages: the page (a picture), the layout (template and
// the words of cross-references) and the template properties (a grid of
// name and value rows, a file editor for a picture's row).
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "common/controls/property_grid.h"
#include "common/dialogs/record_pages.h"
#include "plugins/output/modprint/print_ids.h"
#include "plugins/output/modprint/print_records.h"
#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"
#include "common/settings/runtime_files.h"
#include "common/win/handles.h"
#include "interfaces/record_flags.h"
#include "common/dialogs/list_text.h"

namespace modprint {

namespace {

constexpr int kWordChars = 32;

// ---- layout ----

// The names of the installed templates; *whole says whether the system
// listed their folder to its end (a folder that is not there holds none).
std::vector<std::string> TemplateNames(bool* whole) {
  std::vector<std::string> names;
  *whole = true;
  const std::string templates = tslplugin::ProgramFile(tsl::runtime::kPrintTemplatesFolder);
  // Without the program folder no template is listed, which was said.
  if (templates.empty()) return names;
  const std::string folder = templates + "\\";
  const DWORD listing = tsl::ListFolder((folder + "*.htm").c_str(), [&](const WIN32_FIND_DATAA& found) {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return true;
    std::string name = found.cFileName;
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    names.push_back(name);
    return true;
  });
  *whole = listing == ERROR_SUCCESS || listing == ERROR_PATH_NOT_FOUND;
  return names;
}

const PageField kLayoutFields[] = {
    PAGE_TEXT_LIMIT(IDC_PRINT_SEE, PrintLayoutData, see, kWordChars, 0),
    PAGE_TEXT_LIMIT(IDC_PRINT_ON_PAGE, PrintLayoutData, page, kWordChars, 0),
    PAGE_TEXT_LIMIT(IDC_PRINT_SEE_PAGE, PrintLayoutData, seePage, kWordChars, 0),
};

void SetUpLayout(HWND page, RecordNode* record) {
  HWND combo = GetDlgItem(page, IDC_PRINT_TEMPLATE);
  bool whole = true;
  for (const std::string& name : TemplateNames(&whole))
    tsl::AddComboText(combo, name.c_str());
  // A listing the system stopped midway may not have reached the stored
  // template: it is offered all the same, so that Apply does not put the
  // first template listed in its place.
  const char* stored = record ? RecordData<PrintLayoutData>(record)->templateName : "";
  if (!whole && *stored &&
      tsl::FindComboText(combo, stored, true, -1) == CB_ERR)
    tsl::AddComboText(combo, stored);
}

void LoadLayout(HWND page, RecordNode* record) {
  HWND combo = GetDlgItem(page, IDC_PRINT_TEMPLATE);
  const LRESULT at = tsl::FindComboText(combo, RecordData<PrintLayoutData>(record)->templateName, true, -1);
  SendMessageA(combo, CB_SETCURSEL, at == CB_ERR ? 0 : at, 0);
}

bool StoreLayout(HWND page, RecordNode* record) {
  HWND combo = GetDlgItem(page, IDC_PRINT_TEMPLATE);
  const LRESULT at = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (at == CB_ERR) return false;
  const std::string name = tsl::ComboItemText(combo, static_cast<int>(at));
  if (name.size() >= sizeof(PrintLayoutData::templateName)) return false;
  return StoreText(RecordData<PrintLayoutData>(record)->templateName, name.c_str());
}

const FieldPage kLayoutPage = {kLayoutFields, CountOf(kLayoutFields), SetUpLayout, LoadLayout,
                               StoreLayout, nullptr};

// ---- properties ----

char* ColumnText(RecordNode* prop, int column, int* size) {
  auto* data = RecordData<PrintPropData>(prop);
  *size = column == 0 ? sizeof data->name : sizeof data->value;
  return column == 0 ? data->name : data->value;
}

LRESULT OnGridNotify(NMLVDISPINFOA* info) {  // ansi: property grid
  auto* prop = reinterpret_cast<RecordNode*>(info->item.lParam);
  if (!prop) return 0;
  const int column = info->item.iSubItem;
  switch (info->hdr.code) {
    case LVN_GETDISPINFOA:  // ansi: property grid
      if (info->item.mask & LVIF_STATE) return 0;
      if (column == 0 || column == 1) {
        int size;
        info->item.pszText = ColumnText(prop, column, &size);
      }
      info->item.state = prop->flags & VALUE_IS_PATH;
      return 0;
    case LVN_BEGINLABELEDITA:  // ansi: property grid
      return 0;
    case LVN_ENDLABELEDITA: {  // ansi: property grid
      if (!info->item.pszText || (column != 0 && column != 1)) return 1;
      int size;
      char* text = ColumnText(prop, column, &size);
      if (StoreText(text, static_cast<size_t>(size), info->item.pszText)) SetPagesDirty();
      return 1;
    }
  }
  return 0;
}

void AddProperty(HWND page, RecordNode* list, bool file) {
  RecordNode* prop = NewPrintRecord(REC_PRINT_PROP);
  if (!prop) return;
  if (file) prop->flags |= VALUE_IS_PATH;
  Table()->AppendToLinkedList(&list->child, list, prop, nullptr);
  HWND grid = GetDlgItem(page, IDC_PRINT_GRID);
  RefillRecordListBox(grid, list->child, prop);
  SendMessageA(grid, PROPERTYM_BEGINEDIT, 0, 0);
  SetPagesDirty();
}

void DeleteProperty(HWND page, RecordNode* list) {
  HWND grid = GetDlgItem(page, IDC_PRINT_GRID);
  RecordNode* prop = GetSelectedListRecord(grid);
  if (!prop || prop->parent != list) return;
  // The grid's rows point at the records: it lets go of them first.
  SendMessageA(grid, LB_RESETCONTENT, 0, 0);
  Table()->DeleteFromLinkedList(&list->child, prop, prop, 0);
  FillRecordListBox(grid, list->child);
  SetPagesDirty();
}

void ShowPropertyMenu(HWND page, LPARAM gridPoint) {
  const tsl::MenuHandle menu(LoadMenuA(Instance(), MAKEINTRESOURCEA(IDM_PRINT)));
  if (!menu) return;
  HWND grid = GetDlgItem(page, IDC_PRINT_GRID);
  if (HMENU popup = GetSubMenu(menu.get(), 1)) {
    if (!GetSelectedListRecord(grid)) EnableMenuItem(popup, IDM_DELETE_PROPERTY, MF_BYCOMMAND | MF_GRAYED);
    POINT at = {static_cast<short>(LOWORD(gridPoint)), static_cast<short>(HIWORD(gridPoint))};
    ClientToScreen(grid, &at);
    TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, page, nullptr);
  }
}

INT_PTR PropertiesPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitPageRecord(page, lParam);
      if (RecordNode* list = PageRecord(page)) FillRecordListBox(GetDlgItem(page, IDC_PRINT_GRID), list->child);
      return TRUE;
    case WM_PARENTNOTIFY:
      // The grid posts the point of a right click in its own coordinates.
      if (LOWORD(wParam) == WM_RBUTTONDOWN && PageRecord(page)) ShowPropertyMenu(page, lParam);
      return FALSE;
    case WM_COMMAND: {
      RecordNode* list = PageRecord(page);
      if (!list) return FALSE;
      const UINT id = LOWORD(wParam);
      if (id == IDM_ADD_TEXT_PROPERTY || id == IDM_ADD_FILE_PROPERTY) {
        AddProperty(page, list, id == IDM_ADD_FILE_PROPERTY);
      } else if (id == IDM_DELETE_PROPERTY) {
        DeleteProperty(page, list);
      }
      return FALSE;
    }
  }
  switch (ClassifyGridPageMessage(page, IDC_PRINT_GRID, message, wParam, lParam)) {
    case GridPageEvent::Apply:
      return ApplyAnswer(page);
    case GridPageEvent::Request:
      return AnswerGridRequest(page, OnGridNotify(reinterpret_cast<NMLVDISPINFOA*>(lParam)));  // ansi: property grid
    case GridPageEvent::Other:
      break;
  }
  return FALSE;
}

}  // namespace

}  // namespace modprint

using namespace modprint;

extern "C" {

INT_PTR CALLBACK DoPrintWindowMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsPrintRecordMessage(message))
    return PrintRecordMessage(REC_PRINT_PAGE, context, message, wParam, lParam);
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

INT_PTR CALLBACK DoPrintLayoutMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsPrintRecordMessage(message))
    return PrintRecordMessage(REC_PRINT_LAYOUT, context, message, wParam, lParam);
  return RunFieldPage(kLayoutPage, context, message, wParam, lParam);
}

INT_PTR CALLBACK DoPrintPropMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsPrintRecordMessage(message))
    return PrintRecordMessage(REC_PRINT_PROP, context, message, wParam, lParam);
  return PropertiesPage(context, message, wParam, lParam);
}

}  // extern "C"
