// The contents tree of a kit build: one topic record per kit topic, named
// after its style's naming rule, placed by its folder, with its index
// terms; the same names for the kit when it only wants to open a page.
#include <algorithm>
#include <cstring>
#include <string>

#include "common/paths/path_parts.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "convert/build_services.h"
#include "convert/convert_string_ids.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_page.h"
#include "convert/topics/topic_split.h"
#include "host/build_driver/build_driver.h"
#include "host/engine/engine_internal.h"
#include "host/kit/kit_fields.h"
#include "host/kit/kit_project_build.h"
#include "host/kit/kit_strings.h"
#include "host/modbase_internal.h"
#include "common/files/utf8_files.h"
#include "interfaces/record_flags.h"

using namespace modbase;

namespace {

constexpr int kMostKeywords = 128;

// Pairs a flag of a kit topic style with the option a built topic carries for it. The two sets
// number their bits separately, so flags are translated row by row, not copied.
struct OptionBit {
  uint32_t style;
  int32_t topic;
};
// TopicOptionsOfStyle walks this table, so a further style flag reaches the topics by adding a row
// here.
constexpr OptionBit kStyleOptions[] = {
    {TOPICSTYLE_AUTOLINK, TOPIC_OPTION_AUTOLINK}, {TOPICSTYLE_FIRST_ONLY, TOPIC_OPTION_FIRST_ONLY}, {TOPICSTYLE_TITLE_AREA, TOPIC_OPTION_BANNER}, {TOPICSTYLE_SHOWS_TITLE, TOPIC_OPTION_SHOWS_TITLE}, {TOPICSTYLE_FIND_ALL, TOPIC_OPTION_SEARCHABLE}};

// The topic's own style wins; without one, the first record in the project's style folder serves
// as the default. Null when there is neither. Any type but REC_ZEP_TOPICTAB is read as
// ZepTopicData, so pass only the two topic types.
RecordNode* StyleOfTopic(const RecordNode* kitTopic, const ZepProjectData* project) {
  RecordNode* style = kitTopic->type == REC_ZEP_TOPICTAB
                          ? RecordData<ZepTopicTabData>(kitTopic)->style
                          : RecordData<ZepTopicData>(kitTopic)->style;
  if (!style && project->topicStyles) style = project->topicStyles->child;
  return style;
}

// Level 1 alone means the contents tree: Place sends records of the other levels to the loose
// topics. A null folder counts as level 1.
int LevelOfFolder(const RecordNode* folder) {
  switch (folder ? folder->type : 0) {
    case REC_ZEP_NOTINCONTENTS: return 0;
    case REC_ZEP_AUTOLINK: return 10;
    case REC_ZEP_RICHTEXT: return 9;
    default: return 1;
  }
}

// Goes through the header files in order, then the names in each, and matches by record pointer,
// so the earliest name wins when a topic has several. Empty when it has none.
std::string FirstContextString(const ZepProjectData* project, const RecordNode* kitTopic) {
  for (RecordNode* file = project->headerFiles ? project->headerFiles->child : nullptr; file;
       file = file->next)
    for (RecordNode* name = file->child; name; name = name->next)
      if (name->type == REC_ZEP_CONTEXTSTRING &&
          RecordData<ZepContextStringData>(name)->topic == kitTopic)
        return RecordData<ZepContextStringData>(name)->name;
  return {};
}

// Links and other records ahead of the first topic are passed over: with a link, topic A and topic
// B in the folder, A answers true and B false. Subtopics are not looked at.
bool IsFirstInContents(const RecordNode* kitTopic, const ZepProjectData* project) {
  if (!project->inToc) return false;
  for (RecordNode* first = project->inToc->child; first; first = first->next)
    if (first->type == REC_ZEP_TOPIC || first->type == REC_ZEP_TOPICTAB) return first == kitTopic;
  return false;
}

}  // namespace

