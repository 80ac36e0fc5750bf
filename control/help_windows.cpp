/*
 * Fills the contents control's windows with what the model loads: tree items, list box entries and
 * the tables combo box. Each insertion leaves the caller's index in the item as its data, so that
 * a selection can be traced back to the model whatever position the window gave it. The handles
 * come from windows_, where a null one makes an insertion answer -1 or a null tree item and do
 * nothing else. Two more methods report load failures in message boxes without an owner.
 */
#include "common/dialogs/item_text.h"
#include "control/help_windows.h"
#include "common/dialogs/message_box.h"
#include "common/dialogs/list_text.h"

#include <commctrl.h>

#include <string>

namespace tsl {

namespace {

// Adds the text to a list box, the item carrying data; its position.
int AddToList(HWND list, std::string_view text, size_t data) {
  if (!list) return -1;
  const std::string item(text);
  const LRESULT at = tsl::AddListText(list, item.c_str());
  // A negative result means nothing was added, so there is no item to attach the data to.
  if (at >= 0) SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(data));
  return static_cast<int>(at);
}

}  // namespace

TreeItem HelpWindows::InsertTreeItem(TreeItem parent, std::string_view title, int image, size_t entry) {
  if (!windows_.tree) return nullptr;
  TVINSERTSTRUCTW insert{};
  insert.hParent = static_cast<HTREEITEM>(parent);
  insert.hInsertAfter = TVI_LAST;
  // The mask leaves out the text, which goes to InsertTreeText beside the structure.
  insert.item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  insert.item.iImage = image;
  insert.item.iSelectedImage = image;
  insert.item.lParam = static_cast<LPARAM>(entry);
  return reinterpret_cast<TreeItem>(tsl::InsertTreeText(windows_.tree, insert, title));
}

int HelpWindows::AddContentsTitle(std::string_view title, size_t entry) {
  return AddToList(windows_.titles, title, entry);
}
int HelpWindows::AddTablesEntry(std::string_view title, size_t entry) {
  return AddToList(windows_.tablesResult, title, entry);
}
int HelpWindows::AddKeyword(std::string_view name, size_t keyword) {
  return AddToList(windows_.keywords, name, keyword);
}
int HelpWindows::AddWord(std::string_view name, size_t word) { return AddToList(windows_.words, name, word); }

int HelpWindows::AddList(std::string_view name, size_t list) {
  if (!windows_.tablesCombo) return -1;
  const std::string item(name);
  const LRESULT at =
      tsl::AddComboText(windows_.tablesCombo, item.c_str());
  if (at >= 0) {
    SendMessageA(windows_.tablesCombo, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(list));
  }
  return static_cast<int>(at);
}

void HelpWindows::SelectFirstList() {
  if (windows_.tablesCombo && SendMessageA(windows_.tablesCombo, CB_GETCOUNT, 0, 0) > 0) {
    // Selecting by message raises no CBN_SELCHANGE, so the parent is not told of this choice.
    SendMessageA(windows_.tablesCombo, CB_SETCURSEL, 0, 0);
  }
}

void HelpWindows::ShowContentsMissing() {
  DisplayMessageBox(nullptr, "Contents file not found", "Error", MB_OK | MB_ICONWARNING);
}

void HelpWindows::ShowDataDamaged(std::string_view url) {
  const std::string text = "The help data file " + std::string(url) +
                           " is damaged. Only what could be read of it is shown.";
  DisplayMessageBox(nullptr, text.c_str(), "Error", MB_OK | MB_ICONWARNING);
}

}  // namespace tsl
