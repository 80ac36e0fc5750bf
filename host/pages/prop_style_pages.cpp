// Pages of the style mappings: the pattern, the action of a mapping, and
// the two edits of a class mapping that a host may embed.
#include <windows.h>
#include <prsht.h>

#include <cstdio>
#include <cstdlib>

#include "common/controls/color16.h"
#include "common/win/handles.h"
#include "host/records/builtin_types.h"
#include "host/modbase_internal.h"
#include "host/pages/prop_page.h"
#include "host/pages/prop_resource.h"
#include "interfaces/record_flags.h"
#include "common/dialogs/list_text.h"

namespace modbase {

namespace {

// The size list offers every whole number in this range, 6 to 40, so 35 entries. A record may hold
// a size outside it: the list then has no entry to select.
constexpr int kSmallestSize = 6;
constexpr int kLargestSize = 40;
// Longest tag or class text an edit accepts, without the terminator, so a buffer that receives it
// needs 129 bytes.
constexpr int kNameChars = 128;
// Window property under which ClassEdits keeps the current record on the host window between
// messages.
constexpr char kClassRecordProperty[] = "TslClassRecord";

// ---- Pattern ----

int CALLBACK AddFontFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM combo) {
  // The enumeration passes the combo box through its LPARAM. With DEFAULT_CHARSET a family is
  // reported once per character set it supports, so the lookup keeps repeats out of the list.
  // Names starting with '@' are the vertical-writing variants of fonts listed under their plain
  // name.
  const auto window = reinterpret_cast<HWND>(combo);
  if (font->lfCharSet != SYMBOL_CHARSET && font->lfFaceName[0] != '@' &&
      tsl::FindComboText(window, font->lfFaceName, true, -1) == CB_ERR)
    tsl::AddComboText(window, font->lfFaceName);
  // Zero would end the enumeration at this font.
  return 1;
}

void SetUpPattern(HWND page) {
  HWND fonts = GetDlgItem(page, IDC_PATTERN_FONT);
  {
    // The inner block releases the device context as soon as the enumeration is over.
    const tsl::WindowDc dc(page);
    // An empty face name together with DEFAULT_CHARSET asks for all families in all character
    // sets.
    LOGFONTA wanted = {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(dc.get(), &wanted, AddFontFamily, reinterpret_cast<LPARAM>(fonts), 0);
  }
  for (int size = kSmallestSize; size <= kLargestSize; ++size) {
    char text[8];
    snprintf(text, sizeof(text), "%d", size);
    tsl::AddComboText(GetDlgItem(page, IDC_PATTERN_SIZE), text);
  }
  SendDlgItemMessageA(page, IDC_PATTERN_TAG, EM_LIMITTEXT, kNameChars, 0);
  SendDlgItemMessageA(page, IDC_PATTERN_CLASS, EM_LIMITTEXT, kNameChars, 0);
}

void LoadPattern(HWND page, const PatternData* data) {
  // While this guard lives, PatternPage ignores WM_COMMAND, so filling the controls cannot store a
  // half-loaded page back into the record.
  PageUpdate updating(page);
  HWND fonts = GetDlgItem(page, IDC_PATTERN_FONT);
  LRESULT face = tsl::FindComboText(fonts, data->face, true, -1);
  // A face that is not installed here is added to the list, so the page shows it and a later apply
  // keeps it. An empty face stays CB_ERR, which as index -1 clears the selection; StorePattern
  // then leaves the stored face alone.
  if (face == CB_ERR && data->face[0])
    face = tsl::AddComboText(fonts, data->face);
  SendMessageA(fonts, CB_SETCURSEL, static_cast<WPARAM>(face), 0);
  char size[12];
  snprintf(size, sizeof(size), "%d", static_cast<int>(data->size));
  SendDlgItemMessageA(page, IDC_PATTERN_SIZE, CB_SETCURSEL,
                      tsl::FindComboText(GetDlgItem(page, IDC_PATTERN_SIZE), size, false), 0);
  SendDlgItemMessageA(page, IDC_PATTERN_COLOR, COLOR16M_SETCOLOR, 0, static_cast<LPARAM>(data->color));
  SetChecked(page, IDC_PATTERN_BOLD, (data->attr & PATTERN_BOLD) != 0);
  SetChecked(page, IDC_PATTERN_ITALIC, (data->attr & PATTERN_ITALIC) != 0);
  SetChecked(page, IDC_PATTERN_UNDERLINED, (data->attr & PATTERN_UNDERLINED) != 0);
  SetControlText(page, IDC_PATTERN_TAG, data->tag);
  SetControlText(page, IDC_PATTERN_CLASS, data->className);
}

bool StorePattern(HWND page, PatternData* data) {
  // Each store is joined with |=, which always evaluates its right side. A short-circuiting ||
  // would skip the remaining fields after the first change.
  bool changed = false;
  // Shared by the size, tag and class reads. The last two pass kNameChars + 1, so className must
  // stay at least 129 bytes long.
  char text[sizeof(data->className)];
  HWND fonts = GetDlgItem(page, IDC_PATTERN_FONT);
  LRESULT face = SendMessageA(fonts, CB_GETCURSEL, 0, 0);
  if (face != CB_ERR) {
    const std::string chosen = tsl::ComboItemText(fonts, static_cast<int>(face));
    if (chosen.size() < sizeof(text)) changed |= StoreText(data->face, chosen.c_str());
  }
  GetControlText(page, IDC_PATTERN_SIZE, text, sizeof(text));
  // Empty text means no size is selected, and the stored size stays as it is.
  if (text[0]) changed |= StoreValue(data->size, static_cast<int32_t>(atoi(text)));
  changed |= StoreValue(data->color, static_cast<COLORREF>(
                                         SendDlgItemMessageA(page, IDC_PATTERN_COLOR, COLOR16M_GETCOLOR, 0, 0)));
  // Only the three bits shown on this page are cleared and rebuilt; other bits in attr survive. If
  // bold and a bit unknown to this page are set and the user clears the bold box, just the unknown
  // bit remains.
  uint32_t attr = data->attr & ~uint32_t{PATTERN_BOLD | PATTERN_ITALIC | PATTERN_UNDERLINED};
  if (IsChecked(page, IDC_PATTERN_BOLD)) attr |= PATTERN_BOLD;
  if (IsChecked(page, IDC_PATTERN_ITALIC)) attr |= PATTERN_ITALIC;
  if (IsChecked(page, IDC_PATTERN_UNDERLINED)) attr |= PATTERN_UNDERLINED;
  changed |= StoreValue(data->attr, attr);
  GetControlText(page, IDC_PATTERN_TAG, text, kNameChars + 1);
  changed |= StoreText(data->tag, text);
  GetControlText(page, IDC_PATTERN_CLASS, text, kNameChars + 1);
  changed |= StoreText(data->className, text);
  return changed;
}

// A click on a check box or a new selection in a combo box applies at once,
// so that the tree label follows.
bool AppliesAtOnce(int id, int code) {
  switch (id) {
    case IDC_PATTERN_BOLD:
    case IDC_PATTERN_ITALIC:
    case IDC_PATTERN_UNDERLINED:
      return code == BN_CLICKED;
    case IDC_PATTERN_FONT:
    case IDC_PATTERN_SIZE:
    case IDC_PATTERN_COLOR:
      return code == CBN_SELCHANGE;
  }
  // The tag and class edits end up here: their text waits for the next apply notification.
  return false;
}

INT_PTR PatternPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // The lists are filled only when InitPageRecord reports true, while the values are loaded on
      // every WM_INITDIALOG that leaves the page with a record.
      if (InitPageRecord(page, lParam)) SetUpPattern(page);
      if (RecordNode* record = PageRecord(page)) LoadPattern(page, RecordData<PatternData>(record));
      return TRUE;
    case WM_COMMAND:
      if (PageRecord(page) && !PageUpdate::Active(page) && AppliesAtOnce(LOWORD(wParam), HIWORD(wParam))) {
        // The page sends itself the apply notification, so there is one storing path. SendMessage
        // returns after StorePattern has run, which means the record is up to date before the
        // change is posted.
        NMHDR apply = {page, 0, static_cast<UINT>(PSN_APPLY)};
        SendMessageA(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&apply));
        PostRecordChanged(page);
      }
      return FALSE;
    case WM_NOTIFY:
      if (!IsApplyNotification(lParam)) return FALSE;
      if (RecordNode* record = PageRecord(page))
        if (StorePattern(page, RecordData<PatternData>(record))) SetDirty();
      return ApplyAnswer(page);
  }
  return FALSE;
}

