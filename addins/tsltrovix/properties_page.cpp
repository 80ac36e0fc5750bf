#include "addins/tsltrovix/properties_page.h"

#include <commctrl.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "common/dialogs/menu_text.h"
#include "addins/tsltrovix/build_document.h"
#include "addins/tsltrovix/small_dialogs.h"
#include "addins/tsltrovix/tree_handler.h"
#include "addins/tsltrovix/trovix_resource.h"
#include "addins/tsltrovix/trovix_session.h"
#include "addins/tsltrovix/trovix_state.h"
#include "common/win/handles.h"
#include "interfaces/engine_settings_types.h"
#include "addins/tsltrovix/wizard_frame.h"
#include "common/dialogs/help_or_reason.h"
#include "common/dialogs/html_help.h"
#include "common/files/file_as_read.h"
#include "common/files/utf8_files.h"
#include "common/resource_ids.h"
#include "winlib/first_error_report.h"
#include "winlib/record_tree.h"
#include "winlib/report_line.h"
#include "interfaces/page_messages.h"

namespace trovix {

namespace {

// An engine's target settings that no engine of this suite makes, which a
// plug-in of another may register: its records take the properties menu.
constexpr int16_t kOtherEngineTarget = 1251;

// The page's own project lists, in the form of the table's data slots.
RecordNode* g_contents = nullptr;
RecordNode* g_globals = nullptr;
// The project file is there but could not be read: the page never saves
// the lists it shows over it.
bool g_projectKept = false;
// No project file was there: the page shows the layout template's
// settings, and writes them only where still no file stands.
bool g_fromTemplate = false;
// What the project file held as the page read it: Next writes only over
// that, never over a file changed or replaced since.
tsl::FileAsRead g_projectAsRead;
// The reader's first error while the page reads the project: the page has
// no log, so the box that names the file tells it.
std::string g_readFault;

int __cdecl KeepReadFault(int level, HINSTANCE module, LPCSTR text, ...) {
  if (level == REPORT_ERROR && text && g_readFault.empty()) {
    va_list arguments;
    va_start(arguments, text);
    g_readFault = FormatReportLine(module, text, arguments);
    va_end(arguments);
    while (!g_readFault.empty() && (g_readFault.back() == '\n' || g_readFault.back() == '\r')) g_readFault.pop_back();
  }
  return g_readFault.empty() ? 0 : 1;
}

HWND Tree(HWND frame) { return GetDlgItem(frame, IDC_TROVIX_GLOBALTREE); }

struct NewChildRow {
  int16_t container;
  int16_t child;
};
constexpr NewChildRow kNewChildren[] = {
    {REC_META_TAGS, REC_META},
    {REC_HTML_TAGS, REC_HTML_TAG},
    {REC_SEARCH_FOLDER, REC_SEARCH},
    {REC_BAGGAGE_FILES, REC_BAGGAGE_FILE},
    {REC_STYLESHEET_FILES, REC_STYLESHEET},
    {REC_TARGETS, REC_TARGET},
};

// Runs fn with the page's lists in the table's data slots.
template <typename Fn>
auto WithPageLists(Fn fn) {
  CallbackTable& table = State().table;
  RecordNode* toc = table.TocLayoutList;
  RecordNode* globals = table.GlobalSettingsList;
  table.TocLayoutList = g_contents;
  table.GlobalSettingsList = g_globals;
  auto result = fn(table);
  g_contents = table.TocLayoutList;
  g_globals = table.GlobalSettingsList;
  table.TocLayoutList = toc;
  table.GlobalSettingsList = globals;
  return result;
}

void FreePageLists() {
  CallbackTable& table = State().table;
  if (!table.DeleteAllFromLinkedList) return;
  table.DeleteAllFromLinkedList(&g_contents);
  table.DeleteAllFromLinkedList(&g_globals);
}

void Refill(HWND frame) { RefillRecordTree(Tree(frame), g_globals); }

void OnInit(HWND frame) {
  TrovixState& state = State();
  SetPageStep(frame, 5003, IDS_STEP_TROVIX_GLOBAL_PROPERTIES);
  FreePageLists();
  g_projectKept = false;
  g_fromTemplate = false;
  g_readFault.clear();
  WithPageLists([&](CallbackTable& table) {
    ModuleEntry* base = BaseModule();
    if (!base) return 0;
    g_projectAsRead = tsl::FileAsRead::Of(state.projectPath);
    const auto report = table.ReportMessage;
    table.ReportMessage = KeepReadFault;
    const bool read = base->proc(0, EXTM_READPROJECT, 0, reinterpret_cast<LPARAM>(state.projectPath)) != 0;
    table.ReportMessage = report;
    if (read) return 1;
    // A project that is there is never taken for a first one: the
    // template's settings would be saved over it.
    if (tsl::PathExists(state.projectPath)) {
      g_projectKept = true;
      return 0;
    }
    g_fromTemplate = true;
    return static_cast<int>(
        base->proc(0, EXTM_READPROJECT, 0, reinterpret_cast<LPARAM>(LayoutTemplateOf(state.settings))));
  });
  if (g_projectKept)
    TrovixBox(frame, IDS_TROVIX_PROJECT_KEPT, MB_OK | MB_ICONERROR, state.projectPath, g_readFault.c_str());
  HWND tree = Tree(frame);
  PrepareRecordTree(tree);
  Refill(frame);
  EnableWindow(GetDlgItem(frame, IDC_TROVIX_NEXT), TRUE);
  SetFocus(tree);
}

// The build reads the project this page writes: one that was not written
// would build the file as it was (or the template), without the author's
// changes. So the page stays, its lists as they are, until it is written.
// Lists without global properties (no project and no readable template)
// are nothing modbase writes; the build then names the template.
void OnNext(HWND frame) {
  const char* project = State().projectPath;
  // A project file made since the page opened (by another wizard on the
  // same document, or copied there) holds settings the page never read:
  // it is not written over. Coming to the page again reads it.
  if (g_fromTemplate && tsl::PathExists(project)) {
    TrovixBox(frame, IDS_TROVIX_PROJECT_APPEARED, MB_OK | MB_ICONERROR, project);
    SetFocus(Tree(frame));
    return;
  }
  // Likewise a project the page read that was changed or replaced since:
  // its settings now are not the ones the page shows.
  if (!g_projectKept && g_projectAsRead.OtherFileAt(project)) {
    TrovixBox(frame, IDS_TROVIX_PROJECT_CHANGED, MB_OK | MB_ICONERROR, project);
    SetFocus(Tree(frame));
    return;
  }
  if (!g_projectKept && FirstOfType(g_globals, REC_GLOBAL_PROPERTIES)) {
    std::string reason;
    const bool written =
        WithPageLists([&](CallbackTable& table) { return WriteProjectTellingWhy(table, project, &reason); });
    if (!written) {
      TrovixBox(frame, IDS_TROVIX_PROJECT_NOT_WRITTEN, MB_OK | MB_ICONERROR, project, reason.c_str());
      SetFocus(Tree(frame));
      return;
    }
  }
  ShowTrovixPage(frame, IDD_TROVIX_OPTIONS);
}

RecordNode* CreateWithPageLists(int16_t type, WPARAM wParam, RecordNode* parent) {
  return WithPageLists([&](CallbackTable& table) { return CreateProjectRecord(table, type, wParam, parent); });
}

// The footer procs of the loaded modules, in module order.
std::vector<ModuleEntry*> FooterProcs() {
  std::vector<ModuleEntry*> procs;
  for (ModuleEntry* entry = State().table.ModuleList; entry; entry = entry->next) {
    if (entry->kind == 2) procs.push_back(entry);
  }
  return procs;
}

HMENU FooterMenu(RecordNode* record) {
  HMENU menu = CreatePopupMenu();
  const std::string format = LoadText(IDS_TROVIX_NEW_FOOTER);
  int k = 0;
  for (ModuleEntry* entry : FooterProcs()) {
    char name[128] = "";
    entry->proc(0, EXTM_GETNAME, sizeof(name), reinterpret_cast<LPARAM>(name));
    char text[192];
    snprintf(text, sizeof(text), format.c_str(), name);
    tsl::AppendMenuText(menu, 0, IDM_TROVIX_FOOTER + k++, text);
  }
  if (record->type == REC_HEADFOOT) {
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    tsl::AppendMenuText(menu, 0, IDM_TROVIX_DELETE, LoadText(IDS_TROVIX_DELETE).c_str());
    tsl::AppendMenuText(menu, 0, IDM_TROVIX_PROPERTIES, LoadText(IDS_TROVIX_PROPERTIES_ITEM).c_str());
  }
  return menu;
}

// The menu of the record's type; *owner is what to destroy afterwards.
HMENU MenuOf(RecordNode* record, HMENU* owner) {
  *owner = nullptr;
  switch (record->type) {
    case REC_HEADERS:
    case REC_FOOTERS:
    case REC_HEADFOOT:
      *owner = FooterMenu(record);
      return *owner;
    default:
      break;
  }
  int popup = 4;
  if (record->type == REC_SCRIPTS) popup = 5;
  else if (record->type == REC_SCRIPT_FILE || record->type == REC_SCRIPT_INLINE) popup = 6;
  else if (record->type == REC_RELATED_HEAD_STYLE || record->type == REC_RELATED_BODY_STYLE ||
           record->type == REC_FRAMETARGET || record->type == REC_HHTARGET || record->type == kOtherEngineTarget)
    popup = 7;
  else if ((record->flags & RECORD_FIXED) && (record->flags & RECORD_CONTAINER))
    popup = 3;
  *owner = LoadMenuA(Instance(), MAKEINTRESOURCEA(IDM_TROVIX));
  return *owner ? GetSubMenu(*owner, popup) : nullptr;
}

RecordNode* RunCommand(HWND frame, HWND tree, RecordNode* record, int command) {
  TrovixState& state = State();
  switch (command) {
    case IDM_TROVIX_NEW: {
      const int16_t child = NewChildTypeOf(record->type);
      if (child) return CreateWithPageLists(child, 0, record);
      return CreateWithPageLists(record->type, 0, record->parent);
    }
    case IDM_TROVIX_DELETE:
      SetRecordDeleteQuestion(ConfirmRemoveItem);
      WithPageLists([&](CallbackTable&) { return DeleteRecordFromTree(tree, &g_globals, record); });
      return nullptr;
    case IDM_TROVIX_UP:
    case IDM_TROVIX_DOWN: {
      RecordNode** list = record->parent ? &record->parent->child : &g_globals;
      const int moved = command == IDM_TROVIX_UP ? MoveTreeEntryUp(list, record) : MoveTreeEntryDown(list, record);
      if (moved) {
        state.modified = true;
        Refill(frame);
        SelectRecordInTree(tree, record);
      }
      return nullptr;
    }
    case IDM_TROVIX_SCRIPTFILE:
      return CreateWithPageLists(REC_SCRIPT_FILE, 0, record);
    case IDM_TROVIX_JAVASCRIPT:
      return CreateWithPageLists(REC_SCRIPT_INLINE, 0, record);
    case IDM_TROVIX_VBSCRIPT:
      return CreateWithPageLists(REC_SCRIPT_INLINE, 1, record);
    case IDM_TROVIX_PROPERTIES:
      ShowTrovixProperties(record, nullptr);
      if (record->parent && (record->parent->flags & RECORD_CHILDRENMOVEALONE)) Refill(frame);
      return nullptr;
    case IDM_TROVIX_RECORDHELP:
      OpenHelpOrSayWhy(frame, Instance(), state.helpFile, state.noHelpFile.c_str(), kHtmlHelpContext,
                       static_cast<DWORD_PTR>(record->order));
      return nullptr;
    default:
      if (command >= IDM_TROVIX_FOOTER) {
        const std::vector<ModuleEntry*> procs = FooterProcs();
        const size_t k = static_cast<size_t>(command - IDM_TROVIX_FOOTER);
        if (k < procs.size()) return CreateWithPageLists(REC_HEADFOOT, reinterpret_cast<WPARAM>(procs[k]), record);
      }
      return nullptr;
  }
}

}  // namespace

int16_t NewChildTypeOf(int16_t containerType) {
  for (const NewChildRow& row : kNewChildren) {
    if (row.container == containerType) return row.child;
  }
  return 0;
}

void DoPropertiesCommand(HWND page, HWND tree, RecordNode* record, int command, int x, int y) {
  if (!record) return;
  if (command == 0 || command == IDM_TROVIX_NEW) {
    HMENU owner = nullptr;
    HMENU menu = MenuOf(record, &owner);
    const tsl::MenuHandle loaded(owner);
    if (menu && (record->flags & RECORD_FIXED)) DeleteMenu(menu, IDM_TROVIX_DELETE, MF_BYCOMMAND);
    if (menu && command == IDM_TROVIX_NEW) {
      command = static_cast<int>(GetMenuItemID(menu, 0));
    } else if (menu) {
      command = static_cast<int>(
          TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, x, y, 0, page, nullptr));
    }
  }
  RecordNode* made = command > 0 ? RunCommand(page, tree, record, command) : nullptr;
  if (made) {
    State().modified = true;
    Refill(page);
    SelectRecordInTree(tree, made);
    ShowTrovixProperties(made, nullptr);
    Refill(page);
  }
  SetFocus(tree);
  PostMessageA(page, PAGEM_UPDATECONTROLS, 0, 0);
}

