// TocDeftTOCProc: the DeftTOC contents style (module 9, proc 3).
#include <cstdio>
#include <cstring>

#include "plugins/navigation/modtoc/deft_toc.h"
#include "plugins/navigation/modtoc/modtoc_proc_common.h"
#include "plugins/navigation/modtoc/modtoc_records.h"
#include "plugins/navigation/modtoc/previews.h"
#include "plugins/navigation/modtoc/modtoc_string_ids.h"
#include "plugins/navigation/modtoc/toc_output.h"
#include "plugins/navigation/modtoc/toolbar_buttons.h"

namespace modtoc {

namespace {

// Returned for EXTM_GETORDER.
constexpr int32_t kDeftTocOrder = 480;
// The page writer's onload buffer is at least this large.
constexpr size_t kOnloadBytes = 512;
constexpr size_t kHeadBytes = 1024;

// EXTM_INIT passes the number of these types as a literal 2, so a type added here needs that
// number raised too.
const int16_t kDeftTocTypes[] = {REC_SENSE_OPTIONS, REC_SENSE_COLOR};

// The frame whose contents the build writes now; kept from the onload
// request for contents.js.
std::string g_contentsFrame;

// Builds the contents first and then copies the DeftTOC folder of the program to toc. Without a
// copy service or a program folder the written pages still count as success; otherwise the copy's
// own result is returned.
LRESULT Finish(char* framePage, BuildContext* context) {
  if (!context) return 0;
  RecordNode* frame = context->writer.currentFrame;
  std::string contentsFrame = FrameNameOf(frame);
  // The current frame may be missing or not be a frame record. The name remembered from the last
  // onload request then stands in, so contents.js can still address the frame.
  if (contentsFrame.empty()) contentsFrame = g_contentsFrame;
  if (!WriteDeftToc(context, frame, contentsFrame, framePage)) return 0;
  if (!context->services.CopyDirectoryToOutput) return 1;
  const std::string runtime = ProgramFile("DeftTOC");
  if (runtime.empty()) return 1;
  return context->services.CopyDirectoryToOutput(context, runtime.c_str(), "toc");
}

}  // namespace

std::string FrameNameOf(const RecordNode* frame) {
  return frame && frame->type == REC_FRAME ? RecordData<FrameData>(frame)->name : "";
}

// Appends a call such as JavaScript:TessalineTrack('name.htm','frame',false); to the text already
// in the buffer, which must be null-terminated. The frame's name is also handed back through
// contentsFrame for Finish to use.
void AppendTrackScript(RecordNode* frame, char* buffer, BuildContext* context,
                       std::string* contentsFrame) {
  if (!buffer || !context) return;
  const std::string name = FrameNameOf(frame);
  // An unnamed frame leaves the earlier name in place, and the script below uses that one.
  if (!name.empty()) *contentsFrame = name;
  const GlobalPropertiesData* global = GlobalProperties(context);
  const std::string script =
      std::string("JavaScript:") + (context->kitProject ? "Zep" : "Tessaline") + "Track('" +
      ScriptString(global ? global->name : "") + ScriptString(PageExtensionOf(context)) + "','" +
      ScriptString(*contentsFrame) + "',false);";
  const size_t used = strlen(buffer);
  // The strict comparison keeps one byte for the terminating null: with 400 bytes used, a script
  // of 111 still fits and one of 112 does not. A script that does not fit is left out whole, since
  // half a call would be a script error.
  if (used + script.size() < kOnloadBytes) memcpy(buffer + used, script.c_str(), script.size() + 1);
}

// Topic pages call the contents' track function when they load (the
// onload script above); it lives in the contents' script, which every
// topic page therefore loads. The engine's head buffer holds 1024 bytes.
void AppendScriptLink(char* buffer, BuildContext* context, const std::string& script) {
  if (!buffer || !context || !WritesScript(context)) return;
  const std::string link = "<script type=\"text/javascript\" src=\"" +
                           EscapeXmlText(LinkFromPage(context, script)) + "\"></script>\r\n";
  const size_t used = strlen(buffer);
  // Same rule as for the onload script: the link goes in complete with its null or not at all, so
  // the head never holds an unclosed tag.
  if (used + link.size() < kHeadBytes) memcpy(buffer + used, link.c_str(), link.size() + 1);
}

void AppendTocScriptLink(char* buffer, BuildContext* context, const char* script) {
  AppendScriptLink(buffer, context, std::string("toc/") + script);
}

}  // namespace modtoc

using namespace modtoc;

// The meaning of the parameters changes with the message. The first one is a window for the
// preview and a frame record for the onload script, and p1 may be a callback table, a record or a
// text buffer. Each case must cast to what its message carries.
extern "C" LRESULT TSL_API TocDeftTOCProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  switch (message) {
    case EXTM_INIT:
      SetTable(reinterpret_cast<CallbackTable*>(p1));
      // The callback table is set just before this, as the first step of the start.
      RegisterRecordTypes(kDeftTocTypes, 2);
      return 0;
    case EXTM_GETNAME:
      LoadProcName(IDS_MODTOC_DEFTTOC, p1, p2);
      return REC_SENSE_OPTIONS;
    case EXTM_DRAWPREVIEW:
      if (p1 && p2) DrawDeftTocPreview(reinterpret_cast<HWND>(context), reinterpret_cast<HDC>(p1), reinterpret_cast<RecordNode*>(p2));
      return 0;
    case EXTM_GETORDER:
      return kDeftTocOrder;
    // These are the three records WriteDeftToc looks up on the frame. The list must match the one
    // under EXTM_ENSURERECORDS, or older and new frames would end up with different records.
    case EXTM_CREATEDEFAULTS: {
      auto* owner = reinterpret_cast<RecordNode*>(p1);
      CreateRecordUnder(owner, REC_WATERMARK);
      CreateRecordUnder(owner, REC_SENSE_COLOR);
      CreateRecordUnder(owner, REC_SENSE_OPTIONS);
      return 0;
    }
    case EXTM_FINISH:
      return Finish(reinterpret_cast<char*>(p1), reinterpret_cast<BuildContext*>(p2));
    // Besides answering the page writer, this call records the contents frame's name in
    // g_contentsFrame, which EXTM_FINISH falls back on.
    case EXTM_GETONLOADSCRIPT:
      AppendTrackScript(reinterpret_cast<RecordNode*>(context), reinterpret_cast<char*>(p1),
                        reinterpret_cast<BuildContext*>(p2), &g_contentsFrame);
      return 0;
    case EXTM_WRITEHEAD:
      AppendTocScriptLink(reinterpret_cast<char*>(p1), reinterpret_cast<BuildContext*>(p2), "DeftTOC.js");
      return 0;
    case EXTM_ENSURERECORDS: {
      auto* owner = reinterpret_cast<RecordNode*>(p1);
      EnsureRecordUnder(owner, REC_WATERMARK);
      EnsureRecordUnder(owner, REC_SENSE_COLOR);
      EnsureRecordUnder(owner, REC_SENSE_OPTIONS);
      return 0;
    }
    case EXTM_SUPPORTSMASTERSLAVE:
      ReportNoMasterSlave(IDS_MODTOC_DEFTTOC);
      return 1;
    case EXTM_ISTOC:
      return 1;
    default:
      return 0;
  }
}
