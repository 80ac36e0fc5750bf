// The window-layout page of one output engine: the engine's toolbar over a
// DD_FRAME in which the engine's own designer shows the layout records.
// Commands, menus and the focus go on to the designer; when the page closes
// the designer's layout becomes the record's children.
#include <windows.h>
#include <commctrl.h>

#include <iterator>

#include "common/dialogs/item_text.h"
#include "common/dialogs/window_text.h"
#include "common/dialogs/dialog_pages.h"
#include "host/designer/designer_window.h"
#include "kit/pages/frame_control.h"
#include "kit/kit_internal.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/pages/engine_pages.h"

namespace kit {

namespace {

// Initialise gives the toolbar this height and starts the frame right below it.
constexpr int kToolbarHeight = 25;
// The most buttons the toolbar takes; CreateToolbar drops further rows of the engine's list.
constexpr int kToolbarRows = 32;

// Looked up again at each use from the module and item the record names. Null without a record or
// without the host's lookup, so callers must test it.
ModuleEntry* EngineOf(RecordNode* record) {
  if (!record || !g_table.GetModulePntr) return nullptr;
  const auto* data = RecordData<ZepCompilerData>(record);
  return g_table.GetModulePntr(data->module, data->item);
}

// The engine's buttons: its list ends with image -1.
HWND CreateToolbar(HWND page, ModuleEntry* engine) {
  // These styles stop the control from placing and sizing itself in its parent; it starts with no
  // width, and Initialise stretches it over the page.
  HWND toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                                 WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER |
                                     CCS_NOPARENTALIGN | CCS_NORESIZE,
                                 0, 0, 0, kToolbarHeight, page,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_LAYOUT_TOOLBAR)), g_instance, nullptr);
  if (!toolbar) return nullptr;
  // Must come before buttons are added: the control learns from this size which TBBUTTON layout
  // the caller uses.
  SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  const auto* rows = reinterpret_cast<const modbase::FrameToolbarEntry*>(engine->proc(0, EXTM_GETTOOLBAR, 0, 0));
  TBBUTTON buttons[kToolbarRows] = {};
  int count = 0;
  // Ends at image -1, at a full array, or at once when the engine gives no list; the toolbar then
  // stays empty.
  for (; rows && rows->image != -1 && count < kToolbarRows; ++rows, ++count) {
    TBBUTTON& button = buttons[count];
    button.iBitmap = rows->image;
    button.idCommand = rows->command;
    button.fsState = rows->state;
    button.fsStyle = rows->style;
    button.dwData = static_cast<DWORD_PTR>(rows->data);
    // The button shows no text of its own; AnswerTip shows the row's text as its tip.
    button.iString = -1;
  }
  SendMessageW(toolbar, TB_ADDBUTTONSW, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buttons));
  return toolbar;
}

// A button's tip is the engine's text of that command.
void AnswerTip(NMTTDISPINFOW* info, ModuleEntry* engine, std::wstring& kept) {
  const auto* rows = reinterpret_cast<const modbase::FrameToolbarEntry*>(engine->proc(0, EXTM_GETTOOLBAR, 0, 0));
  for (; rows && rows->image != -1; ++rows) {
    if (static_cast<UINT_PTR>(rows->command) == info->hdr.idFrom && rows->text) {
      // The string belongs to the caller, since the tooltip reads the text after this handler has
      // returned.
      tsl::AnswerTipText(info, reinterpret_cast<const char*>(rows->text), kept);
      return;
    }
  }
}

