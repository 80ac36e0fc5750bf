// The Project page (dialog 1313): the open project as a tree under a
// toolbar. Context menus, keys and toolbar buttons run one command on the
// selected record; the tree's own behaviour (labels, keys, checks, drags)
// is the shared record tree's.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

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

namespace kit {

namespace {

constexpr int kToolbarHeight = 25;
// The footer modules' commands, up to the next command.
constexpr int kFooterCommands = CMD_NEW - CMD_NEW_FOOTER_FIRST;
constexpr LONG kTreeHidesRecords = WS_GROUP;  // hidden records stay out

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
const ToolbarBit kToolbarBits[] = {{CMD_NEW, TOOL_NEW}, {CMD_DELETE, TOOL_DELETE}, {CMD_PROPERTIES, TOOL_PROPERTIES}, {CMD_PROMOTE, TOOL_PROMOTE}, {CMD_DEMOTE, TOOL_DEMOTE}, {CMD_MOVE_UP, TOOL_MOVEUP}, {CMD_MOVE_DOWN, TOOL_MOVEDOWN}};

// The record trees' key commands and the page's commands they stand for.
int PageCommandOfTreeKey(int command) {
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

struct ProjectPageState {
  HWND page = nullptr;
  HWND toolbar = nullptr;
};
ProjectPageState g_project;

HWND Tree() { return g_project.page ? GetDlgItem(g_project.page, IDC_PROJECT_TREE) : nullptr; }

void ShowRecord(RecordNode* record) {
  HWND tree = Tree();
  if (!tree) return;
  RefillRecordTree(tree, rZP.pPrj);
  if (record) SelectRecordInTree(tree, record);
}

void MarkModified() { rZP.modified = 1; }

// A record made through its handler: shown, marked and its properties opened.
void CreatedRecord(RecordNode* record) {
  if (!record) return;
  ShowRecord(record);
  MarkModified();
  if (g_table.ShowGenericProperties) g_table.ShowGenericProperties(record, nullptr);
  ShowRecord(record);
}

int ToolbarCommandEnabled(int command) {
  if (!g_project.toolbar) return 1;
  for (const ToolbarBit& button : kToolbarBits) {
    if (button.command == command)
      return SendMessageA(g_project.toolbar, TB_ISBUTTONENABLED, command, 0) ? 1 : 0;
  }
  return 1;
}

void OnInitPage(HWND page) {
  g_project.page = page;
  g_panelWindows.projectPage = page;
  SetRecordTreeTable(&g_table);
  g_project.toolbar = CreateToolbarControl(page, CCS_NODIVIDER | CCS_NORESIZE | TBSTYLE_FLAT, IDC_PAGE_TOOLBAR,
                                           rZP.personality == PERSONALITY_AUTHOR ? kAuthorToolbar : kKitToolbar);
  HWND tree = Tree();
  SetWindowLongA(tree, GWL_STYLE, GetWindowLongA(tree, GWL_STYLE) | kTreeHidesRecords);
  if (!rZP.pPrj) CreateNewProject(&rZP.pPrj);
  SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(PanelRecordImages()));
  SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(PanelStateImages()));
  FillProjectTree();
  SelectRecordInTree(tree, rZP.pPrj);
  PostMessageA(page, WM_SIZE, 0, 0);
}

void OnSizePage(HWND page) {
  RECT client;
  GetClientRect(page, &client);
  if (g_project.toolbar) MoveWindow(g_project.toolbar, 0, 0, client.right, kToolbarHeight, TRUE);
  if (HWND tree = Tree()) MoveWindow(tree, 0, kToolbarHeight, client.right, client.bottom - kToolbarHeight, TRUE);
}

void ShowMenuAndRun(HWND page, RecordNode* record, int x, int y) {
  HMENU popup = ProjectRecordMenu(record);
  if (!popup) return;
  const int chosen = TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, x, y, 0, page, nullptr);
  DestroyMenu(popup);
  if (chosen) ProjectCommand(page, record, chosen, x, y);
}

// Scripts go into the scripts folder, also when a script is selected.
RecordNode* ScriptFolder(RecordNode* record) {
  return record->type == REC_SCRIPT_FILE || record->type == REC_SCRIPT_INLINE ? record->parent : record;
}

void PostToTasks(UINT message, RecordNode* record) {
  if (HWND tasks = PanelPage(IDD_TASKS_PAGE)) PostMessageA(tasks, message, 0, reinterpret_cast<LPARAM>(record));
}

}  // namespace