namespace modbase {

// Tells whether the first topic in the contents takes the project's output name. It does not when
// another module builds the output, when the project has a master, or when the engine settings are
// a frameset.
bool HomeTopicNamedByProject(const BuildContext* context) {
  const auto* settings = RecordData<GlobalPropertiesData>(context->globalProperties);
  if (settings->module != MODULE_MODBASE) return false;
  if (MasterProjectPath(context->kitProject)[0]) return false;
  return !(settings->engineSettings && settings->engineSettings->type == REC_FRAMESET);
}

// Returns folder and file name together, or an empty string when the page cannot be named; callers
// must test for that. With report false the same name is worked out without the messages.
std::string KitTopicPath(BuildContext* context, Conversion& conversion, const RecordNode* kitTopic, bool report) {
  const auto* project = RecordData<ZepProjectData>(context->kitProject);
  const auto* settings = RecordData<GlobalPropertiesData>(context->globalProperties);
  std::string folder = OutputFolderOf(context);
  RecordNode* style = StyleOfTopic(kitTopic, project);
  RecordNode* naming = style ? FindProperty(style, REC_ZEP_TOPICFILE) : nullptr;
  const ZepTopicFileData* rule = naming ? RecordData<ZepTopicFileData>(naming) : nullptr;
  // The extension is joined to the name as it stands, so it has to bring its own dot, as the
  // default ".htm" does.
  std::string extension = rule && rule->ext[0] ? rule->ext : settings->ext;
  if (rule && rule->dir[0]) {
    // A subfolder that would lead out of the output is not followed.
    std::string below = rule->dir;
    if (tsl::StaysInside(below)) {
      if (!tsl::IsPathSeparator(below.back())) below += '\\';
      folder += below;
    }
  }
  // The home page is settled before the style's naming rule is looked at: name "default" and
  // extension ".htm" give "default.htm", with the project's extension even if the style has
  // another. A name too long for the folder is refused, not shortened.
  if (IsFirstInContents(kitTopic, project) && HomeTopicNamedByProject(context)) {
    const std::string home = std::string(settings->name) + settings->ext;
    if (home.size() <= PageNameRoom(folder)) return folder + home;
    if (report) ReportNoRoomForPage(folder, home.c_str());
    return {};
  }

  const char* title = kitTopic->type == REC_ZEP_TOPICTAB ? RecordData<ZepTopicTabData>(kitTopic)->title
                                                         : RecordData<ZepTopicData>(kitTopic)->title;
  std::string name = std::string(title[0] ? title : "Untitled") + extension;
  // Set when the name comes from a context string or a fixed file name. Only then is a change to
  // it reported below; a name derived from the title may change without a warning.
  bool chosen = false;
  const uint32_t mode = rule ? rule->flags & TOPICSTYLE_NAMING_MASK : 0;
  if (mode == TOPICSTYLE_NAME_FROM_CONTEXT) {
    // Within this block the string hides the build context of the same name.
    const std::string context = FirstContextString(project, kitTopic);
    if (!context.empty()) {
      name = context + extension;
      chosen = true;
    }
  } else if (mode == TOPICSTYLE_NAME_FIXED && rule->file[0]) {
    name = rule->file;
    // A fixed name with a dot anywhere keeps its own ending: "start" becomes "start.htm", while
    // "start.html" stays.
    if (name.find('.') == std::string::npos) name += extension;
    chosen = true;
  }
  // CreateUniqueFilenameIn works on this buffer and leaves the final name in it; an empty buffer
  // afterwards means no name could be given.
  char unique[MAX_PATH + 1];
  CopyNameForNaming(name, unique, sizeof(unique));
  // Named for the room of the page's own folder, which a style's subfolder
  // makes deeper than the output folder the service slot knows of.
  const int free = CreateUniqueFilenameIn(context, conversion, folder, unique, report);
  if (!unique[0]) return {};
  if (!free && chosen && report)
    ReportText(REPORT_WARNING, IDS_KIT_NAME_CHANGED, name.c_str(), unique);
  return folder + unique;
}

int TitleLinesOfStyle(const RecordNode* style) {
  // No style means no title area, hence 0. For a real style the clamp below turns 0 into 1 and 9
  // into 5.
  if (!style || style->type != REC_ZEP_TOPICSTYLE) return 0;
  // A title area has at least its one line and at most the style page's five.
  return std::clamp(RecordData<ZepTopicStyleData>(style)->lines, 1, 5);
}

// A missing style, or a record of another type, yields no options.
int TopicOptionsOfStyle(const RecordNode* style) {
  const uint32_t flags =
      style && style->type == REC_ZEP_TOPICSTYLE ? RecordData<ZepTopicStyleData>(style)->flags : 0;
  int options = 0;
  for (const OptionBit& bit : kStyleOptions)
    if (flags & bit.style) options |= bit.topic;
  return options;
}

void AddTopicKeyword(BuildContext* context, Conversion& conversion, RecordNode* topic, const char* keyword,
                     const char* indexType) {
  RecordNode* entry = NewBuildRecord(REC_INDEX_ENTRY, sizeof(IndexEntry));
  if (!entry) return;
  auto* data = RecordData<IndexEntry>(entry);
  lstrcpynA(data->keyword, keyword, sizeof(data->keyword));
  lstrcpynA(data->indexType, indexType, sizeof(data->indexType));
  // The topic writer's insertion: shared entries, at most 128 per topic.
  RecordNode* current = context->currentTopic;
  // AttachIndexEntry is not told the topic, so it is made the current one for the call and the
  // previous one is put back afterwards.
  context->currentTopic = topic;
  AttachIndexEntry(context, conversion, entry);
  context->currentTopic = current;
}

}  // namespace modbase

