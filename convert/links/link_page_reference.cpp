// Word's cross-reference fields (PAGEREF, REF) saved as spans, and page
// references saved as field blocks: the field's result is dropped (with
// the word "page" before a page number) and a link to the bookmark, titled
// after the topic that holds it, takes its place.
#include <cstring>
#include <string>
#include <string_view>

#include "common/paths/url_path.h"
#include "common/text/small_html_tag_reader.h"
#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
#include "convert/reader/field_codes.h"
#include "convert/shared/link_context.h"
#include "convert/shared/link_handlers.h"
#include "convert/reader/link_text.h"
#include "convert/reader/page_marks.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_writer.h"

namespace {

// A page number's field result and the block that ends the field are
// short; a field without its end close by is left as it stands.
constexpr int kFieldResultBytes = 2048;

// The bookmark of that name in another document of the build, or null.
const BookmarkRecord* BookmarkElsewhere(const BuildContext* context, const char* name) {
  for (const RecordNode* r = context->bookmarks; r; r = r->next) {
    const auto* bookmark = RecordData<BookmarkRecord>(r);
    if (r->type == REC_BOOKMARK && bookmark->topic && bookmark->document &&
        bookmark->document->type == REC_TOC_ITEM && EqualNoCase(bookmark->name, name))
      return bookmark;
  }
  return nullptr;
}

// The chapter as a link from the current document: relative to its
// folder and percent-encoded, as Word links sibling pages
// ("getting_started.htm", "../C%23 guide/intro.htm"). The chapter's path is no link: it names this
// machine, and a folder "C# guide" or "pct%20x" in it would read as a
// bookmark or an escape. A chapter with no relative form (too long) keeps
// its path.
std::string ChapterLink(const BuildContext* context, const char* chapter) {
  std::string link(chapter);
  link.resize(link.size() + MAX_PATH);
  const char* current = context->currentTocItem && context->currentTocItem->type == REC_TOC_ITEM
                            ? RecordData<TocItemData>(context->currentTocItem)->src
                            : "";
  if (!*current || !MakeRelativePath(current, link.data(), link.size())) return chapter;
  link.resize(strlen(link.c_str()));
  if (link.rfind("./", 0) == 0) link.erase(0, 2);
  return tsl::FileNameLink(link);
}

// In pass 2 the link to the bookmark the field code names, titled after
// the topic that holds it, takes the field's place. A bookmark of another
// chapter is linked in that chapter.
void WriteCrossReference(BufferedFile* file, BuildContext* context, Conversion& conversion, const char* code) {
  // The href is "#" and a word of the code, so it always fits whole: cut,
  // it could name another bookmark.
  std::string whole(strlen(code) + 2, '\0');
  char* href = whole.data();
  CrossReferenceHref(code, href, whole.size());
  if (!IsSecondPass(context) || !href[0]) return;
  std::string target = href;
  const RecordNode* topic = FindBookmarkTopic(context, conversion, href + 1, context->currentTocItem);
  if (!topic) {
    if (const BookmarkRecord* other = BookmarkElsewhere(context, href + 1)) {
      topic = other->topic;
      target = ChapterLink(context, RecordData<TocItemData>(other->document)->src) + target;
    }
  }
  const std::string title = topic ? RecordData<TopicRecord>(topic)->title : href + 1;
  RecordNode* link = NewTagRecord("a");
  if (!link) return;
  SetTagValue(link, "href", target.c_str());
  SetTagValue(link, "word", EscapeXmlText(title).c_str());
  WriteLinkTag(file, context, conversion, link, false);
  DeleteTagRecord(&link);
}

// Reads past the field's result and the "[if supportFields]" block that
// holds its end ("mso-element:field-end"); false, with nothing read, when
// that end is not close by.
bool SkipFieldResult(BufferedFile* file) {
  static constexpr std::string_view kFieldEnd = "mso-element:field-end";
  static constexpr std::string_view kBlockEnd = "<![endif]-->";
  const BufferedFileMark mark = MarkBufferedFile(file);
  std::string window;
  bool fieldEnded = false;
  char c = 0;
  for (int read = 0; read < kFieldResultBytes && ReadBufferedByte(file, &c); ++read) {
    window.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    if (window.size() > kFieldEnd.size()) window.erase(0, 1);
    const std::string_view seen(window);
    if (!fieldEnded) {
      fieldEnded = seen.ends_with(kFieldEnd);
    } else if (seen.ends_with(kBlockEnd)) {
      return true;
    }
  }
  // Reported when it fails: the rest of the page is gone either way.
  (void)ReturnToPageMark(file, mark, TopicWriterHost());
  return false;
}

}  // namespace

void HandlePageReference(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  const int kind = context->writer.lastStyleKind;
  char code[kAttributeValueChars + 1] = "";
  const bool coded = GetTagValue(RecordData<TagRecord>(tag)->style, "mso-field-code", code, sizeof(code));
  SkipElementContent(file, context, conversion, "span");
  if (kind == STYLE_PAGEREF_FIELD) CutPageWord(ParagraphOf(context), PageWordOf(context));
  // The field's result is skipped either way; without its code there is
  // nothing to link to.
  if (coded) WriteCrossReference(file, context, conversion, code);
}

void HandlePageReferenceField(BufferedFile* file, BuildContext* context, Conversion& conversion, const char* code) {
  if (!SkipFieldResult(file)) return;
  CutPageWord(ParagraphOf(context), PageWordOf(context));
  if (!IsInsideLinkContent(conversion)) WriteCrossReference(file, context, conversion, code);
}
