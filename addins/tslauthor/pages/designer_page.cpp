// Page 218 "Designer properties": the properties of the catalogue open in
// the designer or of a company catalogue file, edited in a grid; Finish
// inserts the selected property into the document (request 11).
#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>

#include <string>

#include "common/dialogs/list_text.h"
#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/project/designer_handoff.h"
#include "addins/tslauthor/pages/designer_page.h"
#include "addins/tslauthor/links/link_resource.h"
#include "addins/tslauthor/wizard/page_helpers.h"
#include "addins/tslauthor/wizard/page_procedure.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "common/controls/property_grid.h"
#include "common/resource_ids.h"
#include "common/settings/runtime_files.h"
#include "common/settings/settings.h"
#include "common/win/handles.h"

namespace author {

namespace {

// The page's catalogues, the one shown and whether it changed since shown.
struct DesignerPage {
  // Owns the list: FreeDesignerEntries releases it, and shown points into it, so both are reset
  // together.
  RecordNode* entries = nullptr;
  // Null until a catalogue is chosen in the combo box.
  RecordNode* shown = nullptr;
  bool changed = false;
};
// One instance serves the whole process, so the page can be open only once at a time. OnOpen and
// OnClose both free the entries and reset it.
DesignerPage g_page;

HWND Grid(HWND frame) { return GetDlgItem(frame, IDC_DESIGNER_GRID); }

// Returns a reference to the list head inside the catalogue, so adding or deleting the first
// property updates the catalogue itself. It checks no pointer: call it only when Loaded() is true.
RecordNode*& Properties() { return EntryOf(g_page.shown)->catalogue->lists[CATALOGUE_PROPERTIES]; }
// An entry can be shown without a catalogue, when its file could not be read.
bool Loaded() { return g_page.shown && EntryOf(g_page.shown)->catalogue; }

void UpdateFinish(HWND frame) {
  EnableWindow(GetDlgItem(frame, IDC_AUTHOR_FINISH), Loaded() && GetSelectedListRecord(Grid(frame)) != nullptr);
}

// Keeps the changed properties in their catalogue (or hands them to the
// designer). False when they could not be kept (said so): they stay
// changed.
[[nodiscard]] bool SaveChanges(HWND frame) {
  if (!g_page.changed || !Loaded()) return true;
  CatalogueTree* tree = EntryOf(g_page.shown)->catalogue;
  const char* path = EntryOf(g_page.shown)->path;
  // An empty path marks the catalogue that goes back to the designer rather than to a file. If
  // only part of its properties came, they are not handed back, since the list would be
  // incomplete.
  if (!path[0] && (g_page.shown->flags & ENTRY_PARTIAL)) {
    ShowAuthorMessage(frame, IDS_DESIGNER_PARTIAL, 0, MB_OK | MB_ICONERROR);
    return false;
  }
  UINT reason = 0;
  if (path[0] ? !SaveCatalogueFile(frame, Instance(), tree, path) : !WriteDesignerProperties(tree, &reason)) {
    // Only the designer route leaves a reason to show here; SaveCatalogueFile is given the frame
    // instead.
    if (!path[0]) ShowAuthorMessage(frame, reason, 0, MB_OK | MB_ICONERROR);
    return false;
  }
  // Cleared only after a successful save, so after a failure the next call tries again.
  g_page.changed = false;
  return true;
}

void ShowInCombo(HWND frame, const RecordNode* entry) {
  HWND combo = GetDlgItem(frame, IDC_DESIGNER_CATALOGUES);
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT at = 0; at < count; ++at) {
    // Entries are matched by the record pointer in the item data, not by name. CB_SETCURSEL sends
    // no CBN_SELCHANGE, so restoring the selection does not run ChooseCatalogue again.
    if (reinterpret_cast<const RecordNode*>(SendMessageA(combo, CB_GETITEMDATA, at, 0)) == entry) {
      SendMessageA(combo, CB_SETCURSEL, at, 0);
      return;
    }
  }
}

void FillGrid(HWND frame, RecordNode* select) {
  // Without a loaded catalogue the grid is emptied. Finish is updated afterwards because it
  // depends on the selection the refill leaves.
  RefillRecordListBox(Grid(frame), Loaded() ? Properties() : nullptr, select);
  UpdateFinish(frame);
}

void ChooseCatalogue(HWND frame) {
  HWND combo = GetDlgItem(frame, IDC_DESIGNER_CATALOGUES);
  const LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  auto* entry = index < 0 ? nullptr : reinterpret_cast<RecordNode*>(SendMessageA(combo, CB_GETITEMDATA, index, 0));
  // Choosing the catalogue already shown neither saves nor reloads it.
  if (entry == g_page.shown) return;
  // Must come before shown is reassigned, because SaveChanges writes the catalogue shown points
  // to.
  if (!SaveChanges(frame)) {
    // The changes of the catalogue shown stay with it.
    ShowInCombo(frame, g_page.shown);
    return;
  }
  g_page.shown = entry;
  // What came is shown; that it is not all is said before the author edits.
  if (entry && (entry->flags & ENTRY_PARTIAL)) ShowAuthorMessage(frame, IDS_DESIGNER_PARTIAL, 0, MB_OK | MB_ICONWARNING);
  // A file is read when first chosen, and the tree then stays with its entry, edits included.
  // After a failed read the catalogue stays null, so choosing the entry again later makes another
  // attempt.
  if (entry && !EntryOf(entry)->catalogue && EntryOf(entry)->path[0]) {
    CatalogueTree* tree = nullptr;
    // A file that cannot be read shows no properties.
    if (ReadCatalogueFile(frame, Instance(), &tree, EntryOf(entry)->path)) EntryOf(entry)->catalogue = tree;
    else if (tree) FreeCatalogueTree(&tree);
  }
  FillGrid(frame, nullptr);
}

void OnOpen(HWND frame, AuthorState& state) {
  state.helpContext = 3200;
  SetStep(frame, IDS_STEP_DESIGNER_CATALOG);
  EnableWindow(GetDlgItem(frame, IDC_AUTHOR_NEXT), FALSE);
  // Frees what an earlier opening may have left; the reset on the next line would drop the only
  // pointer to it.
  FreeDesignerEntries(&g_page.entries);
  g_page = DesignerPage{};
  g_page.entries = ReadDesignerProperties();
  HWND combo = GetDlgItem(frame, IDC_DESIGNER_CATALOGUES);
  for (RecordNode* entry = g_page.entries; entry; entry = entry->next) {
    // The returned index is used for the item data, since a sorted combo box may insert the name
    // elsewhere than at the end. A negative index is an error and gets no data.
    const LRESULT at = tsl::AddComboText(combo, EntryOf(entry)->name);
    if (at >= 0) SendMessageA(combo, CB_SETITEMDATA, at, reinterpret_cast<LPARAM>(entry));
  }
  SendMessageA(Grid(frame), LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(state.checkImages.get()));
  // No catalogue is chosen yet, so Finish starts disabled and stays so until a property is
  // selected.
  UpdateFinish(frame);
  SetFocus(combo);
}

void OnClose(HWND frame) {
  // The page goes either way; changes that could not be kept were said so.
  if (!SaveChanges(frame)) DebugTraceLine("TslAuthor: ", "property changes not kept", nullptr);
  // Comes after the save, which still reads the catalogue through these entries.
  FreeDesignerEntries(&g_page.entries);
  g_page = DesignerPage{};
}

void AddProperty(HWND frame, uint32_t flags) {
  if (!Loaded()) return;
  RecordNode* property = NewCatalogueItem(flags, "");
  if (!property) return;
  // Finds the tail so that the new property goes last; for an empty list it stays null.
  RecordNode* last = Properties();
  while (last && last->next) last = last->next;
  AppendToLinkedList(&Properties(), nullptr, property, last);
  g_page.changed = true;
  // The new row has to be in the grid, and selected, before editing is asked for.
  FillGrid(frame, property);
  SendMessageA(Grid(frame), PROPERTYM_BEGINEDIT, 0, 0);
  // Set last, because grid notifications other than losing the focus make OnCommand show another
  // step.
  SetStep(frame, IDS_STEP_DESIGNER_ADD);
}

void DeleteProperty(HWND frame) {
  RecordNode* selected = Loaded() ? GetSelectedListRecord(Grid(frame)) : nullptr;
  if (!selected) return;
  DeleteFromLinkedList(&Properties(), selected, selected, 0);
  g_page.changed = true;
  // Refilled at once, because the grid's rows carry pointers to the records and one of them is now
  // gone.
  FillGrid(frame, nullptr);
}

void OnFinish(HWND frame, AuthorState& state) {
  RecordNode* property = Loaded() ? GetSelectedListRecord(Grid(frame)) : nullptr;
  // Pending edits are kept before anything is inserted; if that fails, the wizard stays open on
  // this page.
  if (!property || !SaveChanges(frame)) return;
  const CatalogueItemData* data = ItemOf(property);
  std::string value = data->href;
  const bool file = property->flags & ITEM_FILE_PROPERTY;
  // A file property with no path, or with one that does not exist, is inserted with the
  // placeholder from the company content folder. Only this copy of the value changes; the property
  // keeps its own.
  if (file && (value.empty() || !FileExists(value))) value = OptionFolder(tsl::runtime::kCompanyContent) + "\\" + tsl::runtime::kPlaceholder;
  // The document gets a record of its own, because the page's entries are freed on closing. Of the
  // flags only ITEM_FILE_PROPERTY is carried over.
  RecordNode* item = NewCatalogueItem(property->flags & ITEM_FILE_PROPERTY, data->name);
  if (!item) return;
  lstrcpynA(ItemOf(item)->href, value.c_str(), sizeof(CatalogueItemData::href));
  RecordNode* last = state.contentItems;
  while (last && last->next) last = last->next;
  // Appended behind whatever the list already holds; it is not emptied here.
  AppendToLinkedList(&state.contentItems, nullptr, item, last);
  EndAuthorWizard(state, AREQ_INSERTPROPERTY);
}

LRESULT OnGridNotify(HWND frame, NMLVDISPINFOA* info) {  // ansi: property grid
  auto* record = reinterpret_cast<RecordNode*>(info->item.lParam);
  if (!record) return 0;
  CatalogueItemData* item = ItemOf(record);
  switch (info->hdr.code) {
    case LVN_GETDISPINFOA:  // ansi: property grid
      if (info->item.mask & LVIF_STATE) {
        const uint32_t checked = info->item.state & ITEM_AUTHOR_PROPERTY;
        // The grid reports the check box through the state bits. Only a real difference counts as
        // a change, so a request that merely displays the row does not cause a save.
        if ((record->flags & ITEM_AUTHOR_PROPERTY) != checked) {
          record->flags = (record->flags & ~ITEM_AUTHOR_PROPERTY) | checked;
          g_page.changed = true;
        }
      }
      ShowPropertyRow(info, record);
      return 0;
    case LVN_BEGINLABELEDITA:  // ansi: property grid
      // Passes the record's flags to the grid as the edit begins; returning 0 lets the edit go
      // ahead, as usual for a list view.
      info->item.state = record->flags;
      return 0;
    case LVN_ENDLABELEDITA:  // ansi: property grid
      // Null text means the edit was cancelled, and the property stays as it was.
      if (!info->item.pszText || info->item.iSubItem < 0) return 0;
      // Column 0 is the name and any other column the value; both are cut to the size of their
      // field.
      if (info->item.iSubItem == 0) lstrcpynA(item->name, info->item.pszText, sizeof item->name);
      else lstrcpynA(item->href, info->item.pszText, sizeof item->href);
      g_page.changed = true;
      SetStep(frame, IDS_STEP_DESIGNER_SELECT);
      return 1;
    default:
      return 0;
  }
}

// Right clicks reach the grid, not the frame: its menu opens from here.
LRESULT CALLBACK GridSubclass(HWND grid, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_RBUTTONDOWN) {
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // The message gives client coordinates, while TrackPopupMenu wants screen coordinates.
    ClientToScreen(grid, &at);
    if (const tsl::MenuHandle menus{LoadMenuA(Instance(), MAKEINTRESOURCEA(IDR_AUTHOR_HELP_MENU))}) {
      // The grid's parent owns the menu, so the chosen command arrives in OnCommand. The menu
      // handle is released when the block ends.
      TrackPopupMenu(GetSubMenu(menus.get(), AUTHOR_MENU_PROPERTY), TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0,
                     GetParent(grid), nullptr);
    }
    // The click is not passed on, so the list does not move its selection to the row under the
    // pointer; Delete applies to the row selected before.
    return 0;
  }
  return DefSubclassProc(grid, message, wParam, lParam);
}

