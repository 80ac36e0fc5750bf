// The tag rule page, which builds a CSS-style tag name from its parts and
// splits a typed name back into them.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "common/text/text_encoding.h"
#include "common/dialogs/list_text.h"
#include "host/records/builtin_types.h"
#include "host/modbase_internal.h"
#include "host/pages/prop_page.h"
#include "host/pages/prop_resource.h"
#include "common/text/text_compare.h"

namespace modbase {

namespace {

// Longest part, and longest name taken from the edit, without the terminator.
constexpr int kPartChars = 128;

// An empty string means the part is absent; byId matters only when classOrId is filled.
struct TagParts {
  char tag[kPartChars + 1];
  bool byId;  // "#" id rather than "." class
  char classOrId[kPartChars + 1];
  char pseudo[kPartChars + 1];
};

// tag, then "." class or "#" id, then ":" pseudo-class.
void SplitTagName(const char* name, TagParts* parts) {
  *parts = TagParts{};
  // A working copy, because the split cuts it by writing terminators. "a.nav:hover" first gives up
  // "hover", then "nav" at the dot, and "a" is left as the tag. Cutting at the colon first keeps a
  // '.' or '#' behind it in the pseudo part.
  char rest[kPartChars + 1];
  lstrcpynA(rest, name, sizeof(rest));
  if (char* colon = strchr(rest, ':')) {
    lstrcpynA(parts->pseudo, colon + 1, sizeof(parts->pseudo));
    *colon = '\0';
  }
  char* mark = strchr(rest, '.');
  if (!mark) {
    // '#' is looked for only when there is no dot. With neither mark byId stays false, so the page
    // shows the class button.
    mark = strchr(rest, '#');
    parts->byId = mark != nullptr;
  }
  if (mark) {
    lstrcpynA(parts->classOrId, mark + 1, sizeof(parts->classOrId));
    *mark = '\0';
  }
  lstrcpynA(parts->tag, rest, sizeof(parts->tag));
}

// snprintf returns the length the full text would have had, so each append first checks that
// length is still below size; otherwise the remaining size would be zero or negative. For "a",
// "nav" and "hover" the length goes from 1 to 5, and ":hover" is written at offset 5.
void BuildTagName(const TagParts& parts, char* out, int size) {
  int length = snprintf(out, size, "%s", parts.tag);
  if (parts.classOrId[0] && length >= 0 && length < size)
    length += snprintf(out + length, size - length, "%c%s", parts.byId ? '#' : '.', parts.classOrId);
  if (parts.pseudo[0] && length >= 0 && length < size)
    snprintf(out + length, size - length, ":%s", parts.pseudo);
}

// Selects the entry that matches `text` without regard to case, else the
// first entry; returns the selected index.
int SelectMatching(HWND page, int id, const char* text) {
  HWND combo = GetDlgItem(page, id);
  LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  int chosen = 0;
  // Entry 0 is the placeholder, so the search starts at 1. Empty text skips the loop and selects
  // the placeholder.
  for (LRESULT i = 1; text[0] && i < count; ++i) {
    if (EqualNoCase(tsl::ComboItemText(combo, static_cast<int>(i)), text)) {
      chosen = static_cast<int>(i);
      break;
    }
  }
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
  return chosen;
}

// The selected entry's text; empty for the first entry ("<<user
// defined>>", "<<none>>").
void SelectedPart(HWND page, int id, char* out, int size) {
  out[0] = '\0';
  LRESULT index = SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0);
  // Covers both the placeholder and CB_ERR when nothing is selected.
  if (index <= 0) return;
  const std::string chosen = tsl::ComboItemText(GetDlgItem(page, id), static_cast<int>(index));
  // Text that does not fit is left out whole rather than cut, and out stays empty.
  if (chosen.size() < static_cast<size_t>(size)) tsl::CopyUtf8Into(chosen, out, static_cast<size_t>(size));
}

void ShowParts(HWND page, const char* name) {
  PageUpdate updating(page);
  TagParts parts;
  SplitTagName(name, &parts);
  SelectMatching(page, IDC_TAG_TAG, parts.tag);
  SelectMatching(page, IDC_TAG_PSEUDO, parts.pseudo);
  SetChecked(page, IDC_TAG_BY_CLASS, !parts.byId);
  SetChecked(page, IDC_TAG_BY_ID, parts.byId);
  char shown[kPartChars + 1];
  GetControlText(page, IDC_TAG_CLASS_TEXT, shown, sizeof(shown));
  // Equal text is not set again, since that would move the caret and raise another EN_CHANGE.
  if (strcmp(shown, parts.classOrId) != 0) SetControlText(page, IDC_TAG_CLASS_TEXT, parts.classOrId);
}

// The change is posted even if the name is the same; only a real difference marks the project
// dirty.
void StoreName(HWND page, RecordNode* record, const char* name) {
  if (StoreText(RecordData<HtmlTagData>(record)->name, name)) SetDirty();
  PostRecordChanged(page);
}

// The direction from parts to name: tag "a", the id button, "top" and "hover" give "a#top:hover".
void OnPartsChanged(HWND page, RecordNode* record) {
  TagParts parts = {};
  SelectedPart(page, IDC_TAG_TAG, parts.tag, sizeof(parts.tag));
  SelectedPart(page, IDC_TAG_PSEUDO, parts.pseudo, sizeof(parts.pseudo));
  parts.byId = IsChecked(page, IDC_TAG_BY_ID);
  GetControlText(page, IDC_TAG_CLASS_TEXT, parts.classOrId, sizeof(parts.classOrId));
  char name[sizeof(HtmlTagData::name)];
  BuildTagName(parts, name, sizeof(name));
  {
    // Writing the name raises EN_CHANGE, which TagCommand would take for typing and split again.
    // The guard ends before the name is stored.
    PageUpdate updating(page);
    SetControlText(page, IDC_TAG_NAME, name);
  }
  StoreName(page, record, name);
}

bool IsPartChange(int id, int code) {
  switch (id) {
    case IDC_TAG_TAG:
    case IDC_TAG_PSEUDO: return code == CBN_SELCHANGE;
    case IDC_TAG_CLASS_TEXT: return code == EN_CHANGE;
    case IDC_TAG_BY_CLASS:
    case IDC_TAG_BY_ID: return code == BN_CLICKED;
  }
  return false;
}

void SetUpTag(HWND page, RecordNode*) {
  FillListFromStrings(page, IDC_TAG_TAG, IDS_LIST_TAGS, kTagListCount);
  FillListFromStrings(page, IDC_TAG_PSEUDO, IDS_LIST_PSEUDO_CLASSES, kPseudoClassCount);
  SendDlgItemMessageA(page, IDC_TAG_CLASS_TEXT, EM_LIMITTEXT, kPartChars, 0);
}

void LoadTag(HWND page, RecordNode* record) { ShowParts(page, RecordData<HtmlTagData>(record)->name); }

// The direction from name to parts is the second branch. It stores the typed name as it is and
// never rewrites the name edit, so the caret stays put; a half-typed "p:fi" is kept although no
// pseudo-class entry matches yet.
void TagCommand(HWND page, RecordNode* record, int id, int code, HWND) {
  if (IsPartChange(id, code)) {
    OnPartsChanged(page, record);
  } else if (id == IDC_TAG_NAME && code == EN_CHANGE) {
    char name[sizeof(HtmlTagData::name)];
    GetControlText(page, IDC_TAG_NAME, name, kPartChars + 1);
    StoreName(page, record, name);
    ShowParts(page, name);
  }
}

// The part controls are not listed because they have no storage of their own: they are derived
// from name. The three buttons stand for cssMode 0, 1 and 2.
const PageField kTagFields[] = {
    PageField{IDC_TAG_NAME, FieldKind::Text, offsetof(HtmlTagData, name), kPartChars + 1, 0, 0},
    PAGE_CHOICE(IDC_TAG_MODE_STYLE, HtmlTagData, cssMode, 0),
    PAGE_CHOICE(IDC_TAG_MODE_SHEET, HtmlTagData, cssMode, 1),
    PAGE_CHOICE(IDC_TAG_MODE_BOTH, HtmlTagData, cssMode, 2),
};
// LoadTag selects entries in the lists that SetUpTag fills, so set-up has to come first.
const FieldPage kTagPage = {kTagFields, CountOf(kTagFields), SetUpTag, LoadTag, nullptr, TagCommand};

}  // namespace

bool TagPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
  switch (type) {
    case REC_HTML_TAG:
      *result = RunFieldPage(kTagPage, page, message, wParam, lParam);
      return true;
    default:
      return false;
  }
}

}  // namespace modbase
