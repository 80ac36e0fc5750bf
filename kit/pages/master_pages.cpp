// The pages of a master/slave system: the master project's path, whose
// change drops the links into the old master once the author agrees, and
// the list of other projects' topics this project links to.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include "common/dialogs/window_text.h"
#include "winlib/record_tree.h"
#include "common/controls/edit_fields.h"
#include "common/text/text_compare.h"
#include "kit/records/field_records.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/pages/tree_pages.h"

namespace kit {

namespace {

// Runs two dialog pages about links between projects. On MasterPage each edit of the path reaches
// OnMasterTyped, which compares it with the stored path, has DropExternalTopics ask before links
// into the old master are removed, and then stores the new path or restores the old one.
// ExternalTopicsPage lists the records below its head record in a tree and leaves that tree's
// messages to HandleRecordTreeMsgs. Both pages work on the record InitPageRecord attaches at
// WM_INITDIALOG.
RecordNode* ExternalHead(RecordNode* owner) { return g_table.FindProperty(owner, REC_ZEP_EXTERNAL); }

void OnInitMaster(HWND page, LPARAM lParam) {
  const bool first = InitPageRecord(page, lParam);
  RecordNode* master = PageRecord(page);
  if (!master) return;
  // While this object lives, OnMasterTyped ignores the EN_CHANGE that filling the field causes.
  PageUpdate updating(page);
  if (first) {
    SendDlgItemMessageA(page, IDC_MASTER_PATH, EM_LIMITTEXT, MAX_PATH, 0);
    SetFileFieldTips(page, IDC_MASTER_PATH, IDS_MASTER_TIP_FIRST);
  }
  SetControlText(page, IDC_MASTER_PATH, RecordData<ZepMasterSlaveData>(master)->href);
}

// Links into the old master would point nowhere: they go, with their
// external topics, once the author agrees.
bool DropExternalTopics(const KitContext& kit, HWND page, RecordNode* master) {
  RecordNode* head = ExternalHead(master);
  // With no external topics there is nothing to lose, so the change goes ahead without a question.
  if (!head || !head->child) return true;
  if (KitMessageBox(SheetOfPage(page), IDS_MASTER_CHANGE_QUESTION, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  // References must go while the topic records still exist; the list is deleted only afterwards.
  for (RecordNode* topic = head->child; topic; topic = topic->next) DropRecordReferences(kit.project, topic);
  g_table.DeleteAllFromLinkedList(&head->child);
  return true;
}

// Runs on each change of the text, not once at the end. After the author agrees the first time,
// the topic list is empty, so further typing raises no more questions.
void OnMasterTyped(const KitContext& kit, HWND page) {
  RecordNode* master = PageRecord(page);
  if (!master || PageUpdate::Active(page)) return;
  char* stored = RecordData<ZepMasterSlaveData>(master)->href;
  char typed[MAX_PATH + 1];
  GetControlText(page, IDC_MASTER_PATH, typed, sizeof(typed));
  if (CompareAsciiNoCase(typed, stored) == 0) return;
  if (!DropExternalTopics(kit, page, master)) {
    PageUpdate updating(page);
    SetControlText(page, IDC_MASTER_PATH, stored);
    return;
  }
  SetField(stored, sizeof(ZepMasterSlaveData::href), typed);
  if (g_table.SetDirtyFlag) g_table.SetDirtyFlag();
}

HWND ExternalTree(HWND page) { return GetDlgItem(page, IDC_EXTERNAL_TREE); }

void OnInitExternal(const KitContext& kit, HWND page, LPARAM lParam) {
  InitPageRecord(page, lParam);
  RecordNode* head = PageRecord(page);
  if (!head) return;
  UseKitRecordTrees();
  RecordNode* owner = head->parent;
  // A master/slave record with an empty path has no master above it, so this project is itself the
  // master and gets that heading.
  const bool isMaster = owner && owner->type == REC_ZEP_MASTERSLAVE && !RecordData<ZepMasterSlaveData>(owner)->href[0];
  char text[200];
  LoadKitString(isMaster ? IDS_MASTER_SYSTEM : IDS_EXTERNAL_TOPICS, text, sizeof(text));
  tsl::SetItemTextUtf8(page, IDC_EXTERNAL_TEXT, text);
  HWND tree = ExternalTree(page);
  if (HWND projectTree = KitProjectTree(kit)) {
    // The image list is borrowed from the project tree; a tree view does not destroy its image
    // list, so closing the page leaves it intact.
    SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, SendMessageA(projectTree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
  }
  // Emptied first, so that initialising the page again does not list the topics twice.
  SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  InsertRecordsInTree(tree, head->child, TVI_ROOT);
}

}  // namespace

INT_PTR MasterPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitMaster(page, lParam);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_MASTER_PATH && HIWORD(wParam) == EN_CHANGE) OnMasterTyped(kit, page);
      return FALSE;
    case WM_NOTIFY:
      // The path was already stored while it was typed, so applying the page has nothing left to
      // save.
      if (NotifyCode(message, lParam) == static_cast<UINT>(PSN_APPLY)) return ApplyAnswer(page);
      return FALSE;
  }
  return FALSE;
}

INT_PTR ExternalTopicsPage(const KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    OnInitExternal(kit, page, lParam);
    return TRUE;
  }
  RecordNode* head = PageRecord(page);
  LRESULT result = 0;
  // Messages that arrive before the record is attached find a null head and get default handling.
  if (!head || !HandleRecordTreeMsgs(page, message, wParam, lParam, ExternalTree(page), &head->child, &result))
    return FALSE;
  // A dialog procedure hands back a message's result through DWLP_MSGRESULT; the TRUE it returns
  // only says that the message was handled.
  SetWindowLongPtrA(page, DWLP_MSGRESULT, result);
  return TRUE;
}

}  // namespace kit
