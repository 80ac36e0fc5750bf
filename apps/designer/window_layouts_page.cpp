// Page 208: the catalogue's window layouts, small publishing projects whose
// engine draws the help windows. The chosen layout shows in DD_LAYOUT,
// where Developer edits it; Developer makes, renames and deletes layouts
// from the list's context menu.
#include <windows.h>
#include <windowsx.h>

#include <cstdio>
#include <string>

#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "common/controls/record_combo.h"
#include "common/dialogs/html_help.h"
#include "common/settings/settings.h"
#include "winlib/catalogue/catalogue_file.h"

namespace designer {

namespace {

constexpr WPARAM kStandardBrowserEngine = MODULE_MODBASE | (7 << 16);
constexpr WPARAM kHelp2Engine = 5 | (1 << 16);

RecordNode*& Layouts() { return State().tree->lists[CATALOGUE_LAYOUTS]; }
HWND Combo(HWND window) { return GetDlgItem(window, IDC_WINDOW_LAYOUTS); }
HWND Preview(HWND window) { return GetDlgItem(window, IDC_LAYOUT_PREVIEW); }
CatalogueItemData* Item(RecordNode* record) { return RecordData<CatalogueItemData>(record); }

// A file name of the company content folder for a new layout project:
// the system time's 16 hexadecimal digits.
std::string NewLayoutPath(HWND window) {
  char folder[MAX_PATH] = "";
  if (!ReadOptionPath(folder, sizeof folder, "CompanyCatalogs")) {
    AskUser(window, IDS_NOT_INSTALLED, TSL_OPTIONS_KEY, 0, MB_OK | MB_ICONERROR);
    return {};
  }
  const std::string content = std::string(folder) + "\\content";
  CreateDirectoryA(content.c_str(), nullptr);
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  char name[40];
  snprintf(name, sizeof name, "\\%08lX%08lX.tsl", static_cast<unsigned long>(now.dwHighDateTime),
           static_cast<unsigned long>(now.dwLowDateTime));
  return content + name;
}

struct LayoutEdit {
  RecordNode* record;  // null for a new layout
  HWND preview;        // the page's DD_LAYOUT, which knows the engines
  POINT at;
};

void EnableOk(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLengthA(GetDlgItem(dialog, IDC_ITEM_NAME)) > 0 &&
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
  if (edit->record) SetDlgItemTextA(dialog, IDC_ITEM_NAME, Item(edit->record)->name);
  EnableOk(dialog);
}

// OK: a new layout gets its project made for the chosen engine first.
bool AcceptLayoutDialog(HWND dialog, LayoutEdit* edit) {
  char name[129] = "";
  GetDlgItemTextA(dialog, IDC_ITEM_NAME, name, sizeof name);
  if (!edit->record) {
    HWND type = GetDlgItem(dialog, IDC_LAYOUT_TYPE);
    const LRESULT chosen = SendMessageA(type, CB_GETCURSEL, 0, 0);
    if (chosen < 0) return false;
    const auto engine = static_cast<WPARAM>(SendMessageA(type, CB_GETITEMDATA, static_cast<WPARAM>(chosen), 0));
    if (engine == kHelp2Engine && AskUser(dialog, IDS_HELP2_QUERY, nullptr, IDS_QUERY, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return false;
    const std::string path = NewLayoutPath(dialog);
    if (path.empty()) return false;
    if (!SendMessageA(edit->preview, LAYOUTM_SELECTENGINE, engine, reinterpret_cast<LPARAM>(path.c_str()))) {
      AskUser(dialog, IDS_CANNOT_CREATE, path.c_str(), 0, MB_OK | MB_ICONERROR);
      return false;
    }
    edit->record = NewCatalogueItem(0, name);
    if (!edit->record) return false;
    edit->record->image = CATALOGUE_IMAGE_ITEM;
    Item(edit->record)->level = static_cast<int32_t>(engine);
    CopyCatalogueText(Item(edit->record)->href, sizeof Item(edit->record)->href, path.c_str());
  }
  CopyCatalogueText(Item(edit->record)->name, sizeof Item(edit->record)->name, name);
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
  if (DialogBoxParamA(State().instance, MAKEINTRESOURCEA(IDD_LAYOUT_ITEM), window, LayoutDialogProc,
                      reinterpret_cast<LPARAM>(&edit)) != IDOK)
    return nullptr;
  return edit.record;
}

// Shows the chosen layout and remembers its name as the catalogue's.
void OnSelection(HWND window) {
  RecordNode* selected = GetSelectedComboRecord(Combo(window));
  SendMessageA(Preview(window), LAYOUTM_OPENPROJECT, 0, selected ? reinterpret_cast<LPARAM>(Item(selected)->href) : 0);
  char* chosen = State().tree->windowLayout;
  const char* name = selected ? Item(selected)->name : "";
  if (lstrcmpA(chosen, name) != 0) {
    CopyCatalogueText(chosen, sizeof State().tree->windowLayout, name);
    MarkModified();
  }
  EnableWindow(GetDlgItem(window, IDC_NEXT), selected != nullptr);
}

RecordNode* FindByName(const char* name) {
  for (RecordNode* record = Layouts(); record; record = record->next)
    if (lstrcmpA(Item(record)->name, name) == 0) return record;
  return nullptr;
}

void Fill(HWND window, RecordNode* select) {
  FillRecordComboBox(Combo(window), Layouts());
  SelectRecordInComboBox(Combo(window), select);
}

// Whether another record of the catalogue still names the file.
bool FileStillNamed(const RecordNode* first, const RecordNode* leaving, const char* path) {
  for (const RecordNode* record = first; record; record = record->next) {
    if (record != leaving && record->type == REC_CATALOGUE_ITEM) {
      const CatalogueItemData* data = RecordData<CatalogueItemData>(record);
      for (const char* named : {data->href, data->online, data->image})
        if (named[0] && lstrcmpiA(named, path) == 0) return true;
    }
    if (FileStillNamed(record->child, leaving, path)) return true;
  }
  return false;
}

bool NamedAnywhere(const RecordNode* leaving, const char* path) {
  for (RecordNode* list : State().tree->lists)
    if (FileStillNamed(list, leaving, path)) return true;
  return false;
}

void DeleteLayout(HWND window) {
  RecordNode* selected = GetSelectedComboRecord(Combo(window));
  if (!selected) return;
  const int answer = AskUser(window, IDS_REMOVE_FILES_TOO, nullptr, IDS_PLEASE_CONFIRM,
                             MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
  if (answer == IDCANCEL) return;
  SendMessageA(Preview(window), LAYOUTM_OPENPROJECT, 0, 0);
  if (answer == IDYES) {
    // Files another record names (the organizer gathers shared files once)
    // stay for that record.
    for (const char* path : {Item(selected)->href, Item(selected)->image})
      if (path[0] && !NamedAnywhere(selected, path)) DeleteFileA(path);
  }
  DeleteFromLinkedList(&Layouts(), selected, selected, 0);
  MarkModified();
  Fill(window, nullptr);
  OnSelection(window);
}

void ShowContextMenu(HWND window, POINT at) {
  if (State().editing) return;
  HMENU menus = LoadMenuA(State().instance, MAKEINTRESOURCEA(IDM_DESIGNER_CONTEXT));
  HMENU content = GetSubMenu(menus, 1);
  DeleteMenu(content, IDM_CONTENT_NEW_SUBITEM, MF_BYCOMMAND);
  DeleteMenu(content, IDM_CONTENT_NEW_SECTION, MF_BYCOMMAND);
  if (!GetSelectedComboRecord(Combo(window))) {
    DeleteMenu(content, IDM_CONTENT_DELETE, MF_BYCOMMAND);
    DeleteMenu(content, IDM_CONTENT_PROPERTIES, MF_BYCOMMAND);
  }
  TrackPopupMenu(content, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
  DestroyMenu(menus);
}

void Start(HWND window) {
  SetPageHelp(1007, 2007);
  SetWizardDiagram(window, 1, 2);
  SetWizardStep(window, 20006, 20031);
  ShowPrompt(window, IDC_PROMPT_WINDOWS, nullptr);
  ShowPrompt(window, IDC_PROMPT_WINDOWS_PREVIEW, nullptr);
  EnableWindow(Preview(window), !State().editing);
  Fill(window, FindByName(State().tree->windowLayout));
  OnSelection(window);
}

}  // namespace

INT_PTR CALLBACK WindowLayoutsPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (INT_PTR handled = HandleRecordComboMsgs(window, message, wParam, lParam, Combo(window), IDS_NO_LAYOUTS))
    return handled;
  switch (message) {
    case WM_SHOWWINDOW:
      if (wParam) Start(window);
      return 0;
    case WM_DESTROY:
      SendMessageA(Preview(window), LAYOUTM_OPENPROJECT, 0, 0);
      return 0;
    case PAGEM_SKIP:
      return IsPromptHidden(IDC_PROMPT_WINDOWS) || IsPageTrivial(Layouts(), State().tree->windowLayout, IDC_PROMPT_WINDOWS);
    case PAGEM_PROMPTFORCONTROL:
      return wParam == IDC_PROMPT_WINDOWS || wParam == IDC_PROMPT_WINDOWS_PREVIEW ? wParam : 0;
    case RECORDTREEM_CONTEXTMENU:
      ShowContextMenu(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 1;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_WINDOW_LAYOUTS:
          if (HIWORD(wParam) == CBN_SELCHANGE) OnSelection(window);
          return 1;
        case IDOK:
        case IDC_NEXT:
          if (GetSelectedComboRecord(Combo(window))) NextWizardPage(window);
          return 1;
        case IDM_CONTENT_NEW:
          if (!State().editing) {
            if (RecordNode* made = EditLayout(window, nullptr)) {
              RecordNode* last = Layouts();
              while (last && last->next) last = last->next;
              AppendToLinkedList(&Layouts(), nullptr, made, last);
              Fill(window, made);
              OnSelection(window);
            }
          }
          return 1;
        case IDM_CONTENT_PROPERTIES:
          if (RecordNode* selected = GetSelectedComboRecord(Combo(window)); selected && !State().editing) {
            if (EditLayout(window, selected)) {
              Fill(window, selected);
              OnSelection(window);
            }
          }
          return 1;
        case IDM_CONTENT_DELETE:
          if (!State().editing) DeleteLayout(window);
          return 1;
        default:
          return 0;
      }
    default:
      return 0;
  }
}

}  // namespace designer
