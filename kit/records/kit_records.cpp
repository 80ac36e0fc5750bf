// What every kit record type does alike: read and write its attributes by
// its field table, create a plain record with the type's defaults, give a
// fixed label; and the helpers the handlers share.
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "common/records/record_fields.h"
#include "common/records/record_tree_write.h"
#include "common/paths/url_path.h"
#include "common/settings/settings.h"
#include "common/text/string_resource.h"
#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"

namespace kit {

namespace {

// A path that would not fit its field with its folder filled in.
void ReportPathKept(const char* tagName) {
  if (g_table.ReportMessage)
    g_table.ReportMessage(REPORT_WARNING, g_instance,
                          reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(IDS_ZEP_PATH_KEPT)), tagName);
}

// A warning whose numbers are printed here: the report slot takes its
// arguments only up to the first zero, and a number read as 0 or record 0
// is what these lines must show.
void ReportWholeLine(const char* line) {
  if (g_table.ReportMessage) g_table.ReportMessage(REPORT_WARNING, nullptr, "%s", line);
}

// References are kept as records in memory; the file keeps their ids.
void WriteFields(const KitContext& kit, const KitType& type, const RecordNode* record, TagWriter* writer) {
  const size_t bytes = sizeof(RecordNode) + type.dataSize;
  auto* copy = static_cast<unsigned char*>(HeapAlloc(GetProcessHeap(), 0, bytes));
  if (!copy) {
    FailCutAttributes(writer);  // an element without its values would lose them
    return;
  }
  memcpy(copy, record, bytes);
  for (int i = 0; i < type.fieldCount; ++i) {
    const FieldSpec& field = type.fields[i];
    if (!(field.flags & FIELD_REFERENCE)) continue;
    RecordNode* target = nullptr;
    memcpy(&target, copy + field.offset, sizeof(target));
    int32_t id = 0;
    if (target) RecordOwnId(target, &id);
    memset(copy + field.offset, 0, sizeof(target));
    memcpy(copy + field.offset, &id, sizeof(id));
  }
  if (!FormatRecordFields(reinterpret_cast<RecordNode*>(copy), writer->attributes, kTagAttributeBytes,
                          type.descriptor.format, type.fields, type.fieldCount, CurrentZepPath(kit)))
    FailCutAttributes(writer);
  HeapFree(GetProcessHeap(), 0, copy);
}

RecordNode* ReadFields(KitContext& kit, const KitType& type, TagReader* reader) {
  RecordNode* record = NewKitRecord(kit, type.type);
  if (!record) return nullptr;
  // The element says whether the record is a container: a start tag makes it one.
  record->flags &= ~RECORD_CONTAINER;
  NumberMisread misread;
  bool pathKept = false;
  if (type.fieldCount &&
      !ParseRecordFields(record, reader->token, type.descriptor.format, type.fields,
                         type.fieldCount, CurrentZepPath(kit), &misread, &pathKept) &&
      g_table.ReportMessage) {
    g_table.ReportMessage(REPORT_WARNING, g_instance,
                          reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(IDS_ZEP_VALUE_CUT)),
                          reader->tagName);
  }
  if (pathKept) ReportPathKept(reader->tagName);
  // A number read as another one changes the project (an id names another
  // record, a size is another size) without the author knowing why.
  if (misread.found && g_table.ReportMessage) {
    char format[256], line[768];
    LoadKitString(IDS_ZEP_NOT_A_NUMBER, format, sizeof(format));
    snprintf(line, sizeof(line), format, reader->tagName, misread.attribute.c_str(),
             static_cast<unsigned>(misread.readAs));
    ReportWholeLine(line);
  }
  // The parser left each reference's id in the field; it waits aside.
  ForEachReferenceField(record, [&](unsigned char* slot, const FieldSpec& field) {
    int32_t id = 0;
    memcpy(&id, slot, sizeof(id));
    memset(slot, 0, sizeof(RecordNode*));
    if (id != 0) kit.zepFile.pendingIds[record].push_back({field.offset, id});
  });
  return record;
}