void FillProjectTree() {
  ZepProjectData* project = OpenProjectData();
  if (project && rZP.personality == PERSONALITY_AUTHOR) {
    RecordNode* shown = nullptr;
    RecordNode* document = project->documents ? project->documents->child : nullptr;
    const int kind = document ? RecordData<ZepDocumentData>(document)->type : ZEPDOCUMENT_IN_CONTENTS;
    switch (kind) {
      case ZEPDOCUMENT_NOT_IN_CONTENTS: shown = project->notInToc; break;
      case ZEPDOCUMENT_RICH_TEXT: shown = project->richText; break;
      case ZEPDOCUMENT_AUTOLINK: shown = project->autoLink; break;
      default: shown = project->inToc; break;
    }
    for (RecordNode* folder = project->topics ? project->topics->child : nullptr; folder; folder = folder->next) {
      if (folder == shown) folder->flags &= ~RECORD_HIDDEN;
      else folder->flags |= RECORD_HIDDEN;
    }
  }
  // The project has no label of its own: its folders stand at the top.
  if (rZP.pPrj) rZP.pPrj->flags |= RECORD_CHILDRENONLY;
  RefreshKitProjectTree();
}

void UpdateProjectToolbar(HWND toolbar, RecordNode* record) {
  if (!toolbar) return;
  const unsigned bits = ProjectToolbarBits(record);
  for (const ToolbarBit& button : kToolbarBits) {
    bool enabled = (bits & button.bit) != 0;
    if (button.command == CMD_DELETE && record && (record->flags & RECORD_FIXED)) enabled = false;
    const bool now = SendMessageA(toolbar, TB_ISBUTTONENABLED, button.command, 0) != 0;
    if (now != enabled) SendMessageA(toolbar, TB_ENABLEBUTTON, button.command, MAKELPARAM(enabled ? TRUE : FALSE, 0));
  }
}

