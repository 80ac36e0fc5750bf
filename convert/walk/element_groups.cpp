// Span and div groups, and line and page breaks.
#include <cstring>
#include <string>
#include <string_view>

#include "common/text/small_html_tag_reader.h"
#include "common/text/text_compare.h"
#include "convert/shared/link_handlers.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_writer.h"

namespace {

bool HasStyleOrAttributes(const RecordNode* tag) {
  const TagRecord* data = RecordData<TagRecord>(tag);
  const bool style = data->style && GetTagValuesSize(RecordData<TagRecord>(data->style)->values) > 1;
  return style || GetTagValuesSize(data->values) > 1;
}

// A SPAN_ bookmark needs no id of its own when an enclosing span already
// carries the bookmark's name as its class; any other classed span ends
// the search, as the bookmark then belongs to the inner span.
bool EnclosingSpanStandsFor(BuildContext* context, const char* name) {
  const TopicWriterState& writer = context->writer;
  const int kept = writer.groupDepth < kGroupDepth ? writer.groupDepth : kGroupDepth;
  char className[kAttributeValueChars + 1];
  for (int i = kept - 1; i >= 0; --i) {
    const RecordNode* group = writer.groupStack[i];
    if (!group || !EqualNoCase(RecordData<TagRecord>(group)->name, "span")) continue;
    if (GetTagValue(group, "class", className, sizeof className))
      return EqualNoCase(className, name);
  }
  return false;
}

// Word marks bookmarks around text with an mso-bookmark span. The span
// itself is not written for it; a SPAN_ bookmark names the span instead.
// Done in both passes so that both keep the same spans.
void TakeGroupBookmark(BuildContext* context, Conversion& conversion, RecordNode* tag) {
  TagRecord* data = RecordData<TagRecord>(tag);
  // Whole: a SPAN_ bookmark's name becomes the span's id, which links
  // name in full.
  std::string name;
  const bool named = GetWholeTagValue(data->style, "mso-bookmark", &name);
  DeleteTagRecord(&data->style);
  if (!named) return;
  const char* bookmark = name.c_str();
  if (StartsWithNoCase(bookmark, "SPAN_") && bookmark[5] &&
      !EnclosingSpanStandsFor(context, bookmark + 5))
    SetTagValue(tag, "id", bookmark + 5);
  else if (StartsWithNoCase(bookmark, "DIV_"))
    RequestDivGroup(context, conversion, bookmark + 4);
  else if (StartsWithNoCase(bookmark, "_DIV_"))
    RequestDivGroup(context, conversion, bookmark + 5);
}

void StartSpan(BuildContext* context, Conversion& conversion, RecordNode* tag) {
  WalkState& state = conversion.walk;
  if (context->writer.lastStyleKind == STYLE_GROUP_BOOKMARK) TakeGroupBookmark(context, conversion, tag);
  RemoveTagValue(tag, "lang");
  // A longer class cut to this buffer is still not "HTML".
  char className[8] = "";
  if (GetTagValue(tag, "class", className, sizeof className) && EqualNoCase(className, "HTML")) {
    // HTML source typed into the document: its text is written as markup.
    if (!PushSpanFlags(&state.spans, TopicWriterHost(), SPAN_RAW_HTML)) {
      ++state.droppedSpans;
      return;
    }
    context->writer.rawHtmlSpan = 1;
    return;
  }
  const bool written = HasStyleOrAttributes(tag);
  if (!PushSpanFlags(&state.spans, TopicWriterHost(), written ? SPAN_WRITTEN : 0)) {
    ++state.droppedSpans;
    return;
  }
  if (!written) return;
  PushPopGroup(ContextGroups(context).get(), TopicWriterHost(), tag);
  if (!context->writer.rawHtmlSpan) AppendTagToTextBuffer(ParagraphOf(context), tag, nullptr);
}

void EndSpan(BuildContext* context, Conversion& conversion, RecordNode* tag) {
  WalkState& state = conversion.walk;
  if (state.droppedSpans > 0) {
    // The innermost spans were the ones that could not be tracked.
    --state.droppedSpans;
    return;
  }
  const unsigned char flags = PopSpanFlags(&state.spans);
  if (flags & SPAN_RAW_HTML) context->writer.rawHtmlSpan = 0;
  if (!(flags & SPAN_WRITTEN)) return;
  if (!PushPopGroup(ContextGroups(context).get(), TopicWriterHost(), tag)) return;
  if (RemoveTrailingSpanStart(ParagraphOf(context))) return;  // nothing inside: neither tag
  if (!context->writer.rawHtmlSpan) AppendTagToTextBuffer(ParagraphOf(context), tag, nullptr);
}

bool IsPageBreak(const RecordNode* tag) {
  const RecordNode* style = RecordData<TagRecord>(tag)->style;
  return style && GetTagValue(style, "page-break-before", nullptr, 0);
}

// A page break Word wrapped in a span of its own: the span goes with it,
// up to its end tag, which closes the group the span opened.
void DropBreakSpan(BufferedFile* file, BuildContext* context, Conversion& conversion) {
  SkipElementContent(file, context, conversion, "span");
  WalkState& state = conversion.walk;
  if (state.droppedSpans > 0) {
    --state.droppedSpans;
    return;
  }
  PopSpanFlags(&state.spans);
  RecordNode* end = NewTagRecord("/span");
  if (end) PushPopGroup(ContextGroups(context).get(), TopicWriterHost(), end);
  DeleteTagRecord(&end);
}

}  // namespace

void HandleSpanTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  if (IsCopyingThrough(context, conversion)) {
    AppendTagToTextBuffer(ParagraphOf(context), tag, nullptr);
    return;
  }
  if (IsEndTag(tag)) {
    EndSpan(context, conversion, tag);
    return;
  }
  const int32_t kind = context->writer.lastStyleKind;
  if (kind == STYLE_PAGEREF_FIELD || kind == STYLE_REF_FIELD) {
    HandlePageReference(file, context, conversion, tag);
    return;
  }
  StartSpan(context, conversion, tag);
}

void HandleDivTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  if (IsCopyingThrough(context, conversion)) {
    AppendTagToTextBuffer(ParagraphOf(context), tag, nullptr);
    return;
  }
  if (!IsEndTag(tag) && context->writer.lastStyleKind == STYLE_FOOTNOTE_LIST) {
    WriteFootnoteTopics(file, context, conversion, tag);
    return;
  }
  CloseOpenListLevels(context, conversion);
  TagRecord* data = RecordData<TagRecord>(tag);
  // Word draws paragraph borders on the div around them; with borders
  // converted the paragraphs carry them themselves.
  if (!IsEndTag(tag) && context->convertBorders && !InIncludedMode(context) &&
      context->writer.wordDocument)
    DeleteTagRecord(&data->style);
  if (PushPopGroup(ContextGroups(context).get(), TopicWriterHost(), tag))
    AppendTagToTextBuffer(ParagraphOf(context), tag, nullptr);
}

void HandleBreakTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  if (context->writer.rawHtmlSpan || IsEndTag(tag)) return;
  // Both passes decide alike, so that they keep the same text and the
  // same topics.
  if (!IsPageBreak(tag)) {
    AppendTagToTextBuffer(ParagraphOf(context), tag, EmptyElementEnd(context));
    return;
  }
  if (RemoveTrailingSpanStart(ParagraphOf(context))) DropBreakSpan(file, context, conversion);
}
