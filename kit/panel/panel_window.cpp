// The panel beside Word's document (dialog 1328): a tab control over the
// four pages, of which exactly one shows; the panel-wide commands of the
// menus, task panes and toolbars; and the services the kit's commands ask
// of the panel.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/dialogs/window_text.h"
#include "common/dialogs/dialog_pages.h"
#include "kit/panel/about_dialog.h"
#include "kit/project/company_projects.h"
#include "kit/panel/engine_menu.h"
#include "kit/records/field_records.h"
#include "kit/ftp/ftp_publish.h"
#include "kit/gallery/gallery_dialogs.h"
#include "kit/kit_call.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/word/word_bridge.h"
#include "kit/word/zep_command.h"
#include "kit/project/kit_options.h"
#include "kit/panel/panel_windows.h"
#include "kit/panel/dialog_state.h"

namespace kit {

namespace {

// A page's dialog id plus this is the command of its tab.
constexpr int kPageCommandOffset = CMD_SHOW_TASKS - kFirstPageId;

// What the panel window keeps, for as long as the window stands.
struct PanelState {
  // Indexed by dialog id less kFirstPageId. An entry stays null when its page could not be
  // created, so users of a page test for null.
  HWND pages[kPageCount] = {};
  // A dialog id, not an index. It is 0 from the end of OnInitDialog until the posted
  // PANELM_SHOWPAGE arrives.
  int currentPage = kFirstPageId;
  // Set once ShowProjectTabs has rebuilt the tabs from the company table, so that the rebuild
  // happens once per panel.
  bool companyTabs = false;
  // The path handed to the Tasks page by a posted message, which must
  // outlive the post.
  std::string postedPath;
};

PanelState* StateOf(HWND panel) { return DialogStateOf<PanelState>(panel); }

// The panel's pages get Word's messages whoever holds modbase.
const DLGPROC kPageProcs[kPageCount] = {AsKitCall<DoTasksPageMsgs>, AsKitCall<DoProjectPageMsgs>,
                                        AsKitCall<DoBuildPageMsgs>, AsKitCall<DoDocumentationPageMsgs>};

// Null while the panel is down. The panel's handle must be in the context before this can find the
// tab control.
HWND Tabs(const KitContext& context) {
  return context.panelWindows.panel ? GetDlgItem(context.panelWindows.panel, IDC_PANEL_TABS) : nullptr;
}

// Sent rather than posted: when this returns, the page has been switched and has had its
// PAGEM_ACTIVATED. Without a panel nothing happens.
void SendShowPage(const KitContext& context, int pageId) {
  if (context.panelWindows.panel) SendMessageA(context.panelWindows.panel, PANELM_SHOWPAGE, pageId, 0);
}

// Runs for PANELM_SHOWPAGE. It swaps the pages but leaves the tab control alone, so code that
// changes the page by itself also calls SelectTabByParam.
void ShowPage(const KitContext& context, PanelState& state, int pageId) {
  // The page that already shows is not activated a second time.
  if (pageId == state.currentPage) return;
  if (HWND current = PanelPage(context, state.currentPage)) ShowWindow(current, SW_HIDE);
  // Recorded even if the page turns out to be missing; then the old page is hidden and none shows.
  state.currentPage = pageId;
  if (HWND shown = PanelPage(context, pageId)) {
    ShowWindow(shown, SW_SHOW);
    // Comes after the page is visible, since a page may take the focus here, as the Project page
    // does for its tree.
    RoutePageMessage(context, pageId, PAGEM_ACTIVATED, 0, 0);
  }
}

// Builds the panel in a fixed order: handle, images, project, tabs, pages. The first page is not
// shown here but by a posted message, once the dialog has been set up.
void OnInitDialog(HWND panel, KitContext& context, PanelState& state) {
  // Set first, because Tabs, PanelPage and UpdatePanelCaption all find the panel through the
  // context.
  context.panelWindows.panel = panel;
  tsl::SetWindowTextUtf8(panel, context.productName);
  InitPanelImages(context);
  // Comes before the pages are created: the Project page makes a new project during its own setup
  // if the context holds none by then.
  OpenStartProject(context, panel);
  state.companyTabs = false;
  CreateTabControl(context, panel, IDC_PANEL_TABS, PanelTabTable(context.personality, false));
  HWND tabs = GetDlgItem(panel, IDC_PANEL_TABS);
  // The pages' dialog ids must run on from kFirstPageId in the order of kPageProcs, or a page
  // would get another page's procedure.
  for (int i = 0; i < kPageCount; ++i) {
    HWND page = CreatePageFromTemplate(g_instance, MAKEINTRESOURCEA(kFirstPageId + i), tabs, kPageProcs[i], 0);
    state.pages[i] = page;
    if (page) {
      // Each page covers the tab control's display area, whatever the
      // height of the tab row in the user's font.
      FitPageToTab(tabs, page);
      ShowWindow(page, SW_HIDE);
    }
  }
  if (!state.currentPage) state.currentPage = kFirstPageId;
  // Tabs are known by their command, not by page id, hence the offset.
  SelectTabByParam(tabs, state.currentPage + kPageCommandOffset);
  // The page id travels in the message, so clearing currentPage on the next line does not lose it.
  PostMessageA(panel, PANELM_SHOWPAGE, state.currentPage, 0);
  // With 0 here, ShowPage does not take the start page for one already showing. PanelPage gives
  // null for 0, so there is no old page to hide.
  state.currentPage = 0;
  UpdatePanelCaption(context);
}

// Needed after a change of the panel's size and after the tabs are rebuilt, since both can change
// the display area that the pages cover.
void FitPages(const KitContext& context, const PanelState& state) {
  HWND tabs = Tabs(context);
  for (HWND page : state.pages) FitPageToTab(tabs, page);
}

void OnSize(HWND panel, const KitContext& context, const PanelState& state) {
  RECT client;
  GetClientRect(panel, &client);
  // The tab control is resized before the pages, which take their place from its display area.
  MoveWindow(Tabs(context), 0, 0, client.right, client.bottom, TRUE);
  FitPages(context, state);
}

// The n-th entry (from 0) of a zero-ended list; null past its end.
const char* ListEntry(const char* list, int n) {
  // A null list counts as empty. For "a", "b" and the closing empty entry, n = 1 passes "a" while
  // n drops to 0, then returns "b"; n = 2 runs into the empty entry and ends the loop.
  for (const char* entry = list ? list : ""; *entry; entry += strlen(entry) + 1) {
    if (n-- == 0) return entry;
  }
  return nullptr;
}

// Does nothing without a Tasks page. A path is copied into the panel's state first, so the
// caller's string may go away at once; a null path is posted as null.
void PostToTasks(const KitContext& context, PanelState& state, UINT message, WPARAM wParam, const char* path) {
  HWND tasks = PanelPage(context, IDD_TASKS_PAGE);
  if (!tasks) return;
  const char* posted = nullptr;
  if (path) {
    state.postedPath = path;
    posted = state.postedPath.c_str();
  }
  PostMessageA(tasks, message, wParam, reinterpret_cast<LPARAM>(posted));
}

// Stores the chosen engine, saves the project, brings up the Build page and starts it there. A
// save that does not succeed ends the command before the page changes.
void StartBuild(HWND panel, KitContext& context, UINT fullCommand) {
  ZepProjectData* project = OpenProjectData(context);
  // The engine, if one was chosen, rides in bits of the command itself. That is why OnCommand
  // passes the full command here and not the plain one.
  const UINT engineBits = fullCommand & kEngineCommandBits;
  if (engineBits && project && project->compilers) {
    if (ModuleEntry* engine = FindEngineModuleByCommand(engineBits)) {
      auto* compilers = RecordData<ZepCompilersData>(project->compilers);
      // The choice is written into the project's own record, so it also holds for later builds.
      // Without engine bits, or with bits that match no module, the earlier choice stands.
      compilers->module = engine->moduleNumber;
      compilers->item = engine->procId;
      // Makes the save below run, so the new engine choice is written before the build starts.
      context.modified = 1;
    }
  }
  // An unmodified project goes straight to the build without being saved again.
  if (context.modified && !SaveProject(context, panel)) return;
  context.modified = 0;
  SelectTabByParam(Tabs(context), CMD_SHOW_BUILD);
  SendShowPage(context, IDD_BUILD_PAGE);
  // Posted, so this command has returned before the build begins. The page has been activated by
  // then, because SendShowPage waits for it.
  if (HWND build = PanelPage(context, IDD_BUILD_PAGE)) PostMessageA(build, BUILDM_START, 0, 0);
}

// "More documents ..." picks a document of the open company project; the
// others name one by position. The author then works on its description.
void OpenCompanyDocumentCommand(KitContext& context, int command) {
  // Stays null for the pick command, and OpenCompanyDocument then gets no document. The other
  // commands return early if their position holds none.
  RecordNode* document = nullptr;
  if (command != CMD_COMPANY_DOCUMENT_PICK) {
    ZepProjectData* company = context.company.project ? RecordData<ZepProjectData>(context.company.project) : nullptr;
    document = company && company->documents ? company->documents->child : nullptr;
    // CMD_COMPANY_DOCUMENT_FIRST is the first child itself, and FIRST + 2 follows next twice. A
    // list that is too short ends in null.
    for (int n = command - CMD_COMPANY_DOCUMENT_FIRST; document && n > 0; --n) document = document->next;
    if (!document) return;
  }
  std::string description;
  RecordNode* read = nullptr;
  HWND tasks = PanelPage(context, IDD_TASKS_PAGE);
  // The page opens the description the check read, not the file again,
  // which may hold another project by then.
  if (tasks && OpenCompanyDocument(context, tasks, document, &description, &read))
    SendMessageA(tasks, TASKM_OPENREADPROJECT, reinterpret_cast<WPARAM>(read),
                 reinterpret_cast<LPARAM>(description.c_str()));
}

// Commands come from menus, toolbars, and pages that pass on what they do not run themselves. The
// tests go by the plain command, while StartBuild and the showing page get the command with its
// extra bits.
void OnCommand(HWND panel, KitContext& context, PanelState& state, WPARAM wParam, LPARAM lParam) {
  const UINT full = LOWORD(wParam);
  const int command = PlainCommandOf(full);
  if (command == IDCANCEL) {
    UndockPanel(context, 0);
  } else if (command >= CMD_RECENT_FIRST && command <= CMD_RECENT_LAST) {
    // NthRecentProject is given 1 for the first command of the range, whereas ListEntry below
    // counts from 0. A position without an entry is ignored.
    if (const char* path = NthRecentProject(context, command - CMD_RECENT_FIRST + 1))
      PostToTasks(context, state, TASKM_OPENPROJECT, 0, path);
  } else if (command == CMD_COMPANY_PROJECT_PICK) {
    PostToTasks(context, state, TASKM_OPENCOMPANYPROJECT, 0, nullptr);
  } else if (command >= CMD_COMPANY_RECENT_FIRST && command <= CMD_COMPANY_RECENT_LAST) {
    if (const char* path = ListEntry(context.options.recentAuthor, command - CMD_COMPANY_RECENT_FIRST))
      PostToTasks(context, state, TASKM_OPENCOMPANYPROJECT, 0, path);
  } else if (command == CMD_NEW_COMPANY_DOCUMENT || command == CMD_NEW_PROJECT) {
    PostToTasks(context, state, TASKM_NEWPROJECT, 0, nullptr);
  } else if (command >= CMD_COMPANY_DOCUMENT_PICK && command <= CMD_COMPANY_DOCUMENT_LAST) {
    OpenCompanyDocumentCommand(context, command);
  } else if (command >= CMD_SHOW_TASKS && command <= CMD_SHOW_DOCUMENTATION) {
    // The reverse of the tab's command: CMD_SHOW_TASKS less the offset is kFirstPageId, and the
    // next command is the page after it.
    SendShowPage(context, command - kPageCommandOffset);
  } else if (command == CMD_OPEN_PROJECT) {
    PostToTasks(context, state, TASKM_OPENPROJECT, 0, nullptr);
  } else if (command == CMD_SAVE_PROJECT) {
    // A failed save was shown, and the project stays modified.
    if (!SaveProject(context, panel)) UpdatePanelCaption(context);
  } else if (command == CMD_SAVE_PROJECT_AS) {
    if (!SaveProjectAs(context, panel)) UpdatePanelCaption(context);
  } else if (command == CMD_BUILD) {
    StartBuild(panel, context, full);
  } else if (command == CMD_VIEW_OUTPUT) {
    ViewOutput(context, panel, context.project, OpenProjectPath(context), context.untitled != 0);
  } else if (command == CMD_PUBLISH) {
    PublishOutput(context, panel, context.project, OpenProjectPath(context), context.untitled);
  } else if (command == CMD_VIEW_ERRORS) {
    // The tab is moved separately, because showing a page does not select its tab.
    SelectTabByParam(Tabs(context), CMD_SHOW_BUILD);
    SendShowPage(context, IDD_BUILD_PAGE);
  } else if (HWND page = PanelPage(context, state.currentPage)) {
    // Company documents belong to a tool of their own; what no one here
    // handles goes to the page that shows.
    SendMessageA(page, WM_COMMAND, wParam, lParam);
  }
}

// Chooses who answers a notification: the Project page for its tree, the toolbar code for the tab
// control, and the showing page for the rest. The result goes back to the sender through
// DoPanelMsgs.
LRESULT OnNotify(KitContext& context, const PanelState& state, const NMHDR* header) {
  if (!header) return 0;
  // Goes by the tree's id and not by the page that shows, so the Project page hears from its tree
  // even while another page is in front.
  if (header->idFrom == IDC_PROJECT_TREE)
    return RoutePageMessage(context, IDD_PROJECT_PAGE, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
  if (header->hwndFrom == Tabs(context)) return HandleToolbarNotify(context, context.panelWindows.panel, nullptr, header);
  return RoutePageMessage(context, state.currentPage, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

void OnDestroy(KitContext& context, HWND panel) {
  FreeCompanyProjectList(context);
  FreePanelImages(context);
  // Cleared only if it still names this window, so the end of an old panel cannot wipe out the
  // handle of a newer one.
  if (context.panelWindows.panel == panel) context.panelWindows.panel = nullptr;
}

// ---- The services the kit's commands ask of the panel ----

HWND CreatePanel(HWND frame) {
  return CreateDialogParamW(g_instance, MAKEINTRESOURCEW(IDD_PANEL), frame, AsKitCall<DoPanelMsgs>, 0);
}

// This and the next two functions give the panel's own functions the form that the service table
// in InstallKitPanel takes.
int SaveFromCommand(KitContext& context, HWND owner) { return SaveProject(context, owner); }
void AboutFromCommand(HWND owner) { ShowAbout(owner); }
int QuerySaveFromCommand(KitContext& context, HWND owner) { return QuerySaveProject(context, owner); }

}  // namespace

// State is made and found per window by DialogStateFor; the context is shared by the whole kit.
// Work on the pages goes through RoutePageMessage and PanelPage, which outside callers use too.
INT_PTR CALLBACK DoPanelMsgs(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& context = Kit();
  PanelState* state = DialogStateFor<PanelState>(panel, message);
  // Messages before WM_INITDIALOG (the dialog's font) and after
  // WM_NCDESTROY find no state.
  if (!state) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(panel, context, *state);
      // FALSE keeps Windows from moving the keyboard focus to the dialog's first control.
      return FALSE;
    case WM_SIZE:
      OnSize(panel, context, *state);
      return TRUE;
    case WM_WINDOWPOSCHANGING: {
      // The panel stays at its parent's origin.
      auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
      // Adding SWP_NOMOVE in place makes Windows drop the move but still carry out a change of
      // size in the same call.
      if (!(position->flags & SWP_NOMOVE) && (position->x != 0 || position->y != 0)) position->flags |= SWP_NOMOVE;
      return FALSE;
    }
    case PANELM_SHOWPAGE:
      ShowPage(context, *state, static_cast<int>(wParam));
      return TRUE;
    case WM_NOTIFY:
      // A dialog procedure's return value only says that the message was handled; the answer for
      // the sender has to be put in DWLP_MSGRESULT.
      SetWindowLongPtrA(panel, DWLP_MSGRESULT, OnNotify(context, *state, reinterpret_cast<const NMHDR*>(lParam)));
      return TRUE;
    case WM_COMMAND:
      OnCommand(panel, context, *state, wParam, lParam);
      return TRUE;
    case RECM_CHANGED:
      RoutePageMessage(context, IDD_PROJECT_PAGE, RECM_CHANGED, 0, 0);
      return TRUE;
    case WM_DESTROY:
      OnDestroy(context, panel);
      return FALSE;
    default:
      return FALSE;
  }
}

// Sends and waits for the page's answer. A missing page answers 0, the same as a page that has
// nothing to say.
LRESULT RoutePageMessage(const KitContext& context, int pageId, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND page = PanelPage(context, pageId);
  return page ? SendMessageA(page, message, wParam, lParam) : 0;
}

HWND PanelPage(const KitContext& context, int pageId) {
  const PanelState* state = StateOf(context.panelWindows.panel);
  // Turns away ids outside the page range, among them the 0 that currentPage holds during setup,
  // before they are used as an index.
  if (!state || pageId < kFirstPageId || pageId >= kFirstPageId + kPageCount) return nullptr;
  return state->pages[pageId - kFirstPageId];
}

// Without a panel, the page a new panel starts on.
int CurrentPanelPage(const KitContext& context) {
  const PanelState* state = StateOf(context.panelWindows.panel);
  return state ? state->currentPage : kFirstPageId;
}

// Brings the Project page to the front. For the author personality, the first call also replaces
// the starting tabs with the company table.
void ShowProjectTabs(KitContext& context) {
  HWND tabs = Tabs(context);
  PanelState* state = StateOf(context.panelWindows.panel);
  if (!tabs || !state) return;
  if (context.personality == PERSONALITY_AUTHOR && !state->companyTabs) {
    state->companyTabs = true;
    CreateTabControl(context, context.panelWindows.panel, IDC_PANEL_TABS, PanelTabTable(context.personality, true));
    // The new set of tabs may need a row of another height, so the pages are fitted again.
    FitPages(context, *state);
  }
  SelectTabByParam(tabs, CMD_SHOW_PROJECT);
  SendShowPage(context, IDD_PROJECT_PAGE);
}

// Call after a change of the project's name or of the untitled flag. The author personality shows
// the company project instead, without its extension.
void UpdatePanelCaption(const KitContext& context) {
  if (!context.panelWindows.panel) return;
  char format[32] = "", caption[MAX_PATH + 160];
  LoadKitString(IDS_CAPTION_FORMAT, format, sizeof(format));
  std::string name;
  if (context.personality == PERSONALITY_AUTHOR) {
    // recentAuthor is a zero-ended list, so read as a plain string it gives its first entry.
    const char* company = context.options.recentAuthor ? context.options.recentAuthor : "";
    name = NameAndExtension(company);
    // Cuts at the last dot only: "guide.v2.zep" becomes "guide.v2", and a name without a dot stays
    // whole.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
  } else if (!context.untitled && OpenProjectPath(context)[0]) {
    name = NameAndExtension(OpenProjectPath(context));
  } else {
    char untitled[64] = "";
    LoadKitString(IDS_UNTITLED, untitled, sizeof(untitled));
    name = untitled;
  }
  // The format comes from the string resources and must take two strings, the product name and
  // then the project's name. A caption too long for the buffer is cut off.
  snprintf(caption, sizeof(caption), format, context.productName, name.c_str());
  tsl::SetWindowTextUtf8(context.panelWindows.panel, caption);
}

std::string PanelText(UINT id) {
  char text[512] = "";
  LoadKitString(id, text, sizeof(text));
  return text;
}

std::string FolderOfPath(const std::string& path) {
  // Keeps the closing backslash, so a file name can be added directly: "C:\docs\guide.zep" gives
  // "C:\docs\". A bare file name gives an empty string.
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void EnablePanel(const KitContext& context, bool enable) {
  if (context.panelWindows.panel) EnableWindow(context.panelWindows.panel, enable ? TRUE : FALSE);
}

// Hands the panel's functions to the kit's commands, so that they can open a panel, save or
// convert through the table.
void InstallKitPanel(KitContext& context) {
  // The commands keep a copy of the services.
  KitPanelServices services{};
  services.createPanel = CreatePanel;
  services.about = AboutFromCommand;
  services.saveProject = SaveFromCommand;
  services.querySaveProject = QuerySaveFromCommand;
  services.convertNextDocument = ConvertNextDocument;
  services.buildTestPage = BuildTestPage;
  services.importPage = StandardImportPage;
  services.galleryInsert = ShowGalleryInsertDialog;
  services.galleryReplace = ShowGalleryReplaceDialog;
  SetKitPanelServices(context, &services);
  g_table.ReportMessage = ReportMessage;
}

}  // namespace kit
