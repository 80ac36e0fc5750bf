// modtocplus's five property pages, each described by a table of its
// fields; what a table cannot say (the font and colour of the control's
// tabs, the language list, the colour fields) is loaded and stored beside
// it. Every page stores on apply and marks the project changed only when
// the record did.
#include "plugins/navigation/modtocplus/contents_pages.h"

#include <commctrl.h>
#include <prsht.h>

#include <string>

#include "common/controls/color16.h"
#include "common/dialogs/record_pages.h"
#include "plugins/navigation/modtocplus/contents_page_ids.h"
#include "plugins/navigation/modtocplus/modtocplus_records.h"
#include "plugins/navigation/modtocplus/modtocplus_string_ids.h"
#include "plugins/shared/font_combos.h"
#include "common/dialogs/list_text.h"

namespace modtocplus {

namespace {

// ---- Tabs of the control and of the applet ----

const PageField kTabBits[] = {
    PAGE_BIT(IDC_TABS_FIND, TslTabsData, attrib, TABS_FIND),
    PAGE_BIT(IDC_TABS_INDEX, TslTabsData, attrib, TABS_INDEX),
    PAGE_BIT(IDC_TABS_SINGLE_TOPIC, TslTabsData, attrib, TABS_SINGLE_INDEX_TOPIC),
};

// Any change of the page lets the sheet offer Apply.
void MarkChanged(HWND page, RecordNode*, int, int code, HWND) {
  if (code == BN_CLICKED || code == CBN_SELCHANGE || code == CBN_EDITCHANGE)
    PropSheet_Changed(GetParent(page), page);
}

void SetUpTabFont(HWND page, RecordNode*) {
  tslplugin::FillFaceCombo(GetDlgItem(page, IDC_TABS_FACE));
}

void LoadTabFont(HWND page, RecordNode* record) {
  const auto* d = RecordData<TslTabsData>(record);
  tslplugin::SelectFace(GetDlgItem(page, IDC_TABS_FACE), d->face);
  tslplugin::FillSizeCombo(GetDlgItem(page, IDC_TABS_SIZE), kSmallestTabFont, kLargestTabFont, d->size);
  SendDlgItemMessageA(page, IDC_TABS_COLOR, COLOR16M_SETCOLOR, 0, static_cast<LPARAM>(d->color));
}

bool StoreTabFont(HWND page, RecordNode* record) {
  auto* d = RecordData<TslTabsData>(record);
  char face[sizeof d->face] = "";
  tslplugin::ReadFace(GetDlgItem(page, IDC_TABS_FACE), face, sizeof face);
  bool changed = face[0] && StoreText(d->face, face);
  changed |= StoreValue(d->size, static_cast<int32_t>(tslplugin::ReadSize(GetDlgItem(page, IDC_TABS_SIZE), d->size)));
  const auto color = static_cast<COLORREF>(SendDlgItemMessageA(page, IDC_TABS_COLOR, COLOR16M_GETCOLOR, 0, 0));
  changed |= StoreValue(d->color, color);
  return changed;
}

const FieldPage kTabsPage = {kTabBits, CountOf(kTabBits), SetUpTabFont, LoadTabFont, StoreTabFont, MarkChanged};
// The applet draws its tabs in its own font: only the tabs are chosen.
const FieldPage kJavaTabsPage = {kTabBits, CountOf(kTabBits), nullptr, nullptr, nullptr, MarkChanged};

// ---- Language of the labels ----

// The label edits; the Tables label has none. Each change is kept at once,
// so that a language chosen later starts from what was typed.
const PageField kLanguageFields[] = {
    PAGE_TEXT(IDC_LANG_CONTENTS_TAB, TslLangData, tc, FIELD_LIVE),
    PAGE_TEXT(IDC_LANG_FIND_TAB, TslLangData, tf, FIELD_LIVE),
    PAGE_TEXT(IDC_LANG_INDEX_TAB, TslLangData, ti, FIELD_LIVE),
    PAGE_TEXT(IDC_LANG_OPEN, TslLangData, bo, FIELD_LIVE),
    PAGE_TEXT(IDC_LANG_CLOSE, TslLangData, bc, FIELD_LIVE),
    PAGE_TEXT(IDC_LANG_SORT, TslLangData, bs, FIELD_LIVE),
    PAGE_TEXT(IDC_LANG_TREE, TslLangData, bt, FIELD_LIVE),
    PAGE_TEXT(IDC_LANG_AND, TslLangData, ba, FIELD_LIVE),
    PAGE_TEXT(IDC_LANG_OR, TslLangData, be, FIELD_LIVE),
    PAGE_TEXT(IDC_LANG_RESULTS, TslLangData, br, FIELD_LIVE),
    PAGE_TEXT(IDC_LANG_FIND_BUTTON, TslLangData, bf, FIELD_LIVE),
    PAGE_TEXT(IDC_LANG_INDEX_BUTTON, TslLangData, bi, FIELD_LIVE),
    PAGE_TEXT(IDC_LANG_BASE, TslLangData, base, 0),
};
constexpr int kLabelEdits = CountOf(kLanguageFields) - 1;

// The labels are the author's own only in the custom language.
void EnableLabels(HWND page, int32_t language) {
  for (int i = 0; i < kLabelEdits; ++i) EnableWindow(GetDlgItem(page, kLanguageFields[i].control), language == 0);
}

void SetUpLanguages(HWND page, RecordNode*) {
  HWND combo = GetDlgItem(page, IDC_LANG_CHOICE);
  for (int language = 0; language < kTocLanguages; ++language) {
    std::string text = tslplugin::LoadModuleString(IDS_MODTOCPLUS_LANGUAGES + language);
    text.resize(text.find('|') == std::string::npos ? text.size() : text.find('|'));
    const auto index = tsl::AddComboText(combo, text.c_str());
    SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), language);
  }
}