RecordNode* FindReferenced(RecordNode* project, const RecordNode* record, const FieldSpec& field,
                           int32_t id) {
  int16_t wanted = 0;
  switch (record->type) {
    case REC_ZEP_TOPIC:
    case REC_ZEP_TOPICTAB:
      wanted = field.offset == sizeof(RecordNode) + offsetof(ZepTopicData, document) ? REC_ZEP_DOCUMENT
                                                                                     : REC_ZEP_TOPICSTYLE;
      break;
    case REC_ZEP_TOPICINDEX: wanted = REC_ZEP_INDEX; break;
    case REC_ZEP_CONTEXTSTRING:
    case REC_ZEP_TABRULE: wanted = REC_ZEP_TOPIC; break;
    default: {
      // Links, pictures and buttons share their field order.
      const size_t at = field.offset - sizeof(RecordNode);
      if (at == offsetof(ZepLinkData, topic)) wanted = REC_ZEP_TOPIC;
      else if (at == offsetof(ZepLinkData, target)) wanted = REC_ZEP_TARGET;
      else if (at == offsetof(ZepLinkData, index)) wanted = REC_ZEP_INDEX;
      else if (at == offsetof(ZepLinkData, style)) wanted = REC_ZEP_LINKSTYLE;
    }
  }
  if (!wanted) return nullptr;
  RecordNode* found = g_table.FindInLinkedList(project, FindRecordId, id, wanted);
  // A topic reference may name a topic of another project of the system:
  // an external topic under the master/slave records.
  if (!found && wanted == REC_ZEP_TOPIC) {
    if (RecordNode* owner = g_table.FindInLinkedList(project, FindRecordId, id, REC_ZEP_EXTERNAL)) {
      found = reinterpret_cast<RecordNode*>(owner->user);
      owner->user = 0;
    }
  }
  return found;
}

// The ids a fresh read left aside for the record become the records they
// name; an unknown id leaves the field as it is (empty, or what the
// record's verification put there).
void ResolveFields(KitContext& context, RecordNode* project, RecordNode* record) {
  const auto pending = context.zepFile.pendingIds.find(record);
  if (pending == context.zepFile.pendingIds.end()) return;
  const std::vector<PendingId> ids = std::move(pending->second);
  context.zepFile.pendingIds.erase(pending);
  ForEachReferenceField(record, [&](unsigned char* slot, const FieldSpec& field) {
    for (const PendingId& id : ids) {
      if (id.offset != field.offset) continue;
      if (RecordNode* found = FindReferenced(project, record, field, id.id)) {
        memcpy(slot, &found, sizeof(found));
      } else if (g_table.ReportMessage) {
        // A topic whose document, or a link whose topic, the project lacks
        // (a record removed by hand, a damaged number): the record stays,
        // without what it named, and the author hears of it.
        const KitType* type = FindKitType(record->type);
        char format[256], line[512];
        LoadKitString(IDS_ZEP_UNKNOWN_REFERENCE, format, sizeof(format));
        snprintf(line, sizeof(line), format, type && type->element ? type->element : "?",
                 static_cast<int>(id.id));
        ReportWholeLine(line);
      }
    }
  });
}

// What the walk over the project's records carries to each visit.
struct ResolveWalk {
  KitContext& kit;
  RecordNode* project;
};

int TSL_API ResolveVisit(RecordNode* record, LPARAM walkParam, LPARAM) {
  const ResolveWalk& walk = *reinterpret_cast<const ResolveWalk*>(walkParam);
  ResolveFields(walk.kit, walk.project, record);
  for (RecordNode* property = record->properties; property; property = property->properties) {
    ResolveFields(walk.kit, walk.project, property);
    if (property->child) {
      g_table.EnumLinkedList(property->child, ResolveVisit, walkParam, 0);
    }
  }
  return 1;
}

}  // namespace

