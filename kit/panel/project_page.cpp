// The Project page (dialog 1313): the open project as a tree under a
// toolbar. Context menus, keys and toolbar buttons run one command on the
// selected record; the tree's own behaviour (labels, keys, checks, drags)
// is the shared record tree's.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "common/win/handles.h"
#include "winlib/record_tree.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/pages/tree_pages.h"
#include "kit/project/kit_help.h"
#include "kit/panel/panel_windows.h"
#include "kit/panel/dialog_state.h"

namespace kit {

namespace {

// In pixels: the strip at the top of the page; the tree gets the height below it.
constexpr int kToolbarHeight = 25;
// The footer modules' commands, up to the next command.
constexpr int kFooterCommands = CMD_NEW - CMD_NEW_FOOTER_FIRST;
constexpr LONG kTreeHidesRecords = WS_GROUP;  // hidden records stay out

// Each row gives image, command, state and style. A row of zeros is a separator, and the image -1
// ends the table, so it must stay last.
const PanelButton kKitToolbar[] = {
    {2, CMD_OPEN_PROJECT, TBSTATE_ENABLED, BTNS_BUTTON},
    {3, CMD_SAVE_PROJECT, TBSTATE_ENABLED, BTNS_BUTTON},
    {0, 0, 0, BTNS_SEP},
    {18, CMD_BUILD, TBSTATE_ENABLED, BTNS_DROPDOWN},
    {0, 0, 0, BTNS_SEP},
    {22, CMD_NEW, TBSTATE_ENABLED, BTNS_BUTTON},
    {11, CMD_DELETE, TBSTATE_ENABLED, BTNS_BUTTON},
    {12, CMD_PROPERTIES, TBSTATE_ENABLED, BTNS_BUTTON},
    {0, 0, 0, BTNS_SEP},
    {14, CMD_PROMOTE, TBSTATE_ENABLED, BTNS_BUTTON},
    {15, CMD_DEMOTE, TBSTATE_ENABLED, BTNS_BUTTON},
    {16, CMD_MOVE_UP, TBSTATE_ENABLED, BTNS_BUTTON},
    {17, CMD_MOVE_DOWN, TBSTATE_ENABLED, BTNS_BUTTON},
    {-1, 0, 0, 0},
};
// The author's set has no button to open a project or to move a record up or down, but has one to
// print the document.
const PanelButton kAuthorToolbar[] = {
    {3, CMD_SAVE_PROJECT, TBSTATE_ENABLED, BTNS_BUTTON},
    {0, 0, 0, BTNS_SEP},
    {18, CMD_BUILD, TBSTATE_ENABLED, BTNS_DROPDOWN},
    {34, CMD_PRINT_DOCUMENT, TBSTATE_ENABLED, BTNS_BUTTON},
    {0, 0, 0, BTNS_SEP},
    {22, CMD_NEW, TBSTATE_ENABLED, BTNS_BUTTON},
    {11, CMD_DELETE, TBSTATE_ENABLED, BTNS_BUTTON},
    {12, CMD_PROPERTIES, TBSTATE_ENABLED, BTNS_BUTTON},
    {0, 0, 0, BTNS_SEP},
    {14, CMD_PROMOTE, TBSTATE_ENABLED, BTNS_BUTTON},
    {15, CMD_DEMOTE, TBSTATE_ENABLED, BTNS_BUTTON},
    {-1, 0, 0, 0},
};

// The toolbar buttons and the state bit each stands for.
struct ToolbarBit {
  int command;
  unsigned bit;
};
// These buttons follow the selected record. Commands that are not listed here count as enabled in
// ToolbarCommandEnabled, so a new button that depends on the selection needs a row.
const ToolbarBit kToolbarBits[] = {{CMD_NEW, TOOL_NEW}, {CMD_DELETE, TOOL_DELETE}, {CMD_PROPERTIES, TOOL_PROPERTIES}, {CMD_PROMOTE, TOOL_PROMOTE}, {CMD_DEMOTE, TOOL_DEMOTE}, {CMD_MOVE_UP, TOOL_MOVEUP}, {CMD_MOVE_DOWN, TOOL_MOVEDOWN}};

// The record trees' key commands and the page's commands they stand for.
int PageCommandOfTreeKey(int command) {
  // A command that is already the page's own comes back unchanged. Commands from keys, buttons and
  // menus can therefore all pass through here, even twice, as they do on the way from
  // RECM_CONTEXTMENU to ProjectCommand.
  switch (command) {
    case TREECMD_DELETE: return CMD_DELETE;
    case TREECMD_PROMOTE: return CMD_PROMOTE;
    case TREECMD_DEMOTE: return CMD_DEMOTE;
    case TREECMD_MOVEUP: return CMD_MOVE_UP;
    case TREECMD_MOVEDOWN: return CMD_MOVE_DOWN;
    default: return command;
  }
}

// The type of the children "New" makes under a folder; 0 for none.
int NewChildType(int folderType) {
  // With 0, CMD_NEW takes the selected record for an entry, not a folder, and makes another of its
  // type beside it.
  switch (folderType) {
    case REC_META_TAGS: return REC_META;
    case REC_HTML_TAGS: return REC_HTML_TAG;
    case REC_SEARCH_FOLDER: return REC_SEARCH;
    case REC_BAGGAGE_FILES: return REC_BAGGAGE_FILE;
    case REC_STYLESHEET_FILES: return REC_STYLESHEET;
    case REC_ZEP_TOPICSTYLES: return REC_ZEP_TOPICSTYLE;
    case REC_ZEP_LINKSTYLES: return REC_ZEP_LINKSTYLE;
    case REC_ZEP_STANDARDINDEXES:
    case REC_ZEP_ASSOCINDEXES:
    case REC_ZEP_HELPINDEXES: return REC_ZEP_INDEX;
    case REC_ZEP_TARGETS: return REC_ZEP_TARGET;
    default: return 0;
  }
}

// What the Project page keeps, for as long as the page stands.
struct ProjectPageState {
  HWND page = nullptr;
  HWND toolbar = nullptr;
  // The path handed to the Tasks page by a posted message, which must
  // outlive the post.
  std::string postedPath;