// ---- Action ----

// The mapping as the caption names it: <tag.class>, <tag>, .class, or
// "<<pattern>>".
void MappingName(const RecordNode* mapping, char* out, int size) {
  // A null parent or one of another type falls through to the pattern text.
  if (mapping && mapping->type == REC_CLASS) {
    const auto* data = RecordData<ClassData>(mapping);
    if (data->tag[0] && data->className[0]) {
      snprintf(out, size, "<%s.%s>", data->tag, data->className);
    } else if (data->tag[0]) {
      snprintf(out, size, "<%s>", data->tag);
    } else {
      snprintf(out, size, ".%s", data->className);
    }
    return;
  }
  LoadPageString(IDS_PAGE_ACTION_PATTERN, out, size);
}

INT_PTR ActionPage(HWND page, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // The choice of list depends on the record, so the record is fetched before the list is
      // filled.
      bool fresh = InitPageRecord(page, lParam);
      RecordNode* record = PageRecord(page);
      if (!record) return TRUE;
      const auto* data = RecordData<ActionData>(record);
      if (fresh) {
        if (data->type == REC_PAGE_STYLES) {
          // The entry index is the stored level: 0 to 10 for page styles, 0 or 1 otherwise. The
          // strings must therefore keep their order.
          FillListFromStrings(page, IDC_ACTION_LIST, IDS_PAGE_PAGE_ACTIONS, 11, true);
        } else {
          FillListFromStrings(page, IDC_ACTION_LIST, IDS_PAGE_STYLE_ACTIONS, 2, true);
        }
      }
      char format[64], name[300], caption[360];
      LoadPageString(IDS_PAGE_ACTION_CAPTION, format, sizeof(format));
      MappingName(record->parent, name, sizeof(name));
      snprintf(caption, sizeof(caption), format, name);
      SetControlText(page, IDC_ACTION_CAPTION, caption);
      SendDlgItemMessageA(page, IDC_ACTION_LIST, LB_SETCURSEL, static_cast<WPARAM>(data->level), 0);
      return TRUE;
    }
    case WM_NOTIFY: {
      if (!IsApplyNotification(lParam)) return FALSE;
      RecordNode* record = PageRecord(page);
      LRESULT level = SendDlgItemMessageA(page, IDC_ACTION_LIST, LB_GETCURSEL, 0, 0);
      // Without a selection the stored level is kept, and an unchanged level does not mark the
      // project dirty.
      if (record && level != LB_ERR &&
          StoreValue(RecordData<ActionData>(record)->level, static_cast<int32_t>(level)))
        SetDirty();
      return ApplyAnswer(page);
    }
  }
  return FALSE;
}

