// The object page of a picture: the tag the picture becomes ("Image",
// "Object", "Applet", "Embed") and, for objects and applets, the grid of
// their parameters, added and deleted from the grid's context menu. The
// page's record is the picture's object head; its children are the rows.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstring>

#include "common/dialogs/menu_text.h"
#include "common/controls/property_grid.h"
#include "interfaces/record_flags.h"
#include "kit/records/field_records.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "common/win/handles.h"

namespace kit {

namespace {

constexpr int kTagCount = 4;
enum Tag : int32_t { kImage = 0,
                     kObject = 1,
                     kApplet = 2,
                     kEmbed = 3 };
// The row state the grid shows and may change: the parameter mark and the
// grid's own state bit.
constexpr uint32_t kRowState = PRF_CHECKED | PRF_THIRDSTATE;

HWND Grid(HWND page) { return GetDlgItem(page, IDC_OBJECT_GRID); }

int32_t ChosenTag(HWND page) {
  const LRESULT chosen = SendDlgItemMessageA(page, IDC_OBJECT_TAG, CB_GETCURSEL, 0, 0);
  return chosen == CB_ERR || chosen >= kTagCount ? kImage : static_cast<int32_t>(chosen);
}

// Only objects and applets take parameters.
void ShowParameters(HWND page, int32_t tag) {
  const int shown = tag == kObject || tag == kApplet ? SW_SHOW : SW_HIDE;
  ShowWindow(GetDlgItem(page, IDC_OBJECT_LABEL), shown);
  ShowWindow(Grid(page), shown);
}

void Load(HWND page, RecordNode* head, bool first) {
  PageUpdate updating(page);
  if (first) FillListFromStrings(page, IDC_OBJECT_TAG, IDS_TAG_TYPE_FIRST, kTagCount);
  const int32_t tag = RecordData<ZepPicObjectData>(head)->type;
  SendDlgItemMessageA(page, IDC_OBJECT_TAG, CB_SETCURSEL, tag >= 0 && tag < kTagCount ? tag : kImage, 0);
  // The grid's rows point at the parameters: it lets go of the old ones.
  SendMessageA(Grid(page), LB_RESETCONTENT, 0, 0);
  FillRecordListBox(Grid(page), head->child);
  ShowParameters(page, ChosenTag(page));
}

void AddParameter(HWND page, RecordNode* head, uint32_t flags) {
  RecordNode* parameter = AddPicObjectParam(head, flags, "", "");
  if (!parameter) return;
  SetPagesDirty();
  RefillRecordListBox(Grid(page), head->child, parameter);
  SendMessageA(Grid(page), PROPERTYM_BEGINEDIT, 0, 0);
}

void DeleteSelected(HWND page, RecordNode* head) {
  RecordNode* parameter = GetSelectedListRecord(Grid(page));
  if (!parameter || parameter->parent != head) return;
  SendMessageA(Grid(page), LB_RESETCONTENT, 0, 0);
  g_table.DeleteFromLinkedList(&head->child, parameter, parameter, 0);
  SetPagesDirty();
  FillRecordListBox(Grid(page), head->child);
}

// The "Object" popup of the kit's menu at a screen point.
void ShowMenu(HWND page, LPARAM screenPoint) {
  const tsl::MenuHandle loaded(LoadMenuA(g_instance, MAKEINTRESOURCEA(IDM_KIT_MENU)));
  if (!loaded) return;
  HMENU menu = loaded.get();
  for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i) {
    if (tsl::MenuItemText(menu, static_cast<UINT>(i), true) != "Object") continue;
    HMENU popup = GetSubMenu(menu, i);
    if (!GetSelectedListRecord(Grid(page))) EnableMenuItem(popup, IDM_DELETE_PARAMETER, MF_BYCOMMAND | MF_GRAYED);
    TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, static_cast<short>(LOWORD(screenPoint)),
                   static_cast<short>(HIWORD(screenPoint)), 0, page, nullptr);
    break;
  }
}

