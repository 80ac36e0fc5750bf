// The property pages every module shares: conventions, field tables, grid
// pages and the css rule grid.
#include "common/dialogs/record_pages.h"

#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <cstring>

#include "common/controls/color16.h"
#include "common/controls/color_controls.h"
#include "common/controls/combo_width.h"
#include "common/helpdata/css_grid_rows.h"
#include "common/controls/edit_fields.h"
#include "common/controls/property_grid.h"
#include "common/dialogs/list_text.h"
#include "common/dialogs/window_text.h"
#include "common/text/string_resource.h"
#include "interfaces/record_types.h"
#include "common/text/text_compare.h"

namespace {

// The window property in which a page keeps the nesting depth of its running updates.
constexpr char kUpdatingProperty[] = "TslPageUpdating";

// Both are set by BindRecordPages, which has to run before a page loads strings or reaches the
// host. Until then Table() gives null and the host notices below do nothing.
HMODULE s_strings = nullptr;
CallbackTable* (*s_table)() = nullptr;

CallbackTable* Table() { return s_table ? s_table() : nullptr; }

// Field offsets count from the first byte after the node's header, so offset 0 is the start of the
// record's own data.
unsigned char* FieldAddress(RecordNode* record, const PageField& field) {
  return reinterpret_cast<unsigned char*>(record) + sizeof(RecordNode) + field.offset;
}

bool IsFileField(HWND control) {
  char name[16] = "";
  GetClassNameA(control, name, sizeof(name));
  return EqualNoCase(name, "DD_FILE");
}

// A spin field's range, packed as EDITSPINM_SETVALUE takes it.
int32_t SpinMinimum(const PageField& field) { return HIWORD(field.value); }
// The high word is the lowest value and the low word the highest, both unsigned: 0x00010064 allows
// 1 to 100. A range therefore cannot reach below 0 or above 65535.
int32_t SpinMaximum(const PageField& field) { return LOWORD(field.value); }

// The colour fields (DD_COLORDLG, DD_COLOR16) answer the same two messages.
constexpr UINT kSetColor = COLORDLGM_SETCOLOR;
constexpr UINT kGetColor = COLORDLGM_GETCOLOR;
// Holds the message numbers of the two colour controls equal at build time, so fields can be read
// and set without asking which control they have.
static_assert(COLORDLGM_SETCOLOR == COLOR16M_SETCOLOR && COLORDLGM_GETCOLOR == COLOR16M_GETCOLOR);

void SetUpFields(HWND window, const PageField* fields, int count) {
  for (int i = 0; i < count; ++i) {
    if (fields[i].kind != FieldKind::Text) continue;
    // The field's size includes the closing zero, so a field of 64 bytes lets 63 characters be
    // typed. Characters outside ASCII take several bytes in UTF-8, so StoreField still bounds the
    // text by the field's size.
    SendDlgItemMessageA(window, fields[i].control, EM_LIMITTEXT, static_cast<WPARAM>(fields[i].size - 1), 0);
  }
}

// The first entry for a control wins; null means the control belongs to no field and only the
// page's own command handler cares for it.
const PageField* FindField(const FieldPage& page, int control) {
  for (int i = 0; i < page.count; ++i)
    if (page.fields[i].control == control) return &page.fields[i];
  return nullptr;
}

// A change notification of a field's control: EN_CHANGE of an edit or a
// DD_FILE, BN_CLICKED of a button, CBN_SELCHANGE of a combo box.
bool IsChangeCode(const PageField& field, int code) {
  switch (field.kind) {
    case FieldKind::Text:
    case FieldKind::Spin:
    case FieldKind::Color: return code == EN_CHANGE;
    case FieldKind::ComboIndex: return code == CBN_SELCHANGE;
    // The kinds left over, Bit, HeaderBit and Choice, are all shown by buttons.
    default: return code == BN_CLICKED;
  }
}

// Stores a field at the moment it changes instead of waiting for Apply, and notifies the host only
// if the record's value really became another. For a radio group every button with the same offset
// is tried: the unchecked ones store nothing, so the checked one's value remains whichever of them
// sent the notification.
void OnLiveChange(HWND window, RecordNode* record, const FieldPage& page, const PageField& field) {
  bool changed = false;
  if (field.kind == FieldKind::Choice) {
    // A radio group stores through the button that is now checked.
    for (int i = 0; i < page.count; ++i)
      if (page.fields[i].kind == FieldKind::Choice && page.fields[i].offset == field.offset)
        changed |= StoreField(window, record, page.fields[i]);
  } else {
    changed = StoreField(window, record, field);
  }
  if (!changed) return;
  SetPagesDirty();
  if (field.flags & FIELD_LIVE_LABEL) PostRecordChanged(window);
  if (field.flags & FIELD_LIVE_FRAME) UpdateFramePreview(window);
}

}  // namespace

