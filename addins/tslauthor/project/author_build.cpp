#include "addins/tslauthor/project/author_build.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/project/modbase_host.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "common/settings/program_folder.h"
#include "common/settings/modbase_binding.h"
#include "common/settings/runtime_files.h"
#include "common/text/text_compare.h"
#include "common/files/file_as_read.h"
#include "common/files/utf8_files.h"
#include "interfaces/record_flags.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/first_error_report.h"
#include "winlib/report_line.h"

namespace author {

namespace {

RecordNode* Create(CallbackTable& table, int16_t type, WPARAM wParam, RecordNode* parent) {
  RecordHandler* handler = table.GetRecordHandlerPntr(type);
  if (!handler) return nullptr;
  return reinterpret_cast<RecordNode*>(
      SendRecordMessage(handler, nullptr, RECM_CREATE, wParam, reinterpret_cast<LPARAM>(parent)));
}

RecordNode* FirstOfType(RecordNode* first, int16_t type) {
  for (RecordNode* record = first; record; record = record->next) {
    if (record->type == type) return record;
  }
  return nullptr;
}

RecordNode* PropertyOf(RecordNode* owner, int16_t type) {
  for (RecordNode* property = owner ? owner->properties : nullptr; property; property = property->properties) {
    if (property->type == type) return property;
  }
  return nullptr;
}

// The child of the global record (its folder) of the type.
RecordNode* FolderOfGlobal(RecordNode* global, int16_t type) {
  for (RecordNode* child = global ? global->child : nullptr; child; child = child->next) {
    if (child->type == type) return child;
  }
  return nullptr;
}

void AddDocumentInput(CallbackTable& table, CatalogueTree* catalogue, RecordNode* layout, RecordNode* document,
                      ModuleEntry* input) {
  RecordNode* item = Create(table, REC_TOC_ITEM, 1, layout);
  if (!item) return;
  auto* data = RecordData<TocItemData>(item);
  const std::string path(FieldText(ItemOf(document)->href));
  const std::string page = FolderOf(path) + "\\" + BaseNameOf(path) + ".htm";
  lstrcpynA(data->src, page.c_str(), sizeof(data->src));
  data->module = input->moduleNumber;
  data->item = input->procId;
  lstrcpynA(data->title, ItemOf(document)->name, sizeof(data->title));
  RecordNode* topic = Create(table, REC_TOPIC, 1, item);
  if (!topic) return;
  // A scratch record per style of the layout: the type's handler makes the
  // mapping from it under the topic.
  for (RecordNode* top = catalogue->lists[CATALOGUE_STYLES]; top; top = top->next) {
    for (RecordNode* group = top->child; group; group = group->next) {
      if (group->type != REC_CATALOGUE_ITEM || ItemOf(group)->level == 0) continue;
      for (RecordNode* style = group->child; style; style = style->next) {
        if (style->type != REC_CATALOGUE_STYLE) continue;
        struct {
          RecordNode header;
          ClassData data;
        } scratch = {};
        scratch.header.type = REC_CLASS;
        scratch.header.order = ItemOf(group)->level;
        lstrcpynA(scratch.data.wordStyle, RecordData<CatalogueStyleData>(style)->name, sizeof(scratch.data.wordStyle));
        MapWordStyleToElement(scratch.data.wordStyle, scratch.data.tag, sizeof(scratch.data.tag),
                              scratch.data.className, sizeof(scratch.data.className));
        Create(table, REC_CLASS, reinterpret_cast<WPARAM>(&scratch.header), topic);
      }
    }
  }
}

void Log(UINT id, const char* argument = nullptr, const char* reason = "") {
  BuildLogMessage(REPORT_ERROR, Instance(), MAKEINTRESOURCEA(id), argument ? argument : "", reason);
}

// The build proper, once modbase is bound and its modules are loaded.
int BuildWithModbase(CallbackTable& table, CatalogueTree* catalogue, RecordNode* project, const char* projectFile) {
  ModuleEntry* base = table.GetModulePntr(MODULE_MODBASE, 1);
  ModuleEntry* input = nullptr;
  for (ModuleEntry* entry = table.ModuleList; entry && !input; entry = entry->next) {
    if (entry->kind == PROC_KIND_INPUT && entry->proc(0, EXTM_ACCEPTSITEM, 0, reinterpret_cast<LPARAM>(".htm"))) {
      input = entry;
    }
  }
  // Without a reader of the saved pages there is nothing to build from.
  if (!base || !input) {
    Log(IDS_AUTHOR_NO_HTM_HANDLER);
    return 0;
  }
  std::string readFrom = projectFile;
  // Taken before the read: a file changed or replaced while the build runs
  // (by another build of the same project, or a copy from elsewhere) shows
  // as another file when the build comes to write it.
  const tsl::FileAsRead asRead = tsl::FileAsRead::Of(projectFile);
  const bool read = base->proc(0, EXTM_READPROJECT, 0, reinterpret_cast<LPARAM>(projectFile)) != 0;
  if (!read && tsl::PathExists(projectFile)) {
    // Not a first build: the file is damaged, cut short, newer or held
    // (the reader has said which). A project made from the window layout
    // would be saved over it, so nothing is built and it keeps its bytes.
    Log(IDS_AUTHOR_PROJECT_NOT_READ, projectFile);
    return 0;
  }
  if (read) {
    RecordNode* layout = FirstOfType(table.TocLayoutList, REC_TABLE_OF_CONTENTS);
    if (layout) table.DeleteAllFromLinkedList(&layout->child);
    if (!layout) layout = Create(table, REC_TABLE_OF_CONTENTS, 0, nullptr);
    for (RecordNode* document = project->child; document; document = document->next) {
      AddDocumentInput(table, catalogue, layout, document, input);
    }
  } else {
    RecordNode* windowLayout = catalogue->lists[CATALOGUE_LAYOUTS];
    if (!windowLayout) {
      Log(IDS_AUTHOR_NO_LAYOUT);
      return 0;
    }
    readFrom = ItemOf(windowLayout)->href;
    if (!base->proc(0, EXTM_READPROJECT, 0, reinterpret_cast<LPARAM>(readFrom.c_str()))) {
      Log(IDS_AUTHOR_CANT_READ_LAYOUT, readFrom.c_str());
      return 0;
    }
    RecordNode* layout = FirstOfType(table.TocLayoutList, REC_TABLE_OF_CONTENTS);
    if (!layout) layout = Create(table, REC_TABLE_OF_CONTENTS, 0, nullptr);
    for (RecordNode* document = project->child; document; document = document->next) {
      AddDocumentInput(table, catalogue, layout, document, input);
    }
  }
  RecordNode* global = FirstOfType(table.GlobalSettingsList, REC_GLOBAL_PROPERTIES);
  if (!global) {
    Log(IDS_AUTHOR_NO_ENGINE, readFrom.c_str());
    return 0;
  }
  auto* options = RecordData<GlobalPropertiesData>(global);
  if (!catalogue->htmldir[0]) {
    const std::string output = std::string(catalogue->directory) + "\\Output files";
    lstrcpynA(catalogue->htmldir, output.c_str(), sizeof(catalogue->htmldir));
  }
  if (!catalogue->htmlname[0]) lstrcpyA(catalogue->htmlname, "default");
  if (!catalogue->htmlext[0]) lstrcpyA(catalogue->htmlext, ".htm");
  lstrcpynA(options->src, catalogue->htmldir, sizeof(options->src));
  lstrcpynA(options->name, catalogue->htmlname, sizeof(options->name));
  lstrcpynA(options->ext, catalogue->htmlext, sizeof(options->ext));
  options->attr = catalogue->flags | (options->attr & ~GLOBAL_KEEP_TEMPORARY_FILES);

  RecordNode* links = PropertyOf(global, REC_LINKS);
  const std::string stem = FolderOf(projectFile) + "\\" + BaseNameOf(projectFile);
  if (links) {
    for (const char* extension : {".h", ".bas", ".pas"}) {
      if (FileExists(stem + extension)) {
        lstrcpynA(RecordData<LinksData>(links)->inc, (stem + extension).c_str(), sizeof(LinksData::inc));
        break;
      }
    }
  }
  RecordNode* metaFolder = FolderOfGlobal(global, REC_META_TAGS);
  for (RecordNode* property = catalogue->lists[CATALOGUE_PROPERTIES]; property; property = property->next) {
    if (property->type != REC_CATALOGUE_ITEM) continue;
    const char* name = ItemOf(property)->name;
    if (links && EqualNoCase(name, "TitleMask")) {
      lstrcpynA(RecordData<LinksData>(links)->mask, ItemOf(property)->href, sizeof(LinksData::mask));
    }
    if (!(property->flags & ITEM_META_PROPERTY) || !metaFolder) continue;
    bool exists = false;
    for (RecordNode* meta = metaFolder->child; meta && !exists; meta = meta->next) {
      exists = meta->type == REC_META && EqualNoCase(RecordData<MetaData>(meta)->name, name);
    }
    if (exists) continue;
    if (RecordNode* meta = Create(table, REC_META, 0, metaFolder)) {
      lstrcpynA(RecordData<MetaData>(meta)->name, name, sizeof(MetaData::name));
      lstrcpynA(RecordData<MetaData>(meta)->content, ItemOf(property)->href, sizeof(MetaData::content));
    }
  }
  RecordNode* filesFolder = FolderOfGlobal(global, REC_BAGGAGE_FILES);
  const tsl::ProgramFolderAnswer program = tsl::ProgramFolder();
  // Said, and the build goes on: only the blocks' pictures are missing.
  if (filesFolder && !program.found())
    BuildLogMessage(REPORT_WARNING, Instance(), MAKEINTRESOURCEA(IDS_AUTHOR_NO_BLOCK_PICTURES),
                    program.Problem(tsl::runtime::kBlockExpanded).c_str(), "");
  for (const char* picture : {tsl::runtime::kBlockExpanded, tsl::runtime::kBlockCollapsed}) {
    if (!filesFolder || !program.found()) break;
    const std::string path = program.File(picture);
    bool exists = false;
    for (RecordNode* file = filesFolder->child; file && !exists; file = file->next) {
      exists = file->type == REC_BAGGAGE_FILE && EqualNoCase(RecordData<BaggageFileData>(file)->src, path);
    }
    if (exists) continue;
    if (RecordNode* file = Create(table, REC_BAGGAGE_FILE, 0, filesFolder)) {
      lstrcpynA(RecordData<BaggageFileData>(file)->src, path.c_str(), sizeof(BaggageFileData::src));
      lstrcpyA(RecordData<BaggageFileData>(file)->dst, "Images");
    }
  }
  ModuleEntry* engine = table.GetModulePntr(options->module, options->item);
  if (!engine) {
    Log(IDS_AUTHOR_ENGINE_MISSING, readFrom.c_str());
    table.DeleteAllFromLinkedList(&options->engineSettings);
    return 0;
  }
  char exefile[MAX_PATH] = "";
  engine->proc(0, EXTM_GETOUTPUTFILE, reinterpret_cast<WPARAM>(projectFile), reinterpret_cast<LPARAM>(exefile));
  lstrcpynA(catalogue->exefile, exefile, sizeof(catalogue->exefile));
  // The build reads the project from its file: one that was not written
  // would be built as it stood before, without the documents and settings
  // of the catalogue, while the author takes the file for holding them.
  // What stands there now was never read: writing would throw away what
  // another put there, and the build would not be of the file the author
  // sees. It stays, and the next build reads it.
  if (asRead.OtherFileAt(projectFile)) {
    Log(IDS_AUTHOR_PROJECT_CHANGED, projectFile);
    table.DeleteAllFromLinkedList(&options->engineSettings);
    return 0;
  }
  std::string reason;
  if (!WriteProjectTellingWhy(table, projectFile, &reason)) {
    Log(IDS_AUTHOR_CANT_WRITE_PROJECT, projectFile, reason.c_str());
    table.DeleteAllFromLinkedList(&options->engineSettings);
    return 0;
  }
  base->proc(0, EXTM_BUILD, 0, reinterpret_cast<LPARAM>(projectFile));
  table.DeleteAllFromLinkedList(&options->engineSettings);
  return BuildLogMessage(0, nullptr, nullptr) ? 0 : 1;
}

}  // namespace

int BuildAuthorProject(AuthorState&, RecordNode* project, const char* projectFile) {
  if (!IsLoaded(project)) return 0;
  BuildLog& log = TheBuildLog();
  log.information = log.warnings = log.errors = log.failed = 0;
  CatalogueTree* catalogue = EntryOf(project)->catalogue;
  // Other add-ins in this Word may have bound modbase for longer (TslZep
  // for the whole session): TslAuthor binds its own table for the build
  // and hands modbase and the plug-ins back to that host when done.
  CallbackTable& table = AuthorTable();
  table = {};
  HMODULE modbase = nullptr;
  const tsl::ModbaseBinding bound = tsl::BindModbase(Instance(), &table, &modbase);
  if (bound != tsl::ModbaseBinding::kBound) {
    const std::string problem =
        bound == tsl::ModbaseBinding::kNotFound ? tsl::ModbaseFolderProblem(Instance()) : std::string();
    if (!problem.empty())
      BuildLogMessage(REPORT_ERROR, nullptr, "%s", problem.c_str());
    else
      Log(bound == tsl::ModbaseBinding::kNotFound ? IDS_AUTHOR_NO_MODBASE : IDS_AUTHOR_WRONG_MODBASE);
    return 0;
  }
  FillHostSlots(table);
  table.TocLayoutList = nullptr;
  table.GlobalSettingsList = nullptr;
  table.LoadExternalModules();
  table.DeleteAllFromLinkedList(&table.TocLayoutList);
  table.DeleteAllFromLinkedList(&table.GlobalSettingsList);
  const int result = BuildWithModbase(table, catalogue, project, projectFile);
  tsl::TakeModbaseBack(modbase, &table, Instance());
  table.DeleteAllFromLinkedList(&table.TocLayoutList);
  table.DeleteAllFromLinkedList(&table.GlobalSettingsList);
  table.UnregisterAllRecordHandlers();
  table.UnloadExternalModules();
  tsl::LeaveModbase(modbase, &table);
  // The library stays loaded: plug-ins it loaded may have left timers or
  // windows of this thread behind until Word ends.
  return result;
}

}  // namespace author