bool ExpandReadPath(const KitContext& kit, const TagReader* reader, char* path, size_t size) {
  if (ExpandPathMacros(CurrentZepPath(kit), path, size)) return true;
  ReportPathKept(reader ? reader->tagName : "");
  return false;
}

bool MakeReadPathAbsolute(const KitContext& kit, const TagReader* reader, char* path, size_t size) {
  if (!ExpandReadPath(kit, reader, path, size)) return false;  // reported
  if (MakeAbsolutePath(CurrentZepPath(kit), path, size)) return true;
  ReportPathKept(reader ? reader->tagName : "");
  return false;
}

const char* CurrentZepPath(const KitContext& kit) { return kit.zepFile.path; }
void SetCurrentZepPath(KitContext& kit, const char* path) {
  lstrcpynA(kit.zepFile.path, path ? path : "", sizeof(kit.zepFile.path));
}

RecordNode* NewKitRecord(KitContext& kit, int typeNumber) {
  const KitType* type = FindKitType(typeNumber);
  if (!type || !g_table.AllocateMemory) return nullptr;
  auto* record = static_cast<RecordNode*>(
      g_table.AllocateMemory(static_cast<unsigned>(sizeof(RecordNode) + type->dataSize)));
  if (!record) return nullptr;
  // Ids still waiting for a record of this address belonged to one freed
  // while the file was read.
  kit.zepFile.pendingIds.erase(record);
  record->type = type->type;
  record->image = type->image;
  record->flags = type->flags;
  record->order = type->order;
  return record;
}

void AppendChild(RecordNode* parent, RecordNode* record) {
  if (parent && record) g_table.AppendToLinkedList(&parent->child, parent, record, nullptr);
}

void AppendAsProperty(RecordNode* owner, RecordNode* record) {
  if (owner && record) g_table.AppendProperty(&owner->properties, owner, record, nullptr);
}

RecordNode* CreateRecord(int type, WPARAM wParam, LPARAM lParam) {
  RecordHandler* handler = g_table.GetRecordHandlerPntr ? g_table.GetRecordHandlerPntr(type) : nullptr;
  if (!handler) return nullptr;
  return reinterpret_cast<RecordNode*>(
      SendRecordMessage(handler, nullptr, RECM_CREATE, wParam, lParam));
}

RecordNode* ProjectOf(RecordNode* record) {
  while (record && record->type != REC_ZEP_PROJECT) record = record->parent;
  return record;
}

int32_t NextId(RecordNode* anyRecord, int32_t ZepProjectData::*counter) {
  RecordNode* project = ProjectOf(anyRecord);
  if (!project) return 1;
  int32_t& value = RecordData<ZepProjectData>(project)->*counter;
  return ++value;
}

void LoadKitString(UINT id, char* out, int size) {
  if (LoadStringUtf8(g_instance, id, out, size) <= 0) out[0] = 0;
}

void SetField(char* field, size_t size, const char* text) {
  if (!size) return;
  // Texts are UTF-8: a text longer than the field loses whole letters.
  const std::string_view whole = text ? text : "";
  const size_t kept = tsl::Utf8PrefixLength(whole, size - 1);
  memmove(field, whole.data(), kept);
  field[kept] = '\0';
}

void SetLabel(LPARAM request, const char* text) {
  auto* info = reinterpret_cast<NMTVDISPINFOA*>(request);  // ansi: record text request
  if (info && info->item.pszText && info->item.cchTextMax > 0) {
    lstrcpynA(info->item.pszText, text, info->item.cchTextMax);
  }
}

