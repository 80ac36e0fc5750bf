// The panel beside Word's document (dialog 1328): a tab control over the
// four pages, of which exactly one shows; the panel-wide commands of the
// menus, task panes and toolbars; and the services the kit's commands ask
// of the panel.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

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
  HWND pages[kPageCount] = {};
  int currentPage = kFirstPageId;
  bool companyTabs = false;
  // The path handed to the Tasks page by a posted message, which must
  // outlive the post.
  std::string postedPath;
};

PanelState* StateOf(HWND panel) { return DialogStateOf<PanelState>(panel); }

// The panel's pages get Word's messages whoever holds modbase.
const DLGPROC kPageProcs[kPageCount] = {AsKitCall<DoTasksPageMsgs>, AsKitCall<DoProjectPageMsgs>,
                                        AsKitCall<DoBuildPageMsgs>, AsKitCall<DoDocumentationPageMsgs>};

HWND Tabs() { return Kit().panelWindows.panel ? GetDlgItem(Kit().panelWindows.panel, IDC_PANEL_TABS) : nullptr; }

void SendShowPage(int pageId) {
  KitContext& context = Kit();
  if (context.panelWindows.panel) SendMessageA(context.panelWindows.panel, PANELM_SHOWPAGE, pageId, 0);
}

void ShowPage(HWND panel, PanelState& state, int pageId) {
  if (pageId == state.currentPage) return;
  if (HWND current = PanelPage(state.currentPage)) ShowWindow(current, SW_HIDE);
  state.currentPage = pageId;
  if (HWND shown = PanelPage(pageId)) {
    ShowWindow(shown, SW_SHOW);
    RoutePageMessage(panel, pageId, PAGEM_ACTIVATED, 0, 0);
  }
}

void OnInitDialog(HWND panel, const KitContext& context, PanelState& state) {
  Kit().panelWindows.panel = panel;
  SetWindowTextA(panel, context.productName);
  InitPanelImages();
  OpenStartProject(panel);
  state.companyTabs = false;
  CreateTabControl(panel, IDC_PANEL_TABS, PanelTabTable(context.personality, false));
  HWND tabs = GetDlgItem(panel, IDC_PANEL_TABS);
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
  SelectTabByParam(tabs, state.currentPage + kPageCommandOffset);
  PostMessageA(panel, PANELM_SHOWPAGE, state.currentPage, 0);
  state.currentPage = 0;
  UpdatePanelCaption();
}

void FitPages(const PanelState& state) {
  HWND tabs = Tabs();
  for (HWND page : state.pages) FitPageToTab(tabs, page);
}

void OnSize(HWND panel, const PanelState& state) {
  RECT client;
  GetClientRect(panel, &client);
  MoveWindow(Tabs(), 0, 0, client.right, client.bottom, TRUE);
  FitPages(state);
}

// The n-th entry (from 0) of a zero-ended list; null past its end.
const char* ListEntry(const char* list, int n) {
  for (const char* entry = list ? list : ""; *entry; entry += strlen(entry) + 1) {
    if (n-- == 0) return entry;
  }
  return nullptr;
}

void PostToTasks(PanelState& state, UINT message, WPARAM wParam, const char* path) {
  HWND tasks = PanelPage(IDD_TASKS_PAGE);
  if (!tasks) return;
  const char* posted = nullptr;
  if (path) {
    state.postedPath = path;
    posted = state.postedPath.c_str();
  }
  PostMessageA(tasks, message, wParam, reinterpret_cast<LPARAM>(posted));
}

void StartBuild(HWND panel, KitContext& context, UINT fullCommand) {
  ZepProjectData* project = OpenProjectData(context);
  const UINT engineBits = fullCommand & kEngineCommandBits;
  if (engineBits && project && project->compilers) {
    if (ModuleEntry* engine = FindEngineModuleByCommand(engineBits)) {
      auto* compilers = RecordData<ZepCompilersData>(project->compilers);
      compilers->module = engine->moduleNumber;
      compilers->item = engine->procId;
      context.modified = 1;
    }
  }
  if (context.modified && !SaveProject(panel)) return;
  context.modified = 0;
  SelectTabByParam(Tabs(), CMD_SHOW_BUILD);
  SendShowPage(IDD_BUILD_PAGE);
  if (HWND build = PanelPage(IDD_BUILD_PAGE)) PostMessageA(build, BUILDM_START, 0, 0);
}

