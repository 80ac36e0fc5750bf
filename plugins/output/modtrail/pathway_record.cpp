// The pathway record's messages: its attribute list is written and read
// with one format, so the two never disagree; the picture path is stored
// with the path macros folded, so a project moves with its pictures.
#include "plugins/output/modtrail/pathway_record.h"

#include <cstdio>

#include "common/files/buffered_file.h"
#include "common/records/record_tree_write.h"
#include "common/settings/settings.h"
#include "plugins/shared/plugin_records.h"
#include "common/text/text_format.h"
#include "common/records/xml_attributes_parse.h"
#include "common/text/string_resource.h"
#include "plugins/output/modtrail/modtrail_string_ids.h"
#include "plugins/output/modtrail/pathway_page.h"
#include "plugins/output/modtrail/pathway_page_ids.h"

namespace modtrail {

namespace {

// Answers the record messages that write, read and create a pathway record, and passes other
// messages to the property page. RegisterPathwayRecord ties the record type to the dialog, to
// DoPathwayMsgs and to the descriptor. Reading and creating both start from NewPathway, but only
// creating fills in default texts and attaches the record to a parent.
constexpr int32_t kPathwayImage = 40;

// The order of the placeholders is a contract: the arguments in WritePathway and ReadPathway must
// follow it one for one. The attribute bits are written in hexadecimal, so bold prefix and bold
// separator (0x1 | 0x4) give "#5".
const RecordDescriptor kPathwayDescriptor = {
    "pathway", "attr=\"#%X\" text=\"%s\" sep=\"%s\" src=\"%s\" alt=\"%s\"", REC_PATHWAY};

RecordNode* NewPathway() {
  return tslplugin::NewRecord(
      {REC_PATHWAY, RecordSize<PathwayData>(), kPathwayImage, kPathwayOrder, 0});
}

void WritePathway(TagWriter* writer, const RecordNode* record) {
  if (!writer || !record) return;
  const auto* d = RecordData<PathwayData>(record);
  // The path is folded in a local copy, so saving leaves the path in the record as it is.
  char src[sizeof d->src];
  snprintf(src, sizeof src, "%s", d->src);
  ShortenPathMacros(writer->file ? writer->file->path : nullptr, src, sizeof src);
  if (!FormatXmlAttributes(writer->attributes, kTagAttributeBytes, kPathwayDescriptor.format, d->attr,
                           d->text, d->sep, src, d->alt))
    FailCutAttributes(writer);
}

RecordNode* ReadPathway(TagReader* reader) {
  RecordNode* record = NewPathway();
  // A missing reader or token still yields a record without parsed values; null comes back only
  // when none could be made.
  if (!record || !reader || !reader->token) return record;
  auto* d = RecordData<PathwayData>(record);
  // Each text buffer is followed by its size, which bounds what the parser may store there.
  tslplugin::ReportIfCut(reader, ParseXmlAttributesBounded(reader->token, kPathwayDescriptor.format, &d->attr, d->text,
                                                           sizeof d->text, d->sep, sizeof d->sep, d->src, sizeof d->src, d->alt,
                                                           sizeof d->alt));
  (void)tslplugin::ExpandReadPath(reader, d->src, sizeof d->src);  // reported, kept as written
  return record;
}

RecordNode* CreatePathway(RecordNode* parent) {
  RecordNode* record = NewPathway();
  if (!record) return nullptr;
  auto* d = RecordData<PathwayData>(record);
  // A new pathway has a bold prefix and a plain separator; the picture and its text are not set
  // here.
  d->attr = PATHWAY_PREFIX_BOLD;
  LoadStringUtf8(Instance(), IDS_PATHWAY_PREFIX, d->text, sizeof d->text);
  LoadStringUtf8(Instance(), IDS_PATHWAY_SEPARATOR, d->sep, sizeof d->sep);
  // The record joins its parent only after its values are filled in.
  tslplugin::AppendPropertyTo(parent, record);
  return record;
}

}  // namespace

void RegisterPathwayRecord() {
  tslplugin::RegisterRecordType(REC_PATHWAY, IDD_PATHWAY, DoPathwayMsgs, &kPathwayDescriptor);
}

}  // namespace modtrail

using namespace modtrail;

// The meaning of the parameters depends on the message: writing and reading take their writer or
// reader from wParam, while lParam carries the record to write or the parent to create under.
// Record pointers travel back as the INT_PTR result.
extern "C" INT_PTR CALLBACK DoPathwayMsgs(HWND context, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  switch (message) {
    case RECM_WRITE:
      WritePathway(reinterpret_cast<TagWriter*>(wParam), reinterpret_cast<RecordNode*>(lParam));
      return 0;
    case RECM_READ:
      return reinterpret_cast<INT_PTR>(ReadPathway(reinterpret_cast<TagReader*>(wParam)));
    case RECM_CREATE:
      return reinterpret_cast<INT_PTR>(CreatePathway(reinterpret_cast<RecordNode*>(lParam)));
    default: {
      INT_PTR result = 0;
      // Zero tells the dialog manager to process a message the page did not handle.
      return PathwayPageMessage(context, message, lParam, &result) ? result : 0;
    }
  }
}
