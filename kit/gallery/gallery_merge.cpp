#include "kit/gallery/gallery_merge.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "kit/records/field_records.h"
#include "kit/gallery/gallery_fields.h"
#include "kit/gallery/gallery_images.h"
#include "kit/records/picture_copy_report.h"

namespace kit {

namespace {

class Merge {
 public:
  Merge(KitContext& kit, const GalleryMergeTarget& target, RecordNode* item)
      : kit_(kit), target_(target), open_(RecordData<ZepProjectData>(target.project)), item_(RecordData<ZepProjectData>(item)), images_(target.projectFolder + "Images") {}

  uint32_t Map(const GalleryReference& reference);
  // Gives the moved links, pictures and buttons the open project's topic
  // of the title their topic had.
  void MatchTopicTitles();

 private:
  RecordNode* BringTopic(RecordNode* topic);
  RecordNode* BringRecord(const FieldCodeKind& kind, RecordNode* record);
  [[nodiscard]] bool Move(RecordNode* record, RecordNode* folder);
  [[nodiscard]] bool InOpenProject(RecordNode* record) const { return ProjectOf(record) == target_.project; }
  RecordNode* MapTopicStyle(RecordNode* style);
  RecordNode* MapLinkStyle(RecordNode* style);
  RecordNode* MapTarget(RecordNode* target);
  RecordNode* MapIndexTerm(RecordNode* term);
  void KeepTopicTitle(RecordNode* record, RecordNode** topic);
  void CopyImage(char* path, size_t size, bool withMap);
  void DropForeignReferences(RecordNode* record);
  static std::string MapAreaLink(const std::string& href, void* self);

