// The page of a tabbed topic's tabs: one grid row per tab, its text and
// what it shows: a "file:", "http:" or "https:" address typed in, or a
// topic chosen with the editor's button.
#include <windows.h>

#include "common/controls/edit_fields.h"
#include "common/controls/property_grid.h"
#include "common/dialogs/record_pages.h"
#include "common/text/text_compare.h"
#include "kit/pages/child_grid.h"
#include "kit/records/field_records.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/pages/tree_pages.h"

namespace kit {

namespace {

constexpr int kTabsMenu = 1;
constexpr uint32_t kTopicLinkKind = 1;

ZepTabRuleData* Rule(RecordNode* record) { return RecordData<ZepTabRuleData>(record); }

bool IsAddress(const char* text) {
  return StartsWithNoCase(text, "file:") || StartsWithNoCase(text, "http:") || StartsWithNoCase(text, "https:");
}

std::string Display(RecordNode* tab, int column) {
  if (column == 0) return Rule(tab)->name;
  if (IsAddress(Rule(tab)->url)) return Rule(tab)->url;
  char title[260] = "";
  if (RecordNode* topic = Rule(tab)->topic) RecordLabel(topic, title, sizeof(title));
  return title;
}

// An address replaces the topic; any other text leaves the topic and
// drops the address.
void Edited(RecordNode* tab, int column, const char* text) {
  ZepTabRuleData* rule = Rule(tab);
  if (column == 0) {
    SetField(rule->name, sizeof(rule->name), text);
  } else if (IsAddress(text)) {
    SetField(rule->url, sizeof(rule->url), text);
    rule->topic = nullptr;
  } else {
    rule->url[0] = 0;
  }
}

const ChildGrid kTabsGrid = {IDC_TABS_GRID, REC_ZEP_TABRULE, kTabsMenu, CMD_NEW_TAB, Display, Edited, nullptr};

// The chooser edits a link: a temporary one carries the tab's topic.
void ChooseTabTopic(KitContext& kit, HWND page, HWND editor) {
  HWND grid = GetDlgItem(page, IDC_TABS_GRID);
  RecordNode* tab = GetSelectedListRecord(grid);
  RecordNode* link = NewKitRecord(kit, REC_ZEP_LINK);
  if (!tab || !link) {
    if (link) g_table.FreeMemory(link);
    return;
  }
  auto* data = RecordData<ZepLinkData>(link);
  data->flags = (data->flags & ~ZEPLINK_KIND_MASK) | kTopicLinkKind;
  data->topic = Rule(tab)->topic;
  ChooseTopic(page, link);
  Rule(tab)->topic = data->topic;
  if (data->topic) Rule(tab)->url[0] = 0;
  g_table.FreeMemory(link);
  if (editor) SendMessageA(editor, GENERICEDITM_SETITEM, 0, reinterpret_cast<LPARAM>(tab));
  InvalidateRect(grid, nullptr, TRUE);
  if (g_table.SetDirtyFlag) g_table.SetDirtyFlag();
}

}  // namespace

INT_PTR TabsPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunChildGridPage(kit, kTabsGrid, page, message, wParam, lParam);
}

INT_PTR TabsPageRequest(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == RECM_CONTEXTMENU) {
    ShowChildGridMenu(kTabsGrid, page, {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
    return TRUE;
  }
  if (message == GENERICEDITM_PRESSBUTTON && LOWORD(wParam) == IDC_TABS_GRID) {
    ChooseTabTopic(kit, page, reinterpret_cast<HWND>(lParam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace kit
