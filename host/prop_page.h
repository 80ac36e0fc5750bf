// What modbase's property pages share: the page's record, the apply and
// change conventions, and pages described by a table of fields that load
// into controls and store back into the record.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/modbase.h"

namespace modbase {

// ---- Conventions every page keeps ----

// The record of the page (its DWLP_USER long).
RecordNode* PageRecord(HWND page);
// WM_INITDIALOG: keeps the record; true when the page window is new, so
// that its controls are set up (limits, lists) before the values load.
bool InitPageRecord(HWND page, LPARAM lParam);
// The page's record changed its tree label: RECM_CHANGED to the grandparent.
void PostRecordChanged(HWND page);
// The host redraws its live preview of the page's record.
void UpdateFramePreview(HWND page);
// The answer of a handled PSN_APPLY.
INT_PTR ApplyAnswer(HWND page);
// True for the property-sheet apply notification.
bool IsApplyNotification(LPARAM lParam);
// True for the notification of a page that is being hidden.
bool IsKillActiveNotification(LPARAM lParam);

// While a page fills its own controls it ignores their change
// notifications.
class PageUpdate {
 public:
  explicit PageUpdate(HWND page);
  ~PageUpdate();
  PageUpdate(const PageUpdate&) = delete;
  PageUpdate& operator=(const PageUpdate&) = delete;
  static bool Active(HWND page);

