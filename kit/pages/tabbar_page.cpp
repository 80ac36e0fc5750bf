// The page of a tab bar: the captions of its tabs (an existing bar keeps
// its number of tabs: the boxes after its last tab are disabled), the
// colours of the active and inactive tabs and of the bar, its font and size.
#include <windows.h>
#include <prsht.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "kit/records/field_records.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"

namespace kit {

namespace {

constexpr int kTutorialTopic = 810;
constexpr int kCaptionChars = 32;

ZepTabBarData* Bar(RecordNode* record) { return RecordData<ZepTabBarData>(record); }
bool IsNew(RecordNode* bar) { return Bar(bar)->id == 0; }
int BoxId(int tab) { return IDC_TAB_FIRST + 2 * tab; }
int LabelId(int tab) { return IDC_TAB_FIRST_LABEL + 2 * tab; }

// A bar that has no tab yet is filled like a new one: with every box
// disabled it could never get one.
bool HasTabs(RecordNode* bar) { return CountTabs(Bar(bar)->text) > 0; }

struct ColorField {
  int id;
  COLORREF ZepTabBarData::*color;
};
const ColorField kColors[] = {
    {IDC_TAB_ACTIVE_TEXT, &ZepTabBarData::atext},
    {IDC_TAB_ACTIVE_BACK, &ZepTabBarData::aback},
    {IDC_TAB_INACTIVE_TEXT, &ZepTabBarData::itext},
    {IDC_TAB_INACTIVE_BACK, &ZepTabBarData::iback},
    {IDC_TAB_BORDER, &ZepTabBarData::tbrdr},
    {IDC_TAB_BACK, &ZepTabBarData::tback},
};

void LoadCaptions(HWND page, RecordNode* bar) {
  std::vector<std::string> parts;
  for (std::string_view rest = Bar(bar)->text; HasTabs(bar);) {
    const size_t end = rest.find('|');
    parts.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  const bool keepCount = !IsNew(bar) && !parts.empty();
  for (int tab = 0; tab < kMaxTabs; ++tab) {
    const bool listed = tab < static_cast<int>(parts.size());
    const BOOL enabled = !keepCount || listed;
    EnableWindow(GetDlgItem(page, BoxId(tab)), enabled);
    EnableWindow(GetDlgItem(page, LabelId(tab)), enabled);
    SetControlText(page, BoxId(tab), listed ? parts[tab].c_str() : "");
  }
}

void Load(KitContext& kit, HWND page, RecordNode* bar, bool first) {
  {
    PageUpdate updating(page);
    const ZepTabBarData* data = Bar(bar);
    if (first) {
      for (int tab = 0; tab < kMaxTabs; ++tab) SendDlgItemMessageA(page, BoxId(tab), EM_LIMITTEXT, kCaptionChars, 0);
    }
    LoadCaptions(page, bar);
    for (const ColorField& field : kColors) ShowColor(page, field.id, data->*field.color);
    FillFontCombo(page, IDC_TAB_FONT, data->font);
    FillSizeCombo(page, IDC_TAB_SIZE, data->size);
  }
  if (first) SetUpFieldSheet(kit, page, IsNew(bar), kTutorialTopic);
}

bool Store(KitContext&, HWND page, RecordNode* bar) {
  ZepTabBarData* data = Bar(bar);
  char captions[kMaxTabs][kCaptionChars + 1];
  const char* boxes[kMaxTabs];
  bool enabled[kMaxTabs];
  for (int tab = 0; tab < kMaxTabs; ++tab) {
    GetControlText(page, BoxId(tab), captions[tab], sizeof(captions[tab]));
    // "|" separates the tabs: one typed inside a caption would split it
    // into two tabs and change the bar's count of tabs the field relies on.
    char* end = std::remove(captions[tab], captions[tab] + strlen(captions[tab]), '|');
    *end = '\0';
    boxes[tab] = captions[tab];
    enabled[tab] = IsWindowEnabled(GetDlgItem(page, BoxId(tab))) != FALSE;
  }
  char text[sizeof(data->text)];
  BuildTabBarText(text, sizeof(text), boxes, enabled, IsNew(bar) || !HasTabs(bar));
  bool changed = StoreText(data->text, text);
  for (const ColorField& field : kColors) changed |= StoreColor(page, field.id, data->*field.color);
  changed |= StoreChosenFont(page, IDC_TAB_FONT, data->font, sizeof(data->font));
  changed |= StoreChosenSize(page, IDC_TAB_SIZE, data->size);
  return changed;
}

}  // namespace

INT_PTR TabBarPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  static const FieldSheetPage kPage = {nullptr, 0, Load, nullptr, Store, nullptr, IsNew};
  return RunFieldSheetPage(kit, kPage, page, message, wParam, lParam);
}

}  // namespace kit
