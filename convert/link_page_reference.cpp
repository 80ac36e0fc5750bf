// Word's cross-reference fields (PAGEREF, REF) saved as spans: the span's
// content is dropped and a link to the bookmark, titled after the topic
// that holds it, takes its place.
#include <string>

#include "common/text/html_tag_reader.h"
#include "convert/field_codes.h"
#include "convert/link_context.h"
#include "convert/link_handlers.h"
#include "convert/link_text.h"
#include "convert/tag_reader.h"
#include "convert/tag_values.h"
#include "convert/topic_handlers.h"
#include "convert/topic_writer.h"

void HandlePageReference(BufferedFile* file, BuildContext* context, RecordNode* tag) {
  const int kind = context->writer.lastStyleKind;
  char code[kAttributeValueChars + 1] = "";
  GetTagValue(RecordData<TagRecord>(tag)->style, "mso-field-code", code, sizeof(code));
  char href[kLinkPathBytes];
  CrossReferenceHref(code, href, sizeof(href));
  SkipElementContent(file, context, "span");
  if (kind == STYLE_PAGEREF_FIELD) CutPageWord(ParagraphOf(context), PageWordOf(context));
  if (!IsSecondPass(context) || !href[0]) return;

  const RecordNode* topic = FindBookmarkTopic(context, href + 1, context->currentTocItem);
  const std::string title = topic ? RecordData<TopicRecord>(topic)->title : href + 1;
  RecordNode* link = NewTagRecord("a");
  if (!link) return;
  SetTagValue(link, "href", href);
  SetTagValue(link, "word", EscapeXmlText(title).c_str());
  WriteLinkTag(file, context, link, false);
  DeleteTagRecord(&link);
}
