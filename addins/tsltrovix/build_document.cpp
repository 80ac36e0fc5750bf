#include "addins/tsltrovix/build_document.h"

#include <string>

#include "addins/tsltrovix/build_page.h"
#include "addins/tsltrovix/document_paths.h"
#include "addins/tsltrovix/options_page.h"
#include "addins/tsltrovix/style_map.h"
#include "addins/tsltrovix/trovix_resource.h"
#include "addins/tsltrovix/trovix_session.h"
#include "common/files/file_as_read.h"
#include "common/files/utf8_files.h"
#include "interfaces/record_flags.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/first_error_report.h"
#include "winlib/report_line.h"

namespace trovix {

namespace {

void Log(UINT id, const char* argument, const char* reason = "") {
  BuildLogMessage(REPORT_ERROR, Instance(), MAKEINTRESOURCEA(id), argument ? argument : "", reason);
}

void EmptyLists(CallbackTable& table) {
  table.DeleteAllFromLinkedList(&table.TocLayoutList);
  table.DeleteAllFromLinkedList(&table.GlobalSettingsList);
}

bool ReadProject(const char* path) {
  ModuleEntry* base = BaseModule();
  return base && path && *path && base->proc(0, EXTM_READPROJECT, 0, reinterpret_cast<LPARAM>(path)) != 0;
}

}  // namespace

const char* LayoutTemplateOf(const CatalogueTree* settings) {
  const RecordNode* layout = settings ? settings->lists[CATALOGUE_LAYOUTS] : nullptr;
  return layout ? RecordData<CatalogueItemData>(layout)->href : "";
}

void FillMissingBuildOptions(CatalogueTree* settings, const char* documentPath) {
  if (!settings) return;
  if (!settings->htmldir[0]) {
    const std::string folder = WithExtension(documentPath ? documentPath : "", "");
    lstrcpynA(settings->htmldir, folder.c_str(), sizeof(settings->htmldir));
  }
  if (!settings->htmlname[0]) lstrcpyA(settings->htmlname, "default");
  if (!settings->htmlext[0]) lstrcpyA(settings->htmlext, ".htm");
}

uint32_t ProjectFlagsWithOptions(uint32_t projectFlags, uint32_t settingsFlags) {
  return (projectFlags & ~TROVIX_BUILD_OPTIONS) | (settingsFlags & TROVIX_BUILD_OPTIONS);
}

void TakeTemplateEngine(const char* layoutTemplate) {
  CallbackTable& table = State().table;
  RecordNode* global = FirstOfType(table.GlobalSettingsList, REC_GLOBAL_PROPERTIES);
  if (!global) return;
  RecordNode* toc = table.TocLayoutList;
  RecordNode* settingsList = table.GlobalSettingsList;
  table.TocLayoutList = nullptr;
  table.GlobalSettingsList = nullptr;
  if (ReadProject(layoutTemplate)) {
    if (RecordNode* templateGlobal = FirstOfType(table.GlobalSettingsList, REC_GLOBAL_PROPERTIES)) {
      auto* own = RecordData<GlobalPropertiesData>(global);
      auto* given = RecordData<GlobalPropertiesData>(templateGlobal);
      table.DeleteAllFromLinkedList(&own->engineSettings);
      own->engineSettings = given->engineSettings;
      given->engineSettings = nullptr;
      own->module = given->module;
      own->item = given->item;
    }
  }
  EmptyLists(table);
  table.TocLayoutList = toc;
  table.GlobalSettingsList = settingsList;
}

int BuildTrovixDocument(const char* projectPath, CatalogueTree* settings) {
  TrovixState& state = State();
  CallbackTable& table = state.table;
  EmptyLists(table);
  ModuleEntry* base = BaseModule();
  const std::string htmlPath = WithExtension(projectPath, ".htm");
  const char* layoutTemplate = LayoutTemplateOf(settings);
  std::string readFrom = projectPath;
  // Taken before the read: a file changed or replaced while the build runs
  // (by another wizard on the same document, or a copy from elsewhere)
  // shows as another file when the build comes to write it.
  const tsl::FileAsRead asRead = tsl::FileAsRead::Of(projectPath);
  if (!ReadProject(projectPath)) {
    if (tsl::PathExists(projectPath)) {
      // Not the first build: the file is damaged, cut short, newer or held
      // (the reader has said which). The template's project would be saved
      // over it, so nothing is built and it keeps its bytes.
      Log(IDS_TROVIX_PROJECT_NOT_READ, projectPath);
      EmptyLists(table);
      return 0;
    }
    // The first build: the project starts as the layout template.
    if (!ReadProject(layoutTemplate)) {
      Log(IDS_TROVIX_CANT_READ_LAYOUT, layoutTemplate);
      EmptyLists(table);
      return 0;
    }
    readFrom = layoutTemplate;
  } else {
    // The engine and window layout always come from the current template.
    TakeTemplateEngine(layoutTemplate);
  }
  if (!MergeStyleMap(table, htmlPath.c_str(), settings)) {
    Log(IDS_TROVIX_NO_HTM_HANDLER, nullptr);
    EmptyLists(table);
    return 0;
  }
  int result = 0;
  RecordNode* global = FirstOfType(table.GlobalSettingsList, REC_GLOBAL_PROPERTIES);
  if (!global) {
    Log(IDS_TROVIX_NO_ENGINE, readFrom.c_str());
  } else {
    auto* options = RecordData<GlobalPropertiesData>(global);
    lstrcpynA(options->src, settings->htmldir, sizeof(options->src));
    lstrcpynA(options->name, settings->htmlname, sizeof(options->name));
    lstrcpynA(options->ext, settings->htmlext, sizeof(options->ext));
    options->size = settings->max;
    options->attr = ProjectFlagsWithOptions(options->attr, settings->flags);
    options->coding = settings->coding;
    RecordNode* links = table.FindProperty(global, REC_LINKS);
    if (settings->inc[0] && tsl::PathExists(settings->inc) && links) {
      lstrcpynA(RecordData<LinksData>(links)->inc, settings->inc, sizeof(LinksData::inc));
    }
    ModuleEntry* engine = table.GetModulePntr(options->module, options->item);
    if (!engine) {
      Log(IDS_TROVIX_ENGINE_MISSING, readFrom.c_str());
    } else {
      char exefile[MAX_PATH] = "";
      engine->proc(0, EXTM_GETOUTPUTFILE, reinterpret_cast<WPARAM>(projectPath), reinterpret_cast<LPARAM>(exefile));
      lstrcpynA(settings->exefile, exefile, sizeof(settings->exefile));
      // The build reads the project from its file: one that was not
      // written would be built as it stood before, without these settings,
      // while the author takes the file for holding them.
      // What stands there now was never read: writing would throw away
      // what another put there. It stays, and the next build reads it.
      std::string reason;
      if (asRead.OtherFileAt(projectPath)) {
        Log(IDS_TROVIX_BUILD_PROJECT_CHANGED, projectPath);
      } else if (!WriteProjectTellingWhy(table, projectPath, &reason)) {
        Log(IDS_TROVIX_CANT_WRITE_PROJECT, projectPath, reason.c_str());
      } else {
        base->proc(0, EXTM_BUILD, 0, reinterpret_cast<LPARAM>(projectPath));
        result = BuildLogMessage(0, nullptr, nullptr) ? 0 : 1;
      }
    }
    table.DeleteAllFromLinkedList(&options->engineSettings);
  }
  EmptyLists(table);
  return result;
}

}  // namespace trovix
