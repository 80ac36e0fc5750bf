// Item texts of the common controls through their wide messages.
#include "common/dialogs/item_text.h"

#include <vector>

#include "common/text/text_encoding.h"

namespace {

// The controls copy an item's text into a buffer the caller sizes and
// do not say how long it is: the buffer grows until the text fits.
template <typename Ask>
std::string ReadGrowing(Ask ask) {
  // The sizes tried are 256, 1024, 4096, 16384 and 65536; a text too long for the last one comes
  // back empty.
  for (size_t room = 256; room <= (1u << 16); room *= 4) {
    std::vector<wchar_t> buffer(room, L'\0');
    // A zero answer, as for an item that does not exist, ends the search at once with an empty
    // text.
    if (!ask(buffer.data(), static_cast<int>(room))) return std::string();
    const size_t length = wcsnlen(buffer.data(), room);
    // A text that fills the buffer may have been cut, so one place beyond the closing zero must
    // stay free. With room for 256, a length of 254 is accepted, while 255 is asked for again in
    // the next size.
    if (length + 1 < room) return tsl::WideToUtf8(std::wstring_view(buffer.data(), length));
  }
  return std::string();
}

// An item's text through a get message that fills the item's structure.
template <typename Item>
std::string ReadItemText(HWND control, UINT message, WPARAM wParam, Item ask) {
  // The buffer is a new one at each attempt, so its address and size are written into the request
  // again before every send.
  return ReadGrowing([&](wchar_t* buffer, int room) {
    ask.pszText = buffer;
    ask.cchTextMax = room;
    return SendMessageW(control, message, wParam, reinterpret_cast<LPARAM>(&ask)) != 0;
  });
}

}  // namespace

namespace tsl {

// The structure arrives by value, so the caller's own copy keeps its mask and text pointer. The
// wide text has to live only until SendMessageW returns.
HTREEITEM InsertTreeText(HWND tree, TVINSERTSTRUCTW insert, std::string_view text) {
  std::wstring wide = WideText(text);
  // The bit is added rather than assigned, so that the image, data or state the caller marked is
  // still taken.
  insert.item.mask |= TVIF_TEXT;
  insert.item.pszText = wide.data();
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

bool SetTreeItemText(HWND tree, HTREEITEM item, std::string_view text) {
  std::wstring wide = WideText(text);
  TVITEMW change{};
  change.mask = TVIF_TEXT;
  change.hItem = item;
  change.pszText = wide.data();
  return SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&change)) != 0;
}

std::string TreeItemText(HWND tree, HTREEITEM item) {
  TVITEMW ask{};
  ask.mask = TVIF_TEXT;
  ask.hItem = item;
  return ReadItemText(tree, TVM_GETITEMW, 0, ask);
}

int InsertListViewText(HWND view, LVITEMW item, std::string_view text) {
  std::wstring wide = WideText(text);
  item.mask |= LVIF_TEXT;
  item.pszText = wide.data();
  return static_cast<int>(SendMessageW(view, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

bool SetListViewText(HWND view, int item, int subItem, std::string_view text) {
  std::wstring wide = WideText(text);
  LVITEMW change{};
  // This message takes the row from wParam and needs no mask; column 0 is the item's own label.
  change.iSubItem = subItem;
  change.pszText = wide.data();
  return SendMessageW(view, LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&change)) != 0;
}

std::string ListViewText(HWND view, int item, int subItem) {
  LVITEMW ask{};
  ask.iSubItem = subItem;
  return ReadItemText(view, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), ask);
}

int InsertListViewColumnText(HWND view, int at, LVCOLUMNW column, std::string_view text) {
  std::wstring wide = WideText(text);
  column.mask |= LVCF_TEXT;
  column.pszText = wide.data();
  return static_cast<int>(
      SendMessageW(view, LVM_INSERTCOLUMNW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&column)));
}

int InsertTabText(HWND tabs, int at, TCITEMW item, std::string_view text) {
  std::wstring wide = WideText(text);
  item.mask |= TCIF_TEXT;
  item.pszText = wide.data();
  return static_cast<int>(
      SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item)));
}

bool SetTabText(HWND tabs, int at, std::string_view text) {
  std::wstring wide = WideText(text);
  TCITEMW change{};
  change.mask = TCIF_TEXT;
  change.pszText = wide.data();
  return SendMessageW(tabs, TCM_SETITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&change)) != 0;
}

std::string TabText(HWND tabs, int at) {
  TCITEMW ask{};
  ask.mask = TCIF_TEXT;
  return ReadItemText(tabs, TCM_GETITEMW, static_cast<WPARAM>(at), ask);
}

bool SetStatusText(HWND bar, int part, std::string_view text, UINT drawing) {
  const std::wstring wide = WideText(text);
  // The part number sits in the low byte and the drawing type above it, so the two combine without
  // touching: part 2 with SBT_POPOUT (0x0200) is sent as 0x0202.
  return SendMessageW(bar, SB_SETTEXTW, static_cast<WPARAM>(part) | drawing,
                      reinterpret_cast<LPARAM>(wide.c_str())) != 0;
}

std::string StatusText(HWND bar, int part) {
  const LRESULT answer = SendMessageW(bar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0);
  // The answer packs two values: the length in the low word and the drawing type in the high word,
  // which must not be counted as length.
  const size_t length = LOWORD(answer);
  if (length == 0) return std::string();
  // The control writes a closing zero after the text, hence one more place than the length.
  std::wstring text(length + 1, L'\0');
  SendMessageW(bar, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.data()));
  text.resize(wcsnlen(text.c_str(), length));
  return WideToUtf8(text);
}

bool AddToolText(HWND tips, TTTOOLINFOW tool, std::string_view text) {
  std::wstring wide = WideText(text);
  // The size is filled in here, so callers may leave it unset; the control tells the structure's
  // version by it.
  tool.cbSize = sizeof tool;
  tool.lpszText = wide.data();
  return SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

bool AddTool(HWND tips, TTTOOLINFOW tool) {
  tool.cbSize = sizeof tool;
  return SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

void UpdateToolText(HWND tips, TTTOOLINFOW tool, std::string_view text) {
  std::wstring wide = WideText(text);
  tool.cbSize = sizeof tool;
  tool.lpszText = wide.data();
  SendMessageW(tips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The tooltip reads through the pointer after this function has returned, so the caller must keep
// the string alive and unchanged until then; a local variable of the notification handler would be
// gone too early.
void AnswerTipText(NMTTDISPINFOW* request, std::string_view text, std::wstring& kept) {
  kept = WideText(text);
  // A null instance marks lpszText as a pointer to text, not the number of a string resource.
  request->hinst = nullptr;
  request->lpszText = kept.data();
}

bool NotifiedText(const wchar_t* text, std::string* out) {
  // Null is how the controls report a cancelled label edit; out then keeps what it held, and an
  // empty label still counts as a text.
  if (!text) return false;
  *out = WideToUtf8(text);
  return true;
}

}  // namespace tsl
