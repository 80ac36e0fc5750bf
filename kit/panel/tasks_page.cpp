// The Tasks page (dialog 1312): the task pane of the project commands and
// the project manager behind it. Every switch of the open project lets
// Word close the open project's documents first (the document walk), then
// continues in a message of this page: the old project's lock goes, the
// new project is read or made, its lock is written, the tree filled and
// its first document opened in Word.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/dialogs/menu_text.h"
#include "common/controls/task_pane.h"
#include "common/controls/task_pane_page.h"
#include "common/files/utf8_files.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/text/text_compare.h"
#include "winlib/project_folder.h"
#include "winlib/record_tree.h"
#include "kit/pages/kit_folders.h"
#include "kit/project/company_projects.h"
#include "kit/panel/engine_menu.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/project/record_cleanup.h"
#include "kit/pages/tree_pages.h"
#include "kit/word/word_bridge.h"
#include "kit/word/zep_command.h"
#include "kit/project/kit_options.h"
#include "kit/panel/panel_windows.h"
#include "kit/word/macro_requests.h"
#include "kit/records/command_records.h"
#include "common/win/handles.h"

namespace kit {

namespace {

// Carries the opening, creating, deleting and moving of projects and documents through chains of
// window messages. A first handler settles the questions, puts what the next step needs into
// context.tasksPage and starts a walk with the panel disabled; a later handler does the work on
// files and records and enables the panel. Locals do not survive between the steps, so paths,
// records and pending commands must be kept in the context. A step that gives up has to enable the
// panel itself and, if it had dropped the open project's lock, take it again. The pane's popups
// are filled from the same context when they open.
constexpr int kBuildGroup = 3;
constexpr int kViewGroup = 4;
// Group numbers are top-level positions, and each personality loads its own menu. Position 1 holds
// the recent projects in one and the company documents in the other, so the personality must be
// checked before a group number is used.
constexpr int kRecentGroup = 1;
constexpr int kCompanyProjectGroup = 0;
constexpr int kCompanyDocumentGroup = 1;
constexpr int kSmallScreenHeight = 768;

// Null before the page is initialised and after it is destroyed, so callers test it.
HWND TaskPane(const KitContext& context) { return context.tasksPage.page ? GetDlgItem(context.tasksPage.page, IDC_TASK_PANE) : nullptr; }

void StartDocumentWalk(KitContext& context, UINT next) {
  ZepProjectData* project = OpenProjectData(context);
  // The window and message to continue with are stored before the hook is called. There is one
  // such pair in the context, so a second walk started before the first has ended would overwrite
  // where it continues.
  context.macroRequests.continuationWindow = context.tasksPage.page;
  context.macroRequests.continuationMessage = next;
  // The walk starts at the first document; a project without documents leaves this null, and the
  // hook is still called.
  context.commandRecords.currentDocument = project && project->documents ? project->documents->child : nullptr;
  EnablePanel(context, false);
  JournalHook(context, MACRO_BUILDDOCUMENT, 0, "");
}

void ShowTaskMenu(const KitContext& context, HWND page) {
  const UINT menuId = context.personality == PERSONALITY_AUTHOR ? IDM_TASKS_PANE_AUTHOR : IDM_TASKS_PANE;
  tsl::MenuHandle loaded(LoadMenuA(g_instance, MAKEINTRESOURCEA(menuId)));
  if (!loaded) return;
  HMENU menu = loaded.get();
  // The groups are greyed on the fresh menu before the pane receives it. The popup fillers do not
  // work this out again, so a later change of untitled does not touch a menu already handed over.
  if (context.personality != PERSONALITY_AUTHOR && context.untitled) {
    EnableMenuItem(menu, kBuildGroup, MF_BYPOSITION | MF_GRAYED);
    EnableMenuItem(menu, kViewGroup, MF_BYPOSITION | MF_GRAYED);
  }
  if (context.personality == PERSONALITY_AUTHOR && !context.company.project)
    EnableMenuItem(menu, kCompanyDocumentGroup, MF_BYPOSITION | MF_GRAYED);
  // The pane owns the menu it is given.
  if (HWND pane = GetDlgItem(page, IDC_TASK_PANE))
    SendMessageA(pane, TASKPANEM_SETMENU, reinterpret_cast<WPARAM>(PanelRecordImages(context)),
                 reinterpret_cast<LPARAM>(loaded.release()));
}

// Keeps the popup's last item; the recent projects go before it.
void FillRecentItems(const KitContext& context, HMENU popup) {
  while (GetMenuItemCount(popup) > 1) DeleteMenu(popup, 0, MF_BYPOSITION);
  // A screen 767 pixels high gets four entries, one of 768 gets nine.
  const int most = GetSystemMetrics(SM_CYSCREEN) < kSmallScreenHeight ? 4 : 9;
  for (int n = 1; n <= most; ++n) {
    const char* path = NthRecentProject(context, n);
    if (!path) break;
    // Entries count from 1, positions and commands from 0: entry 3 goes to position 2 with
    // CMD_RECENT_FIRST + 2. The tooltip and the right click add the 1 back.
    tsl::InsertMenuText(popup, static_cast<UINT>(n - 1), MF_BYPOSITION, CMD_RECENT_FIRST + n - 1,
                        NameAndExtension(path));
  }
}

std::string BaseName(const char* path) {
  std::string name = NameAndExtension(path);
  // Only the last extension goes: Guide.v2.zep becomes Guide.v2. A name without a dot stays as it
  // is.
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

// Author: the recent company projects before "More projects ...".
void FillCompanyRecentItems(KitContext& context, HMENU popup) {
  while (GetMenuItemCount(popup) > 1) DeleteMenu(popup, 0, MF_BYPOSITION);
  // The list is a run of zero-terminated strings closed by an empty one. From a.zep the step is 5
  // + 1 bytes to the next path, and the empty string ends the loop before four are reached.
  const char* path = context.options.recentAuthor;
  for (int n = 0; n < 4 && path && *path; ++n, path += strlen(path) + 1)
    tsl::InsertMenuText(popup, static_cast<UINT>(n), MF_BYPOSITION, CMD_COMPANY_RECENT_FIRST + n,
                        BaseName(path).c_str());
}

// Author: the open company project's documents between "New document ..."
// and "More documents ...", which goes when they all fit.
void FillCompanyDocumentItems(const KitContext& context, HMENU popup) {
  while (GetMenuItemCount(popup) > 2) DeleteMenu(popup, 1, MF_BYPOSITION);
  ZepProjectData* company = context.company.project ? RecordData<ZepProjectData>(context.company.project) : nullptr;
  RecordNode* document = company && company->documents ? company->documents->child : nullptr;
  constexpr int kMostDocuments = 12;
  // Item 0 stays in front, so document n goes to position n + 1. The command holds the plain n,
  // counted along the project's document list.
  int n = 0;
  for (; document && n < kMostDocuments; document = document->next, ++n)
    tsl::InsertMenuText(popup, static_cast<UINT>(n + 1), MF_BYPOSITION, CMD_COMPANY_DOCUMENT_FIRST + n,
                        BaseName(RecordData<ZepDocumentData>(document)->href).c_str());
  // The loop stops at null or at the limit. With 12 documents all are listed and the pick command
  // goes; with 13 the last is left over and the command stays.
  if (!document) DeleteMenu(popup, CMD_COMPANY_DOCUMENT_PICK, MF_BYCOMMAND);
}

// The task pane's callbacks carry no context: each fetches it once.
void ShowTaskMenuOfPane(HWND page) { ShowTaskMenu(Kit(), page); }

void OnInitMenuPopup(HMENU popup, LPARAM lParam) {
  KitContext& context = Kit();
  // For this query the first parameter is not a menu but the pane's text buffer, so the branch
  // must return before anything below treats it as a menu. The low word is then a command and not
  // a group.
  if (HIWORD(lParam) == TASKPANE_TOOLTIPQUERY) {
    const int id = LOWORD(lParam);
    if (id >= CMD_RECENT_FIRST && id <= CMD_RECENT_LAST) {
      if (const char* path = NthRecentProject(context, id - CMD_RECENT_FIRST + 1))
        lstrcpynA(reinterpret_cast<char*>(popup), path, kTaskPaneTextBytes);
    }
    return;
  }
  // This returns before the tests below because group 1 would otherwise be taken for the recent
  // projects.
  if (context.personality == PERSONALITY_AUTHOR) {
    if (LOWORD(lParam) == kCompanyProjectGroup) FillCompanyRecentItems(context, popup);
    if (LOWORD(lParam) == kCompanyDocumentGroup && context.company.project) FillCompanyDocumentItems(context, popup);
    return;
  }
  if (LOWORD(lParam) == kRecentGroup) FillRecentItems(context, popup);
  if (LOWORD(lParam) == kBuildGroup) {
    FillEngineModuleMenu(popup, CMD_BUILD, kEngineNameRequest, 0, 0, "40|");
  }
}

void OnRecentRightClick(KitContext& context, HWND page, int item) {
  const char* path = NthRecentProject(context, item - CMD_RECENT_FIRST + 1);
  if (!path) return;
  // The choice is kept in the context because the command runs only after further messages,
  // perhaps after a whole document walk.
  context.tasksPage.selectedRecent = path;
  const tsl::MenuHandle loaded(LoadMenuA(g_instance, MAKEINTRESOURCEA(IDM_KIT_MENU)));
  HMENU menu = loaded.get();
  HMENU popup = nullptr;
  // The popup is found by its text, so it may stand anywhere in the menu. If none has that text,
  // command stays 0 and nothing happens.
  for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
    if (tsl::MenuItemText(menu, static_cast<UINT>(i), true) == "TaskPane") popup = GetSubMenu(menu, i);
  }
  POINT cursor;
  GetCursorPos(&cursor);
  // TPM_RETURNCMD hands the choice back here and TPM_NONOTIFY keeps the page from being told of
  // it. A menu closed without a choice gives 0.
  const int command = popup ? TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_VERTICAL, cursor.x, cursor.y,
                                             0, page, nullptr)
                            : 0;
  if (command == CMD_RECENT_DELETE_FOLDER) {
    // The question names the folder that would go with everything in it.
    std::string folder = FolderOfPath(path);
    // FolderOfPath leaves the separator at the end, which the question should not show.
    if (!folder.empty()) folder.pop_back();
    if (KitMessageBox(page, IDS_DELETE_FOLDER_QUESTION, folder.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  if (command == CMD_RECENT_DELETE_FOLDER || command == CMD_RECENT_UNREFERENCED || command == CMD_RECENT_REMOVE) {
    // Set only for a command known here, so a dismissed menu leaves the earlier command alone and
    // posts nothing.
    context.tasksPage.recentCommand = command;
    PostMessageA(page, TASKM_RECENTCOMMAND, 0, 0);
  }
}

// ---- Switching projects ----

void OnNewProject(KitContext& context, HWND page) {
  // The questions come before the walk: when the user cancels here or in the choice below, the
  // open project, its lock and the panel are untouched.
  if (!QuerySaveProject(context, page)) return;
  if (context.personality == PERSONALITY_AUTHOR) {
    // The author's project is the new company document's description.
    if (!ChooseNewCompanyDocument(context, page, &context.tasksPage.newPath)) return;
    context.tasksPage.templatePath.clear();
    context.tutorial = 0;
    StartDocumentWalk(context, TASKM_CREATEPROJECT);
    return;
  }
  if (!PanelDialogs(context).chooseNewProject(page, &context.tasksPage.templatePath, &context.tasksPage.newPath)) return;
  context.tutorial = 0;
  StartDocumentWalk(context, TASKM_CREATEPROJECT);
}

// A company document's description: an empty project holding the one
// document, numbered from the document's id so that what the author adds
// never takes another document's numbers.
bool CreateCompanyDocumentProject(KitContext& context) {
  RecordNode* made = context.company.newDocument;
  if (!made) return false;
  // The project's data is fetched after this call, since a pointer taken earlier would belong to
  // the project being replaced.
  CreateNewProject(context, &context.project);
  ZepProjectData* project = OpenProjectData(context);
  if (!project || !project->documents) return false;
  const auto* source = RecordData<ZepDocumentData>(made);
  RecordNode* document = CreateRecord(REC_ZEP_DOCUMENT, reinterpret_cast<WPARAM>(source->href),
                                      reinterpret_cast<LPARAM>(project->documents));
  if (!document) return false;
  // The document keeps the id it has in the company project, and project->doc is set to the same
  // number.
  RecordData<ZepDocumentData>(document)->id = source->id;
  RecordData<ZepDocumentData>(document)->type = source->type;
  project->doc = source->id;
  // The top byte becomes id - 1, which gives each document 16,777,216 numbers. Id 1 gives 256 <<
  // 24, which wraps to 0, and id 2 gives 257 << 24, which wraps to 16,777,216. The shift is
  // unsigned because overflow of a signed value is not defined; from id 129 the stored base is
  // negative, and id 257 would share the range of id 1.
  const int32_t base = static_cast<int32_t>(static_cast<uint32_t>(source->id + 255) << 24);
  // Each counter that hands out numbers in a project must be in this list, or its numbers would
  // not start in the document's own range.
  for (int32_t ZepProjectData::*counter : {&ZepProjectData::top, &ZepProjectData::lnk, &ZepProjectData::pic,
                                           &ZepProjectData::btn, &ZepProjectData::inx, &ZepProjectData::sty,
                                           &ZepProjectData::tgt, &ZepProjectData::tab})
    project->*counter = base;
  return true;
}

void OnCreateProject(KitContext& context, HWND page) {
  // The old project's lock goes while OpenProjectPath still names it. An untitled project has no
  // lock, hence the same test wherever a failure below takes the lock back.
  if (!context.untitled) DeleteUserLockFile(OpenProjectPath(context));
  ClearBuildMessages(context);
  if (!MakeKitFolder(page, FolderOfPath(context.tasksPage.newPath))) {
    if (!context.untitled) TakeUserLock(page, OpenProjectPath(context));
    EnablePanel(context, true);
    return;
  }
  if (context.personality == PERSONALITY_AUTHOR) {
    if (!CreateCompanyDocumentProject(context)) {
      if (!context.untitled) TakeUserLock(page, OpenProjectPath(context));
      EnablePanel(context, true);
      return;
    }
    PostMessageA(page, TASKM_PROJECTREADY, 0, 0);
    return;
  }
  // The extension is compared without case, so Old.KYT is imported too. A template path without a
  // dot is read as an ordinary template.
  const char* dot = strrchr(context.tasksPage.templatePath.c_str(), '.');
  if (dot && EqualNoCase(dot, ".kyt")) {
    // A predecessor project is imported, not read as a template.
    if (!StartPredecessorImport(context, page, context.tasksPage.templatePath.c_str(), context.tasksPage.newPath.c_str())) {
      if (!context.untitled) TakeUserLock(page, OpenProjectPath(context));
      EnablePanel(context, true);
    }
    // Once the import has started, this returns with the panel still disabled and posts no message
    // of its own.
    return;
  }
  if (ReadZepProjectFile(context, page, context.tasksPage.templatePath.c_str(), &context.project, 1) != 1) {
    // The reader has said why; the project that was open stays open.
    if (!context.untitled) TakeUserLock(page, OpenProjectPath(context));
    EnablePanel(context, true);
    return;
  }
  PostMessageA(page, TASKM_PROJECTREADY, 0, 0);
}

void OnProjectReady(KitContext& context, HWND page) {
  ZepProjectData* project = OpenProjectData(context);
  if (project && project->compilers) {
    // FolderOfPath ends in a separator, so C:\Docs\Guide\Guide.zep gives C:\Docs\Guide\Output
    // files. The field is set before the project is written, so that the file holds it.
    const std::string output = FolderOfPath(context.tasksPage.newPath) + "Output files";
    // The build makes the folder when it is missing, and says why when it
    // cannot: the project only names it here.
    (void)CreatePath(output.c_str());
    auto* compilers = RecordData<ZepCompilersData>(project->compilers);
    SetField(compilers->src, sizeof(compilers->src), output.c_str());
  }
  if (WriteProjectOrSay(context, page, context.tasksPage.newPath.c_str(), context.project)) {
    // Only a project that is on disk becomes the current one, and only then are the untitled and
    // modified marks cleared and the lock written.
    MakeProjectCurrent(context, context.tasksPage.newPath.c_str());
    context.untitled = 0;
    context.modified = 0;
    UpdatePanelCaption(context);
    TakeUserLock(page, context.tasksPage.newPath.c_str());
    ShowProjectTabs(context);
  }
  FillProjectTree(context);
  EnablePanel(context, true);
  // The 1 marks a new project, for which OnOpenFirstDocument may go on to the New document
  // command.
  PostMessageA(page, TASKM_OPENFIRSTDOCUMENT, 1, 0);
}

void OnOpenProject(KitContext& context, HWND page, WPARAM tutorial, const char* path, RecordNode* read = nullptr) {
  // Drops a project that an earlier open had read but not yet loaded, before its place is used
  // again.
  FreeProject(context, &context.tasksPage.openRead);
  if (!QuerySaveProject(context, page)) {
    FreeProject(context, &read);
    return;
  }
  // A null or empty path means that the user is to choose the file.
  std::string chosen = path ? path : "";
  if (chosen.empty()) {
    char title[128];
    LoadKitString(IDS_OPEN_PROJECT_TITLE, title, sizeof(title));
    char filter[128];
    LoadKitString(IDS_PROJECT_FILTER, filter, sizeof(filter));
    const std::string folder = UserProjectsFolder();
    if (!PanelDialogs(context).chooseFile(page, false, title, filter, "zep", folder.c_str(), &chosen)) return;
  }
  // The lock is checked before the walk, so the open project's documents are not closed for a
  // project that cannot be opened.
  if (chosen.empty() || CheckUserLockFile(page, chosen.c_str(), true, false)) {
    FreeProject(context, &read);
    return;
  }
  // OnLoadProject picks these up after the walk; with openRead set it does not read the file
  // again.
  context.tasksPage.openPath = chosen;
  context.tasksPage.openRead = read;
  context.tutorial = tutorial ? 1 : 0;
  StartDocumentWalk(context, TASKM_LOADPROJECT);
}

void OnLoadProject(KitContext& context, HWND page) {
  ClearBuildMessages(context);
  if (context.tasksPage.openRead) {
    RecordNode* read = context.tasksPage.openRead;
    // Cleared before the record tree is handed on, so that neither the next open nor WM_DESTROY
    // frees it a second time.
    context.tasksPage.openRead = nullptr;
    OpenReadProject(context, page, context.tasksPage.openPath, read);
    ShowProjectTabs(context);
  } else if (LoadProjectFile(context, page, context.tasksPage.openPath)) {
    ShowProjectTabs(context);
  }
  // Tree and panel are restored whether or not the load succeeded.
  FillProjectTree(context);
  EnablePanel(context, true);
  PostMessageA(page, TASKM_OPENFIRSTDOCUMENT, 0, 0);
}

void OnOpenCompanyProject(KitContext& context, HWND page, const char* path) {
  if (!QuerySaveProject(context, page)) return;
  // A company project that does not open ends the switch before the walk, with the panel still
  // enabled.
  if (!OpenCompanyProject(context, page, path)) return;
  context.tutorial = 0;
  StartDocumentWalk(context, TASKM_COMPANYPROJECTREADY);
}

// The author starts on the company project with an empty project until a
// document of it is opened or created.
void OnCompanyProjectReady(KitContext& context) {
  // This must come before untitled is set below, which would hide that the old project holds a
  // lock.
  if (!context.untitled) DeleteUserLockFile(OpenProjectPath(context));
  ClearBuildMessages(context);
  CreateNewProject(context, &context.project);
  context.untitled = 1;
  context.modified = 0;
  UpdatePanelCaption(context);
  // The company project's tab joins Tasks and Help.
  ShowProjectTabs(context);
  FillProjectTree(context);
  EnablePanel(context, true);
}

void OnOpenFirstDocument(KitContext& context, HWND page, WPARAM afterNew) {
  ZepProjectData* project = OpenProjectData(context);
  if (!project) return;
  // The first topic of the contents decides which document opens. If it is not a topic record or
  // has no document, the first document of the project is used further down.
  RecordNode* topic = project->inToc ? project->inToc->child : nullptr;
  RecordNode* document = topic && topic->type == REC_ZEP_TOPIC ? RecordData<ZepTopicData>(topic)->document : nullptr;
  if (topic && document) {
    if (topic->flags & RECORD_CONTAINER) {
      // The flag only changes the record, so the tree is refilled to show it before the topic is
      // selected.
      topic->flags |= RECORD_EXPANDED;
      RefreshKitProjectTree(context);
    }
    if (HWND tree = KitProjectTree(context)) SelectRecordInTree(tree, topic);
    MarkKitActiveForWord(context, page);
    context.commandRecords.currentDocument = document;
    JournalHook(context, MACRO_TAKEPATH, WORD_OPEN_DOCUMENT, RecordData<ZepDocumentData>(document)->href);
    return;
  }
  // Only a new project without topics comes here. The author's has its document already, so New
  // document is started for the other personality alone.
  if (!topic && afterNew) {
    if (context.personality != PERSONALITY_AUTHOR && project->documents) {
      HWND tree = KitProjectTree(context);
      if (tree) SelectRecordInTree(tree, project->documents);
      if (HWND projectPage = PanelPage(context, IDD_PROJECT_PAGE))
        ProjectCommand(context, projectPage, project->documents, CMD_NEW_DOCUMENT, 0, 0);
    }
    return;
  }
  RecordNode* first = project->documents ? project->documents->child : nullptr;
  if (!first) return;
  context.commandRecords.currentField = nullptr;
  context.commandRecords.currentDocument = first;
  MarkKitActiveForWord(context, page);
  JournalHook(context, MACRO_TAKEPATH, WORD_OPEN_DOCUMENT, RecordData<ZepDocumentData>(first)->href);
}

// ---- Documents deleted and moved ----

RecordNode* TemporaryDocumentFor(KitContext& context, RecordNode* record) {
  // The copy carries only the path. It stands in for the record in the walk, because a deleted
  // record is gone from the tree by the time its document has closed.
  RecordNode* temporary = NewKitRecord(context, REC_ZEP_DOCUMENT);
  if (temporary && record)
    SetField(RecordData<ZepDocumentData>(temporary)->href, sizeof(ZepDocumentData::href),
             RecordData<ZepDocumentData>(record)->href);
  return temporary;
}

void FreeTemporaryDocument(KitContext& context) {
  if (context.tasksPage.temporaryDocument) g_table.DeleteAllFromLinkedList(&context.tasksPage.temporaryDocument);
  // The null makes a second call harmless, which the handlers rely on when they free at both the
  // start and the end.
  context.tasksPage.temporaryDocument = nullptr;
}

void WalkOne(KitContext& context, HWND page, UINT next) {
  context.macroRequests.continuationWindow = page;
  context.macroRequests.continuationMessage = next;
  // The walk gets the temporary record, which is not in the project's document list, instead of
  // the project's first document.
  context.commandRecords.currentDocument = context.tasksPage.temporaryDocument;
  EnablePanel(context, false);
  JournalHook(context, MACRO_BUILDDOCUMENT, 0, "");
}

void OnDeleteDocument(KitContext& context, HWND page, RecordNode* record) {
  FreeTemporaryDocument(context);
  context.tasksPage.temporaryDocument = TemporaryDocumentFor(context, record);
  ZepProjectData* project = OpenProjectData(context);
  HWND tree = KitProjectTree(context);
  // The order of these tests matters: the copy must exist before the record is deleted, and the
  // deletion comes last so that nothing can fail after it. If it does not take place, the copy is
  // dropped and no walk starts.
  if (!context.tasksPage.temporaryDocument || !project || !tree || !DeleteRecordFromTree(tree, &context.project, record)) {
    FreeTemporaryDocument(context);
    return;
  }
  WalkOne(context, page, TASKM_DOCUMENTCLOSED);
}

void OnDocumentClosed(KitContext& context, HWND page) {
  // The author asked for the file to go: one that stays is said.
  if (context.tasksPage.temporaryDocument) {
    // The name points into the temporary record, so that is freed only after the message. An empty
    // name deletes nothing.
    const char* file = RecordData<ZepDocumentData>(context.tasksPage.temporaryDocument)->href;
    if (file[0] && !tsl::RemoveFileIfPresent(file)) {
      const std::string what = std::string("\"") + file + "\" (" + tsl::SystemErrorText(GetLastError()) + ")";
      KitMessageBox(page, IDS_DOCUMENT_NOT_DELETED, what.c_str(), MB_OK | MB_ICONWARNING);
    }
  }
  FreeTemporaryDocument(context);
  EnablePanel(context, true);
}

void OnMoveDocument(KitContext& context, HWND page, RecordNode* record) {
  FreeTemporaryDocument(context);
  context.tasksPage.temporaryDocument = TemporaryDocumentFor(context, record);
  if (!context.tasksPage.temporaryDocument) return;
  WalkOne(context, page, TASKM_MOVEDOCUMENTCLOSED);
}

void OnMoveDocumentClosed(KitContext& context, HWND page) {
  HWND tree = KitProjectTree(context);
  // The record moved is the one selected in the tree now; the temporary copy served only to close
  // the document.
  if (RecordNode* selected = tree ? GetSelectedRecord(tree) : nullptr) MoveDocumentFile(context, page, tree, selected);
  FreeTemporaryDocument(context);
  EnablePanel(context, true);
  // Focus comes after the panel is enabled, since a disabled window takes no keyboard input.
  if (tree) SetFocus(tree);
}

// ---- Commands of a recent entry ----

void OnRecentCommand(KitContext& context, HWND page) {
  // Only the open project has to be closed before its own entry is worked on. For another entry,
  // or when the open project is untitled, the command goes straight on without a walk.
  if (context.untitled || !EqualNoCase(context.tasksPage.selectedRecent, OpenProjectPath(context))) {
    PostMessageA(page, TASKM_DORECENTCOMMAND, 0, 0);
    return;
  }
  if (!QuerySaveProject(context, page)) return;
  StartDocumentWalk(context, TASKM_CLOSEFORRECENT);
}

void OnCloseForRecent(KitContext& context, HWND page) {
  if (!context.untitled) DeleteUserLockFile(OpenProjectPath(context));
  ClearBuildMessages(context);
  // An empty project takes the place of the one the command is about to work on. The panel stays
  // disabled until OnDoRecentCommand has finished.
  CreateNewProject(context, &context.project);
  UpdatePanelCaption(context);
  FillProjectTree(context);
  PostMessageA(page, TASKM_DORECENTCOMMAND, 0, 0);
}

void OnDoRecentCommand(KitContext& context, HWND page) {
  // A copy of its own keeps the path whole while the recent list is changed below.
  const std::string path = context.tasksPage.selectedRecent;
  switch (context.tasksPage.recentCommand) {
    case CMD_RECENT_DELETE_FOLDER: {
      std::string folder = FolderOfPath(path);
      if (!folder.empty()) folder.pop_back();
      // The entry leaves the list only when the whole folder is gone; the other two results report
      // and break before it is removed.
      const FolderDeletion deletion = DeleteRecentProjectFolder(context, path);
      if (deletion == FolderDeletion::kRefused) {
        KitMessageBox(page, IDS_REMOVE_FOLDER_REFUSED, folder.c_str(), MB_OK | MB_ICONWARNING);
        break;
      }
      if (deletion == FolderDeletion::kNotWhole) {
        // What could not go stays listed, so that the author can try again.
        KitMessageBox(page, IDS_REMOVE_FOLDER_FAILED, folder.c_str(), MB_OK | MB_ICONWARNING);
        break;
      }
      RemoveRecentProject(context, path.c_str());
      ShowTaskMenu(context, page);
      break;
    }
    case CMD_RECENT_REMOVE:
      RemoveRecentProject(context, path.c_str());
      ShowTaskMenu(context, page);
      break;
    case CMD_RECENT_UNREFERENCED: {
      // The project as it is on disk, in a tree of its own.
      RecordNode* project = nullptr;
      // The project is read into a local tree, so the open one is not replaced; only a result of 1
      // is shown.
      if (ReadZepProjectFile(context, nullptr, path.c_str(), &project, 0) == 1) ShowUnreferencedFiles(page, path.c_str(), project);
      FreeProject(context, &project);
      // Puts the current path back to the open project after the work on another project's file.
      SetCurrentZepPath(context, OpenProjectPath(context));
      break;
    }
    default:
      break;
  }
  // Both ways into this handler end here. After a walk this undoes its disabling, and on the
  // direct way the panel was not disabled by OnRecentCommand.
  EnablePanel(context, true);
  if (HWND pane = TaskPane(context)) SetFocus(pane);
}

LRESULT NotifyPage(HWND page, const NMHDR* header) { return HandleToolbarNotify(Kit(), page, nullptr, header); }

const TaskPanePage kTasksPane = {IDC_TASK_PANE, ShowTaskMenuOfPane, OnInitMenuPopup, NotifyPage};

}  // namespace

INT_PTR CALLBACK DoTasksPageMsgs(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& context = Kit();
  // The pane sees each message first, and one it handles does not reach the switch below.
  if (INT_PTR handled = 0; HandleTaskPanePageMessage(page, kTasksPane, message, wParam, lParam, &handled))
    return handled;
  switch (message) {
    case WM_INITDIALOG:
      context.tasksPage.page = page;
      return FALSE;
    case WM_COMMAND:
      if (HIWORD(wParam) == TASKPANE_RIGHTCLICK) {
        if (LOWORD(wParam) >= CMD_RECENT_FIRST && LOWORD(wParam) <= CMD_RECENT_LAST) OnRecentRightClick(context, page, LOWORD(wParam));
      } else if (context.panelWindows.panel) {
        // Only the command is passed on, without the notification code, so the panel sees it as a
        // plain menu command. Without a panel it is dropped.
        PostMessageA(context.panelWindows.panel, WM_COMMAND, LOWORD(wParam), 0);
      }
      return TRUE;
    case TASKM_NEWPROJECT: OnNewProject(context, page); return TRUE;
    case TASKM_CREATEPROJECT: OnCreateProject(context, page); return TRUE;
    case TASKM_PROJECTREADY: OnProjectReady(context, page); return TRUE;
    // The path is read when the message is handled, so whoever posts it must keep the string alive
    // until then. Null leads to the file dialog.
    case TASKM_OPENPROJECT: OnOpenProject(context, page, wParam, reinterpret_cast<const char*>(lParam)); return TRUE;
    case TASKM_OPENREADPROJECT:
      // Here wParam carries a record tree already read, so the tutorial argument is fixed at 0.
      OnOpenProject(context, page, 0, reinterpret_cast<const char*>(lParam), reinterpret_cast<RecordNode*>(wParam));
      return TRUE;
    case TASKM_LOADPROJECT: OnLoadProject(context, page); return TRUE;
    case TASKM_OPENFIRSTDOCUMENT: OnOpenFirstDocument(context, page, wParam); return TRUE;
    case TASKM_DELETEDOCUMENT: OnDeleteDocument(context, page, reinterpret_cast<RecordNode*>(lParam)); return TRUE;
    case TASKM_DOCUMENTCLOSED: OnDocumentClosed(context, page); return TRUE;
    case TASKM_MOVEDOCUMENT: OnMoveDocument(context, page, reinterpret_cast<RecordNode*>(lParam)); return TRUE;
    case TASKM_MOVEDOCUMENTCLOSED: OnMoveDocumentClosed(context, page); return TRUE;
    case TASKM_RECENTCOMMAND: OnRecentCommand(context, page); return TRUE;
    case TASKM_CLOSEFORRECENT: OnCloseForRecent(context, page); return TRUE;
    case TASKM_DORECENTCOMMAND: OnDoRecentCommand(context, page); return TRUE;
    case TASKM_OPENCOMPANYPROJECT: OnOpenCompanyProject(context, page, reinterpret_cast<const char*>(lParam)); return TRUE;
    case TASKM_COMPANYPROJECTREADY: OnCompanyProjectReady(context); return TRUE;
    case WM_DESTROY:
      // A chain cut short by closing the page can leave a temporary record or an unloaded project
      // behind; both are freed here.
      FreeTemporaryDocument(context);
      FreeProject(context, &context.tasksPage.openRead);
      context.tasksPage.page = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

void OpenStartProject(KitContext& context, HWND owner) {
  if (!context.options.openAtStart) return;
  // Reset before anything can fail, so the start project is tried once.
  context.options.openAtStart = 0;
  // Both lists begin with the latest string, so the pointer to the list is also the first path; an
  // empty one means there is nothing to open.
  const char* first = context.personality == PERSONALITY_AUTHOR ? context.options.recentAuthor : context.options.recent;
  if (!first || !*first) return;
  const std::string path = first;
  // A non-zero answer means the project is not to be opened, and the current one stays.
  if (CheckUserLockFile(owner, path.c_str(), false, true)) return;
  // Opened as every other open does; one that cannot be read was said by
  // the reader, and the untitled project stays.
  (void)LoadProjectFile(context, owner, path);
}

}  // namespace kit
