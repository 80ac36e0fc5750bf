// Page 203: the catalogue's title and its properties, the name and value
// pairs that documents made from it carry. Developer names them and
// decides which ones authors may set; Editor only checks them and sets
// their values.
#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>

#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "common/controls/property_grid.h"
#include "common/controls/wizard_diagrams.h"
#include "common/resource_ids.h"
#include "common/win/handles.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/record_tree.h"
#include "common/dialogs/window_text.h"

namespace designer {

namespace {

// The grid answers list-box messages and its style word carries the list
// box's bits. Of those the page sets and clears, the grid reads only
// PGS_THREESTATE: the author's check boxes have two states.
constexpr LONG kGridStyleSet = LBS_NOREDRAW;
constexpr LONG kGridStyleCleared = LBS_NOINTEGRALHEIGHT | PGS_THREESTATE;

// A reference to the list head, so that adding the first property or deleting it updates the tree.
// It needs an open catalogue.
RecordNode*& Properties() { return State().tree->lists[CATALOGUE_PROPERTIES]; }
HWND Grid(HWND window) { return GetDlgItem(window, IDC_PROPERTIES); }

void FillGrid(HWND window, RecordNode* select) {
  HWND grid = Grid(window);
  RefillRecordListBox(grid, Properties(), select);
}

// The properties are the middle step of the page. When their prompt is hidden in Editor they
// disappear with their number, and the step after them is renumbered from 3 to 2.
void ShowPropertiesPart(HWND window) {
  const bool show = !IsPromptHidden(IDC_PROMPT_PROPERTIES);
  for (int id : {IDC_PROMPT_PROPERTIES, IDC_PROPERTIES_STEP, IDC_PROPERTIES}) ShowControl(window, id, show);
  tsl::SetItemTextUtf8(window, IDC_NEXT_STEP, show ? "&3." : "&2.");
}

// Runs each time the page is shown, not once at creation, so it reads the catalogue that is open
// now and whatever other pages changed in it. The tree must be loaded by then.
void Start(HWND window) {
  DesignerState& state = State();
  SetPageHelp(1002, 2002);
  SetWizardDiagram(window, kWizardDiagramDeveloper, kWizardDiagramEditor);
  SetWizardStep(window, IDS_STEP_DEVELOPER_PROPERTIES, IDS_STEP_EDITOR_PROPERTIES);
  HWND title = GetDlgItem(window, IDC_TITLE);
  SendMessageA(title, EM_LIMITTEXT, 260, 0);
  // Filling the title raises EN_CHANGE, which goes through StorePromptValue and Refresh before the
  // rest of this function has run; the equal text is not stored again.
  ShowPrompt(window, IDC_PROMPT_TITLE, title);
  ShowPrompt(window, IDC_PROMPT_PROPERTIES, nullptr);
  ShowPrompt(window, IDC_PROMPT_PROPERTIES_NEXT, nullptr);
  HWND grid = Grid(window);
  LONG extended = GetWindowLongA(grid, GWL_EXSTYLE);
  extended = state.editing ? (extended | WS_EX_CONTEXTHELP) : (extended & ~WS_EX_CONTEXTHELP);
  SetWindowLongA(grid, GWL_EXSTYLE, extended);
  SetWindowLongA(grid, GWL_STYLE, (GetWindowLongA(grid, GWL_STYLE) | kGridStyleSet) & ~kGridStyleCleared);
  SendMessageA(grid, LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(state.checks.get()));
  // Clears the mark on the top-level content items only; their children are not visited.
  for (RecordNode* item = state.tree->lists[CATALOGUE_CONTENT]; item; item = item->next) item->flags &= ~RECORD_PARTCHECKED;
  FillGrid(window, nullptr);
  ShowPropertiesPart(window);
  // The whole title is selected so that typing replaces it.
  SendMessageA(title, EM_SETSEL, 0, -1);
  SetFocus(title);
  // Sent to the page itself, this ends in Refresh, which sets the Next button from the title just
  // loaded.
  SendMessageA(window, RECORDTREEM_SELCHANGED, 0, 0);
}

// A catalogue needs a title before the wizard goes on, so Next follows whether the field has text.
// The title's EN_CHANGE brings control here after every edit.
void Refresh(HWND window) {
  EnableWindow(GetDlgItem(window, IDC_NEXT), GetWindowTextLengthW(GetDlgItem(window, IDC_TITLE)) > 0);
  ShowPropertiesPart(window);
}

// Returns null, with nothing changed, if the record cannot be made. The record has to be in the
// list before the grid is refilled, and the grid refilled with it selected before editing begins,
// because the grid learns of the new row only from the refill.
RecordNode* AddProperty(HWND window, uint32_t flags) {
  RecordNode* property = NewCatalogueItem(flags | RECORD_HASMENU, "");
  if (!property) return nullptr;
  // Ends at the last record, or stays null for an empty list.
  RecordNode* last = Properties();
  while (last && last->next) last = last->next;
  AppendToLinkedList(&Properties(), nullptr, property, last);
  MarkModified();
  FillGrid(window, property);
  SendMessageA(Grid(window), PROPERTYM_BEGINEDIT, 0, 0);
  return property;
}

void DeleteProperty(HWND window) {
  RecordNode* selected = GetSelectedListRecord(Grid(window));
  if (!selected) return;
  DeleteFromLinkedList(&Properties(), selected, selected, 0);
  MarkModified();
  // Refilled at once, so that no row goes on referring to the record just removed.
  FillGrid(window, nullptr);
}

// The grid keeps no texts or flags of its own for the page: it asks for them through these
// notifications and reports edits the same way, each time with the record in lParam. The result
// matters for the label edits, where nonzero from the begin notification forbids the edit and
// nonzero from the end one accepts the text.
LRESULT OnGridNotify(NMLVDISPINFOA* info) {  // ansi: property grid
  auto* record = reinterpret_cast<RecordNode*>(info->item.lParam);
  if (!record) return 0;
  auto* item = RecordData<CatalogueItemData>(record);
  switch (info->hdr.code) {
    case LVN_GETDISPINFOA:  // ansi: property grid
      if (info->item.mask & LVIF_STATE) {
        // Here the state travels both ways. The grid passes in the check box as it stands, and the
        // record takes over that one bit if it differs: with the flag set and a state of 0, the
        // flag is cleared and the catalogue marked modified. An equal bit changes nothing, so
        // plain drawing does not count as an edit.
        const uint32_t checked = info->item.state & ITEM_AUTHOR_PROPERTY;
        if ((record->flags & ITEM_AUTHOR_PROPERTY) != checked) {
          record->flags = (record->flags & ~ITEM_AUTHOR_PROPERTY) | checked;
          MarkModified();
        }
      }
      // Points the grid at the record's own field instead of copying into its buffer. Column 0 is
      // the name, and the value is kept in href.
      if ((info->item.mask & LVIF_TEXT) && info->item.pszText)
        info->item.pszText = info->item.iSubItem == 0 ? item->name : item->href;
      info->item.state = record->flags;
      return 0;
    case LVN_BEGINLABELEDITA:  // ansi: property grid
      info->item.state = record->flags;
      // Editor sets values; the names are Developer's.
      return State().editing && info->item.iSubItem == 0;
    case LVN_ENDLABELEDITA:  // ansi: property grid
      // A null text means that the edit was cancelled, so the old one stays.
      if (!info->item.pszText || info->item.iSubItem < 0) return 0;
      // lstrcpynA cuts a long text to the field and ends it with a zero.
      if (info->item.iSubItem == 0) lstrcpynA(item->name, info->item.pszText, sizeof item->name);
      else lstrcpynA(item->href, info->item.pszText, sizeof item->href);
      MarkModified();
      return 1;
    default:
      return 0;
  }
}

void ShowPropertyMenu(HWND window, POINT at) {
  // The handle owns the whole menu, submenu included, and frees it on return. That is soon enough
  // because TrackPopupMenu returns only when the menu has closed, and the chosen command reaches
  // the page as a WM_COMMAND with just its id.
  const tsl::MenuHandle menus(LoadMenuA(State().instance, MAKEINTRESOURCEA(IDM_DESIGNER_CONTEXT)));
  TrackPopupMenu(GetSubMenu(menus.get(), DESIGNER_MENU_PROPERTY), TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
}

// Right clicks reach the grid, not the page: its parent hears of them here.
LRESULT CALLBACK GridSubclass(HWND grid, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  // Only Developer gets the menu, since it adds and deletes properties; in Editor the click goes
  // on to the grid's own handling.
  if (message == WM_RBUTTONDOWN && !State().editing) {
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // The mouse message counts from the grid's corner, while the menu wants screen coordinates.
    ClientToScreen(grid, &at);
    ShowPropertyMenu(GetParent(grid), at);
    return 0;
  }
  return DefSubclassProc(grid, message, wParam, lParam);
}

}  // namespace

INT_PTR CALLBACK PropertiesPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // The procedure and the id 1 together identify the subclass, so WM_DESTROY must remove it
      // with the same pair.
      SetWindowSubclass(Grid(window), GridSubclass, 1, 0);
      return 0;
    case WM_SHOWWINDOW:
      if (wParam) Start(window);
      return 0;
    case WM_DESTROY:
      RemoveWindowSubclass(Grid(window), GridSubclass, 1);
      return 0;
    case RECORDTREEM_SELCHANGED:
      Refresh(window);
      return 0;
    case PAGEM_SKIP:
      return 0;
    case PAGEM_PROMPTFORCONTROL:
      // The title's prompt is edited in the label dialog, the other two in the item dialog. The
      // answer 0 for any other control makes EditControlPrompt stop.
      if (wParam == IDC_PROMPT_TITLE) return IDC_PROMPT_TITLE | kPromptLabelDialog;
      return wParam == IDC_PROMPT_PROPERTIES || wParam == IDC_PROMPT_PROPERTIES_NEXT ? wParam : 0;
    case CATM_SETPROPERTIES:
      FillGrid(window, nullptr);
      return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->idFrom != IDC_PROPERTIES) return 0;
      return OnGridNotify(reinterpret_cast<NMLVDISPINFOA*>(header));  // ansi: property grid
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_TITLE:
          if (HIWORD(wParam) == EN_CHANGE) {
            StorePromptValue(window, IDC_PROMPT_TITLE, GetDlgItem(window, IDC_TITLE));
            Refresh(window);
          }
          return 1;
        case IDOK:
        case IDC_NEXT:
          // Tested again here because Enter arrives as IDOK and does not depend on the Next button
          // being enabled.
          if (GetWindowTextLengthW(GetDlgItem(window, IDC_TITLE)) > 0) NextWizardPage(window);
          return 1;
        // All three kinds start out as properties that authors may set; the file and meta kinds
        // add one flag each. The check box in the grid can take the author flag away later.
        case IDM_PROPERTY_TEXT:
          AddProperty(window, ITEM_AUTHOR_PROPERTY);
          return 1;
        case IDM_PROPERTY_FILE:
          AddProperty(window, ITEM_AUTHOR_PROPERTY | ITEM_FILE_PROPERTY);
          return 1;
        case IDM_PROPERTY_META:
          AddProperty(window, ITEM_AUTHOR_PROPERTY | ITEM_META_PROPERTY);
          return 1;
        case IDM_PROPERTY_DELETE:
          DeleteProperty(window);
          return 1;
        default:
          return 0;
      }
    default:
      return 0;
  }
}

}  // namespace designer