  KitContext& kit_;
  GalleryMergeTarget target_;
  ZepProjectData* open_;
  ZepProjectData* item_;
  std::string images_;
  // Records brought over in this merge by their type and old id.
  std::map<std::pair<int, uint32_t>, RecordNode*> brought_;
  // The item's topics and the open project's topics made for them.
  std::map<RecordNode*, RecordNode*> newTopics_;
  // Moved records that take a topic by its title once all are moved.
  std::vector<std::pair<RecordNode*, std::string>> titles_;
};

template <typename Data, size_t N>
RecordNode* FindByText(RecordNode* folder, int type, char (Data::*field)[N], const char* text) {
  for (RecordNode* record = folder ? folder->child : nullptr; record; record = record->next)
    if (record->type == type && std::strcmp(RecordData<Data>(record)->*field, text) == 0) return record;
  return nullptr;
}

RecordNode* FindTopicTitled(RecordNode* first, const char* title) {
  for (RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_ZEP_TOPIC && std::strcmp(RecordData<ZepTopicData>(record)->title, title) == 0)
      return record;
    if (RecordNode* found = FindTopicTitled(record->child, title)) return found;
  }
  return nullptr;
}

// Whether the record now lies in the folder. One that no folder holds (no
// parent) is in neither project's tree: the open project must not name it,
// since nothing there would ever free or save it. Without a folder to take
// it the record stays where it was rather than be unlinked and lost.
bool Merge::Move(RecordNode* record, RecordNode* folder) {
  if (!record->parent || !folder) return false;
  g_table.UnlinkFromLinkedList(&record->parent->child, record, record, 0);
  record->next = record->prev = nullptr;
  AppendChild(folder, record);
  return true;
}

RecordNode* Merge::MapTopicStyle(RecordNode* style) {
  if (!style) return nullptr;
  if (InOpenProject(style)) return style;
  if (RecordNode* same = FindByText(open_->topicStyles, REC_ZEP_TOPICSTYLE, &ZepTopicStyleData::title,
                                    RecordData<ZepTopicStyleData>(style)->title))
    return same;
  if (!Move(style, open_->topicStyles)) return nullptr;
  RecordData<ZepTopicStyleData>(style)->id = NextId(target_.project, &ZepProjectData::sty);
  SortChildrenByLabel(open_->topicStyles);
  return style;
}

RecordNode* Merge::MapLinkStyle(RecordNode* style) {
  if (!style) return nullptr;
  if (InOpenProject(style)) return style;
  if (RecordNode* same = FindByText(open_->linkStyles, REC_ZEP_LINKSTYLE, &ZepLinkStyleData::title,
                                    RecordData<ZepLinkStyleData>(style)->title))
    return same;
  if (!Move(style, open_->linkStyles)) return nullptr;
  RecordData<ZepLinkStyleData>(style)->id = NextId(target_.project, &ZepProjectData::sty);
  SortChildrenByLabel(open_->linkStyles);
  return style;
}

RecordNode* Merge::MapTarget(RecordNode* target) {
  if (!target) return nullptr;
  if (InOpenProject(target)) return target;
  if (RecordNode* same =
          FindByText(open_->targets, REC_ZEP_TARGET, &ZepTargetData::name, RecordData<ZepTargetData>(target)->name))
    return same;
  if (!Move(target, open_->targets)) return nullptr;
  RecordData<ZepTargetData>(target)->dId = NextId(target_.project, &ZepProjectData::tgt);
  SortChildrenByLabel(open_->targets);
  return target;
}

RecordNode* Merge::MapIndexTerm(RecordNode* term) {
  if (!term || term->type != REC_ZEP_INDEX) return nullptr;
  // A term that another reference brought already stays in the folder it
  // went to: its folder no longer tells the item's kind of term.
  if (InOpenProject(term)) return term;
  RecordNode* folder = term->parent == item_->assocIndexes  ? open_->assocIndexes
                       : term->parent == item_->helpIndexes ? open_->helpIndexes
                                                            : open_->standardIndexes;
  if (RecordNode* same =
          FindByText(folder, REC_ZEP_INDEX, &ZepIndexData::index, RecordData<ZepIndexData>(term)->index))
    return same;
  if (!Move(term, folder)) return nullptr;
  RecordData<ZepIndexData>(term)->id = NextId(target_.project, &ZepProjectData::inx);
  SortChildrenByLabel(folder);
  return term;
}

RecordNode* Merge::BringTopic(RecordNode* topic) {
  if (const auto made = newTopics_.find(topic); made != newTopics_.end()) return made->second;
  RecordNode* parent = open_->inToc;
  if (topic->parent && topic->parent == item_->notInToc) parent = open_->notInToc;
  else if (topic->parent && topic->parent == item_->autoLink) parent = open_->autoLink;
  else if (topic->parent && topic->parent == item_->richText) parent = open_->richText;
  else if (const auto above = newTopics_.find(topic->parent); above != newTopics_.end()) {
    parent = above->second;
    parent->flags |= RECORD_CONTAINER;
  }
  RecordNode* made = NewFieldRecord(kit_, REC_ZEP_TOPIC, parent);
  if (!made) return nullptr;
  const ZepTopicData* from = RecordData<ZepTopicData>(topic);
  ZepTopicData* to = RecordData<ZepTopicData>(made);
  std::memcpy(to->title, from->title, sizeof(to->title));
  to->type = from->type;
  to->style = MapTopicStyle(from->style);
  to->document = target_.document;
  // As the project's other topics, and as it will be once saved and read.
  EnsureTopicProperties(kit_, made);
  if (RecordNode* terms = g_table.FindProperty(topic, REC_ZEP_TOPICINDEX)) {
    RecordNode* head = nullptr;
    for (RecordNode* entry = terms->child; entry; entry = entry->next) {
      // The item's file may hold there an element the kit does not know,
      // kept as it was read: it is no index entry.
      if (entry->type != REC_ZEP_TOPICINDEX) continue;
      RecordNode* term = MapIndexTerm(RecordData<ZepTopicIndexData>(entry)->index);
      if (!term) continue;
      if (!head) head = EnsureKitProperty(made, REC_ZEP_TOPICINDEX, 0);
      if (!head) break;
      if (RecordNode* copy = CreateRecord(REC_ZEP_TOPICINDEX, 0, reinterpret_cast<LPARAM>(head)))
        RecordData<ZepTopicIndexData>(copy)->index = term;
    }
  }
  ResortTopicFolder(made);
  newTopics_[topic] = made;
  return made;
}

void Merge::KeepTopicTitle(RecordNode* record, RecordNode** topic) {
  if (*topic && (*topic)->type == REC_ZEP_TOPIC)
    titles_.emplace_back(record, RecordData<ZepTopicData>(*topic)->title);
  // The item's topic goes with the item's project; an external topic of
  // the item's system is not one of the open project's.
  *topic = nullptr;
}

void Merge::CopyImage(char* path, size_t size, bool withMap) {
  if (!*path) return;
  const std::string copy = CopyGalleryImage(path, images_, withMap ? MapAreaLink : nullptr, this);
  if (!copy.empty()) lstrcpynA(path, copy.c_str(), static_cast<int>(size));
  else ReportPictureNotCopied(path, GetLastError());
}

std::string Merge::MapAreaLink(const std::string& href, void* self) {
  GalleryReference reference{};
  std::memcpy(reference.letters, "LNK", 4);
  reference.id = std::strtoul(href.c_str() + 3, nullptr, 16);
  char mapped[16];
  snprintf(mapped, sizeof(mapped), "LNK%08X", static_cast<Merge*>(self)->Map(reference));
  return mapped;
}

// A reference still naming a record of the item's project would outlive
// it: such a reference is dropped.
void Merge::DropForeignReferences(RecordNode* record) {
  ForEachReferenceField(record, [&](void* slot, const FieldSpec&) {
    RecordNode* referenced = nullptr;
    std::memcpy(&referenced, slot, sizeof(referenced));
    if (referenced && ProjectOf(referenced) != target_.project) std::memset(slot, 0, sizeof(referenced));
  });
}

RecordNode* Merge::BringRecord(const FieldCodeKind& kind, RecordNode* record) {
  if (kind.type == REC_ZEP_TOPIC) return record->type == REC_ZEP_TOPIC ? BringTopic(record) : nullptr;
  if (!Move(record, open_->*kind.folder)) return nullptr;
  if (int32_t* id = FieldRecordId(record)) *id = NextId(target_.project, FieldCounter(kind.type));
  switch (kind.type) {
    case REC_ZEP_LINK: {
      ZepLinkData* link = RecordData<ZepLinkData>(record);
      link->style = MapLinkStyle(link->style);
      link->target = MapTarget(link->target);
      CopyImage(link->show, sizeof(link->show), false);
      CopyImage(link->hide, sizeof(link->hide), false);
      const uint32_t linkKind = link->flags & ZEPLINK_KIND_MASK;
      if (linkKind >= ZEPLINK_TOPIC_TEXT && linkKind <= ZEPLINK_SIBLINGS) KeepTopicTitle(record, &link->topic);
      link->topic = nullptr;
      link->index = linkKind == ZEPLINK_INDEX ? MapIndexTerm(link->index) : nullptr;
      break;
    }
    case REC_ZEP_PICTURE: {
      ZepPictureData* picture = RecordData<ZepPictureData>(record);
      picture->target = MapTarget(picture->target);
      CopyImage(picture->file, sizeof(picture->file), true);
      const uint32_t action = picture->flags & ZEPPICTURE_ACTION_MASK;
      if (action == ZEPPICTURE_TOPIC) KeepTopicTitle(record, &picture->topic);
      picture->topic = nullptr;
      picture->index = action == ZEPPICTURE_INDEX ? MapIndexTerm(picture->index) : nullptr;
      break;
    }
    case REC_ZEP_BUTTON: {
      ZepButtonData* button = RecordData<ZepButtonData>(record);
      button->target = MapTarget(button->target);
      CopyImage(button->up, sizeof(button->up), false);
      CopyImage(button->over, sizeof(button->over), false);
      CopyImage(button->down, sizeof(button->down), false);
      const uint32_t action = button->flags & ZEPPICTURE_ACTION_MASK;
      if (action == ZEPPICTURE_TOPIC) KeepTopicTitle(record, &button->topic);
      button->topic = nullptr;
      button->index = action == ZEPPICTURE_INDEX ? MapIndexTerm(button->index) : nullptr;
      break;
    }
    default: break;
  }
  DropForeignReferences(record);
  return record;
}

uint32_t Merge::Map(const GalleryReference& reference) {
  const FieldCodeKind* kind = FieldCodeKindOf(reference.letters);
  if (!kind) return reference.id;
  const auto key = std::make_pair(kind->type, reference.id);
  // A collapse names a link or tab bar that its block's field brings.
  const bool lookUpOnly = reference.collapse && (kind->type == REC_ZEP_LINK || kind->type == REC_ZEP_TABBAR);
  RecordNode* folder = item_->*kind->folder;
  RecordNode* found = lookUpOnly || !folder ? nullptr
                                            : g_table.FindInLinkedList(folder->child, FindRecordId,
                                                                       static_cast<LPARAM>(reference.id), kind->type);
  // A topic stays in the item's project: met again, it is the one made.
  if (found && kind->type == REC_ZEP_TOPIC && newTopics_.count(found)) found = nullptr;
  if (found) {
    if (RecordNode* brought = BringRecord(*kind, found)) {
      brought_[key] = brought;
      return static_cast<uint32_t>(*FieldRecordId(brought));
    }
  }
  const auto earlier = brought_.find(key);
  return earlier == brought_.end() ? reference.id : static_cast<uint32_t>(*FieldRecordId(earlier->second));
}

void Merge::MatchTopicTitles() {
  for (auto& [record, title] : titles_) {
    RecordNode* topic = FindTopicTitled(open_->topics ? open_->topics->child : nullptr, title.c_str());
    switch (record->type) {
      case REC_ZEP_LINK: RecordData<ZepLinkData>(record)->topic = topic; break;
      case REC_ZEP_PICTURE: RecordData<ZepPictureData>(record)->topic = topic; break;
      case REC_ZEP_BUTTON: RecordData<ZepButtonData>(record)->topic = topic; break;
      default: break;
    }
  }
  titles_.clear();
}

uint32_t MapThroughMerge(const GalleryReference& reference, void* merge) {
  return static_cast<Merge*>(merge)->Map(reference);
}

}  // namespace

int MergeGalleryItem(KitContext& kit, const GalleryMergeTarget& target, RecordNode* itemProject,
                     std::string_view rtf, std::string* merged) {
  Merge merge(kit, target, itemProject);
  const int result = RewriteGalleryFields(rtf, MapThroughMerge, &merge, merged);
  merge.MatchTopicTitles();
  return result;
}

}  // namespace kit
