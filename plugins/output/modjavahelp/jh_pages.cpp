// The property pages of the JavaHelp settings records: the pane's picture
// page, the navigator tabs, the popup sizes and a target window's place in
// the JavaHelp viewer. Apply stores what the author changed and marks the
// project modified.
#include "plugins/output/modjavahelp/jh_pages.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstring>
#include <iterator>

#include "interfaces/page_messages.h"
#include "plugins/output/modjavahelp/jh_records.h"
#include "plugins/shared/layout_designer/size_window.h"
#include "plugins/shared/layout_designer/size_window_fields.h"
#include "common/dialogs/window_text.h"

namespace modjavahelp {

namespace {

// Null until WM_INITDIALOG has stored the record, and afterwards too when the page was created
// without one; callers check before they load or store.
RecordNode* PageRecord(HWND page) {
  return reinterpret_cast<RecordNode*>(GetWindowLongPtrA(page, DWLP_USER));
}

void MarkDirty() {
  // Both the table and its entry may be absent; the values are then stored without the project
  // being marked.
  if (Table() && Table()->SetDirtyFlag) Table()->SetDirtyFlag();
}

void SetChecked(HWND page, int control, bool checked) {
  CheckDlgButton(page, control, checked ? BST_CHECKED : BST_UNCHECKED);
}

bool Checked(HWND page, int control) { return IsDlgButtonChecked(page, control) == BST_CHECKED; }

// Ties an edit control to a number in a record. LoadNumbers and StoreNumbers reach it by a cast
// from the offset, so the member must be an int32_t.
struct NumberField {
  int control;
  size_t offset;  // of the int32_t in the record's data
};

// The limit counts characters, a minus sign included, and holds for typing only: with a limit of 3
// a stored 1234 is still shown in full.
void LoadNumbers(HWND page, void* data, const NumberField* fields, size_t count, int digits) {
  for (size_t i = 0; i < count; ++i) {
    SendDlgItemMessageA(page, fields[i].control, EM_LIMITTEXT, digits, 0);
    SetDlgItemInt(page, fields[i].control,
                  *reinterpret_cast<int32_t*>(static_cast<char*>(data) + fields[i].offset), TRUE);
  }
}

void StoreNumbers(HWND page, void* data, const NumberField* fields, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    BOOL ok = FALSE;
    const int value = static_cast<int>(GetDlgItemInt(page, fields[i].control, &ok, TRUE));
    // An empty field, or text that is no number, leaves the stored value as it was; negative
    // numbers are taken.
    if (ok) *reinterpret_cast<int32_t*>(static_cast<char*>(data) + fields[i].offset) = value;
  }
}

// ---- navigator tabs ----

struct TabField {
  int box;
  int text;
  uint32_t bit;
  // Where the tab's label starts in JhTabsData; StoreTabs writes up to kJhTabTextBytes there, so
  // it must be the offset of a buffer of that size.
  size_t offset;
};

const TabField kTabFields[] = {
    {IDC_JH_TAB_CONTENTS, IDC_JH_TEXT_CONTENTS, JHTABS_CONTENTS, offsetof(JhTabsData, contents)},
    {IDC_JH_TAB_INDEX, IDC_JH_TEXT_INDEX, JHTABS_INDEX, offsetof(JhTabsData, index)},
    {IDC_JH_TAB_SEARCH, IDC_JH_TEXT_SEARCH, JHTABS_SEARCH, offsetof(JhTabsData, search)},
};

char* TabText(JhTabsData* tabs, const TabField& field) {
  return reinterpret_cast<char*>(tabs) + field.offset;
}

void LoadTabs(HWND page, JhTabsData* tabs) {
  for (const TabField& field : kTabFields) {
    // One less than the buffer, for the closing zero. The limit counts characters while the buffer
    // counts bytes, so StoreTabs passes the buffer's full size as well.
    SendDlgItemMessageA(page, field.text, EM_LIMITTEXT, kJhTabTextBytes - 1, 0);
    tsl::SetItemTextUtf8(page, field.text, TabText(tabs, field));
    SetChecked(page, field.box, (tabs->attrib & field.bit) != 0);
  }
}

// The label is stored even when its box is clear, so it is still there when the tab is switched on
// again. Bits of attrib that belong to no tab keep their value.
void StoreTabs(HWND page, JhTabsData* tabs) {
  for (const TabField& field : kTabFields) {
    tsl::ItemTextInto(page, field.text, TabText(tabs, field), kJhTabTextBytes);
    if (Checked(page, field.box))
      tabs->attrib |= field.bit;
    else
      tabs->attrib &= ~field.bit;
  }
}

// ---- popups ----

const NumberField kPopupFields[] = {
    {IDC_JH_DEF_WIDTH, offsetof(JhPopupData, aw)},
    {IDC_JH_DEF_HEIGHT, offsetof(JhPopupData, ah)},
    {IDC_JH_POPUP_WIDTH, offsetof(JhPopupData, pw)},
    {IDC_JH_POPUP_HEIGHT, offsetof(JhPopupData, ph)},
};

// ---- target window ----

const NumberField kTargetFields[] = {
    {IDC_JH_X, offsetof(JhTargetData, x)},
    {IDC_JH_Y, offsetof(JhTargetData, y)},
    {IDC_JH_WIDTH, offsetof(JhTargetData, width)},
    {IDC_JH_HEIGHT, offsetof(JhTargetData, height)},
};

// The target designer and the maximize box only while the target is
// included; its place and size only while it is not maximized either.
void EnableTargetControls(HWND page) {
  // With the target included and maximized, for example, the designer and the maximize box are
  // enabled while the place fields are grey.
  const bool include = Checked(page, IDC_JH_INCLUDE);
  const bool placed = include && !Checked(page, IDC_JH_MAXIMIZE);
  if (HWND designer = GetDlgItem(page, IDC_JH_DESIGNER)) EnableWindow(designer, include);
  EnableWindow(GetDlgItem(page, IDC_JH_MAXIMIZE), include);
  // Walks the whole range of identifiers, so a control given a number between the two is switched
  // along with the place; numbers without a control are skipped.
  for (int id = IDC_JH_GROUP_FIRST; id <= IDC_JH_GROUP_LAST; ++id) {
    if (HWND control = GetDlgItem(page, id)) EnableWindow(control, placed);
  }
}

const tsldesigner::SizeWindowFields kTargetPlace = {
    IDC_JH_DESIGNER, IDC_JH_X, IDC_JH_Y, IDC_JH_WIDTH, IDC_JH_HEIGHT, IDC_JH_MAXIMIZE};

// The fields and the maximize box show what the target designer made of
// the stored place.
void LoadTarget(HWND page, JhTargetData* target) {
  // Sets the three-character limit of the fields as well as their first values, which the target
  // designer's answer then replaces.
  LoadNumbers(page, target, kTargetFields, std::size(kTargetFields), 3);
  SetChecked(page, IDC_JH_INCLUDE, (target->attr & JHTARGET_INCLUDE) != 0);
  // The order is x, y, width, height, as in kTargetPlace.
  const int place[4] = {target->x, target->y, target->width, target->height};
  tsldesigner::SetSizeWindowRect(page, kTargetPlace, place,
                                 (target->attr & JHTARGET_MAXIMIZED) != 0);
}

// Every change of the place goes through the target designer, which
// clamps it to its screen; the controls are enabled anew afterwards.
void TargetCommand(HWND page, int id, int code) {
  // A change in the designer goes to the fields; a field that loses the focus, or a click on the
  // maximize box, goes to the designer. A half-typed number is thus not passed on. A click on the
  // include box changes no place and only leads to the enabling below; every other command ends
  // here.
  if (id == IDC_JH_DESIGNER && code == SIZEWN_CHANGED) {
    tsldesigner::ShowSizeWindowRect(page, kTargetPlace);
  } else if ((id == IDC_JH_MAXIMIZE && code == BN_CLICKED) ||
             (code == EN_KILLFOCUS && (id == IDC_JH_X || id == IDC_JH_Y || id == IDC_JH_WIDTH ||
                                       id == IDC_JH_HEIGHT))) {
    tsldesigner::FieldsToSizeWindow(page, kTargetPlace);
  } else if (!(id == IDC_JH_INCLUDE && code == BN_CLICKED)) {
    return;
  }
  // Posted, not sent, so the controls are enabled after the current command has been dealt with.
  PostMessageA(page, PAGEM_UPDATECONTROLS, 0, 0);
}

void StoreTarget(HWND page, JhTargetData* target) {
  // Built anew from the two boxes, so attr holds no other bits after a store.
  target->attr = (Checked(page, IDC_JH_INCLUDE) ? JHTARGET_INCLUDE : 0u) |
                 (Checked(page, IDC_JH_MAXIMIZE) ? JHTARGET_MAXIMIZED : 0u);
  // The place is stored even when the target is maximized or not included, so it is kept for when
  // it applies again.
  StoreNumbers(page, target, kTargetFields, std::size(kTargetFields));
}

// The type chooses how the record's data is read, so it must be the record's own type. The number
// passed with the popup sizes allows four characters each.
void Load(int16_t type, HWND page, RecordNode* record) {
  switch (type) {
    case REC_JHTABS: LoadTabs(page, RecordData<JhTabsData>(record)); break;
    case REC_JHPOPUP:
      LoadNumbers(page, RecordData<JhPopupData>(record), kPopupFields, std::size(kPopupFields), 4);
      break;
    case REC_JHTARGET:
      LoadTarget(page, RecordData<JhTargetData>(record));
      PostMessageA(page, PAGEM_UPDATECONTROLS, 0, 0);
      break;
    default: break;
  }
}

void Store(int16_t type, HWND page, RecordNode* record) {
  switch (type) {
    case REC_JHTABS: StoreTabs(page, RecordData<JhTabsData>(record)); break;
    case REC_JHPOPUP:
      StoreNumbers(page, RecordData<JhPopupData>(record), kPopupFields, std::size(kPopupFields));
      break;
    case REC_JHTARGET: StoreTarget(page, RecordData<JhTargetData>(record)); break;
    // Leaves before MarkDirty: a type without fields here does not mark the project. For the three
    // known types each store marks it, without comparing old and new values.
    default: return;
  }
  MarkDirty();
}

}  // namespace