void ProjectCommand(HWND page, RecordNode* record, int command, int x, int y) {
  HWND tree = Tree();
  command = PageCommandOfTreeKey(command);
  if (!record) return;
  RecordNode* made = nullptr;
  bool handlerMade = false;
  switch (command) {
    case 0:
      ShowMenuAndRun(page, record, x, y);
      break;
    case CMD_ADD_BAGGAGE_FILES:
      AddFilesToFolder(page, tree, record, REC_ZEP_BAGGAGEFILE, IDS_BAGGAGE_TITLE, IDS_BAGGAGE_FILTER);
      break;
    case CMD_BUILD_WITH_COMPILER: {
      ZepProjectData* project = OpenProjectData();
      if (project && project->compilers && record->type == REC_ZEP_COMPILER) {
        auto* compilers = RecordData<ZepCompilersData>(project->compilers);
        compilers->module = RecordData<ZepCompilerData>(record)->module;
        compilers->item = RecordData<ZepCompilerData>(record)->item;
        rZP.modified = 1;
      }
      if (g_panelWindows.panel) SendMessageA(g_panelWindows.panel, WM_COMMAND, CMD_BUILD, 0);
      break;
    }
    case CMD_ADD_HEADER_FILES:
      AddFilesToFolder(page, tree, record, REC_ZEP_HEADERFILE, IDS_HEADER_TITLE, IDS_HEADER_FILTER);
      break;
    case CMD_UPDATE_CONTEXTS:
      if (record->type == REC_ZEP_HEADERFILE) {
        ReadHeaderFileContexts(record);
        record->flags |= RECORD_EXPANDED;
        ShowRecord(record);
        MarkModified();
      }
      break;
    case CMD_DELETE:
      if (tree) DeleteRecordFromTree(tree, &rZP.pPrj, record);
      break;
    case CMD_DEMOTE:
      if (DemoteTopic(&rZP.pPrj, record)) {
        ShowRecord(record);
        MarkModified();
      }
      break;
    case CMD_NEW_DOCUMENT:
      AddNewDocument(page, tree);
      break;
    case CMD_OPEN_DOCUMENT:
      OpenDocumentInWord(record);
      break;
    case CMD_NEW: {
      const int childType = NewChildType(record->type);
      if (childType) {
        made = CreateRecord(childType, 0, reinterpret_cast<LPARAM>(record));
      } else if (record->parent) {
        made = CreateRecord(record->type, 0, reinterpret_cast<LPARAM>(record->parent));
      }
      handlerMade = true;
      break;
    }
    case CMD_MOVE_DOWN:
      if (MoveTreeEntryDown(&rZP.pPrj, record)) {
        ShowRecord(record);
        MarkModified();
      }
      break;
    case CMD_MOVE_UP:
      if (MoveTreeEntryUp(&rZP.pPrj, record)) {
        ShowRecord(record);
        MarkModified();
      }
      break;
    case CMD_PROMOTE:
      if (PromoteTopic(&rZP.pPrj, record)) {
        ShowRecord(record);
        MarkModified();
      }
      break;
    case CMD_PROPERTIES:
      if (g_table.ShowGenericProperties && g_table.ShowGenericProperties(record, nullptr) == IDOK) {
        MarkModified();
        ShowRecord(record);
      }
      break;
    case CMD_VIEW_IN_WORD:
      OpenTopicDocument(record);
      break;
    case CMD_NEW_TEXT_POPUP: {
      int done = 0;
      made = AddTopicTextRecord(page, tree, record, &done);
      break;
    }
    case CMD_TOPIC_PROPERTIES:
      if (ModifyTopicProperties(record)) {
        ShowRecord(record);
        MarkModified();
      }
      break;
    case CMD_DELETE_TOPIC:
      if (DeleteTopicWithFields(record, IDYES)) {
        ShowRecord(nullptr);
        MarkModified();
      }
      break;
    case CMD_NEW_URL: {
      int done = 0;
      made = AddUrlRecord(page, tree, record, &done);
      break;
    }
    case CMD_MOVE_DOCUMENT: PostToTasks(TASKM_MOVEDOCUMENT, record); break;
    case CMD_DELETE_DOCUMENT: PostToTasks(TASKM_DELETEDOCUMENT, record); break;
    case CMD_MOVE_DOCUMENT_FILE: MoveDocumentFile(page, tree, record); break;
    case CMD_VIEW_RECORD_OUTPUT:
      TestContextString(page, tree, record, rZP.pPrj, OpenProjectPath(), rZP.untitled != 0);
      break;
    case CMD_OPEN_SLAVE:
    case CMD_OPEN_MASTER:
      if (HWND tasks = PanelPage(IDD_TASKS_PAGE)) {
        static std::string path;
        path = record->type == REC_ZEP_SLAVEFILE ? RecordData<ZepSlaveFileData>(record)->href
                                                 : RecordData<ZepMasterSlaveData>(record)->href;
        PostMessageA(tasks, TASKM_OPENPROJECT, 0, reinterpret_cast<LPARAM>(path.c_str()));
      }
      break;
    case CMD_NEW_TAB_TOPIC: {
      int done = 0;
      made = AddTopicTabRecord(page, tree, record, &done);
      break;
    }
    case CMD_SORT:
      if (tree) SortChildren(tree, &rZP.pPrj, record);
      break;
    case CMD_NEW_SCRIPT_INCLUDE:
      made = CreateRecord(REC_SCRIPT_FILE, 0, reinterpret_cast<LPARAM>(ScriptFolder(record)));
      handlerMade = true;
      break;
    case CMD_NEW_JAVASCRIPT:
    case CMD_NEW_VBSCRIPT:
      // The second creation flag makes the block a VBScript block.
      made = CreateRecord(REC_SCRIPT_INLINE, command == CMD_NEW_VBSCRIPT ? 1 : 0, reinterpret_cast<LPARAM>(ScriptFolder(record)));
      handlerMade = true;
      break;
    case CMD_ADD_SLAVE_PROJECTS:
      AddFilesToFolder(page, tree, record, REC_ZEP_SLAVEFILE, IDS_SLAVE_TITLE, IDS_PROJECT_FILTER);
      break;
    case CMD_HELP:
      OpenKitHelp(page, static_cast<DWORD_PTR>(record->order));
      break;
    case CMD_IMPORT_DOCUMENT:
      PostMessageA(page, PROJECTM_IMPORT, 0, 0);
      break;
    default:
      if (command >= CMD_NEW_FOOTER_FIRST && command < CMD_NEW_FOOTER_FIRST + kFooterCommands) {
        const std::vector<ModuleEntry*> footers = FooterModules();
        const size_t k = static_cast<size_t>(command - CMD_NEW_FOOTER_FIRST);
        if (k < footers.size()) {
          made = CreateRecord(REC_HEADFOOT, reinterpret_cast<WPARAM>(footers[k]), reinterpret_cast<LPARAM>(record));
          handlerMade = true;
        }
      }
      break;
  }
  if (made && handlerMade) {
    CreatedRecord(made);
  } else if (made) {
    ShowRecord(made);
    MarkModified();
  }
  if (tree) SetFocus(tree);
  if (page) PostMessageA(page, RECORDTREEM_SELCHANGED, 0, 0);
}

