// The page that assigns a topic style to topics: every topic is offered in
// a check-box tree of the topic folders, checked when it has the style.
// Applying gives the checked topics the style, and a topic unchecked here
// that had it goes back to the default style (a topic always has one).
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

// The style the page's record belongs to.
RecordNode* StyleOf(RecordNode* assign) {
  RecordNode* style = assign ? assign->parent : nullptr;
  return style && style->type == REC_ZEP_TOPICSTYLE ? style : nullptr;
}

RecordNode* DefaultTopicStyle(const KitContext& kit) {
  const ZepProjectData* project = OpenProjectData(kit);
  return project && project->topicStyles ? project->topicStyles->child : nullptr;
}

void OnInit(KitContext& kit, HWND page, LPARAM lParam) {
  const bool first = InitPageRecord(page, lParam);
  RecordNode* style = StyleOf(PageRecord(page));
  RecordNode** folders = TopicFolderList(kit);
  if (!style || !folders) return;
  HWND tree = GetDlgItem(page, IDC_ASSIGN_TREE);
  if (first) AttachCheckImages(tree);
  RecordNode* checked = nullptr;
  g_table.EnumLinkedList(*folders, CheckTopicsOfStyleProc, reinterpret_cast<LPARAM>(style),
                         reinterpret_cast<LPARAM>(&checked));
  SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  InsertRecordsInTree(tree, *folders, TVI_ROOT);
  if (checked) SelectRecordInTree(tree, checked);
}

bool Store(KitContext& kit, HWND, RecordNode* assign) {
  RecordNode* style = StyleOf(assign);
  RecordNode** folders = TopicFolderList(kit);
  if (!style || !folders) return false;
  g_table.EnumLinkedList(*folders, ApplyTopicStyleProc, reinterpret_cast<LPARAM>(style),
                         reinterpret_cast<LPARAM>(DefaultTopicStyle(kit)));
  return true;
}

const CheckTreePage kAssignPage = {IDC_ASSIGN_TREE, TopicFolderList, OnInit, Store, nullptr, nullptr};

}  // namespace

INT_PTR StyleAssignPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunCheckTreePage(kit, kAssignPage, page, message, wParam, lParam);
}

}  // namespace kit
