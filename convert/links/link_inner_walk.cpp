/*
 * Reads element content byte by byte and passes its tags to a callback that decides when to stop;
 * text collection is this walk with a nesting count.
 */
#include <cstring>

#include "convert/shared/link_handlers.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_writer.h"

void WalkInnerContent(BufferedFile* file, BuildContext* context, Conversion& conversion, bool appendText,
                      const std::function<bool(RecordNode* tag)>& onTag) {
  char c = 0;
  while (ReadBufferedByte(file, &c)) {
    if (c != '<') {
      if (appendText) AppendDocumentText(file, context, conversion, c);
      continue;
    }
    RecordNode* tag = ReadWalkTag(file, context, 0);
    if (!tag) return;
    const char* name = RecordData<TagRecord>(tag)->name;
    bool goOn = true;
    // Comments and server blocks are dealt with here and don't reach onTag, so callbacks see only
    // the other tags.
    if (strcmp(name, "!--") == 0) {
      HandleCommentTag(file, context, conversion, tag);
    } else if (strcmp(name, "%") == 0 || strcmp(name, "?") == 0) {
      ReadServerBlock(file, name[0], nullptr, nullptr);
    } else {
      goOn = onTag(tag);
    }
    // The record is deleted after each callback, so onTag must not keep the pointer.
    DeleteTagRecord(&tag);
    if (!goOn || BuildHasFailed()) return;
  }
}

void CollectElementText(BufferedFile* file, BuildContext* context, Conversion& conversion, const char* name) {
  // Counts the element whose start tag is already read: a nested one raises it to 2, its end tag
  // returns it to 1, and the outer end tag gives 0 and stops the walk.
  int depth = 1;
  WalkInnerContent(file, context, conversion, true, [&](RecordNode* tag) {
    const char* tagName = RecordData<TagRecord>(tag)->name;
    if (strcmp(tagName, name) == 0) ++depth;
    if (tagName[0] == '/' && strcmp(tagName + 1, name) == 0) --depth;
    return depth > 0;
  });
}