BOOL OnCommand(HWND frame, AuthorState&, int id, int code) {
  switch (id) {
    case IDC_DESIGNER_CATALOGUES:
      if (code == CBN_SELCHANGE) ChooseCatalogue(frame);
      if (code == CBN_SETFOCUS) SetStep(frame, IDS_STEP_DESIGNER_CATALOG);
      return TRUE;
    case IDC_DESIGNER_GRID:
      // The grid losing the focus leaves the step to where the focus went.
      if (code == LBN_KILLFOCUS) return TRUE;
      UpdateFinish(frame);
      SetStep(frame, IDS_STEP_DESIGNER_PRESENT);
      return TRUE;
    case IDM_DESIGNER_NEW_EDIT:
      // Both kinds of new property start with the author flag set; the file kind adds
      // ITEM_FILE_PROPERTY, which OnFinish tests.
      AddProperty(frame, ITEM_AUTHOR_PROPERTY);
      return TRUE;
    case IDM_DESIGNER_NEW_FILE:
      AddProperty(frame, ITEM_AUTHOR_PROPERTY | ITEM_FILE_PROPERTY);
      return TRUE;
    case IDM_DESIGNER_DELETE:
      DeleteProperty(frame);
      return TRUE;
    default:
      return FALSE;
  }
}

