/*
 * Gives the wizard pages their common services: reaching the state record kept in the frame,
 * driving the frame's buttons and chart, reading and checking titles, and connecting record trees
 * to the list functions. A page fetches the state with PageState and passes it to the other
 * helpers. Operations end in LeadToFinish, which fills the finish fields of the state before it
 * changes the page. Trees need PrepareRecordTree first, so that a later drag handled through
 * HandleTreeMessage finds the callback table with MoveDocument in it.
 */
#include "addins/tslauthor/wizard/author_pages.h"

#include <windows.h>
#include <commctrl.h>

#include "common/dialogs/window_text.h"
#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/project/project_markers.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "common/controls/wizard_chart.h"
#include "common/paths/path_parts.h"
#include "common/text/text_compare.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/record_tree.h"

namespace author {

namespace {

RecordHandler* TSL_API NoHandler(int) { return nullptr; }

// A document dropped on another takes its place in the one list of the
// project's documents: before it when it came from below, else after it.
void TSL_API MoveDocument(RecordNode** head, RecordNode* first, RecordNode* last, RecordNode* target, int before,
                          int, int unlink) {
  // A range dropped on its own first record would be linked to itself, so it is left alone. The
  // caller must give a last that is reached from first, and a target outside that range.
  if (!head || !first || !target || first == target) return;
  RecordNode* parent = first->parent;
  // The range comes out before the target's links are read, so they no longer point into it. With
  // A B C and C dropped before B, the list is A B here; C then gets A and B as neighbours, giving
  // A C B.
  if (unlink) UnlinkFromLinkedList(head, first, last, 0);
  if (before) {
    first->prev = target->prev;
    last->next = target;
    if (target->prev) target->prev->next = first;
    else *head = first;
    // Set last, because the lines above still need the target's old predecessor. Where there was
    // none, first has become the head.
    target->prev = last;
  } else {
    last->next = target->next;
    first->prev = target;
    if (target->next) target->next->prev = last;
    target->next = first;
  }
  // The walk stops at last, so the records that now follow the range keep their parent.
  for (RecordNode* moved = first; moved; moved = moved == last ? nullptr : moved->next) moved->parent = parent;
}

CallbackTable& AuthorTable() {
  // Built on the first call and kept for the life of the program, so the address given to
  // SetRecordTreeTable stays valid.
  static CallbackTable table = [] {
    CallbackTable filled{};
    filled.AppendToLinkedList = AppendToLinkedList;
    filled.DeleteAllFromLinkedList = DeleteAllFromLinkedList;
    filled.DeleteFromLinkedList = DeleteFromLinkedList;
    filled.UnlinkFromLinkedList = UnlinkFromLinkedList;
    filled.MoveInLinkedList = MoveDocument;
    filled.GetRecordHandlerPntr = NoHandler;
    return filled;
  }();
  return table;
}

}  // namespace

AuthorState* PageState(HWND frame) { return reinterpret_cast<AuthorState*>(GetWindowLongPtrA(frame, DWLP_USER)); }

void SetStep(HWND frame, UINT step) { SendDlgItemMessageA(frame, IDC_AUTHOR_WIZARD_CHART, WIZARDM_SETSTEP, step, 0); }

void EnableFrameButton(HWND frame, int id, bool enabled) { EnableWindow(GetDlgItem(frame, id), enabled); }

void PressFrameButton(HWND frame, int id) {
  // Posted, not sent, so the handler that asks for the press returns before the button's command
  // runs.
  PostMessageA(frame, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(frame, id)));
}

void LeadToFinish(HWND frame, AuthorState& state, int helpContext, UINT text, const std::string& argument,
                  int backPage, UINT step) {
  // The sentence's text outlives the page that chose it.
  static std::string finishArgument;
  // One string serves all calls: state.finishArgument points into it and holds only until the next
  // call.
  finishArgument = argument;
  state.helpContext = helpContext;
  state.finishText = static_cast<int32_t>(text);
  state.finishArgument = finishArgument.c_str();
  state.backPage = backPage;
  SetStep(frame, step);
  ShowAuthorPage(frame, IDD_AUTHOR_FINISH);
}

void BackToProjectStart(HWND frame, AuthorState& state) {
  UnlockProject(state, state.selectedProject);
  ShowAuthorPage(frame, IDD_PROJECT_START);
}

void DropNewRecord(HWND frame, AuthorState& state, int page) {
  // Both selections are compared with the new record before it is freed; otherwise they could keep
  // pointing at freed memory.
  if (state.selectedRecord == state.newRecord) state.selectedRecord = nullptr;
  if (state.selectedProject == state.newRecord) state.selectedProject = nullptr;
  DeleteAllFromLinkedList(&state.newRecord);
  ShowAuthorPage(frame, page);
}

void ShowPropertyRow(NMLVDISPINFOA* info, RecordNode* property) {  // ansi: property grid
  // The row is given a pointer to the record's own text, not a copy, so the property must outlive
  // its use by the list. Column 0 shows the name, any other column the href.
  if ((info->item.mask & LVIF_TEXT) && info->item.pszText)
    info->item.pszText = info->item.iSubItem == 0 ? ItemOf(property)->name : ItemOf(property)->href;
  info->item.state = property->flags;
}

void NextWhileFilled(HWND frame, int edit) {
  // The length alone counts, so a single space already enables Next.
  EnableFrameButton(frame, IDC_AUTHOR_NEXT, GetWindowTextLengthW(GetDlgItem(frame, edit)) > 0);
}

std::string ItemText(HWND window, int id) {
  return tsl::ItemTextUtf8(window, id);
}

bool IsUsableTitle(const std::string& title) { return tsl::IsSafeFileName(title); }

bool DocumentTitleFitsOrSay(HWND owner, const std::string& title) {
  // Cut, the title would no longer be the file's name, and two documents
  // could share it.
  if (title.size() <= kCatalogueItemNameBytes) return true;
  ShowAuthorMessage(owner, IDS_AUTHOR_TITLE_TOO_LONG, 0, MB_OK | MB_ICONERROR, title.c_str(),
                    std::to_string(kCatalogueItemNameBytes).c_str());
  return false;
}

std::string NameOf(RecordNode* record) {
  if (!record) return std::string();
  if (record->type == REC_CATALOGUE_ENTRY) return EntryOf(record)->name;
  return std::string(FieldText(ItemOf(record)->name));
}

std::string DocumentPathOf(RecordNode* document) {
  return document ? std::string(FieldText(ItemOf(document)->href)) : std::string();
}

void PrepareRecordTree(HWND tree, AuthorState& state, bool checks) {
  UseAuthorRecordTable();
  TreeView_SetImageList(tree, state.treeImages.get(), TVSIL_NORMAL);
  if (checks) TreeView_SetImageList(tree, state.checkImages.get(), TVSIL_STATE);
}

void UseAuthorRecordTable() { SetRecordTreeTable(&AuthorTable()); }

int HandleTreeMessage(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, HWND tree, RecordNode** head,
                      INT_PTR* result) {
  LRESULT answer = 0;
  // When the message is not the tree's, the caller's result stays untouched.
  if (!HandleRecordTreeMsgs(frame, message, wParam, lParam, tree, head, &answer)) return 0;
  *result = answer;
  return 1;
}

}  // namespace author
