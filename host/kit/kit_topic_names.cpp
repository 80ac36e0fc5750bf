// The pages of a kit project's topics as its build names them, worked out
// without building: the kit opens a built topic's page by that name.
#include <cstring>
#include <string>

#include "common/paths/path_parts.h"
#include "host/build_driver/build_driver.h"
#include "host/engine/engine_internal.h"
#include "host/kit/kit_fields.h"
#include "host/kit/kit_project_build.h"
#include "host/modbase_internal.h"

using namespace modbase;

namespace {

// In the order a build names them, so that names made unique come out the
// same.
void NameTopics(BuildContext* context, Conversion& conversion, RecordNode* first) {
  for (RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_ZEP_TOPIC || record->type == REC_ZEP_TOPICTAB)
      SetKitTopicPage(record, KitTopicPath(context, conversion, record, false));
    NameTopics(context, conversion, record->child);
  }
}

}  // namespace

namespace modbase {

void SetKitTopicPage(RecordNode* topic, const std::string& path) {
  char* page = topic->type == REC_ZEP_TOPICTAB ? RecordData<ZepTopicTabData>(topic)->page
                                               : RecordData<ZepTopicData>(topic)->page;
  lstrcpynA(page, path.c_str(), sizeof(ZepTopicData::page));
}

void NameKitTopicFiles(RecordNode* project, const char* projectPath) {
  if (!project || project->type != REC_ZEP_PROJECT || !projectPath) return;
  const auto* kit = RecordData<ZepProjectData>(project);
  if (!kit->compilers || !kit->topics) return;
  auto* compilers = RecordData<ZepCompilersData>(kit->compilers);
  RecordNode* global = NewBuildRecord(REC_GLOBAL_PROPERTIES, sizeof(GlobalPropertiesData));
  if (!global) return;
  auto* settings = RecordData<GlobalPropertiesData>(global);
  TakeOutputSettings(settings, kit->compilers, projectPath);
  // A slave's pages lie where its build puts them: in the master's output,
  // named with the master's settings and engine.
  RecordNode* master = ReadMasterOutputSettings(project);
  if (master) TakeMasterOutputSettings(settings, master, projectPath);
  // The names a build would take; it reports those it cannot.
  CheckOutputNames(settings, false);
  ModuleEntry* engine = GetModulePntr(settings->module, settings->item);
  RecordNode* layout = nullptr;
  for (RecordNode* c = master ? master->child : nullptr; c && !layout; c = c->next) {
    const auto* data = RecordData<ZepCompilerData>(c);
    if (c->type == REC_ZEP_COMPILER && data->module == settings->module && data->item == settings->item) layout = c;
  }
  if (!layout) layout = EngineSettingsRecord(project, settings->module, settings->item);

  if (engine && engine->proc && layout) {
    ApplyKitDefaults(compilers, projectPath);
    std::string folder = settings->src;
    while (folder.size() > 1 && tsl::IsPathSeparator(folder.back())) folder.pop_back();
    lstrcpynA(settings->src, (folder + "\\").c_str(), sizeof(settings->src));
    if (layout->child) CopyLinkedList(layout->child, &settings->engineSettings, nullptr);
    OwnedBuildContext build(global, engine, projectPath);
    if (BuildContext* context = build.get()) {
      context->kitProject = project;
      context->pass = 2;
      engine->proc(0, EXTM_PREPARE, 0, reinterpret_cast<LPARAM>(context));
      SendToFooters(context, EXTM_PREPARE, 0, reinterpret_cast<LPARAM>(context));
      // The home page's name is taken first, as in a build; nothing is
      // deleted, the pages are only named.
      char home[MAX_PATH + 1];
      lstrcpynA(home, HomePageName(settings).c_str(), sizeof(home));
      context->services.CreateUniqueFilename(context, home);
      NameTopics(context, build.conversion(), kit->topics->child);
    }
  }
  if (master) DeleteAllFromLinkedList(&master);
  if (settings->engineSettings) DeleteAllFromLinkedList(&settings->engineSettings);
  DeleteAllFromLinkedList(&global);
}

}  // namespace modbase