// "More documents ..." picks a document of the open company project; the
// others name one by position. The author then works on its description.
void OpenCompanyDocumentCommand(int command) {
  RecordNode* document = nullptr;
  if (command != CMD_COMPANY_DOCUMENT_PICK) {
    ZepProjectData* company = Company().project ? RecordData<ZepProjectData>(Company().project) : nullptr;
    document = company && company->documents ? company->documents->child : nullptr;
    for (int n = command - CMD_COMPANY_DOCUMENT_FIRST; document && n > 0; --n) document = document->next;
    if (!document) return;
  }
  std::string description;
  RecordNode* read = nullptr;
  HWND tasks = PanelPage(IDD_TASKS_PAGE);
  // The page opens the description the check read, not the file again,
  // which may hold another project by then.
  if (tasks && OpenCompanyDocument(tasks, document, &description, &read))
    SendMessageA(tasks, TASKM_OPENREADPROJECT, reinterpret_cast<WPARAM>(read),
                 reinterpret_cast<LPARAM>(description.c_str()));
}

void OnCommand(HWND panel, KitContext& context, PanelState& state, WPARAM wParam, LPARAM lParam) {
  const UINT full = LOWORD(wParam);
  const int command = PlainCommandOf(full);
  if (command == IDCANCEL) {
    UndockPanel(0);
  } else if (command >= CMD_RECENT_FIRST && command <= CMD_RECENT_LAST) {
    if (const char* path = NthRecentProject(command - CMD_RECENT_FIRST + 1)) PostToTasks(state, TASKM_OPENPROJECT, 0, path);
  } else if (command == CMD_COMPANY_PROJECT_PICK) {
    PostToTasks(state, TASKM_OPENCOMPANYPROJECT, 0, nullptr);
  } else if (command >= CMD_COMPANY_RECENT_FIRST && command <= CMD_COMPANY_RECENT_LAST) {
    if (const char* path = ListEntry(Kit().options.recentAuthor, command - CMD_COMPANY_RECENT_FIRST))
      PostToTasks(state, TASKM_OPENCOMPANYPROJECT, 0, path);
  } else if (command == CMD_NEW_COMPANY_DOCUMENT || command == CMD_NEW_PROJECT) {
    PostToTasks(state, TASKM_NEWPROJECT, 0, nullptr);
  } else if (command >= CMD_COMPANY_DOCUMENT_PICK && command <= CMD_COMPANY_DOCUMENT_LAST) {
    OpenCompanyDocumentCommand(command);
  } else if (command >= CMD_SHOW_TASKS && command <= CMD_SHOW_DOCUMENTATION) {
    SendShowPage(command - kPageCommandOffset);
  } else if (command == CMD_OPEN_PROJECT) {
    PostToTasks(state, TASKM_OPENPROJECT, 0, nullptr);
  } else if (command == CMD_SAVE_PROJECT) {
    // A failed save was shown, and the project stays modified.
    if (!SaveProject(panel)) UpdatePanelCaption();
  } else if (command == CMD_SAVE_PROJECT_AS) {
    if (!SaveProjectAs(panel)) UpdatePanelCaption();
  } else if (command == CMD_BUILD) {
    StartBuild(panel, context, full);
  } else if (command == CMD_VIEW_OUTPUT) {
    ViewOutput(panel, context.project, OpenProjectPath(), context.untitled != 0);
  } else if (command == CMD_PUBLISH) {
    PublishOutput(panel, context.project, OpenProjectPath(), context.untitled);
  } else if (command == CMD_VIEW_ERRORS) {
    SelectTabByParam(Tabs(), CMD_SHOW_BUILD);
    SendShowPage(IDD_BUILD_PAGE);
  } else if (HWND page = PanelPage(state.currentPage)) {
    // Company documents belong to a tool of their own; what no one here
    // handles goes to the page that shows.
    SendMessageA(page, WM_COMMAND, wParam, lParam);
  }
}

