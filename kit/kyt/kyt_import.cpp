// The project phase of the predecessor import: each kind of record of the
// read image becomes the kit's records in a fresh project, in the order in
// which later kinds find what earlier ones made (files before topics,
// topics before links). Each image record keeps the kit record made of it.
#include "kit/kyt/kyt_import.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/text/text_compare.h"
#include "kit/project/program_file.h"
#include "common/files/file_checks.h"
#include "common/files/free_name_copy.h"
#include "common/files/utf8_files.h"
#include "common/paths/path_parts.h"
#include "common/text/system_error_text.h"
#include "common/text/text_encoding.h"
#include "common/imaging/image_kit.h"
#include "common/settings/settings.h"
#include "interfaces/record_flags.h"
#include "kit/records/field_records.h"
#include "kit/kit_call.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/kyt/kyt_import_rules.h"
#include "kit/kyt/kyt_import_settings.h"
#include "kit/kyt/kyt_import_start.h"
#include "kit/kyt/kyt_resource.h"
#include "kit/kyt/kyt_picture_parts.h"
#include "kit/kyt/kyt_pictures.h"
#include "kit/kyt/kyt_project.h"
#include "kit/records/command_records.h"
#include "kit/records/picture_copy_report.h"
#include "winlib/project_folder.h"