void Initialise(HWND page, RecordNode* record) {
  ModuleEntry* engine = EngineOf(record);
  HWND frame = GetDlgItem(page, IDC_LAYOUT_FRAME);
  if (!engine || !frame) return;
  char caption[128], name[128] = "";
  LoadKitString(IDS_WINDOW_LAYOUT_FOR, caption, sizeof(caption));
  engine->proc(0, EXTM_GETNAME, sizeof(name), reinterpret_cast<LPARAM>(name));
  // The name follows the loaded text and is cut to the space left: after 20 characters 108 bytes
  // remain, so 107 characters of the name and the closing zero fit.
  lstrcpynA(caption + lstrlenA(caption), name, static_cast<int>(sizeof(caption)) - lstrlenA(caption));
  tsl::SetWindowTextUtf8(page, caption);

  // The toolbar across the top, the frame below it over the page's width.
  RECT client;
  GetClientRect(page, &client);
  HWND toolbar = CreateToolbar(page, engine);
  if (toolbar) SetWindowPos(toolbar, nullptr, 0, 0, client.right, kToolbarHeight, SWP_NOZORDER);
  SetWindowPos(frame, nullptr, 0, kToolbarHeight, client.right, client.bottom - kToolbarHeight, SWP_NOZORDER);
  // The toolbar is made first because this message hands it to the frame together with the engine;
  // it is null when it could not be made.
  SendMessageA(frame, kFrameCreateLayout, reinterpret_cast<WPARAM>(toolbar), reinterpret_cast<LPARAM>(engine));
  // Comes after the frame has been given the engine. A record without children sends no layout.
  if (record->child) engine->proc(0, EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(record->child), 0);
  // Posted, so the focus moves after WM_INITDIALOG has returned and the dialog has set its default
  // focus.
  PostMessageA(page, DDM_PAGEFOCUS, 0, 0);
}

// The designer's layout replaces the record's children.
void TakeLayout(RecordNode* record) {
  ModuleEntry* engine = EngineOf(record);
  if (!engine) return;
  // Fetched before the old children are deleted. Without an engine the function has already
  // returned and they are kept.
  auto* layout = reinterpret_cast<RecordNode*>(engine->proc(0, EXTM_GETLAYOUT, 0, 0));
  if (record->child) g_table.DeleteAllFromLinkedList(&record->child);
  record->child = layout;
  // The new records must point to this record as their parent; a null layout leaves the record
  // without children.
  for (RecordNode* child = layout; child; child = child->next) child->parent = record;
}

}  // namespace

bool IsLayoutPageMessage(UINT message) { return IsPageMessage(message) || message == DDM_PAGEFOCUS; }

INT_PTR CompilerLayoutPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND frame = GetDlgItem(page, IDC_LAYOUT_FRAME);
  switch (message) {
    case WM_INITDIALOG:
      InitPageRecord(page, lParam);
      // The host's UpdateFrameWindow redraws the designer shown here.
      kit.enginePages.layoutPage = page;
      Initialise(page, PageRecord(page));
      return TRUE;
    case WM_SHOWWINDOW:
      // The frame is shown and hidden together with the page.
      if (frame) ShowWindow(frame, wParam ? SW_SHOW : SW_HIDE);
      return FALSE;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      ModuleEntry* engine = EngineOf(PageRecord(page));
      if (header && engine && header->code == TTN_GETDISPINFOW)
        AnswerTip(reinterpret_cast<NMTTDISPINFOW*>(lParam), engine, kit.enginePages.tip);
      SetWindowLongPtrA(page, DWLP_MSGRESULT, 0);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(page, LOWORD(wParam));
        return TRUE;
      }
      if (frame) SendMessageA(frame, message, wParam, lParam);
      return TRUE;
    case WM_INITMENUPOPUP:
    case DDM_PAGEFOCUS:
      if (frame) SendMessageA(frame, message, wParam, lParam);
      return TRUE;
    case WM_DESTROY:
      // Cleared only while it still names this page, so the entry of another layout page opened
      // since then is kept.
      if (kit.enginePages.layoutPage == page) kit.enginePages.layoutPage = nullptr;
      // A window gets WM_DESTROY before its child windows are destroyed, so the frame still exists
      // while the engine is asked for the layout.
      if (RecordNode* record = PageRecord(page)) TakeLayout(record);
      return FALSE;
  }
  return FALSE;
}

}  // namespace kit
