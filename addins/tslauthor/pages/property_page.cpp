// Page 219, the properties wizard's only page: one property of the
// document's project, handed to Word to insert.
#include <windows.h>
#include <commctrl.h>

#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/wizard/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/wizard/page_procedure.h"
#include "addins/tslauthor/project/project_model.h"
#include "common/controls/property_grid.h"
#include "common/resource_ids.h"
#include "winlib/catalogue/catalogue_file.h"

namespace author {

namespace {

HWND Grid(HWND frame) { return GetDlgItem(frame, IDC_AUTHOR_PROPERTY_GRID); }

void Refresh(HWND frame) { EnableFrameButton(frame, IDC_AUTHOR_FINISH, GetSelectedListRecord(Grid(frame)) != nullptr); }

void Open(HWND frame, AuthorState& state) {
  state.helpContext = 3010;
  EnableFrameButton(frame, IDC_AUTHOR_NEXT, false);
  const CatalogueTree* tree = state.selectedProject ? EntryOf(state.selectedProject)->catalogue : nullptr;
  RefillRecordListBox(Grid(frame), tree ? tree->lists[CATALOGUE_PROPERTIES] : nullptr, nullptr);
  SetStep(frame, IDS_STEP_CATALOG_START);
  Refresh(frame);
}

LRESULT OnGridNotify(HWND frame, NMLVDISPINFOA* info) {  // ansi: property grid
  auto* record = reinterpret_cast<RecordNode*>(info->item.lParam);
  switch (info->hdr.code) {
    case LVN_GETDISPINFOA:  // ansi: property grid
      if (!record) return 0;
      if ((info->item.mask & LVIF_TEXT) && info->item.pszText)
        info->item.pszText = info->item.iSubItem == 0 ? ItemOf(record)->name : ItemOf(record)->href;
      info->item.state = record->flags & ITEM_FILE_PROPERTY;
      return 0;
    case LVN_BEGINLABELEDITA:  // ansi: property grid
      return 1;                // shown to be chosen, not edited
    case LVN_ITEMCHANGED:
      Refresh(frame);
      SetStep(frame, IDS_STEP_PROPERTY_SELECT);
      return 0;
    default:
      return 0;
  }
}

void Finish(HWND frame, AuthorState& state) {
  RecordNode* property = GetSelectedListRecord(Grid(frame));
  if (!property) return;
  RecordNode* item = NewCatalogueItem(property->flags & ITEM_FILE_PROPERTY, ItemOf(property)->name);
  if (!item) return;
  lstrcpynA(ItemOf(item)->href, ItemOf(property)->href, sizeof(CatalogueItemData::href));
  DeleteAllFromLinkedList(&state.contentItems);
  AppendToLinkedList(&state.contentItems, nullptr, item, nullptr);
  EndAuthorWizard(state, AREQ_INSERTPROPERTY);
}

// Finish holding the focus is the last step; leaving it, the step is the
// grid's while a property is chosen, else the start.
void FinishFocus(HWND frame, AuthorState&, bool gained) {
  if (gained) SetStep(frame, IDS_STEP_PROPERTY_DONE);
  else SetStep(frame, GetSelectedListRecord(Grid(frame)) ? IDS_STEP_PROPERTY_SELECT : IDS_STEP_CATALOG_START);
}

// The grid's step while it has the focus or a choice; the grid losing the
// focus leaves the step to where the focus went (Finish has its own).
BOOL Command(HWND frame, AuthorState&, int id, int code) {
  if (id != IDC_AUTHOR_PROPERTY_GRID) return FALSE;
  if (code == LBN_KILLFOCUS) return TRUE;
  Refresh(frame);
  if (code == LBN_SETFOCUS || GetSelectedListRecord(Grid(frame))) SetStep(frame, IDS_STEP_PROPERTY_SELECT);
  return TRUE;
}

INT_PTR Notify(HWND frame, AuthorState&, NMHDR* header) {
  if (header->idFrom != IDC_AUTHOR_PROPERTY_GRID) return 0;
  return OnGridNotify(frame, reinterpret_cast<NMLVDISPINFOA*>(header));  // ansi: property grid
}

}  // namespace

INT_PTR CALLBACK PropertyPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers page = {
      .open = Open, .finish = Finish, .finishFocus = FinishFocus, .command = Command, .notify = Notify};
  return RunAuthorPage(page, frame, message, wParam, lParam);
}

}  // namespace author
