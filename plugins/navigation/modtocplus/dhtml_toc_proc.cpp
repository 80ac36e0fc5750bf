// TocTessalineDHTMLProc: the tracking Dynamic HTML contents style
// (module 4, proc 3).
#include <cstring>
#include <string>

#include "plugins/navigation/modtoc/deft_toc.h"
#include "plugins/navigation/modtoc/modtoc_proc_common.h"
#include "plugins/navigation/modtoc/previews.h"
#include "plugins/navigation/modtocplus/dhtml_toc.h"
#include "plugins/navigation/modtocplus/modtocplus.h"
#include "plugins/navigation/modtocplus/modtocplus_records.h"
#include "plugins/navigation/modtocplus/modtocplus_string_ids.h"

namespace modtocplus {

namespace {

constexpr int32_t kDhtmlOrder = 460;

// The frame whose contents the build writes now; kept from the onload
// request for contents.js.
std::string g_contentsFrame;

// Takes the frame being written from the build, has WriteDhtmlToc write the pages, then copies the
// runtime folder into "toc" beside them. Failed pages return 0 before any copying, and the copy's
// own result becomes the answer.
LRESULT Finish(char* framePage, BuildContext* context) {
  if (!context) return 0;
  RecordNode* frame = context->writer.currentFrame;
  std::string contentsFrame = modtoc::FrameNameOf(frame);
  // The frame's own name comes first. The fallback is the name AppendTrackScript was given to fill
  // at an earlier EXTM_GETONLOADSCRIPT, so that message has to precede EXTM_FINISH for it to help.
  if (contentsFrame.empty()) contentsFrame = g_contentsFrame;
  if (!WriteDhtmlToc(context, frame, contentsFrame, framePage)) return 0;
  // A host without the copy service, or an installation without the runtime folder, still counts
  // as success because the pages themselves are written.
  if (!context->services.CopyDirectoryToOutput) return 1;
  const std::string runtime = ProgramFile("DhtmlTessaline");
  if (runtime.empty()) return 1;
  return context->services.CopyDirectoryToOutput(context, runtime.c_str(), "toc");
}

void DrawPreview(HWND pane, HDC dc, RecordNode* frame) {
  RecordNode* options = FindPropertyOf(frame, REC_DHTML_OPTIONS);
  const DhtmlOptionsData* data = options ? RecordData<DhtmlOptionsData>(options) : nullptr;
  // Four automatic colours stand in until a colour record is found and copied over them.
  DhtmlColorData colors = {kNoColor, kNoColor, kNoColor, kNoColor};
  if (RecordNode* record = FindPropertyOf(frame, REC_DHTML_COLOR)) colors = *RecordData<DhtmlColorData>(record);
  modtoc::DrawScriptContentsPreview(pane, dc, frame, !data || (data->attrib & DHTML_TOOLBAR),
                                    data && (data->attrib & DHTML_FOLDER_ICONS), colors);
}

// Handles the style's three records in one loop, so a record type added to the list is covered
// both for EXTM_CREATEDEFAULTS (create true) and for EXTM_ENSURERECORDS (create false).
void EnsureRecords(RecordNode* owner, bool create) {
  for (const int16_t type : {static_cast<int16_t>(REC_WATERMARK), static_cast<int16_t>(REC_DHTML_COLOR),
                             static_cast<int16_t>(REC_DHTML_OPTIONS)}) {
    if (create) {
      CreateRecordUnder(owner, type);
    } else {
      EnsureRecordUnder(owner, type);
    }
  }
}

}  // namespace

}  // namespace modtocplus

using namespace modtocplus;

// The parameters change meaning with the message: context is a window for EXTM_DRAWPREVIEW but a
// record for EXTM_GETONLOADSCRIPT, so each case does its own casts. Unknown messages answer 0.
extern "C" LRESULT TSL_API TocTessalineDHTMLProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  switch (message) {
    case EXTM_INIT:
      SetTable(reinterpret_cast<CallbackTable*>(p1));
      RegisterRecordTypes({REC_DHTML_OPTIONS, REC_DHTML_COLOR});
      return 0;
    case EXTM_GETNAME:
      modtoc::LoadProcName(IDS_MODTOCPLUS_DHTML, p1, p2);
      return 0;
    case EXTM_DRAWPREVIEW:
      // Without a device context or a frame nothing is drawn, and the answer is still 0.
      if (p1 && p2) {
        DrawPreview(reinterpret_cast<HWND>(context), reinterpret_cast<HDC>(p1),
                    reinterpret_cast<RecordNode*>(p2));
      }
      return 0;
    case EXTM_GETORDER:
      return kDhtmlOrder;
    case EXTM_CREATEDEFAULTS:
      EnsureRecords(reinterpret_cast<RecordNode*>(p1), true);
      return 0;
    case EXTM_FINISH:
      return Finish(reinterpret_cast<char*>(p1), reinterpret_cast<BuildContext*>(p2));
    case EXTM_GETONLOADSCRIPT:
      // Also passes g_contentsFrame to be filled, which Finish reads later in the build.
      modtoc::AppendTrackScript(reinterpret_cast<RecordNode*>(context), reinterpret_cast<char*>(p1),
                                reinterpret_cast<BuildContext*>(p2), &g_contentsFrame);
      return 0;
    case EXTM_WRITEHEAD:
      // The topic pages load the runtime for its track function.
      modtoc::AppendTocScriptLink(reinterpret_cast<char*>(p1), reinterpret_cast<BuildContext*>(p2),
                                  "TessalineToc.js");
      return 0;
    case EXTM_ENSURERECORDS:
      EnsureRecords(reinterpret_cast<RecordNode*>(p1), false);
      return 0;
    case EXTM_SUPPORTSMASTERSLAVE:
      modtoc::ReportNoMasterSlave(IDS_MODTOCPLUS_DHTML);
      return 1;
    case EXTM_ISTOC:
      return 1;
    default:
      return 0;
  }
}
