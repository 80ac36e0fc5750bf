// What the property pages of every module share (modbase, the kit): the
// page's record, the apply and change conventions, pages described by a
// table of fields, and pages built on a DD_PROPERTY grid. Each module binds
// them once to its own string table and its host's callback table.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "interfaces/modbase.h"

// The module's strings, and how to reach its host's callback table (which
// a module may get only later, when the host binds it).
void BindRecordPages(HMODULE strings, CallbackTable* (*table)());

// Marks the host's project modified.
void SetPagesDirty();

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
// PSN_APPLY of a page with its own store: `store` takes the controls into
// the page's record and answers whether it changed; the host then hears
// that the project did.
INT_PTR ApplyPageWith(HWND page, bool (*store)(HWND page, RecordNode* record));
// True for the property-sheet apply notification.
bool IsApplyNotification(LPARAM lParam);
// The notification code of a WM_NOTIFY, 0 for other messages.
UINT NotifyCode(UINT message, LPARAM lParam);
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

// Texts of controls, in UTF-8 (tsl::SetItemTextUtf8 / tsl::ItemTextInto).
void SetControlText(HWND page, int id, const char* text);
// The control's text cut to size - 1 bytes of whole characters.
void GetControlText(HWND page, int id, char* out, int size);
bool IsChecked(HWND page, int id);
void SetChecked(HWND page, int id, bool checked);
// A string of the module's table.
void LoadPageString(UINT id, char* out, int size);
// Fills a combo box or list box with `count` strings from `firstId`.
void FillListFromStrings(HWND page, int id, UINT firstId, int count, bool listBox = false);
// Fills a combo box or list box with the display names of the installed
// procs of one kind, in module-list order, each entry holding its
// ModuleEntry; selects the entry of (module, item) and answers it (null,
// and no selection, when that proc is not listed).
ModuleEntry* FillProcList(HWND page, int id, int kind, int module, int item, bool listBox);
// DD_FILE tips (clear, browse) from string `firstId` of the module.
void SetFileFieldTips(HWND page, int id, UINT firstId);

// ".ext" as an extension field stores it: a dot put in front of a typed
// text that has none; an empty text gives `fallback`.
void ExtensionWithDot(const char* typed, const char* fallback, char* out, int size);

// Stores a value into a record field; true when it changed.
inline bool StoreText(char* field, size_t size, const char* text) {
  if (strncmp(field, text, size - 1) == 0) return false;
  lstrcpynA(field, text, static_cast<int>(size));
  return true;
}
template <size_t N>
bool StoreText(char (&field)[N], const char* text) {
  return StoreText(field, N, text);
}
template <typename T>
bool StoreValue(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}

// ---- Pages described by a field table ----

enum class FieldKind : uint8_t {
  Text,        // edit or DD_FILE <-> char[size]
  Bit,         // check box <-> bit `value` of a uint32
  HeaderBit,   // check box <-> bit `value` of the record's header flags
  Choice,      // radio button: checked <-> int32 == value
  ComboIndex,  // drop-down list selection <-> int32
  Spin,        // DD_EDITSPIN <-> int32 within [minimum, maximum] (value = MAKELONG(maximum, minimum))
  Color,       // DD_COLORDLG or DD_COLOR16 <-> COLORREF (kNoColor = automatic)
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
#define PAGE_TEXT_LIMIT(id, Type, field, chars, flags)                                                          \
  PageField {                                                                                                   \
    id, FieldKind::Text, offsetof(Type, field),                                                                 \
        static_cast<uint16_t>((chars) + 1 <= sizeof(Type::field) ? (chars) + 1 : sizeof(Type::field)), 0, flags \
  }
#define PAGE_BIT(id, Type, field, bit) \
  PageField { id, FieldKind::Bit, offsetof(Type, field), 0, bit, 0 }
#define PAGE_CHOICE(id, Type, field, value) \
  PageField { id, FieldKind::Choice, offsetof(Type, field), 0, value, 0 }
#define PAGE_COMBO(id, Type, field, flags) \
  PageField { id, FieldKind::ComboIndex, offsetof(Type, field), 0, 0, flags }
// The field shows the value brought within the range; a typed value out of
// it is stored at the nearer end, and an empty or unreadable one not at all.
#define PAGE_SPIN(id, Type, field, minimum, maximum) \
  PageField { id, FieldKind::Spin, offsetof(Type, field), 0, static_cast<uint32_t>(MAKELONG(maximum, minimum)), 0 }
#define PAGE_COLOR(id, Type, field) \
  PageField { id, FieldKind::Color, offsetof(Type, field), 0, 0, 0 }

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
// css-rule records (created through the host's css-rule handler), and the
// vocabulary is the module's string table.
INT_PTR RunRuleGridPage(const RuleGridSpec& layout, HWND page, UINT message, WPARAM wParam, LPARAM lParam);
