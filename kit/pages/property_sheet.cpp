// The kit's property sheet. Its pages are the record handlers' pages made
// on a tab control; the first page is the record's own and decides how the
// sheet ends (OK and "&Delete" go to it), every other command goes to the
// page shown. Every page applies when the sheet closes, however it closes.
#include "kit/pages/property_sheet.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "common/dialogs/window_text.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/dialogs/dialog_pages.h"
#include "common/controls/help_pane.h"
#include "winlib/record_tree.h"
#include "common/dialogs/record_pages.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "winlib/switched_properties.h"

namespace kit {

namespace {

// Window property on the sheet that holds the page now shown; it is set when the tabs are filled,
// follows each tab change and is removed in WM_DESTROY.
constexpr char kActivePageProperty[] = "ACTIVEPROPWND";
constexpr int kNoteOffsetX = 83, kNoteOffsetY = 93;
// The record handler's answer to this message is the record's name.
constexpr UINT kRecordNameMessage = 13;
constexpr WPARAM kRecordNameRequest = 5;
constexpr int kNameChars = 128;

// What one sheet edits.
struct SheetBlock {
  RecordNode* record;
  // Room for 128 characters and the terminator; MakeCaption cuts a longer caption to fit.
  char caption[129];
};

HWND TabsOf(HWND sheet) { return GetDlgItem(sheet, IDC_SHEET_TABS); }
HWND ActivePage(HWND sheet) { return static_cast<HWND>(GetPropA(sheet, kActivePageProperty)); }
void SetActivePage(HWND sheet, HWND page) { SetPropA(sheet, kActivePageProperty, page); }

// Null for a null record, when the callback table has no lookup function, or when the lookup finds
// no handler; callers test for it.
RecordHandler* HandlerOf(const RecordNode* record) {
  return record && g_table.GetRecordHandlerPntr ? g_table.GetRecordHandlerPntr(record->type) : nullptr;
}

// A page for the record inserted before `index`, at its place on the tabs.
HWND AddRecordPage(HWND tabs, int index, RecordNode* record) {
  RecordHandler* handler = HandlerOf(record);
  if (!handler) return nullptr;
  // The record travels as the page's creation parameter, and the handler supplies the module, the
  // template and the dialog procedure.
  HWND page = InsertRecordTabPage(tabs, index, handler->module, handler->dialogId,
                                  reinterpret_cast<DLGPROC>(handler->pageProc), record);
  if (!page) return nullptr;
  // Raises the new page above its siblings without moving, resizing or activating it.
  SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The page covers the tab's whole display area, not only the size its
  // template was drawn at.
  FitPageToTab(tabs, page);
  return page;
}

// Fills the block's caption from one of three sources: a string id, a given name, or the name the
// record's handler reports. The name "Intro" gives "Properties for Intro".
void MakeCaption(SheetBlock& block, LPCSTR caption) {
  // Null must be ruled out first, because IS_INTRESOURCE is also true for a null pointer and would
  // load string 0.
  if (caption && IS_INTRESOURCE(caption)) {
    LoadKitString(static_cast<UINT>(reinterpret_cast<uintptr_t>(caption)), block.caption, sizeof(block.caption));
    return;
  }
  char name[kNameChars + 1] = "";
  if (caption) {
    lstrcpynA(name, caption, kNameChars + 1);
  } else if (RecordHandler* handler = HandlerOf(block.record); handler && handler->pageProc) {
    // The page procedure is called directly, with no window: the record takes the place of the
    // window handle and the handler writes into name. If it writes nothing, name stays empty and
    // the plain caption is used.
    handler->pageProc(reinterpret_cast<HWND>(block.record), kRecordNameMessage, kRecordNameRequest,
                      reinterpret_cast<LPARAM>(name));
    // Ends the text at the last byte of the buffer, in case the handler filled it without a
    // terminator.
    name[kNameChars] = 0;
  }
  char format[128] = "";
  LoadKitString(name[0] ? IDS_PROPERTIES_FOR : IDS_PROPERTIES, format, sizeof(format));
  // The format comes from the string table and is given one text argument, so an edited or
  // translated string may hold at most one %s.
  snprintf(block.caption, sizeof(block.caption), format, name);
}

HWND FillPropertySheetTabs(KitContext& kit, RecordNode* record, HWND tabs) {
  // Keeps the tab control from painting over the pages, which are its child windows.
  SetWindowLongA(tabs, GWL_STYLE, GetWindowLongA(tabs, GWL_STYLE) | WS_CLIPCHILDREN);
  // Lets the dialog's keyboard navigation go into the pages' controls instead of stopping at the
  // tab control.
  SetWindowLongA(tabs, GWL_EXSTYLE, GetWindowLongA(tabs, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  KeepTabPagesFitted(tabs);
  HWND first = nullptr;
  int index = 0;
  // The index moves on only when a page was made, so a record without a handler leaves no gap in
  // the tabs. The first page made is remembered as the one to show.
  auto add = [&](RecordNode* pageRecord) {
    if (HWND page = AddRecordPage(tabs, index, pageRecord)) {
      ++index;
      if (!first) first = page;
    }
  };
  // One loop serves both cases: with RECORD_SHOWFULL it begins at the record itself and goes on to
  // its properties; otherwise the record gets no page of its own and the first property leads.
  for (RecordNode* item = (record->flags & RECORD_SHOWFULL) ? record : record->properties; item;
       item = item->properties) {
    add(item);
  }
  RecordNode* help = HelpPageRecord(kit);
  // The help record is shared by all sheets, so it must take this record's order before its page
  // is created. The page is added last because RemoveSwitchedPages leaves the last tab alone.
  help->order = record->order;
  add(help);
  if (first) ShowWindow(first, SW_SHOW);
  return first;
}

void OnInitDialog(KitContext& kit, HWND sheet, SheetBlock* block) {
  // The block is needed only during initialisation; what stays with the dialog is the record
  // pointer.
  SetWindowLongPtrA(sheet, DWLP_USER, reinterpret_cast<LONG_PTR>(block->record));
  tsl::SetWindowTextUtf8(sheet, block->caption);
  PlaceOverOwner(sheet);
  if (kit.tutorial) {
    // The pane gets its file first, then the topic to show from it.
    SendDlgItemMessageA(sheet, IDC_HELP_PANE, HELPM_SETFILE, 0, reinterpret_cast<LPARAM>(kit.helpFile));
    SendDlgItemMessageA(sheet, IDC_HELP_PANE, HELPM_SHOWCONTEXT, 0, block->record->order);
  }
  HWND tabs = TabsOf(sheet);
  SetActivePage(sheet, FillPropertySheetTabs(kit, block->record, tabs));
  FocusTabPage(tabs, 0, TRUE);
}

void OnCommand(HWND sheet, WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDOK:
    case IDC_SHEET_DELETE:
      // The record's own page applies and ends the sheet (or refuses to).
      if (HWND first = TabPage(TabsOf(sheet), 0)) SendMessageA(first, WM_COMMAND, wParam, lParam);
      return;
    case IDCANCEL:
    case IDC_SHEET_CANCEL:
      // Ends the dialog without asking a page. The pages are still applied, since closing leads to
      // WM_DESTROY.
      EndDialog(sheet, IDCANCEL);
      return;
  }
  if (HWND page = ActivePage(sheet)) SendMessageA(page, WM_COMMAND, wParam, lParam);
}

INT_PTR CALLBACK PropertySheetDlgProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(kit, sheet, reinterpret_cast<SheetBlock*>(lParam));
      // FALSE tells the dialog manager not to set its default focus, after OnInitDialog has
      // already called FocusTabPage.
      return FALSE;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->idFrom == IDC_SHEET_TABS && header->code == static_cast<UINT>(TCN_SELCHANGE)) {
        HWND current = ActivePage(sheet);
        // SelectTabPage receives the old page and may replace it through the pointer; the result
        // is stored at once because OnCommand sends commands to the page named there.
        SelectTabPage(header->hwndFrom, &current);
        SetActivePage(sheet, current);
        FocusTabPage(header->hwndFrom, 0, FALSE);
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND:
      OnCommand(sheet, wParam, lParam);
      return TRUE;
    case WM_DESTROY:
      // A parent receives WM_DESTROY before its children are destroyed, so the pages and their
      // controls can still be read here.
      ApplyTabPages(TabsOf(sheet));
      RemovePropA(sheet, kActivePageProperty);
      return FALSE;
  }
  return FALSE;
}

// The first tab from which the pages go and the number of tabs before it.
int RemoveSwitchedPages(HWND sheet, HWND tabs, HWND caller) {
  // Takes out the pages of records without RECORD_KEEPPAGE. Deleting a tab moves the next one into
  // its index, so the index advances only past kept pages. With tabs A (kept), B, C and Help, B
  // and then C are both removed at index 1; Help is then at 1, and 1 is returned as the place for
  // new pages.
  int firstRemoved = -1;
  for (int index = 0; index < TabCtrl_GetItemCount(tabs) - 1;) {
    HWND page = TabPage(tabs, index);
    RecordNode* record = PageRecord(page);
    if (record && (record->flags & RECORD_KEEPPAGE)) {
      ++index;
      continue;
    }
    if (firstRemoved < 0) firstRemoved = index;
    // The calling page takes over as the active one, so the sheet never forwards commands to a
    // destroyed window.
    if (page == ActivePage(sheet)) SetActivePage(sheet, caller);
    TabCtrl_DeleteItem(tabs, index);
    if (page) DestroyWindow(page);
  }
  // If nothing was removed, new pages go just before the last tab.
  return firstRemoved >= 0 ? firstRemoved : TabCtrl_GetItemCount(tabs) - 1;
}

}  // namespace