void BindRecordPages(HMODULE strings, CallbackTable* (*table)()) {
  s_strings = strings;
  s_table = table;
}

void SetPagesDirty() {
  CallbackTable* table = Table();
  // The table and each of its entries may be null, so both are tested before the call.
  if (table && table->SetDirtyFlag) table->SetDirtyFlag();
}

RecordNode* PageRecord(HWND page) {
  // Null until InitPageRecord has stored the record, which matters for messages that reach the
  // page before WM_INITDIALOG.
  return reinterpret_cast<RecordNode*>(GetWindowLongPtrA(page, DWLP_USER));
}

// Takes the record from the page structure's lParam and keeps it with the window for PageRecord.
// The result tells whether this is the page's first filling: with a dwSize of 0 the new record is
// stored, but the callers skip their one-time set-up.
bool InitPageRecord(HWND page, LPARAM lParam) {
  auto* sheet = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
  if (!sheet) return false;
  SetWindowLongPtrA(page, DWLP_USER, static_cast<LONG_PTR>(sheet->lParam));
  return sheet->dwSize != 0;
}

// The notice is posted to the parent of the page's parent, so it is handled only after the current
// message is done. It carries the record's address, so the record must still exist by then.
void PostRecordChanged(HWND page) {
  HWND parent = GetParent(page);
  HWND grandparent = parent ? GetParent(parent) : nullptr;
  if (grandparent)
    PostMessageA(grandparent, RECM_CHANGED, 0, reinterpret_cast<LPARAM>(PageRecord(page)));
}

void UpdateFramePreview(HWND page) {
  CallbackTable* table = Table();
  if (table && table->UpdateFrameWindow) table->UpdateFrameWindow(page);
}

INT_PTR ApplyAnswer(HWND page) {
  // Zero in this slot accepts the Apply, and returning TRUE makes the dialog manager hand the
  // slot's value to the property sheet.
  SetWindowLongPtrA(page, DWLP_MSGRESULT, 0);
  return TRUE;
}

// The store callback answers whether it changed the record, and only then is the document marked.
// A page without a record accepts the Apply too, so it does not hold up the sheet.
INT_PTR ApplyPageWith(HWND page, bool (*store)(HWND page, RecordNode* record)) {
  if (RecordNode* record = PageRecord(page))
    if (store(page, record)) SetPagesDirty();
  return ApplyAnswer(page);
}

// Reads lParam as a notification header, so the caller must have made sure that the message is
// WM_NOTIFY.
bool IsApplyNotification(LPARAM lParam) {
  auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // The property sheet codes are negative numbers while the header's code is unsigned; the cast
  // makes the two comparable.
  return header && header->code == static_cast<UINT>(PSN_APPLY);
}

UINT NotifyCode(UINT message, LPARAM lParam) {
  if (message != WM_NOTIFY || !lParam) return 0;
  return reinterpret_cast<const NMHDR*>(lParam)->code;
}

// Gives "php" as ".php", leaves ".php" as it is and replaces an empty entry by the fallback, which
// gets no dot added. The result is cut to size - 1 characters and always closed by a zero.
void ExtensionWithDot(const char* typed, const char* fallback, char* out, int size) {
  if (size <= 0) return;
  if (!typed[0]) {
    lstrcpynA(out, fallback, size);
  } else if (typed[0] != '.' && size > 1) {
    // The dot takes one byte, so the rest is copied with one byte less of room; for a size of 1
    // the branch below leaves just an empty string.
    out[0] = '.';
    lstrcpynA(out + 1, typed, size - 1);
  } else {
    lstrcpynA(out, typed, size);
  }
}

bool IsKillActiveNotification(LPARAM lParam) {
  auto* header = reinterpret_cast<const NMHDR*>(lParam);
  return header && header->code == static_cast<UINT>(PSN_KILLACTIVE);
}

