// What the frameset page shows in the content pane and in an external
// page frame.
#include <cstring>
#include <string>

#include "interfaces/record_types.h"
#include "common/text/text_compare.h"
#include "host/engine/engine_ids.h"
#include "host/engine/engine_internal.h"
#include "host/engine/frame_contents.h"
#include "host/modbase_internal.h"
#include "host/build_driver/page_services.h"
#include "common/files/utf8_files.h"

namespace modbase {

int WriteContentFrameSource(BuildContext* context, char* source) {
  if (context->contentFrameWritten) {
    ReportText(REPORT_ERROR, IDS_SECOND_CONTENT_FRAME);
    return 0;
  }
  context->contentFrameWritten = 1;
  if (!source || !context->contentsHead || !*context->contentsHead) return 1;
  RecordNode* first = *context->contentsHead;
  if (first->type != REC_TOPIC) return 1;
  const char* path = RecordData<TopicRecord>(first)->file;
  // A topic on the web is shown where it is; any other topic page lies
  // beside the frameset page.
  lstrcpynA(source, StartsWithNoCase(path, "http:") ? path : FileNameOf(path), MAX_PATH);
  return 1;
}

int WriteExternalFrameSource(BuildContext* context, char* source) {
  RecordNode* frame = context->writer.currentFrame;
  const char* frameName = frame && frame->type == REC_FRAME ? RecordData<FrameData>(frame)->name : "";
  RecordNode* file = frame ? FindProperty(frame, REC_FRAME_FILE) : nullptr;
  char path[MAX_PATH] = "";
  if (file) lstrcpynA(path, RecordData<FrameFileData>(file)->src, sizeof(path));
  if (!path[0]) {
    ReportText(REPORT_WARNING, IDS_FRAME_NO_FILE, frameName);
  } else if (tsl::FileAttributesOf(path) == INVALID_FILE_ATTRIBUTES) {
    ReportText(REPORT_INFO, IDS_FRAME_FILE_EXTERNAL, path, frameName);
  } else if (context->services.ConvertHtmlFileToPage) {
    context->services.ConvertHtmlFileToPage(context, path);
  } else {
    ConvertHtmlFileToPage(context, path);
  }
  if (source) lstrcpynA(source, path, MAX_PATH);
  return ErrorReported() ? 0 : 1;
}

}  // namespace modbase