void RecordLabel(RecordNode* record, char* out, int size) {
  out[0] = 0;
  RecordHandler* handler = g_table.GetRecordHandlerPntr(record->type);
  if (!handler) return;
  NMTVDISPINFOA info{};  // ansi: record text request
  info.item.lParam = reinterpret_cast<LPARAM>(record);
  info.item.pszText = out;
  info.item.cchTextMax = size;
  SendRecordMessage(handler, record, RECM_GETLABEL, 0, reinterpret_cast<LPARAM>(&info));
}

void SortChildrenByLabel(RecordNode* folder) {
  if (!folder || !folder->child) return;
  // Insertion sort of the sibling list by label; folders hold tens of items.
  RecordNode* sorted = nullptr;
  RecordNode* next = nullptr;
  char a[260], b[260];
  for (RecordNode* record = folder->child; record; record = next) {
    next = record->next;
    RecordLabel(record, a, sizeof(a));
    RecordNode** at = &sorted;
    RecordNode* prev = nullptr;
    while (*at) {
      RecordLabel(*at, b, sizeof(b));
      if (CompareAsciiNoCase(a, b) < 0) break;
      prev = *at;
      at = &(*at)->next;
    }
    record->next = *at;
    record->prev = prev;
    if (*at) (*at)->prev = record;
    *at = record;
  }
  folder->child = sorted;
}

void EnsureKitChild(RecordNode* parent, int type, WPARAM wParam) {
  if (!parent) return;
  if (parent->child && g_table.FindInLinkedList(parent->child, FindRecordType, 0, type)) return;
  CreateRecord(type, wParam, reinterpret_cast<LPARAM>(parent));
}

RecordNode* EnsureKitProperty(RecordNode* owner, int type, WPARAM wParam) {
  if (!owner) return nullptr;
  RecordNode* found = g_table.FindProperty(owner, type);
  if (!found) return CreateRecord(type, wParam, reinterpret_cast<LPARAM>(owner));
  if (RecordHandler* handler = g_table.GetRecordHandlerPntr(type)) {
    SendRecordMessage(handler, found, RECM_VERIFY, reinterpret_cast<WPARAM>(owner), 0);
  }
  return found;
}

void ResolveRecordReferences(KitContext& kit, RecordNode* project) {
  ResolveWalk walk{kit, project};
  if (project) g_table.EnumLinkedList(project, ResolveVisit, reinterpret_cast<LPARAM>(&walk), 0);
  kit.zepFile.pendingIds.clear();
}

void ForgetPendingReferences(KitContext& kit) { kit.zepFile.pendingIds.clear(); }

void MovePendingReferences(KitContext& context, const RecordNode* from, const RecordNode* to) {
  const auto pending = context.zepFile.pendingIds.find(from);
  if (pending == context.zepFile.pendingIds.end() || from == to) return;
  std::vector<PendingId> ids = std::move(pending->second);
  context.zepFile.pendingIds.erase(pending);
  context.zepFile.pendingIds[to] = std::move(ids);
}

INT_PTR HandleKitRecord(KitContext& kit, const KitType& type, HWND context, UINT message, WPARAM wParam,
                        LPARAM lParam) {
  switch (message) {
    case RECM_WRITE:
      if (type.fieldCount && lParam) {
        WriteFields(kit, type, reinterpret_cast<RecordNode*>(lParam), reinterpret_cast<TagWriter*>(wParam));
      }
      return 1;
    case RECM_READ:
      return reinterpret_cast<INT_PTR>(ReadFields(kit, type, reinterpret_cast<TagReader*>(wParam)));
    case RECM_CREATE: {
      RecordNode* record = NewKitRecord(kit, type.type);
      AppendChild(reinterpret_cast<RecordNode*>(lParam), record);
      return reinterpret_cast<INT_PTR>(record);
    }
    case RECM_GETLABEL:
      if (type.label) {
        char text[128];
        LoadKitString(type.label, text, sizeof(text));
        SetLabel(lParam, text);
      }
      return 1;
    default:
      (void)context;
      return 0;
  }
}

}  // namespace kit
