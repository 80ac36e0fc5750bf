// The kit build: a kit project's record tree built through modbase in one
// pass. The output settings become global properties, the kit's topics
// become the contents tree, each of the project's Word documents (saved as
// Word HTML) is converted, and a full build tidies the project afterwards.
#include <cstring>
#include <string>
#include <vector>

#include "common/paths/path_parts.h"
#include "common/settings/settings.h"
#include "common/paths/url_path.h"
#include "convert/shared/topic_page.h"
#include "host/build_driver/build_page_sweep.h"
#include "host/build_driver/build_driver.h"
#include "host/build_driver/build_resource.h"
#include "host/engine/engine_call.h"
#include "host/records/builtin_records.h"
#include "host/engine/engine_internal.h"
#include "host/kit/kit_build.h"
#include "host/kit/kit_fields.h"
#include "host/kit/kit_project_build.h"
#include "host/kit/kit_strings.h"
#include "host/build_driver/locale_tables.h"
#include "host/modbase_internal.h"
#include "interfaces/record_flags.h"
#include "interfaces/page_coding.h"

using namespace modbase;

namespace {

void ClearUsedMarks(RecordNode* first) {
  for (RecordNode* record = first; record; record = record->next) {
    record->flags &= ~RECORD_USED;
    ClearUsedMarks(record->child);
    for (RecordNode* p = record->properties; p; p = p->properties) {
      p->flags &= ~RECORD_USED;
      ClearUsedMarks(p->child);
    }
  }
}

// Copies of the records (with their children) appended under parent.
void CopyChildren(RecordNode* first, RecordNode* parent) {
  RecordNode* copies = nullptr;
  if (first) CopyLinkedList(first, &copies, parent);
  while (RecordNode* record = copies) {
    UnlinkFromLinkedList(&copies, record, record, 0);
    AppendToLinkedList(&parent->child, parent, record, nullptr);
  }
}

RecordNode* NewChild(RecordNode* parent, int16_t type, size_t size) {
  RecordNode* record = NewBuildRecord(type, size);
  if (record) AppendToLinkedList(&parent->child, parent, record, nullptr);
  return record;
}

// The kit's targets, shipping files and style sheets become the records
// the publishing build reads.
void ConvertProjectFolders(RecordNode* global, const ZepProjectData* project) {
  while (RecordNode* child = global->child) DeleteFromLinkedList(&global->child, child, child, 0);
  if (project->globalProperties) CopyChildren(project->globalProperties->child, global);

  if (RecordNode* targets = NewChild(global, REC_TARGETS, 0))
    for (RecordNode* t = project->targets ? project->targets->child : nullptr; t; t = t->next) {
      if (t->type != REC_ZEP_TARGET) continue;
      RecordNode* target = NewChild(targets, REC_TARGET, sizeof(TargetData));
      if (!target) break;
      target->flags = t->flags;
      const auto* kit = RecordData<ZepTargetData>(t);
      auto* data = RecordData<TargetData>(target);
      lstrcpynA(data->name, kit->name, sizeof(data->name));
      data->dId = kit->dId;
      CopyChildren(t->child, target);
    }

  if (RecordNode* baggage = NewChild(global, REC_BAGGAGE_FILES, 0))
    for (RecordNode* f = project->shippingFiles ? project->shippingFiles->child : nullptr; f;
         f = f->next) {
      if (f->type != REC_ZEP_BAGGAGEFILE) continue;
      RecordNode* file = NewChild(baggage, REC_BAGGAGE_FILE, sizeof(BaggageFileData));
      if (!file) break;
      const auto* kit = RecordData<ZepBaggageFileData>(f);
      lstrcpynA(RecordData<BaggageFileData>(file)->src, kit->href, sizeof(kit->href));
      lstrcpynA(RecordData<BaggageFileData>(file)->dst, kit->dir, sizeof(kit->dir));
    }

  if (RecordNode* sheets = NewChild(global, REC_STYLESHEET_FILES, 0))
    for (RecordNode* s = project->stylesheetFiles ? project->stylesheetFiles->child : nullptr; s;
         s = s->next) {
      if (s->type != REC_STYLESHEET) continue;
      RecordNode* sheet = NewChild(sheets, REC_STYLESHEET, sizeof(StylesheetData));
      if (!sheet) break;
      *RecordData<StylesheetData>(sheet) = *RecordData<StylesheetData>(s);
    }
}

// Each topic style becomes a style class whose page properties carry the
// style's watermark.
KitStyleClasses ConvertTopicStyles(BuildContext* context, const ZepProjectData* project) {
  KitStyleClasses classes;
  for (RecordNode* style = project->topicStyles ? project->topicStyles->child : nullptr; style;
       style = style->next) {
    if (style->type != REC_ZEP_TOPICSTYLE) continue;
    RecordNode* styleClass = NewBuildRecord(REC_CLASS, sizeof(ClassData));
    if (!styleClass) break;
    CopyChildren(style->child, styleClass);
    if (RecordNode* page = NewChild(styleClass, REC_PAGE_PROPERTIES, 0))
      if (RecordNode* watermark = FindProperty(style, REC_WATERMARK)) {
        RecordNode* copy = nullptr;
        CopyLinkedList(watermark, &copy, nullptr);
        if (copy) AppendProperty(&page->properties, page, copy, nullptr);
      }
    if (RecordNode* events = FindProperty(style, REC_EVENT)) {
      RecordNode* copy = nullptr;
      CopyLinkedList(events, &copy, nullptr);
      if (copy) AppendProperty(&styleClass->properties, styleClass, copy, nullptr);
    }
    AppendToLinkedList(&context->topicStyleClasses, nullptr, styleClass, nullptr);
    classes[style] = styleClass;
  }
  return classes;
}

// The tabbed topics are pages of their own, written before the documents.
void WriteTabbedTopics(BuildContext* context, RecordNode* first, bool* announced) {
  for (RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_ZEP_TOPICTAB) {
      if (!*announced) {
        Report(REPORT_PLAIN, IDS_KIT_CREATING_TABBED_TOPICS);
        *announced = true;
      }
      record->flags |= RECORD_USED;
      // A page its folder left no room to name (reported) is not written.
      if (RecordData<ZepTopicTabData>(record)->page[0]) {
        RecordNode* item = NewBuildRecord(REC_TOC_ITEM, sizeof(TocItemData));
        context->currentTocItem = item;
        SendToEngine(context, EXTM_WRITETABBEDTOPIC, reinterpret_cast<WPARAM>(record));
        context->currentTocItem = nullptr;
        if (item) DeleteAllFromLinkedList(&item);
      }
    }
    WriteTabbedTopics(context, record->child, announced);
  }
}

