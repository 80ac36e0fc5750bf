// Pages of CSS rule lists on a DD_PROPERTY grid: the css-rules page of the
// style records and the link rules of the bread-crumb trail. While the page
// is open the list holds one css-rule per row of the vocabulary, each with
// the value of the old rule of the same name; apply drops the empty ones.
#include <windows.h>
#include <commctrl.h>

#include "common/css_grid_rows.h"
#include "common/property_grid.h"
#include "host/builtin_records.h"
#include "host/modbase_internal.h"
#include "host/prop_page.h"
#include "host/prop_resource.h"

namespace modbase {

namespace {

constexpr uint32_t kRowKindMask = PRF_BOLD | PRF_CHOICES | PRF_COLOR | PRF_FILE | PRF_ALTIMAGE;

RecordNode* FindRule(RecordNode* first, const char* name) {
  for (RecordNode* rule = first; rule; rule = rule->next)
    if (rule->type == REC_CSS_RULE && lstrcmpiA(RecordData<CssRuleData>(rule)->name, name) == 0) return rule;
  return nullptr;
}

// Takes the record's rules off and gives it one rule per vocabulary row.
void BuildRuleRows(RecordNode* record, UINT firstId) {
  RecordNode* old = record->child;
  record->child = nullptr;
  RecordNode* last = nullptr;
  for (const CssGridRow& row : LoadCssGridRows(g_instance, firstId)) {
    RecordNode* rule = NewRecord(REC_CSS_RULE);
    if (!rule) break;
    SetBuiltinHeader(rule, record, true);
    auto* data = RecordData<CssRuleData>(rule);
    data->rowId = static_cast<int32_t>(row.id);
    lstrcpynA(data->name, row.name.c_str(), sizeof(data->name));
    rule->flags = (rule->flags & ~kRowKindMask) | row.flags;
    if (!(row.flags & PRF_BOLD))
      if (RecordNode* previous = FindRule(old, data->name))
        lstrcpynA(data->value, RecordData<CssRuleData>(previous)->value, sizeof(data->value));
    last = AppendToLinkedList(&record->child, record, rule, last);
  }
  DeleteAllFromLinkedList(&old);
}

void DropEmptyRules(RecordNode* record) {
  for (RecordNode* rule = record->child; rule;) {
    RecordNode* next = rule->next;
    if (rule->type == REC_CSS_RULE && !RecordData<CssRuleData>(rule)->value[0]) {
      DeleteFromLinkedList(&record->child, rule, rule, 0);
    } else {
      rule->flags &= ~kRowKindMask;
    }
    rule = next;
  }
}

CssGridRow RowOf(const CssRuleData* data) {
  char text[1024] = "";
  LoadStringA(g_instance, static_cast<UINT>(data->rowId), text, sizeof(text));
  return ParseCssGridRow(static_cast<UINT>(data->rowId), text);
}

const char* ShownName(const RuleGridSpec& layout, const CssRuleData* data) {
  if (!layout.nameAfterColon) return data->name;
  const char* colon = strchr(data->name, ':');
  return colon ? colon + 1 : data->name;
}

LRESULT OnGridNotify(const RuleGridSpec& layout, NMLVDISPINFOA* info) {
  auto* rule = reinterpret_cast<RecordNode*>(info->item.lParam);
  if (!rule) return 0;
  auto* data = RecordData<CssRuleData>(rule);
  switch (info->hdr.code) {
    case LVN_GETDISPINFOA:
      if (info->item.mask & LVIF_STATE) return 0;
      if (info->item.iSubItem == 0 || info->item.iSubItem == 1) {
        info->item.pszText = info->item.iSubItem == 0 ? const_cast<char*>(ShownName(layout, data)) : data->value;
        info->item.state = rule->flags & kRowKindMask;
      } else {
        // The drop-down editor asks for its choices with its list box.
        FillCssGridChoices(reinterpret_cast<HWND>(static_cast<INT_PTR>(info->item.iSubItem)), RowOf(data));
      }
      return 0;
    case LVN_BEGINLABELEDITA:
      return info->item.iSubItem == 0 || (rule->flags & PRF_BOLD) ? 1 : 0;
    case LVN_ENDLABELEDITA:
      if (info->item.iSubItem == 1 && info->item.pszText && StoreText(data->value, info->item.pszText))
        SetDirty();
      return 1;
  }
  return 0;
}

}  // namespace

INT_PTR RunRuleGridPage(const RuleGridSpec& layout, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND grid = GetDlgItem(page, layout.gridId);
  switch (message) {
    case WM_INITDIALOG: {
      bool fresh = InitPageRecord(page, lParam);
      RecordNode* record = PageRecord(page);
      if (fresh && layout.noCheckColumn) {
        SetWindowLongA(grid, GWL_EXSTYLE, GetWindowLongA(grid, GWL_EXSTYLE) & ~WS_EX_CONTEXTHELP);
        SetWindowLongA(grid, GWL_STYLE, GetWindowLongA(grid, GWL_STYLE) & ~WS_GROUP);
      }
      if (!record) return TRUE;
      SendMessageA(grid, LB_RESETCONTENT, 0, 0);
      BuildRuleRows(record, layout.firstStringId);
      FillRecordListBox(grid, record->child);
      return TRUE;
    }
  }
  switch (ClassifyGridPageMessage(page, layout.gridId, message, wParam, lParam)) {
    case GridPageEvent::Apply:
      if (RecordNode* record = PageRecord(page)) {
        // The grid's rows point at the rules; it lets go of them first.
        SendMessageA(grid, LB_RESETCONTENT, 0, 0);
        DropEmptyRules(record);
        BuildRuleRows(record, layout.firstStringId);
        FillRecordListBox(grid, record->child);
      }
      return ApplyAnswer(page);
    case GridPageEvent::Request:
      return AnswerGridRequest(page, OnGridNotify(layout, reinterpret_cast<NMLVDISPINFOA*>(lParam)));
    case GridPageEvent::Other:
      break;
  }
  return FALSE;
}

bool CssPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
  if (type != REC_CSS_RULES) return false;
  static const RuleGridSpec kCssRules = {IDC_CSS_GRID, IDS_CSS_CATALOGUE, false, false};
  *result = RunRuleGridPage(kCssRules, page, message, wParam, lParam);
  return true;
}

}  // namespace modbase