LRESULT OnNotify(KitContext& context, const PanelState& state, const NMHDR* header) {
  if (!header) return 0;
  if (header->idFrom == IDC_PROJECT_TREE)
    return RoutePageMessage(context.panelWindows.panel, IDD_PROJECT_PAGE, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
  if (header->hwndFrom == Tabs()) return HandleToolbarNotify(context.panelWindows.panel, nullptr, header);
  return RoutePageMessage(context.panelWindows.panel, state.currentPage, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

void OnDestroy(KitContext& context, HWND panel) {
  FreeCompanyProjectList();
  FreePanelImages();
  if (context.panelWindows.panel == panel) context.panelWindows.panel = nullptr;
}

// ---- The services the kit's commands ask of the panel ----

HWND CreatePanel(HWND frame) {
  return CreateDialogParamA(g_instance, MAKEINTRESOURCEA(IDD_PANEL), frame, AsKitCall<DoPanelMsgs>, 0);
}

int SaveFromCommand(HWND owner) { return SaveProject(owner); }
void AboutFromCommand(HWND owner) { ShowAbout(owner); }
int QuerySaveFromCommand(HWND owner) { return QuerySaveProject(owner); }

}  // namespace

INT_PTR CALLBACK DoPanelMsgs(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& context = Kit();
  PanelState* state = DialogStateFor<PanelState>(panel, message);
  // Messages before WM_INITDIALOG (the dialog's font) and after
  // WM_NCDESTROY find no state.
  if (!state) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(panel, context, *state);
      return FALSE;
    case WM_SIZE:
      OnSize(panel, *state);
      return TRUE;
    case WM_WINDOWPOSCHANGING: {
      // The panel stays at its parent's origin.
      auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
      if (!(position->flags & SWP_NOMOVE) && (position->x != 0 || position->y != 0)) position->flags |= SWP_NOMOVE;
      return FALSE;
    }
    case PANELM_SHOWPAGE:
      ShowPage(panel, *state, static_cast<int>(wParam));
      return TRUE;
    case WM_NOTIFY:
      SetWindowLongPtrA(panel, DWLP_MSGRESULT, OnNotify(context, *state, reinterpret_cast<const NMHDR*>(lParam)));
      return TRUE;
    case WM_COMMAND:
      OnCommand(panel, context, *state, wParam, lParam);
      return TRUE;
    case RECM_CHANGED:
      RoutePageMessage(panel, IDD_PROJECT_PAGE, RECM_CHANGED, 0, 0);
      return TRUE;
    case WM_DESTROY:
      OnDestroy(context, panel);
      return FALSE;
    default:
      return FALSE;
  }
}

LRESULT RoutePageMessage(HWND, int pageId, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND page = PanelPage(pageId);
  return page ? SendMessageA(page, message, wParam, lParam) : 0;
}

HWND PanelPage(int pageId) {
  const PanelState* state = StateOf(Kit().panelWindows.panel);
  if (!state || pageId < kFirstPageId || pageId >= kFirstPageId + kPageCount) return nullptr;
  return state->pages[pageId - kFirstPageId];
}

// Without a panel, the page a new panel starts on.
int CurrentPanelPage() {
  const PanelState* state = StateOf(Kit().panelWindows.panel);
  return state ? state->currentPage : kFirstPageId;
}

void ShowProjectTabs() {
  HWND tabs = Tabs();
  PanelState* state = StateOf(Kit().panelWindows.panel);
  if (!tabs || !state) return;
  const KitContext& context = Kit();
  if (context.personality == PERSONALITY_AUTHOR && !state->companyTabs) {
    state->companyTabs = true;
    CreateTabControl(Kit().panelWindows.panel, IDC_PANEL_TABS, PanelTabTable(context.personality, true));
    FitPages(*state);
  }
  SelectTabByParam(tabs, CMD_SHOW_PROJECT);
  SendShowPage(IDD_PROJECT_PAGE);
}

void UpdatePanelCaption() {
  if (!Kit().panelWindows.panel) return;
  char format[32] = "", caption[MAX_PATH + 160];
  LoadKitString(IDS_CAPTION_FORMAT, format, sizeof(format));
  const KitContext& context = Kit();
  std::string name;
  if (context.personality == PERSONALITY_AUTHOR) {
    const char* company = Kit().options.recentAuthor ? Kit().options.recentAuthor : "";
    name = NameAndExtension(company);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
  } else if (!context.untitled && OpenProjectPath()[0]) {
    name = NameAndExtension(OpenProjectPath());
  } else {
    char untitled[64] = "";
    LoadKitString(IDS_UNTITLED, untitled, sizeof(untitled));
    name = untitled;
  }
  snprintf(caption, sizeof(caption), format, context.productName, name.c_str());
  SetWindowTextA(Kit().panelWindows.panel, caption);
}

std::string PanelText(UINT id) {
  char text[512] = "";
  LoadKitString(id, text, sizeof(text));
  return text;
}

std::string FolderOfPath(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void EnablePanel(bool enable) {
  KitContext& context = Kit();
  if (context.panelWindows.panel) EnableWindow(context.panelWindows.panel, enable ? TRUE : FALSE);
}

void InstallKitPanel() {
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
  SetKitPanelServices(&services);
  g_table.ReportMessage = ReportMessage;
}

}  // namespace kit
