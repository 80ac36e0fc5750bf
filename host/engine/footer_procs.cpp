// The four standard footer procs: what each answers to module messages.
#include <cstring>

#include "interfaces/record_types.h"
#include "host/engine/engine_ids.h"
#include "host/engine/engine_internal.h"
#include "host/engine/footers.h"
#include "host/modbase_internal.h"
#include "host/engine/standard_procs.h"
#include "common/text/string_resource.h"

using namespace modbase;

namespace {

// Answers the module messages of four footers: citation, related list, foot file and bread-crumb
// trail. Each proc first tries CommonAnswer for its name and order, and goes on to its own switch
// only when that returns -1. There p1 is taken as the footer's record and p2, where used, as the
// build. Setup messages register record types and prepare the records that the write and in-use
// messages later look up.
constexpr int32_t kRelatedOrder = 501;
constexpr int32_t kCitationOrder = 500;
constexpr int32_t kFootFileOrder = 504;
constexpr int32_t kBreadCrumbOrder = 505;

// Under EXTM_GETNAME p1 is a buffer size and p2 a text buffer, so these casts hold only once
// CommonAnswer has returned -1.
RecordNode* HeadFoot(WPARAM p1) { return reinterpret_cast<RecordNode*>(p1); }
BuildContext* Build(LPARAM p2) { return reinterpret_cast<BuildContext*>(p2); }
// The proc's context parameter is the style record only for EXTM_WRITEBODY; the procs do not read
// it for their other messages.
RecordNode* PageStyle(LPARAM context) { return reinterpret_cast<RecordNode*>(context); }

// The answers every footer gives alike; -1 for the messages it answers
// itself.
LRESULT CommonAnswer(UINT message, WPARAM p1, LPARAM p2, UINT nameId, int16_t mainType,
                     int32_t order) {
  switch (message) {
    case EXTM_GETNAME:
      // A zero size or null buffer skips the text but still gets the record type back, so a caller
      // can ask for the type alone.
      if (p1 && p2) LoadStringUtf8(g_instance, nameId, reinterpret_cast<char*>(p2), static_cast<int>(p1));
      return mainType;
    case EXTM_GETORDER:
      return order;
    default:
      // This value marks a message as unanswered, so no footer may use -1 as its order or record
      // type: the proc would take it for a message still to be handled.
      return -1;
  }
}

// The footer's own record, and for the citation and the bread-crumb trail
// the style of their paragraph.
void EnsureFooterRecords(RecordNode* headfoot, int16_t mainType, bool paragraphStyle) {
  if (!headfoot) return;
  EnsurePropertyRecord(headfoot, mainType, 0);
  // The related list and the foot file stop here: the list keeps its styles in child records of
  // its own, and the foot file asks for none.
  if (!paragraphStyle) return;
  EnsurePropertyRecord(headfoot, REC_CSS_RULES, 0);
  EnsurePropertyRecord(headfoot, REC_WATERMARK, 0);
}

}  // namespace

extern "C" {

LRESULT TSL_API FooterCitationProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  const LRESULT common =
      CommonAnswer(message, p1, p2, IDS_FOOTER_CITATION_NAME, REC_CITATION, kCitationOrder);
  if (common != -1) return common;
  RecordNode* headfoot = HeadFoot(p1);
  switch (message) {
    case EXTM_INIT:
      RegisterProcRecordTypes(9);
      return 0;
    case EXTM_CREATEDEFAULTS:
    case EXTM_ENSURERECORDS:
      EnsureFooterRecords(headfoot, REC_CITATION, true);
      return 0;
    case EXTM_WRITEBODY:
      if (headfoot && p2) WriteCitation(PageStyle(context), headfoot, Build(p2));
      return 0;
    case EXTM_ISINUSE: {
      RecordNode* citation = FindProperty(headfoot, REC_CITATION);
      // The record alone is not enough: a citation whose message is empty counts as not in use.
      return citation && RecordData<CitationData>(citation)->message[0] ? 1 : 0;
    }
    default:
      return 0;
  }
}