// Updates may nest on one page, so a depth is counted instead of a flag being set: LoadFields run
// inside another update must not end the outer one. A missing property reads as null, which is
// depth 0.
PageUpdate::PageUpdate(HWND page) : page_(page) {
  auto depth = reinterpret_cast<intptr_t>(GetPropA(page, kUpdatingProperty));
  SetPropA(page, kUpdatingProperty, reinterpret_cast<HANDLE>(depth + 1));
}

PageUpdate::~PageUpdate() {
  auto depth = reinterpret_cast<intptr_t>(GetPropA(page_, kUpdatingProperty));
  if (depth <= 1) {
    // The last update removes the property altogether, because Active tests only for its presence
    // and a window should not be destroyed with properties still attached.
    RemovePropA(page_, kUpdatingProperty);
  } else {
    SetPropA(page_, kUpdatingProperty, reinterpret_cast<HANDLE>(depth - 1));
  }
}

bool PageUpdate::Active(HWND page) { return GetPropA(page, kUpdatingProperty) != nullptr; }

void SetControlText(HWND page, int id, const char* text) { tsl::SetItemTextUtf8(page, id, text ? text : ""); }

// The buffer is emptied first, so a control that cannot be read leaves an empty text rather than
// old bytes.
void GetControlText(HWND page, int id, char* out, int size) {
  if (size <= 0) return;
  out[0] = '\0';
  tsl::ItemTextInto(page, id, out, static_cast<size_t>(size));
}

// The third, undetermined state of a check box counts as not checked.
bool IsChecked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

