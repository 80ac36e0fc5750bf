// The parameter and event pages of a tag rule: the property record is a
// container whose children are the entries, one grid row each, with a
// check box. A checked parameter sets (or, empty, removes) the parameter;
// an unchecked one removes the whole tag when it carries that value; an
// unchecked event removes the handler. Rows are added and deleted from the
// grid's context menu; every change is stored at once.
#include <windows.h>
#include <commctrl.h>

#include <cstring>

#include "common/controls/property_grid.h"
#include "common/win/handles.h"
#include "host/records/builtin_records.h"
#include "host/records/builtin_types.h"
#include "host/modbase_internal.h"
#include "host/pages/prop_page.h"
#include "host/pages/prop_resource.h"

namespace modbase {

namespace {

// The check state the grid toggles (two bits in three-state grids).
constexpr uint32_t kCheckBits = PRF_CHECKED | PRF_THIRDSTATE;

struct EntryGrid {
  int16_t type;
  int gridId;
  int submenu;  // of the grid menu
  // Menu commands: add (text), add a file entry (0 when none), delete.
  UINT add;
  UINT addFile;
  UINT remove;
};

const EntryGrid kParameters = {REC_PARAMETER, IDC_PARAMETER_GRID, 0, IDM_ADD_TEXT_PARAMETER,
                               IDM_ADD_FILE_PARAMETER, IDM_DELETE_PARAMETER};
const EntryGrid kEvents = {REC_EVENT, IDC_EVENT_GRID, 1, IDM_ADD_EVENT, 0, IDM_DELETE_EVENT};

// The text of a column (0 the name, 1 the value or script) and its size.
char* ColumnText(RecordNode* entry, int column, int* size) {
  if (entry->type == REC_EVENT) {
    auto* data = RecordData<EventData>(entry);
    *size = column == 0 ? sizeof(data->name) : sizeof(data->script);
    return column == 0 ? data->name : data->script;
  }
  auto* data = RecordData<ParameterData>(entry);
  *size = column == 0 ? sizeof(data->name) : sizeof(data->value);
  return column == 0 ? data->name : data->value;
}

const char* RemovedHandlerText() {
  static char text[64];
  if (!text[0]) LoadPageString(IDS_REMOVE_EVENT_HANDLER, text, sizeof(text));
  return text;
}

uint32_t RowFlags(const RecordNode* entry) {
  return entry->flags & (kCheckBits | (entry->type == REC_PARAMETER ? static_cast<uint32_t>(PRF_FILE) : 0u));
}

void Refill(HWND grid, RecordNode* container, RecordNode* select) {
  RefillRecordListBox(grid, container->child, select);
}

void AddEntry(HWND page, const EntryGrid& layout, RecordNode* container, bool file) {
  RecordNode* entry = NewRecord(layout.type);
  if (!entry) return;
  entry->image = 0;
  entry->order = 0;
  entry->flags = PRF_CHECKED | (file ? static_cast<uint32_t>(PRF_FILE) : 0u);
  AppendToLinkedList(&container->child, container, entry, nullptr);
  SetDirty();
  HWND grid = GetDlgItem(page, layout.gridId);
  Refill(grid, container, entry);
  SendMessageA(grid, PROPERTYM_BEGINEDIT, 0, 0);
}

void DeleteSelected(HWND page, const EntryGrid& layout, RecordNode* container) {
  HWND grid = GetDlgItem(page, layout.gridId);
  RecordNode* entry = GetSelectedListRecord(grid);
  if (!entry || entry->parent != container) return;
  // The grid's rows point at the entries: it lets go of them first.
  SendMessageA(grid, LB_RESETCONTENT, 0, 0);
  DeleteFromLinkedList(&container->child, entry, entry, 0);
  SetDirty();
  FillRecordListBox(grid, container->child);
}

void ShowMenu(HWND page, const EntryGrid& layout, LPARAM gridPoint) {
  const tsl::MenuHandle menu(LoadMenuA(g_instance, MAKEINTRESOURCEA(IDM_GRID_MENU)));
  if (!menu) return;
  HMENU popup = GetSubMenu(menu.get(), layout.submenu);
  HWND grid = GetDlgItem(page, layout.gridId);
  if (popup) {
    if (!GetSelectedListRecord(grid)) EnableMenuItem(popup, layout.remove, MF_BYCOMMAND | MF_GRAYED);
    POINT at = {static_cast<short>(LOWORD(gridPoint)), static_cast<short>(HIWORD(gridPoint))};
    ClientToScreen(grid, &at);
    TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, page, nullptr);
  }
}

LRESULT OnGridNotify(NMLVDISPINFOA* info) {  // ansi: property grid
  auto* entry = reinterpret_cast<RecordNode*>(info->item.lParam);
  if (!entry) return 0;
  const bool checked = (entry->flags & PRF_CHECKED) != 0;
  switch (info->hdr.code) {
    case LVN_GETDISPINFOA: {  // ansi: property grid
      if (info->item.mask & LVIF_STATE) {
        const uint32_t flags = (entry->flags & ~kCheckBits) | (info->item.state & kCheckBits);
        if (flags != entry->flags) {
          entry->flags = flags;
          SetDirty();
        }
        return 0;
      }
      const int column = info->item.iSubItem;
      if (column == 1 && entry->type == REC_EVENT && !checked) {
        info->item.pszText = const_cast<char*>(RemovedHandlerText());
      } else if (column == 0 || column == 1) {
        int size;
        info->item.pszText = ColumnText(entry, column, &size);
      }
      info->item.state = RowFlags(entry);
      return 0;
    }
    case LVN_BEGINLABELEDITA:  // ansi: property grid
      return info->item.iSubItem == 1 && !checked ? 1 : 0;
    case LVN_ENDLABELEDITA: {  // ansi: property grid
      const int column = info->item.iSubItem;
      if (!info->item.pszText || (column != 0 && column != 1)) return 1;
      int size;
      char* text = ColumnText(entry, column, &size);
      const bool changed = strncmp(text, info->item.pszText, static_cast<size_t>(size - 1)) != 0;
      lstrcpynA(text, info->item.pszText, size);
      if (changed) SetDirty();
      return 1;
    }
  }
  return 0;
}

INT_PTR RunEntryGridPage(const EntryGrid& layout, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND grid = GetDlgItem(page, layout.gridId);
  switch (message) {
    case WM_INITDIALOG: {
      bool fresh = InitPageRecord(page, lParam);
      if (fresh && PageStateImages())
        SendMessageA(grid, LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(PageStateImages()));
      if (RecordNode* container = PageRecord(page)) FillRecordListBox(grid, container->child);
      return TRUE;
    }
    case WM_PARENTNOTIFY:
      // The grid posts the point of a right click in its own coordinates.
      if (LOWORD(wParam) == WM_RBUTTONDOWN && PageRecord(page)) ShowMenu(page, layout, lParam);
      return FALSE;
    case WM_COMMAND: {
      RecordNode* container = PageRecord(page);
      const UINT id = LOWORD(wParam);
      if (!container) return FALSE;
      if (id == layout.add || (layout.addFile && id == layout.addFile)) {
        AddEntry(page, layout, container, id == layout.addFile);
      } else if (id == layout.remove) {
        DeleteSelected(page, layout, container);
      }
      return FALSE;
    }
  }
  switch (ClassifyGridPageMessage(page, layout.gridId, message, wParam, lParam)) {
    case GridPageEvent::Apply:
      return ApplyAnswer(page);
    case GridPageEvent::Request:
      return AnswerGridRequest(page, OnGridNotify(reinterpret_cast<NMLVDISPINFOA*>(lParam)));  // ansi: property grid
    case GridPageEvent::Other:
      break;
  }
  return FALSE;
}

}  // namespace

bool EntryGridPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                          INT_PTR* result) {
  switch (type) {
    case REC_PARAMETER: *result = RunEntryGridPage(kParameters, page, message, wParam, lParam); return true;
    case REC_EVENT: *result = RunEntryGridPage(kEvents, page, message, wParam, lParam); return true;
    default: return false;
  }
}

}  // namespace modbase
