// The designer's main window: the flow chart, the Back, Next, Start, Finish
// and Cancel buttons and the current page's controls, the mode's colours
// and caption, page navigation, help and the prompt editing of full
// design mode.
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "common/dialogs/item_text.h"
#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "common/controls/wizard_chart.h"
#include "common/dialogs/html_help.h"
#include "common/settings/program_folder.h"
#include "common/text/text_format.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/record_tree.h"
#include "winlib/wizard_frame.h"
#include "winlib/wizard_pages.h"
#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
#include "common/dialogs/window_text.h"
#include "common/text/string_resource.h"

namespace designer {

namespace {

// The pages in their order; 206 is never shown, and pages this program
// does not carry yet are passed over like it.
constexpr int kFirstPage = IDD_PAGE_SELECT;
// NextPageFrom and PreviousPageFrom step through the ids one at a time between these two, so the
// page ids have to ascend in the order the user sees the pages.
constexpr int kLastPage = IDD_PAGE_FINISH;

struct PageRegistration {
  int id;
  DLGPROC proc;
};
// OnInitDialog makes a page from each entry, using the id both as the page's number and as its
// dialog template. A page without an entry is not found by IsSkipped and so is passed over by Back
// and Next.
const PageRegistration kPages[] = {
    {IDD_PAGE_SELECT, SelectPageProc},
    {IDD_PAGE_START, StartPageProc},
    {IDD_PAGE_PROPERTIES, PropertiesPageProc},
    {IDD_PAGE_GALLERY, GalleryPageProc},
    {IDD_PAGE_STYLES, StylesPageProc},
    {IDD_PAGE_HEADERS, HeadersPageProc},
    {IDD_PAGE_WINDOWS, WindowLayoutsPageProc},
    {IDD_PAGE_FINISH, FinishPageProc},
    {IDD_PAGE_ORGANIZER, OrganizerPageProc},
};

LRESULT SendPage(int page, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendWizardPageMessage(MainWindow(), DESIGNER_PAGE_GROUP, page, message, wParam, lParam);
}

// Only editing mode lets a page ask to be left out; full design mode stops at each page that
// exists except the fonts page. The page must be found before it is sent PAGEM_SKIP.
bool IsSkipped(int page) {
  if (page == IDD_PAGE_FONTS || !FindWizardPage(DESIGNER_PAGE_GROUP, page)) return true;
  return State().editing && SendPage(page, PAGEM_SKIP, 0, 0) != 0;
}

// The menu is loaded once and kept for the life of the process. Callers get a submenu that still
// belongs to it and must not destroy it.
HMENU LoadContextMenu(int position) {
  static HMENU menus = nullptr;
  if (!menus) menus = LoadMenuA(State().instance, MAKEINTRESOURCEA(IDM_DESIGNER_CONTEXT));
  return menus ? GetSubMenu(menus, position) : nullptr;
}

// The point is in screen coordinates. The choice comes back to the window as WM_COMMAND, where
// OnCommand handles the help entries.
void ShowHelpMenu(HWND window, POINT at) {
  if (HMENU help = LoadContextMenu(4)) TrackPopupMenu(help, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
}

void OpenHelp(HWND window, UINT command, DWORD_PTR data) {
  CallHtmlHelp(window, State().helpFile.c_str(), command, data);
}

// Cancel or the close box: at once during a preview or without changes.
void CloseDesigner(HWND window) {
  DesignerState& state = State();
  // The tests run from left to right, so SaveCatalog is called only for a changed catalogue
  // outside a preview. Its zero keeps the window open.
  if (state.preview || !state.modified || SaveCatalog(window, false) != 0) DestroyWindow(window);
}

void GoBack(HWND window) {
  DesignerState& state = State();
  if (state.page == IDD_PAGE_SELECT) return;
  // The page hears that it is being hidden before state.modified is read below, so a change it
  // records at that moment still counts.
  SendPage(state.page, WM_SHOWWINDOW, 0, 0);
  const int previous = PreviousPageFrom(state.page);
  // Going back to the selection page leaves the catalogue or ends the preview, so this step alone
  // can ask first; a step between other pages goes straight through.
  if (previous == IDD_PAGE_SELECT) {
    if (state.preview) {
      if (AskUser(window, IDS_BACK_ENDS_PREVIEW, nullptr, IDS_QUERY, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        // Ending a preview drops its changes: with the flag cleared, nothing later asks to save
        // them. Full design mode returns only after the selection page is shown.
        state.modified = false;
        GoToWizardPage(window, IDD_PAGE_SELECT);
        SetDesignerMode(window, false, false);
      }
      return;
    }
    if (state.modified && SaveCatalog(window, false) == 0) return;
  }
  GoToWizardPage(window, previous);
}

// The statics whose text has "&" before the key, or the control after one
// when the key is a digit.
void EditPromptOfKey(HWND window, UINT key) {
  // Letters are compared in upper case: 'f' (102) becomes 102 - 97 + 65 = 70, which is 'F'. Digits
  // pass unchanged. The text's own letter gets the same treatment below.
  const char wanted = static_cast<char>(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key);
  for (HWND control = GetWindow(window, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
    char name[16], text[300];
    GetClassNameA(control, name, sizeof name);
    if (!EqualNoCase(name, "Static") || !IsWindowVisible(control)) continue;
    tsl::CopyUtf8Into(tsl::WindowTextUtf8(control), text, sizeof text);
    for (const char* p = text; *p; ++p) {
      const char next = p[1] >= 'a' && p[1] <= 'z' ? static_cast<char>(p[1] - 'a' + 'A') : p[1];
      if (p[0] != '&' || next != wanted) continue;
      // A digit labels the control that follows the static in z-order, so that control's prompt is
      // edited and not the label's. The order of controls in the dialog template therefore
      // matters.
      HWND target = wanted >= '0' && wanted <= '9' ? GetWindow(control, GW_HWNDNEXT) : control;
      RECT rect;
      GetWindowRect(target, &rect);
      EditControlPrompt(window, target, POINT{rect.left, rect.bottom});
      return;
    }
  }
}

// Handles the commands that mean the same on every page and sends the rest to the current one.
// Next, Start and Finish have no case here, so the page itself answers those buttons.
void OnCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  DesignerState& state = State();
  const int id = LOWORD(wParam);
  switch (id) {
    case IDC_BACK:
      GoBack(window);
      return;
    case IDCANCEL:
      CloseDesigner(window);
      return;
    case IDM_HELP_PAGE:
      OpenHelp(window, kHtmlHelpContext, state.helpContext);
      return;
    case IDM_HELP_CONTENTS:
      OpenHelp(window, 1, 0);
      return;
    case IDM_HELP_INDEX:
      OpenHelp(window, 2, 0);
      return;
    case IDM_ABOUT:
      ShowAboutBox(window);
      return;
    case IDM_PROMPT_KEY:
      if (!state.editing) EditPromptOfKey(window, state.lastKey);
      return;
    case IDM_CONTEXT_KEY:
      // The keyboard has no mouse point to go by, so on these two pages the big text is taken as
      // the target and the editor opens 10 pixels inside its corner.
      if (!state.editing && (state.page == IDD_PAGE_START || state.page == IDD_PAGE_FINISH)) {
        HWND big = GetDlgItem(window, state.page == IDD_PAGE_START ? IDC_PROMPT_START : IDC_PROMPT_FINISH);
        RECT rect;
        GetWindowRect(big, &rect);
        EditControlPrompt(window, big, POINT{rect.left + 10, rect.top + 10});
      }
      return;
    default:
      break;
  }
  SendPage(state.page, WM_COMMAND, wParam, lParam);
}

// A right click in full design mode edits the prompt of the control under
// the mouse: the last visible child that holds the point.
void OnRightClick(HWND window, LPARAM lParam) {
  if (State().editing) return;
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  HWND hit = nullptr;
  for (HWND control = GetWindow(window, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
    if (!IsWindowVisible(control)) continue;
    RECT rect;
    GetWindowRect(control, &rect);
    // The mouse point is relative to the client area while GetWindowRect answers in screen
    // coordinates, so the rectangle is converted as two points before they are compared.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    // The loop goes on after a hit, so where controls overlap, the one later in z-order wins, such
    // as a control standing inside a group box listed before it.
    if (PtInRect(&rect, at)) hit = control;
  }
  if (!hit) return;
  ClientToScreen(window, &at);
  EditControlPrompt(window, hit, at);
}

// A prompt static: hidden prompts are drawn greyed in full design mode; the
// big texts of the start and finish pages stand in the large font.
LRESULT OnStaticColour(HDC dc, HWND control) {
  DesignerState& state = State();
  const int id = GetDlgCtrlID(control);
  SetBkMode(dc, TRANSPARENT);
  // FindPrompt is asked only for ids in the prompt range; other statics keep their text colour.
  const RecordNode* prompt = id >= IDC_PROMPT_FIRST && id <= IDC_PROMPT_LAST ? FindPrompt(id) : nullptr;
  if (!state.editing && prompt && (prompt->flags & PROMPT_HIDDEN_IN_EDITING))
    SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
  // A dialog procedure returns the brush for this message directly, not through DWLP_MSGRESULT.
  // The state keeps ownership of the brush, which must outlive the painting.
  return reinterpret_cast<LRESULT>(state.faceBrush.get());
}

LRESULT OnNotify(NMHDR* header) {
  // The tooltip is made wide and asks in the wide form.
  if (header->code == TTN_GETDISPINFOW && header->hwndFrom == State().tooltip) {
    auto* tip = reinterpret_cast<NMTTDISPINFOW*>(header);
    // A tool registered by window carries its handle in idFrom, and the prompt's id is then the
    // control's; otherwise idFrom is the id itself.
    const int id = (tip->uFlags & TTF_IDISHWND) ? GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom))
                                                : static_cast<int>(header->idFrom);
    // Static because the tooltip reads the text after this function has returned. The next request
    // reuses it.
    static std::wstring kept;
    if (RecordNode* prompt = FindPrompt(id)) tsl::AnswerTipText(tip, RecordData<CataloguePromptData>(prompt)->tooltip, kept);
    // With a maximum width set, a long tip wraps into several lines instead of running on as one.
    SendMessageA(State().tooltip, TTM_SETMAXTIPWIDTH, 0, 300);
    return 0;
  }
  return SendPage(State().page, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

// The order matters: the tree and its defaults exist before the pages are made, and the pages
// exist before the first one is shown.
void OnInitDialog(HWND window) {
  DesignerState& state = State();
  state.main = window;
  PrepareWizardFrame(window);
  CreateCatalogueTree(&state.tree);
  EnsureCatalogueDefaults();
  for (const PageRegistration& page : kPages)
    AddWizardPage(window, DESIGNER_PAGE_GROUP, page.id, state.instance, MAKEINTRESOURCEA(page.id), page.proc, FALSE);
  SetDesignerMode(window, state.editing, false);
  state.tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, state.instance, nullptr);
  // SetDesignerMode above ran before this tooltip was made, so its state is set here once; later
  // mode changes switch it there.
  SendMessageA(state.tooltip, TTM_ACTIVATE, state.editing, 0);
  GoToWizardPage(window, IDD_PAGE_SELECT);
}

// WM_DESTROY comes before the child windows are gone, so the pages are removed here while the tree
// still exists, and the tree is freed after them. Setting the page to -1 stops MainWindowProc from
// forwarding later messages to a page.
void OnDestroy() {
  DesignerState& state = State();
  CloseCatalogueMapping();
  DeleteAllFromLinkedList(&state.catalogs);
  state.open = nullptr;
  RemoveWizardPages(DESIGNER_PAGE_GROUP);
  FreeCatalogueTree(&state.tree);
  if (state.tooltip) DestroyWindow(state.tooltip);
  state.tooltip = nullptr;
  state.page = -1;
  PostQuitMessage(0);
}

}  // namespace

void PlaceDialogNear(HWND dialog, POINT at) { PlaceWindowAt(dialog, at); }

// Fills *at with the cursor's screen position even when no record is hit, and returns null in that
// case with the selection unchanged.
RecordNode* SelectRecordUnderCursor(HWND tree, POINT* at) {
  TVHITTESTINFO hit{};
  GetCursorPos(&hit.pt);
  *at = hit.pt;
  ScreenToClient(tree, &hit.pt);
  const HTREEITEM item = TreeView_HitTest(tree, &hit);
  RecordNode* record = item ? GetTreeItemRecord(tree, item) : nullptr;
  if (record) SelectRecordInTree(tree, record);
  return record;
}

void ShowControl(HWND window, int id, bool show) {
  if (HWND control = GetDlgItem(window, id)) ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

// Returns the given page when no later one can be shown, so moving on from the last page stays
// there.
int NextPageFrom(int page) {
  for (int next = page + 1; next <= kLastPage; ++next)
    if (!IsSkipped(next)) return next;
  return page;
}

// The first page is the fallback and is never asked whether it is skipped, so going back always
// has somewhere to end.
int PreviousPageFrom(int page) {
  for (int previous = page - 1; previous > kFirstPage; --previous)
    if (!IsSkipped(previous)) return previous;
  return kFirstPage;
}

void NextWizardPage(HWND window) { GoToWizardPage(window, NextPageFrom(State().page)); }
void PreviousWizardPage(HWND window) { GoToWizardPage(window, PreviousPageFrom(State().page)); }

void GoToWizardPage(HWND window, int page) {
  DesignerState& state = State();
  // The switch gets the address of state.page so that it can record the new page; the buttons
  // below follow the page asked for. Start and Finish each stand in for Next on their own page.
  SwitchWizardPage(window, DESIGNER_PAGE_GROUP, &state.page, page);
  ShowControl(window, IDC_BACK, page != IDD_PAGE_SELECT);
  ShowControl(window, IDC_NEXT, page != IDD_PAGE_START && page != IDD_PAGE_FINISH);
  ShowControl(window, IDC_FINISH, page == IDD_PAGE_FINISH);
  ShowControl(window, IDC_START, page == IDD_PAGE_START);
}

void SetDesignerMode(HWND window, bool editing, bool preview) {
  DesignerState& state = State();
  state.editing = editing;
  // A preview exists only within editing mode: asking for a preview with editing false gives plain
  // full design mode.
  state.preview = editing && preview;
  HWND chart = GetDlgItem(window, IDC_WIZARD);
  SetWizardChartLook(chart, editing ? 0x8000 : 0x80, editing ? 0x79C17B : 0x0600EA, state.instance,
                     editing ? IDB_EDITOR_TILE : IDB_DESIGNER_TILE);
  HICON icon = LoadIconA(state.instance, MAKEINTRESOURCEA(editing ? IDI_EDITOR : IDI_DESIGNER));
  // The icon goes to the window class as well as to the window. LoadIconA gives a shared icon, so
  // the one it replaces is not destroyed here.
  SetClassLongPtrA(window, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
  SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  char caption[128] = "";
  LoadStringUtf8(state.instance, editing ? (state.preview ? IDS_CAPTION_PREVIEW : IDS_CAPTION_EDITOR) : IDS_CAPTION_DEVELOPER,
                 caption, sizeof caption);
  tsl::SetWindowTextUtf8(window, caption);
  if (state.tooltip) SendMessageA(state.tooltip, TTM_ACTIVATE, editing, 0);
  InvalidateRect(window, nullptr, TRUE);
}

void SetWizardStep(HWND window, UINT fullStep, UINT editingStep) {
  SendDlgItemMessageA(window, IDC_WIZARD, WIZARDM_SETSTEP, State().editing ? editingStep : fullStep, 0);
}

void SetWizardDiagram(HWND window, int fullDiagram, int editingDiagram) {
  const int diagram = State().editing ? editingDiagram : fullDiagram;
  // All bits set means every part is shown. Bit k stands for the page IDD_PAGE_START + k, and bit
  // 4 is always cleared: the low byte is then 0xEF, and 0xEB if page k = 2 is skipped too.
  LPARAM parts = -1;
  if (diagram == kWizardDiagramEditor) {
    for (int k = 0; k < 8; ++k)
      if (k == 4 || IsSkipped(IDD_PAGE_START + k)) parts &= ~(LPARAM{1} << k);
  }
  SendDlgItemMessageA(window, IDC_WIZARD, WIZARDM_SETDIAGRAM, diagram, parts);
}

void SetPageHelp(DWORD fullContext, DWORD editingContext) {
  DesignerState& state = State();
  const std::string program = tsl::RunningProgramPath();
  // The help file is looked for beside the program: C:\Tools\Designer.exe gives
  // C:\Tools\Editor.chm while editing. Without a backslash, npos + 1 wraps to 0 and the bare file
  // name remains.
  state.helpFile = program.substr(0, program.find_last_of('\\') + 1) + (state.editing ? "Editor" : "Developer") + ".chm";
  state.helpContext = state.editing ? editingContext : fullContext;
}

// Waits until the time since `since` has passed while the windows stay alive. Messages are
// dispatched meanwhile, so the caller must expect state to change, or the window to close, before
// this returns.
void HoldWizardStep(DWORD since, DWORD milliseconds) {
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
  // milliseconds.
  while (GetTickCount() - since < milliseconds) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        // Taken out of the queue here, the quit message would be lost to the program's main loop,
        // so it is posted again with its exit code.
        PostQuitMessage(static_cast<int>(message.wParam));
        return;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

// A captionId of 0 passes no caption, and argument may be null, as GoBack does for a text without
// an insertion.
int AskUser(HWND window, UINT textId, const char* argument, UINT captionId, UINT type) {
  return ShowMessageBox(window, State().instance, MAKEINTRESOURCEA(textId), argument,
                        captionId ? MAKEINTRESOURCEA(captionId) : nullptr, type);
}

INT_PTR CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT exchanged = 0;
  // Catalogue messages are taken before anything else, so neither the cases below nor the page
  // sees them. Their answer travels through DWLP_MSGRESULT, since a dialog procedure's own return
  // value only says whether it handled the message.
  if (HandleCatalogueMessage(window, message, &exchanged)) {
    SetWindowLongPtrA(window, DWLP_MSGRESULT, exchanged);
    return TRUE;
  }
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(window);
      return FALSE;
    case WM_COMMAND:
      OnCommand(window, wParam, lParam);
      return TRUE;
    case WM_CLOSE:
      CloseDesigner(window);
      return TRUE;
    case WM_DESTROY:
      OnDestroy();
      return TRUE;
    case WM_RBUTTONDOWN:
      OnRightClick(window, lParam);
      return TRUE;
    case WM_CTLCOLORSTATIC:
      return OnStaticColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_NOTIFYFORMAT:
      // The window's class is an ANSI copy of the dialog class: its
      // controls and tooltip are told to notify in the wide form all the
      // same.
      SetWindowLongPtrW(window, DWLP_MSGRESULT, NFR_UNICODE);
      return TRUE;
    case WM_NOTIFY:
      SetWindowLongPtrA(window, DWLP_MSGRESULT, OnNotify(reinterpret_cast<NMHDR*>(lParam)));
      return TRUE;
    case RECM_CONTEXTMENU:
      // Only the request marked with -1 opens the help menu; other context menu requests go on to
      // the current page.
      if (wParam == static_cast<WPARAM>(-1)) {
        ShowHelpMenu(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return TRUE;
      }
      break;
    default:
      break;
  }
  // The window's own show and size messages are not the page's; the rest
  // goes to the current page.
  if (State().page < 0 || message == WM_SHOWWINDOW || message == WM_SIZE) return FALSE;
  // An answer of zero counts as not handled and leaves the message to the dialog's default
  // handling; any other answer is passed on as the result.
  const LRESULT answer = SendPage(State().page, message, wParam, lParam);
  if (!answer) return FALSE;
  SetWindowLongPtrA(window, DWLP_MSGRESULT, answer);
  return TRUE;
}

}  // namespace designer
