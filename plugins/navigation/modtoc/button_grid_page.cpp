// The button grid pages of the toolbar contents (a tsl-toc-tbar list) and
// of the navigation toolbar (a tsl-toolbar): one grid row per button with
// its text and, for the author's own buttons, its link, and a check box
// that shows or hides it. Rows are added and deleted from the grid's
// context menu; every change in the grid is stored at once and marks the
// project changed. The Dynamic HTML box is stored on apply.
#include <windows.h>
#include <commctrl.h>

#include <cstring>

#include "common/controls/property_grid.h"
#include "common/dialogs/record_pages.h"
#include "common/win/handles.h"
#include "plugins/navigation/modtoc/button_grid_page_ids.h"
#include "plugins/navigation/modtoc/modtoc.h"
#include "plugins/navigation/modtoc/modtoc_pages.h"
#include "plugins/navigation/modtoc/modtoc_records.h"
#include "interfaces/record_flags.h"

namespace modtoc {

namespace {

tsl::ImageListHandle g_stateImages;

bool IsUserButton(const RecordNode* button) {
  return button && button->type == REC_TSL_TOC_TBAR && RecordData<TslTocTbarData>(button)->type == TOC_BUTTON_USER;
}

// The Dynamic HTML bit of the list: attrib of a tsl-toc-tbar, attr of a
// tsl-toolbar.
uint32_t* ScriptBitsOf(RecordNode* list) {
  if (list->type == REC_TSL_TOOLBAR) return reinterpret_cast<uint32_t*>(&RecordData<TslToolbarData>(list)->attr);
  return &RecordData<TslTocTbarData>(list)->attrib;
}

// A value naming a file on this machine (a drive or a share) is stored
// with the path macros folded; anything else is a link as it stands.
bool LooksLikeFilePath(const char* value) {
  const bool drive = ((value[0] | 0x20) >= 'a' && (value[0] | 0x20) <= 'z') && value[1] == ':' &&
                     (value[2] == '\\' || value[2] == '/');
  const bool share = value[0] == '\\' && value[1] == '\\';
  return drive || share;
}

// Row flags the grid draws and edits with: the check box is the shown
// bit; a user button's link is edited with the file field.
uint32_t RowFlags(const RecordNode* button) {
  return (button->flags & BUTTON_SHOWN) | (IsUserButton(button) ? static_cast<uint32_t>(PRF_FILE) : 0u);
}

LRESULT OnGridNotify(NMLVDISPINFOA* info) {  // ansi: property grid
  auto* button = reinterpret_cast<RecordNode*>(info->item.lParam);
  if (!button) return 0;
  auto* data = RecordData<TslTocTbarData>(button);
  switch (info->hdr.code) {
    case LVN_GETDISPINFOA:  // ansi: property grid
      if (info->item.mask & LVIF_STATE) {
        const uint32_t flags = (button->flags & ~BUTTON_SHOWN) | (info->item.state & PRF_CHECKED);
        if (flags != button->flags) {
          button->flags = flags;
          SetPagesDirty();
        }
        return 0;
      }
      if (info->item.iSubItem == 0) info->item.pszText = data->name;
      if (info->item.iSubItem == 1) info->item.pszText = data->value;
      info->item.state = RowFlags(button);
      return 0;
    case LVN_BEGINLABELEDITA:  // ansi: property grid
      // Built-in buttons link where their kind says; only their text is the author's.
      return info->item.iSubItem == 1 && !IsUserButton(button) ? 1 : 0;
    case LVN_ENDLABELEDITA: {  // ansi: property grid
      const char* text = info->item.pszText;
      if (!text) return 1;
      if (info->item.iSubItem == 0 && strcmp(data->name, text) != 0) {
        lstrcpynA(data->name, text, sizeof data->name);
        SetPagesDirty();
      } else if (info->item.iSubItem == 1 && IsUserButton(button) && strcmp(data->value, text) != 0) {
        lstrcpynA(data->value, text, sizeof data->value);
        button->flags = LooksLikeFilePath(data->value) ? button->flags | VALUE_IS_PATH
                                                       : button->flags & ~VALUE_IS_PATH;
        SetPagesDirty();
      }
      return 1;
    }
  }
  return 0;
}

HWND GridOf(HWND page) { return GetDlgItem(page, IDC_BUTTONS_GRID); }

void AddButton(HWND page, RecordNode* list) {
  RecordNode* button = AppendButton(list, TOC_BUTTON_USER, "", "", BUTTON_SHOWN);
  if (!button) return;
  SetPagesDirty();
  HWND grid = GridOf(page);
  RefillRecordListBox(grid, list->child, button);
  SendMessageA(grid, PROPERTYM_BEGINEDIT, 0, 0);
}

void DeleteSelected(HWND page, RecordNode* list) {
  HWND grid = GridOf(page);
  RecordNode* button = GetSelectedListRecord(grid);
  if (!IsUserButton(button) || button->parent != list || !Table()) return;
  // The grid's rows point at the buttons: it lets go of them first.
  SendMessageA(grid, LB_RESETCONTENT, 0, 0);
  Table()->DeleteFromLinkedList(&list->child, button, button, 0);
  SetPagesDirty();
  FillRecordListBox(grid, list->child);
}

void ShowMenu(HWND page, LPARAM gridPoint) {
  const tsl::MenuHandle menu = LoadButtonGridMenu(GetSelectedListRecord(GridOf(page)));
  if (!menu) return;
  POINT at = {static_cast<short>(LOWORD(gridPoint)), static_cast<short>(HIWORD(gridPoint))};
  ClientToScreen(GridOf(page), &at);
  TrackPopupMenu(GetSubMenu(menu.get(), IDM_BUTTON_GRID_POPUP), TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0,
                 page, nullptr);
}

}  // namespace

tsl::MenuHandle LoadButtonGridMenu(const RecordNode* selected) {
  tsl::MenuHandle menu(LoadMenuA(Instance(), MAKEINTRESOURCEA(IDM_BUTTON_GRID)));
  HMENU popup = menu ? GetSubMenu(menu.get(), IDM_BUTTON_GRID_POPUP) : nullptr;
  if (!popup) return {};
  if (!IsUserButton(selected)) DeleteMenu(popup, IDM_BUTTON_DELETE, MF_BYCOMMAND);
  return menu;
}

bool ButtonGridPageMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
  HWND grid = GridOf(page);
  switch (message) {
    case WM_INITDIALOG: {
      if (InitPageRecord(page, lParam) && g_stateImages) {
        SendMessageA(grid, LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(g_stateImages.get()));
      }
      if (RecordNode* list = PageRecord(page)) {
        CheckDlgButton(page, IDC_BUTTONS_SCRIPT, (*ScriptBitsOf(list) & BUTTONS_SCRIPT) ? BST_CHECKED : BST_UNCHECKED);
        FillRecordListBox(grid, list->child);
      }
      *result = TRUE;
      return true;
    }
    case WM_PARENTNOTIFY:
      // The grid posts the point of a right click in its own coordinates.
      if (LOWORD(wParam) != WM_RBUTTONDOWN || !PageRecord(page)) return false;
      ShowMenu(page, lParam);
      *result = FALSE;
      return true;
    case WM_COMMAND: {
      RecordNode* list = PageRecord(page);
      if (!list) return false;
      if (LOWORD(wParam) == IDM_BUTTON_ADD) {
        AddButton(page, list);
      } else if (LOWORD(wParam) == IDM_BUTTON_DELETE) {
        DeleteSelected(page, list);
      } else {
        return false;
      }
      *result = FALSE;
      return true;
    }
  }
  switch (ClassifyGridPageMessage(page, IDC_BUTTONS_GRID, message, wParam, lParam)) {
    case GridPageEvent::Apply:
      if (RecordNode* list = PageRecord(page)) {
        uint32_t* bits = ScriptBitsOf(list);
        const uint32_t now = IsDlgButtonChecked(page, IDC_BUTTONS_SCRIPT) == BST_CHECKED ? *bits | BUTTONS_SCRIPT
                                                                                         : *bits & ~BUTTONS_SCRIPT;
        if (now != *bits) {
          *bits = now;
          SetPagesDirty();
        }
      }
      *result = ApplyAnswer(page);
      return true;
    case GridPageEvent::Request:
      *result = AnswerGridRequest(page, OnGridNotify(reinterpret_cast<NMLVDISPINFOA*>(lParam)));
      return true;
    case GridPageEvent::Other:
      break;
  }
  return false;
}

void CreateButtonStateImages() {
  if (g_stateImages) return;
  g_stateImages.reset(ImageList_Create(15, 15, ILC_COLOR4 | ILC_MASK, 4, 0));
  if (!g_stateImages) return;
  // The list copies the pictures: they go at the end of the scope.
  const tsl::BitmapHandle pictures(LoadBitmapA(Instance(), MAKEINTRESOURCEA(IDB_BUTTON_STATES)));
  const tsl::BitmapHandle mask(LoadBitmapA(Instance(), MAKEINTRESOURCEA(IDB_BUTTON_STATES_MASK)));
  if (pictures) ImageList_Add(g_stateImages.get(), pictures.get(), mask.get());
}

void DestroyButtonStateImages() {
  g_stateImages.reset();
}

HIMAGELIST ButtonStateImages() { return g_stateImages.get(); }

}  // namespace modtoc
