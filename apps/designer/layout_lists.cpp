// What the layout pages share: the list's context menu and the deleting of
// a layout's files.
#include <windows.h>
#include <windowsx.h>

#include "apps/designer/catalogue_components.h"
#include "apps/designer/clipboard_content.h"
#include "apps/designer/designer.h"
#include "common/controls/record_combo.h"
#include "apps/designer/designer_ids.h"
#include "common/controls/wizard_diagrams.h"
#include "common/files/utf8_files.h"
#include "common/paths/path_parts.h"
#include "common/text/system_error_text.h"
#include "common/text/text_format.h"
#include "common/win/handles.h"
#include "winlib/catalogue/catalogue_file.h"
#include "common/text/text_compare.h"

namespace designer {

namespace {

// Whether a record of the list (other than `leaving`) names the file.
bool FileNamedIn(const RecordNode* first, const RecordNode* leaving, const char* path) {
  for (const RecordNode* record = first; record; record = record->next) {
    if (record != leaving && record->type == REC_CATALOGUE_ITEM) {
      const CatalogueItemData* data = RecordData<CatalogueItemData>(record);
      for (const char* named : {data->href, data->online, data->image})
        if (named[0] && EqualNoCase(named, path)) return true;
    }
    if (FileNamedIn(record->child, leaving, path)) return true;
  }
  return false;
}

}  // namespace

void DeleteItemFiles(HWND owner, const RecordNode* leaving, std::initializer_list<const char*> paths) {
  // Only the catalogue's own files go: those the organizer gathered into
  // its component folder, and new content this program made itself. A file
  // the record names anywhere else (an author's template, a picture of
  // their own) stays, and the author is told.
  const std::string catalogue = State().open ? RecordData<CatalogueEntryData>(State().open)->path : "";
  const std::string components = catalogue.empty() ? std::string() : ComponentFolderOf(catalogue);
  const bool ownFolder = !components.empty() && ComponentFolderIsOwn(components);
  for (const char* path : paths) {
    if (!path[0]) continue;
    // A file another record names (the organizer gathers a file shared by
    // records once) stays for that record.
    bool named = false;
    for (RecordNode* list : State().tree->lists) named = named || FileNamedIn(list, leaving, path);
    if (named) continue;
    if (!(ownFolder && tsl::LiesBelow(path, components)) && !IsNewContentFile(path)) {
      if (!tsl::PathExists(path)) continue;
      const std::string text =
          WholeResourceText(State().instance, MAKEINTRESOURCEA(IDS_COMPONENT_NOT_OWN), path, components.c_str());
      ShowMessageBox(owner, State().instance, text.c_str(), nullptr, nullptr, MB_OK | MB_ICONINFORMATION);
      continue;
    }
    if (tsl::RemoveFileIfPresent(path)) continue;
    // The author asked for the file to go: one that stays is said.
    const std::string text = WholeResourceText(State().instance, MAKEINTRESOURCEA(IDS_COMPONENT_NOT_DELETED), path,
                                               tsl::SystemErrorText(GetLastError()).c_str());
    ShowMessageBox(owner, State().instance, text.c_str(), nullptr, nullptr, MB_OK | MB_ICONSTOP);
  }
}

void ShowLayoutListMenu(HWND window, POINT at, bool selection) {
  if (State().editing) return;
  const tsl::MenuHandle menus(LoadMenuA(State().instance, MAKEINTRESOURCEA(IDM_DESIGNER_CONTEXT)));
  HMENU content = GetSubMenu(menus.get(), DESIGNER_MENU_CONTENT);
  DeleteMenu(content, IDM_CONTENT_NEW_SUBITEM, MF_BYCOMMAND);
  DeleteMenu(content, IDM_CONTENT_NEW_SECTION, MF_BYCOMMAND);
  if (!selection) {
    DeleteMenu(content, IDM_CONTENT_DELETE, MF_BYCOMMAND);
    DeleteMenu(content, IDM_CONTENT_PROPERTIES, MF_BYCOMMAND);
  }
  TrackPopupMenu(content, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
}

namespace {

CatalogueItemData* Item(RecordNode* record) { return RecordData<CatalogueItemData>(record); }
HWND Combo(const LayoutListPage& page, HWND window) { return GetDlgItem(window, page.comboId); }
RecordNode*& List(const LayoutListPage& page) { return State().tree->lists[page.list]; }

// Shows the chosen layout and remembers its name as the catalogue's.
void OnSelection(const LayoutListPage& page, HWND window) {
  RecordNode* selected = GetSelectedComboRecord(Combo(page, window));
  page.show(window, selected);
  char* chosen = page.chosen(State().tree);
  const char* name = selected ? Item(selected)->name : "";
  if (strcmp(chosen, name) != 0) {
    // A name the catalogue's field cannot hold whole would choose another
    // layout, or none: the choice stays as it was.
    const std::string before = chosen;
    if (CopyCatalogueText(chosen, page.chosenSize, name)) {
      MarkModified();
    } else {
      (void)CopyCatalogueText(chosen, page.chosenSize, before.c_str());  // it was there: it fits
      AskUser(window, IDS_TEXT_TOO_LONG, name, 0, MB_OK | MB_ICONSTOP);
    }
  }
  EnableWindow(GetDlgItem(window, IDC_NEXT), selected != nullptr);
}

void Fill(const LayoutListPage& page, HWND window, RecordNode* select) {
  FillRecordComboBox(Combo(page, window), List(page));
  SelectRecordInComboBox(Combo(page, window), select);
  OnSelection(page, window);
}

void NewItem(const LayoutListPage& page, HWND window) {
  RecordNode* made = page.edit(window, nullptr);
  if (!made) return;
  RecordNode* last = List(page);
  while (last && last->next) last = last->next;
  AppendToLinkedList(&List(page), nullptr, made, last);
  Fill(page, window, made);
}

void EditItem(const LayoutListPage& page, HWND window) {
  RecordNode* selected = GetSelectedComboRecord(Combo(page, window));
  if (selected && page.edit(window, selected)) Fill(page, window, selected);
}

void DeleteItem(const LayoutListPage& page, HWND window) {
  RecordNode* selected = GetSelectedComboRecord(Combo(page, window));
  // A fixed group is part of the catalogue, not a layout of it.
  if (!selected || selected->image == CATALOGUE_IMAGE_SECTION) return;
  const int answer = AskUser(window, IDS_REMOVE_FILES_TOO, nullptr, IDS_PLEASE_CONFIRM,
                             MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
  if (answer == IDCANCEL) return;
  page.show(window, nullptr);  // let go of the files first
  if (answer == IDYES) DeleteItemFiles(window, selected, {Item(selected)->href, Item(selected)->online, Item(selected)->image});
  DeleteFromLinkedList(&List(page), selected, selected, 0);
  MarkModified();
  Fill(page, window, nullptr);
}

RecordNode* FindByName(const LayoutListPage& page, const char* name) {
  for (RecordNode* record = List(page); record; record = record->next)
    if (strcmp(Item(record)->name, name) == 0) return record;
  return nullptr;
}

}  // namespace

INT_PTR RunLayoutListPage(const LayoutListPage& page, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (INT_PTR handled = HandleRecordComboMsgs(window, message, wParam, lParam, Combo(page, window), page.emptyText))
    return handled;
  switch (message) {
    case WM_SHOWWINDOW:
      if (!wParam) return 0;
      SetPageHelp(page.help, page.help + 1000);
      SetWizardDiagram(window, kWizardDiagramDeveloper, kWizardDiagramEditor);
      SetWizardStep(window, page.step, page.editingStep);
      ShowPrompt(window, page.prompt, nullptr);
      ShowPrompt(window, page.prompt + 1, nullptr);
      Fill(page, window, FindByName(page, page.chosen(State().tree)));
      return 0;
    case PAGEM_SKIP:
      return IsPromptHidden(page.prompt) || IsPageTrivial(List(page), page.chosen(State().tree), page.prompt);
    case PAGEM_PROMPTFORCONTROL:
      return static_cast<int>(wParam) == page.prompt || static_cast<int>(wParam) == page.prompt + 1 ? wParam : 0;
    case RECM_CONTEXTMENU:
      ShowLayoutListMenu(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                         GetSelectedComboRecord(Combo(page, window)) != nullptr);
      return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) == page.comboId) {
        if (HIWORD(wParam) == CBN_SELCHANGE) OnSelection(page, window);
        return 1;
      }
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDC_NEXT:
          if (GetSelectedComboRecord(Combo(page, window))) NextWizardPage(window);
          return 1;
        case IDM_CONTENT_NEW:
          if (!State().editing) NewItem(page, window);
          return 1;
        case IDM_CONTENT_PROPERTIES:
          if (!State().editing) EditItem(page, window);
          return 1;
        case IDM_CONTENT_DELETE:
          if (!State().editing) DeleteItem(page, window);
          return 1;
        default:
          return 0;
      }
    default:
      return 0;
  }
}

}  // namespace designer
