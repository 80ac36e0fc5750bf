// List and combo items through the wide messages: both controls answer
// the same requests under their own message numbers.
#include "common/dialogs/list_text.h"

#include "common/text/text_encoding.h"

namespace {

struct ItemMessages {
  UINT add, insert, getText, getTextLength, find, findExact, select;
};

constexpr ItemMessages kListBox{LB_ADDSTRING, LB_INSERTSTRING, LB_GETTEXT, LB_GETTEXTLEN, LB_FINDSTRING,
                                LB_FINDSTRINGEXACT, LB_SELECTSTRING};
constexpr ItemMessages kComboBox{CB_ADDSTRING, CB_INSERTSTRING, CB_GETLBTEXT, CB_GETLBTEXTLEN, CB_FINDSTRING,
                                 CB_FINDSTRINGEXACT, CB_SELECTSTRING};

int Send(HWND control, UINT message, WPARAM wParam, const std::wstring& text) {
  return static_cast<int>(SendMessageW(control, message, wParam, reinterpret_cast<LPARAM>(text.c_str())));
}

int Add(const ItemMessages& m, HWND control, std::string_view text) {
  return Send(control, m.add, 0, tsl::WideText(text));
}

int Insert(const ItemMessages& m, HWND control, int at, std::string_view text) {
  return Send(control, m.insert, static_cast<WPARAM>(at), tsl::WideText(text));
}

std::string ItemText(const ItemMessages& m, HWND control, int index) {
  const LRESULT length = SendMessageW(control, m.getTextLength, static_cast<WPARAM>(index), 0);
  if (length <= 0) return std::string();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT read =
      SendMessageW(control, m.getText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(read > 0 && read <= length ? static_cast<size_t>(read) : 0);
  return tsl::WideToUtf8(text);
}

int Find(const ItemMessages& m, HWND control, std::string_view text, bool exact, int after) {
  return Send(control, exact ? m.findExact : m.find, static_cast<WPARAM>(after), tsl::WideText(text));
}

int Select(const ItemMessages& m, HWND control, std::string_view text, int after) {
  return Send(control, m.select, static_cast<WPARAM>(after), tsl::WideText(text));
}

}  // namespace

namespace tsl {

int AddListText(HWND list, std::string_view text) { return Add(kListBox, list, text); }
int InsertListText(HWND list, int at, std::string_view text) { return Insert(kListBox, list, at, text); }
std::string ListItemText(HWND list, int index) { return ItemText(kListBox, list, index); }
int FindListText(HWND list, std::string_view text, bool exact, int after) {
  return Find(kListBox, list, text, exact, after);
}
int SelectListText(HWND list, std::string_view text, int after) { return Select(kListBox, list, text, after); }

int AddComboText(HWND combo, std::string_view text) { return Add(kComboBox, combo, text); }
int InsertComboText(HWND combo, int at, std::string_view text) { return Insert(kComboBox, combo, at, text); }
std::string ComboItemText(HWND combo, int index) { return ItemText(kComboBox, combo, index); }
int FindComboText(HWND combo, std::string_view text, bool exact, int after) {
  return Find(kComboBox, combo, text, exact, after);
}
int SelectComboText(HWND combo, std::string_view text, int after) { return Select(kComboBox, combo, text, after); }

}  // namespace tsl