namespace kit {

namespace {

using kyt::KytProject;
using kyt::KytRecord;

// Upper bounds of the Kyt keyword references a topic or macro lists.
constexpr size_t kMaxKeywordRefs = 80;

// Topics nested deeper than this are more than a kit project file holds
// (its elements around the topics included) and its reader takes back.
constexpr int kMaxTopicDepth = 56;

// A picture's or button's flags that the import gives it: its link kind,
// alignment and display, and the bits up to the multimedia mark.
constexpr uint32_t kImportedPictureBits = 0x1F3F;

struct Import {
  explicit Import(KitContext& kitContext) : kit(kitContext) {}
  KitContext& kit;
  KytProject* kyt = nullptr;
  RecordNode* project = nullptr;
  std::string kytFolder;  // the old project's folder, ending in a backslash
  std::string projectPath;
  // Why the import stops; it then takes back every file and folder it
  // wrote (images.written).
  std::string failure;
  std::map<std::string, std::string> copies;  // a source and subfolder, lower case: its copy
  // The file records made, by their kind and path in lower case: an old
  // project that names one file twice, by paths that differ only in case
  // (which name one file on Windows), lists it once.
  std::map<std::string, RecordNode*> fileRecords;
  kyt::KytImageOptions images;  // where pictures and watermarks go
  // The pictures beside a link's section (shown, hidden), once given, and
  // those that stayed in the program's folder with the system's reason,
  // reported once the import stands.
  std::string sectionPictures[2];
  std::vector<std::pair<std::string, DWORD>> notCopied;
  // Pictures left out, a line each: the picture and why (its file and the
  // reason where it has one), reported once the import stands.
  std::vector<std::pair<std::string, std::string>> leftOut;
  // Hotspots of pictures that give no area, a line each: the picture, the
  // hotspot and why; reported once the import stands.
  struct HotspotLeftOut {
    std::string picture, hotspot, why;
  };
  std::vector<HotspotLeftOut> hotspotsLeftOut;
  // The links the hotspots' areas name, one for each old link a hotspot
  // names: the link's own kit link stays the text's, with its section
  // pictures.
  std::map<const KytRecord*, RecordNode*> areaLinks;
  ZepProjectData* Data() const { return RecordData<ZepProjectData>(project); }
};

RecordNode* KitOf(const KytRecord* record) {
  return record ? static_cast<RecordNode*>(record->kitRecord) : nullptr;
}

RecordNode* ChildOfType(RecordNode* parent, int type) {
  for (RecordNode* child = parent ? parent->child : nullptr; child; child = child->next)
    if (child->type == type) return child;
  return nullptr;
}

RecordNode* PropertyOfType(RecordNode* owner, int type) {
  return owner && g_table.FindProperty ? g_table.FindProperty(owner, type) : nullptr;
}

void AddCssRule(RecordNode* rules, const std::string& name, const std::string& value) {
  if (!rules) return;
  RecordNode* rule = CreateRecord(REC_CSS_RULE, 0, reinterpret_cast<LPARAM>(rules));
  if (!rule) return;
  auto* data = RecordData<CssRuleData>(rule);
  SetField(data->name, sizeof(data->name), name.c_str());
  SetField(data->value, sizeof(data->value), value.c_str());
}

// The path as the file system spells it; a path that does not exist stays.
std::string SpelledOnDisk(const std::string& path) {
  char buffer[MAX_PATH + 1];
  SetField(buffer, sizeof(buffer), path.c_str());
  if (!tsl::IsExistingFile(path.c_str())) return path;
  NormalizePathCase(buffer, sizeof(buffer));
  return buffer;
}

const char* ShippingFolder(uint16_t kind) {
  if ((kind >= 34 && kind <= 42) || kind == 53 || kind == 60) return "Images\\";
  if (kind >= 49 && kind <= 52) return "Multimedia\\";
  return "Baggage\\";
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNamePart(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file the old project names is taken only from inside the old project's
// folder and only under a name that is one file's; anything else stops the
// import, naming it.
bool CheckOldFile(Import& in, const std::string& path) {
  const std::string& folder = in.kytFolder;
  const bool inside = path.size() > folder.size() && EqualNoCase(std::string_view(path).substr(0, folder.size()), folder) &&
                      tsl::StaysInside(path.substr(folder.size()));
  if (!inside) {
    in.failure = "it names a file outside the old project's folder: \"" + path + "\"";
    return false;
  }
  if (!tsl::IsSafeFileName(FileNamePart(path))) {
    in.failure = "it names \"" + path + "\", which is no file's name";
    return false;
  }
  return true;
}

// Copies a file into the new project's subfolder: a file there of its name
// holding the same bytes is taken as the copy, any other stays as it is and
// the copy takes a free name. Two files of one name in two old folders stay
// two (a copy given to one source is never taken for another), and the same
// file copied twice into one subfolder is one copy. Only what this import
// wrote is taken back when it stops. The copy's path; empty with *why, and
// the system's error kept, when there is none.
std::string CopyOwnFile(Import& in, const std::string& source, const char* subfolder, std::string* why) {
  const std::string key = tsl::LowerUtf8(source + "|" + subfolder);
  if (const auto found = in.copies.find(key); found != in.copies.end()) return found->second;
  std::string wanted = FolderOf(in.projectPath) + subfolder;
  wanted.pop_back();
  const bool existed = tsl::FileAttributesOf(wanted.c_str()) != INVALID_FILE_ATTRIBUTES;
  char folder[MAX_PATH];
  if (!ProjectSubfolder(in.projectPath.c_str(), subfolder, folder, sizeof(folder))) {
    const DWORD error = GetLastError();
    *why = "can't make the folder " + std::string(subfolder) + " beside the new project: " + tsl::SystemErrorText(error);
    SetLastError(error);
    return "";
  }
  if (!existed) in.images.written->folders.push_back(folder);
  const auto givenToAnother = [&in](const std::string& candidate) {
    for (const auto& [other, copy] : in.copies)
      if (EqualNoCase(copy.c_str(), candidate.c_str())) return true;
    return false;
  };
  bool made = false;
  const std::string target = tsl::CopyUnderFreeName(source, folder, FileNamePart(source), &made, givenToAnother);
  if (target.empty()) {
    const DWORD error = GetLastError();
    *why = "can't copy \"" + source + "\" into " + subfolder + ": " + tsl::SystemErrorText(error);
    SetLastError(error);
    return "";
  }
  if (made) in.images.written->files.push_back(target);
  in.copies[key] = target;
  return target;
}

// A file of the old project copied as CopyOwnFile does into path; false,
// with the import stopped, when there is no copy or its path does not fit.
bool CopyAsNewFile(Import& in, const std::string& source, const char* subfolder, char* path, size_t size) {
  const std::string target = CopyOwnFile(in, source, subfolder, &in.failure);
  if (target.empty()) return false;
  if (target.size() >= size) {
    in.failure = "the copy of \"" + source + "\" in " + subfolder + " has a path too long for a project: \"" +
                 target + "\"";
    return false;
  }
  return tsl::StoreIfFits(target, path, size);
}

// The record of the file at path in the list, made by the list's record
// type's handler unless the import made one for the same file already;
// null when none could be made.
RecordNode* FileRecord(Import& in, uint16_t type, const char* path, RecordNode* list) {
  const std::string key = std::to_string(type) + "|" + tsl::LowerUtf8(path);
  if (const auto found = in.fileRecords.find(key); found != in.fileRecords.end()) return found->second;
  RecordNode* record = CreateRecord(type, reinterpret_cast<WPARAM>(path), reinterpret_cast<LPARAM>(list));
  if (record) in.fileRecords[key] = record;
  return record;
}

void ConvertFiles(Import& in) {
  ZepProjectData* data = in.Data();
  for (KytRecord* top : in.kyt->Chain(9)) {
    const uint16_t kind = top->fileKind;
    for (KytRecord* file : top->firstChildren) {
      if (file->flags & (kyt::kFileLeftOut | kyt::kFileUnusable)) continue;
      const bool copied = (file->flags & kyt::kFileShipped) || kind == 32;
      if (!copied && !(kind >= 43 && kind <= 45)) continue;
      if (!CheckOldFile(in, file->name)) return;
      char path[MAX_PATH + 1];
      SetField(path, sizeof(path), SpelledOnDisk(file->name).c_str());
      if (file->flags & kyt::kFileShipped) {
        const char* folder = ShippingFolder(kind);
        if (!CopyAsNewFile(in, path, folder, path, sizeof(path))) return;
        RecordNode* record = FileRecord(in, REC_ZEP_BAGGAGEFILE, path, data->shippingFiles);
        if (!record) continue;
        std::string dir(folder);
        dir.pop_back();
        SetField(RecordData<ZepBaggageFileData>(record)->dir, sizeof(ZepBaggageFileData::dir), dir.c_str());
        file->kitRecord = record;
      } else if (kind == 32) {
        if (!CopyAsNewFile(in, path, "Documents\\", path, sizeof(path))) return;
        file->kitRecord = FileRecord(in, REC_ZEP_DOCUMENT, path, data->documents);
      } else {
        RecordNode* record = FileRecord(in, REC_ZEP_HEADERFILE, path, data->headerFiles);
        if (record) record->flags &= ~RECORD_EXPANDED;
        file->kitRecord = record;
      }
    }
  }
  SortChildrenByLabel(data->documents);
  SortChildrenByLabel(data->headerFiles);
  SortChildrenByLabel(data->shippingFiles);
}

// How deep the topics of a chain nest, counting the chain's own level.
int TopicDepth(const std::vector<KytRecord*>& chain, int depth) {
  int deepest = chain.empty() ? depth - 1 : depth;
  for (const KytRecord* topic : chain) {
    if (depth > kMaxTopicDepth) return depth;
    deepest = std::max({deepest, TopicDepth(topic->firstChildren, depth + 1), TopicDepth(topic->secondChildren, depth + 1)});
  }
  return deepest;
}

RecordNode* TargetNamed(RecordNode* folder, const std::string& name) {
  for (RecordNode* child = folder ? folder->child : nullptr; child; child = child->next)
    if (child->type == REC_ZEP_TARGET && name == RecordData<ZepTargetData>(child)->name) return child;
  return nullptr;
}

void ChooseOutput(Import& in, const KytRecord& main) {
  const kyt::OutputChoice choice = kyt::ChooseOutput(in.kyt->header.helpCode, in.kyt->header.helpVariant);
  RecordNode* compilers = in.Data()->compilers;
  if (!compilers) return;
  auto* data = RecordData<ZepCompilersData>(compilers);
  data->module = choice.engine.module;
  data->item = choice.engine.item;
  CreateKytEngineSettings(*in.kyt, main, compilers, choice, in.images);
}

void ConvertWindows(Import& in) {
  RecordNode* folder = in.Data()->targets;
  for (KytRecord* window : in.kyt->Chain(20)) {
    if (window->subkind != kyt::kWindowSubkindTarget || !window->window) continue;
    if (window->name == "main") ChooseOutput(in, *window);
    const std::string name = window->name.substr(0, sizeof(ZepTargetData::name) - 1);
    RecordNode* target = TargetNamed(folder, name);
    if (!target) target = CreateRecord(REC_ZEP_TARGET, reinterpret_cast<WPARAM>(name.c_str()), reinterpret_cast<LPARAM>(folder));
    window->kitRecord = target;
    ApplyKytTargetWindow(target, *window);
  }
  SortChildrenByLabel(folder);
}

const KytRecord* FormatTopic(const KytRecord& style) {
  if (!style.styleBody || style.styleBody->formatTopic.empty()) return nullptr;
  const KytRecord* format = style.styleBody->formatTopic.front();
  return format && format->topicBody ? format : nullptr;
}

void ConvertTopicStyle(Import& in, KytRecord& style) {
  RecordNode* folder = in.Data()->topicStyles;
  RecordNode* record = nullptr;
  if (style.flags & kyt::kStyleIsDefault) {
    record = FirstChildOf(folder);
  } else {
    record = CreateRecord(REC_ZEP_TOPICSTYLE, 0, reinterpret_cast<LPARAM>(folder));
    if (record) SetField(RecordData<ZepTopicStyleData>(record)->title, sizeof(ZepTopicStyleData::title), style.name.c_str());
  }
  style.kitRecord = record;
  if (!record) return;
  record->flags &= ~RECORD_EXPANDED;
  auto* data = RecordData<ZepTopicStyleData>(record);
  const KytRecord* format = FormatTopic(style);
  const kyt::KytTopicBody* body = format ? &format->topicBody->body : nullptr;
  data->flags = kyt::TopicStyleFlags(data->flags, body ? body->topicFlags : 0);
  data->lines = kyt::TopicStyleLines(body ? body->lineCount : 0);
  if (body && (body->topicFlags & kyt::kTopicOwnColour))
    AddCssRule(PropertyOfType(record, REC_CSS_RULES), "color", kyt::CssColour(body->colour));
  if (body) ApplyKytBackground(record, body->background, in.images);
}

void ConvertLinkStyle(Import& in, KytRecord& style) {
  RecordNode* folder = in.Data()->linkStyles;
  RecordNode* record = nullptr;
  if (style.flags & kyt::kStyleIsDefault) {
    record = FirstChildOf(folder);
  } else {
    record = CreateRecord(REC_ZEP_LINKSTYLE, 0, reinterpret_cast<LPARAM>(folder));
    if (record) SetField(RecordData<ZepLinkStyleData>(record)->title, sizeof(ZepLinkStyleData::title), style.name.c_str());
  }
  style.kitRecord = record;
  if (!record) return;
  RecordNode* rules = PropertyOfType(record, REC_ZEP_CSSRULES);
  for (const auto& [name, value] : kyt::LinkStyleRules(style)) AddCssRule(rules, name, value);
}

void ConvertStyles(Import& in) {
  for (KytRecord* group : in.kyt->Chain(17)) {
    if (!group->styleBody) continue;
    for (KytRecord* style : group->firstChildren) {
      if (group->styleBody->kind == kyt::kTopicStyleGroup) ConvertTopicStyle(in, *style);
      else if (group->styleBody->kind == kyt::kLinkStyleGroup) ConvertLinkStyle(in, *style);
    }
  }
  SortChildrenByLabel(in.Data()->topicStyles);
  SortChildrenByLabel(in.Data()->linkStyles);
}

void ConvertKeywords(Import& in) {
  ZepProjectData* data = in.Data();
  for (const kyt::KeywordEntry& entry : kyt::KeywordEntries(*in.kyt)) {
    RecordNode* folder = data->standardIndexes;
    switch (kyt::IndexFolderOf(entry.letter)) {
      case kyt::IndexFolder::kAssociative: folder = data->assocIndexes; break;
      case kyt::IndexFolder::kHelp: folder = data->helpIndexes; break;
      default: break;
    }
    RecordNode* term = CreateRecord(REC_ZEP_INDEX, 0, reinterpret_cast<LPARAM>(folder));
    if (!term) continue;
    SetField(RecordData<ZepIndexData>(term)->index, sizeof(ZepIndexData::index), entry.name.c_str());
    const_cast<KytRecord*>(entry.keyword)->kitRecord = term;
  }
  SortChildrenByLabel(data->assocIndexes);
  SortChildrenByLabel(data->standardIndexes);
  SortChildrenByLabel(data->helpIndexes);
}

void ConvertTopicChain(Import& in, const std::vector<KytRecord*>& chain, RecordNode* parent);

void AddTopicIndexTerms(RecordNode* topic, const kyt::KytTopicBody& body) {
  RecordNode* head = nullptr;
  for (size_t i = 0; i < body.keywords.size() && i < kMaxKeywordRefs; ++i) {
    const kyt::KytRef& ref = body.keywords[i];
    if (ref.offset == 0) break;
    RecordNode* term = KitOf(ref.to);
    if (!term || term->type != REC_ZEP_INDEX) continue;
    if (!head) head = EnsureKitProperty(topic, REC_ZEP_TOPICINDEX, 0);
    if (!head) return;
    if (RecordNode* item = CreateRecord(REC_ZEP_TOPICINDEX, 0, reinterpret_cast<LPARAM>(head)))
      RecordData<ZepTopicIndexData>(item)->index = term;
  }
}

void ConvertTopic(Import& in, KytRecord& topic, RecordNode* parent) {
  const kyt::TopicPlan plan = kyt::PlanTopic(*in.kyt, topic);
  ZepProjectData* data = in.Data();
  RecordNode* folder = parent;
  switch (plan.place) {
    case kyt::TopicPlace::kSkipped:
    case kyt::TopicPlace::kNothing:
      return;
    case kyt::TopicPlace::kChildrenInstead:
      ConvertTopicChain(in, topic.firstChildren, parent);
      return;
    case kyt::TopicPlace::kUrl: {
      RecordNode* url = CreateRecord(REC_ZEP_URL, 0, reinterpret_cast<LPARAM>(parent));
      if (!url) return;
      auto* urlData = RecordData<ZepUrlData>(url);
      SetField(urlData->title, sizeof(urlData->title), topic.topicBody->body.title.c_str());
      SetField(urlData->url, sizeof(urlData->url), plan.url.c_str());
      topic.kitRecord = url;
      return;
    }
    case kyt::TopicPlace::kAutoLink: folder = data->autoLink; break;
    case kyt::TopicPlace::kRichText: folder = data->richText; break;
    case kyt::TopicPlace::kNotInContents: folder = data->notInToc; break;
    case kyt::TopicPlace::kParent: break;
  }
  const kyt::KytTopicBody& body = topic.topicBody->body;
  RecordNode* document = KitOf(body.file.to);
  if (document && document->type != REC_ZEP_DOCUMENT) document = nullptr;
  RecordNode* previousDocument = in.kit.commandRecords.currentDocument;
  in.kit.commandRecords.currentDocument = document;
  RecordNode* record = CreateRecord(REC_ZEP_TOPIC, 0, reinterpret_cast<LPARAM>(folder));
  in.kit.commandRecords.currentDocument = previousDocument;
  if (!record) return;
  topic.kitRecord = record;
  auto* topicData = RecordData<ZepTopicData>(record);
  SetField(topicData->title, sizeof(topicData->title), body.title.c_str());
  topicData->document = document;
  if (RecordNode* style = KitOf(plan.style); style && style->type == REC_ZEP_TOPICSTYLE) topicData->style = style;
  AddTopicIndexTerms(record, body);
  ConvertTopicChain(in, topic.secondChildren, record);
  ConvertTopicChain(in, topic.firstChildren, record);
  bool hasChildren = false;
  for (RecordNode* child = record->child; child && !hasChildren; child = child->next)
    hasChildren = child->type == REC_ZEP_TOPIC || child->type == REC_ZEP_URL;
  if (hasChildren) record->flags = (record->flags | RECORD_CONTAINER) & ~RECORD_EXPANDED;
}

void ConvertTopicChain(Import& in, const std::vector<KytRecord*>& chain, RecordNode* parent) {
  for (KytRecord* topic : chain) ConvertTopic(in, *topic, parent);
}

void ConvertTopics(Import& in) {
  ZepProjectData* data = in.Data();
  ConvertTopicChain(in, in.kyt->Chain(19), data->inToc);
  SortChildrenByLabel(data->notInToc);
  SortChildrenByLabel(data->autoLink);
  SortChildrenByLabel(data->richText);
}

bool FindContextString(RecordNode* first, const std::string& name, RecordNode** found) {
  for (RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_ZEP_CONTEXTSTRING && name == RecordData<ZepContextStringData>(record)->name) {
      *found = record;
      return true;
    }
    if (FindContextString(record->child, name, found)) return true;
  }
  return false;
}

void ConvertContextStrings(Import& in) {
  RecordNode* headers = in.Data()->headerFiles;
  for (KytRecord* entry : in.kyt->Chain(1)) {
    RecordNode* topic = KitOf(entry->topic.to);
    if (!topic || topic->type != REC_ZEP_TOPIC) continue;
    RecordNode* context = nullptr;
    if (headers && FindContextString(headers->child, entry->name, &context))
      RecordData<ZepContextStringData>(context)->topic = topic;
  }
}

// What a macro block makes of a link, picture or button: its kind and
// what it points at. Files count only when they exist.
struct Target {
  int kind = 0;
  RecordNode* topic = nullptr;
  RecordNode* target = nullptr;
  RecordNode* index = nullptr;
  std::string href;
};

Target MacroTarget(Import& in, const kyt::KytObjectBlock* block, uint32_t flags, uint32_t id, const KytRecord* style,
                   bool picture) {
  Target out;
  kyt::LinkPlan plan = kyt::PlanMacro(*in.kyt, block, flags, id, style);
  if (plan.action == kyt::LinkAction::kFile) {
    if (!tsl::IsExistingFile(plan.href.c_str())) return out;
    plan.href = SpelledOnDisk(plan.href);
  }
  if (plan.action == kyt::LinkAction::kTopic) {
    out.topic = KitOf(plan.topic);
    if (!out.topic) return out;
    out.target = KitOf(plan.window);
  }
  if (plan.action == kyt::LinkAction::kKeyword) {
    out.index = KitOf(plan.keyword);
    if (!out.index) return out;
  }
  out.href = plan.href;
  out.kind = kyt::LinkKind(plan, picture);
  return out;
}

// The longest address, in bytes, that a link, picture or button keeps.
constexpr size_t kMaxAddressBytes = sizeof(ZepLinkData::href) - 1;

// How the author finds a record of the old project: by the reference its
// fields in the documents carry ("LNK0000002A").
std::string ReferenceOf(const char* letters, uint32_t id) {
  char reference[16];
  snprintf(reference, sizeof(reference), "%s%08X", letters, id);
  return reference;
}

// Why an address does not fit: cut, a link would lead somewhere else
// without a word, so the import stops instead.
std::string AddressTooLong(const std::string& record, const std::string& href) {
  constexpr size_t kShown = 80;
  const std::string shown = href.substr(0, tsl::Utf8PrefixLength(href, kShown));
  return "the address of " + record + " is " + std::to_string(href.size()) + " bytes long (in UTF-8), more than the " +
         std::to_string(kMaxAddressBytes) + " a kit project keeps: \"" + shown + "...\"";
}

// Gives the record what its macro points at; false (the import stops,
// saying why) when the address is longer than the record keeps.
template <typename Data>
bool ApplyTarget(Import& in, Data* data, const Target& target, const std::string& record) {
  static_assert(sizeof(data->href) - 1 == kMaxAddressBytes);
  if (!target.kind) return true;
  if (target.href.size() > kMaxAddressBytes) {
    in.failure = AddressTooLong(record, target.href);
    return false;
  }
  data->flags = (data->flags & ~ZEPLINK_KIND_MASK) | static_cast<uint32_t>(target.kind);
  if (target.topic) data->topic = target.topic;
  if (target.target) data->target = target.target;
  if (target.index) data->index = target.index;
  if (!target.href.empty()) SetField(data->href, sizeof(data->href), target.href.c_str());  // measured above
  return true;
}

// The pictures beside a link's section are a new link's, the program's, but
// copied into the new project's Images folder (never the open project's)
// as the import's own: an import that stops takes them back with the rest.
// One that cannot be copied stays named in the program's folder, as for
// any new link, and is said once the import stands.
void GiveSectionPictures(Import& in, ZepLinkData* data) {
  static_assert(sizeof(data->show) == sizeof(data->hide));
  char* fields[2] = {data->show, data->hide};
  for (int i = 0; i < 2; ++i) {
    std::string& picture = in.sectionPictures[i];
    if (picture.empty()) {
      const std::string program = fields[i];  // as the handler named it
      // Without the program folder the handler named none and said why:
      // there is nothing to copy.
      if (program.empty()) continue;
      std::string why;
      picture = CopyOwnFile(in, program, "Images\\", &why);
      if (picture.empty() || picture.size() >= sizeof(data->show)) {
        in.notCopied.emplace_back(program, picture.empty() ? GetLastError() : DWORD{ERROR_FILENAME_EXCED_RANGE});
        picture = program;
      }
    }
    SetField(fields[i], sizeof(data->show), picture.c_str());
  }
}

// A link made as the handler makes a new one, with the import's own
// section pictures.
RecordNode* NewLink(Import& in, RecordNode* links) {
  RecordNode* record = CreateRecord(REC_ZEP_LINK, kLinkCreateProgramPictures, reinterpret_cast<LPARAM>(links));
  if (record) GiveSectionPictures(in, RecordData<ZepLinkData>(record));
  return record;
}

void ConvertLinks(Import& in) {
  RecordNode* links = in.Data()->links;
  for (KytRecord* link : in.kyt->Chain(13)) {
    RecordNode* record = NewLink(in, links);
    if (!record) continue;
    link->kitRecord = record;
    auto* data = RecordData<ZepLinkData>(record);
    if (!ApplyTarget(in, data, MacroTarget(in, link->blocks[0].get(), link->flags, link->id, link->style.to, false),
                     "the link " + ReferenceOf("LNK", link->id)))
      return;
    if (RecordNode* style = KitOf(link->style.to); style && style->type == REC_ZEP_LINKSTYLE) data->style = style;
  }
  for (KytRecord* group : in.kyt->Chain(11)) {
    if (!group->group) continue;
    const uint32_t kind = group->flags & kyt::kGroupKindBits;
    RecordNode* topic = KitOf(group->group->topic.to);
    if ((kind != kyt::kGroupChildren && kind != kyt::kGroupSiblings) || !topic || topic->type != REC_ZEP_TOPIC) continue;
    RecordNode* record = NewLink(in, links);
    if (!record) continue;
    group->kitRecord = record;
    auto* data = RecordData<ZepLinkData>(record);
    data->flags = (data->flags & ~ZEPLINK_KIND_MASK) | (kind == kyt::kGroupChildren ? ZEPLINK_CHILDREN : ZEPLINK_SIBLINGS);
    data->topic = topic;
    if (RecordNode* style = KitOf(group->group->style.to); style && style->type == REC_ZEP_LINKSTYLE) data->style = style;
  }
}

// The addresses the links will take, measured before anything is made or
// copied: one that does not fit refuses the import with nothing written.
// (Pictures and buttons link through these same links.)
bool AddressesFit(Import& in) {
  for (const KytRecord* link : in.kyt->Chain(13)) {
    const kyt::LinkPlan plan = kyt::PlanMacro(*in.kyt, link->blocks[0].get(), link->flags, link->id, link->style.to);
    const bool taken = plan.action == kyt::LinkAction::kUrl ||
                       (plan.action == kyt::LinkAction::kFile && tsl::IsExistingFile(plan.href.c_str()));
    if (taken && plan.href.size() > kMaxAddressBytes) {
      in.failure = AddressTooLong("the link " + ReferenceOf("LNK", link->id), plan.href);
      return false;
    }
  }
  return true;
}

// Why a picture's image could not be made: its file and the reason where
// it names one.
std::string WhyLeftOut(const kyt::KytObjectBlock& block) {
  const KytRecord* file = kyt::parts::FileOf(block, 0);
  if (!file || file->name.empty()) return "its image could not be drawn";
  if (!tsl::PathExists(file->name)) return "\"" + file->name + "\" (" + tsl::SystemErrorText(GetLastError()) + ")";
  return "\"" + file->name + "\" could not be read as a picture or copied";
}

// The link the areas of the old link's hotspots name: a copy of its kit
// link that leads where it leads but shows no section pictures, as a click
// on a picture opens no section. The kit link itself keeps its pictures
// for the link in the text. Made once for each old link; null when it
// cannot be made.
RecordNode* AreaLinkOf(Import& in, const KytRecord* old, RecordNode* link) {
  RecordNode*& area = in.areaLinks[old];
  if (area) return area;
  area = CreateRecord(REC_ZEP_LINK, kLinkCreateProgramPictures, reinterpret_cast<LPARAM>(in.Data()->links));
  if (!area) return nullptr;
  auto* data = RecordData<ZepLinkData>(area);
  const int32_t id = data->id;
  *data = *RecordData<ZepLinkData>(link);
  data->id = id;
  data->show[0] = data->hide[0] = '\0';
  return area;
}

// The href of the area a hypergraphics hotspot of the picture becomes: a
// hotspot that names a link of the old project leads where that link's
// kit link leads, so its area names that link's area link, which the build
// writes as any link field (the link's target already translated above). Empty,
// for no area, when the hotspot names no link the import made; the author
// then hears of it.
std::string HotspotHref(Import& in, uint32_t picture, const kyt::ShgHotspot& hotspot) {
  const std::string context = in.kyt->texts.Decode(hotspot.context);
  const KytRecord* old = hotspot.NamesKytLink() ? kyt::FindKytRecordById(in.kyt->Chain(13), hotspot.LinkId()) : nullptr;
  RecordNode* link = KitOf(old);
  RecordNode* area = link && link->type == REC_ZEP_LINK ? AreaLinkOf(in, old, link) : nullptr;
  if (!area) {
    const std::string named = "\"" + in.kyt->texts.Decode(hotspot.name) + "\" at " + std::to_string(hotspot.x) +
                              "," + std::to_string(hotspot.y);
    in.hotspotsLeftOut.push_back({ReferenceOf("PIC", picture), named,
                                  link && link->type == REC_ZEP_LINK ? "no link could be made for its area"
                                  : hotspot.NamesKytLink()
                                      ? "the link " + context + " it names is not in the old project"
                                      : "its jump or macro \"" + context + "\" names no link of the old project"});
    return "";
  }
  return ReferenceOf("LNK", static_cast<uint32_t>(RecordData<ZepLinkData>(area)->id));
}

void ConvertPictures(Import& in) {
  ZepProjectData* project = in.Data();
  const kyt::KytImageOptions& options = in.images;
  for (KytRecord* picture : in.kyt->Chain(2)) {
    in.images.areaHref = [&in, id = picture->id](const kyt::ShgHotspot& hotspot) { return HotspotHref(in, id, hotspot); };
    const KytRecord* style = picture->style.to;
    const kyt::KytObjectBlock* block =
        style && style->styleBody && style->styleBody->block ? style->styleBody->block.get() : picture->blocks[0].get();
    if (!block) continue;
    kyt::KytImages images;
    kyt::MakeKytImage(*block, picture->id, options, &images);
    if (!options.pageFault->empty()) {
      in.failure = "the picture " + ReferenceOf("PIC", picture->id) + " would lose its links: " + *options.pageFault;
      return;
    }
    if (images.up.empty()) {
      in.leftOut.emplace_back(std::to_string(picture->id), WhyLeftOut(*block));
      continue;
    }
    // Cut to the record's field, a path would name a file that is not
    // there: the import stops instead, as for a copy whose path is too long.
    static_assert(sizeof(ZepPictureData::file) == sizeof(ZepButtonData::up) &&
                  sizeof(ZepButtonData::up) == sizeof(ZepButtonData::over) &&
                  sizeof(ZepButtonData::over) == sizeof(ZepButtonData::down));
    for (const std::string* image : {&images.up, &images.over, &images.down}) {
      if (image->size() < sizeof(ZepPictureData::file)) continue;
      in.failure = "the image of the picture " + ReferenceOf("PIC", picture->id) +
                   " has a path too long for a project: \"" + *image + "\"";
      return;
    }
    uint32_t flags = 0;
    const uint32_t align = picture->flags & kyt::kPictureAlignBits;
    if (align == kyt::kPictureAlignLeft) flags |= ZEPPICTURE_ALIGN_LEFT;
    else if (align == kyt::kPictureAlignRight) flags |= ZEPPICTURE_ALIGN_RIGHT;
    if ((picture->flags & kyt::kPictureShownBits) == 0) flags |= ZEPPICTURE_SHOWS_FIELD;
    // In the old code page like every text of the file; the record's field
    // keeps as many whole letters as it holds.
    const std::string alt = picture->blocks[1] ? picture->blocks[1]->Letters(0) : std::string();
    Target target;
    if (const KytRecord* link = picture->link.to; link && link->chain == 13)
      target = MacroTarget(in, link->blocks[0].get(), link->flags, link->id, link->style.to, true);
    if (!images.down.empty()) {
      RecordNode* button = CreateRecord(REC_ZEP_BUTTON, 0, reinterpret_cast<LPARAM>(project->buttons));
      if (!button) continue;
      auto* data = RecordData<ZepButtonData>(button);
      data->flags = (data->flags & ~kImportedPictureBits) | flags;
      if (!ApplyTarget(in, data, target, "the button " + ReferenceOf("PIC", picture->id))) return;
      SetField(data->alt, sizeof(data->alt), alt.c_str());
      SetField(data->up, sizeof(data->up), images.up.c_str());
      SetField(data->over, sizeof(data->over), images.over.c_str());
      SetField(data->down, sizeof(data->down), images.down.c_str());
      picture->kitRecord = button;
      continue;
    }
    RecordNode* record = CreateRecord(REC_ZEP_PICTURE, 0, reinterpret_cast<LPARAM>(project->pictures));
    if (!record) continue;
    auto* data = RecordData<ZepPictureData>(record);
    data->flags = (data->flags & ~kImportedPictureBits) | flags | (images.multimedia ? uint32_t{ZEPPICTURE_MULTIMEDIA} : 0u);
    if (!ApplyTarget(in, data, target, "the picture " + ReferenceOf("PIC", picture->id))) return;
    SetField(data->alt, sizeof(data->alt), alt.c_str());
    SetField(data->file, sizeof(data->file), images.up.c_str());
    data->trans = picture->pictureTrans;
    data->delay = picture->pictureDelay;
    picture->kitRecord = record;
  }
}

void ConvertMetaTags(Import& in) {
  RecordNode* folder = ChildOfType(in.Data()->globalProperties, REC_META_TAGS);
  if (!folder) return;
  for (KytRecord* tag : in.kyt->Chain(32)) {
    RecordNode* record = CreateRecord(REC_META, 0, reinterpret_cast<LPARAM>(folder));
    if (!record) continue;
    auto* data = RecordData<MetaData>(record);
    SetField(data->name, sizeof(data->name), tag->name.c_str());
    const std::string content = tag->texts.empty() ? std::string() : tag->texts.front().substr(0, 255);
    SetField(data->content, sizeof(data->content), content.c_str());
    data->kind = (tag->flags & kyt::kMetaHttpEquiv) ? 1 : 0;
  }
}

// The citation footer with the header's citation text, when the help
// system's block asks for it.
void ConvertCitation(Import& in) {
  if (!kyt::WantsCitation(in.kyt->header) || !g_table.GetModulePntr) return;
  RecordNode* footers = ChildOfType(in.Data()->globalProperties, REC_FOOTERS);
  ModuleEntry* citation = g_table.GetModulePntr(1, 9);
  if (!footers || !citation) return;
  RecordNode* footer = CreateRecord(REC_HEADFOOT, reinterpret_cast<WPARAM>(citation), reinterpret_cast<LPARAM>(footers));
  RecordNode* text = footer ? EnsureKitProperty(footer, REC_CITATION, 0) : nullptr;
  if (!text) return;
  const std::string citationText = in.kyt->header.citation.substr(0, 256);
  SetField(RecordData<CitationData>(text)->message, sizeof(CitationData::message), citationText.c_str());
}

void ConvertMetaTagsAndCitation(Import& in) {
  ConvertMetaTags(in);
  ConvertCitation(in);
}

// The host's progress entry of one import: pushed when made, popped when
// gone, moved on by the reading and by each conversion step.
class ImportProgress {
 public:
  ImportProgress(const char* path, size_t size) : step_(static_cast<int>(size / 9)) {
    if (g_table.ShowProgress) g_table.ShowProgress(path, static_cast<int>(size * 2), 0, g_instance, IDS_IMPORTING);
  }
  ~ImportProgress() {
    if (g_table.ShowProgress) g_table.ShowProgress(nullptr, 0, 0, nullptr, 0);
  }
  ImportProgress(const ImportProgress&) = delete;
  ImportProgress& operator=(const ImportProgress&) = delete;
  static void Read(void* self, uint32_t position) {
    auto* progress = static_cast<ImportProgress*>(self);
    progress->position_ = static_cast<int>(position);
    if (g_table.ShowProgress) g_table.ShowProgress(nullptr, 0, progress->position_, nullptr, 0);
  }
  void Step() {
    position_ += step_;
    if (g_table.ShowProgress) g_table.ShowProgress(nullptr, 0, position_, nullptr, 0);
  }

 private:
  int step_;
  int position_ = 0;
};

}  // namespace

namespace {

// The import; with `save`, the new project is written at projectPath as
// its last step, and a project that cannot be written stops it as any
// other fault: without the file, nothing would name the copies.
int RunImport(KitContext& kit, const char* kytPath, const char* projectPath, RecordNode** head, std::string* why,
              std::unique_ptr<kyt::KytProject>* kept, bool* refused, bool save, unsigned codePage) {
  if (refused) *refused = true;
  std::vector<uint8_t> bytes;
  if (!kytPath || !projectPath || !imgkit::ReadWholeFile(kytPath, &bytes)) {
    if (why) *why = "cannot be read";
    return 0;
  }
  ImportProgress progress(kytPath, bytes.size());
  auto image = std::make_unique<KytProject>();
  kyt::KytReadOptions options;
  options.fileFolder = FolderOf(kytPath);
  options.codePage = codePage;
  options.progress = &ImportProgress::Read;
  options.progressContext = &progress;
  if (!kyt::ReadKytProject(bytes.data(), bytes.size(), options, image.get())) {
    if (why) *why = "is not a project the import reads: " + kyt::KytErrorText(image->error, image->errorOffset);
    kyt::FreeKytProject(image.get());
    return 0;
  }
  if (refused) *refused = false;
  RecordNode* project = nullptr;
  CreateNewProject(kit, &project);
  if (!project) {
    kyt::FreeKytProject(image.get());
    if (why) *why = "no memory for the new project";
    return 0;
  }
  Import in(kit);
  in.kyt = image.get();
  in.project = project;
  in.kytFolder = FolderOf(kytPath);
  in.projectPath = projectPath;
  if (TopicDepth(in.kyt->Chain(19), 1) > kMaxTopicDepth) {
    if (why) *why = "its topics are nested deeper than " + std::to_string(kMaxTopicDepth) + " levels, more than a kit project holds";
    kyt::FreeKytProject(image.get());
    FreeProject(kit, &project);
    return 0;
  }
  if (!AddressesFit(in)) {
    if (why) *why = in.failure;
    kyt::FreeKytProject(image.get());
    FreeProject(kit, &project);
    return 0;
  }
  // The symbol pictures of buttons lie in the program folder; without it
  // such buttons get none, and a warning names the folder of symbols
  // looked for, the program folder and why.
  const std::string symbols = KitProgramFile(kyt::kImportSymbolsFolder);
  in.images.projectFolder = FolderOf(in.projectPath);
  in.images.programFolder = symbols.empty() ? std::string() : tsl::DocumentFolder(symbols.c_str());
  const std::string previousZep = CurrentZepPath(kit);
  SetCurrentZepPath(kit, projectPath);
  for (void (*step)(Import&) : {ConvertFiles, ConvertWindows, ConvertStyles, ConvertKeywords, ConvertTopics,
                                ConvertContextStrings, ConvertLinks, ConvertPictures, ConvertMetaTagsAndCitation}) {
    step(in);
    if (!in.failure.empty()) break;
    progress.Step();
  }
  if (save && in.failure.empty() && WriteZepProjectFile(kit, nullptr, projectPath, project) != 1)
    in.failure = "can't save \"" + in.projectPath + "\": " + tsl::SystemErrorText(GetLastError());
  SetCurrentZepPath(kit, previousZep.c_str());
  if (!in.failure.empty()) {
    // All or nothing: what the import wrote goes, nothing else; what
    // cannot go is named, so that the author knows what is left.
    std::string left;
    const kyt::KytWritten& written = *in.images.written;
    for (const std::string& file : written.files) {
      if (!tsl::RemoveFileIfPresent(file)) left += "\r\n" + file + ": " + tsl::SystemErrorText(GetLastError());
    }
    for (auto folder = written.folders.rbegin(); folder != written.folders.rend(); ++folder) {
      if (tsl::RemoveFolder(folder->c_str())) continue;
      const DWORD error = GetLastError();
      if (tsl::PathExists(*folder)) left += "\r\n" + *folder + ": " + tsl::SystemErrorText(error);
    }
    if (why) *why = in.failure + left;
    kyt::FreeKytProject(image.get());
    FreeProject(kit, &project);
    return 0;
  }
  // The folders that could not be made say why pictures are missing.
  if (g_table.ReportMessage) {
    for (const std::string& problem : *in.images.problems)
      g_table.ReportMessage(REPORT_WARNING, g_instance, MAKEINTRESOURCEA(IDS_KYT_FOLDER_NOT_MADE), problem.c_str());
    for (const auto& [picture, why] : in.leftOut)
      g_table.ReportMessage(REPORT_WARNING, g_instance, MAKEINTRESOURCEA(IDS_KYT_PICTURE_LEFT_OUT), picture.c_str(),
                            why.c_str());
    for (const Import::HotspotLeftOut& left : in.hotspotsLeftOut)
      g_table.ReportMessage(REPORT_WARNING, g_instance, MAKEINTRESOURCEA(IDS_KYT_HOTSPOT_LEFT_OUT), left.picture.c_str(),
                            left.hotspot.c_str(), left.why.c_str());
    // Said once for the whole project: its texts may hold them by the
    // hundred, and each text stands without them.
    if (const std::string& controls = image->texts.leftOut(); !controls.empty()) {
      std::string named;
      for (const char control : controls) {
        char code[8];
        snprintf(code, sizeof(code), "0x%02X", static_cast<unsigned char>(control));
        named += (named.empty() ? "" : ", ") + std::string(code);
      }
      g_table.ReportMessage(REPORT_WARNING, g_instance, MAKEINTRESOURCEA(IDS_KYT_CONTROLS_LEFT_OUT), named.c_str());
    }
  }
  for (const auto& [picture, error] : in.notCopied) ReportPictureNotCopied(picture, error);
  if (kept) *kept = std::move(image);
  else kyt::FreeKytProject(image.get());
  FreeProject(kit, head);
  *head = project;
  return 1;
}

}  // namespace

int ImportKytProjectInto(KitContext& kit, const char* kytPath, const char* projectPath, RecordNode** head,
                         std::string* why, std::unique_ptr<kyt::KytProject>* kept, bool* refused, unsigned codePage) {
  return RunImport(kit, kytPath, projectPath, head, why, kept, refused, false, codePage);
}

int ImportKytProjectAs(KitContext& kit, const char* kytPath, const char* projectPath, RecordNode** head,
                       std::string* why, unsigned codePage) {
  return RunImport(kit, kytPath, projectPath, head, why, nullptr, nullptr, true, codePage);
}

}  // namespace kit

extern "C" int TSL_API ImportKytProject(HWND owner, const char* path) {
  // The export answers 1 or 0 alone; the panel's own import is the one
  // that shows the author why.
  const kit::KitCall call;
  kit::KytImportFailure failure;
  kit::KitContext& kit = kit::Kit();
  return kit::StartKytImport(kit, owner, path, kit.projectPath, &failure);
}