void SetChecked(HWND page, int id, bool checked) {
  CheckDlgButton(page, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void LoadPageString(UINT id, char* out, int size) {
  if (size <= 0) return;
  out[0] = '\0';
  LoadStringUtf8(s_strings, id, out, size);
}

// The strings must have consecutive ids. One item is added for each id, so in an unsorted list the
// item at index 2 shows string firstId + 2.
void FillListFromStrings(HWND page, int id, UINT firstId, int count, bool listBox) {
  HWND list = GetDlgItem(page, id);
  SendMessageW(list, listBox ? LB_RESETCONTENT : CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < count; ++i) {
    char text[260];
    LoadPageString(firstId + static_cast<UINT>(i), text, sizeof(text));
    if (listBox)
      tsl::AddListText(list, text);
    else
      tsl::AddComboText(list, text);
  }
  if (!listBox) FitDroppedWidth(GetDlgItem(page, id));
}

// Lists the host's modules of one kind under the names they give themselves and returns the entry
// that was selected, or null when none matches module and item.
ModuleEntry* FillProcList(HWND page, int id, int kind, int module, int item, bool listBox) {
  HWND list = GetDlgItem(page, id);
  const UINT reset = listBox ? LB_RESETCONTENT : CB_RESETCONTENT, data = listBox ? LB_SETITEMDATA : CB_SETITEMDATA,
             select = listBox ? LB_SETCURSEL : CB_SETCURSEL;
  SendMessageA(list, reset, 0, 0);
  // Clears the selection first, so that a choice no longer present shows as none.
  SendMessageA(list, select, static_cast<WPARAM>(-1), 0);
  ModuleEntry* chosen = nullptr;
  CallbackTable* table = Table();
  for (ModuleEntry* entry = table ? table->ModuleList : nullptr; entry; entry = entry->next) {
    if (entry->kind != kind || !entry->proc) continue;
    char name[512] = "";
    // The name is empty beforehand, so a module that does not answer yields an empty item and not
    // random bytes.
    entry->proc(0, EXTM_GETNAME, sizeof(name), reinterpret_cast<LPARAM>(name));
    const int index = listBox ? tsl::AddListText(list, name) : tsl::AddComboText(list, name);
    // A negative index means the control refused the item, and there is nothing to attach the
    // entry to.
    if (index < 0) continue;
    // Each item carries its entry's address, by which a later choice leads back to the module
    // whatever the sort order. The entries must outlive the list's items.
    SendMessageA(list, data, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(entry));
    // If several entries match, the first one met stays selected.
    if (!chosen && entry->moduleNumber == module && entry->procId == item) {
      SendMessageA(list, select, static_cast<WPARAM>(index), 0);
      chosen = entry;
    }
  }
  if (!listBox) FitDroppedWidth(list);
  return chosen;
}

void SetFileFieldTips(HWND page, int id, UINT firstId) {
  SendDlgItemMessageA(page, id, FILEM_SETTIPS, firstId, reinterpret_cast<LPARAM>(s_strings));
}

void LoadFields(HWND window, RecordNode* record, const PageField* fields, int count) {
  // Filling a control makes it send change notifications as if the user had typed. While this
  // object lives RunFieldPage ignores them; otherwise showing a record could store into it and
  // mark the document changed.
  PageUpdate updating(window);
  for (int i = 0; i < count; ++i) {
    const PageField& field = fields[i];
    unsigned char* value = FieldAddress(record, field);
    switch (field.kind) {
      case FieldKind::Text:
        SetControlText(window, field.control, reinterpret_cast<const char*>(value));
        break;
      case FieldKind::Bit: {
        uint32_t bits;
        // Values are copied bytewise because a field's offset gives no promise that the address is
        // aligned for the type.
        memcpy(&bits, value, sizeof(bits));
        SetChecked(window, field.control, (bits & field.value) != 0);
        break;
      }
      case FieldKind::HeaderBit:
        // This flag lives in the node's header, so the field's offset plays no part.
        SetChecked(window, field.control, (record->flags & field.value) != 0);
        break;
      case FieldKind::Choice: {
        int32_t chosen;
        memcpy(&chosen, value, sizeof(chosen));
        // The buttons of a group share one offset and differ in their value; the one equal to the
        // stored number is checked. A number that none of them has leaves the whole group
        // unchecked.
        SetChecked(window, field.control, chosen == static_cast<int32_t>(field.value));
        break;
      }
      case FieldKind::ComboIndex: {
        int32_t index;
        memcpy(&index, value, sizeof(index));
        // An index the list does not have leaves the box without a selection, and StoreField then
        // keeps the stored number.
        SendDlgItemMessageA(window, field.control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        break;
      }
      case FieldKind::Spin: {
        int32_t number;
        memcpy(&number, value, sizeof(number));
        // Only the display is limited here. With a range of 1 to 100 a stored 0 is shown as 1, and
        // the record becomes 1 when the field is next stored.
        const int32_t shown = std::clamp(number, SpinMinimum(field), SpinMaximum(field));
        SendDlgItemMessageA(window, field.control, EDITSPINM_SETVALUE, static_cast<WPARAM>(shown), static_cast<LPARAM>(field.value));
        break;
      }
      case FieldKind::Color: {
        COLORREF color;
        memcpy(&color, value, sizeof(color));
        SendDlgItemMessageA(window, field.control, kSetColor, 0, static_cast<LPARAM>(color));
        break;
      }
    }
  }
}

// Carries one control's state into the record and answers whether the stored value changed. Where
// the control has no usable answer (an unchecked radio button, no selection, no readable number),
// the record stays untouched.
bool StoreField(HWND window, RecordNode* record, const PageField& field) {
  unsigned char* value = FieldAddress(record, field);
  switch (field.kind) {
    case FieldKind::Text: {
      char text[1100];
      // The read is bounded by both the field and the local buffer: a field of 64 bytes gives at
      // most 63 bytes and a zero.
      const int size = field.size < sizeof(text) ? field.size : static_cast<int>(sizeof(text));
      GetControlText(window, field.control, text, size);
      if (strcmp(text, reinterpret_cast<const char*>(value)) == 0) return false;
      lstrcpynA(reinterpret_cast<char*>(value), text, field.size);
      return true;
    }
    case FieldKind::Bit: {
      uint32_t bits;
      memcpy(&bits, value, sizeof(bits));
      // Only the field's own bits change: from 5 with the value 2, a checked box gives 7, and an
      // unchecked one leaves 5, which counts as no change.
      uint32_t updated = IsChecked(window, field.control) ? bits | field.value : bits & ~field.value;
      memcpy(value, &updated, sizeof(updated));
      return updated != bits;
    }
    case FieldKind::HeaderBit: {
      uint32_t updated = IsChecked(window, field.control) ? record->flags | field.value
                                                          : record->flags & ~field.value;
      bool changed = updated != record->flags;
      record->flags = updated;
      return changed;
    }
    case FieldKind::Choice: {
      // An unchecked button must not write, or it would overwrite the value stored by the checked
      // button at the same offset.
      if (!IsChecked(window, field.control)) return false;
      int32_t old;
      memcpy(&old, value, sizeof(old));
      int32_t chosen = static_cast<int32_t>(field.value);
      memcpy(value, &chosen, sizeof(chosen));
      return old != chosen;
    }
    case FieldKind::ComboIndex: {
      LRESULT index = SendDlgItemMessageA(window, field.control, CB_GETCURSEL, 0, 0);
      // Nothing is selected; storing CB_ERR would put -1 in place of a valid index.
      if (index == CB_ERR) return false;
      int32_t old;
      memcpy(&old, value, sizeof(old));
      int32_t chosen = static_cast<int32_t>(index);
      memcpy(value, &chosen, sizeof(chosen));
      return old != chosen;
    }
    case FieldKind::Spin: {
      BOOL read = FALSE;
      const int typed = static_cast<int>(GetDlgItemInt(window, field.control, &read, TRUE));
      // An empty field or one that is not a number keeps the old value instead of storing 0.
      if (!read) return false;
      int32_t old;
      memcpy(&old, value, sizeof(old));
      // A typed number may lie outside the range, as only the stored value is limited: with 1 to
      // 100, 250 is stored as 100 and -5 as 1.
      const int32_t number = std::clamp(static_cast<int32_t>(typed), SpinMinimum(field), SpinMaximum(field));
      memcpy(value, &number, sizeof(number));
      return old != number;
    }
    case FieldKind::Color: {
      COLORREF old;
      memcpy(&old, value, sizeof(old));
      const auto color = static_cast<COLORREF>(SendDlgItemMessageA(window, field.control, kGetColor, 0, 0));
      memcpy(value, &color, sizeof(color));
      return old != color;
    }
  }
  return false;
}

bool StoreFields(HWND window, RecordNode* record, const PageField* fields, int count) {
  bool changed = false;
  // The |= calls StoreField for every field; a short-circuiting || would stop storing after the
  // first change.
  for (int i = 0; i < count; ++i) changed |= StoreField(window, record, fields[i]);
  return changed;
}

// Sorts a grid page's messages for the caller and closes an open cell editor at each moment the
// page is left or applied. The editor has to close before Apply is reported, so that the text
// being typed reaches the record before the caller stores it.
GridPageEvent ClassifyGridPageMessage(HWND page, int gridId, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND grid = GetDlgItem(page, gridId);
  if (message == WM_SHOWWINDOW) {
    // A zero wParam means the page is being hidden.
    if (!wParam) SendMessageA(grid, PROPERTYM_ENDEDIT, 0, 0);
    return GridPageEvent::Other;
  }
  if (message != WM_NOTIFY) return GridPageEvent::Other;
  if (IsKillActiveNotification(lParam)) {
    SendMessageA(grid, PROPERTYM_ENDEDIT, 0, 0);
    return GridPageEvent::Other;
  }
  if (IsApplyNotification(lParam)) {
    SendMessageA(grid, PROPERTYM_ENDEDIT, 0, 0);
    return GridPageEvent::Apply;
  }
  auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // Notifications of other controls on the page are told apart by the sender's id and are not
  // answered as grid requests.
  return header && header->idFrom == static_cast<UINT_PTR>(gridId) ? GridPageEvent::Request : GridPageEvent::Other;
}

// A dialog procedure's own return value only says that the message was handled; the answer itself
// travels in this slot.
INT_PTR AnswerGridRequest(HWND page, LRESULT answer) {
  SetWindowLongPtrA(page, DWLP_MSGRESULT, answer);
  return TRUE;
}

// Serves a page described by a field table: fill on WM_INITDIALOG, store live fields on WM_COMMAND
// and all of them on Apply. The page's optional callbacks run after the table's part of each step,
// so they see the fields already loaded or stored.
INT_PTR RunFieldPage(const FieldPage& page, HWND window, UINT message, WPARAM wParam,
                     LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      bool fresh = InitPageRecord(window, lParam);
      RecordNode* record = PageRecord(window);
      if (!record) return TRUE;
      // Limits and set-up belong to the controls, not to the record, so they are skipped when an
      // existing page gets another record.
      if (fresh) {
        SetUpFields(window, page.fields, page.count);
        if (page.setUp) page.setUp(window, record);
      }
      LoadFields(window, record, page.fields, page.count);
      if (page.load) {
        // LoadFields has ended its own update by now, so the page's loader needs one as well.
        PageUpdate updating(window);
        page.load(window, record);
      }
      return TRUE;
    }
    case WM_COMMAND: {
      RecordNode* record = PageRecord(window);
      // Notifications caused by filling the page, or arriving before it has a record, are not the
      // user's changes.
      if (!record || PageUpdate::Active(window)) return FALSE;
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      const PageField* field = FindField(page, id);
      // A field without flags waits for Apply.
      if (field && field->flags && IsChangeCode(*field, code))
        OnLiveChange(window, record, page, *field);
      if (page.command) page.command(window, record, id, code, reinterpret_cast<HWND>(lParam));
      return FALSE;
    }
    case WM_NOTIFY: {
      if (!IsApplyNotification(lParam)) return FALSE;
      RecordNode* record = PageRecord(window);
      if (!record) return ApplyAnswer(window);
      bool changed = StoreFields(window, record, page.fields, page.count);
      // The page's own store runs even if the table already found a change, as |= evaluates both
      // sides.
      if (page.store) changed |= page.store(window, record);
      if (changed) SetPagesDirty();
      return ApplyAnswer(window);
    }
    case WM_SYSCOLORCHANGE:
      // Windows sends this message to top-level windows only, so it is passed on to the DD_FILE
      // controls by hand.
      for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsFileField(child)) SendMessageA(child, WM_SYSCOLORCHANGE, wParam, lParam);
      return FALSE;
  }
  return FALSE;
}

