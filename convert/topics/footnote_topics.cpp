// Word's footnote list: every footnote becomes a popup topic titled by the
// footnote's id; the back-links to the references are not written.
#include <cstring>
#include <string>

#include "common/text/small_html_tag_reader.h"
#include "convert/shared/link_context.h"
#include "convert/shared/link_handlers.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_writer.h"

namespace {

constexpr int kPopupLevel = 9;

// The paragraph before the footnote ends in the topic it belongs to; the
// footnote is a popup topic of its own.
void StartFootnoteTopic(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  RecordNode* end = NewTagRecord("/p");
  if (end) {
    HandleParagraphTag(file, context, conversion, end);
    DeleteTagRecord(&end);
  }
  EndTopic(context, conversion, 0);
  context->headingLevel = kPopupLevel;
  StartTopic(context, conversion, 0, 0);
  if (context->currentTopic) {
    // The title shows the id as far as the field holds it; a footnote
    // without one has an untitled topic.
    char id[kFootnoteTitleChars + 1];
    (void)GetTagValue(tag, "id", id, sizeof(id));
    lstrcpynA(RecordData<TopicRecord>(context->currentTopic)->title, id, sizeof(id));
  }
  WriteTopicHead(context, conversion);
  WriteBodyTag(context, conversion, 0);
  ClearTextBuffer(ParagraphOf(context));
}

}  // namespace

void WriteFootnoteTopics(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode*) {
  int depth = 1;
  // Depths at which a footnote div opened, so that its end is not written.
  int footnoteDepth = 0;
  WalkInnerContent(file, context, conversion, true, [&](RecordNode* tag) {
    const char* name = RecordData<TagRecord>(tag)->name;
    if (strcmp(name, "div") == 0) {
      ++depth;
      if (context->writer.lastStyleKind == STYLE_FOOTNOTE) {
        footnoteDepth = depth;
        StartFootnoteTopic(file, context, conversion, tag);
      } else {
        AppendTagToTextBuffer(ParagraphOf(context), tag, nullptr);
      }
    } else if (strcmp(name, "/div") == 0) {
      if (depth == footnoteDepth)
        footnoteDepth = 0;
      else if (depth > 1)
        AppendTagToTextBuffer(ParagraphOf(context), tag, nullptr);
      return --depth > 0;
    } else if (strcmp(name, "a") == 0) {
      std::string bookmark;
      if (context->pass == 1 && GetWholeTagValue(tag, "name", &bookmark) && !bookmark.empty()) {
        // Before the first footnote there is no popup topic to tie it to.
        if (context->currentTopic)
          AddTopicBookmark(context, conversion, context->currentTopic, bookmark.c_str());
        else
          AddPendingBookmark(context, conversion, bookmark.c_str());
      }
      CollectAnchorText(file, context, conversion, false);
    } else if (strcmp(name, "/a") != 0) {
      // What a footnote's text holds is handled as in the main walk.
      DispatchTag(file, context, conversion, tag);
    }
    return true;
  });
}
