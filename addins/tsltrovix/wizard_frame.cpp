/*
 * Runs the wizard's frame window: it registers the pages, moves between them and routes messages.
 * TrovixWizardFrameProc deals with start, Cancel, Back, help and teardown itself and forwards the
 * rest to the page named by currentPage in the shared state. That field is -1 while no page may
 * receive messages, and ShowTrovixPage changes it on each move. Teardown has two stages:
 * WM_DESTROY releases pages, trees and images, and WM_NCDESTROY then ends the session.
 */
#include "addins/tsltrovix/wizard_frame.h"

#include <commctrl.h>

#include <string>

#include "addins/tsltrovix/build_page.h"
#include "addins/tsltrovix/finish_page.h"
#include "addins/tsltrovix/layout_page.h"
#include "addins/tsltrovix/options_page.h"
#include "addins/tsltrovix/properties_page.h"
#include "addins/tsltrovix/small_dialogs.h"
#include "addins/tsltrovix/start_pages.h"
#include "addins/tsltrovix/style_map_page.h"
#include "addins/tsltrovix/trovix_command.h"
#include "addins/tsltrovix/trovix_resource.h"
#include "addins/tsltrovix/trovix_session.h"
#include "addins/tsltrovix/trovix_state.h"
#include "common/controls/wizard_chart.h"
#include "common/settings/settings.h"
#include "common/text/text_format.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/report_line.h"
#include "winlib/record_tree.h"
#include "winlib/wizard_frame.h"
#include "winlib/wizard_help.h"
#include "winlib/wizard_pages.h"

