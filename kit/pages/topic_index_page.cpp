// The page of a topic's index list: every index term in a check-box tree,
// the topic's own terms checked. Terms can be renamed in the tree itself;
// the tree's menu adds, renames and deletes them. A topic outside the
// contents folders has no index, so its page stays disabled.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include "winlib/check_visitors.h"
#include "winlib/record_tree.h"
#include "kit/pages/check_tree.h"
#include "kit/records/field_records.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/pages/tree_pages.h"

namespace kit {

namespace {

constexpr int kTermChars = 255;
// Posted to the page itself once a renamed term is sorted in.
constexpr UINT kRefillTrees = WM_APP + 0x121;

HWND TreeOf(HWND page) { return GetDlgItem(page, IDC_TOPIC_INDEX_TREE); }

// The three index folders (standard, associative, context help).
RecordNode** IndexFolders(const KitContext& kit) {
  ZepProjectData* project = OpenProjectData(kit);
  return project && project->indexes ? &project->indexes->child : nullptr;
}

bool InContents(const RecordNode* record) {
  for (; record; record = record->parent) {
    if (record->type == REC_ZEP_INCONTENTS || record->type == REC_ZEP_NOTINCONTENTS) return true;
  }
  return false;
}

bool IsEnabled(HWND page) { return IsWindowEnabled(TreeOf(page)) != FALSE; }

void CheckTheTopicsTerms(RecordNode* head) {
  for (RecordNode* entry = head->child; entry; entry = entry->next) {
    if (RecordNode* term = RecordData<ZepTopicIndexData>(entry)->index) term->flags |= RECORD_CHECKED;
  }
}

RecordNode* FirstChecked(RecordNode* first) {
  for (RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_ZEP_INDEX && (record->flags & RECORD_CHECKED)) return record;
    if (RecordNode* inside = FirstChecked(record->child)) return inside;
  }
  return nullptr;
}

void OnInit(KitContext& kit, HWND page, LPARAM lParam) {
  const bool first = InitPageRecord(page, lParam);
  RecordNode* head = PageRecord(page);
  if (!head) return;
  HWND tree = TreeOf(page);
  if (first) AttachCheckImages(tree);
  const bool enabled = InContents(head->parent);
  EnableWindow(GetDlgItem(page, IDC_TOPIC_INDEX_LABEL), enabled);
  EnableWindow(tree, enabled);
  RecordNode** folders = IndexFolders(kit);
  if (!enabled || !folders) return;
  g_table.EnumLinkedList(*folders, ResetCheckTreeProc, 0, 0);
  CheckTheTopicsTerms(head);
  SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  InsertRecordsInTree(tree, *folders, TVI_ROOT);
  if (RecordNode* checked = FirstChecked(*folders)) SelectRecordInTree(tree, checked);
}

bool Store(KitContext& kit, HWND page, RecordNode* head) {
  RecordNode** folders = IndexFolders(kit);
  if (!IsEnabled(page) || !folders) return false;
  g_table.DeleteAllFromLinkedList(&head->child);
  g_table.EnumLinkedList(*folders, AddTopicIndexProc, reinterpret_cast<LPARAM>(head),
                         reinterpret_cast<LPARAM>(g_table.GetRecordHandlerPntr(REC_ZEP_TOPICINDEX)));
  return true;
}

// Only terms are renamed in the tree; folders keep their fixed names.
LRESULT OnBeginRename(HWND tree, const NMTVDISPINFOW* info) {
  auto* record = reinterpret_cast<RecordNode*>(info->item.lParam);
  if (!record || record->type != REC_ZEP_INDEX) return TRUE;
  SendMessageA(reinterpret_cast<HWND>(SendMessageA(tree, TVM_GETEDITCONTROL, 0, 0)), EM_LIMITTEXT, kTermChars, 0);
  return FALSE;
}

void OnEndRename(HWND page, const NMTVDISPINFOW* info) {
  auto* term = reinterpret_cast<RecordNode*>(info->item.lParam);
  std::string typed;
  if (!term || term->type != REC_ZEP_INDEX || !EndedLabelText(&info->hdr, &typed)) return;
  char* text = RecordData<ZepIndexData>(term)->index;
  if (typed == text) return;
  SetField(text, sizeof(ZepIndexData::index), typed.c_str());
  if (g_table.SetDirtyFlag) g_table.SetDirtyFlag();
  if (term->parent) SortChildrenByLabel(term->parent);
  // The tree still holds the edit that is ending: it is refilled after.
  PostMessageA(page, kRefillTrees, 0, 0);
}

// The shared handler subclassed the edit; what may be renamed is ours.
void OnTreeNotified(HWND page, const NMHDR* header, LRESULT* result) {
  // The record trees notify in the wide form.
  const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(header);
  if (header->code == TVN_BEGINLABELEDITW) *result = OnBeginRename(TreeOf(page), info);
  if (header->code == TVN_ENDLABELEDITW) OnEndRename(page, info);
}

const CheckTreePage kTopicIndexPage = {IDC_TOPIC_INDEX_TREE, IndexFolders, OnInit, Store, nullptr, OnTreeNotified};

}  // namespace

INT_PTR TopicIndexPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunCheckTreePage(kit, kTopicIndexPage, page, message, wParam, lParam);
}

INT_PTR TopicIndexPageRequest(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND tree = TreeOf(page);
  switch (message) {
    case RECM_CONTEXTMENU: {
      // The tree's Delete key asks for the menu's Delete.
      const int command = wParam == TREECMD_DELETE ? CMD_DELETE : static_cast<int>(wParam);
      DoTopicIndexMenu(kit, page, GetSelectedRecord(tree), command, static_cast<short>(LOWORD(lParam)),
                       static_cast<short>(HIWORD(lParam)));
      return TRUE;
    }
    case kRefillTrees:
      RefreshKitProjectTree(kit);
      if (RecordNode** folders = IndexFolders(kit)) RefillRecordTree(tree, *folders);
      return TRUE;
    case RECM_CHANGED: {
      LRESULT result = 0;
      RecordNode** folders = IndexFolders(kit);
      return folders && HandleRecordTreeMsgs(page, message, wParam, lParam, tree, folders, &result);
    }
  }
  return FALSE;
}

}  // namespace kit