void ConvertDocuments(BuildContext* context, const ZepProjectData* project,
                      RecordNode** contents) {
  for (RecordNode* document = project->documents ? project->documents->child : nullptr; document;
       document = document->next) {
    if (document->type != REC_ZEP_DOCUMENT) continue;
    if (ErrorReported()) return;
    ResetDocumentState(context);
    RecordNode* item = NewBuildRecord(REC_TOC_ITEM, sizeof(TocItemData));
    if (!item) return;
    auto* toc = RecordData<TocItemData>(item);
    std::string page = KitProjectFile(context, RecordData<ZepDocumentData>(document)->href);
    const size_t dot = page.rfind('.');
    if (dot != std::string::npos && page.find_first_of("\\/", dot) == std::string::npos)
      page.resize(dot);
    page += ".htm";
    lstrcpynA(toc->src, page.c_str(), sizeof(toc->src));
    CurrentKitBuild().currentDocument = document;
    context->currentTocItem = item;
    context->contentsHead = contents;
    context->contentsParent = nullptr;
    context->headingLevel = 1;
    context->writer.noHeadingYet = 1;
    SendToEngine(context, EXTM_WRITETOPICS);
    context->currentTocItem = nullptr;
    DeleteAllFromLinkedList(&item);
    DeleteAllFromLinkedList(&context->writer.metaTags);
    DeleteAllFromLinkedList(&context->writer.scripts);
  }
  CurrentKitBuild().currentDocument = nullptr;
  context->contentsHead = contents;
}

