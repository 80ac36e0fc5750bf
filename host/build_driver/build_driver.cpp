// The publishing build from the first check to the freeing of the context.
#include "host/build_driver/build_driver.h"

#include <cstring>
#include <memory>

#include "common/settings/program_folder.h"
#include "common/paths/path_parts.h"
#include "common/settings/settings.h"
#include "convert/list_tables.h"
#include "convert/shared/topic_handlers.h"
#include "convert/index/word_chars.h"
#include "convert/shared/topic_page.h"
#include "convert/topics/topic_split.h"
#include "convert/index/word_index.h"
#include "host/build_driver/build_page_sweep.h"
#include "host/engine/engine_internal.h"
#include "host/build_driver/build_resource.h"
#include "host/engine/engine_call.h"
#include "host/modbase_internal.h"
#include "common/files/utf8_files.h"
#include "interfaces/record_flags.h"
#include "interfaces/page_coding.h"

using namespace modbase;

namespace {

// Every list the build filled, whoever added to it, goes back to the pool.
void FreeContextLists(BuildContext* context, Conversion& conversion) {
  RecordNode** lists[] = {
      &context->looseTopics,
      &context->glossaryTopics,
      &context->bookmarks,
      &context->cssRecords,
      &context->styleSheetFiles,
      &context->fileNames,
      &context->indexEntries,
      &context->outputFiles,
      &context->copiedFiles,
      &context->topicStyleClasses,
      &context->slaveProjects,
      &context->words,
      &context->stopWords,
      &context->pageLists[0],
      &context->pageLists[1],
      &context->pageStyles,
  };
  conversion.ForgetListTables();
  for (RecordNode** list : lists) DeleteAllFromLinkedList(list);
}

// The home page keeps its name: no topic may take it. An old page of that
// name stays until the new one replaces it, or the build's sweep of pages
// it no longer writes removes it.
void ReserveHomePage(BuildContext* context, GlobalPropertiesData* settings) {
  char name[MAX_PATH];
  const size_t nameLength = strnlen(settings->name, sizeof(settings->name));
  const size_t extLength = strnlen(settings->ext, sizeof(settings->ext));
  if (nameLength + extLength >= sizeof(name)) return;
  memcpy(name, settings->name, nameLength);
  memcpy(name + nameLength, settings->ext, extLength + 1);
  context->services.CreateUniqueFilename(context, name);
}

// Whether the input tree holds a document for an input proc, not only
// headings and web links.
bool HasDocument(const RecordNode* input) {
  for (; input; input = input->next) {
    const RecordNode* item = RecordData<InputDocumentData>(input)->tocItem;
    const auto* toc = item ? RecordData<TocItemData>(item) : nullptr;
    if ((toc && (toc->module || toc->item)) || HasDocument(input->child)) return true;
  }
  return false;
}

BuildContext* CreateBuildContext(RecordNode* global, ModuleEntry* engine,
                                 const char* projectPath) {
  auto* context = static_cast<BuildContext*>(g_table->AllocateHeapMemory(sizeof(BuildContext)));
  if (!context) return nullptr;
  memset(context, 0, sizeof(*context));
  const auto* settings = RecordData<GlobalPropertiesData>(global);
  context->globalProperties = global;
  context->engine = engine;
  context->projectPath = projectPath;
  context->imageFolder = "Images";
  strcpy(context->emptyTagEnd, " />");
  context->convertBorders = ReadOptionDword(nullptr, "BorderPara", 0) != 0;
  context->ascii127 = ReadOptionDword(nullptr, "Ascii127", 0) != 0;
  context->noScript = settings->coding == PAGE_CODING_HTML32_NOSCRIPT;
  FillBuildServices(context);
  context->xslTransform = HasXslTransform(global);
  return context;
}

// Clears what the last build marked on the project's records, the records
// on property lists and in a document's file-layout lists included
// (page-style footers, fixed output names), so that a second build in this
// process starts as the first did.
void ClearBuildMarks(RecordNode* first) {
  for (RecordNode* record = first; record; record = record->next) {
    record->flags &= ~RECORD_USED;
    if (record->type == REC_OUTPUT_FILENAME) record->flags &= ~OUTPUTNAME_CLASH_REPORTED;
    ClearBuildMarks(record->child);
    if (record->type == REC_TOC_ITEM) {
      ClearBuildMarks(RecordData<TocItemData>(record)->fileLayout);
      ClearBuildMarks(RecordData<TocItemData>(record)->headings);
    }
    for (RecordNode* property = record->properties; property; property = property->properties) {
      property->flags &= ~RECORD_USED;
      if (property->type == REC_OUTPUT_FILENAME) property->flags &= ~OUTPUTNAME_CLASH_REPORTED;
      ClearBuildMarks(property->child);
    }
  }
}

// What a build holds once it has collected its input, given back however
// the build ends: the output folder is finished (a build that did not
// complete leaves the old site as it was), then the context with its
// lists, the input and contents trees and the included projects' lists
// (which the trees point into, so they go last) are freed.
struct BuildHoldings {
  RecordNode* inputs = nullptr;
  RecordNode* contents = nullptr;
  std::unique_ptr<OwnedBuildContext> build;
  GlobalPropertiesData* settings = nullptr;
  PreparedOutput output;
  bool completed = false;