// ---- Pages of CSS rule lists ----

namespace {

// The grid editor bits a row carries only while its page is open.
constexpr uint32_t kRowKindMask = PRF_BOLD | PRF_CHOICES | PRF_COLOR | PRF_FILE | PRF_ALTIMAGE;

// The type is tested before the name, because only a rule's data may be read as CssRuleData. Names
// match without regard to case, and the first of several equal ones is taken.
RecordNode* FindRule(RecordNode* first, const char* name) {
  for (RecordNode* rule = first; rule; rule = rule->next)
    if (rule->type == REC_CSS_RULE && EqualNoCase(RecordData<CssRuleData>(rule)->name, name)) return rule;
  return nullptr;
}

// Takes the record's rules off and gives it one rule per vocabulary row,
// each made by the host's css-rule handler under the record.
void BuildRuleRows(RecordNode* record, UINT firstId) {
  CallbackTable* table = Table();
  RecordHandler* handler = table && table->GetRecordHandlerPntr ? table->GetRecordHandlerPntr(REC_CSS_RULE) : nullptr;
  // Leaving before the list is detached keeps the record's rules when no handler can make new
  // ones.
  if (!handler) return;
  RecordNode* old = record->child;
  // The old rules are set aside, not deleted yet: the new ones are made under an empty record
  // while the old values can still be looked up by name.
  record->child = nullptr;
  for (const CssGridRow& row : LoadCssGridRows(s_strings, firstId)) {
    auto* rule = reinterpret_cast<RecordNode*>(
        SendRecordMessage(handler, nullptr, RECM_CREATE, 0, reinterpret_cast<LPARAM>(record)));
    if (!rule) break;
    auto* data = RecordData<CssRuleData>(rule);
    data->rowId = static_cast<int32_t>(row.id);
    lstrcpynA(data->name, row.name.c_str(), sizeof(data->name));
    // The kind bits come from the vocabulary row, while the other flags the handler set are kept.
    rule->flags = (rule->flags & ~kRowKindMask) | row.flags;
    // Bold rows do not accept editing, so no old value is carried over to them.
    if (!(row.flags & PRF_BOLD))
      if (RecordNode* previous = FindRule(old, data->name))
        lstrcpynA(data->value, RecordData<CssRuleData>(previous)->value, sizeof(data->value));
  }
  // Only now has every value been copied. Old rules whose names are not in the vocabulary go with
  // the rest.
  table->DeleteAllFromLinkedList(&old);
}

void DropEmptyRules(RecordNode* record) {
  for (RecordNode* rule = record->child; rule;) {
    // The successor is read first, since the rule may be gone after the deletion.
    RecordNode* next = rule->next;
    if (rule->type == REC_CSS_RULE && !RecordData<CssRuleData>(rule)->value[0]) {
      Table()->DeleteFromLinkedList(&record->child, rule, rule, 0);
    } else {
      // A rule that stays loses the editor bits, which have a meaning only in the grid.
      rule->flags &= ~kRowKindMask;
    }
    rule = next;
  }
}

// A rule keeps just the string id of its row, so the row's description is loaded and parsed again
// when the choices are needed.
CssGridRow RowOf(const CssRuleData* data) {
  char text[1024] = "";
  LoadStringUtf8(s_strings, static_cast<UINT>(data->rowId), text, sizeof(text));
  return ParseCssGridRow(static_cast<UINT>(data->rowId), text);
}

// With nameAfterColon a rule named "a:hover" is shown as "hover". The result points into the
// rule's own name, so it is valid only as long as the rule is.
const char* ShownName(const RuleGridSpec& layout, const CssRuleData* data) {
  if (!layout.nameAfterColon) return data->name;
  const char* colon = strchr(data->name, ':');
  return colon ? colon + 1 : data->name;
}

LRESULT OnGridNotify(const RuleGridSpec& layout, NMLVDISPINFOA* info) {  // ansi: property grid
  auto* rule = reinterpret_cast<RecordNode*>(info->item.lParam);
  if (!rule) return 0;
  auto* data = RecordData<CssRuleData>(rule);
  switch (info->hdr.code) {
    case LVN_GETDISPINFOA:  // ansi: property grid
      // Requests for the state are left unanswered; the bits go out with the text below.
      if (info->item.mask & LVIF_STATE) return 0;
      if (info->item.iSubItem == 0 || info->item.iSubItem == 1) {
        info->item.pszText = info->item.iSubItem == 0 ? const_cast<char*>(ShownName(layout, data)) : data->value;
        // The grid receives the row's kind bits together with the text of its name or value.
        info->item.state = rule->flags & kRowKindMask;
      } else {
        // The drop-down editor asks for its choices with its list box.
        FillCssGridChoices(reinterpret_cast<HWND>(static_cast<INT_PTR>(info->item.iSubItem)), RowOf(data));
      }
      return 0;
    case LVN_BEGINLABELEDITA:  // ansi: property grid
      // An answer of 1 refuses the editor: names are fixed, and so are bold rows.
      return info->item.iSubItem == 0 || (rule->flags & PRF_BOLD) ? 1 : 0;
    case LVN_ENDLABELEDITA:  // ansi: property grid
      // A null text is a cancelled edit. The document is marked only when StoreText reports a
      // change.
      if (info->item.iSubItem == 1 && info->item.pszText && StoreText(data->value, info->item.pszText))
        SetPagesDirty();
      return 1;
  }
  return 0;
}

}  // namespace

