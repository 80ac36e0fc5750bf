// The main window (dialog 5088): flow chart, tab control and the three
// pages; commands of the menu, page switching and the About box. Messages
// the frame does not handle go to the current page.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include "common/dialogs/dialog_boxes.h"
#include "common/resource_ids.h"
#include "common/win/handles.h"
#include "winlib/caption_help.h"
#include "winlib/record_tree.h"
#include "winlib/wizard_frame.h"
#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"
#include "winlib/engine_commands.h"
#include "common/dialogs/html_help.h"
#include "common/text/memory_amount.h"
#include "common/text/text_format.h"
#include "common/controls/wizard_chart.h"
#include "common/files/utf8_files.h"
#include "common/dialogs/menu_text.h"
#include "common/dialogs/window_text.h"

namespace press {

namespace {

// Commands arrive at MainWindowProc, and OnCommand either acts on them or passes them to the
// current page. A view command runs through OnView, then PRESSM_SWITCHPAGE and OnSwitchPage, and
// ends as PAGEM_ACTIVATE at the page. A command id can carry an engine's number on top of its
// plain command, so two ids may lead to the same page. The shared state therefore holds both
// currentPage, an index into the pages, and currentView, the full command. The page ids, the page
// procedures and the page windows use the same order and must be changed together.
constexpr int kPageIds[3] = {IDD_PRESS_CONTENTS, IDD_PRESS_FRAMES, IDD_PRESS_BUILD};
constexpr DLGPROC kPageProcs[3] = {ContentsPageProc, FramesPageProc, BuildPageProc};

const ButtonTemplate kTabTemplate[] = {
    {5, IDM_VIEW_CONTENTS, 0, 0, {}, 0, 0},
    {99, IDM_VIEW_FRAMES, 0, 0, {}, 0, 0},
    {6, IDM_VIEW_BUILD, 0, 0, {}, 0, 0},
    {-1, 0, 0, 0, {}, 0, 0},
};

// A command that is neither frames nor build counts as contents, page 0.
int PageIndexOf(int command) {
  switch (PlainCommandOf(command)) {
    case IDM_VIEW_FRAMES: return 1;
    case IDM_VIEW_BUILD: return 2;
    default: return 0;
  }
}

// Engine numbers in commands start at 1, so number 2 is engines[1]. Zero, as well as a number past
// the end of the list, gives null, which callers take as no engine named.
ModuleEntry* EngineOfCommand(int command) {
  const int index = EngineIndexOfCommand(command);
  std::vector<ModuleEntry*> engines = Engines();
  return index >= 1 && index <= static_cast<int>(engines.size()) ? engines[index - 1] : nullptr;
}

// Looks a menu up by the id of its first item, so its position on the bar doesn't matter. Changing
// a menu's first item breaks the lookups that name it.
HMENU SubMenuWithFirst(HMENU bar, UINT firstId) {
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    HMENU sub = GetSubMenu(bar, i);
    if (sub && GetMenuItemID(sub, 0) == firstId) return sub;
  }
  return nullptr;
}

void LayOutPages(HWND main) {
  RECT tabArea;
  GetClientRect(State().tabs, &tabArea);
  for (HWND page : State().pages) {
    // The pages are children of the tab control, so these are its client coordinates: 28 pixels
    // are left at the top for the tabs and 5 on the other sides. An area of 400 by 300 gives a
    // page of 390 by 267.
    if (page) SetWindowPos(page, nullptr, 5, 28, tabArea.right - 10, tabArea.bottom - 33, SWP_NOZORDER);
  }
  (void)main;
}

// An unknown dialog id selects page 0. Activation is sent even if the page is already current,
// with a zero lParam, so the frames page keeps its engine.
void OnSwitchPage(int dialogId) {
  PressState& state = State();
  int index = 0;
  for (int i = 0; i < 3; ++i) {
    if (kPageIds[i] == dialogId) index = i;
  }
  if (index != state.currentPage) {
    ShowWindow(state.pages[state.currentPage], SW_HIDE);
    state.currentPage = index;
    SetWizardStep(IDS_STEP_TESSAPRESS_SELECT_TAB);
    ShowWindow(state.pages[index], SW_SHOW);
  }
  SendMessageA(state.pages[index], PAGEM_ACTIVATE, 0, 0);
}

void OnView(HWND main, int command) {
  PressState& state = State();
  // Outside the frames view the engine falls back to the current one, so it can't count as
  // changed. A frames command without a valid engine number gives null and changes nothing either.
  ModuleEntry* engine = PlainCommandOf(command) == IDM_VIEW_FRAMES ? EngineOfCommand(command) : state.framesEngine;
  const bool engineChanged = engine && engine != state.framesEngine;
  if (engineChanged) {
    // The layout is exchanged before the page switch, so the frames page appears with the right
    // engine already in place.
    SendMessageA(state.pages[1], PAGEM_ACTIVATE, 0, reinterpret_cast<LPARAM>(engine));
    state.framesEngine = engine;
  }
  if (command != state.currentView) {
    // The frames commands of two engines differ but share page 1; going from one to the other
    // moves only the check mark and the tab.
    if (PageIndexOf(command) != PageIndexOf(state.currentView))
      SendMessageA(main, PRESSM_SWITCHPAGE, kPageIds[PageIndexOf(command)], 0);
    HMENU view = SubMenuWithFirst(GetMenu(main), IDM_VIEW_CONTENTS);
    if (view) {
      // Clearing the old check needs the previous command, which is why currentView is assigned
      // only after this.
      CheckMenuItem(view, state.currentView, MF_BYCOMMAND | MF_UNCHECKED);
      CheckMenuItem(view, command, MF_BYCOMMAND | MF_CHECKED);
    }
    for (int i = 0; i < TabCtrl_GetItemCount(state.tabs); ++i) {
      TCITEMW item{};
      item.mask = TCIF_PARAM;
      SendMessageW(state.tabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
      // Setting the selection from code sends no TCN_SELCHANGE, so this can't start another view
      // change.
      if (static_cast<int>(item.lParam) == command) TabCtrl_SetCurSel(state.tabs, i);
    }
    state.currentView = command;
  }
  // The frame passes the focus on to the shown layout. This comes last because the activation
  // above may have run while the page was still hidden.
  if (engineChanged) SetFocus(GetDlgItem(state.pages[1], IDC_PRESS_FRAME));
}

// The Build menu's engine: it becomes the project's engine, then builds.
void OnCompile(HWND main, int command) {
  PressState& state = State();
  // A build command without an engine number leaves the project's engine as it is. The choice is
  // stored before the build message is posted, so the build finds it in the record.
  if (ModuleEntry* engine = EngineOfCommand(command)) {
    if (RecordNode* global = GlobalPropertiesRecord()) {
      auto* data = RecordData<GlobalPropertiesData>(global);
      data->module = engine->moduleNumber;
      data->item = engine->procId;
      SetModified();
    }
  }
  // The switch is sent and is complete on return, whereas the build is posted and starts from the
  // message loop after this command has returned.
  if (state.currentPage != 2) SendMessageA(main, WM_COMMAND, IDM_VIEW_BUILD, 0);
  PostMessageA(state.pages[2], BUILDM_COMPILE, 0, 0);
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      char version[160] = "";
      State().table.GetVersionText(version);
      tsl::SetItemTextUtf8(dialog, IDC_PRESS_ABOUT_VERSION, version);
      tsl::SetItemTextUtf8(dialog, IDC_PRESS_ABOUT_USER, State().user.c_str());
      tsl::SetItemTextUtf8(dialog, IDC_PRESS_ABOUT_COMPANY, State().company.c_str());
      uint32_t bytes = 0;
      const uint32_t handles = State().table.GetMemoryStats(&bytes, nullptr);
      const MemoryAmount amount = DescribeMemoryAmount(bytes);
      tsl::SetItemTextUtf8(dialog, IDC_PRESS_ABOUT_MEMORY, FormatText(IDS_MEMORY_LINE, static_cast<int>(amount.value), amount.unit, static_cast<int>(handles)).c_str());
      return TRUE;
    }
    case WM_COMMAND:
      // IDCANCEL is what the dialog manager sends for Esc, so that key closes the box as well.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

void OnInitDialog(HWND main, const char* commandLine) {
  PressState& state = State();
  // Stored first, because code reached during the setup may address the main window through the
  // shared state; the frames page does so for its File commands.
  state.main = main;
  AddCaptionHelpButton(main);
  state.untitled = true;
  state.wizard = GetDlgItem(main, IDC_PRESS_WIZARD);
  state.tabs = GetDlgItem(main, IDC_PRESS_TABS);
  SetWizardChartLook(state.wizard, 0x808000, 0xD7948E, state.instance, IDB_PRESS_WIZARD_TILE);
  SendMessageA(state.wizard, WIZARDM_SETDIAGRAM, kWizardDiagramTessapress, -1);
  SetWizardStep(IDS_STEP_TESSAPRESS_SELECT_TAB);
  CenterWindowInWorkArea(main);
  RemoveSizeAndMaximize(main);
  HMENU bar = GetMenu(main);
  if (HMENU build = SubMenuWithFirst(bar, IDM_BUILD_COMPILE))
    AddEngineMenuItems(build, IDM_BUILD_COMPILE, 1, 0, 2);
  if (HMENU view = SubMenuWithFirst(bar, IDM_VIEW_CONTENTS)) {
    AddEngineMenuItems(view, IDM_VIEW_FRAMES, 2, 1, 2);
    // The contents item keeps its check; the engine items came after it.
  }
  SendMessageA(state.tabs, WM_SETFONT, reinterpret_cast<WPARAM>(state.sansFont.get()), 0);
  CreateTabs(state.tabs, kTabTemplate);
  // Each page is created with the tab control as its parent, and LayOutPages can place them only
  // once they exist.
  for (int i = 0; i < 3; ++i) {
    state.pages[i] = CreateModelessDialog(state.instance, MAKEINTRESOURCEA(kPageIds[i]), state.tabs,
                                          kPageProcs[i], 0);
  }
  LayOutPages(main);
  state.currentPage = 0;
  // Must match the page shown below, as OnView compares a new command with it to decide whether to
  // switch.
  state.currentView = IDM_VIEW_CONTENTS;
  std::vector<ModuleEntry*> engines = Engines();
  state.framesEngine = engines.empty() ? nullptr : engines.front();
  ShowWindow(state.pages[0], SW_SHOW);
  UpdateCaption();

  // Blanks and quotes are stripped from both ends only, so a quoted path keeps the spaces inside
  // it.
  std::string path = commandLine ? commandLine : "";
  while (!path.empty() && (path.front() == ' ' || path.front() == '"')) path.erase(0, 1);
  while (!path.empty() && (path.back() == ' ' || path.back() == '"')) path.pop_back();
  if (!path.empty() && tsl::FileAttributesOf(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    // Placed at the head of the recent list, the file is opened by the command for entry 0, the
    // same way as from the File menu.
    PutRecentFirst(path);
    SendMessageA(main, WM_COMMAND, IDM_FILE_RECENT, 0);
  }
}

void OnInitMenuPopup(HWND main, HMENU menu, WPARAM wParam, LPARAM lParam) {
  PressState& state = State();
  // The popups are told apart by item ids: File by its first, Edit by its last. In File, all items
  // past the first six are removed on each opening, so recent entries don't pile up. Deleting at
  // position 6 repeatedly works because later items move up.
  if (GetMenuItemID(menu, 0) == IDM_FILE_NEW) {
    while (GetMenuItemCount(menu) > 6) DeleteMenu(menu, 6, MF_BYPOSITION);
    if (!state.recent.empty()) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      for (size_t n = 0; n < state.recent.size(); ++n) {
        std::string shown = state.recent[n];
        // Long paths keep their end, where the file name is: a path of 75 bytes loses its first 18
        // and shows "..." plus the last 57, which makes 60.
        if (shown.size() > 60) shown = "..." + shown.substr(shown.size() - 57);
        const std::string text = "&" + std::to_string(n + 1) + " " + shown;
        // The entry's index is added to the base id, and OnCommand subtracts it again to find the
        // path.
        tsl::AppendMenuText(menu, MF_STRING, IDM_FILE_RECENT + n, text.c_str());
      }
    }
    // Exit stays the last item.
    DeleteMenu(menu, IDM_FILE_EXIT, MF_BYCOMMAND);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    tsl::AppendMenuText(menu, MF_STRING, IDM_FILE_EXIT, "E&xit");
    return;
  }
  // Everything before the global item is cleared, and the current page then puts in its own items.
  // A page has to leave the global item last, or the menu won't be recognised the next time it
  // opens.
  if (GetMenuItemID(menu, GetMenuItemCount(menu) - 1) == IDM_EDIT_GLOBAL) {
    while (GetMenuItemCount(menu) > 1) DeleteMenu(menu, 0, MF_BYPOSITION);
    SendMessageA(state.pages[state.currentPage], WM_INITMENUPOPUP, wParam, lParam);
    return;
  }
  (void)main;
}

void ShowHelpMenu(HWND main, LPARAM at) {
  const tsl::MenuHandle popups(LoadMenuA(State().instance, MAKEINTRESOURCEA(IDM_PRESS_POPUPS)));
  if (!popups) return;
  // The position is cast to signed 16-bit values because screen coordinates can be negative on a
  // monitor left of or above the primary one: 0xFFF6 means -10. The call returns when the menu
  // closes, so the loaded menu must live until then; the choice reaches the main window as
  // WM_COMMAND.
  TrackPopupMenu(GetSubMenu(popups.get(), POPUP_HELP), TPM_LEFTALIGN | TPM_RIGHTBUTTON, static_cast<short>(LOWORD(at)),
                 static_cast<short>(HIWORD(at)), 0, main, nullptr);
}

void ShowHelp(HWND main, int command) {
  const std::string& file = State().helpFile;
  if (command == IDM_HELP_TAB) {
    DWORD_PTR context = 600;
    // On the frames page the shown engine supplies the help context; with no engine the default of
    // 600 stays.
    if (State().currentPage == 1 && State().framesEngine)
      context = static_cast<DWORD_PTR>(State().framesEngine->proc(0, EXTM_GETORDER, 0, 0));
    if (State().currentPage == 2) context = 602;
    CallHtmlHelp(main, file.c_str(), 15, context);
  } else {
    CallHtmlHelp(main, file.c_str(), command == IDM_HELP_CONTENTS ? 1 : 2, 0);
  }
}

// Sorting by the plain command brings every engine's variant to one case, while OnView and
// OnCompile get the full id and read the engine from it.
bool OnCommand(HWND main, WPARAM wParam, LPARAM lParam) {
  const int command = LOWORD(wParam);
  switch (PlainCommandOf(command)) {
    case IDM_FILE_NEW: NewPublishingProject(main); return true;
    case IDM_FILE_OPEN: OpenPublishingProject(main, nullptr); return true;
    case IDM_FILE_SAVE: SavePublishingProject(main); return true;
    case IDM_FILE_SAVEAS: SavePublishingProjectAs(main); return true;
    case IDM_FILE_EXIT:
    case IDCANCEL:
      // The user can still call off closing at the save question; the window is destroyed only if
      // that returns true.
      if (QuerySavePublishingProject(main)) DestroyWindow(main);
      return true;
    case IDM_EDIT_GLOBAL:
      // The second argument is a string id carried in the pointer's value, not the address of a
      // text.
      ShowGenericProperties(Table().GlobalSettingsList,
                            reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(IDS_GLOBAL_PROPERTIES)));
      return true;
    case IDM_BUILD_COMPILE: OnCompile(main, command); return true;
    case IDM_BUILD_TEST: TestBuiltSystem(main); return true;
    case IDM_VIEW_CONTENTS:
    case IDM_VIEW_FRAMES:
    case IDM_VIEW_BUILD:
      OnView(main, command);
      return true;
    case IDM_HELP_TAB:
    case IDM_HELP_CONTENTS:
    case IDM_HELP_INDEX:
      ShowHelp(main, command);
      return true;
    case IDM_HELP_ABOUT:
      RunModalDialog(State().instance, MAKEINTRESOURCEA(IDD_PRESS_ABOUT), main, AboutProc, 0);
      return true;
    default:
      // Ids from IDM_FILE_RECENT up to, but not including, IDM_FILE_EXIT are recent files. One
      // past the end of the list is swallowed without effect.
      if (command >= IDM_FILE_RECENT && command < IDM_FILE_EXIT) {
        const size_t n = static_cast<size_t>(command - IDM_FILE_RECENT);
        if (n < State().recent.size()) {
          // A copy, so that the path stays valid even if the list is reordered while the project
          // opens.
          const std::string path = State().recent[n];
          OpenPublishingProject(main, path.c_str());
        }
        return true;
      }
      SendMessageA(State().pages[State().currentPage], WM_COMMAND, wParam, lParam);
      return true;
  }
}

}  // namespace