LRESULT TSL_API FooterRelatedProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  const LRESULT common =
      CommonAnswer(message, p1, p2, IDS_FOOTER_RELATED_NAME, REC_RELATED_LIST, kRelatedOrder);
  if (common != -1) return common;
  RecordNode* headfoot = HeadFoot(p1);
  switch (message) {
    case EXTM_INIT:
      RegisterProcRecordTypes(8);
      return 0;
    case EXTM_CREATEDEFAULTS:
    case EXTM_ENSURERECORDS:
      // EnsureFooterRecords has its own null check, but the flags below are written before it is
      // called.
      if (!headfoot) return 0;
      headfoot->flags |= RECORD_CONTAINER | RECORD_EXPANDED;
      EnsureFooterRecords(headfoot, REC_RELATED_LIST, false);
      EnsureChildRecord(headfoot, REC_RELATED_HEAD_STYLE, 0);
      EnsureChildRecord(headfoot, REC_RELATED_BODY_STYLE, 0);
      return 0;
    case EXTM_WRITEBODY:
      if (headfoot && p2) WriteRelatedList(PageStyle(context), headfoot, Build(p2));
      return 0;
    case EXTM_ISINUSE:
      // Whether the list is in use depends on the build as well as the footer, so without a build
      // the answer is 0.
      return headfoot && p2 && RelatedListInUse(headfoot, Build(p2)) ? 1 : 0;
    default:
      return 0;
  }
}

LRESULT TSL_API FooterFootFileProc(LPARAM, UINT message, WPARAM p1, LPARAM p2) {
  const LRESULT common =
      CommonAnswer(message, p1, p2, IDS_FOOTER_FOOTFILE_NAME, REC_FOOTFILE, kFootFileOrder);
  if (common != -1) return common;
  RecordNode* headfoot = HeadFoot(p1);
  switch (message) {
    case EXTM_INIT:
      RegisterProcRecordTypes(10);
      return 0;
    case EXTM_CREATEDEFAULTS:
    case EXTM_ENSURERECORDS:
      EnsureFooterRecords(headfoot, REC_FOOTFILE, false);
      return 0;
    // Of the four footers only this one also writes into the page's head. Both messages include
    // the same file, and the last argument tells them apart: true for the head, false for the
    // body.
    case EXTM_WRITEHEAD:
    case EXTM_WRITEBODY: {
      RecordNode* file = FindProperty(headfoot, REC_FOOTFILE);
      BuildContext* build = Build(p2);
      if (!file || !build || !build->services.IncludeHtmlFile) return 0;
      // The included file's own progress and document lines would only
      // interrupt the page's.
      build->writer.quiet = 1;
      build->services.IncludeHtmlFile(build, RecordData<FootFileData>(file)->src,
                                      message == EXTM_WRITEHEAD);
      // The flag belongs to the build's writer, not to this call, so leaving it set would silence
      // the pages that follow.
      build->writer.quiet = 0;
      return 0;
    }
    case EXTM_ISINUSE:
      // Here the record's presence is enough; its src is not looked at, so an empty one still
      // answers 1.
      return FindProperty(headfoot, REC_FOOTFILE) ? 1 : 0;
    default:
      return 0;
  }
}

LRESULT TSL_API FooterBreadCrumbProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  const LRESULT common = CommonAnswer(message, p1, p2, IDS_FOOTER_BREADCRUMB_NAME,
                                      REC_BREAD_CRUMB_TRAIL, kBreadCrumbOrder);
  if (common != -1) return common;
  RecordNode* headfoot = HeadFoot(p1);
  switch (message) {
    case EXTM_INIT:
      RegisterProcRecordTypes(11);
      return 0;
    case EXTM_CREATEDEFAULTS:
    case EXTM_ENSURERECORDS:
      EnsureFooterRecords(headfoot, REC_BREAD_CRUMB_TRAIL, true);
      return 0;
    case EXTM_WRITEBODY:
      if (headfoot && p2) WriteBreadCrumbTrail(PageStyle(context), headfoot, Build(p2));
      return 0;
    case EXTM_ISINUSE:
      // The footer's record plays no part in this answer; the build alone decides it.
      return p2 && BreadCrumbTrailInUse(Build(p2)) ? 1 : 0;
    default:
      return 0;
  }
}

}  // extern "C"