  BuildHoldings() = default;
  BuildHoldings(const BuildHoldings&) = delete;
  BuildHoldings& operator=(const BuildHoldings&) = delete;
  ~BuildHoldings() {
    if (!output.writeTo.empty()) FinishOutputFolder(settings, output, completed);
    build.reset();
    DeleteAllFromLinkedList(&inputs);
    DeleteAllFromLinkedList(&contents);
    ReleaseBuildLists();
  }
};

}  // namespace

namespace modbase {

OwnedBuildContext::OwnedBuildContext(RecordNode* global, ModuleEntry* engine, const char* projectPath)
    : context_(CreateBuildContext(global, engine, projectPath)) {
  if (context_) conversion_ = std::make_unique<ConversionOwner>(context_);
}

OwnedBuildContext::~OwnedBuildContext() {
  // A build that ends early leaves no page being written behind it.
  if (pageWriter_) (void)CollectWrittenPages(true);
  if (!context_) return;
  FreeContextLists(context_, conversion_->get());
  conversion_.reset();
  g_table->FreeHeapMemory(context_);
}

void OwnedBuildContext::WritePagesBehind() {
  if (!context_ || pageWriter_) return;
  pageWriter_ = std::make_unique<tsl::PageWriteBehind>();
  conversion().pageWriter = pageWriter_.get();
}

bool OwnedBuildContext::CollectWrittenPages(bool stopped) {
  return ::CollectWrittenPages(pageWriter_.get(), stopped);
}

void PrepareBuild(BuildContext* context, Conversion& conversion, GlobalPropertiesData* settings,
                  const char* projectPath) {
  SendToEngine(context, EXTM_SETUP);

  BuildLetterBucketTable(context->letterBuckets);
  LoadWordCharacters(context, projectPath);
  LoadStopWords(context, conversion);

  SendToEngine(context, EXTM_PREPARE);
  SendToFooters(context, EXTM_PREPARE, 0, reinterpret_cast<LPARAM>(context));
  ReserveHomePage(context, settings);
}

void BuildPublishingProject(const char* projectPath) {
  ClearBuildMarks(g_table->TocLayoutList);
  ClearBuildMarks(g_table->GlobalSettingsList);

  RecordNode* global =
      FindInLinkedList(g_table->GlobalSettingsList, FindRecordType, 0, REC_GLOBAL_PROPERTIES);
  if (!global) {
    Report(REPORT_ERROR, IDS_BUILD_NO_COMPILER);
    return;
  }
  auto* settings = RecordData<GlobalPropertiesData>(global);
  if (!settings->engineSettings) {
    Report(REPORT_ERROR, IDS_BUILD_NO_CONFIGURATION);
    return;
  }
  // The engine's frame layout, with its frames' footers, hangs off the
  // global properties rather than the lists above.
  if (settings->engineSettings != g_table->GlobalSettingsList &&
      settings->engineSettings != g_table->TocLayoutList) {
    ClearBuildMarks(settings->engineSettings);
  }
  ModuleEntry* engine = GetModulePntr(settings->module, settings->item);
  if (!engine || !engine->proc) {
    Report(REPORT_ERROR, IDS_BUILD_NO_ENGINE);
    return;
  }
  CheckOutputNames(settings, true);

  // The input is collected before the output folder is cleared, so that
  // the folders of included projects' documents are known and spared.
  BuildHoldings held;
  held.settings = settings;
  RecordNode*& inputs = held.inputs;
  AddOpenProject(projectPath);
  CollectInputDocuments(&inputs, nullptr, g_table->TocLayoutList);
  RemoveOpenProject(projectPath);
  std::vector<RecordNode*> layouts = IncludedProjectLists();
  layouts.insert(layouts.begin(), g_table->TocLayoutList);
  held.output = PrepareOutputFolder(settings, projectPath, KeptFolders(projectPath, layouts));
  const std::string& output = held.output.writeTo;
  if (output.empty()) return;
  if (!HasDocument(inputs)) {
    // Help without a page is no help: a project whose documents were all
    // lost (a damaged file, a removed input module) must not look like a
    // successful build.
    Report(REPORT_ERROR, IDS_BUILD_NO_TOPIC_PAGE);
    return;
  }

  held.build = std::make_unique<OwnedBuildContext>(global, engine, projectPath);
  BuildContext* const context = held.build->get();
  if (!context) return;
  const PageSweep sweep = BeginPageSweep(held.output.swept(),
                                         std::string(settings->ext, strnlen(settings->ext, sizeof settings->ext)),
                                         held.output.foreign);
  PrepareBuild(context, held.build->conversion(), settings, projectPath);

  bool completed = false;
  RecordNode*& contents = held.contents;
  context->topicCount = 0;
  context->pass = 1;
  held.build->WritePagesBehind();
  bool firstPassRun = RunTopicPass(inputs, context, &contents, nullptr) != 0;
  // What follows reads the pages, lists their folders and sweeps them: each
  // is in place first, or its failure told. Every page handed over is
  // written, an error reported meanwhile or not, as it was when each page
  // was written at its close: what a failed build leaves does not hang on
  // how far its writers had come.
  firstPassRun = held.build->CollectWrittenPages(false) && firstPassRun;
  // Every page's sheets are read: each style pages define otherwise is
  // told once.
  ReportStyleSheetDifferences(context);
  if (firstPassRun) {
    SortGlossaryTopics(context);
    SendToEngine(context, EXTM_ADDDEFAULTCSS);
    context->topicCount = 0;
    context->pass = 2;
    const bool secondPassRun = RunTopicPass(inputs, context, &contents, nullptr) != 0;
    if (held.build->CollectWrittenPages(false) && secondPassRun) {
      context->contentsHead = &contents;
      ReadHelpContextMap(context);
      SendToFooters(context, EXTM_FINISH, 0, reinterpret_cast<LPARAM>(context));
      CopyBaggageFiles(context);
      // The scripts are in place before the engine's finish, which compiles
      // the output (compiled help takes every file the pages name). A page
      // that could not be written keeps its old form: a build that reported
      // an error sweeps nothing away and places no script.
      const bool placed = !ErrorReported() && PlaceInlineScripts(context);
      SendToEngine(context, EXTM_FINISH);
      completed = placed && !ErrorReported();
    }
  }
  std::vector<std::string> listed;
  for (const RecordNode* entry = context->outputFiles; entry; entry = entry->next)
    listed.emplace_back(RecordData<OutputFileEntry>(entry)->path);
  FinishBuildOutput(settings, &held.output, sweep, completed, completed, listed);
}

void SendToFooters(BuildContext*, UINT message, WPARAM p1, LPARAM p2) {
  for (ModuleEntry* entry = GetModulePntr(-1, 0); entry; entry = entry->next) {
    if (entry->kind == PROC_KIND_FOOTER && entry->proc) entry->proc(0, message, p1, p2);
  }
}

RecordNode* NewBuildRecord(int16_t type, size_t size) {
  auto* record =
      static_cast<RecordNode*>(g_table->AllocateMemory(static_cast<unsigned>(sizeof(RecordNode) + size)));
  if (record) record->type = type;
  return record;
}

RecordNode* FindOwnRecord(RecordNode* record, int type) {
  if (!record) return nullptr;
  if (RecordNode* property = FindProperty(record, type)) return property;
  for (RecordNode* child = record->child; child; child = child->next) {
    if (child->type == type) return child;
  }
  return nullptr;
}

}  // namespace modbase
