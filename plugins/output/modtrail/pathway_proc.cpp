// FooterPathwayProc: the pathway footer (module 6, proc 1). Its settings
// are the pathway record; the look of the paragraph and its links comes
// from the base module's style records kept beside it on the placement.
#include "plugins/output/modtrail/modtrail.h"
#include "plugins/output/modtrail/modtrail_string_ids.h"
#include "plugins/output/modtrail/pathway_record.h"
#include "plugins/output/modtrail/pathway_writer.h"
#include "common/text/string_resource.h"

using namespace modtrail;

namespace {

// The records a placement of the footer holds, in creation order.
const int16_t kPlacementTypes[] = {REC_PATHWAY, REC_BREAD_CRUMB_TRAIL, REC_CSS_RULES,
                                   REC_WATERMARK};

}  // namespace

extern "C" LRESULT TSL_API FooterPathwayProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  auto* owner = reinterpret_cast<RecordNode*>(p1);
  switch (message) {
    case EXTM_INIT:
      SetTable(reinterpret_cast<CallbackTable*>(p1));
      RegisterPathwayRecord();
      return 0;
    case EXTM_GETNAME:
      if (p1 && p2) LoadStringUtf8(Instance(), IDS_PATHWAY_NAME, reinterpret_cast<char*>(p2),
                                   static_cast<int>(p1));
      return REC_PATHWAY;
    case EXTM_GETORDER:
      return kPathwayOrder;
    case EXTM_CREATEDEFAULTS:
      for (const int16_t type : kPlacementTypes) CreateRecordUnder(owner, type);
      return 0;
    case EXTM_ENSURERECORDS:
      for (const int16_t type : kPlacementTypes) EnsureRecordUnder(owner, type);
      return 0;
    case EXTM_WRITEBODY:
      WritePathway(owner, reinterpret_cast<const RecordNode*>(context),
                   reinterpret_cast<BuildContext*>(p2));
      return 0;
    case EXTM_ISINUSE:
      return 1;
    default:
      return 0;
  }
}
