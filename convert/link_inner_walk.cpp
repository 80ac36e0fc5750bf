/*
 * Reads an element's content for a tag handler, passing text to the current paragraph on request
 * and tags to a callback. Comments and server blocks are handled on the way and do not reach the
 * callback. The walk ends when the callback returns false, no further byte or tag can be read, or
 * the message call returns nonzero.
 */
#include <cstring>

#include "convert/link_handlers.h"
#include "convert/tag_reader.h"
#include "convert/topic_handlers.h"

void AppendDocumentChar(TextBuffer* paragraph, char c) {
  if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  if (c == ' ') {
    // Runs of white space collapse to one space, also across calls, since the paragraph's last
    // character is checked.
    if (paragraph->position > 0 && paragraph->text[paragraph->position - 1] == ' ') return;
    AppendCharToTextBuffer(paragraph, c);
  } else if (static_cast<unsigned char>(c) == 160) {
    AppendToTextBuffer(paragraph, "&#160;");
  } else {
    AppendHtmlCharToTextBuffer(paragraph, c);
  }
}

void WalkInnerContent(BufferedFile* file, BuildContext* context, bool appendText,
                      const std::function<bool(RecordNode* tag)>& onTag) {
  TextBuffer* paragraph = ParagraphOf(context);
  char c = 0;
  while (ReadBufferedByte(file, &c)) {
    if (c != '<') {
      if (appendText) AppendDocumentChar(paragraph, c);
      continue;
    }
    StyleKind kind = STYLE_OTHER;
    RecordNode* tag = ReadNextTag(file, TopicWriterHost(), &kind, 0);
    if (!tag) return;
    context->writer.lastStyleKind = kind;
    const char* name = RecordData<TagRecord>(tag)->name;
    bool goOn = true;
    if (strcmp(name, "!--") == 0) {
      HandleCommentTag(file, context, tag);
    } else if (strcmp(name, "%") == 0 || strcmp(name, "?") == 0) {
      ReadServerBlock(file, name[0], nullptr, nullptr);
    } else {
      goOn = onTag(tag);
    }
    // The record dies here, so a callback must not keep the tag or its name.
    DeleteTagRecord(&tag);
    if (!goOn || ReportConvertMessage(TopicWriterHost(), 0, 0, nullptr)) return;
  }
}

void SkipElementContent(BufferedFile* file, BuildContext* context, const char* name,
                        bool appendText) {
  // The element's start tag is already read. For "a<b>x</b>c</b>" inside a b, the depth goes 1, 2,
  // 1, 0 and the walk stops after the last tag.
  int depth = 1;
  WalkInnerContent(file, context, appendText, [&](RecordNode* tag) {
    const char* tagName = RecordData<TagRecord>(tag)->name;
    if (strcmp(tagName, name) == 0) ++depth;
    if (tagName[0] == '/' && strcmp(tagName + 1, name) == 0) --depth;
    return depth > 0;
  });
}
