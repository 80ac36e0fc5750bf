// The page of a topic's meta tags: one grid row per tag, its name and its
// content, edited in place.
#include <windows.h>

#include "kit/pages/child_grid.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/pages/tree_pages.h"

namespace kit {

namespace {

constexpr int kMetaMenu = 0;

ZepTopicMetaRuleData* Tag(RecordNode* record) { return RecordData<ZepTopicMetaRuleData>(record); }

std::string Display(RecordNode* tag, int column) { return column == 0 ? Tag(tag)->name : Tag(tag)->content; }

void Edited(RecordNode* tag, int column, const char* text) {
  if (column == 0) SetField(Tag(tag)->name, sizeof(ZepTopicMetaRuleData::name), text);
  else SetField(Tag(tag)->content, sizeof(ZepTopicMetaRuleData::content), text);
}

const ChildGrid kMetaGrid = {IDC_META_GRID, REC_ZEP_TOPICMETARULE, kMetaMenu, CMD_NEW_META, Display, Edited, nullptr};

}  // namespace

INT_PTR MetaTagsPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunChildGridPage(kit, kMetaGrid, page, message, wParam, lParam);
}

void ShowMetaTagsMenu(HWND page, POINT screen) { ShowChildGridMenu(kMetaGrid, page, screen); }

}  // namespace kit
