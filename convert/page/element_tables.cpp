// Tables, cells and the empty elements written as they stand.
#include "common/text/text_compare.h"
#include "convert/build_services.h"
#include "convert/copy/copy_file.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_writer.h"

namespace {

// A cell or table background is a picture of the document: it goes into
// the image folder and the attribute names the copy.
void CopyBackground(BuildContext* context, Conversion& conversion, RecordNode* tag) {
  // The copy service may write a path and its zero back.
  char path[MAX_PATH + 1];
  if (!ReadLinkAttribute(context, conversion, tag, "background", path)) return;
  if (!context->services.CopyFileToOutput) return;
  // One not copied keeps the reference as written, or, where that would
  // name a place on this computer or a file refused, none.
  if (context->services.CopyFileToOutput(context, path, context->imageFolder))
    SetTagValue(tag, "background", path);
  else if (!path[0])
    RemoveTagValue(tag, "background");
}

}  // namespace

void HandleTableTag(BufferedFile*, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  if (!IsEndTag(tag)) CopyBackground(context, conversion, tag);
  if (!InIncludedMode(context)) {
    if (!IsEndTag(tag))
      ++context->writer.tableDepth;
    else if (context->writer.tableDepth > 0)
      --context->writer.tableDepth;
  }
  AppendTagToTextBuffer(ParagraphOf(context), tag, nullptr);
}

void HandleTableCellTag(BufferedFile*, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  if (IsEndTag(tag))
    CloseOpenListLevels(context, conversion);
  else
    CopyBackground(context, conversion, tag);
  AppendTagToTextBuffer(ParagraphOf(context), tag, nullptr);
}

void HandleEmptyTag(BufferedFile*, BuildContext* context, Conversion&, RecordNode* tag) {
  // An option holds its text: closing its start tag at once would leave
  // the text outside it.
  const bool holdsText = EqualNoCase(RecordData<TagRecord>(tag)->name, "option");
  AppendTagToTextBuffer(ParagraphOf(context), tag,
                        IsEndTag(tag) || holdsText ? nullptr : EmptyElementEnd(context));
}
