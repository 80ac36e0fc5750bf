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
  // The engine's step arrives as a message with the context alone: the
  // conversion is the one its build's owner registered for it.
  EntryConversion conversion(context);
  // Pass 2 reads again what pass 1 read: the text pass 1 decoded is kept
  // for it.
  KeptSources& kept = conversion.get().keptSources;
  SourceFileFacts facts;
  if (!(context->pass == 2 && kept.Take(path, file, &facts))) {
    if (!OpenDecodedPage(file, path)) {
      FreeHeapMemory(file);
      ReportText(REPORT_ERROR, IDS_CANT_OPEN, path);
      return 0;
    }
    GetFileTime(file->handle, nullptr, nullptr, &facts.written);
    facts.size = GetFileSize(file->handle, nullptr);
  }
  context->sourceTime = facts.written;
  const bool quiet = context->writer.quiet != 0;
  if (!quiet) {
    Progress(path, static_cast<int>(facts.size), 0, context->pass == 1 ? IDS_PROGRESS_PARSING : IDS_PROGRESS_BUILDING);
  }
  const int failedBefore =
      ReportText(REPORT_PLAIN, context->pass == 1 ? IDS_PARSING_FILE_LINE : IDS_CURRENT_FILE_LINE,
                 FileNameOf(path));
  if (!failedBefore)
    WalkWordHtml(file, context, conversion.get(), context->writer.singlePage ? TOPIC_WALK_COPY : 0);
  // A document of the contents (not a file included into a page) comes
  // again in pass 2.
  if (context->pass == 1 && !quiet && !ErrorReported()) (void)kept.Keep(path, file, facts);
  CloseDecodedPage(file);
  FreeHeapMemory(file);
  if (!quiet) PopProgress();
  return ErrorReported() ? 0 : 1;
}

}  // namespace modbase
