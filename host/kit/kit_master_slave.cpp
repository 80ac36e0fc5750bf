// Master and slave kit projects: before a kit build the projects it is
// tied to are read through the kit's own reader; a slave takes its master's
// settings and builds into a subfolder of the master's output, and the
// topics one project links in another become topic records whose links the
// engine makes relative.
#include <cstring>
#include <string>

#include "common/paths/path_parts.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "convert/build_services.h"
#include "convert/list_tables.h"
#include "convert/shared/conversion.h"
#include "convert/topics/topic_split.h"
#include "host/build_driver/build_driver.h"
#include "host/build_driver/build_resource.h"
#include "host/engine/engine_internal.h"
#include "host/kit/kit_fields.h"
#include "host/kit/kit_project_build.h"
#include "host/kit/kit_strings.h"
#include "host/modbase_internal.h"
#include "interfaces/tslzep.h"
#include "common/files/utf8_files.h"
#include "common/settings/program_folder.h"

using namespace modbase;

namespace {

// At least one character stays, so a lone separator survives, while "C:\out\" becomes "C:\out".
// Callers append a backslash and a name to the result and so avoid a doubled separator.
std::string WithoutTrailingSeparator(std::string folder) {
  while (folder.size() > 1 && tsl::IsPathSeparator(folder.back())) folder.pop_back();
  return folder;
}

// A folder of that name does not count, and an empty or missing path gives false, so callers can
// skip an absent project quietly.
bool FileExists(const std::string& path) {
  const DWORD attributes = tsl::FileAttributesOf(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The record is matched by the module and item now in the global settings, so those two must be
// final before this runs. The context gets its own copy of the child list, because the project
// given here may be a master that is freed soon after. If no record matches, the old engine
// settings stay and an error is reported.
bool TakeEngineSettings(BuildContext* context, const RecordNode* project) {
  auto* settings = RecordData<GlobalPropertiesData>(context->globalProperties);
  RecordNode* source = EngineSettingsRecord(project, settings->module, settings->item);
  if (!source) {
    Report(REPORT_ERROR, IDS_BUILD_NO_COMPILER);
    return false;
  }
  // The list from an earlier source is dropped first; otherwise the copy would be made over a
  // pointer that still holds records.
  if (settings->engineSettings) DeleteAllFromLinkedList(&settings->engineSettings);
  if (source->child) CopyLinkedList(source->child, &settings->engineSettings, nullptr);
  return true;
}

void AddSlaveEntry(BuildContext* context, const char* path) {
  RecordNode* entry = NewBuildRecord(REC_OUTPUT_FILENAME, sizeof(OutputFileEntry));
  if (!entry) return;
  lstrcpynA(RecordData<OutputFileEntry>(entry)->path, path, MAX_PATH + 1);
  AppendToLinkedList(&context->slaveProjects, nullptr, entry, nullptr);
}

// The engine is looked up at each call, so a message goes to whatever module and item the settings
// name at that moment, a master's engine included once its settings are taken. The context travels
// as the last parameter, and 0 comes back when there is no engine to ask.
LRESULT ToEngine(BuildContext* context, LPARAM procContext, UINT message, WPARAM p1) {
  auto* settings = RecordData<GlobalPropertiesData>(context->globalProperties);
  ModuleEntry* engine = GetModulePntr(settings->module, settings->item);
  return engine && engine->proc
             ? engine->proc(procContext, message, p1, reinterpret_cast<LPARAM>(context))
             : 0;
}

// Climbs past parent topics and tabs to the first node that is neither, so a topic nested three
// deep still finds the folder that decides whether it is a popup. Null means that the chain ran
// out.
const RecordNode* TopicFolderOf(const RecordNode* topic) {
  const RecordNode* up = topic->parent;
  while (up && (up->type == REC_ZEP_TOPIC || up->type == REC_ZEP_TOPICTAB)) up = up->parent;
  return up;
}

// The pages of another project's topics, named as that project's own
// build names them, in a context of its own.
struct OtherProjectNames {
  BuildContext* context = nullptr;
  std::unique_ptr<ConversionOwner> conversion;
  RecordNode* global = nullptr;

  // Builds just enough of a context for KitTopicPath to name pages: the other project's output
  // settings and folder, this build's engine and project path. The other project must outlive the
  // object, since kitProject points straight into its tree.
  OtherProjectNames(BuildContext* build, RecordNode* project, const std::string& folder) {
    global = NewBuildRecord(REC_GLOBAL_PROPERTIES, sizeof(GlobalPropertiesData));
    context = static_cast<BuildContext*>(g_table->AllocateHeapMemory(sizeof(BuildContext)));
    if (!global || !context) return;
    memset(context, 0, sizeof(*context));
    const auto* own = RecordData<ZepCompilersData>(RecordData<ZepProjectData>(project)->compilers);
    auto* settings = RecordData<GlobalPropertiesData>(global);
    // The project's output settings are copied as raw bytes into the global record, which relies
    // on ZepCompilersData beginning with the same layout as GlobalPropertiesData.
    memcpy(settings, own, sizeof(*settings));
    // The copied pointer still names the other project's list. Cleared here, it cannot be reached
    // or freed through this record as well.
    settings->engineSettings = nullptr;
    CheckOutputNames(settings, false);
    const std::string src = WithoutTrailingSeparator(folder) + "\\";
    lstrcpynA(settings->src, src.c_str(), sizeof(settings->src));
    context->globalProperties = global;
    context->kitProject = project;
    context->engine = build->engine;
    context->projectPath = build->projectPath;
    context->services.CreateUniqueFilename = CreateUniqueFilename;
    // Made last, because the conversion is built over the context and should find its settings,
    // project and services in place.
    conversion = std::make_unique<ConversionOwner>(context);
  }
  // The order matters: the list tables are forgotten while the conversion still exists, the
  // conversion goes before the context it was built on, and the context memory is released after
  // that.
  ~OtherProjectNames() {
    if (context) {
      if (conversion) conversion->get().ForgetListTables();
      DeleteAllFromLinkedList(&context->fileNames);
      conversion.reset();
      g_table->FreeHeapMemory(context);
    }
    if (global) DeleteAllFromLinkedList(&global);
  }
};

// otherPath: the other project's file, whose name engines give the topic's
// page (the compiled file of that project holds it).
void ResolveExternalTopics(BuildContext* context, RecordNode* other, const std::string& otherPath,
                           RecordNode* owner, const std::string& otherFolder) {
  RecordNode* head = FindProperty(owner, REC_ZEP_EXTERNAL);
  if (!head || !head->child) return;
  OtherProjectNames names(context, other, otherFolder);
  if (!names.context) return;
  const auto* project = RecordData<ZepProjectData>(other);
  for (RecordNode* ref = head->child; ref; ref = ref->next) {
    if (ref->type != REC_ZEP_EXTERNAL) continue;
    // Cleared before the lookup, so a reference that cannot be resolved also starts this build
    // unmarked.
    ref->flags &= ~RECORD_USED;
    const auto* data = RecordData<ZepExternalData>(ref);
    RecordNode* topic =
        project->topics ? FindInLinkedList(project->topics->child, FindRecordId,
                                           static_cast<LPARAM>(data->external), REC_ZEP_TOPIC)
                        : nullptr;
    if (!topic || topic->type != REC_ZEP_TOPIC) continue;
    // A page the other project cannot name whole is one its build does not
    // write either: the reference stays unresolved, as for a missing topic.
    const std::string path = KitTopicPath(names.context, names.conversion->get(), topic, false);
    if (path.empty()) continue;
    RecordNode* record = NewBuildRecord(REC_TOPIC, sizeof(TopicRecord));
    if (!record) return;
    record->image = 10;
    auto* built = RecordData<TopicRecord>(record);
    // Links in this project use the reference's own id, while data->external is the id inside the
    // other project and serves only for the search above.
    built->number = data->id;
    lstrcpynA(built->title, RecordData<ZepTopicData>(topic)->title, sizeof(built->title));
    lstrcpynA(built->file, path.c_str(), sizeof(built->file));
    // The reference stands for the other project's topic in this build:
    // that project's tree is freed before any page is written.
    built->kitTopic = ref;
    const RecordNode* folder = TopicFolderOf(topic);
    const bool popup = folder && (folder->type == REC_ZEP_AUTOLINK || folder->type == REC_ZEP_RICHTEXT);
    // Topics below an autolink or rich text folder are popups, which have level 9, the value the
    // preview's body tag also treats as a popup. All others count as level 1, whatever their depth
    // in the other project.
    built->level = popup ? 9 : 1;
    // The engine sees the record before it is queued and may still change it. The path pointer is
    // good only for the length of this call.
    ToEngine(context, reinterpret_cast<LPARAM>(record), EXTM_RESOLVEEXTERNALTOPIC,
             reinterpret_cast<WPARAM>(otherPath.c_str()));
    AppendToLinkedList(&context->looseTopics, nullptr, record, nullptr);
  }
}

}  // namespace

namespace modbase {

// The folder is cut off first, so a dot in a folder name is not taken for an extension. Only the
// last dot counts: "C:\kits\Guide.v2.zep" gives "Guide.v2", and a name without a dot comes back
// whole.
std::string FileBaseName(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// TslZep lies beside modbase: loaded from there, never from wherever the
// current folder (a document's, inside Word) happens to be.
tsl::LibraryHandle LoadKitLibrary() {
  std::string folder = tsl::ModuleFilePath(g_instance);
  if (folder.empty()) return {};
  folder.resize(folder.find_last_of("\\/") + 1);
  return tsl::LibraryHandle(tsl::LoadLibraryAt((folder + "TslZep.dll").c_str()));
}

// Fills only what is empty or out of range. A size of 0, 7 or 300 becomes 256, while 8 and 256 are
// both kept.
void ApplyKitDefaults(ZepCompilersData* settings, const std::string& projectPath) {
  if (!settings->src[0])
    lstrcpynA(settings->src, OutputFolderFor("", projectPath.c_str()).c_str(), sizeof(settings->src));
  if (settings->size < 8 || settings->size > 256) settings->size = 256;
  if (!settings->name[0]) lstrcpyA(settings->name, "default");
  if (!settings->ext[0]) lstrcpyA(settings->ext, ".htm");
}

namespace {

// A master's settings as its slaves use them: its folder, relative or not,
// is the master's, taken from where the master lies.
void ApplyMasterDefaults(ZepCompilersData* own, const std::string& masterPath) {
  ApplyKitDefaults(own, masterPath);
  lstrcpynA(own->src, OutputFolderFor(own->src, masterPath.c_str()).c_str(), sizeof(own->src));
}

}  // namespace

// Returns the first record for this module and item, or null. The pointer belongs to the project's
// tree and dies with it, so callers copy what they want to keep.
RecordNode* EngineSettingsRecord(const RecordNode* project, int module, int item) {
  const auto* kit = RecordData<ZepProjectData>(project);
  for (RecordNode* c = kit->compilers ? kit->compilers->child : nullptr; c; c = c->next) {
    if (c->type != REC_ZEP_COMPILER) continue;
    const auto* data = RecordData<ZepCompilerData>(c);
    if (data->module == module && data->item == item) return c;
  }
  return nullptr;
}

// An empty result means that the project has no master, and callers use it as that test. A null
// record or one of another type gives the same answer.
std::string MasterProjectPath(const RecordNode* project) {
  if (!project || project->type != REC_ZEP_PROJECT) return {};
  const RecordNode* masterSlave = RecordData<ZepProjectData>(project)->masterSlave;
  return masterSlave ? RecordData<ZepMasterSlaveData>(masterSlave)->href : "";
}

// Reads the compiler options alone, without the master's whole project. A missing master, library
// or reader leads to null with no report, so the caller can go on with the project's own settings.
// A record that is returned belongs to the caller, who has to delete it.
RecordNode* ReadMasterOutputSettings(const RecordNode* project) {
  const std::string masterPath = MasterProjectPath(project);
  if (masterPath.empty() || !FileExists(masterPath)) return nullptr;
  const tsl::LibraryHandle library = LoadKitLibrary();
  if (!library) return nullptr;
  const auto read = reinterpret_cast<ZepReadCompilerOptionsProc>(
      reinterpret_cast<void*>(GetProcAddress(library.get(), "ZepReadCompilerOptions")));
  RecordNode* options = nullptr;
  // The reader allocates through the table passed to it, so the records can be freed from here
  // after the library handle is gone. Even a failed read may leave a partial record, which is why
  // options is checked again before the deletion.
  if (!read || !g_table || !read(g_table, &options, masterPath.c_str()) || !options ||
      options->type != REC_ZEP_COMPILERS) {
    if (options) DeleteAllFromLinkedList(&options);
  } else {
    ApplyMasterDefaults(RecordData<ZepCompilersData>(options), masterPath);
  }
  return options;
}

// A slave builds into a subfolder named after its project file: with the master's folder "C:\out\"
// and the project "D:\kits\Guide.zep", src becomes "C:\out\Guide". The folder in masterOptions
// must already be resolved by ApplyMasterDefaults. Module and item are overwritten too, so a
// comparison with the old engine has to come before this call.
void TakeMasterOutputSettings(GlobalPropertiesData* settings, const RecordNode* masterOptions,
                              const char* projectPath) {
  const auto* own = RecordData<ZepCompilersData>(masterOptions);
  const std::string folder = WithoutTrailingSeparator(own->src) + "\\" + FileBaseName(projectPath);
  lstrcpynA(settings->src, folder.c_str(), sizeof(settings->src));
  lstrcpynA(settings->name, own->name, sizeof(settings->name));
  lstrcpynA(settings->ext, own->ext, sizeof(settings->ext));
  settings->size = own->size;
  settings->coding = own->coding;
  settings->attr = own->attr;
  settings->module = own->module;
  settings->item = own->item;
}

// Handles both directions in one pass: first upward to the master, then downward to the slaves
// listed in this project. Each foreign project is read, used and freed before the next one, so
// nothing kept in the context may point into its tree. False comes back when the library or reader
// cannot be had, or when an error has been reported.
bool ResolveMasterProject(BuildContext* context, RecordNode* project, const char* projectPath) {
  Report(REPORT_PLAIN, IDS_KIT_RESOLVING_LINKS);
  const tsl::LibraryHandle library = LoadKitLibrary();
  if (!library) {
    Report(REPORT_ERROR, IDS_KIT_CANT_LOAD_KIT);
    return false;
  }
  const auto read = reinterpret_cast<ZepReadProjectProc>(
      reinterpret_cast<void*>(GetProcAddress(library.get(), "ZepReadProject")));
  if (!read) {
    Report(REPORT_ERROR, IDS_KIT_NO_READ_PROJECT);
    return false;
  }
  auto* settings = RecordData<GlobalPropertiesData>(context->globalProperties);
  const auto* kit = RecordData<ZepProjectData>(project);
  RecordNode* masterSlave = kit->masterSlave;
  const std::string masterPath = MasterProjectPath(project);
  bool masterRead = false;
  if (!masterPath.empty() && FileExists(masterPath)) {
    RecordNode* master = nullptr;
    if (read(g_table, &master, masterPath.c_str()) && master && master->type == REC_ZEP_PROJECT &&
        RecordData<ZepProjectData>(master)->compilers) {
      masterRead = true;
      auto* own = RecordData<ZepCompilersData>(RecordData<ZepProjectData>(master)->compilers);
      ApplyMasterDefaults(own, masterPath);
      // Compared while the settings still hold the project's own choice, as the call below
      // replaces it. The difference is only announced and the build goes on with the master's
      // engine.
      if (own->module != settings->module || own->item != settings->item) {
        Report(REPORT_INFO, IDS_KIT_MASTER_ENGINE_DIFFERS);
        char name[128] = "";
        if (ModuleEntry* engine = GetModulePntr(own->module, own->item); engine && engine->proc)
          engine->proc(0, EXTM_GETNAME, sizeof(name), reinterpret_cast<LPARAM>(name));
        ReportText(REPORT_PLAIN, IDS_KIT_NEW_TARGET_SYSTEM, name);
      }
      TakeMasterOutputSettings(settings, RecordData<ZepProjectData>(master)->compilers, projectPath);
      // Follows the output settings on purpose: the search uses the module and item just taken
      // from the master.
      TakeEngineSettings(context, master);
      RecordNode* masterLinks = RecordData<ZepProjectData>(master)->masterSlave;
      // The master's list of slaves is used in place of this project's own, so the context knows
      // the sibling projects as well. The loop over this project's slaves further down then adds
      // no entries.
      for (RecordNode* s = masterLinks ? masterLinks->child : nullptr; s; s = s->next)
        if (s->type == REC_ZEP_SLAVEFILE) AddSlaveEntry(context, RecordData<ZepSlaveFileData>(s)->href);
      if (masterSlave) ResolveExternalTopics(context, master, masterPath, masterSlave, own->src);
      ToEngine(context, 0, EXTM_SUPPORTSMASTERSLAVE, 0);
    }
    if (master) DeleteAllFromLinkedList(&master);
  }
  // With no readable master the project keeps its own engine settings, and the engine hears of a
  // master and slave build only if the project itself has entries below its link record.
  if (!masterRead) {
    TakeEngineSettings(context, project);
    if (masterSlave && masterSlave->child) ToEngine(context, 0, EXTM_SUPPORTSMASTERSLAVE, 0);
  }
  for (RecordNode* s = masterSlave ? masterSlave->child : nullptr; s; s = s->next) {
    if (s->type != REC_ZEP_SLAVEFILE) continue;
    const char* slavePath = RecordData<ZepSlaveFileData>(s)->href;
    if (!masterRead) AddSlaveEntry(context, slavePath);
    RecordNode* head = FindProperty(s, REC_ZEP_EXTERNAL);
    // A slave is read only when this project links to topics in it. Its entry has been added by
    // then, so a missing file or an empty reference list costs just the topic records.
    if (!head || !head->child || !FileExists(slavePath)) continue;
    RecordNode* slave = nullptr;
    if (read(g_table, &slave, slavePath) && slave && slave->type == REC_ZEP_PROJECT &&
        RecordData<ZepProjectData>(slave)->compilers) {
      // When a master was read, src is this project's subfolder, and sibling slaves lie beside it,
      // so the base is one level up. Otherwise src is the master's own folder: "C:\out" and the
      // slave "Tools.zep" give "C:\out\Tools".
      const std::string base = masterRead ? tsl::DocumentFolder(WithoutTrailingSeparator(settings->src).c_str())
                                          : WithoutTrailingSeparator(settings->src);
      const std::string folder = base + "\\" + FileBaseName(slavePath);
      auto* own = RecordData<ZepCompilersData>(RecordData<ZepProjectData>(slave)->compilers);
      // The slave will be built with these settings rather than those in its file, so its page
      // names have to be worked out from them. The change is made in the copy in memory, which is
      // freed below.
      lstrcpynA(own->name, settings->name, sizeof(own->name));
      lstrcpynA(own->ext, settings->ext, sizeof(own->ext));
      own->size = settings->size;
      own->attr = settings->attr;
      own->coding = settings->coding;
      own->module = settings->module;
      own->item = settings->item;
      ResolveExternalTopics(context, slave, slavePath, s, folder);
    }
    if (slave) DeleteAllFromLinkedList(&slave);
  }
  // The results of TakeEngineSettings are dropped above; a missing engine record reaches the
  // caller through the error it reported.
  return !ErrorReported();
}

// Returns a test that is true for entries to keep in the output folder. It holds the bare project
// pointer, so it must not be called after the project is freed.
std::function<bool(const std::string& name, bool directory)> KeptInKitOutput(RecordNode* project) {
  return [project](const std::string& name, bool directory) {
    if (directory && EqualNoCase(name, "Execute")) return true;
    // A project with a master keeps nothing beyond the Execute folder, since the slaves' output
    // lies under the master's folder and not under its own.
    if (!MasterProjectPath(project).empty()) return false;
    const RecordNode* masterSlave = RecordData<ZepProjectData>(project)->masterSlave;
    for (const RecordNode* s = masterSlave ? masterSlave->child : nullptr; s; s = s->next) {
      if (s->type != REC_ZEP_SLAVEFILE) continue;
      const std::string base = FileBaseName(RecordData<ZepSlaveFileData>(s)->href);
      // For a slave "Tools.zep" this matches the folder "Tools" and the file "Tools.chm", in any
      // case. A file named just "Tools" or a folder named "Tools.chm" does not match.
      if (EqualNoCase(name, directory ? base : base + ".chm")) return true;
    }
    return false;
  };
}

}  // namespace modbase