INT_PTR CALLBACK GlobalPropertiesPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit(frame);
      return TRUE;
    case WM_DESTROY:
      FreePageLists();
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          PostNextWhenEnabled(frame);
          return TRUE;
        case IDC_TROVIX_NEXT:
          OnNext(frame);
          return TRUE;
        case IDM_TROVIX_NEW:
        case IDM_TROVIX_DELETE:
        case IDM_TROVIX_UP:
        case IDM_TROVIX_DOWN:
        case IDM_TROVIX_PROPERTIES: {
          const DWORD cursor = GetMessagePos();
          PostMessageA(frame, RECM_CONTEXTMENU, LOWORD(wParam), static_cast<LPARAM>(cursor));
          return TRUE;
        }
        default:
          break;
      }
      break;
    case RECM_CONTEXTMENU:
      if (wParam == static_cast<WPARAM>(-1)) return FALSE;
      DoPropertiesCommand(frame, Tree(frame), GetSelectedRecord(Tree(frame)),
                          static_cast<int>(TrovixTreeCommand(wParam)), static_cast<short>(LOWORD(lParam)),
                          static_cast<short>(HIWORD(lParam)));
      return TRUE;
    default:
      break;
  }
  LRESULT result = 0;
  if (TrovixTreeHandler(frame, message, wParam, lParam, Tree(frame), &g_globals, &result)) return result;
  return FALSE;
}

}  // namespace trovix