namespace trovix {

namespace {

struct PageRow {
  int page;
  DLGPROC proc;
};
// In wizard order, with consecutive ids: OnBack finds the previous page by subtracting 1, so a new
// page must keep the numbering unbroken.
const PageRow kPages[] = {
    {IDD_TROVIX_START, StartPageProc},
    {IDD_TROVIX_ONLINE, OnlineStylesPageProc},
    {IDD_TROVIX_STYLEMAP, StyleMapPageProc},
    {IDD_TROVIX_LAYOUT, LayoutPageProc},
    {IDD_TROVIX_GLOBALS, GlobalPropertiesPageProc},
    {IDD_TROVIX_OPTIONS, BuildOptionsPageProc},
    {IDD_TROVIX_BUILD, BuildPageProc},
    {IDD_TROVIX_FINISH, FinishPageProc},
};

void OnInitDialog(HWND frame) {
  TrovixState& state = State();
  state.wizard = frame;
  state.rebuild = true;
  state.modified = state.defaultBuild = state.building = state.pageInit = false;
  // Must be -1 before the start page is shown, since ShowTrovixPage does nothing when the page is
  // already current.
  state.currentPage = -1;
  PrepareWizardFrame(frame);
  state.images.reset(LoadWizardImageList(Instance(), IDB_TROVIX_RECORDS, IDB_TROVIX_RECORDS_MASK, 16, 55, ILC_COLOR4));
  state.stateImages.reset(LoadWizardImageList(Instance(), IDB_TROVIX_CHECKS, IDB_TROVIX_CHECKS_MASK, 15, 4, ILC_COLOR4));
  HWND chart = GetDlgItem(frame, IDC_TROVIX_CHART);
  SetWizardChartLook(chart, RGB(0, 128, 0), RGB(123, 193, 121), Instance(), IDB_TROVIX_TILE);
  SendMessageA(chart, WIZARDM_SETDIAGRAM, kWizardDiagramTrovix, -1);
  // Read before any page is shown, so the pages find the settings tree and the file paths in
  // place.
  ReadTrovixSettings(frame);
  for (const PageRow& row : kPages) {
    AddWizardPage(frame, kTrovixPageGroup, row.page, Instance(), MAKEINTRESOURCEA(row.page), row.proc, FALSE);
  }
  ShowTrovixPage(frame, IDD_TROVIX_START);
  // The frame has no case of its own for this message, so it passes through to the current page,
  // which is the start page by now.
  SendMessageA(frame, WM_SHOWWINDOW, TRUE, 0);
}

void OnCancel(HWND frame) {
  TrovixState& state = State();
  // During a build Cancel only logs the message and disables its button; the window stays, and
  // nothing is saved or destroyed here.
  if (state.building) {
    BuildLogMessage(REPORT_ERROR, Instance(), MAKEINTRESOURCEA(IDS_TROVIX_TERMINATING));
    EnableWindow(GetDlgItem(frame, IDCANCEL), FALSE);
    return;
  }
  // A failed save was shown with the file and the reason; the author
  // still leaves, and the file keeps what it held.
  if (!SaveTrovixSettings(frame)) DebugTraceLine("TslTrovix: ", "settings not saved: ", state.settingsPath);
  // Leads to WM_DESTROY and then WM_NCDESTROY, where the cleanup and the end of the session
  // happen.
  DestroyWindow(frame);
}

void OnBack(HWND frame) {
  TrovixState& state = State();
  if (state.currentPage == IDD_TROVIX_START) return;
  // The page is told it is being hidden while it is still current; then the id one lower is shown,
  // for example 204 after 205.
  SendWizardPageMessage(frame, kTrovixPageGroup, state.currentPage, WM_SHOWWINDOW, 0, 0);
  ShowTrovixPage(frame, state.currentPage - 1);
}

// The help id is the one the current page last stored through SetPageStep. The result tells the
// frame proc whether the command was a help command; if not, it goes on to the page.
bool OnHelpCommand(HWND frame, const TrovixState& state, int command) {
  const WizardHelp help = {IDM_TROVIX_HELPPAGE, IDM_TROVIX_CONTENTS, IDM_TROVIX_INDEX, IDM_TROVIX_ABOUT,
                           state.helpFile, state.noHelpFile.c_str(), Instance(),
                           static_cast<DWORD_PTR>(state.helpId), ShowTrovixAbout};
  return RunWizardHelpCommand(frame, command, help);
}

void OnDestroy(HWND) {
  TrovixState& state = State();
  // The pages go first, before the trees, lists and images they work with are released.
  RemoveWizardPages(kTrovixPageGroup);
  FreeCatalogueTree(&state.settings);
  // Both lists lie in modbase's pool, so they are freed through its table, and this must happen
  // before WM_NCDESTROY ends the session. The entry is tested because the table may be empty.
  if (state.table.DeleteAllFromLinkedList) {
    state.table.DeleteAllFromLinkedList(&state.scannedStyles);
    state.table.DeleteAllFromLinkedList(&state.referencedDocuments);
  }
  state.images.reset();
  state.stateImages.reset();
  state.savedLog.clear();
  state.hasSavedLog = false;
  if (state.waitDialog) DestroyWindow(state.waitDialog);
  state.waitDialog = nullptr;
  // Stops the frame proc from forwarding the remaining messages to pages that have been removed.
  state.currentPage = -1;
}

}  // namespace

void ShowTrovixPage(HWND frame, int page) {
  TrovixState& state = State();
  if (state.currentPage == page) return;
  // Takes the address of currentPage because the switch itself moves it from the old page to the
  // new one.
  SwitchWizardPage(frame, kTrovixPageGroup, &state.currentPage, page);
  ShowWizardButton(frame, IDC_TROVIX_BACK, page != IDD_TROVIX_START);
  ShowWizardButton(frame, IDC_TROVIX_NEXT, page != IDD_TROVIX_FINISH);
  ShowWizardButton(frame, IDC_TROVIX_FINISH, page == IDD_TROVIX_FINISH);
}

void SetPageStep(HWND frame, int helpId, UINT step) {
  State().helpId = helpId;
  SendDlgItemMessageA(frame, IDC_TROVIX_CHART, WIZARDM_SETSTEP, step, 0);
}

// Posted, not sent, so the page's present handler returns before Next is carried out. A hidden
// Next, as on the last page, or a disabled one makes this do nothing.
void PostNextWhenEnabled(HWND frame) {
  HWND next = GetDlgItem(frame, IDC_TROVIX_NEXT);
  if (next && IsWindowEnabled(next) && IsWindowVisible(next)) PostMessageA(frame, WM_COMMAND, IDC_TROVIX_NEXT, 0);
}

INT_PTR CALLBACK TrovixWizardFrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  TrovixState& state = State();
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(frame);
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDCANCEL:
          OnCancel(frame);
          return TRUE;
        case IDC_TROVIX_BACK:
          OnBack(frame);
          return TRUE;
        default:
          if (OnHelpCommand(frame, state, LOWORD(wParam))) return TRUE;
          break;
      }
      break;
    case RECM_CONTEXTMENU:
      // Only the value -1 brings up the frame's help menu; any other context menu request is left
      // to the current page.
      if (wParam == static_cast<WPARAM>(-1)) {
        ShowWizardHelpMenu(frame, Instance(), IDM_TROVIX, lParam);
        return TRUE;
      }
      break;
    case WM_DESTROY:
      OnDestroy(frame);
      return TRUE;
    // Comes after the child windows are gone, so no control is left that could still need the
    // session's classes or resources.
    case WM_NCDESTROY:
      state.wizard = nullptr;
      EndTrovixSession();
      return FALSE;
    default:
      break;
  }
  // Covers messages that arrive before WM_INITDIALOG has shown a page and those after OnDestroy.
  if (state.currentPage < 0) return FALSE;
  return ForwardToWizardPage(frame, kTrovixPageGroup, state.currentPage, message, wParam, lParam);
}

}  // namespace trovix
