// Page 201: the catalogue to edit, or the one a new catalogue is made
// from. Locked entries (global catalogues in Developer, company catalogues
// in Editor) are never edited themselves: going on from one makes a new
// catalogue based on it.
#include <windows.h>
#include <commctrl.h>

#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "common/controls/wizard_diagrams.h"
#include "common/files/utf8_files.h"
#include "common/resource_ids.h"
#include "common/win/handles.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/record_tree.h"
#include "common/text/text_compare.h"
#include "common/dialogs/menu_text.h"
#include "common/dialogs/window_text.h"
#include "common/text/string_resource.h"

namespace designer {

namespace {

// Shows the catalogue list as a tree and turns the selected entry into the open catalogue. Start
// rebuilds the list each time the page is shown and selects the entry remembered by path for the
// current mode. Selection changes update that path and the Next button through Refresh, and GoOn
// either opens the entry or makes a new catalogue before moving to the next page. New and Delete
// from the context menus change the list but stay on this page.
HWND Tree(HWND window) { return GetDlgItem(window, IDC_CATALOGS); }

// Searches depth first and returns the first match, or null. A folder is never a match itself, but
// its children are searched.
RecordNode* FindEntryByPath(RecordNode* first, const std::string& path) {
  for (RecordNode* record = first; record; record = record->next) {
    if (!(record->flags & RECORD_CONTAINER) && EqualNoCase(RecordData<CatalogueEntryData>(record)->path, path.c_str()))
      return record;
    if (RecordNode* found = FindEntryByPath(record->child, path)) return found;
  }
  return nullptr;
}

// Editor and Developer each have their own slot, 1 and 0. The reference lets callers assign to it.
std::string& Remembered() { return State().lastSelected[State().editing ? 1 : 0]; }

void Fill(HWND window, RecordNode* select) {
  HWND tree = Tree(window);
  RefillRecordTree(tree, State().catalogs);
  SelectRecordInTree(tree, select);
}

// Null and folders both give false, so callers may pass the selection without testing it.
bool IsCatalogFile(const RecordNode* record) { return record && !(record->flags & RECORD_CONTAINER); }

void Refresh(HWND window) {
  const bool file = IsCatalogFile(GetSelectedRecord(Tree(window)));
  EnableWindow(GetDlgItem(window, IDC_NEXT), file);
  if (file) SetWizardStep(window, IDS_STEP_DEVELOPER_SELECTED, IDS_STEP_EDITOR_SELECTED);
  else SetWizardStep(window, IDS_STEP_CATALOG_START, IDS_STEP_EDITOR_START);
}

void Start(HWND window) {
  DesignerState& state = State();
  // Coming back to this page drops the open entry before the list is rebuilt below, so that the
  // state keeps no pointer into the old records.
  state.open = nullptr;
  state.galleryLevels.Clear();
  SetPageHelp(1000, 2000);
  SetWizardDiagram(window, kWizardDiagramDeveloperChoice, kWizardDiagramEditorChoice);
  SetWizardStep(window, IDS_STEP_CATALOG_START, IDS_STEP_EDITOR_START);
  // The hint names the catalogs of the mode: which are edited, which only
  // give a new catalog, and which can be deleted.
  char hint[256] = "";
  LoadStringUtf8(state.instance, state.editing ? IDS_CATALOGS_HINT_EDITOR : IDS_CATALOGS_HINT_DEVELOPER, hint, sizeof hint);
  tsl::SetItemTextUtf8(window, IDC_CATALOGS_HINT, hint);
  // Next stays disabled until a selected catalogue file is reported through Refresh.
  EnableWindow(GetDlgItem(window, IDC_NEXT), FALSE);
  RebuildCatalogList(window);
  HWND tree = Tree(window);
  TreeView_SetImageList(tree, state.records.get(), TVSIL_NORMAL);
  // The selection is restored by path because the rebuild may have replaced the records; a path no
  // longer in the list gives null and selects no entry. The rebuild therefore has to come first.
  Fill(window, FindEntryByPath(state.catalogs, Remembered()));
  SetFocus(tree);
}

// A file whose attributes cannot be read counts as writable here, which leaves a missing file to
// be dealt with by the attempt to open it.
bool IsReadOnly(const char* path) {
  const DWORD attributes = tsl::FileAttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Leaves the page only with a catalogue open. A cancelled or failed creation, a read-only file or
// a failed opening returns early and the user stays on the list.
void GoOn(HWND window) {
  RecordNode* selected = GetSelectedRecord(Tree(window));
  // Taken before the work starts, so that the time spent creating or opening counts towards the
  // 500 milliseconds given to HoldWizardStep.
  const DWORD since = GetTickCount();
  // No selection, a folder and a locked entry all lead to a new catalogue, with the selection
  // passed on as its base. Next is disabled for a folder or no selection, but Enter still arrives
  // here as IDOK.
  if (!selected || (selected->flags & CATENTRY_LOCKED_FOLDER) || (selected->flags & RECORD_CONTAINER)) {
    selected = NewCatalog(window, selected);
    if (!selected) return;
    Remembered() = RecordData<CatalogueEntryData>(selected)->path;
    Fill(window, selected);
    TakeOpenCatalog(selected);
  } else {
    const char* path = RecordData<CatalogueEntryData>(selected)->path;
    // Tested only for a catalogue that will be edited itself; one that merely serves as a base may
    // be read-only.
    if (IsReadOnly(path)) {
      AskUser(window, IDS_READ_ONLY, nullptr, 0, MB_OK | MB_ICONSTOP);
      return;
    }
    SetWizardStep(window, IDS_STEP_DEVELOPER_OPEN, IDS_STEP_EDITOR_OPEN);
    if (!OpenCatalog(window, selected)) return;
  }
  SetWizardStep(window, IDS_STEP_DEVELOPER_OPEN, IDS_STEP_EDITOR_OPEN);
  HoldWizardStep(since, 500);
  NextWizardPage(window);
  SetWizardDiagram(window, kWizardDiagramDeveloper, kWizardDiagramEditor);
  const DWORD shown = GetTickCount();
  // The next page can set a step text of its own as it is shown, as the properties page does, so
  // this one is set only after NextWizardPage.
  SetWizardStep(window, IDS_STEP_DEVELOPER_MODIFY, IDS_STEP_EDITOR_MODIFY);
  HoldWizardStep(shown, 500);
}

// Editor offers a menu only for a department catalogue file, and Delete is what it keeps there of
// New and Delete. Developer offers New everywhere, but loses Delete on folders and global
// catalogues.
void ShowCatalogMenu(HWND window, RecordNode* record, POINT at) {
  DesignerState& state = State();
  if (!record) return;
  const bool file = IsCatalogFile(record);
  const int kind = RecordData<CatalogueEntryData>(record)->kind;
  if (state.editing && !(file && kind == KIND_DEPARTMENT)) return;
  const tsl::MenuHandle menus(LoadMenuA(state.instance, MAKEINTRESOURCEA(IDM_DESIGNER_CONTEXT)));
  HMENU menu = GetSubMenu(menus.get(), DESIGNER_MENU_CATALOG);
  if (state.editing) DeleteMenu(menu, IDM_CATALOG_NEW, MF_BYCOMMAND);
  else if (!file || kind == KIND_GLOBAL) DeleteMenu(menu, IDM_CATALOG_DELETE, MF_BYCOMMAND);
  // The point 0, 0 stands for no position given, and the menu then opens at the mouse.
  if (at.x == 0 && at.y == 0) GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
}

// A right click on no entry (an empty list, or below its last entry)
// offers a new catalogue, so that a list with nothing in it has a way on.
bool OfferNewCatalog(HWND window, const NMHDR& header) {
  if (header.idFrom != IDC_CATALOGS || header.code != NM_RCLICK) return false;
  TVHITTESTINFO hit{};
  GetCursorPos(&hit.pt);
  // The screen position is kept for the menu before the conversion, since the hit test needs
  // client coordinates and TrackPopupMenu screen ones.
  const POINT at = hit.pt;
  ScreenToClient(header.hwndFrom, &hit.pt);
  // On an entry the click is left to the tree's own handling, which asks for that entry's menu.
  if (TreeView_HitTest(header.hwndFrom, &hit)) return false;
  // The new catalogue is based on nothing, whatever was selected before.
  TreeView_SelectItem(header.hwndFrom, nullptr);
  char text[64] = "";
  LoadStringUtf8(State().instance, IDS_NEW_CATALOG, text, sizeof text);
  const tsl::MenuHandle menu(CreatePopupMenu());
  // The click was still on empty space, so it counts as handled even without a menu.
  if (!menu) return true;
  tsl::AppendMenuText(menu.get(), MF_STRING, IDM_CATALOG_NEW, text);
  TrackPopupMenu(menu.get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
  return true;
}

}  // namespace

// Messages that the switch leaves with a break, and those it does not name, go on to the record
// tree's handler at the end. Commands return from the inner switch and do not get that far.
INT_PTR CALLBACK SelectPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SHOWWINDOW:
      if (wParam) Start(window);
      return 0;
    case RECORDTREEM_SELCHANGED:
      Refresh(window);
      return 0;
    case PAGEM_SKIP:
    case PAGEM_PROMPTFORCONTROL:
      return 0;
    case RECM_CONTEXTMENU:
      // wParam 0 asks for the menu of the selected catalogue; a command
      // comes from the list's keys (Delete, Shift with an arrow), and the
      // list has none of those.
      if (wParam == 0)
        ShowCatalogMenu(window, GetSelectedRecord(Tree(window)),
                        POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return 1;
    case WM_NOTIFY:
      if (OfferNewCatalog(window, *reinterpret_cast<const NMHDR*>(lParam))) return 1;
      break;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDC_NEXT:
          GoOn(window);
          return 1;
        case IDC_CATALOGS:
          if (HIWORD(wParam) == RECORDTREEN_SELCHANGED) {
            // Selecting a folder leaves the remembered path alone, so the last catalogue file
            // chosen is the one selected when the page is next shown.
            if (RecordNode* selected = GetSelectedRecord(Tree(window)); IsCatalogFile(selected))
              Remembered() = RecordData<CatalogueEntryData>(selected)->path;
            Refresh(window);
          }
          return 1;
        case IDM_CATALOG_NEW:
          // The selection, if there is one, becomes the base. Unlike GoOn, this selects the new
          // entry but does not open it or leave the page.
          if (RecordNode* created = NewCatalog(window, GetSelectedRecord(Tree(window)))) {
            Remembered() = RecordData<CatalogueEntryData>(created)->path;
            Fill(window, created);
          }
          return 1;
        case IDM_CATALOG_DELETE:
          // The tree is refilled only if something was deleted. Refresh runs in both cases, so
          // Next matches whatever is selected afterwards.
          if (DeleteCatalog(window, GetSelectedRecord(Tree(window)))) Fill(window, nullptr);
          Refresh(window);
          return 1;
        default:
          return 0;
      }
    default:
      break;
  }
  RecordNode* head = State().catalogs;
  LRESULT result = 0;
  if (HandleRecordTreeMsgs(window, message, wParam, lParam, Tree(window), &head, &result)) return result;
  return 0;
}

}  // namespace designer
