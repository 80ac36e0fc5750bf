// Page 205, the content wizard's only page: catalogue content of the
// document's project, one tab per content section, checked for insertion.
#include <windows.h>
#include <commctrl.h>

#include "common/dialogs/window_text.h"
#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/wizard/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/project/content_collection.h"
#include "addins/tslauthor/wizard/page_procedure.h"
#include "addins/tslauthor/wizard/preview_window.h"
#include "addins/tslauthor/project/project_model.h"
#include "common/controls/wizard_chart.h"
#include "common/resource_ids.h"
#include "common/text/string_resource.h"
#include "winlib/record_tree.h"

namespace author {

namespace {

// Shows one section of catalogue content at a time in a checkable tree and hands the checked items
// on for insertion. ShowTab sets state.section, and the fill, check, default and collect steps
// work on it, so a tab has to be shown first; Open does this with tab 0. Command routes tree
// notifications to Selected and Toggled, which change flags on the records and refill the tree
// from them. Finish saves a loaded project, collects the checked items of the current section and
// ends the wizard with the insert request.
HWND Tree(HWND frame) { return GetDlgItem(frame, IDC_AUTHOR_CONTENT_TREE); }

// Without a selection this is an empty string, not null, so TogglePreview gets a string either
// way.
const char* ChosenPicture(HWND frame) {
  RecordNode* item = GetSelectedRecord(Tree(frame));
  return item ? ItemOf(item)->image : "";
}

// Walks siblings in the loop and children by recursion; a null list ends it. Part-checks go too,
// or a parent would still look partly checked above cleared children.
void ClearChecks(RecordNode* first) {
  for (RecordNode* item = first; item; item = item->next) {
    item->flags &= ~(RECORD_CHECKED | RECORD_PARTCHECKED);
    ClearChecks(item->child);
  }
}

void Fill(HWND frame, AuthorState& state) {
  // The marks are set before the refill, so the tree is built from records that already carry
  // them.
  MarkLockedRecords(state.section, 0, 0);
  RefillRecordTree(Tree(frame), state.section);
}

// An item of a kind (style, picture, third kind) is the only checked one
// of its section.
void KeepOnlyChecked(RecordNode* first, RecordNode* keep) {
  for (RecordNode* item = first; item; item = item->next) {
    // The kept item is skipped, not checked: Selected sets its flag itself, and Toggled calls only
    // when the flag is already set.
    if (item != keep) item->flags &= ~RECORD_CHECKED;
    KeepOnlyChecked(item->child, keep);
  }
}

void ShowTab(HWND frame, AuthorState& state, int tab) {
  HWND button = GetDlgItem(frame, IDC_AUTHOR_CONTENT_DEFAULT);
  // Only tabs 1 to 3 have a default; on tab 0 and from tab 4 on the button is hidden.
  ShowWindow(button, tab >= 1 && tab <= 3 ? SW_SHOW : SW_HIDE);
  if (tab >= 1 && tab <= 3) {
    char text[128] = "";
    // The three strings need consecutive ids in tab order: tab 2 loads IDS_AUTHOR_DEFAULT_TAB_1 +
    // 1.
    LoadStringUtf8(Instance(), IDS_AUTHOR_DEFAULT_TAB_1 + (tab - 1), text, sizeof(text));
    tsl::SetWindowTextUtf8(button, text);
  }
  // The section constants must follow the tab order too, with SECTION_GALLERY for tab 0.
  state.section = FindContentSection(state, SECTION_GALLERY + tab);
  // Checks do not outlast a change of tab: coming back to a section starts it unchecked.
  ClearChecks(state.section);
  Fill(frame, state);
  CheckDlgButton(frame, IDC_AUTHOR_CONTENT_DEFAULT, BST_UNCHECKED);
  EnableWindow(button, FALSE);
}

void Selected(HWND frame, AuthorState& state) {
  RecordNode* item = GetSelectedRecord(Tree(frame));
  HWND chart = GetDlgItem(frame, IDC_AUTHOR_WIZARD_CHART);
  EnableWindow(GetDlgItem(frame, IDC_AUTHOR_CONTENT_DEFAULT), item != nullptr);
  if (!item) {
    SendMessageA(chart, WIZARDM_SETPICTURE, 0, 0);
    ShowPreviewPicture("");
    SetStep(frame, IDS_STEP_AUTHOR_START);
    CheckDlgButton(frame, IDC_AUTHOR_CONTENT_DEFAULT, BST_UNCHECKED);
    return;
  }
  SendMessageA(chart, WIZARDM_SETPICTURE, 0, reinterpret_cast<LPARAM>(ItemOf(item)->image));
  ShowPreviewPicture(ItemOf(item)->image);
  SetStep(frame, IDS_STEP_CONTENT_CHECK);
  CheckDlgButton(frame, IDC_AUTHOR_CONTENT_DEFAULT, (item->flags & ITEM_DEFAULT) ? BST_CHECKED : BST_UNCHECKED);
  // Selecting an item of a kind also checks it. The flag is set before the refill, so a further
  // selection notice for the same item finds it checked and stops here.
  if ((item->flags & ITEM_GALLERY_KIND_BITS) && !(item->flags & RECORD_CHECKED)) {
    KeepOnlyChecked(state.section, item);
    item->flags |= RECORD_CHECKED;
    Fill(frame, state);
  }
}

void Toggled(HWND frame, AuthorState& state) {
  RecordNode* item = GetSelectedRecord(Tree(frame));
  if (item && (item->flags & ITEM_GALLERY_KIND_BITS) && (item->flags & RECORD_CHECKED)) KeepOnlyChecked(state.section, item);
  Fill(frame, state);
}

void MakeDefault(HWND frame, AuthorState& state) {
  RecordNode* item = GetSelectedRecord(Tree(frame));
  if (!item) return;
  // The default is so far only a flag on the record; Finish writes it to the project. Clicking
  // again does not take it back, since the box is set to checked each time.
  for (RecordNode* other = state.section; other; other = other->next) other->flags &= ~ITEM_DEFAULT;
  item->flags |= ITEM_DEFAULT;
  CheckDlgButton(frame, IDC_AUTHOR_CONTENT_DEFAULT, BST_CHECKED);
}

void Open(HWND frame, AuthorState& state) {
  state.helpContext = 3002;
  SetStep(frame, IDS_STEP_AUTHOR_START);
  PrepareRecordTree(Tree(frame), state, true);
  ShowTab(frame, state, 0);
}

void Finish(HWND, AuthorState& state) {
  // The author's choice of defaults is kept in the project; a project that
  // could not be read holds none and is never written. A failed save was
  // shown: the page stays for another try or Cancel.
  RecordNode* project = state.selectedProject;
  if (IsLoaded(project) && !SaveCatalogueProject(state.wizard, project)) return;
  // Empties the list first, so items collected earlier are not inserted again.
  DeleteAllFromLinkedList(&state.contentItems);
  CollectCheckedContent(state, state.section, false);
  EndAuthorWizard(state, AREQ_INSERTCONTENT);
}

// Finish holding the focus is the step of inserting; leaving it goes back
// to choosing.
void FinishFocus(HWND frame, AuthorState&, bool gained) {
  SetStep(frame, gained ? IDS_STEP_AUTHOR_DONE : IDS_STEP_CONTENT_CHECK);
}

void Close(HWND, AuthorState&) { ClosePreview(); }

BOOL Command(HWND frame, AuthorState& state, int id, int code) {
  switch (id) {
    case IDC_AUTHOR_CONTENT_TABS:
      // For the tabs, code carries the index of the tab chosen, not a notification code.
      ShowTab(frame, state, code);
      return TRUE;
    case IDC_AUTHOR_CONTENT_TREE:
      if (code == RECORDTREEN_SELCHANGED) Selected(frame, state);
      if (code == RECORDTREEN_CHECKCHANGED) Toggled(frame, state);
      // A double click only opens the preview; the preview button also closes it.
      if (code == RECORDTREEN_DBLCLK && !IsPreviewOpen()) TogglePreview(frame, ChosenPicture(frame));
      return TRUE;
    case IDC_AUTHOR_CONTENT_PREVIEW:
      TogglePreview(frame, ChosenPicture(frame));
      return TRUE;
    case IDC_AUTHOR_CONTENT_DEFAULT:
      if (code == BN_CLICKED) MakeDefault(frame, state);
      return TRUE;
    default:
      return FALSE;
  }
}

// Gives the address of state.section itself, so what is read through it is the section of the
// current tab.
RecordNode** Section(AuthorState& state) { return state.section ? &state.section : nullptr; }

}  // namespace

INT_PTR CALLBACK ContentPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers page = {.open = Open,
                                    .close = Close,
                                    .finish = Finish,
                                    .finishFocus = FinishFocus,
                                    .command = Command,
                                    .tree = IDC_AUTHOR_CONTENT_TREE,
                                    .records = Section};
  return RunAuthorPage(page, frame, message, wParam, lParam);
}

}  // namespace author