  // Looked up on each call instead of being kept, so the answer is null once the tree is gone;
  // callers test for that.
  HWND Tree() const { return GetDlgItem(page, IDC_PROJECT_TREE); }
};

ProjectPageState* StateOf(HWND page) { return DialogStateOf<ProjectPageState>(page); }

// Rebuilds the tree's items from the project's records. A null record skips the selecting, as
// after a topic has been deleted.
void ShowRecord(const ProjectPageState& state, const KitContext& context, RecordNode* record) {
  HWND tree = state.Tree();
  if (!tree) return;
  // The refill comes first: a new record has no item to select until the tree has been filled from
  // the records again.
  RefillRecordTree(tree, context.project);
  if (record) SelectRecordInTree(tree, record);
}

// A change the tree shows: the record selected anew, the project modified.
void ShowChange(const ProjectPageState& state, KitContext& context, RecordNode* record) {
  ShowRecord(state, context, record);
  context.modified = 1;
}

// A record made through its handler: shown, marked and its properties opened.
void CreatedRecord(const ProjectPageState& state, KitContext& context, RecordNode* record) {
  // Null when the handler made no record; the project is then not marked as modified.
  if (!record) return;
  ShowChange(state, context, record);
  // The answer of the dialog is not looked at: the record is already part of the project and stays
  // there when its properties are cancelled.
  if (g_table.ShowGenericProperties) g_table.ShowGenericProperties(record, nullptr);
  // Shown a second time because the properties may have changed the record's label.
  ShowRecord(state, context, record);
}

// Lets keys and double clicks obey the same rules as the buttons by asking the toolbar itself.
// Without a toolbar, or for a command that has no tracked button, the answer is yes.
int ToolbarCommandEnabled(const ProjectPageState& state, int command) {
  if (!state.toolbar) return 1;
  for (const ToolbarBit& button : kToolbarBits) {
    if (button.command == command) return SendMessageA(state.toolbar, TB_ISBUTTONENABLED, command, 0) ? 1 : 0;
  }
  return 1;
}

// Sets up the toolbar, makes sure there is a project, and then fills the tree. The page's handle
// goes into the state first, since Tree() depends on it.
void OnInitPage(HWND page, ProjectPageState& state, KitContext& context) {
  state.page = page;
  context.panelWindows.projectPage = page;
  // The shared tree code gets the kit's record table before the tree is filled.
  SetRecordTreeTable(&g_table);
  state.toolbar = CreateToolbarControl(context, page, CCS_NODIVIDER | CCS_NORESIZE | TBSTYLE_FLAT, IDC_PAGE_TOOLBAR,
                                       context.personality == PERSONALITY_AUTHOR ? kAuthorToolbar : kKitToolbar);
  HWND tree = state.Tree();
  // Adds the bit to the styles the tree already has. FillProjectTree relies on it when it hides
  // folders by flag.
  SetWindowLongA(tree, GWL_STYLE, GetWindowLongA(tree, GWL_STYLE) | kTreeHidesRecords);
  // A project that was opened before the page was created is kept; the page otherwise starts on a
  // new one, so the tree has a root.
  if (!context.project) CreateNewProject(context, &context.project);
  SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(PanelRecordImages(context)));
  SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(PanelStateImages(context)));
  FillProjectTree(context);
  SelectRecordInTree(tree, context.project);
  // Lays the page out once its creation is over. The 0 is SIZE_RESTORED, so the test for a
  // minimized window lets it through.
  PostMessageA(page, WM_SIZE, 0, 0);
}