 private:
  HWND page_;
};

// Texts of controls.
void SetControlText(HWND page, int id, const char* text);
// The control's text cut to size - 1 characters.
void GetControlText(HWND page, int id, char* out, int size);
bool IsChecked(HWND page, int id);
void SetChecked(HWND page, int id, bool checked);
// A string of modbase's table.
void LoadPageString(UINT id, char* out, int size);
// Fills a combo box or list box with `count` strings from `firstId`.
void FillListFromStrings(HWND page, int id, UINT firstId, int count, bool listBox = false);
// Fills a combo box or list box with the display names of the installed
// procs of one kind, in module-list order, each entry holding its
// ModuleEntry; selects the entry of (module, item) and answers it (null,
// and no selection, when that proc is not listed).
ModuleEntry* FillProcList(HWND page, int id, int kind, int module, int item, bool listBox);
// DD_FILE tips (clear, browse) from string `firstId` of modbase.
void SetFileFieldTips(HWND page, int id, UINT firstId);

// Stores a value into a record field; true when it changed.
template <size_t N>
bool StoreText(char (&field)[N], const char* text) {
  if (strncmp(field, text, N - 1) == 0) return false;
  lstrcpynA(field, text, N);
  return true;
}
template <typename T>
bool StoreValue(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}

// ---- Pages described by a field table ----

enum class FieldKind : uint8_t {
  Text,      // edit or DD_FILE <-> char[size]
  Bit,       // check box <-> bit `value` of a uint32
  HeaderBit, // check box <-> bit `value` of the record's header flags
  Choice,    // radio button: checked <-> int32 == value
  ComboIndex,// drop-down list selection <-> int32
};

enum : uint8_t {
  FIELD_LIVE_LABEL = 1,  // a change is stored at once and the tree label follows
  FIELD_LIVE_FRAME = 2,  // a change is stored at once and the preview follows
  FIELD_LIVE = 4,        // a change is stored at once (no label, no preview)
};

struct PageField {
  int control;
  FieldKind kind;
  uint16_t offset;  // of the value in the record's type data
  uint16_t size;    // texts: buffer size
  uint32_t value;   // Bit: the bit; Choice: the value
  uint8_t flags;
};

#define PAGE_TEXT(id, Type, field, flags) \
  PageField { id, FieldKind::Text, offsetof(Type, field), sizeof(Type::field), 0, flags }
// A text field whose control takes fewer characters than the field holds.
#define PAGE_TEXT_LIMIT(id, Type, field, chars, flags)                                              \
  PageField {                                                                                       \
    id, FieldKind::Text, offsetof(Type, field),                                                     \
        static_cast<uint16_t>((chars) + 1 <= sizeof(Type::field) ? (chars) + 1 : sizeof(Type::field)), 0, flags \
  }
#define PAGE_BIT(id, Type, field, bit) \
  PageField { id, FieldKind::Bit, offsetof(Type, field), 0, bit, 0 }
#define PAGE_CHOICE(id, Type, field, value) \
  PageField { id, FieldKind::Choice, offsetof(Type, field), 0, value, 0 }
#define PAGE_COMBO(id, Type, field, flags) \
  PageField { id, FieldKind::ComboIndex, offsetof(Type, field), 0, 0, flags }

struct FieldPage {
  const PageField* fields;
  int count;
  // Optional: sets up controls of a new page (lists, tips) before loading.
  void (*setUp)(HWND page, RecordNode* record);
  // Optional: loads what the table does not describe.
  void (*load)(HWND page, RecordNode* record);
  // Optional: stores what the table does not describe; returns true when
  // the record changed.
  bool (*store)(HWND page, RecordNode* record);
  // Optional: more WM_COMMAND handling after the table's.
  void (*command)(HWND page, RecordNode* record, int id, int code, HWND control);
};

template <int N>
constexpr int CountOf(const PageField (&)[N]) {
  return N;
}

// The dialog procedure of a table page: WM_INITDIALOG loads, live fields
// store at once, PSN_APPLY stores every field and sets the dirty flag when
// the record changed, WM_SYSCOLORCHANGE reaches the DD_FILE fields.
INT_PTR RunFieldPage(const FieldPage& page, HWND window, UINT message, WPARAM wParam,
                     LPARAM lParam);
// Loads the table's fields into the controls.
void LoadFields(HWND window, RecordNode* record, const PageField* fields, int count);
// Stores the table's fields; true when a value changed.
bool StoreFields(HWND window, RecordNode* record, const PageField* fields, int count);
// Stores one field; true when its value changed.
bool StoreField(HWND window, RecordNode* record, const PageField& field);

// ---- Pages built on a DD_PROPERTY grid ----

enum class GridPageEvent {
  Other,    // not a grid page's own concern
  Apply,    // PSN_APPLY, the open edit committed; the caller answers
  Request,  // a notification of the grid; the caller answers it
};
// The messages every grid page treats alike: the open edit is committed
// when the page is hidden, left or applied.
GridPageEvent ClassifyGridPageMessage(HWND page, int gridId, UINT message, WPARAM wParam, LPARAM lParam);
// Answers a grid request with `answer`.
INT_PTR AnswerGridRequest(HWND page, LRESULT answer);

// ---- Pages of CSS rule lists on a grid ----

struct RuleGridSpec {
  int gridId;
  UINT firstStringId;   // the vocabulary, up to the first missing id
  bool nameAfterColon;  // rows show the rule name after its first ":"
  bool noCheckColumn;   // the grid loses its check column when made
};

// The page procedure of a rule grid page; its record's children are the
// css-rule records.
INT_PTR RunRuleGridPage(const RuleGridSpec& layout, HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// ---- The page procedures of the built-in types ----

// True for the record messages, which a page procedure leaves to its
// record code.
bool IsRecordMessage(UINT message);

// Handles a dialog message of the type's page; false for messages the page
// leaves to the record procedure.
bool HandlePageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                       INT_PTR* result);

// Per-group dispatchers (one file each); *result is the dialog answer.
bool StylePageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                      INT_PTR* result);
bool BackgroundPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                           INT_PTR* result);
bool CssPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                    INT_PTR* result);
bool OutputPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                       INT_PTR* result);
bool ContentsPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                         INT_PTR* result);
bool FurniturePageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                          INT_PTR* result);
bool TagPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                    INT_PTR* result);
bool FramePageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                      INT_PTR* result);
bool EntryGridPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                          INT_PTR* result);

}  // namespace modbase
