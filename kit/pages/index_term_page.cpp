// The page of an index term: the term, which the project tree follows as it
// is typed, and the topics it applies to, checked in a tree of the contents
// folders. Applying gives every checked topic an entry for the term and
// takes it from every unchecked one.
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

HWND TreeOf(HWND page) { return GetDlgItem(page, IDC_TERM_TOPICS); }
ZepIndexData* Term(RecordNode* record) { return RecordData<ZepIndexData>(record); }

void FillTopics(const KitContext& kit, HWND page, RecordNode* term) {
  RecordNode** folders = TopicFolderList(kit);
  if (!folders) return;
  RecordNode* first = nullptr;
  g_table.EnumLinkedList(*folders, CheckTopicsOfIndexProc, reinterpret_cast<LPARAM>(term),
                         reinterpret_cast<LPARAM>(&first));
  HWND tree = TreeOf(page);
  SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  InsertRecordsInTree(tree, *folders, TVI_ROOT);
}

void OnInit(KitContext& kit, HWND page, LPARAM lParam) {
  const bool first = InitPageRecord(page, lParam);
  RecordNode* term = PageRecord(page);
  if (!term) return;
  if (first) {
    SendDlgItemMessageA(page, IDC_TERM_TEXT, EM_LIMITTEXT, kTermChars, 0);
    AttachCheckImages(TreeOf(page));
  }
  PageUpdate updating(page);
  SetControlText(page, IDC_TERM_TEXT, Term(term)->index);
  FillTopics(kit, page, term);
}

// The tree label follows the term as it is typed.
void OnTermTyped(HWND page) {
  RecordNode* term = PageRecord(page);
  if (!term || PageUpdate::Active(page)) return;
  char text[kTermChars + 1];
  GetControlText(page, IDC_TERM_TEXT, text, sizeof(text));
  SetField(Term(term)->index, sizeof(Term(term)->index), text);
  if (g_table.UpdateTocWindow) g_table.UpdateTocWindow();
}

bool Store(KitContext& kit, HWND page, RecordNode* term) {
  char text[kTermChars + 1];
  GetControlText(page, IDC_TERM_TEXT, text, sizeof(text));
  StoreText(Term(term)->index, text);
  if (term->parent) SortChildrenByLabel(term->parent);
  if (RecordNode** folders = TopicFolderList(kit)) {
    g_table.EnumLinkedList(*folders, ApplyTopicIndexesProc, reinterpret_cast<LPARAM>(term),
                           reinterpret_cast<LPARAM>(g_table.GetRecordHandlerPntr(REC_ZEP_TOPICINDEX)));
  }
  return true;
}

const CheckTreePage kTermPage = {IDC_TERM_TOPICS, TopicFolderList, OnInit, Store, nullptr, nullptr};

}  // namespace

INT_PTR IndexTermPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDC_TERM_TEXT && HIWORD(wParam) == EN_CHANGE) OnTermTyped(page);
  return RunCheckTreePage(kit, kTermPage, page, message, wParam, lParam);
}

}  // namespace kit