void OnSizePage(const ProjectPageState& state) {
  RECT client;
  GetClientRect(state.page, &client);
  if (state.toolbar) MoveWindow(state.toolbar, 0, 0, client.right, kToolbarHeight, TRUE);
  // The tree takes what the toolbar leaves: in a client area 300 high it starts at 25 and is 275
  // high.
  if (HWND tree = state.Tree()) MoveWindow(tree, 0, kToolbarHeight, client.right, client.bottom - kToolbarHeight, TRUE);
}

// Shows the menu that fits the record and runs the choice through ProjectCommand, so a menu
// command takes the same path as a key or a button. The position is in screen coordinates.
void ShowMenuAndRun(KitContext& context, HWND page, RecordNode* record, int x, int y) {
  tsl::MenuHandle popup(ProjectRecordMenu(record));
  if (!popup) return;
  // TPM_RETURNCMD gives the chosen command back here instead of sending it as WM_COMMAND; 0 means
  // the menu was closed without a choice.
  const int chosen = TrackPopupMenu(popup.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, x, y, 0, page, nullptr);
  // Frees the menu before the command runs, as that may open dialogs or rebuild the tree.
  popup.reset();
  if (chosen) ProjectCommand(context, page, record, chosen, x, y);
}

// Scripts go into the scripts folder, also when a script is selected.
RecordNode* ScriptFolder(RecordNode* record) {
  // For a script the parent is the folder; a record of another type is taken to be the folder
  // itself.
  return record->type == REC_SCRIPT_FILE || record->type == REC_SCRIPT_INLINE ? record->parent : record;
}

// The message carries the record's pointer, not a copy, so the record must still exist when the
// Tasks page gets to it.
void PostRecordToTasks(const KitContext& context, UINT message, RecordNode* record) {
  if (HWND tasks = PanelPage(context, IDD_TASKS_PAGE)) PostMessageA(tasks, message, 0, reinterpret_cast<LPARAM>(record));
}

}  // namespace

// Settles which records are hidden and then refreshes the tree. For the author personality, one
// topics folder stays visible, chosen by the type of the project's first document.
void FillProjectTree(KitContext& context) {
  ZepProjectData* project = OpenProjectData(context);
  if (project && context.personality == PERSONALITY_AUTHOR) {
    RecordNode* shown = nullptr;
    RecordNode* document = project->documents ? project->documents->child : nullptr;
    // A project without documents is treated like one whose document belongs in the contents.
    const int kind = document ? RecordData<ZepDocumentData>(document)->type : ZEPDOCUMENT_IN_CONTENTS;
    switch (kind) {
      case ZEPDOCUMENT_NOT_IN_CONTENTS: shown = project->notInToc; break;
      case ZEPDOCUMENT_RICH_TEXT: shown = project->richText; break;
      case ZEPDOCUMENT_AUTOLINK: shown = project->autoLink; break;
      default: shown = project->inToc; break;
    }
    for (RecordNode* folder = project->topics ? project->topics->child : nullptr; folder; folder = folder->next) {
      // The flag is cleared as well as set, because the folder to show can change with the
      // document since the last fill.
      if (folder == shown) folder->flags &= ~RECORD_HIDDEN;
      else folder->flags |= RECORD_HIDDEN;
    }
  }
  // The project has no label of its own: its folders stand at the top.
  if (context.project) context.project->flags |= RECORD_CHILDRENONLY;
  RefreshKitProjectTree(context);
}