// ---- Class mapping: the two edits a host embeds ----

INT_PTR ClassEdits(HWND host, UINT message, WPARAM wParam, LPARAM lParam) {
  constexpr UINT kLoadClassEdits = 2034;
  // The host hands over the record in lParam. Null detaches the edits: later changes find no
  // record and are dropped.
  if (message == kLoadClassEdits) {
    auto* record = reinterpret_cast<RecordNode*>(lParam);
    SetPropA(host, kClassRecordProperty, record);
    if (!record) return 0;
    // Setting an edit's text raises EN_CHANGE, which would otherwise be handled below as typing.
    PageUpdate updating(host);
    SendDlgItemMessageA(host, IDC_CLASS_TAG, EM_LIMITTEXT, kNameChars, 0);
    SendDlgItemMessageA(host, IDC_CLASS_CLASS, EM_LIMITTEXT, kNameChars, 0);
    SetControlText(host, IDC_CLASS_TAG, RecordData<ClassData>(record)->tag);
    SetControlText(host, IDC_CLASS_CLASS, RecordData<ClassData>(record)->className);
    return 0;
  }
  // Window properties have to be removed before the window is gone, and this is the last message
  // it receives.
  if (message == WM_NCDESTROY) RemovePropA(host, kClassRecordProperty);
  // There is no apply step here: each change the user makes in either edit goes straight into the
  // record.
  if (message != WM_COMMAND || HIWORD(wParam) != EN_CHANGE || PageUpdate::Active(host)) return 0;
  auto* record = static_cast<RecordNode*>(GetPropA(host, kClassRecordProperty));
  if (!record) return 0;
  auto* data = RecordData<ClassData>(record);
  char text[kNameChars + 1];
  GetControlText(host, LOWORD(wParam), text, sizeof(text));
  bool changed = false;
  if (LOWORD(wParam) == IDC_CLASS_TAG) changed = StoreText(data->tag, text);
  if (LOWORD(wParam) == IDC_CLASS_CLASS) changed = StoreText(data->className, text);
  if (changed) SetDirty();
  return 0;
}

}  // namespace

// *result is written only for the three types handled here. False lets HandlePageMessage try the
// next group.
bool StylePageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                      INT_PTR* result) {
  switch (type) {
    case REC_PATTERN: *result = PatternPage(page, message, wParam, lParam); return true;
    case REC_ACTION: *result = ActionPage(page, message, wParam, lParam); return true;
    case REC_CLASS: *result = ClassEdits(page, message, wParam, lParam); return true;
    default: return false;
  }
}

}  // namespace modbase
