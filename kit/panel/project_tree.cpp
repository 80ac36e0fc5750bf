// The panel's project tree as the kit's pages see it, and deleting a
// record from a tree after asking: the question says whether anything in
// the project refers to the record or to its children, and the references
// go with the record.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "common/dialogs/window_text.h"
#include "common/dialogs/dialog_boxes.h"
#include "winlib/project_folder.h"
#include "common/dialogs/message_box.h"
#include "common/text/text_format.h"
#include "winlib/record_tree.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/pages/tree_pages.h"
#include "kit/panel/panel_windows.h"

namespace kit {

namespace {

constexpr int kProjectTreeId = 2149;

struct DeleteQuestion {
  RecordNode* project;
  RecordNode* record;
  bool children;
};

// The walks over the children get the project as their second parameter.
RecordNode* ProjectOfWalk(LPARAM project) { return reinterpret_cast<RecordNode*>(project); }

int TSL_API CountChildReferencesProc(RecordNode* record, LPARAM total, LPARAM project) {
  *reinterpret_cast<int*>(total) += CountRecordReferences(ProjectOfWalk(project), record);
  return 1;
}

int TSL_API DropChildReferencesProc(RecordNode* record, LPARAM, LPARAM project) {
  DropRecordReferences(ProjectOfWalk(project), record);
  return 1;
}

// One line of the question: its text and a picture of how much it matters.
void ShowReferenceLine(HWND dialog, int textId, int iconId, bool referenced, UINT yes, UINT no) {
  char text[200];
  LoadKitString(referenced ? yes : no, text, sizeof(text));
  tsl::SetItemTextUtf8(dialog, textId, text);
  HICON icon = LoadIconA(nullptr, referenced ? IDI_WARNING : IDI_INFORMATION);
  SendDlgItemMessageA(dialog, iconId, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}

void OnInitQuestion(HWND dialog, const DeleteQuestion& question) {
  ShowReferenceLine(dialog, IDC_DELETE_REFERENCES, IDC_DELETE_REFERENCES_ICON,
                    CountRecordReferences(question.project, question.record) > 0, IDS_ITEM_REFERENCED,
                    IDS_ITEM_NOT_REFERENCED);
  if (!question.children) return;
  int total = 0;
  g_table.EnumLinkedList(question.record->child, CountChildReferencesProc, reinterpret_cast<LPARAM>(&total),
                         reinterpret_cast<LPARAM>(question.project));
  ShowReferenceLine(dialog, IDC_DELETE_CHILD_REFERENCES, IDC_DELETE_CHILD_REFERENCES_ICON, total > 0,
                    IDS_CHILDREN_REFERENCED, IDS_CHILDREN_NOT_REFERENCED);
}

INT_PTR CALLBACK DoConfirmDeleteMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) OnInitQuestion(dialog, *reinterpret_cast<const DeleteQuestion*>(lParam));
  return DoQuestionMsgs(dialog, message, wParam, lParam);
}

}  // namespace

int KitMessageBox(HWND owner, UINT id, const char* arg, UINT type) {
  // The argument is often a path: the text is made as long as it needs,
  // so the author is never shown a cut name that points at another file.
  const std::string text = WholeResourceText(g_instance, MAKEINTRESOURCEA(id), arg ? arg : "");
  char caption[64];
  const bool question = (type & MB_TYPEMASK) == MB_YESNO || (type & MB_TYPEMASK) == MB_YESNOCANCEL;
  if (question) LoadKitString(IDS_QUERY, caption, sizeof(caption));
  return DisplayMessageBox(owner, text.c_str(), question ? caption : nullptr, type);
}

HWND KitProjectTree(const KitContext& context) {
  return context.panelWindows.projectPage ? GetDlgItem(context.panelWindows.projectPage, kProjectTreeId) : nullptr;
}

void RefreshKitProjectTree(const KitContext& context, RecordNode* select) {
  HWND tree = KitProjectTree(context);
  if (!tree) return;
  RefillRecordTree(tree, context.project);
  if (select) SelectRecordInTree(tree, select);
}

INT_PTR ConfirmDeleteRecord(const KitContext& context, HWND owner, RecordNode* record) {
  if (!record) return IDCANCEL;
  const DeleteQuestion question{context.project, record, record->child && !(record->flags & RECORD_SIBLINGSONLY)};
  const INT_PTR answer =
      RunModalDialog(g_instance, MAKEINTRESOURCEA(question.children ? IDD_KIT_DELETE_CHILDREN : IDD_KIT_DELETE),
                     owner, DoConfirmDeleteMsgs, reinterpret_cast<LPARAM>(&question));
  // Without children to ask about, the dialog's "No" cancels.
  if (answer != IDYES && answer != IDNO) return IDCANCEL;
  if (answer == IDYES && record->child)
    g_table.EnumLinkedList(record->child, DropChildReferencesProc, 0, reinterpret_cast<LPARAM>(context.project));
  DropRecordReferences(context.project, record);
  return answer;
}

namespace {

// The shared record trees ask without a context: the question fetches it.
INT_PTR ConfirmDeleteFromTree(HWND owner, RecordNode* record) { return ConfirmDeleteRecord(Kit(), owner, record); }

}  // namespace

void UseKitRecordTrees() {
  SetRecordTreeTable(&g_table);
  SetRecordDeleteQuestion(ConfirmDeleteFromTree);
}

}  // namespace kit