INT_PTR CALLBACK MainWindowProc(HWND main, UINT message, WPARAM wParam, LPARAM lParam) {
  PressState& state = State();
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(main, reinterpret_cast<const char*>(lParam));
      return TRUE;
    case WM_COMMAND:
      return OnCommand(main, wParam, lParam);
    case PRESSM_SWITCHPAGE:
      OnSwitchPage(static_cast<int>(wParam));
      return TRUE;
    case RECM_CONTEXTMENU:
      // Only -1 asks for the help menu; other values leave the switch and reach the forwarding
      // test at the end.
      if (static_cast<int>(wParam) == -1) {
        ShowHelpMenu(main, lParam);
        return TRUE;
      }
      break;
    case WM_INITMENUPOPUP:
      OnInitMenuPopup(main, reinterpret_cast<HMENU>(wParam), wParam, lParam);
      return TRUE;
    case WM_NOTIFYFORMAT:
      // The window's class is an ANSI copy of the dialog class: its
      // controls are told to notify in the wide form all the same.
      SetWindowLongPtrW(main, DWLP_MSGRESULT, NFR_UNICODE);
      return TRUE;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->hwndFrom == state.tabs) return HandleToolbarNotify(main, header);
      // Notices from the contents tree go to page 0 whichever page is current; others go to the
      // current page.
      const int page = header->idFrom == IDC_PRESS_TREE ? 0 : state.currentPage;
      SetWindowLongPtrA(main, DWLP_MSGRESULT, SendMessageA(state.pages[page], message, wParam, lParam));
      return TRUE;
    }
    case WM_DESTROY:
      // Cleared so that the shared state doesn't keep the handle of a destroyed window.
      state.main = nullptr;
      PostQuitMessage(0);
      return TRUE;
    default:
      break;
  }
  // The page handle is tested because such a message can arrive before OnInitDialog has created
  // the pages.
  if (message >= WM_USER && state.pages[state.currentPage])
    return SendMessageA(state.pages[state.currentPage], message, wParam, lParam);
  return FALSE;
}

}  // namespace press
