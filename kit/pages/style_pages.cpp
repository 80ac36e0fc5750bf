// The pages of topic styles and link styles: the style's name (the default
// styles keep theirs), the topic style's title and linking options, a live
// preview of the style, and the CSS grid of a link style's four states.
#include <windows.h>
#include <prsht.h>

#include <cstdlib>

#include "common/controls/edit_fields.h"
#include "interfaces/record_flags.h"
#include "kit/kit_internal.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/pages/style_preview.h"

namespace kit {

namespace {

// Longest style name the fields accept; buffers add one byte for the terminator.
constexpr int kNameChars = 128;
constexpr int kMinLines = 1, kMaxLines = 5;

// Ties a check box to its bit in the topic style's flags; loading and storing both walk the table,
// so a new option needs only a row here.
struct FlagBox {
  int control;
  uint32_t bit;
};
const FlagBox kTopicFlagBoxes[] = {
    {IDC_STYLE_SHOWTITLE, TOPICSTYLE_SHOWS_TITLE},
    {IDC_STYLE_TITLEAREA, TOPICSTYLE_TITLE_AREA},
    {IDC_STYLE_AUTOLINK, TOPICSTYLE_AUTOLINK},
    {IDC_STYLE_FIRSTONLY, TOPICSTYLE_FIRST_ONLY},
    {IDC_STYLE_FINDALL, TOPICSTYLE_FIND_ALL},
};

// The preview is handed the record, not the controls' contents, so a change has to be stored
// before this call to be drawn.
void ShowPreview(HWND page, int id) {
  SendDlgItemMessageA(page, id, kStylePreviewShow, 0, reinterpret_cast<LPARAM>(PageRecord(page)));
}

// The name of a default style cannot be edited: field and caption are off.
void SetUpName(HWND page, RecordNode* style, int field, int caption, const char* title) {
  SendDlgItemMessageA(page, field, EM_LIMITTEXT, kNameChars, 0);
  SetControlText(page, field, title);
  const bool editable = !(style->flags & RECORD_FIXED);
  EnableWindow(GetDlgItem(page, field), editable);
  EnableWindow(GetDlgItem(page, caption), editable);
}

// Typing renames at once; the tree label follows.
void RenameAsTyped(HWND page, int field, char* title, size_t size) {
  RecordNode* style = PageRecord(page);
  // Skips fixed styles, and also the EN_CHANGE that filling the field causes while the page is
  // loading.
  if (!style || (style->flags & RECORD_FIXED) || PageUpdate::Active(page)) return;
  char text[kNameChars + 1];
  GetControlText(page, field, text, sizeof(text));
  // Text equal to the stored name ends here, without refreshing the tree or marking the pages as
  // changed.
  if (!StoreText(title, size, text)) return;
  if (g_table.UpdateTocWindow) g_table.UpdateTocWindow();
  SetPagesDirty();
}

void SortSiblings(RecordNode* style) {
  if (style->parent) SortChildrenByLabel(style->parent);
}

// ---- Topic style ----

void LoadTopicStyle(HWND page, RecordNode* style) {
  const auto* data = RecordData<ZepTopicStyleData>(style);
  // Must cover all the settings below: filling a control sends change notifications, and without
  // the guard TopicStylePage would store half-loaded controls over the record.
  PageUpdate updating(page);
  SetUpName(page, style, IDC_STYLE_NAME, IDC_STYLE_NAME_CAPTION, data->title);
  for (const FlagBox& box : kTopicFlagBoxes) SetChecked(page, box.control, (data->flags & box.bit) != 0);
  // Brings the shown value into the range 1 to 5: a stored 0 shows as 1 and a stored 9 as 5. The
  // record itself is not touched here.
  const int lines = data->lines < kMinLines ? kMinLines : data->lines > kMaxLines ? kMaxLines
                                                                                  : data->lines;
  // The value goes in wParam and its limits in lParam, the maximum in the low word and the minimum
  // in the high word.
  SendDlgItemMessageA(page, IDC_STYLE_LINES, EDITSPINM_SETVALUE, static_cast<WPARAM>(lines),
                      MAKELONG(kMaxLines, kMinLines));
}

// The name, lines and the five options (the other flag bits kept); true
// when the record changed.
bool StoreTopicStyle(HWND page, RecordNode* style) {
  auto* data = RecordData<ZepTopicStyleData>(style);
  bool changed = false;
  // A fixed style keeps only its name; its lines and options can still be changed.
  if (!(style->flags & RECORD_FIXED)) {
    char text[kNameChars + 1];
    GetControlText(page, IDC_STYLE_NAME, text, sizeof(text));
    changed |= StoreText(data->title, text);
  }
  char number[8];
  GetControlText(page, IDC_STYLE_LINES, number, sizeof(number));
  const int lines = atoi(number);
  // Numbers outside 1 to 5 leave the stored count alone. An empty field, as while retyping, reads
  // as 0 and is ignored too.
  if (lines >= kMinLines && lines <= kMaxLines) changed |= StoreValue(data->lines, static_cast<int32_t>(lines));
  // The options are gathered in a copy, each box setting or clearing just its own bit, so
  // StoreValue compares the old word with the finished one.
  uint32_t flags = data->flags;
  for (const FlagBox& box : kTopicFlagBoxes) flags = IsChecked(page, box.control) ? flags | box.bit : flags & ~box.bit;
  changed |= StoreValue(data->flags, flags);
  if (changed) SortSiblings(style);
  return changed;
}

// ---- Link style ----

bool StoreLinkStyle(HWND page, RecordNode* style) {
  // The name is all this page stores, so a fixed style never reports a change.
  if (style->flags & RECORD_FIXED) return false;
  char text[kNameChars + 1];
  GetControlText(page, IDC_LINKSTYLE_NAME, text, sizeof(text));
  const bool changed = StoreText(RecordData<ZepLinkStyleData>(style)->title, text);
  if (changed) SortSiblings(style);
  return changed;
}

}  // namespace

INT_PTR TopicStylePage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitPageRecord(page, lParam);
      if (RecordNode* style = PageRecord(page)) {
        // The record is loaded into the controls first; the preview then draws from the record.
        LoadTopicStyle(page, style);
        ShowPreview(page, IDC_TOPIC_PREVIEW);
      }
      return TRUE;
    case WM_SHOWWINDOW:
      // Draws again when the page becomes visible, so changes made to the record while it was
      // hidden are picked up.
      if (wParam) ShowPreview(page, IDC_TOPIC_PREVIEW);
      return FALSE;
    case WM_COMMAND: {
      RecordNode* style = PageRecord(page);
      // Drops the notifications that LoadTopicStyle causes while it fills the controls.
      if (!style || PageUpdate::Active(page)) return FALSE;
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == IDC_STYLE_NAME && code == EN_CHANGE) {
        auto* data = RecordData<ZepTopicStyleData>(style);
        // Typing in the name stores just the name; the other controls wait for their own
        // notification or for the apply.
        RenameAsTyped(page, IDC_STYLE_NAME, data->title, sizeof(data->title));
      } else if ((id == IDC_STYLE_LINES && code == EN_CHANGE) ||
                 ((id == IDC_STYLE_SHOWTITLE || id == IDC_STYLE_TITLEAREA) && code == BN_CLICKED)) {
        // What the preview draws is applied at once.
        if (StoreTopicStyle(page, style)) SetPagesDirty();
      } else if (code != BN_CLICKED) {
        // Other notifications leave the preview as it is. A click on one of the remaining boxes
        // goes on to redraw it, but is stored only on apply or with the next change of lines or
        // title options.
        return FALSE;
      }
      ShowPreview(page, IDC_TOPIC_PREVIEW);
      return FALSE;
    }
    case WM_NOTIFY:
      // Of the notifications only the apply request is handled. The cast is needed because the PSN
      // codes are negative while the notification code is unsigned.
      if (NotifyCode(message, lParam) != static_cast<UINT>(PSN_APPLY)) return FALSE;
      return ApplyPageWith(page, StoreTopicStyle);
  }
  return FALSE;
}

