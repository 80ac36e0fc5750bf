// The records of modbase's footer and frame-content procs: their elements
// in the project file, the header values and defaults of new records, what
// RECM_VERIFY repairs, their tree labels and the link rules the bread-crumb
// trail adds to its CSS rules.
#include <cstring>
#include <iterator>

#include "common/text/text_compare.h"
#include "common/records/record_tree_write.h"
#include "common/settings/settings.h"
#include "common/text/string_resource.h"
#include "common/text/text_format.h"
#include "host/records/builtin_records.h"
#include "host/modbase_internal.h"
#include "host/modbase_resource.h"
#include "host/pages/prop_footer_pages.h"
#include "host/pages/prop_resource.h"
#include "host/records/record_fields.h"
#include "interfaces/record_flags.h"

namespace modbase {

namespace {

const FieldSpec kCitationFields[] = {DATA_FIELD('s', CitationData, message, 0)};
// The letters and the order match the row's format string in kTypes: mode is the 'd' for %d and
// caption the 's' for %s. Change the two together, or values land in the wrong attributes.
const FieldSpec kRelatedFields[] = {
    DATA_FIELD('d', RelatedListData, mode, 0),
    DATA_FIELD('s', RelatedListData, caption, 0),
};
const FieldSpec kFootFileFields[] = {DATA_FIELD('s', FootFileData, src, FIELD_PATH)};
const FieldSpec kFrameFileFields[] = {DATA_FIELD('s', FrameFileData, src, FIELD_PATH)};

// Tells Create which of the parent's two lists takes a new record, and tells Verify which records
// must have the two style properties.
enum class Linking : uint8_t {
  Property,     // a property of the record given as parent
  StyledChild,  // a child, with css-rules and watermark properties
};

// One row holds what registering, creating, reading, writing and labelling a record type need, so
// the functions below take the row and seldom ask for the type itself.
struct ProcRecordType {
  int16_t type;
  int procId;  // the proc of module 1 that registers it
  int32_t dialog;
  RecordPageProc pageProc;
  RecordDescriptor descriptor;
  // Bytes allocated behind the RecordNode for the type's data; 0 for types that have neither
  // attributes nor fields.
  uint16_t dataSize;
  const FieldSpec* fields;
  int fieldCount;
  int32_t image;
  uint32_t flags;
  // Copied to the order of each new record.
  int32_t number;
  Linking linking;
  UINT label;  // a fixed tree label, or 0
};

// Each macro fills two neighbouring members, fields and fieldCount, so the count cannot drift from
// the array. NO_FIELDS gives the same pair for a type without data.
#define FIELDS(list) list, static_cast<int>(std::size(list))
#define NO_FIELDS nullptr, 0

// The descriptor's format, dataSize and the field list describe the same data and must agree. The
// two style rows have no dialog, format or data; what they hold is in their child property
// records. Several rows can share a procId: proc 8 registers the related list and both of its
// styles.
const ProcRecordType kTypes[] = {
    {REC_CITATION, 9, IDD_PAGE_CITATION, DoCitationMsgs, {"citation", "message=\"%s\"", REC_CITATION}, sizeof(CitationData), FIELDS(kCitationFields), 40, 0, 500, Linking::Property, 0},
    {REC_RELATED_LIST, 8, IDD_PAGE_RELATED, DoRelatedMsgs, {"related-list", "mode=\"%d\" caption=\"%s\"", REC_RELATED_LIST}, sizeof(RelatedListData), FIELDS(kRelatedFields), 40, 0, 501, Linking::Property, 0},
    {REC_RELATED_HEAD_STYLE, 8, 0, DoRelHeadStyleMsgs, {"related-head-style", nullptr, REC_RELATED_HEAD_STYLE}, 0, NO_FIELDS, 40, RECORD_HASMENU | RECORD_FIXED, 502, Linking::StyledChild, IDS_LABEL_HEAD_STYLE},
    {REC_RELATED_BODY_STYLE, 8, 0, DoRelBodyStyleMsgs, {"related-body-style", nullptr, REC_RELATED_BODY_STYLE}, 0, NO_FIELDS, 40, RECORD_HASMENU | RECORD_FIXED, 503, Linking::StyledChild, IDS_LABEL_BODY_STYLE},
    {REC_FOOTFILE, 10, IDD_PAGE_FOOTFILE, DoFootFileMsgs, {"footfile", "src=\"%s\"", REC_FOOTFILE}, sizeof(FootFileData), FIELDS(kFootFileFields), 40, 0, 504, Linking::Property, 0},
    {REC_BREAD_CRUMB_TRAIL, 11, IDD_PAGE_LINK_RULES, DoBreadCrumbMsgs, {"bread-crumb-trail", nullptr, REC_BREAD_CRUMB_TRAIL}, 0, NO_FIELDS, 40, RECORD_CONTAINER, 505, Linking::Property, 0},
    {REC_FRAME_FILE, 3, IDD_PAGE_FRAMEFILE, DoFrameFileMsgs, {"frame-file", "src=\"%s\"", REC_FRAME_FILE}, sizeof(FrameFileData), FIELDS(kFrameFileFields), 40, 0, 411, Linking::Property, 0},
};

// Null for a type that has no row, which HandleProcRecordMessage answers with 0.
const ProcRecordType* FindType(int16_t type) {
  for (const ProcRecordType& info : kTypes)
    if (info.type == type) return &info;
  return nullptr;
}

// Allocates the node and its data as one block and fills four header members from the row. It
// writes neither links nor data: Create and Read go on from here in different ways. Null when the
// host offers no allocator or the allocation fails.
RecordNode* NewProcRecord(const ProcRecordType& info) {
  if (!g_table || !g_table->AllocateMemory) return nullptr;
  auto* record =
      static_cast<RecordNode*>(g_table->AllocateMemory(static_cast<unsigned>(sizeof(RecordNode) + info.dataSize)));
  if (!record) return nullptr;
  record->type = info.type;
  record->image = info.image;
  record->flags = info.flags;
  record->order = info.number;
  return record;
}

void LoadText(UINT id, char* out, int size) {
  // A string that cannot be loaded gives an empty text, so callers do not go on with what was in
  // the buffer before.
  if (LoadStringUtf8(g_instance, id, out, size) <= 0) out[0] = '\0';
}

// Called for created records, not for those that Read builds, so a message or caption missing from
// the project file is not replaced by the default text.
void SetDefaults(RecordNode* record) {
  switch (record->type) {
    case REC_CITATION: {
      auto* data = RecordData<CitationData>(record);
      LoadText(IDS_CITATION_DEFAULT, data->message, sizeof(data->message));
      break;
    }
    case REC_RELATED_LIST: {
      auto* data = RecordData<RelatedListData>(record);
      LoadText(IDS_RELATED_CAPTION_DEFAULT, data->caption, sizeof(data->caption));
      break;
    }
    default:
      break;
  }
}

// Builds a record with its defaults and links it where the row says. Without a parent the record
// is still returned, unlinked, and the caller has to place it.
RecordNode* Create(const ProcRecordType& info, RecordNode* parent) {
  RecordNode* record = NewProcRecord(info);
  if (!record) return nullptr;
  SetDefaults(record);
  if (info.linking == Linking::StyledChild) {
    if (parent) {
      AppendToLinkedList(&parent->child, parent, record, nullptr);
    }
    // The new record is passed as the parent of both, so a style starts out with its rules and
    // watermark even when it has no parent itself.
    CreateRecord(REC_CSS_RULES, 0, record);
    CreateRecord(REC_WATERMARK, 0, record);
  } else if (parent) {
    AppendProperty(&parent->properties, parent, record, nullptr);
  }
  return record;
}

// Returns a record that is not linked to anything and has no default texts. A style read here gets
// no css-rules or watermark from this function; Verify sees to those later.
RecordNode* Read(const ProcRecordType& info, TagReader* reader) {
  RecordNode* record = NewProcRecord(info);
  if (!record) return nullptr;
  ReadRecordFields(record, reader, info.descriptor.format, info.fields, info.fieldCount);
  return record;
}

// A frame's file without any dot is a page name the author typed short:
// it is kept with the page extension.
void WriteFrameFile(const ProcRecordType& info, TagWriter* writer, const RecordNode* record) {
  // Works on a copy, so the record keeps the name as it was typed and the project file alone gets
  // the extension. "intro" is written as "intro.htm", while "intro.html" and "v1.2\intro" stay as
  // they are, because a dot anywhere in the path counts.
  const auto* data = RecordData<FrameFileData>(record);
  char path[MAX_PATH * 2];
  lstrcpynA(path, data->src, sizeof(data->src));
  // Only when the reader's field holds the longer name; else the next
  // load would cut it.
  if (path[0] && !strchr(path, '.') && strlen(path) + 4 < sizeof(data->src)) lstrcatA(path, ".htm");
  // Comes after the extension test, which has to see the path as typed and not a shortened form of
  // it.
  ShortenPathMacros(CurrentProjectPath(), path, sizeof(path));
  if (!FormatXmlAttributes(writer->attributes, kTagAttributeBytes, info.descriptor.format, path))
    FailCutAttributes(writer);
}

// The frame file has its own path because its text is changed on the way out; the other types are
// written straight from their fields.
void Write(const ProcRecordType& info, TagWriter* writer, const RecordNode* record) {
  if (info.type == REC_FRAME_FILE) {
    WriteFrameFile(info, writer, record);
  } else {
    WriteRecordFields(record, writer, info.descriptor.format, info.fields, info.fieldCount);
  }
}

// Create adds these two properties itself but Read does not, so a style from a project file
// depends on this step. Types linked as properties need nothing here.
void Verify(const ProcRecordType& info, RecordNode* record) {
  if (info.linking != Linking::StyledChild) return;
  EnsurePropertyRecord(record, REC_CSS_RULES, 0);
  EnsurePropertyRecord(record, REC_WATERMARK, 0);
}

// Writes text[0] at once, so size must be at least 1; the RECM_GETLABEL case checks that. A type
// with no fixed label, other than the included file, leaves the text empty.
void Label(const ProcRecordType& info, RecordNode* record, char* text, int size) {
  text[0] = '\0';
  if (info.label) {
    LoadText(info.label, text, size);
  } else if (info.type == REC_FOOTFILE) {
    FileLabel(IDS_LABEL_INCLUDE, RecordData<FootFileData>(record)->src, text, size);
  }
}

// A rule of the trail's links: the link state the build is styling picks
// the link rules named after it; each gives one declaration.
void AddLinkRules(RecordNode* trail, RecordNode* rule, BuildContext* context) {
  // For a rule named "a:hover" the state is "hover" with length 5. A link rule named "hover:color"
  // with the value "red" then sets color to red on that rule. A rule without a colon, or with
  // nothing after it, has no link state and gets no declarations.
  if (!rule || !context || !context->services.SetTagValue) return;
  const char* colon = strchr(RecordData<TagRecord>(rule)->name, ':');
  if (!colon || !colon[1]) return;
  const char* state = colon + 1;
  const int length = lstrlenA(state);
  for (RecordNode* link = trail->child; link; link = link->next) {
    if (link->type != REC_CSS_RULE) continue;
    const auto* data = RecordData<CssRuleData>(link);
    const char* property = strchr(data->name, ':');
    // The part after the colon is the CSS property. Without it, or without a value, there is no
    // declaration to give.
    if (!property || !property[1] || !data->value[0]) continue;
    // The length test comes first so that the compared piece lies wholly before the colon:
    // "link:color" has 4 characters there, fewer than the 5 of "hover", and is passed over. Case
    // does not matter.
    if (property - data->name < length ||
        !EqualNoCase(std::string_view(data->name, static_cast<size_t>(length)), std::string_view(state, static_cast<size_t>(length))))
      continue;
    context->services.SetTagValue(rule, property + 1, data->value);
  }
}

}  // namespace

// Hands over the address of the descriptor inside kTypes. The table is static, so that address
// stays valid for as long as the module is loaded. A procId without rows registers nothing.
void RegisterProcRecordTypes(int procId) {
  for (const ProcRecordType& info : kTypes)
    if (info.procId == procId)
      RegisterRecordHandler(info.type, g_instance, info.dialog, info.pageProc, &info.descriptor);
}

// What the arguments mean depends on the message: context is the record for RECM_VERIFY and
// RECM_ADDCSS, while lParam is the parent for RECM_CREATE and the record for RECM_WRITE. Reading
// and creating return the new record as the result, or 0 on failure; the other messages return 0.
INT_PTR HandleProcRecordMessage(int16_t type, HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  const ProcRecordType* info = FindType(type);
  if (!info) return 0;
  auto* record = reinterpret_cast<RecordNode*>(context);
  switch (message) {
    case RECM_READ:
      return reinterpret_cast<INT_PTR>(Read(*info, reinterpret_cast<TagReader*>(wParam)));
    case RECM_WRITE:
      if (lParam) Write(*info, reinterpret_cast<TagWriter*>(wParam), reinterpret_cast<RecordNode*>(lParam));
      return 0;
    case RECM_CREATE:
      return reinterpret_cast<INT_PTR>(Create(*info, reinterpret_cast<RecordNode*>(lParam)));
    case RECM_VERIFY:
      if (record) Verify(*info, record);
      return 0;
    case RECM_GETLABEL: {
      // Here the record comes in the request's item.lParam, not in context, and the label goes
      // into the caller's own buffer of cchTextMax bytes.
      auto* request = reinterpret_cast<NMTVDISPINFOA*>(lParam);  // ansi: record text request
      if (!request || !request->item.pszText || request->item.cchTextMax <= 0) return 0;
      auto* labelled = reinterpret_cast<RecordNode*>(request->item.lParam);
      if (labelled) Label(*info, labelled, request->item.pszText, request->item.cchTextMax);
      return 0;
    }
    case RECM_ADDCSS:
      if (type == REC_BREAD_CRUMB_TRAIL && record)
        AddLinkRules(record, reinterpret_cast<RecordNode*>(wParam), reinterpret_cast<BuildContext*>(lParam));
      return 0;
    default:
      return 0;
  }
}

}  // namespace modbase