// Answers whether the message was dealt with; result is written only then. The type is that of the
// record the page edits and must be the same for every message of one page.
bool PageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                 INT_PTR* result) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* sheet = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
      // The creator of the page hands over the record in the sheet page's lParam. It has to be
      // kept before the next line, which reads it back through PageRecord, and Apply finds it the
      // same way later.
      SetWindowLongPtrA(page, DWLP_USER, sheet ? static_cast<LONG_PTR>(sheet->lParam) : 0);
      if (RecordNode* record = PageRecord(page)) Load(type, page, record);
      *result = TRUE;
      return true;
    }
    case WM_COMMAND:
      if (type == REC_JHTARGET) {
        TargetCommand(page, LOWORD(wParam), HIWORD(wParam));
      } else if (type == REC_JHTABS && HIWORD(wParam) == BN_CLICKED) {
        // A tab switched on or off shows in the designer at once.
        if (Table() && Table()->UpdateFrameWindow) Table()->UpdateFrameWindow(page);
      }
      // Commands are reported as not handled even when the page acted on them, so the caller may
      // still process them.
      return false;
    case PAGEM_UPDATECONTROLS:
      if (type == REC_JHTARGET) EnableTargetControls(page);
      *result = TRUE;
      return true;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // Only Apply stores; on any other notification the record stays untouched, so cancelling the
      // sheet drops what was typed since the last Apply.
      if (!header || header->code != static_cast<UINT>(PSN_APPLY)) return false;
      if (RecordNode* record = PageRecord(page)) Store(type, page, record);
      // A dialog procedure gives its reply to a notification through DWLP_MSGRESULT; TRUE as the
      // return value only says that there is one. PSNRET_NOERROR accepts the Apply.
      SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
      *result = TRUE;
      return true;
    }
    default:
      return false;
  }
}

// The form a dialog procedure can return directly: the result of a handled message, FALSE for one
// that is left to the dialog manager.
INT_PTR PageAnswer(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR result = FALSE;
  return PageMessage(type, page, message, wParam, lParam, &result) ? result : FALSE;
}

}  // namespace modjavahelp
