// The frame of every kit project: the project record with its id counters
// and document template, the folders, the output settings with one window
// layout per installed engine, and the global page properties.
#include <cstring>
#include <iterator>

#include "kit/records/kit_handlers.h"
#include "winlib/check_visitors.h"
#include "winlib/record_tree.h"
#include "kit/kit_internal.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/kyt/kyt_document_phase.h"

namespace kit {

namespace {

// Builds the fixed skeleton of a project tree and fills its gaps. Creating the project record
// creates its folders through CreateRecord, and folders with fixed children create those in turn.
// The same tables drive RECM_CREATE and RECM_VERIFY, so a type added to one of them reaches new
// and existing projects alike. Engine settings hang below the compilers folder, each tied to its
// engine by module and item number and looked up again through g_table when needed.
// CreateNewProject runs the whole sequence after freeing the old project.
constexpr char kDefaultTemplate[] = "zep.dot";

// The project's children, in the order a new project gets them.
const int16_t kProjectFolders[] = {REC_ZEP_DOCUMENTS, REC_ZEP_TOPICS, REC_ZEP_STYLES, REC_ZEP_INDEXES,
                                   REC_ZEP_COMPILERS, REC_ZEP_GLOBALPROPERTIES, REC_ZEP_OTHERFILES, REC_ZEP_LINKS,
                                   REC_ZEP_PICTURES, REC_ZEP_BUTTONS, REC_ZEP_TABBARS, REC_ZEP_COLUMNS, REC_ZEP_ADDONS};

// The fixed children of plain folders.
struct FolderChildren {
  int16_t folder;
  // Unused slots hold 0. The loops skip a 0 instead of stopping at it, because a full row such as
  // the one for REC_ZEP_TOPICS has no end mark.
  int16_t children[5];
};
const FolderChildren kFolderChildren[] = {
    {REC_ZEP_TOPICS,
     {REC_ZEP_INCONTENTS, REC_ZEP_NOTINCONTENTS, REC_ZEP_AUTOLINK, REC_ZEP_RICHTEXT, REC_ZEP_TEXTONLY}},
    {REC_ZEP_INDEXES, {REC_ZEP_STANDARDINDEXES, REC_ZEP_ASSOCINDEXES, REC_ZEP_HELPINDEXES, 0, 0}},
    {REC_ZEP_OTHERFILES, {REC_ZEP_MASTERSLAVE, REC_ZEP_HEADERFILES, REC_ZEP_SHIPPINGFILES, REC_STYLESHEET_FILES, 0}},
};

// Null means that the folder has no fixed children, which callers take as nothing to create or
// check.
const FolderChildren* ChildrenOf(int type) {
  for (const FolderChildren& row : kFolderChildren) {
    if (row.folder == type) return &row;
  }
  return nullptr;
}

const int16_t kGlobalFolders[] = {REC_HEADERS, REC_FOOTERS, REC_META_TAGS, REC_SCRIPTS,
                                  REC_HTML_TAGS};

// For record messages the window parameter carries a record pointer, not a window handle.
RecordNode* RecordOf(HWND context) { return reinterpret_cast<RecordNode*>(context); }

// The engine's answer to a module message, 0 when the engine is not installed.
LRESULT AskEngine(int module, int item, UINT message, WPARAM p1 = 0, LPARAM p2 = 0) {
  ModuleEntry* entry = g_table.GetModulePntr ? g_table.GetModulePntr(module, item) : nullptr;
  // The kind is checked so that a module of another sort never gets an engine message. An engine
  // may itself answer 0, so a caller that must tell the two cases apart asks EngineInstalled
  // first.
  if (!entry || !entry->proc || entry->kind != PROC_KIND_ENGINE) return 0;
  return entry->proc(0, message, p1, p2);
}

bool EngineInstalled(int module, int item) {
  ModuleEntry* entry = g_table.GetModulePntr ? g_table.GetModulePntr(module, item) : nullptr;
  // These are the same conditions as in AskEngine, so true means that a message would reach the
  // engine.
  return entry && entry->kind == PROC_KIND_ENGINE && entry->proc;
}

RecordNode* CompilerChildFor(RecordNode* compilers, const ModuleEntry* entry) {
  for (RecordNode* child = compilers->child; child; child = child->next) {
    const auto* data = RecordData<ZepCompilerData>(child);
    // Both numbers must match: entries of one module differ only by their item.
    if (child->type == REC_ZEP_COMPILER && data->module == entry->moduleNumber &&
        data->item == entry->procId)
      return child;
  }
  return nullptr;
}

}  // namespace

// ---- zepproject ----

INT_PTR CALLBACK DoZepProjectMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  const KitType& type = *FindKitType(REC_ZEP_PROJECT);
  switch (message) {
    case RECM_CREATE: {
      // Here lParam is the address of a list head, not a parent record as in the folder handlers.
      auto** head = reinterpret_cast<RecordNode**>(lParam);
      RecordNode* project = NewKitRecord(kit, REC_ZEP_PROJECT);
      // Without a head the bare record is returned, with neither template nor folders.
      if (!project || !head) return reinterpret_cast<INT_PTR>(project);
      SetField(RecordData<ZepProjectData>(project)->templatePath,
               sizeof(ZepProjectData::templatePath), kDefaultTemplate);
      g_table.AppendToLinkedList(head, nullptr, project, nullptr);
      for (int16_t folder : kProjectFolders) {
        CreateRecord(folder, wParam, reinterpret_cast<LPARAM>(project));
      }
      // This has to follow the loop, since linking walks the project's children and would find
      // none before it.
      LinkProjectFolders(project);
      return reinterpret_cast<INT_PTR>(project);
    }
    case RECM_VERIFY: {
      RecordNode* project = RecordOf(context);
      for (int16_t folder : kProjectFolders) EnsureKitChild(project, folder, 0);
      auto* data = RecordData<ZepProjectData>(project);
      // Only an empty path is filled in; a template chosen earlier is kept.
      if (!data->templatePath[0]) SetField(data->templatePath, sizeof(data->templatePath), kDefaultTemplate);
      return 1;
    }
    case RECM_GETLABEL:
      return 0;  // the project has no label of its own
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

// ---- Plain folders ----

INT_PTR HandleFolderRecord(KitContext& kit, const KitType& type, HWND context, UINT message, WPARAM wParam,
                           LPARAM lParam) {
  // One handler serves several folder types: the type passed in decides which record is made and
  // which row of children applies.
  switch (message) {
    case RECM_CREATE: {
      RecordNode* folder = NewKitRecord(kit, type.type);
      AppendChild(reinterpret_cast<RecordNode*>(lParam), folder);
      if (const FolderChildren* row = ChildrenOf(type.type)) {
        for (int16_t child : row->children) {
          if (child) CreateRecord(child, 0, reinterpret_cast<LPARAM>(folder));
        }
      }
      return reinterpret_cast<INT_PTR>(folder);
    }
    case RECM_VERIFY:
      if (const FolderChildren* row = ChildrenOf(type.type)) {
        for (int16_t child : row->children) {
          if (child) EnsureKitChild(RecordOf(context), child, 0);
        }
      }
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

// ---- zepcompilers ----

INT_PTR CALLBACK DoZepCompilersMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return CompilersPage(context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_COMPILERS);
  switch (message) {
    case RECM_CREATE: {
      RecordNode* record = NewKitRecord(kit, REC_ZEP_COMPILERS);
      if (!record) return 0;
      auto* data = RecordData<ZepCompilersData>(record);
      data->module = MODULE_MODBASE;
      data->item = 7;
      data->size = 128;
      SetField(data->name, sizeof(data->name), "default");
      SetField(data->ext, sizeof(data->ext), ".htm");
      AppendChild(reinterpret_cast<RecordNode*>(lParam), record);
      ForEachEngine([&](ModuleEntry* entry) {
        // The engine's table entry travels in wParam, from which the new settings record takes its
        // module and item numbers.
        CreateRecord(REC_ZEP_COMPILER, reinterpret_cast<WPARAM>(entry),
                     reinterpret_cast<LPARAM>(record));
      });
      return reinterpret_cast<INT_PTR>(record);
    }
    case RECM_VERIFY: {
      RecordNode* record = RecordOf(context);
      ForEachEngine([&](ModuleEntry* entry) {
        // Only engines without a settings record get one. If the project holds records for engines
        // A and B while A and C are installed, A is found, C is added and B stays, hidden when it
        // was read.
        if (!CompilerChildFor(record, entry)) {
          CreateRecord(REC_ZEP_COMPILER, reinterpret_cast<WPARAM>(entry),
                       reinterpret_cast<LPARAM>(record));
        }
      });
      return 1;
    }
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

// ---- zepcompiler ----

INT_PTR CALLBACK DoZepCompilerMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsLayoutPageMessage(message)) return CompilerLayoutPage(kit, context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_COMPILER);
  switch (message) {
    case RECM_CREATE: {
      auto* entry = reinterpret_cast<ModuleEntry*>(wParam);
      RecordNode* record = NewKitRecord(kit, REC_ZEP_COMPILER);
      // With no entry there is no engine to ask, so the record is returned without a parent or
      // settings.
      if (!record || !entry) return reinterpret_cast<INT_PTR>(record);
      auto* data = RecordData<ZepCompilerData>(record);
      // The engine is kept as two numbers because a pointer to its table entry would mean nothing
      // in a later session.
      data->module = entry->moduleNumber;
      data->item = entry->procId;
      AppendChild(reinterpret_cast<RecordNode*>(lParam), record);
      record->order = static_cast<int32_t>(entry->proc(0, EXTM_GETORDER, 0, 0));
      auto* settings = reinterpret_cast<RecordNode*>(entry->proc(0, EXTM_CREATESETTINGS, 0, 0));
      if (settings) {
        // The engine hands over a whole sibling list. It is hooked in directly, not through
        // AppendChild, so each sibling needs its parent set by hand.
        record->child = settings;
        for (RecordNode* child = settings; child; child = child->next) child->parent = record;
      }
      return reinterpret_cast<INT_PTR>(record);
    }
    case RECM_READ: {
      // The shared handler has to read the data first, as the module and item numbers tested below
      // come from it.
      auto* record = reinterpret_cast<RecordNode*>(HandleKitRecord(kit, type, context, message, wParam, lParam));
      if (!record) return 0;
      const auto* data = RecordData<ZepCompilerData>(record);
      if (EngineInstalled(data->module, data->item)) {
        // The order is asked for again on every read, so the installed engine's answer replaces
        // whatever was read.
        record->order = static_cast<int32_t>(AskEngine(data->module, data->item, EXTM_GETORDER));
      } else {
        record->flags |= RECORD_HIDDEN;  // kept, hidden and written back unchanged
      }
      return reinterpret_cast<INT_PTR>(record);
    }
    case RECM_GETLABEL: {
      auto* info = reinterpret_cast<NMTVDISPINFOA*>(lParam);  // ansi: record text request
      auto* record = reinterpret_cast<RecordNode*>(info ? info->item.lParam : 0);
      if (!record) return 0;
      const auto* data = RecordData<ZepCompilerData>(record);
      // The engine writes its name straight into the caller's buffer, with cchTextMax as the
      // limit. If it is not installed, the buffer is left as it was and the message still counts
      // as answered.
      if (EngineInstalled(data->module, data->item) && info->item.pszText) {
        AskEngine(data->module, data->item, EXTM_GETNAME, info->item.cchTextMax,
                  reinterpret_cast<LPARAM>(info->item.pszText));
      }
      return 1;
    }
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

// ---- zepglobalproperties ----

INT_PTR CALLBACK DoZepGlobalPropertiesMsgs(HWND context, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  KitContext& kit = Kit();
  const KitType& type = *FindKitType(REC_ZEP_GLOBALPROPERTIES);
  switch (message) {
    case RECM_CREATE: {
      RecordNode* record = NewKitRecord(kit, REC_ZEP_GLOBALPROPERTIES);
      AppendChild(reinterpret_cast<RecordNode*>(lParam), record);
      for (int16_t folder : kGlobalFolders) CreateRecord(folder, 0, reinterpret_cast<LPARAM>(record));
      return reinterpret_cast<INT_PTR>(record);
    }
    case RECM_VERIFY:
      for (int16_t folder : kGlobalFolders) EnsureKitChild(RecordOf(context), folder, 0);
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

// ---- Project-wide operations ----

void LinkProjectFolders(RecordNode* project) {
  if (!project || project->type != REC_ZEP_PROJECT) return;
  // A folder the project no longer holds is forgotten before the walk.
  ClearProjectFolders(project);
  // The walk starts at the first child, so the project is passed along as context and is not
  // visited itself.
  if (project->child) g_table.EnumLinkedList(project->child, LinkProjectFoldersProc, reinterpret_cast<LPARAM>(project), 0);
}

void FreeProject(KitContext& kit, RecordNode** head) {
  // A predecessor import that Word is still working through hands out the
  // open project's records: it ends with the project.
  if (head == &kit.project && *head && KytDocumentPhaseRunning(kit)) AbandonKytDocumentPhase(kit);
  if (head && g_table.DeleteAllFromLinkedList) g_table.DeleteAllFromLinkedList(head);
}

void CreateNewProject(KitContext& kit, RecordNode** head) {
  // The old project goes first because creation appends to the same list; otherwise the new
  // project would stand behind the old one.
  FreeProject(kit, head);
  CreateRecord(REC_ZEP_PROJECT, 0, reinterpret_cast<LPARAM>(head));
  // A project made in any other list leaves the state of the open one untouched.
  if (head == &kit.project) {
    kit.untitled = 1;
    kit.modified = 0;
    kit.projectPath[0] = 0;
  }
}

}  // namespace kit