using modbase::HandleProcRecordMessage;

namespace {

// One proc serves both the dialog and the record messages of a type, so context is a window in one
// case and a record pointer in the other. FooterPageMessage is asked first and declines record
// messages before it uses the handle. It also declines the two styles, which have no page; their
// dialog messages end in the 0 of the record code.
INT_PTR RunProcPage(int16_t type, HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR result = 0;
  if (modbase::FooterPageMessage(type, context, message, wParam, lParam, &result)) return result;
  return HandleProcRecordMessage(type, context, message, wParam, lParam);
}

}  // namespace

extern "C" {

// This and the procs below add just the type. Each must name the same type as the kTypes row that
// registers it, or its messages would work on another type's data.
INT_PTR CALLBACK DoCitationMsgs(HWND c, UINT m, WPARAM w, LPARAM l) { return RunProcPage(REC_CITATION, c, m, w, l); }
INT_PTR CALLBACK DoRelatedMsgs(HWND c, UINT m, WPARAM w, LPARAM l) { return RunProcPage(REC_RELATED_LIST, c, m, w, l); }
INT_PTR CALLBACK DoRelHeadStyleMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return RunProcPage(REC_RELATED_HEAD_STYLE, c, m, w, l);
}
INT_PTR CALLBACK DoRelBodyStyleMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return RunProcPage(REC_RELATED_BODY_STYLE, c, m, w, l);
}
INT_PTR CALLBACK DoFootFileMsgs(HWND c, UINT m, WPARAM w, LPARAM l) { return RunProcPage(REC_FOOTFILE, c, m, w, l); }
INT_PTR CALLBACK DoBreadCrumbMsgs(HWND c, UINT m, WPARAM w, LPARAM l) {
  return RunProcPage(REC_BREAD_CRUMB_TRAIL, c, m, w, l);
}
INT_PTR CALLBACK DoFrameFileMsgs(HWND c, UINT m, WPARAM w, LPARAM l) { return RunProcPage(REC_FRAME_FILE, c, m, w, l); }

}  // extern "C"
