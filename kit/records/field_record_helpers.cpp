// What the field records' handlers share: their labels, ids and counters,
// and the places topics live in.
#include <cstdio>
#include <cstring>

#include "kit/records/field_records.h"

namespace kit {

// Gives field records their identity and finds the place they belong to. NewFieldRecord joins the
// pieces: FieldRecordId finds the id inside a record's data, FieldCounter names the project member
// that counts for its type, and the number is stored before the record is appended and sorted. A
// type that either lookup does not know keeps the id it was created with, so a new field type
// needs an entry in both, and one in kFieldKinds if its code appears in documents.
void FieldRecordLabel(char* out, int size, const char* prefix, int32_t id, const char* suffix) {
  if (size <= 0) return;
  if (suffix && *suffix) {
    // The padding to eight digits makes labels with one prefix sort as text in the order of their
    // ids: 9 gives 00000009 and 10 gives 0000000A. The cast matches %X, which takes an unsigned
    // value.
    snprintf(out, size, "%s%08X - %s", prefix, static_cast<unsigned>(id), suffix);
  } else {
    snprintf(out, size, "%s%08X", prefix, static_cast<unsigned>(id));
  }
}

// The result points into path and lives only as long as it does. A colon also ends the folder
// part, so "C:a.doc" gives "a.doc", and a path that ends in a separator gives "".
const char* NameAndExtension(const char* path) {
  if (!path) return "";
  const char* name = path;
  for (const char* c = path; *c; ++c) {
    if (*c == '\\' || *c == '/' || *c == ':') name = c + 1;
  }
  return name;
}

// The request is a tree view's display info, whose item carries the record in lParam. Null comes
// back for a null request and for an item without a record, so callers test the result.
RecordNode* LabelRecord(LPARAM request) {
  auto* info = reinterpret_cast<NMTVDISPINFOA*>(request);  // ansi: record text request
  return info ? reinterpret_cast<RecordNode*>(info->item.lParam) : nullptr;
}

// The pointer leads into the record's own data, so writing through it changes the id. Types
// without an id give null.
int32_t* FieldRecordId(RecordNode* record) {
  if (!record) return nullptr;
  switch (record->type) {
    case REC_ZEP_TOPIC: return &RecordData<ZepTopicData>(record)->id;
    case REC_ZEP_TOPICTEXT: return &RecordData<ZepTopicTextData>(record)->id;
    case REC_ZEP_TOPICTAB: return &RecordData<ZepTopicTabData>(record)->id;
    case REC_ZEP_EXTERNAL: return &RecordData<ZepExternalData>(record)->id;
    case REC_ZEP_LINK: return &RecordData<ZepLinkData>(record)->id;
    case REC_ZEP_PICTURE: return &RecordData<ZepPictureData>(record)->id;
    case REC_ZEP_BUTTON: return &RecordData<ZepButtonData>(record)->id;
    case REC_ZEP_TABBAR: return &RecordData<ZepTabBarData>(record)->id;
    case REC_ZEP_COLUMN: return &RecordData<ZepColumnData>(record)->id;
    case REC_ZEP_ADDON: return &RecordData<ZepAddonData>(record)->id;
    case REC_ZEP_INDEX: return &RecordData<ZepIndexData>(record)->id;
    case REC_ZEP_DOCUMENT: return &RecordData<ZepDocumentData>(record)->id;
    default: return nullptr;
  }
}

namespace {

// Where each prefix's records live in the project.
constexpr FieldCodeKind kFieldKinds[] = {
    {"TOP", REC_ZEP_TOPIC, &ZepProjectData::topics},
    {"LNK", REC_ZEP_LINK, &ZepProjectData::links},
    {"PIC", REC_ZEP_PICTURE, &ZepProjectData::pictures},
    {"BTN", REC_ZEP_BUTTON, &ZepProjectData::buttons},
    {"TAB", REC_ZEP_TABBAR, &ZepProjectData::tabBars},
    {"COL", REC_ZEP_COLUMN, &ZepProjectData::columns},
    {"ADD", REC_ZEP_ADDON, &ZepProjectData::addons},
};

}  // namespace

std::span<const FieldCodeKind> FieldCodeKinds() { return kFieldKinds; }

// Only the first three characters count, and their case matters: "LNK0000002A" finds the link
// kind, "lnk" finds none. A shorter text is fine, as the comparison stops at its terminator.
const FieldCodeKind* FieldCodeKindOf(const char* letters) {
  if (!letters) return nullptr;
  for (const FieldCodeKind& kind : kFieldKinds)
    if (strncmp(kind.prefix, letters, 3) == 0) return &kind;
  return nullptr;
}

// The result is a pointer to a member, not to a number: it must be applied to a project's data to
// reach the counter.
int32_t ZepProjectData::*FieldCounter(int type) {
  switch (type) {
    // These four types draw their ids from one counter, so they share a single number series.
    case REC_ZEP_TOPIC:
    case REC_ZEP_TOPICTEXT:
    case REC_ZEP_TOPICTAB:
    case REC_ZEP_EXTERNAL: return &ZepProjectData::top;
    case REC_ZEP_LINK: return &ZepProjectData::lnk;
    case REC_ZEP_PICTURE: return &ZepProjectData::pic;
    case REC_ZEP_BUTTON: return &ZepProjectData::btn;
    case REC_ZEP_TABBAR: return &ZepProjectData::tab;
    case REC_ZEP_COLUMN: return &ZepProjectData::col;
    case REC_ZEP_ADDON: return &ZepProjectData::add;
    case REC_ZEP_INDEX: return &ZepProjectData::inx;
    case REC_ZEP_DOCUMENT: return &ZepProjectData::doc;
    default: return nullptr;
  }
}

// Climbs until the parent is the "zeptopics" record; the node reached is then the folder, which
// may be the record itself. A record outside that tree gives null.
RecordNode* TopicFolderOf(RecordNode* record) {
  for (RecordNode* at = record; at && at->parent; at = at->parent) {
    if (at->parent->type == REC_ZEP_TOPICS)
      return at->type >= REC_ZEP_INCONTENTS && at->type <= REC_ZEP_TEXTONLY ? at : nullptr;
  }
  return nullptr;
}

void ResortTopicFolder(RecordNode* record) {
  RecordNode* folder = TopicFolderOf(record);
  if (folder && folder->type != REC_ZEP_INCONTENTS) SortChildrenByLabel(folder);
}

RecordNode* NewFieldRecord(KitContext& kit, int type, RecordNode* parent, bool sortParent) {
  RecordNode* record = NewKitRecord(kit, type);
  if (!record || !parent) return record;
  if (int32_t* id = FieldRecordId(record)) {
    if (auto counter = FieldCounter(type)) *id = NextId(parent, counter);
  }
  AppendChild(parent, record);
  // Sorting here suits only types whose label is complete by now. The document and index handlers
  // fill in their text after this call and therefore sort the parent themselves.
  if (sortParent) SortChildrenByLabel(parent);
  return record;
}

// On creation lParam is the owner, and the head is attached to it as a property instead of a
// child. The type comes from the caller, so one function serves several kinds of head.
INT_PTR HandlePropertyHead(KitContext& kit, const KitType& type, HWND context, UINT message, WPARAM wParam,
                           LPARAM lParam) {
  switch (message) {
    case RECM_CREATE: {
      RecordNode* head = NewKitRecord(kit, type.type);
      AppendAsProperty(reinterpret_cast<RecordNode*>(lParam), head);
      return reinterpret_cast<INT_PTR>(head);
    }
    case RECM_VERIFY:
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

RecordNode* FirstChildOf(RecordNode* folder) { return folder ? folder->child : nullptr; }

RecordNode* OpenProject(const KitContext& kit) { return kit.project; }

// The type is checked before the data is read as a project's, so null means either that nothing is
// open or that the open record is of another type.
ZepProjectData* OpenProjectData(const KitContext& kit) {
  return kit.project && kit.project->type == REC_ZEP_PROJECT ? RecordData<ZepProjectData>(kit.project) : nullptr;
}

}  // namespace kit