// Context strings become the build's bookmarks, numbered as the
// application's header file numbers them (read again for every build): a
// built topic's for the map, a text-only popup's (no page of its own) for
// the text popups. A name the header no longer gives has no number an
// application could call, and is left out.
void CollectContextStrings(BuildContext* context, const ZepProjectData* project) {
  for (RecordNode* file = project->headerFiles ? project->headerFiles->child : nullptr; file;
       file = file->next) {
    if (file->type != REC_ZEP_HEADERFILE) continue;
    RecordNode* named = nullptr;
    for (RecordNode* name = file->child; name; name = name->next) {
      if (name->type != REC_ZEP_CONTEXTSTRING) continue;
      const auto* data = RecordData<ZepContextStringData>(name);
      if (!data->topic) continue;
      const bool popup = project->textOnly && data->topic->parent == project->textOnly;
      RecordNode* built = popup ? nullptr : BuiltTopicOf(context, data->topic);
      if (!popup && (!built || !(data->topic->flags & RECORD_USED))) continue;
      RecordNode* bookmark = NewBuildRecord(REC_BOOKMARK, sizeof(BookmarkRecord));
      if (!bookmark) break;
      auto* mark = RecordData<BookmarkRecord>(bookmark);
      lstrcpynA(mark->name, data->name, sizeof(mark->name));
      mark->topic = built;
      AppendToLinkedList(&named, nullptr, bookmark, nullptr);
    }
    ApplyHelpContextMap(RecordData<ZepHeaderFileData>(file)->href, named);
    while (RecordNode* bookmark = named) {
      UnlinkFromLinkedList(&named, bookmark, bookmark, 0);
      if (RecordData<BookmarkRecord>(bookmark)->contextNumber)
        AppendToLinkedList(&context->bookmarks, nullptr, bookmark, nullptr);
      else
        DeleteAllFromLinkedList(&bookmark);
    }
  }
}

void RunKitBuild(BuildContext* context, Conversion& conversion, RecordNode* project, const char* projectPath) {
  auto* kit = RecordData<ZepProjectData>(project);
  auto* settings = RecordData<GlobalPropertiesData>(context->globalProperties);
  if (!ResolveMasterProject(context, project, projectPath)) return;
  // A master's settings may have changed the coding.
  context->noScript = settings->coding == PAGE_CODING_HTML32_NOSCRIPT;

  auto* compilers = RecordData<ZepCompilersData>(kit->compilers);
  compilers->module = settings->module;
  compilers->item = settings->item;
  ModuleEntry* engine = GetModulePntr(settings->module, settings->item);
  if (!engine || !engine->proc) {
    Report(REPORT_ERROR, IDS_BUILD_NO_ENGINE);
    return;
  }
  context->engine = engine;

  // The names a master gave are checked as the project's own are.
  CheckOutputNames(settings, true);
  // A slave's folder lies inside its master's, which may not be there yet:
  // the folders made for it are the build's own as well.
  if (!OutputFolderExpanded(settings)) return;
  MakeParentFolders(OutputFolderFor(settings->src, projectPath));
  PreparedOutput prepared = PrepareOutputFolder(settings, projectPath, KitKeptFolders(project, projectPath));
  if (prepared.writeTo.empty()) return;
  // Pages of the earlier build stay until this one has written its own;
  // only a build that completes takes away those it did not write again.
  const PageSweep sweep = BeginPageSweep(
      prepared.swept(), std::string(settings->ext, strnlen(settings->ext, sizeof settings->ext)), prepared.foreign);

  if (RecordNode* links = FindProperty(context->globalProperties, REC_LINKS)) {
    auto* data = RecordData<LinksData>(links);
    data->flags &= ~(LINKS_DIGIT_WORDS | LINKS_ONE_LETTER_WORDS);
    if (settings->attr & GLOBAL_NUMBERS_IN_INDEX) data->flags |= LINKS_DIGIT_WORDS;
    if (settings->attr & GLOBAL_SINGLE_CHARACTERS_IN_INDEX) data->flags |= LINKS_ONE_LETTER_WORDS;
  }
  ConvertProjectFolders(context->globalProperties, kit);

  context->xslTransform = HasXslTransform(context->globalProperties);
  PrepareBuild(context, conversion, settings, projectPath);

  const KitStyleClasses classes = ConvertTopicStyles(context, kit);
  const bool preview = CurrentKitBuild().previewTopic != nullptr;
  if (preview) StartPreview(context);
  RecordNode* contents = nullptr;
  context->topicCount = 0;
  BuildKitContentsTree(context, conversion, &contents, classes);
  if (preview) PopProgress();
  context->contentsHead = &contents;
  SortGlossaryTopics(context);
  SendToEngine(context, EXTM_ADDDEFAULTCSS);

  bool announced = false;
  if (kit->topics) WriteTabbedTopics(context, kit->topics->child, &announced);
  ConvertDocuments(context, kit, &contents);

  if (!ErrorReported()) {
    CollectContextStrings(context, kit);
    SendToFooters(context, EXTM_FINISH, 0, reinterpret_cast<LPARAM>(context));
    CopyBaggageFiles(context);
    // In place before the engine's finish, which compiles the output.
    // (Reported; the earlier script file stays and the output is not
    // finished as complete.)
    (void)PlaceInlineScripts(context);
    SendToEngine(context, EXTM_FINISH);
  }
  const bool previewed = CurrentKitBuild().previewTopic != nullptr;
  if (!previewed && !ErrorReported()) TidyKitProject(context, project);
  // A preview writes one topic and placeholders for the rest: it sweeps
  // nothing away, as a build that reported an error does not.
  std::vector<std::string> listed;
  for (const RecordNode* entry = context->outputFiles; entry; entry = entry->next)
    listed.emplace_back(RecordData<OutputFileEntry>(entry)->path);
  FinishBuildOutput(settings, &prepared, sweep, !previewed && !ErrorReported(), !ErrorReported(),
                    listed, KeptInKitOutput(project));
  context->contentsHead = nullptr;
  DeleteAllFromLinkedList(&contents);
}

}  // namespace

