// References between the records of a kit project: the reference fields of
// the type table (a link's topic, style, index term and target, a topic's
// style and document, a context string's or a tab's topic, a topic index
// entry's term) counted or dropped for one record, as before it is deleted.
#include <cstring>

#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/pages/tree_pages.h"

namespace kit {

namespace {

struct ReferenceWalk {
  const RecordNode* target;
  bool drop;
  RecordNode* replacement;  // what a dropped reference becomes
  int count;
};

void VisitFields(ReferenceWalk& walk, RecordNode* record) {
  ForEachReferenceField(record, [&](unsigned char* slot, const FieldSpec&) {
    RecordNode* points = nullptr;
    memcpy(&points, slot, sizeof(points));
    if (points != walk.target) return;
    ++walk.count;
    if (walk.drop) memcpy(slot, &walk.replacement, sizeof(walk.replacement));
  });
}

// Properties (a topic's tabs and index entries, a record's meta tags) hold
// references too; the list walk visits only children.
int TSL_API ReferencesProc(RecordNode* record, LPARAM context, LPARAM) {
  auto& walk = *reinterpret_cast<ReferenceWalk*>(context);
  VisitFields(walk, record);
  for (RecordNode* property = record->properties; property; property = property->properties) {
    VisitFields(walk, property);
    if (property->child) g_table.EnumLinkedList(property->child, ReferencesProc, context, 0);
  }
  return 1;
}

RecordNode* FirstOtherChild(RecordNode* folder, const RecordNode* not_this) {
  for (RecordNode* child = folder ? folder->child : nullptr; child; child = child->next) {
    if (child != not_this) return child;
  }
  return nullptr;
}

// A topic or a link keeps a style: a deleted style gives way to the first.
RecordNode* ReplacementFor(RecordNode* project, const RecordNode* target) {
  auto* data = RecordData<ZepProjectData>(project);
  if (target->type == REC_ZEP_TOPICSTYLE) return FirstOtherChild(data->topicStyles, target);
  if (target->type == REC_ZEP_LINKSTYLE) return FirstOtherChild(data->linkStyles, target);
  return nullptr;
}

int Walk(RecordNode* project, const RecordNode* target, bool drop) {
  if (!project || !target || !g_table.EnumLinkedList) return 0;
  ReferenceWalk walk{target, drop, drop ? ReplacementFor(project, target) : nullptr, 0};
  g_table.EnumLinkedList(project, ReferencesProc, reinterpret_cast<LPARAM>(&walk), 0);
  return walk.count;
}

}  // namespace

int CountRecordReferences(RecordNode* project, const RecordNode* record) { return Walk(project, record, false); }

void DropRecordReferences(RecordNode* project, const RecordNode* record) { Walk(project, record, true); }

}  // namespace kit
