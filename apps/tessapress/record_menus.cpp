// The context menus of record trees: the submenus of IDM_PRESS_POPUPS, with the
// clipboard commands trimmed to what the selected record allows.
#include <windows.h>

#include <iterator>

#include "winlib/record_tree.h"
#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"
#include "common/win/handles.h"

namespace press {

namespace {

// Builds a record's context menu by copying one submenu out of the loaded popup resource and then
// deleting the clipboard commands that the record rules out. Copying comes first, so the trimming
// works on the new menu alone. Separators are tidied last, since each removed command may leave
// one stranded.
void RemoveCommand(HMENU menu, UINT command) { DeleteMenu(menu, command, MF_BYCOMMAND); }

bool IsSeparator(HMENU menu, int position) {
  MENUITEMINFOW item{};
  item.cbSize = sizeof(item);
  item.fMask = MIIM_FTYPE;
  return GetMenuItemInfoW(menu, position, TRUE, &item) && (item.fType & MFT_SEPARATOR);
}

// No separator first, last or next to another one.
void TidySeparators(HMENU menu) {
  // Walks backwards so that a deletion shifts only positions already visited. The count is read
  // again each time: in A, separator, separator, the last goes first, which makes the one before
  // it last and removes it too.
  for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
    if (!IsSeparator(menu, position)) continue;
    const int count = GetMenuItemCount(menu);
    if (position == 0 || position == count - 1 || IsSeparator(menu, position + 1))
      DeleteMenu(menu, position, MF_BYPOSITION);
  }
}

}  // namespace

void TrimClipboardCommands(HMENU menu, RecordNode* record, bool pasteAccepted) {
  if (!record || (record->flags & RECORD_FIXED)) {
    RemoveCommand(menu, IDM_ENTRY_CUT);
    RemoveCommand(menu, IDM_ENTRY_DELETE);
  }
  if (!pasteAccepted) RemoveCommand(menu, IDM_ENTRY_PASTE);
  if (!record) RemoveCommand(menu, IDM_ENTRY_COPY);
  TidySeparators(menu);
}

HMENU LoadRecordMenu(int submenu, RecordNode* record, bool pasteAccepted) {
  const tsl::MenuHandle popups(LoadMenuA(Instance(), MAKEINTRESOURCEA(IDM_PRESS_POPUPS)));
  if (!popups) return nullptr;
  HMENU menu = CreatePopupMenu();
  // The submenu dies with popups on return, hence the copy; the caller owns the returned menu.
  CopyMenuItems(GetSubMenu(popups.get(), submenu), menu, 0);
  TrimClipboardCommands(menu, record, pasteAccepted);
  return menu;
}

int CopyMenuItems(HMENU from, HMENU to, int position) {
  int copied = 0;
  for (int i = 0; from && i < GetMenuItemCount(from); ++i) {
    wchar_t text[128] = L"";
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING | MIIM_STATE;
    item.dwTypeData = text;
    // Set afresh for each item because GetMenuItemInfoW overwrites cch with the text's length.
    item.cch = static_cast<UINT>(std::size(text));
    if (!GetMenuItemInfoW(from, i, TRUE, &item)) continue;
    // Counting copied items, not i, leaves no gap after an unreadable one.
    InsertMenuItemW(to, position + copied, TRUE, &item);
    ++copied;
  }
  return copied;
}

}  // namespace press
