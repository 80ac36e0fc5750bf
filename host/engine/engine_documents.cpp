// The engine's step for each input document: the Word HTML file of the
// current toc-item is read through the topic writer.
#include <cstring>

#include "common/files/buffered_file.h"
#include "interfaces/record_types.h"
#include "common/text/text_compare.h"
#include "convert/shared/topic_handlers.h"
#include "host/engine/engine_browser.h"
#include "host/engine/engine_ids.h"
#include "host/engine/engine_internal.h"
#include "host/modbase_internal.h"

namespace modbase {

namespace {

int TSL_API IsContentFrame(RecordNode* record, LPARAM, LPARAM) {
  if (record->type != REC_FRAME) return 0;
  const FrameData* frame = RecordData<FrameData>(record);
  return frame->module == MODULE_MODBASE && frame->item == 2;
}

}  // namespace

void SetTargetFrameName(BuildContext* context) {
  RecordNode* frame = FindInLinkedList(EngineSettingsOf(context), IsContentFrame, 0, 0);
  CopyText(context->writer.targetFrame,
           frame ? FieldText(RecordData<FrameData>(frame)->name) : std::string_view("_top"));
}

int ProcessInputDocument(BuildContext* context) {
  if (!context->currentTocItem) return ErrorReported() ? 0 : 1;
  const char* path = RecordData<TocItemData>(context->currentTocItem)->src;
  BufferedFile* file = static_cast<BufferedFile*>(AllocateHeapMemory(sizeof(BufferedFile)));
  if (!file) return 0;
  if (!OpenDecodedPage(file, path)) {
    FreeHeapMemory(file);
    ReportText(REPORT_ERROR, IDS_CANT_OPEN, path);
    return 0;
  }
  GetFileTime(file->handle, nullptr, nullptr, &context->sourceTime);
  const bool quiet = context->writer.quiet != 0;
  if (!quiet) {
    Progress(path, static_cast<int>(GetFileSize(file->handle, nullptr)), 0,
             context->pass == 1 ? IDS_PROGRESS_PARSING : IDS_PROGRESS_BUILDING);
  }
  const int failedBefore =
      ReportText(REPORT_PLAIN, context->pass == 1 ? IDS_PARSING_FILE_LINE : IDS_CURRENT_FILE_LINE,
                 FileNameOf(path));
  if (!failedBefore) {
    // The engine's step arrives as a message with the context alone: the
    // conversion is the one its build's owner registered for it.
    EntryConversion conversion(context);
    WalkWordHtml(file, context, conversion.get(), context->writer.singlePage ? TOPIC_WALK_COPY : 0);
  }
  CloseDecodedPage(file);
  FreeHeapMemory(file);
  if (!quiet) PopProgress();
  return ErrorReported() ? 0 : 1;
}

}  // namespace modbase
