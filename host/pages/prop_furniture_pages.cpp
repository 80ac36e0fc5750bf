// Pages of the records that add material to output pages and files: meta
// tags, script files and inline scripts, search-and-replace rules, extra
// files, style sheets and link targets.
#include <windows.h>

#include <initializer_list>

#include "host/records/builtin_types.h"
#include "host/modbase_internal.h"
#include "host/pages/prop_page.h"
#include "host/pages/prop_resource.h"
#include "interfaces/record_flags.h"

namespace modbase {

namespace {

// ---- Meta tag ----
const PageField kMetaFields[] = {
    PAGE_TEXT(IDC_META_NAME, MetaData, name, FIELD_LIVE_LABEL),
    PAGE_CHOICE(IDC_META_KIND_NAME, MetaData, kind, 0),
    PAGE_CHOICE(IDC_META_KIND_HTTP, MetaData, kind, 1),
    PAGE_TEXT_LIMIT(IDC_META_CONTENT, MetaData, content, 1024, 0),
};
// The members after the count are the page's own functions for set-up, loading, storing and
// commands. This page needs none: its table does the work, with two buttons that share kind as 0
// and 1.
const FieldPage kMetaPage = {kMetaFields, CountOf(kMetaFields), nullptr, nullptr, nullptr, nullptr};

// ---- Script file ----
void SetUpScriptFile(HWND page, RecordNode*) { SetFileFieldTips(page, IDC_SCRIPT_FILE, IDS_TIP_SCRIPT_FILE); }
const PageField kScriptFileFields[] = {
    PAGE_TEXT_LIMIT(IDC_SCRIPT_FILE, ScriptFileData, src, MAX_PATH, FIELD_LIVE_LABEL),
};
const FieldPage kScriptFilePage = {kScriptFileFields, CountOf(kScriptFileFields), SetUpScriptFile,
                                   nullptr, nullptr, nullptr};

// ---- Inline script: the text in the internal proc's fixed font ----
void SetUpScriptInline(HWND page, RecordNode*) {
  // Without the fixed font the field keeps the one from the dialog.
  if (HFONT font = PageFixedFont())
    SendDlgItemMessageA(page, IDC_SCRIPT_TEXT, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
}
const PageField kScriptInlineFields[] = {
    PAGE_TEXT_LIMIT(IDC_SCRIPT_TEXT, ScriptInlineData, text, 512, FIELD_LIVE),
};
const FieldPage kScriptInlinePage = {kScriptInlineFields, CountOf(kScriptInlineFields),
                                     SetUpScriptInline, nullptr, nullptr, nullptr};

// ---- Search and replace rule ----
const PageField kSearchFields[] = {
    PAGE_TEXT(IDC_SEARCH_STARTS, SearchData, find, FIELD_LIVE_LABEL),
    PAGE_TEXT(IDC_SEARCH_ENDS, SearchData, end, FIELD_LIVE_LABEL),
    PAGE_TEXT(IDC_SEARCH_CONTAINS, SearchData, contain, FIELD_LIVE_LABEL),
    PAGE_TEXT(IDC_SEARCH_REPLACE, SearchData, replace, 0),
    PAGE_BIT(IDC_SEARCH_IGNORE_CASE, SearchData, flags, SEARCH_IGNORE_CASE),
    PAGE_BIT(IDC_SEARCH_IGNORE_SPACE, SearchData, flags, SEARCH_IGNORE_SPACE),
    PAGE_BIT(IDC_SEARCH_BACKSLASH, SearchData, flags, SEARCH_BACKSLASH_IS_SLASH),
};

// Two buttons show the two states of a single bit, which is why they are handled here and not by a
// PAGE_BIT row.
void LoadSearch(HWND page, RecordNode* record) {
  const bool exclude = (RecordData<SearchData>(record)->flags & SEARCH_EXCLUDE_ENDS) != 0;
  SetChecked(page, IDC_SEARCH_INCLUDE, !exclude);
  SetChecked(page, IDC_SEARCH_EXCLUDE, exclude);
}

bool StoreSearch(HWND page, RecordNode* record) {
  auto* data = RecordData<SearchData>(record);
  // Reads just the exclude button; the include button is its opposite. The other bits in flags
  // belong to the PAGE_BIT rows and must pass through unchanged.
  uint32_t flags = IsChecked(page, IDC_SEARCH_EXCLUDE) ? data->flags | SEARCH_EXCLUDE_ENDS : data->flags & ~SEARCH_EXCLUDE_ENDS;
  bool changed = flags != data->flags;
  data->flags = flags;
  return changed;
}
const FieldPage kSearchPage = {kSearchFields, CountOf(kSearchFields), nullptr, LoadSearch,
                               StoreSearch, nullptr};

// ---- Extra output file ----
void SetUpBaggage(HWND page, RecordNode*) { SetFileFieldTips(page, IDC_BAGGAGE_FILE, IDS_TIP_BAGGAGE_FILE); }
const PageField kBaggageFields[] = {
    PAGE_TEXT(IDC_BAGGAGE_FILE, BaggageFileData, src, FIELD_LIVE_LABEL),
    PAGE_TEXT_LIMIT(IDC_BAGGAGE_SUBFOLDER, BaggageFileData, dst, MAX_PATH, 0),
};
const FieldPage kBaggagePage = {kBaggageFields, CountOf(kBaggageFields), SetUpBaggage, nullptr,
                                nullptr, nullptr};

// ---- Link target: a fixed target's name cannot be changed ----
void LoadTarget(HWND page, RecordNode* record) {
  // The field is enabled only while RECORD_FIXED is clear.
  EnableWindow(GetDlgItem(page, IDC_TARGET_NAME), (record->flags & RECORD_FIXED) == 0);
}
// The name is covered by the field row, so there is nothing more to store and no change to report.
bool StoreTarget(HWND, RecordNode*) { return false; }
const PageField kTargetFields[] = {
    PAGE_TEXT(IDC_TARGET_NAME, TargetData, name, FIELD_LIVE_LABEL),
};
const FieldPage kTargetPage = {kTargetFields, CountOf(kTargetFields), nullptr, LoadTarget,
                               StoreTarget, nullptr};

// ---- Style sheet or transformation ----
constexpr int kSearchReplaceKind = 4;

// Fits the page to the chosen kind. Kinds 2 to 4 run a parser and enable its controls; the others
// show them disabled. The texts are set for every kind, so that a switch leaves none from the kind
// before.
void ShowSheetKind(HWND page, int kind) {
  const bool parser = kind >= 2 && kind <= 4;
  for (int id : {IDC_SHEET_PARSER_LABEL, IDC_SHEET_PARSER, IDC_SHEET_COMMAND_LABEL,
                 IDC_SHEET_EXPLANATION, IDC_SHEET_COMMAND})
    EnableWindow(GetDlgItem(page, id), parser);
  // The label texts lie in the string table in two groups of three: search and replace, kind 4,
  // takes offsets 3 to 5 and the other kinds take 0 to 2.
  const UINT first = IDS_SHEET_TEXTS + (kind == kSearchReplaceKind ? 3 : 0);
  // The order must match that of the strings in each group: file, parser, command. The loop pairs
  // them by index.
  const int labels[] = {IDC_SHEET_FILE_LABEL, IDC_SHEET_PARSER_LABEL, IDC_SHEET_COMMAND_LABEL};
  char text[260];
  for (int i = 0; i < 3; ++i) {
    LoadPageString(first + static_cast<UINT>(i), text, sizeof(text));
    SetControlText(page, labels[i], text);
  }
  // The explanation has two versions as well, at offsets 0 and 1, with the second for kind 4.
  LoadPageString(IDS_SHEET_EXPLAIN + (kind == kSearchReplaceKind ? 1 : 0), text, sizeof(text));
  SetControlText(page, IDC_SHEET_EXPLANATION, text);
}

void SetUpStylesheet(HWND page, RecordNode*) {
  // Five strings, one for each of the kinds 0 to 4. ShowSheetKind tests kinds by number, so
  // reordering this list means changing its range and kSearchReplaceKind too.
  FillListFromStrings(page, IDC_SHEET_KIND, IDS_LIST_SHEET_KINDS, 5);
  FillListFromStrings(page, IDC_SHEET_MEDIA, IDS_LIST_SHEET_MEDIA, 3);
  SetFileFieldTips(page, IDC_SHEET_FILE, IDS_TIP_SHEET_FILE);
  SetFileFieldTips(page, IDC_SHEET_PARSER, IDS_TIP_SHEET_PARSER);
}
// Sets the labels and enabled controls for the stored kind, so the page is right before the user
// touches the list.
void LoadStylesheet(HWND page, RecordNode* record) {
  ShowSheetKind(page, RecordData<StylesheetData>(record)->kind);
}
// Takes the kind from the record and not from the list box, so it depends on the field table
// having stored the new selection before this function is called. Otherwise the labels would be
// those of the previous kind.
void StylesheetCommand(HWND page, RecordNode* record, int id, int code, HWND) {
  if (id == IDC_SHEET_KIND && code == CBN_SELCHANGE)
    ShowSheetKind(page, RecordData<StylesheetData>(record)->kind);
}
const PageField kStylesheetFields[] = {
    PAGE_COMBO(IDC_SHEET_KIND, StylesheetData, kind, FIELD_LIVE_LABEL),
    PAGE_COMBO(IDC_SHEET_MEDIA, StylesheetData, media, 0),
    PAGE_TEXT_LIMIT(IDC_SHEET_FILE, StylesheetData, src, MAX_PATH, FIELD_LIVE_LABEL),
    PAGE_TEXT(IDC_SHEET_PARSER, StylesheetData, exe, 0),
    PAGE_TEXT_LIMIT(IDC_SHEET_COMMAND, StylesheetData, cmd, MAX_PATH, 0),
};
// There is no store function, since the rows cover all the values. The two functions here change
// how the page looks, not the record.
const FieldPage kStylesheetPage = {kStylesheetFields, CountOf(kStylesheetFields), SetUpStylesheet,
                                   LoadStylesheet, nullptr, StylesheetCommand};

}  // namespace

// Picks the table for the type and lets RunFieldPage do the rest. Unlike FramePageMessage it does
// not turn record messages away: whatever arrives for a listed type is passed to the page and
// reported as handled, so callers must sort them out first.
bool FurniturePageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                          INT_PTR* result) {
  const FieldPage* table = nullptr;
  switch (type) {
    case REC_META: table = &kMetaPage; break;
    case REC_SCRIPT_FILE: table = &kScriptFilePage; break;
    case REC_SCRIPT_INLINE: table = &kScriptInlinePage; break;
    case REC_SEARCH: table = &kSearchPage; break;
    case REC_BAGGAGE_FILE: table = &kBaggagePage; break;
    case REC_TARGET: table = &kTargetPage; break;
    case REC_STYLESHEET: table = &kStylesheetPage; break;
    default: return false;
  }
  *result = RunFieldPage(*table, page, message, wParam, lParam);
  return true;
}

}  // namespace modbase