RecordNode* HelpPageRecord(KitContext& kit) {
  RecordNode& record = kit.recordPages.helpPage;
  record.type = REC_HELP_PAGE;
  return &record;
}

void PlaceOverOwner(HWND dialog) {
  HWND owner = GetWindow(dialog, GW_OWNER);
  // A dialog without an owner stays where it was created.
  if (!owner) return;
  RECT own, mine;
  GetWindowRect(owner, &own);
  GetWindowRect(dialog, &mine);
  char name[16] = "";
  GetClassNameA(owner, name, sizeof(name));
  int x, y;
  // #32770 is the window class that Windows gives to dialog boxes.
  if (strcmp(name, "#32770") == 0) {
    x = own.left + kNoteOffsetX;
    y = own.top + kNoteOffsetY;
  } else {
    // Half the difference in size goes on each side: an owner 800 wide at 100 and a dialog 400
    // wide give x = 100 + 200 = 300. A dialog larger than its owner overhangs equally on both
    // sides.
    x = own.left + ((own.right - own.left) - (mine.right - mine.left)) / 2;
    y = own.top + ((own.bottom - own.top) - (mine.bottom - mine.top)) / 2;
  }
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR TSL_API ShowGenericProperties(RecordNode* record, LPCSTR caption) {
  if (!record) return 0;
  // The block may live on the stack because the dialog is modal and this call outlasts it.
  SheetBlock block{};
  block.record = record;
  MakeCaption(block, caption);
  const KitContext& kit = Kit();
  const int dialog = kit.tutorial ? IDD_KIT_SHEET_TUTORIAL : IDD_KIT_SHEET;
  return RunModalDialog(g_instance, MAKEINTRESOURCEA(dialog), GetActiveWindow(), PropertySheetDlgProc,
                        reinterpret_cast<LPARAM>(&block));
}

void TSL_API SwitchProperties(HWND page, RecordNode* record, ModuleEntry* engine) {
  // The page is a child of the tab control and the tab control a child of the sheet, so two steps
  // up reach the sheet.
  HWND tabs = page ? GetParent(page) : nullptr;
  HWND sheet = tabs ? GetParent(tabs) : nullptr;
  if (!sheet || !record) return;
  // The pages go before their records are freed, because each page still refers to its record.
  int index = RemoveSwitchedPages(sheet, tabs, page);
  tsl::FreeSwitchedProperties(g_table, record);
  // Remembers the end of the kept chain, so the records the engine appends can be told from the
  // old ones. If P1 and P2 are kept and the engine adds E1, the loop below starts at E1; with
  // nothing kept it starts at the head of the chain. Without an engine no pages are added.
  RecordNode* lastKept = nullptr;
  for (RecordNode* property = record->properties; property; property = property->properties) lastKept = property;
  if (engine && engine->proc) engine->proc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(record), 0);
  RecordNode* added = lastKept ? lastKept->properties : record->properties;
  for (; added; added = added->properties) {
    if (AddRecordPage(tabs, index, added)) ++index;
  }
}

}  // namespace kit