namespace {

// What stays the same throughout the walk; level, head and parent change with each step and are
// passed as arguments.
struct TreeBuild {
  BuildContext* context;
  Conversion& conversion;
  const ZepProjectData* project;
  // May be null, in which case topics get no page style.
  const KitStyleClasses* classes;
};

// The term's type follows from the folder it lies directly in, compared by pointer. Terms
// elsewhere get the empty type.
const char* IndexTypeOf(const ZepProjectData* project, const RecordNode* term) {
  const RecordNode* folder = term ? term->parent : nullptr;
  if (folder && folder == project->assocIndexes) return "A";
  if (folder && folder == project->helpIndexes) return "F";
  return "";
}

// Only level 1 makes use of head and parent. Records of other levels are appended to one flat
// list, whatever they were nested under in the kit.
RecordNode* Place(TreeBuild& b, RecordNode* record, int level, RecordNode** head,
                  RecordNode* parent) {
  if (level == 1) {
    if (parent) {
      AppendToLinkedList(&parent->child, parent, record, nullptr);
      parent->flags |= RECORD_CONTAINER;
    } else {
      AppendToLinkedList(head, nullptr, record, nullptr);
    }
  } else {
    AppendToLinkedList(&b.context->looseTopics, nullptr, record, nullptr);
  }
  return record;
}

RecordNode* MakeLinkEntry(TreeBuild& b, RecordNode* url, int level, RecordNode** head,
                          RecordNode* parent) {
  RecordNode* entry = NewBuildRecord(REC_CONTENTS_LINK, sizeof(ContentsLinkData));
  if (!entry) return nullptr;
  entry->image = url->image;
  auto* link = RecordData<ContentsLinkData>(entry);
  const auto* data = RecordData<ZepUrlData>(url);
  lstrcpynA(link->topic.title, data->title, sizeof(link->topic.title));
  lstrcpynA(link->url, data->url, sizeof(link->url));
  link->topic.level = level;
  // The call gets the buffer and its size and may rewrite the address, so the topic's file is
  // copied from it only afterwards. The kit's own record keeps its original address.
  if (StartsWithNoCase(link->url, "file:")) CopyLinkedFile(b.context, link->url, sizeof(link->url));
  lstrcpynA(link->topic.file, link->url, sizeof(link->topic.file));
  return Place(b, entry, level, head, parent);
}

// Fills the record completely, name, page and keywords, before Place links it in. Null only when
// no record could be made.
RecordNode* MakeTopic(TreeBuild& b, RecordNode* kitTopic, int level, RecordNode** head,
                      RecordNode* parent) {
  RecordNode* record = NewBuildRecord(REC_TOPIC, sizeof(TopicRecord));
  if (!record) return nullptr;
  record->image = 10;
  auto* topic = RecordData<TopicRecord>(record);
  const bool tabbed = kitTopic->type == REC_ZEP_TOPICTAB;
  topic->number = tabbed ? RecordData<ZepTopicTabData>(kitTopic)->id
                         : RecordData<ZepTopicData>(kitTopic)->id;
  lstrcpynA(topic->title,
            tabbed ? RecordData<ZepTopicTabData>(kitTopic)->title
                   : RecordData<ZepTopicData>(kitTopic)->title,
            sizeof(topic->title));
  topic->level = level;
  topic->kitTopic = kitTopic;
  RecordNode* style = StyleOfTopic(kitTopic, b.project);
  topic->options = TopicOptionsOfStyle(style);
  topic->titleLines = TitleLinesOfStyle(style);
  if (style && b.classes) {
    // The classes are keyed by style record, so the lookup needs the very record
    // ConvertTopicStyles went through; a style without a class leaves pageStyle unset.
    auto found = b.classes->find(style);
    if (found != b.classes->end()) topic->pageStyle = found->second;
  }
  // Empty for a page that cannot be named whole (reported): it is not
  // written.
  const std::string path = KitTopicPath(b.context, b.conversion, kitTopic, true);
  lstrcpynA(topic->file, path.c_str(), sizeof(topic->file));
  // An empty path is handed on too: WriteTabbedTopics leaves out a tabbed topic whose page is
  // empty.
  SetKitTopicPage(kitTopic, path);
  // The page of an earlier build stays until this build replaces it whole;
  // one it does not write again goes when the build completes.
  RecordNode* preview = CurrentKitBuild().previewTopic;
  // In a preview, every topic but the chosen one gets a placeholder. This has to follow the copy
  // into topic->file, since the record is all the placeholder's writer is given.
  if (preview && preview != kitTopic && !path.empty()) WritePreviewPlaceholder(b.context, b.conversion, record);
  // This head is the topic's index property and hides the parameter only inside the if; Place
  // below gets the list head again.
  if (RecordNode* head = FindProperty(kitTopic, REC_ZEP_TOPICINDEX))
    for (RecordNode* entry = head->child; entry; entry = entry->next) {
      RecordNode* term = RecordData<ZepTopicIndexData>(entry)->index;
      if (term && term->type == REC_ZEP_INDEX)
        AddTopicKeyword(b.context, b.conversion, record, RecordData<ZepIndexData>(term)->index,
                        IndexTypeOf(b.project, term));
    }
  return Place(b, record, level, head, parent);
}

// Walks the kit's tree depth first, so siblings keep their order. Folders leave no record of their
// own.
void VisitTopics(TreeBuild& b, RecordNode* first, int level, RecordNode** head,
                 RecordNode* parent) {
  for (RecordNode* record = first; record; record = record->next) {
    switch (record->type) {
      case REC_ZEP_INCONTENTS:
      case REC_ZEP_NOTINCONTENTS:
      case REC_ZEP_AUTOLINK:
      case REC_ZEP_RICHTEXT:
        // The level comes from the folder itself and replaces the one passed in, so a folder's
        // topics start anew without a parent.
        VisitTopics(b, record->child, LevelOfFolder(record), head, nullptr);
        break;
      case REC_ZEP_URL:
        MakeLinkEntry(b, record, level, head, parent);
        break;
      case REC_ZEP_TOPIC:
      case REC_ZEP_TOPICTAB:
        if (RecordNode* made = MakeTopic(b, record, level, head, parent)) {
          // Subtopics nest only in the contents: B below A lands in A's children at level 1, but
          // beside A in the loose topics at level 0. When A could not be made, its subtopics are
          // skipped as well.
          RecordNode** below = level == 1 ? &made->child : head;
          VisitTopics(b, record->child, level, below, level == 1 ? made : nullptr);
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace

namespace modbase {

// Needs the style classes made beforehand, and appends to the caller's list, which the caller
// frees. A project without a topics folder leaves that list as it was.
void BuildKitContentsTree(BuildContext* context, Conversion& conversion, RecordNode** contentsHead,
                          const KitStyleClasses& classes) {
  const auto* project = RecordData<ZepProjectData>(context->kitProject);
  TreeBuild b{context, conversion, project, &classes};
  if (project->topics) VisitTopics(b, project->topics->child, 1, contentsHead, nullptr);
}

}  // namespace modbase