INT_PTR LinkStylePage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitPageRecord(page, lParam);
      if (RecordNode* style = PageRecord(page)) {
        // Keeps the EN_CHANGE sent while the name is filled in from being taken for typing;
        // RenameAsTyped tests for this guard.
        PageUpdate updating(page);
        SetUpName(page, style, IDC_LINKSTYLE_NAME, IDC_LINKSTYLE_CAPTION, RecordData<ZepLinkStyleData>(style)->title);
        ShowPreview(page, IDC_LINK_PREVIEW);
      }
      return TRUE;
    case WM_SHOWWINDOW:
      if (wParam) ShowPreview(page, IDC_LINK_PREVIEW);
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_LINKSTYLE_NAME && HIWORD(wParam) == EN_CHANGE) {
        if (RecordNode* style = PageRecord(page)) {
          auto* data = RecordData<ZepLinkStyleData>(style);
          RenameAsTyped(page, IDC_LINKSTYLE_NAME, data->title, sizeof(data->title));
          // Follows the rename so that the preview is drawn from the record with its new name.
          ShowPreview(page, IDC_LINK_PREVIEW);
        }
      }
      return FALSE;
    case WM_NOTIFY:
      if (NotifyCode(message, lParam) != static_cast<UINT>(PSN_APPLY)) return FALSE;
      return ApplyPageWith(page, StoreLinkStyle);
  }
  return FALSE;
}

INT_PTR CssRulesPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  // Constant and without page state, so one spec serves all calls; RunRuleGridPage does the work
  // for each message.
  static const RuleGridSpec kLinkStateRules = {IDC_CSS_GRID, IDS_CSS_ROWS_FIRST, true, false};
  return RunRuleGridPage(kLinkStateRules, page, message, wParam, lParam);
}

}  // namespace kit
