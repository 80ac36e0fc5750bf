// The wizard frame (dialog 200): opened by mode, it picks the first page,
// colours and title, shows and hides Back, Next and Finish, forwards every
// other command to the current page and offers help.
#include "addins/tslauthor/wizard/wizard_frame.h"

#include <commctrl.h>

#include "common/dialogs/window_text.h"
#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/wizard/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/pages/designer_page.h"
#include "addins/tslauthor/wizard/finish_page.h"
#include "addins/tslauthor/links/link_page.h"
#include "addins/tslauthor/project/project_markers.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/wizard/small_dialogs.h"
#include "common/controls/wizard_chart.h"
#include "common/resource_ids.h"
#include "common/text/string_resource.h"
#include "common/text/text_format.h"
#include "winlib/record_tree.h"
#include "winlib/wizard_frame.h"
#include "winlib/wizard_help.h"
#include "winlib/wizard_pages.h"

namespace author {

namespace {

// Drives the wizard dialog from two tables: one gives each mode its diagram, page range and title,
// the other ties page numbers to dialog procedures. Opening the frame stores the state in
// DWLP_USER, registers the pages and then applies the mode, which shows its first page. From then
// on currentPage decides which page receives the messages the frame does not handle itself. Cancel
// only files a request with the wizard loop; cleanup happens on WM_DESTROY, after the page has
// seen that message.
struct ModeRow {
  int mode;
  int diagram;
  int first;
  int last;
  UINT title;
};
// A mode with equal first and last page has a single page and so shows only Finish. A mode without
// a row gets neither page nor title from ApplyFrameMode.
constexpr ModeRow kModes[] = {
    {AMODE_AUTHOR, kWizardDiagramAuthor, 203, 210, IDS_AUTHOR_TITLE},
    {AMODE_PROJECT, kWizardDiagramProject, 201, 210, IDS_AUTHOR_PROJECT_TITLE},
    {AMODE_CONTENT, kWizardDiagramContentCheck, 205, 205, IDS_AUTHOR_TITLE},
    {AMODE_LINK, kWizardDiagramLink, 215, 216, IDS_AUTHOR_TITLE},
    {AMODE_AUTHORPROPERTIES, kWizardDiagramProperties, 219, 219, IDS_AUTHOR_TITLE},
    {AMODE_DESIGNERPROPERTIES, kWizardDiagramCatalogProperties, 218, 218, IDS_AUTHOR_DEVELOPER_TITLE},
    {AMODE_BLOCK, kWizardDiagramBlock, 221, 221, IDS_AUTHOR_TITLE},
};

const ModeRow* RowOf(int mode) {
  for (const ModeRow& row : kModes) {
    if (row.mode == mode) return &row;
  }
  return nullptr;
}

struct PageRow {
  int page;
  DLGPROC proc;
};

// The pages of the frame; a page whose template this build does not hold
// is not registered, and the frame then shows only its buttons there.
const PageRow kPages[] = {
    {201, ProjectStartPageProc},
    {202, ProjectTitlePageProc},
    {206, CollatePageProc},
    {220, BuildOptionsPageProc},
    {207, BuildPageProc},
    {226, FindReplacePageProc},
    {IDD_AUTHOR_FINISH, FinishPageProc},
    {203, AuthorStartPageProc},
    {204, DocumentTitlePageProc},
    {214, CheckInPageProc},
    {213, CheckOutPageProc},
    {219, PropertyPageProc},
    {205, ContentPageProc},
    {215, LinkIntroPageProc},
    {216, LinkTopicPageProc},
    {221, BlockPageProc},
    {218, DesignerPageProc},
};

// Null until OnInitDialog has stored the state; callers have to check.
AuthorState* StateOf(HWND frame) { return reinterpret_cast<AuthorState*>(GetWindowLongPtrA(frame, DWLP_USER)); }

// The order matters: ShowAuthorPage finds the state through DWLP_USER and the page among the
// registered ones, so both must be in place before ApplyFrameMode. Setting state.wizard here makes
// the window known before CreateModelessDialog has returned it.
void OnInitDialog(HWND frame, AuthorState& state) {
  SetWindowLongPtrA(frame, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
  state.wizard = frame;
  PrepareWizardFrame(frame);

  MakeWizardResources(state);
  // 0 means no page. A number left from before would make ShowAuthorPage take the first page as
  // already shown.
  state.currentPage = 0;

  for (const PageRow& page : kPages) {
    if (!page.proc) continue;
    AddWizardPage(frame, kAuthorPageGroup, page.page, Instance(), MAKEINTRESOURCEA(page.page), page.proc, FALSE);
  }

  ScanCataloguesAndProjects(frame, state, false);
  FindProjectOfDocument(frame, state, state.mode == AMODE_PROJECT);
  ApplyFrameMode(frame, state);
}

// During a build Cancel does not close the wizard: it logs the termination, marks the build as
// failed and disables itself, so the error is counted once. The text may be a local because
// SendMessageA returns only after the log window has handled it.
void OnCancel(HWND frame, AuthorState& state) {
  if (state.buildRunning) {
    BuildLog& log = TheBuildLog();
    const std::string text = AuthorText(IDS_AUTHOR_BUILD_TERMINATING) + "\r\n";
    if (log.window) SendMessageA(log.window, kBuildLogMessage, REPORT_ERROR, reinterpret_cast<LPARAM>(text.c_str()));
    log.errors += 1;
    log.failed = 1;
    EnableWindow(GetDlgItem(frame, IDCANCEL), FALSE);
    return;
  }
  if (state.projectLocked) UnlockProject(state, state.selectedProject);
  // Only sets the request and wakes the loop; RunAuthorWizard destroys the window afterwards.
  EndAuthorWizard(state, AREQ_DONE);
}

// The help callback receives just the window, so the state comes from State().
void ShowAbout(HWND frame) { ShowAboutBox(frame, State()); }

bool OnHelpCommand(HWND frame, const AuthorState& state, int command) {
  const WizardHelp help = {IDM_AUTHOR_HELP_PAGE, IDM_AUTHOR_HELP_CONTENTS, IDM_AUTHOR_HELP_INDEX, IDM_AUTHOR_ABOUT,
                           state.helpFile, state.noHelpFile.c_str(), Instance(),
                           static_cast<DWORD_PTR>(state.helpContext), ShowAbout};
  return RunWizardHelpCommand(frame, command, help);
}

// The state outlives the frame, so what is freed here is also reset for the next wizard.
void OnDestroy(AuthorState& state) {
  RemoveWizardPages(kAuthorPageGroup);
  if (state.savedLog) {
    FreeHeapMemory(state.savedLog);
    state.savedLog = nullptr;
  }
  FreeAuthorLists(state);
  DeleteAllFromLinkedList(&state.newRecord);
  FreeWizardResources(state);
  state.currentPage = 0;
  state.wizard = nullptr;
}

}  // namespace

void MakeWizardResources(AuthorState& state) {
  state.treeImages.reset(LoadWizardImageList(Instance(), IDB_AUTHOR_RECORDS, IDB_AUTHOR_RECORDS_MASK, 16, 55, ILC_COLOR24));
  state.checkImages.reset(LoadWizardImageList(Instance(), IDB_AUTHOR_CHECKS, IDB_AUTHOR_CHECKS_MASK, 15, 4, ILC_COLOR24));
  MakeWizardLook(state.look);
}

void FreeWizardResources(AuthorState& state) {
  state.look = WizardLook{};
  state.treeImages.reset();
  state.checkImages.reset();
}

void ApplyFrameMode(HWND frame, AuthorState& state) {
  const int icon = state.mode == AMODE_PROJECT              ? IDI_AUTHOR_PROJECT
                   : state.mode == AMODE_DESIGNERPROPERTIES ? IDI_AUTHOR_DEVELOPER
                                                            : IDI_AUTHOR;
  SendMessageA(frame, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadIconA(Instance(), MAKEINTRESOURCEA(icon))));
  HWND chart = GetDlgItem(frame, IDC_AUTHOR_WIZARD_CHART);
  // The general look goes first and stays for modes without colours of their own; the project and
  // designer modes replace it below.
  SetWizardChartLook(chart, 0x800000, 0x4594D1, Instance(), IDB_AUTHOR_TILE);
  const ModeRow* row = RowOf(state.mode);
  if (!row) return;
  SendMessageA(chart, WIZARDM_SETDIAGRAM, row->diagram, 0);
  if (state.mode == AMODE_PROJECT) SetWizardChartLook(chart, 0x808000, 0xD7948E, Instance(), IDB_AUTHOR_PROJECT_TILE);
  if (state.mode == AMODE_DESIGNERPROPERTIES) SetWizardChartLook(chart, 0x000080, 0x0600EA, Instance(), IDB_AUTHOR_DEVELOPER_TILE);
  if (state.mode == AMODE_AUTHOR) SendMessageA(chart, WIZARDM_SETSTEP, IDS_STEP_AUTHOR_START, 0);
  if (state.mode == AMODE_PROJECT) SendMessageA(chart, WIZARDM_SETSTEP, IDS_STEP_PROJECT_START, 0);
  ShowAuthorPage(frame, row->first);
  char title[128] = "";
  LoadStringUtf8(Instance(), row->title, title, sizeof(title));
  tsl::SetWindowTextUtf8(frame, title);
}

// Leaves the outputs untouched when it returns false, so ButtonsFor sets them to 0 beforehand.
bool ModePages(int mode, int* first, int* last) {
  const ModeRow* row = RowOf(mode);
  if (!row) return false;
  *first = row->first;
  *last = row->last;
  return true;
}

// In AMODE_LINK, page 215 is the first and shows Next alone; 216 is the last and shows Back and
// Finish. Pages between first and last show Back and Next.
FrameButtons ButtonsFor(int mode, int page) {
  int first = 0, last = 0;
  ModePages(mode, &first, &last);
  // Check-in and check-out end the author's operation wherever they open.
  if (page == 213 || page == 214) {
    first = 203;
    // Making the page its own last one gives Finish instead of Next, and Back stays since the page
    // is not 203.
    last = page;
  }
  if (page == last) return {page != first, false, true};
  return {page != first, true, false};
}

void ShowAuthorPage(HWND frame, int page) {
  AuthorState* state = StateOf(frame);
  // Asking for the page already shown does nothing, not even to the buttons.
  if (!state || state->currentPage == page) return;
  // -1 tells the switch that there is no registered page to leave.
  int current = FindWizardPage(kAuthorPageGroup, state->currentPage) ? state->currentPage : -1;
  if (FindWizardPage(kAuthorPageGroup, page)) SwitchWizardPage(frame, kAuthorPageGroup, &current, page);
  // Set even when the page is not registered, so the buttons still follow the flow. Messages that
  // arrive during the switch go to the old page.
  state->currentPage = page;
  const FrameButtons buttons = ButtonsFor(state->mode, page);
  ShowWizardButton(frame, IDC_AUTHOR_BACK, buttons.back);
  ShowWizardButton(frame, IDC_AUTHOR_NEXT, buttons.next);
  ShowWizardButton(frame, IDC_AUTHOR_FINISH, buttons.finish);
}

INT_PTR CALLBACK AuthorFrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    OnInitDialog(frame, *reinterpret_cast<AuthorState*>(lParam));
    // FALSE keeps the dialog manager from setting the focus itself.
    return FALSE;
  }
  AuthorState* state = StateOf(frame);
  // Some messages, such as WM_SETFONT, come before WM_INITDIALOG, when there is no state yet.
  if (!state) return FALSE;
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDCANCEL:
          OnCancel(frame, *state);
          return TRUE;
        default:
          // Help commands are tried before the page, so a page never sees their ids. Back, Next
          // and Finish are not handled here and reach the page at the end.
          if (OnHelpCommand(frame, *state, LOWORD(wParam))) return TRUE;
          break;
      }
      break;
    case RECM_CONTEXTMENU:
      if (wParam == static_cast<WPARAM>(-1)) {
        ShowWizardHelpMenu(frame, Instance(), IDR_AUTHOR_HELP_MENU, lParam);
        return TRUE;
      }
      break;
    case WM_SYSCOLORCHANGE:
      // Windows sends this message to top-level windows only, so the chart has to be told by its
      // parent.
      SendDlgItemMessageA(frame, IDC_AUTHOR_WIZARD_CHART, message, wParam, lParam);
      break;
    case WM_DESTROY:
      // The page must get the message first, while it is still registered and the lists and images
      // exist; OnDestroy takes them away.
      SendWizardPageMessage(frame, kAuthorPageGroup, state->currentPage, message, wParam, lParam);
      OnDestroy(*state);
      return TRUE;
    default:
      break;
  }
  // Also catches what arrives after OnDestroy, such as WM_NCDESTROY, when the pages are already
  // removed.
  if (!state->currentPage) return FALSE;
  return ForwardToWizardPage(frame, kAuthorPageGroup, state->currentPage, message, wParam, lParam);
}

}  // namespace author