void OnFinishFocus(HWND frame, AuthorState&, bool gained) {
  SetStep(frame, gained ? IDS_STEP_DESIGNER_DONE : IDS_STEP_DESIGNER_PRESENT);
}

INT_PTR OnNotify(HWND frame, AuthorState&, NMHDR* header) {
  if (header->idFrom != IDC_DESIGNER_GRID) return 0;
  return OnGridNotify(frame, reinterpret_cast<NMLVDISPINFOA*>(header));  // ansi: property grid
}

void OnShow(HWND frame, AuthorState& state) {
  SetWindowSubclass(Grid(frame), GridSubclass, 1, 0);
  OnOpen(frame, state);
}

void OnHide(HWND frame, AuthorState&) {
  // The procedure and the id 1 must be the same pair as in OnShow, or the subclass would stay on
  // the grid.
  RemoveWindowSubclass(Grid(frame), GridSubclass, 1);
  OnClose(frame);
}

}  // namespace

INT_PTR CALLBACK DesignerPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers page = {.open = OnShow,
                                    .close = OnHide,
                                    .finish = OnFinish,
                                    .finishFocus = OnFinishFocus,
                                    .command = OnCommand,
                                    .notify = OnNotify};
  return RunAuthorPage(page, frame, message, wParam, lParam);
}

}  // namespace author