char* ColumnText(RecordNode* parameter, int column, int* size) {
  auto* data = RecordData<ZepPicObjectData>(parameter);
  *size = column == 0 ? sizeof(data->name) : sizeof(data->value);
  return column == 0 ? data->name : data->value;
}

LRESULT OnGridRequest(const NMLVDISPINFOA* request) {  // ansi: property grid
  auto* info = const_cast<NMLVDISPINFOA*>(request);    // ansi: property grid
  auto* parameter = reinterpret_cast<RecordNode*>(info->item.lParam);
  if (!parameter) return 0;
  const int column = info->item.iSubItem;
  switch (info->hdr.code) {
    case LVN_GETDISPINFOA: {  // ansi: property grid
      if (info->item.mask & LVIF_STATE) {
        const uint32_t flags = (parameter->flags & ~kRowState) | (info->item.state & kRowState);
        if (StoreValue(parameter->flags, flags)) SetPagesDirty();
        return 0;
      }
      int size;
      if (column == 0 || column == 1) info->item.pszText = ColumnText(parameter, column, &size);
      // A file row is edited with the grid's file editor.
      info->item.state = parameter->flags & (kRowState | PRF_FILE);
      return 0;
    }
    case LVN_BEGINLABELEDITA:  // ansi: property grid
      info->item.state = parameter->flags & PRF_FILE;
      return column == 1 && !(parameter->flags & RECORD_CHECKED) ? 1 : 0;
    case LVN_ENDLABELEDITA: {  // ansi: property grid
      if (!info->item.pszText || (column != 0 && column != 1)) return 1;
      int size;
      char* text = ColumnText(parameter, column, &size);
      if (StoreText(text, static_cast<size_t>(size), info->item.pszText)) SetPagesDirty();
      return 1;
    }
  }
  return 0;
}

bool Store(HWND page, RecordNode* head) { return StoreValue(RecordData<ZepPicObjectData>(head)->type, ChosenTag(page)); }

void OnCommand(HWND page, RecordNode* head, int id, int code) {
  switch (id) {
    case IDC_OBJECT_TAG:
      if (code == CBN_SELCHANGE) ShowParameters(page, ChosenTag(page));
      break;
    case IDM_ADD_TEXT_PARAMETER: AddParameter(page, head, RECORD_CHECKED); break;
    case IDM_ADD_FILE_PARAMETER: AddParameter(page, head, uint32_t{RECORD_CHECKED} | VALUE_IS_PATH); break;
    case IDM_DELETE_PARAMETER: DeleteSelected(page, head); break;
  }
}

}  // namespace

bool IsPictureObjectPageMessage(UINT message) { return IsPageMessage(message) || message == RECM_CONTEXTMENU; }

INT_PTR PictureObjectPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  RecordNode* head = PageRecord(page);
  switch (message) {
    case WM_INITDIALOG: {
      const bool first = InitPageRecord(page, lParam);
      if (RecordNode* record = PageRecord(page)) Load(page, record, first);
      return TRUE;
    }
    case WM_PARENTNOTIFY:
      // The grid reports a right click at a point of its own.
      if (LOWORD(wParam) == WM_RBUTTONDOWN && head) {
        POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(Grid(page), &at);
        PostMessageA(page, RECM_CONTEXTMENU, 0, MAKELPARAM(at.x, at.y));
      }
      return FALSE;
    case RECM_CONTEXTMENU:
      if (head && IsWindowVisible(Grid(page))) ShowMenu(page, lParam);
      return TRUE;
    case WM_COMMAND:
      if (head && !PageUpdate::Active(page)) OnCommand(page, head, LOWORD(wParam), HIWORD(wParam));
      return FALSE;
  }
  switch (ClassifyGridPageMessage(page, IDC_OBJECT_GRID, message, wParam, lParam)) {
    case GridPageEvent::Apply:
      return ApplyPageWith(page, Store);
    case GridPageEvent::Request:
      return AnswerGridRequest(page, OnGridRequest(reinterpret_cast<const NMLVDISPINFOA*>(lParam)));  // ansi: property grid
    case GridPageEvent::Other:
      break;
  }
  return FALSE;
}

}  // namespace kit
