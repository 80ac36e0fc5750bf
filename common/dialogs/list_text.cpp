// List and combo items through the wide messages: both controls answer
// the same requests under their own message numbers.
#include "common/dialogs/list_text.h"

#include "common/text/text_encoding.h"

namespace {

// One set of helpers serves both controls by taking the message numbers from this table. The two
// tables below are filled by position, so a new member must be given its number in both at the
// same place.
struct ItemMessages {
  UINT add, insert, getText, getTextLength, find, findExact, select;
};

constexpr ItemMessages kListBox{LB_ADDSTRING, LB_INSERTSTRING, LB_GETTEXT, LB_GETTEXTLEN, LB_FINDSTRING,
                                LB_FINDSTRINGEXACT, LB_SELECTSTRING};
constexpr ItemMessages kComboBox{CB_ADDSTRING, CB_INSERTSTRING, CB_GETLBTEXT, CB_GETLBTEXTLEN, CB_FINDSTRING,
                                 CB_FINDSTRINGEXACT, CB_SELECTSTRING};

// A list of one of the suite's own ANSI classes takes the text in UTF-8
// through its char* messages, as its window text (window_text.h).
int Send(HWND control, UINT message, WPARAM wParam, std::string_view text) {
  // The form of the window decides the form of the message: an ANSI window gets the UTF-8 bytes as
  // they are, a wide one gets UTF-16.
  if (!IsWindowUnicode(control)) {
    // A string_view need not end in a zero, and the control reads up to one, so the text is copied
    // first.
    const std::string held(text);
    return static_cast<int>(
        SendMessageA(control, message, wParam, reinterpret_cast<LPARAM>(held.c_str())));  // ansi: suite control
  }
  const std::wstring wide = tsl::WideText(text);
  return static_cast<int>(SendMessageW(control, message, wParam, reinterpret_cast<LPARAM>(wide.c_str())));
}

// The answer is the place the control gave the item, which in a sorted list need not be the last
// one.
int Add(const ItemMessages& m, HWND control, std::string_view text) {
  return Send(control, m.add, 0, text);
}

// An index of -1 puts the item at the end. Unlike adding, inserting does not sort, even in a list
// with the sort style.
int Insert(const ItemMessages& m, HWND control, int at, std::string_view text) {
  return Send(control, m.insert, static_cast<WPARAM>(at), text);
}

// Asks for the length, reads into a buffer one longer for the closing zero, then trims. An index
// out of range and an item without text both give an empty string, so the result does not tell
// them apart.
std::string ItemText(const ItemMessages& m, HWND control, int index) {
  if (!IsWindowUnicode(control)) {
    const LRESULT length = SendMessageA(control, m.getTextLength, static_cast<WPARAM>(index), 0);
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT read = SendMessageA(control, m.getText, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(text.data()));  // ansi: suite control
    // The length message may report more than the text really takes, so the count actually copied
    // decides. An error or a count beyond the buffer gives an empty text: with length 5, an answer
    // of 4 keeps 4 characters and -1 keeps none.
    text.resize(read > 0 && read <= length ? static_cast<size_t>(read) : 0);
    return text;
  }
  const LRESULT length = SendMessageW(control, m.getTextLength, static_cast<WPARAM>(index), 0);
  if (length <= 0) return std::string();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT read =
      SendMessageW(control, m.getText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(read > 0 && read <= length ? static_cast<size_t>(read) : 0);
  return tsl::WideToUtf8(text);
}

// The control starts behind the item numbered after and, having reached the end, goes on from the
// top, so an item before that place can be the answer too.
int Find(const ItemMessages& m, HWND control, std::string_view text, bool exact, int after) {
  return Send(control, exact ? m.findExact : m.find, static_cast<WPARAM>(after), text);
}

// The value goes out unconverted as lParam. A control that keeps strings would take it for a
// pointer to text, so this is only for lists that hold plain data.
int AddData(const ItemMessages& m, HWND control, LPARAM data) {
  if (IsWindowUnicode(control)) return static_cast<int>(SendMessageW(control, m.add, 0, data));
  return static_cast<int>(SendMessageA(control, m.add, 0, data));  // ansi: suite control
}

// Unlike Find, a match here also moves the control's selection.
int Select(const ItemMessages& m, HWND control, std::string_view text, int after) {
  return Send(control, m.select, static_cast<WPARAM>(after), text);
}

}  // namespace

namespace tsl {

int AddListText(HWND list, std::string_view text) { return Add(kListBox, list, text); }
int InsertListText(HWND list, int at, std::string_view text) { return Insert(kListBox, list, at, text); }
std::string ListItemText(HWND list, int index) { return ItemText(kListBox, list, index); }
int FindListText(HWND list, std::string_view text, bool exact, int after) {
  return Find(kListBox, list, text, exact, after);
}
int AddListData(HWND list, LPARAM data) { return AddData(kListBox, list, data); }
int AddComboData(HWND combo, LPARAM data) { return AddData(kComboBox, combo, data); }
int SelectListText(HWND list, std::string_view text, int after) { return Select(kListBox, list, text, after); }

int AddComboText(HWND combo, std::string_view text) { return Add(kComboBox, combo, text); }
int InsertComboText(HWND combo, int at, std::string_view text) { return Insert(kComboBox, combo, at, text); }
std::string ComboItemText(HWND combo, int index) { return ItemText(kComboBox, combo, index); }
int FindComboText(HWND combo, std::string_view text, bool exact, int after) {
  return Find(kComboBox, combo, text, exact, after);
}
// In a combo box a match also replaces the text shown in its edit field.
int SelectComboText(HWND combo, std::string_view text, int after) { return Select(kComboBox, combo, text, after); }

}  // namespace tsl