void LoadLanguage(HWND page, RecordNode* record) {
  const int32_t language = RecordData<TslLangData>(record)->lang;
  HWND combo = GetDlgItem(page, IDC_LANG_CHOICE);
  const auto count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    if (SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == language)
      SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  }
  EnableLabels(page, language);
}

void ChooseLanguage(HWND page, RecordNode* record, int id, int code, HWND combo) {
  if (id != IDC_LANG_CHOICE || code != CBN_SELCHANGE) return;
  const auto index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return;
  auto* d = RecordData<TslLangData>(record);
  const auto language = static_cast<int32_t>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
  if (language == d->lang) return;
  d->lang = language;
  // The custom language keeps the labels as they are.
  ApplyTocLanguage(d);
  LoadFields(page, record, kLanguageFields, kLabelEdits);
  EnableLabels(page, d->lang);
  // The record changed at once, as with a typed label.
  SetPagesDirty();
  PropSheet_Changed(GetParent(page), page);
}

const FieldPage kLanguagePage = {kLanguageFields, CountOf(kLanguageFields), SetUpLanguages, LoadLanguage, nullptr,
                                 ChooseLanguage};

// ---- Options and colours of the Dynamic HTML contents ----

const PageField kDhtmlOptionFields[] = {
    PAGE_BIT(IDC_DHTML_TOOLBAR, DhtmlOptionsData, attrib, DHTML_TOOLBAR),
    PAGE_BIT(IDC_DHTML_FOLDERS, DhtmlOptionsData, attrib, DHTML_FOLDER_ICONS),
    PAGE_TEXT(IDC_DHTML_CONTENTS, DhtmlOptionsData, contents, 0),
    PAGE_TEXT(IDC_DHTML_FIND, DhtmlOptionsData, find, 0),
    PAGE_TEXT(IDC_DHTML_INDEX, DhtmlOptionsData, index, 0),
    PAGE_TEXT(IDC_DHTML_FOUND, DhtmlOptionsData, found, 0),
};
const FieldPage kDhtmlOptionsPage = {kDhtmlOptionFields, CountOf(kDhtmlOptionFields), nullptr, nullptr, nullptr,
                                     MarkChanged};

const PageField kDhtmlColors[] = {
    PAGE_COLOR(IDC_DHTML_TEXT_COLOR, DhtmlColorData, txtfore),
    PAGE_COLOR(IDC_DHTML_SELECTED_TEXT_COLOR, DhtmlColorData, selfore),
    PAGE_COLOR(IDC_DHTML_SELECTED_BACK_COLOR, DhtmlColorData, selback),
    PAGE_COLOR(IDC_DHTML_HOVER_COLOR, DhtmlColorData, ovrfore),
};
const FieldPage kDhtmlColorPage = {kDhtmlColors, CountOf(kDhtmlColors), nullptr, nullptr, nullptr, nullptr};

const FieldPage* PageOf(int16_t type) {
  switch (type) {
    case REC_TSL_TABS: return &kTabsPage;
    case REC_TSL_JTABS: return &kJavaTabsPage;
    case REC_TSL_LANG: return &kLanguagePage;
    case REC_DHTML_OPTIONS: return &kDhtmlOptionsPage;
    case REC_DHTML_COLOR: return &kDhtmlColorPage;
    default: return nullptr;
  }
}

}  // namespace

INT_PTR PageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  const FieldPage* described = PageOf(type);
  return described ? RunFieldPage(*described, page, message, wParam, lParam) : FALSE;
}

}  // namespace modtocplus