// Works out each button from the record's bits. The buttons' state also decides whether keys may
// run these commands, so this must run after each change of selection.
void UpdateProjectToolbar(const KitContext& context, HWND toolbar, RecordNode* record) {
  if (!toolbar) return;
  const unsigned bits = ProjectToolbarBits(context, record);
  for (const ToolbarBit& button : kToolbarBits) {
    bool enabled = (bits & button.bit) != 0;
    // A fixed record cannot be deleted, even where the bits for its type would allow it.
    if (button.command == CMD_DELETE && record && (record->flags & RECORD_FIXED)) enabled = false;
    const bool now = SendMessageA(toolbar, TB_ISBUTTONENABLED, button.command, 0) != 0;
    // Buttons already in the right state are left alone.
    if (now != enabled) SendMessageA(toolbar, TB_ENABLEBUTTON, button.command, MAKELPARAM(enabled ? TRUE : FALSE, 0));
  }
}

namespace {

// One command of the page on the selected record, in the steps each
// family of commands takes: moves in the tree, new records, files and
// documents, and what is left (the menu, properties, output, help).
struct CommandRun {
  // References to the page's state and the kit's context: a run lives on the stack of one
  // ProjectCommand call and must not be kept.
  ProjectPageState& state;
  KitContext& context;
  HWND page;
  HWND tree;
  RecordNode* record;
  int command;
  // Screen coordinates, used to place the menu.
  int x, y;
  // A record the command made; made by its type's handler, its
  // properties open once it shows.
  RecordNode* made = nullptr;
  bool handlerMade = false;

  // A changed record shows and the project is modified.
  void Changed(bool changed) {
    if (changed) ShowChange(state, context, record);
  }

  // Like the other steps that return bool, this answers whether the command belongs to it, not
  // whether it changed something. On true, ProjectCommand tries no further step.
  bool MoveInTree() {
    switch (command) {
      case CMD_DELETE:
        if (tree) DeleteRecordFromTree(tree, &context.project, record);
        return true;
      // The topic functions report whether they moved the record; only then is the tree filled
      // again and the project marked.
      case CMD_DEMOTE: Changed(DemoteTopic(&context.project, record)); return true;
      case CMD_PROMOTE: Changed(PromoteTopic(&context.project, record)); return true;
      case CMD_MOVE_DOWN: Changed(MoveTreeEntryDown(&context.project, record)); return true;
      case CMD_MOVE_UP: Changed(MoveTreeEntryUp(&context.project, record)); return true;
      case CMD_SORT:
        if (tree) SortChildren(tree, &context.project, record);
        return true;
      default: return false;
    }
  }

  // Also called with null when the handler made nothing; ShowMade then leaves the tree as it is.
  void MadeByHandler(RecordNode* created) {
    made = created;
    handlerMade = true;
  }

  bool NewRecord() {
    int done = 0;
    switch (command) {
      case CMD_NEW: {
        // With the meta tags folder selected, New makes a REC_META inside it. With a REC_META
        // selected the type is 0, so another REC_META goes under the same parent. A record with
        // neither a child type nor a parent gets nothing.
        const int childType = NewChildType(record->type);
        if (childType) {
          MadeByHandler(CreateRecord(childType, 0, reinterpret_cast<LPARAM>(record)));
        } else if (record->parent) {
          MadeByHandler(CreateRecord(record->type, 0, reinterpret_cast<LPARAM>(record->parent)));
        }
        return true;
      }
      case CMD_NEW_TEXT_POPUP: made = AddTopicTextRecord(context, page, tree, record, &done); return true;
      case CMD_NEW_URL: made = AddUrlRecord(context, page, tree, record, &done); return true;
      case CMD_NEW_TAB_TOPIC: made = AddTopicTabRecord(context, page, tree, record, &done); return true;
      case CMD_NEW_SCRIPT_INCLUDE:
        MadeByHandler(CreateRecord(REC_SCRIPT_FILE, 0, reinterpret_cast<LPARAM>(ScriptFolder(record))));
        return true;
      case CMD_NEW_JAVASCRIPT:
      case CMD_NEW_VBSCRIPT:
        // The second creation flag makes the block a VBScript block.
        MadeByHandler(CreateRecord(REC_SCRIPT_INLINE, command == CMD_NEW_VBSCRIPT ? 1 : 0,
                                   reinterpret_cast<LPARAM>(ScriptFolder(record))));
        return true;
      default: break;
    }
    // The footer range ends just before CMD_NEW, which the switch has already handled.
    if (command < CMD_NEW_FOOTER_FIRST || command >= CMD_NEW_FOOTER_FIRST + kFooterCommands) return false;
    const std::vector<ModuleEntry*> footers = FooterModules();
    const size_t k = static_cast<size_t>(command - CMD_NEW_FOOTER_FIRST);
    // The distance from the first footer command is the index in FooterModules. A command past the
    // end of the list makes nothing but still counts as handled.
    if (k < footers.size())
      MadeByHandler(CreateRecord(REC_HEADFOOT, reinterpret_cast<WPARAM>(footers[k]), reinterpret_cast<LPARAM>(record)));
    return true;
  }

