// The page of a text-only popup: its title, which the tree label follows
// as it is typed, and its text; the popups stay sorted by title.
#include <windows.h>
#include <prsht.h>

#include "kit/records/field_records.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"

namespace kit {

namespace {

void SetUpPopup(HWND page, RecordNode*) {
  SendDlgItemMessageA(page, IDC_POPUP_TITLE, EM_LIMITTEXT, 128, 0);
  SendDlgItemMessageA(page, IDC_POPUP_TEXT, EM_LIMITTEXT, 512, 0);
}

// The folder is sorted again once the titles are stored.
bool ResortPopups(HWND, RecordNode* record) {
  if (record->parent) SortChildrenByLabel(record->parent);
  return false;
}

const PageField kPopupFields[] = {
    PAGE_TEXT(IDC_POPUP_TITLE, ZepTopicTextData, title, FIELD_LIVE_LABEL),
    PAGE_TEXT(IDC_POPUP_TEXT, ZepTopicTextData, text, 0),
};
const FieldPage kPopupPage = {kPopupFields, CountOf(kPopupFields), SetUpPopup, nullptr, ResortPopups,
                              nullptr};

}  // namespace

INT_PTR TopicTextPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunFieldPage(kPopupPage, page, message, wParam, lParam);
}

}  // namespace kit
