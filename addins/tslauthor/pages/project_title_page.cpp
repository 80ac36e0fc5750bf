// Page 202 of the project wizard: the new project's title and the values
// of its properties.
#include <windows.h>
#include <commctrl.h>

#include "common/dialogs/window_text.h"
#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/wizard/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/wizard/page_procedure.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "common/controls/property_grid.h"
#include "common/resource_ids.h"
#include "winlib/catalogue/catalogue_file.h"

namespace author {

namespace {

CatalogueTree* TreeOf(AuthorState& state) { return state.newRecord ? EntryOf(state.newRecord)->catalogue : nullptr; }

// Content the author did not check is left out of documents unless a
// section takes it by force.
void MarkUncheckedContent(RecordNode* first) {
  for (RecordNode* item = first; item; item = item->next) {
    if (item->flags & RECORD_CHECKED) item->flags &= ~ITEM_FORCED_ONLY;
    else item->flags |= ITEM_FORCED_ONLY;
    MarkUncheckedContent(item->child);
  }
}

void Open(HWND frame, AuthorState& state) {
  state.helpContext = 3104;
  SetStep(frame, IDS_STEP_PROJECT_TITLE);
  EnableFrameButton(frame, IDC_AUTHOR_NEXT, false);
  CatalogueTree* tree = TreeOf(state);
  if (!tree) return;
  for (RecordNode* section = tree->lists[CATALOGUE_CONTENT]; section; section = section->next)
    MarkUncheckedContent(section->child);
  HWND title = GetDlgItem(frame, IDC_PROJECT_TITLE_EDIT);
  SendMessageA(title, EM_LIMITTEXT, 260, 0);
  tsl::SetWindowTextUtf8(title, EntryOf(state.newRecord)->name);
  // The page may open with a title already there (the catalogue's name).
  NextWhileFilled(frame, IDC_PROJECT_TITLE_EDIT);
  RefillRecordListBox(GetDlgItem(frame, IDC_PROJECT_PROPERTIES), tree->lists[CATALOGUE_PROPERTIES], nullptr);
  SendMessageA(title, EM_SETSEL, 0, -1);
  SetFocus(title);
}

LRESULT OnGridNotify(NMLVDISPINFOA* info) {  // ansi: property grid
  auto* record = reinterpret_cast<RecordNode*>(info->item.lParam);
  if (!record) return 0;
  CatalogueItemData* item = ItemOf(record);
  switch (info->hdr.code) {
    case LVN_GETDISPINFOA:  // ansi: property grid
      ShowPropertyRow(info, record);
      return 0;
    case LVN_BEGINLABELEDITA:  // ansi: property grid
      info->item.state = record->flags;
      return info->item.iSubItem == 0;  // names are the catalogue's
    case LVN_ENDLABELEDITA:             // ansi: property grid
      if (!info->item.pszText || info->item.iSubItem != 1) return 0;
      lstrcpynA(item->href, info->item.pszText, sizeof item->href);
      return 1;
    default:
      return 0;
  }
}

void GoOn(HWND frame, AuthorState& state) {
  if (!state.newRecord) return;
  const std::string title = ItemText(frame, IDC_PROJECT_TITLE_EDIT);
  if (title.empty()) return;
  if (!IsUsableTitle(title)) {
    ShowAuthorMessage(frame, IDS_AUTHOR_BAD_TITLE, 0, MB_OK | MB_ICONERROR);
    return;
  }
  // Cut, the title would name another project than the one the author gave.
  if (!ProjectNameFitsOrSay(frame, title)) return;
  lstrcpynA(EntryOf(state.newRecord)->name, title.c_str(), sizeof(CatalogueEntryData::name));  // measured above
  LeadToFinish(frame, state, 3109, IDS_PROJECT_FINISH_CREATE, title, IDD_PROJECT_TITLE, IDS_STEP_PROJECT_DONE);
}

void Back(HWND frame, AuthorState& state) { DropNewRecord(frame, state, IDD_PROJECT_START); }

BOOL Command(HWND frame, AuthorState&, int id, int code) {
  if (id != IDC_PROJECT_TITLE_EDIT) return FALSE;
  if (code == EN_CHANGE) NextWhileFilled(frame, IDC_PROJECT_TITLE_EDIT);
  return TRUE;
}

INT_PTR Notify(HWND, AuthorState&, NMHDR* header) {
  if (header->idFrom != IDC_PROJECT_PROPERTIES) return 0;
  return OnGridNotify(reinterpret_cast<NMLVDISPINFOA*>(header));  // ansi: property grid
}

}  // namespace

INT_PTR CALLBACK ProjectTitlePageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers page = {.open = Open, .next = GoOn, .back = Back, .command = Command, .notify = Notify};
  return RunAuthorPage(page, frame, message, wParam, lParam);
}

}  // namespace author
