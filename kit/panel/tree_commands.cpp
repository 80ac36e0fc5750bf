// Commands of the panel's Project page that add records of the project
// itself: URL entries, text-only popups and tabbed topics. A record placed
// in the contents goes after the selected record, or first into it when it
// is open.
#include <windows.h>

#include "common/dialogs/dialog_boxes.h"
#include "winlib/record_tree.h"
#include "common/controls/help_pane.h"
#include "kit/records/field_records.h"
#include "kit/kit_resource.h"
#include "kit/pages/tree_pages.h"

namespace kit {

namespace {

constexpr int kAddTopicHelp = 706;

void PlaceAfterSelected(KitContext& context, RecordNode* record, RecordNode* selected, RecordNode* folder) {
  if (!selected || selected == folder || selected == record) return;
  if (!IsInSubtree(folder, selected)) return;
  // Moves take the head of the whole tree, which they walk to mend parents.
  // An open record shows its children: the new record goes first among them.
  const int into = (selected->flags & RECORD_EXPANDED) ? 1 : 0;
  if (into) selected->flags |= RECORD_CONTAINER;
  g_table.MoveInLinkedList(&context.project, record, record, selected, 0, into, 1);
}

// The project tree (the one given, else the panel's) shows the new record.
void ShowNewRecord(const KitContext& context, HWND tree, RecordNode* record) {
  if (!tree) tree = KitProjectTree(context);
  if (tree) {
    RefillRecordTree(tree, context.project);
    SelectRecordInTree(tree, record);
    SetFocus(tree);
  }
  if (g_table.SetDirtyFlag) g_table.SetDirtyFlag();
}

INT_PTR CALLBACK DoAddTopicHintMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      RECT own, mine;
      GetWindowRect(GetDesktopWindow(), &own);
      GetWindowRect(dialog, &mine);
      SetWindowPos(dialog, nullptr, (own.right - (mine.right - mine.left)) / 2,
                   (own.bottom - (mine.bottom - mine.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      // The pane's text names the help file and its window.
      SendDlgItemMessageA(dialog, IDC_HINT_HELP, HELPM_SHOWCONTEXT, 0, kAddTopicHelp);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
      return TRUE;
  }
  return FALSE;
}

}  // namespace

RecordNode* AddUrlRecord(KitContext& context, HWND page, HWND tree, RecordNode* selected, int* done) {
  ZepProjectData* project = OpenProjectData(context);
  if (!project || !project->inToc) return nullptr;
  RecordNode* url = CreateRecord(REC_ZEP_URL, 0, reinterpret_cast<LPARAM>(project->inToc));
  if (!url) return nullptr;
  PlaceAfterSelected(context, url, selected, project->inToc);
  ShowNewRecord(context, tree, url);
  (void)page;
  if (done) *done = 1;
  return url;
}

RecordNode* AddTopicTextRecord(KitContext& context, HWND page, HWND tree, RecordNode* selected, int* done) {
  RecordNode* folder = selected && selected->type == REC_ZEP_TOPICTEXT ? selected->parent : selected;
  if (!folder || folder->type != REC_ZEP_TEXTONLY) {
    // Topics are headings in the documents; the dialog says how to add one.
    RunModalDialog(g_instance, MAKEINTRESOURCEA(IDD_KIT_ADD_TOPIC_HINT), page, DoAddTopicHintMsgs, 0);
    return nullptr;
  }
  RecordNode* popup = CreateRecord(REC_ZEP_TOPICTEXT, 0, reinterpret_cast<LPARAM>(folder));
  if (!popup) return nullptr;
  ShowNewRecord(context, tree, popup);
  if (done) *done = 1;
  return popup;
}

RecordNode* AddTopicTabRecord(KitContext& context, HWND page, HWND tree, RecordNode* selected, int* done) {
  ZepProjectData* project = OpenProjectData(context);
  if (!project || !project->inToc || !project->notInToc) return nullptr;
  RecordNode* tab;
  if (selected && (selected == project->notInToc || selected->parent == project->notInToc)) {
    // Out of the contents, tabbed topics stay sorted by title.
    tab = CreateRecord(REC_ZEP_TOPICTAB, 1, reinterpret_cast<LPARAM>(project->notInToc));
  } else {
    tab = CreateRecord(REC_ZEP_TOPICTAB, 0, reinterpret_cast<LPARAM>(project->inToc));
    if (tab) PlaceAfterSelected(context, tab, selected, project->inToc);
  }
  if (!tab) return nullptr;
  ShowNewRecord(context, tree, tab);
  (void)page;
  if (done) *done = 1;
  return tab;
}

}  // namespace kit