// Shows a record's rules as a grid with a row for each entry of the vocabulary. The rows refer to
// the rule nodes themselves, so the grid is emptied before the rules are rebuilt and filled again
// afterwards, both on opening and on Apply.
INT_PTR RunRuleGridPage(const RuleGridSpec& layout, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND grid = GetDlgItem(page, layout.gridId);
  switch (message) {
    case WM_INITDIALOG: {
      bool fresh = InitPageRecord(page, lParam);
      RecordNode* record = PageRecord(page);
      // The control's styles are adjusted once, before its first rows arrive.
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
  // This call has closed any open cell editor by the time it reports Apply, so the last typed
  // value is already in its rule.
  switch (ClassifyGridPageMessage(page, layout.gridId, message, wParam, lParam)) {
    case GridPageEvent::Apply:
      if (RecordNode* record = PageRecord(page)) {
        // The grid's rows point at the rules; it lets go of them first.
        SendMessageA(grid, LB_RESETCONTENT, 0, 0);
        // Dropping comes before rebuilding: rules with a value survive and lend it to the new
        // rows, and the page can stay open after Apply with a full grid.
        DropEmptyRules(record);
        BuildRuleRows(record, layout.firstStringId);
        FillRecordListBox(grid, record->child);
      }
      return ApplyAnswer(page);
    case GridPageEvent::Request:
      // The grid's answer, such as the 1 that refuses an edit, has to go through the dialog's
      // result slot to reach it.
      return AnswerGridRequest(page, OnGridNotify(layout, reinterpret_cast<NMLVDISPINFOA*>(lParam)));  // ansi: property grid
    case GridPageEvent::Other:
      break;
  }
  return FALSE;
}