namespace modbase {

void TakeOutputSettings(GlobalPropertiesData* settings, const RecordNode* compilers,
                        const char* projectPath) {
  const auto* kit = RecordData<ZepCompilersData>(compilers);
  settings->module = kit->module;
  settings->item = kit->item;
  settings->coding = kit->coding;
  settings->attr = kit->attr;
  lstrcpynA(settings->name, kit->name[0] ? kit->name : "default", sizeof(settings->name));
  lstrcpynA(settings->ext, kit->ext[0] ? kit->ext : ".htm", sizeof(settings->ext));
  settings->size = kit->size >= 8 && kit->size <= 256 ? kit->size : 256;
  lstrcpynA(settings->src, OutputFolderFor(kit->src, projectPath).c_str(), sizeof(settings->src));
}

void BuildKitProject(RecordNode* project, const char* projectPath, RecordNode* previewTopic) {
  if (!project || project->type != REC_ZEP_PROJECT || !projectPath) return;
  auto* kit = RecordData<ZepProjectData>(project);
  if (!kit->compilers) {
    Report(REPORT_ERROR, IDS_BUILD_NO_COMPILER);
    return;
  }
  ClearUsedMarks(project);
  ResetKitTabPages();
  CurrentKitBuild() = KitBuildState{previewTopic, nullptr};

  // The global properties live only while the build runs; whatever the
  // host keeps in the list comes back afterwards.
  RecordNode* hostSettings = g_table->GlobalSettingsList;
  g_table->GlobalSettingsList = nullptr;
  if (RecordNode* global = CreateBuiltinRecord(REC_GLOBAL_PROPERTIES, 1, nullptr)) {
    auto* settings = RecordData<GlobalPropertiesData>(global);
    TakeOutputSettings(settings, kit->compilers, projectPath);
    OwnedBuildContext build(global, nullptr, projectPath);
    if (BuildContext* context = build.get()) {
      context->kitProject = project;
      context->pass = 2;
      RunKitBuild(context, build.conversion(), project, projectPath);
    }
    if (settings->engineSettings) DeleteAllFromLinkedList(&settings->engineSettings);
  }
  DeleteAllFromLinkedList(&g_table->GlobalSettingsList);
  g_table->GlobalSettingsList = hostSettings;
  CurrentKitBuild() = KitBuildState{};
}

}  // namespace modbase