  bool FilesAndDocuments() {
    switch (command) {
      case CMD_ADD_BAGGAGE_FILES:
        AddFilesToFolder(context, page, tree, record, REC_ZEP_BAGGAGEFILE, IDS_BAGGAGE_TITLE, IDS_BAGGAGE_FILTER);
        return true;
      case CMD_ADD_HEADER_FILES:
        AddFilesToFolder(context, page, tree, record, REC_ZEP_HEADERFILE, IDS_HEADER_TITLE, IDS_HEADER_FILTER);
        return true;
      case CMD_ADD_SLAVE_PROJECTS:
        AddFilesToFolder(context, page, tree, record, REC_ZEP_SLAVEFILE, IDS_SLAVE_TITLE, IDS_PROJECT_FILTER);
        return true;
      case CMD_UPDATE_CONTEXTS:
        // On a record of another type the command is taken but does nothing.
        if (record->type == REC_ZEP_HEADERFILE) {
          ReadHeaderFileContexts(context, record);
          // Opens the header file in the tree, so the contexts just read can be seen after the
          // refill.
          record->flags |= RECORD_EXPANDED;
          ShowChange(state, context, record);
        }
        return true;
      case CMD_NEW_DOCUMENT: AddNewDocument(context, page, tree); return true;
      case CMD_OPEN_DOCUMENT: OpenDocumentInWord(context, record); return true;
      case CMD_VIEW_IN_WORD: OpenTopicDocument(context, record); return true;
      case CMD_MOVE_DOCUMENT: PostRecordToTasks(context, TASKM_MOVEDOCUMENT, record); return true;
      case CMD_DELETE_DOCUMENT: PostRecordToTasks(context, TASKM_DELETEDOCUMENT, record); return true;
      case CMD_MOVE_DOCUMENT_FILE: MoveDocumentFile(context, page, tree, record); return true;
      case CMD_OPEN_SLAVE:
      case CMD_OPEN_MASTER:
        if (HWND tasks = PanelPage(context, IDD_TASKS_PAGE)) {
          // A record that is not a slave file is read as ZepMasterSlaveData, so these commands may
          // be offered on those two kinds of record only. The path is copied because the message
          // is handled later.
          state.postedPath = record->type == REC_ZEP_SLAVEFILE ? RecordData<ZepSlaveFileData>(record)->href
                                                               : RecordData<ZepMasterSlaveData>(record)->href;
          PostMessageA(tasks, TASKM_OPENPROJECT, 0, reinterpret_cast<LPARAM>(state.postedPath.c_str()));
        }
        return true;
      // Posted, so the import starts after this command has finished and the focus is back in the
      // tree.
      case CMD_IMPORT_DOCUMENT: PostMessageA(page, PROJECTM_IMPORT, 0, 0); return true;
      default: return false;
    }
  }

  void BuildWithCompiler() {
    ZepProjectData* project = OpenProjectData(context);
    // Takes over the compiler of the selected record. On another kind of record the project's
    // earlier choice is built with.
    if (project && project->compilers && record->type == REC_ZEP_COMPILER) {
      auto* compilers = RecordData<ZepCompilersData>(project->compilers);
      compilers->module = RecordData<ZepCompilerData>(record)->module;
      compilers->item = RecordData<ZepCompilerData>(record)->item;
      context.modified = 1;
    }
    // Goes to the panel without an engine, so StartBuild keeps the compiler just stored; the
    // modified flag makes it save that choice first.
    if (context.panelWindows.panel) SendMessageA(context.panelWindows.panel, WM_COMMAND, CMD_BUILD, 0);
  }

