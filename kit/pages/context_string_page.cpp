// The page of a context string: the one topic (or text-only popup, or
// tabbed topic) the program's context id opens, checked in a tree of the
// project's topics. Checking a topic unchecks every other.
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

constexpr int kCheckChanged = 101;

HWND TreeOf(HWND page) { return GetDlgItem(page, IDC_CONTEXT_TOPICS); }
RecordNode*& TopicOf(RecordNode* context) { return RecordData<ZepContextStringData>(context)->topic; }

void OnInit(KitContext& kit, HWND page, LPARAM lParam) {
  const bool first = InitPageRecord(page, lParam);
  RecordNode* context = PageRecord(page);
  RecordNode** folders = TopicFolderList(kit);
  if (!context || !folders) return;
  HWND tree = TreeOf(page);
  if (first) AttachCheckImages(tree);
  RecordNode* checked = nullptr;
  g_table.EnumLinkedList(*folders, CheckTopicOfContextProc, reinterpret_cast<LPARAM>(context),
                         reinterpret_cast<LPARAM>(&checked));
  SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  InsertRecordsInTree(tree, *folders, TVI_ROOT);
  if (checked) SelectRecordInTree(tree, checked);
}

// A checked box unchecks every other one.
void OnCheckChanged(KitContext& kit, HWND page, int code) {
  if (code != kCheckChanged) return;
  HWND tree = TreeOf(page);
  RecordNode* clicked = GetSelectedRecord(tree);
  RecordNode** folders = TopicFolderList(kit);
  if (!clicked || !folders || !(clicked->flags & RECORD_CHECKED)) return;
  g_table.EnumLinkedList(*folders, CheckOnlyItemProc, reinterpret_cast<LPARAM>(clicked),
                         reinterpret_cast<LPARAM>(tree));
}

// The checked topic; without one, the selected topic or tabbed topic.
bool Store(KitContext& kit, HWND page, RecordNode* context) {
  RecordNode** folders = TopicFolderList(kit);
  if (!folders) return false;
  TopicOf(context) = nullptr;
  g_table.EnumLinkedList(*folders, ApplyContextTopicProc, reinterpret_cast<LPARAM>(context), 0);
  if (!TopicOf(context)) {
    RecordNode* selected = GetSelectedRecord(TreeOf(page));
    if (selected && (selected->type == REC_ZEP_TOPIC || selected->type == REC_ZEP_TOPICTAB))
      TopicOf(context) = selected;
  }
  RefreshKitProjectTree(kit);
  return true;
}

const CheckTreePage kContextPage = {IDC_CONTEXT_TOPICS, TopicFolderList, OnInit, Store, OnCheckChanged, nullptr};

}  // namespace

INT_PTR ContextStringPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunCheckTreePage(kit, kContextPage, page, message, wParam, lParam);
}

}  // namespace kit
