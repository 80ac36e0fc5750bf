// HTML files brought into a build whole: a page or part of a page included
// into the topic page being written (footer files), and a file turned into
// a page of the output (the external page of a frame).
#include <cstring>
#include <string>

#include "common/files/buffered_file.h"
#include "common/text/small_html_tag_reader.h"
#include "interfaces/record_types.h"
#include "common/text/text_compare.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/text_buffer.h"
#include "convert/shared/topic_handlers.h"
#include "host/engine/engine_ids.h"
#include "host/engine/engine_internal.h"
#include "host/modbase_internal.h"
#include "host/build_driver/page_services.h"

using namespace modbase;

namespace {

RecordNode* NewTocItem(const char* path) {
  if (!g_table) return nullptr;
  auto* item = static_cast<RecordNode*>(
      g_table->AllocateMemory(sizeof(RecordNode) + sizeof(TocItemData)));
  if (!item) return nullptr;
  item->type = REC_TOC_ITEM;
  lstrcpynA(RecordData<TocItemData>(item)->src, path, sizeof(TocItemData::src));
  return item;
}

void FreeRecord(RecordNode* record) {
  if (record) DeleteAllFromLinkedList(&record);
}

// The per-document part of the context: from contentsHead to its end.
void ClearDocumentState(BuildContext* context) {
  auto* start = reinterpret_cast<char*>(&context->contentsHead);
  memset(start, 0, sizeof(BuildContext) - static_cast<size_t>(start - reinterpret_cast<char*>(context)));
  context->writer.htmlFile = -1;
}

// What the inclusion replaces for its time and gives back after.
struct SavedDocumentState {
  FILETIME sourceTime;
  RecordNode* tocItem;
  TextBuffer paragraph;
  RecordNode* paragraphTag;
};

class IncludedPart {
 public:
  IncludedPart(BuildContext* context, Conversion& conversion, BufferedFile* file, bool head)
      : context_(context), conversion_(conversion), file_(file), head_(head) {}

  void Copy() {
    char c = 0;
    bool blank = false;
    while (ReadBufferedByte(file_, &c)) {
      if (ErrorReported()) break;
      if (c == '<') {
        blank = false;
        ReadTag();
        continue;
      }
      if (!inside_) continue;
      if (c == '\t' || c == '\r' || c == '\n') c = ' ';
      if (c == ' ' && blank) continue;
      blank = c == ' ';
      AppendCharToTextBuffer(Text(), c);
    }
  }

 private:
  TextBuffer* Text() { return ParagraphOf(context_); }

  static void CopyServerByte(void* self, char c) {
    auto* part = static_cast<IncludedPart*>(self);
    if (part->inside_) AppendCharToTextBuffer(part->Text(), c);
  }

  void ReadTag() {
    StyleKind kind{};
    RecordNode* tag = ReadTagRecord(file_, &kind, 0);
    if (!tag) return;
    const std::string name(FieldText(RecordData<TagRecord>(tag)->name));
    const char* wanted = head_ ? "head" : "body";
    if (name == "?" || name == "%") {
      if (inside_) AppendToTextBuffer(Text(), name == "?" ? "<?" : "<%");
      ReadServerBlock(file_, name[0], CopyServerByte, this);
    } else if (name == "html") {
      begun_ = true;
    } else if (begun_ && name == "!--") {
      HandleCommentTag(file_, context_, conversion_, tag);
    } else if (begun_ && EqualNoCase(name, wanted)) {
      inside_ = true;
    } else if (begun_ && name.size() > 1 && name[0] == '/' && EqualNoCase(name.substr(1), wanted)) {
      inside_ = false;
    } else if (inside_) {
      AppendTagToTextBuffer(Text(), tag, nullptr);
    }
    DeleteTagRecord(&tag);
  }

  BuildContext* context_;
  Conversion& conversion_;
  BufferedFile* file_;
  bool head_;
  bool begun_ = false;
  bool inside_ = false;
};

}  // namespace

extern "C" void TSL_API IncludeHtmlFile(BuildContext* context, const char* path, int head) {
  if (!context || !path) return;
  BufferedFile* file = static_cast<BufferedFile*>(AllocateHeapMemory(sizeof(BufferedFile)));
  if (!file) return;
  if (!OpenDecodedPage(file, path)) {
    FreeHeapMemory(file);
    // Pass 2 would say it a second time.
    if (context->pass == 1 || context->kitProject) ReportText(REPORT_WARNING, IDS_INCLUDE_MISSING, path);
    return;
  }
  RecordNode* item = NewTocItem(path);
  SavedDocumentState saved{context->sourceTime, context->currentTocItem, *ParagraphOf(context),
                           context->writer.pendingParagraphTag};
  GetFileTime(file->handle, nullptr, nullptr, &context->sourceTime);
  context->currentTocItem = item;
  context->writer.pendingParagraphTag = nullptr;
  TextBuffer* text = ParagraphOf(context);
  *text = TextBuffer{};
  OpenTextBuffer(text);

  // A service slot and an export, called with the context alone: the
  // conversion is the one its build's owner registered (that of the page
  // being written).
  EntryConversion conversion(context);
  IncludedPart(context, conversion.get(), file, head != 0).Copy();
  CloseDecodedPage(file);
  FreeHeapMemory(file);

  // The part is markup of its own: it goes into the page as it stands.
  if (text->text && text->text[0] && context->services.WriteToHtmlFile)
    context->services.WriteToHtmlFile(context, text->text);
  CloseTextBuffer(text);
  *text = saved.paragraph;
  context->writer.pendingParagraphTag = saved.paragraphTag;
  context->currentTocItem = saved.tocItem;
  context->sourceTime = saved.sourceTime;
  FreeRecord(item);
}

void TSL_API ConvertHtmlFileToPage(BuildContext* context, char* path) {
  if (!context || !path || !context->engine || !context->engine->proc) return;
  RecordNode** contents = context->contentsHead;
  const intptr_t pass = context->pass;
  ClearDocumentState(context);
  RecordNode* item = NewTocItem(path);
  if (!item) return;
  context->currentTocItem = item;
  context->headingLevel = 1;
  context->writer.noHeadingYet = 1;
  context->writer.singlePage = 1;
  context->writer.quiet = 1;
  context->pass = 2;
  context->engine->proc(0, EXTM_WRITETOPICS, 0, reinterpret_cast<LPARAM>(context));

  context->contentsHead = contents;
  context->pass = pass;
  RecordNode* topic = context->currentTopic;
  if (topic && topic->type == REC_TOPIC) {
    lstrcpynA(path, FileNameOf(RecordData<TopicRecord>(topic)->file), MAX_PATH);
    // The page's topic belongs to no list of the build.
    if (!topic->prev && !topic->next && !topic->parent && context->looseTopics != topic)
      FreeRecord(topic);
  }
  context->currentTopic = nullptr;
  DeleteAllFromLinkedList(&context->writer.metaTags);
  DeleteAllFromLinkedList(&context->writer.scripts);
  context->currentTocItem = nullptr;
  FreeRecord(item);
}