  void RecordCommand() {
    switch (command) {
      // The chosen command runs in a nested ProjectCommand with a CommandRun of its own, so
      // nothing is made in this one.
      case kShowRecordMenu: ShowMenuAndRun(context, page, record, x, y); break;
      case CMD_BUILD_WITH_COMPILER: BuildWithCompiler(); break;
      case CMD_PROPERTIES:
        // Counts as a change only when the dialog ends with IDOK; a table without the function
        // changes nothing.
        Changed(g_table.ShowGenericProperties && g_table.ShowGenericProperties(record, nullptr) == IDOK);
        break;
      case CMD_TOPIC_PROPERTIES: Changed(ModifyTopicProperties(context, record)); break;
      case CMD_DELETE_TOPIC:
        // The record is gone after this, so the tree is shown again without selecting it.
        if (DeleteTopicWithFields(context, record, IDYES)) ShowChange(state, context, nullptr);
        break;
      case CMD_VIEW_RECORD_OUTPUT:
        TestContextString(context, page, tree, record, context.project, OpenProjectPath(context), context.untitled != 0);
        break;
      // The record's order field serves as the help topic's number.
      case CMD_HELP: OpenKitHelp(context, page, static_cast<DWORD_PTR>(record->order)); break;
      default: break;
    }
  }

  // What the command made shows, and the project is modified.
  void ShowMade() {
    // Records from a type's handler still need their properties opened, which CreatedRecord does;
    // the others are shown and marked as they are.
    if (made && handlerMade) {
      CreatedRecord(state, context, made);
    } else if (made) {
      ShowChange(state, context, made);
    }
  }
};

}  // namespace

// The one entry for commands on a record, from menus, keys, buttons and double clicks. Without
// page state or a record nothing runs.
void ProjectCommand(KitContext& context, HWND page, RecordNode* record, int command, int x, int y) {
  ProjectPageState* state = StateOf(page);
  if (!state) return;
  command = PageCommandOfTreeKey(command);
  if (!record) return;
  CommandRun run{*state, context, page, state->Tree(), record, command, x, y};
  // The steps are tried in turn until one takes the command; what is left falls to RecordCommand.
  if (!run.MoveInTree() && !run.NewRecord() && !run.FilesAndDocuments()) run.RecordCommand();
  run.ShowMade();
  // Dialogs and menus may have taken the focus, and the tree's keys need it back.
  if (run.tree) SetFocus(run.tree);
  // The handler asks the tree for its selection anew, so the toolbar is updated without touching
  // the old record, which the command may have deleted.
  PostMessageA(page, RECORDTREEM_SELCHANGED, 0, 0);
}