INT_PTR CALLBACK DoProjectPageMsgs(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitPage(page);
      return FALSE;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) OnSizePage(page);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_PROJECT_TREE) {
        if (HIWORD(wParam) == RECORDTREEN_DBLCLK) {
          RecordNode* record = GetSelectedRecord(Tree());
          const int command = !record                            ? 0
                              : record->type == REC_ZEP_DOCUMENT ? CMD_OPEN_DOCUMENT
                              : record->type == REC_ZEP_TOPIC    ? CMD_VIEW_IN_WORD
                              : record->type == REC_ZEP_COMPILER ? CMD_BUILD_WITH_COMPILER
                                                                 : 0;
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
          const DWORD cursor = GetMessagePos();
          PostMessageA(page, RECM_CONTEXTMENU, LOWORD(wParam), static_cast<LPARAM>(cursor));
          return TRUE;
        }
        default:
          if (g_panelWindows.panel) PostMessageA(g_panelWindows.panel, WM_COMMAND, wParam, lParam);
          return TRUE;
      }
    case PROJECTM_IMPORT:
      StartStandardImport(page);
      return TRUE;
    case PROJECTM_IMPORTSAVED:
      ContinueStandardImport(page);
      return TRUE;
    case PROJECTM_IMPORTDONE:
      FinishStandardImport(page, static_cast<UINT>(wParam));
      return TRUE;
    case RECORDTREEM_SELCHANGED:
      UpdateProjectToolbar(g_project.toolbar, GetSelectedRecord(Tree()));
      return TRUE;
    case PAGEM_ACTIVATED:
      PostMessageA(page, RECORDTREEM_SELCHANGED, 0, 0);
      if (HWND tree = Tree()) SetFocus(tree);
      return TRUE;
    case RECM_CONTEXTMENU: {
      const int command = PageCommandOfTreeKey(static_cast<int>(wParam));
      if (command && !ToolbarCommandEnabled(command)) return TRUE;
      ProjectCommand(page, GetSelectedRecord(Tree()), command, static_cast<short>(LOWORD(lParam)),
                     static_cast<short>(HIWORD(lParam)));
      return TRUE;
    }
    case RECORDTREEM_QUERYDROP: {
      auto* dragged = reinterpret_cast<RecordNode*>(wParam);
      auto* target = reinterpret_cast<RecordNode*>(lParam);
      if (!target) {
        // The drop is done: a topic or link sorts into a sorted folder.
        if (dragged && (dragged->type == REC_ZEP_TOPIC || dragged->type == REC_ZEP_URL)) ResortTopicFolder(dragged);
        rZP.modified = 1;
        SetWindowLongPtrA(page, DWLP_MSGRESULT, 0);
        return TRUE;
      }
      SetWindowLongPtrA(page, DWLP_MSGRESULT, ProjectDropRefused(dragged, target));
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == IDC_PROJECT_TREE && header->code == TVN_SELCHANGEDA) {
        SendMessageA(page, RECORDTREEM_SELCHANGED, 0, 0);
      } else if (header && header->hwndFrom == g_project.toolbar) {
        SetWindowLongPtrA(page, DWLP_MSGRESULT, HandleToolbarNotify(page, g_project.toolbar, header));
        return TRUE;
      }
      break;
    }
    case WM_DESTROY:
      if (g_project.toolbar) DestroyWindow(g_project.toolbar);
      g_project.toolbar = nullptr;
      g_project.page = nullptr;
      if (g_panelWindows.projectPage == page) g_panelWindows.projectPage = nullptr;
      return FALSE;
    default:
      break;
  }
  LRESULT result = 0;
  HWND tree = Tree();
  if (tree && rZP.pPrj && HandleRecordTreeMsgs(page, message, wParam, lParam, tree, &rZP.pPrj, &result)) {
    SetWindowLongPtrA(page, DWLP_MSGRESULT, result);
    return TRUE;
  }
  return FALSE;
}

}  // namespace kit