// Buttons, double clicks and menu requests come together in RECM_CONTEXTMENU and from there in
// ProjectCommand. Messages the page does not finish itself go on to the shared record tree code at
// the end.
INT_PTR CALLBACK DoProjectPageMsgs(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& context = Kit();
  ProjectPageState* state = DialogStateFor<ProjectPageState>(page, message);
  // Messages before WM_INITDIALOG (the dialog's font) and after
  // WM_NCDESTROY find no state.
  if (!state) return FALSE;
  if (message == WM_INITDIALOG) {
    OnInitPage(page, *state, context);
    return FALSE;
  }
  HWND tree = state->Tree();
  switch (message) {
    case WM_SIZE:
      // A minimized window has no useful client size, so the old layout is kept.
      if (wParam != SIZE_MINIMIZED) OnSizePage(*state);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_PROJECT_TREE) {
        if (HIWORD(wParam) == RECORDTREEN_DBLCLK) {
          RecordNode* record = GetSelectedRecord(tree);
          const int command = !record                            ? 0
                              : record->type == REC_ZEP_DOCUMENT ? CMD_OPEN_DOCUMENT
                              : record->type == REC_ZEP_TOPIC    ? CMD_VIEW_IN_WORD
                              : record->type == REC_ZEP_COMPILER ? CMD_BUILD_WITH_COMPILER
                                                                 : 0;
          // Posted, so the tree finishes handling the double click before the command opens a
          // window or rebuilds it. Other kinds of record have no command here.
          if (command) PostMessageA(page, RECM_CONTEXTMENU, command, 0);
        }
        return TRUE;
      }
      switch (LOWORD(wParam)) {
        case CMD_DELETE:
        case CMD_DEMOTE:
        case CMD_NEW:
        case CMD_MOVE_DOWN:
        case CMD_MOVE_UP:
        case CMD_PROMOTE:
        case CMD_PROPERTIES: {
          // The mouse position in screen coordinates, packed in one value the way RECM_CONTEXTMENU
          // expects it.
          const DWORD cursor = GetMessagePos();
          PostMessageA(page, RECM_CONTEXTMENU, LOWORD(wParam), static_cast<LPARAM>(cursor));
          return TRUE;
        }
        default:
          // Commands such as save and build belong to the panel. wParam goes on whole, so an
          // engine chosen from the build button's menu is not lost.
          if (context.panelWindows.panel) PostMessageA(context.panelWindows.panel, WM_COMMAND, wParam, lParam);
          return TRUE;
      }
    case PROJECTM_IMPORT:
      StartStandardImport(context, page);
      return TRUE;
    case PROJECTM_IMPORTSAVED:
      ContinueStandardImport(context, page);
      return TRUE;
    case PROJECTM_IMPORTDONE:
      FinishStandardImport(context, page, static_cast<UINT>(wParam));
      return TRUE;
    case RECORDTREEM_SELCHANGED:
      UpdateProjectToolbar(context, state->toolbar, GetSelectedRecord(tree));
      return TRUE;
    case PAGEM_ACTIVATED:
      // Brings the toolbar up to date, as the record or the project may have changed while another
      // page was showing.
      PostMessageA(page, RECORDTREEM_SELCHANGED, 0, 0);
      if (tree) SetFocus(tree);
      return TRUE;
    case RECM_CONTEXTMENU: {
      const int command = PageCommandOfTreeKey(static_cast<int>(wParam));
      // A key is held to the button's state: Delete on a fixed record stops here, because its
      // button is disabled.
      if (command && !ToolbarCommandEnabled(*state, command)) return TRUE;
      // The casts to short keep the sign: on a screen left of the main one, a low word of 0xFFF6
      // is x = -10, not 65526.
      ProjectCommand(context, page, GetSelectedRecord(tree), command, static_cast<short>(LOWORD(lParam)),
                     static_cast<short>(HIWORD(lParam)));
      return TRUE;
    }
    // Serves two moments of a drag: with a target it asks whether the drop is refused, and without
    // one it reports that the drop has been made.
    case RECORDTREEM_QUERYDROP: {
      auto* dragged = reinterpret_cast<RecordNode*>(wParam);
      auto* target = reinterpret_cast<RecordNode*>(lParam);
      if (!target) {
        // The drop is done: a topic or link sorts into a sorted folder.
        if (dragged && (dragged->type == REC_ZEP_TOPIC || dragged->type == REC_ZEP_URL)) ResortTopicFolder(dragged);
        // The records have already been moved by now, so the project counts as modified whatever
        // was dragged.
        context.modified = 1;
        SetWindowLongPtrA(page, DWLP_MSGRESULT, 0);
        return TRUE;
      }
      SetWindowLongPtrA(page, DWLP_MSGRESULT, ProjectDropRefused(dragged, target));
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == IDC_PROJECT_TREE && header->code == TVN_SELCHANGEDW) {
        // Sent, so the toolbar already fits the new selection when the shared tree code gets the
        // same notification after the break.
        SendMessageA(page, RECORDTREEM_SELCHANGED, 0, 0);
      } else if (header && header->hwndFrom == state->toolbar) {
        SetWindowLongPtrA(page, DWLP_MSGRESULT, HandleToolbarNotify(context, page, state->toolbar, header));
        return TRUE;
      }
      break;
    }
    case WM_DESTROY:
      if (state->toolbar) DestroyWindow(state->toolbar);
      // With the handle cleared, late messages find no toolbar instead of a destroyed one.
      state->toolbar = nullptr;
      // A newer page's handle is left in place.
      if (context.panelWindows.projectPage == page) context.panelWindows.projectPage = nullptr;
      return FALSE;
    default:
      break;
  }
  LRESULT result = 0;
  // Needs both the tree and a project. The root goes by address, and the code's answer is handed
  // to the sender through DWLP_MSGRESULT.
  if (tree && context.project && HandleRecordTreeMsgs(page, message, wParam, lParam, tree, &context.project, &result)) {
    SetWindowLongPtrA(page, DWLP_MSGRESULT, result);
    return TRUE;
  }
  return FALSE;
}

}  // namespace kit
