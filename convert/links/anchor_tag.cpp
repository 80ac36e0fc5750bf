// The a element: bookmarks, DIV_ and SPAN_ bookmark groups, links written
// through the link services, footnote references and subdocuments.
#include <cstring>
#include <string>

#include "common/text/small_html_tag_reader.h"
#include "common/text/text_compare.h"
#include "common/paths/url_path.h"
#include "convert/copy/copy_file.h"
#include "convert/shared/link_context.h"
#include "convert/shared/link_handlers.h"
#include "convert/link_string_ids.h"
#include "convert/reader/link_text.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_writer.h"

namespace {

// Room for an href as the link services rewrite it.
constexpr int kHrefBytes = 1024;

// The part of a bookmark name after its group prefix, when it has one.
const char* GroupName(const char* name, const char* prefix) {
  const size_t length = strlen(prefix);
  return StartsWithNoCase(name, prefix) ? name + length : nullptr;
}

void AppendStartTag(BuildContext* context, RecordNode* tag) {
  AppendTagToTextBuffer(ParagraphOf(context), tag, nullptr);
}

// Elements that start or end a block (or may break a page) are never part
// of a link's text: the first pass splits topics at them wherever they
// stand, so the second must meet them through the same dispatch.
bool EndsLinkContent(const char* name) {
  if (*name == '/') ++name;
  static const char* const kBlocks[] = {"p", "h1", "h2", "h3", "h4", "h5", "h6", "table",
                                        "tr", "td", "th", "div", "hr", "br", "body", "html",
                                        "head"};
  for (const char* block : kBlocks)
    if (EqualNoCase(name, block)) return true;
  return false;
}

void PictureText(const std::string& fragment, char* text, size_t size) {
  const size_t at = fragment.find("<img ");
  const size_t end = MarkupTagEnd(fragment, at);
  // The picture's attributes as its handler wrote them: name="value".
  const std::string attributes = fragment.substr(at + 5, end - at - 5);
  for (const char* name : {"alt", "src"}) {
    const std::string key = std::string(" ") + name + "=\"";
    const size_t found = (" " + attributes).find(key);
    if (found == std::string::npos) continue;
    const size_t valueStart = found + key.size() - 1;
    const size_t valueEnd = attributes.find('"', valueStart);
    if (valueEnd == std::string::npos) continue;
    char plain[kLinkTextChars + 1];
    HtmlToPlainText(attributes.substr(valueStart, valueEnd - valueStart).c_str(), plain,
                    kLinkTextChars);
    if (plain[0]) {
      lstrcpynA(text, plain, static_cast<int>(size));
      break;
    }
  }
  if (!text[0]) lstrcpynA(text, "picture", static_cast<int>(size));
}

// Puts the link's content in place of the text the link services wrote
// between its start and end tags.
void PutPictureInLink(TextBuffer* paragraph, int before, const std::string& fragment) {
  if (!paragraph->text || paragraph->position <= before) return;
  const std::string link(paragraph->text + before, paragraph->position - before);
  const size_t open = MarkupTagEnd(link, 0);
  const size_t close = link.rfind("</");
  if (link[0] != '<' || open >= link.size() || close == std::string::npos || close <= open) return;
  const std::string rebuilt = link.substr(0, open + 1) + fragment + link.substr(close);
  TruncateTextBuffer(paragraph, before);
  AppendToTextBuffer(paragraph, rebuilt.c_str());
}

}  // namespace

void PushAnchorGroup(BuildContext* context, RecordNode* tag, AnchorKind kind) {
  TopicWriterState& writer = context->writer;
  if (writer.anchorGroupDepth < kAnchorGroupDepth) {
    writer.anchorGroupKinds[writer.anchorGroupDepth] = kind;
  } else {
    if (writer.anchorGroupDepth == kAnchorGroupDepth)
      ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_LINK_ANCHORS_TOO_DEEP, "16");
    // Beyond the stack an anchor is an ordinary one: its end writes nothing.
    kind = ANCHOR_PLAIN;
  }
  ++writer.anchorGroupDepth;
  if (kind == ANCHOR_SPAN_BOOKMARK) AppendStartTag(context, tag);
}

void CollectAnchorText(BufferedFile* file, BuildContext* context, Conversion& conversion, bool append) {
  if (append)
    CollectElementText(file, context, conversion, "a");
  else
    SkipElementContent(file, context, conversion, "a");
}

namespace {

// Writes the link with its content as read (markup allowed: a picture in
// it stays in the link, the rest becomes the link's plain text).
void WriteLinkWithContent(BufferedFile* file, BuildContext* context, RecordNode* tag,
                          const std::string& fragment) {
  TextBuffer* paragraph = ParagraphOf(context);
  // The reader keeps no href longer than this buffer holds. A footnote
  // reference Word wrote without one still has its text written through
  // the link services, with an empty href.
  static_assert(kHrefBytes > kAttributeValueChars);
  char href[kHrefBytes];
  (void)GetTagValue(tag, "href", href, sizeof(href));
  char text[kLinkTextChars + 1];
  HtmlToPlainText(fragment.c_str(), text, kLinkTextChars);
  const bool picture = fragment.find("<img ") != std::string::npos;
  // A picture alone has no text; its alt text (or its name) stands in, so
  // that the link is written, and the picture then takes the text's place.
  if (picture && !text[0]) PictureText(fragment, text, sizeof(text));
  const int before = paragraph->position;
  if (context->services.RewriteLinkHref)
    context->services.RewriteLinkHref(file, context, tag, text, href);
  if (picture) PutPictureInLink(paragraph, before, fragment);
}

// Reads the link's content to its "</a>", its tags dispatched as the walk
// does, and writes the link. A block element inside ends the content: the
// link is written with what came before it, and the rest belongs to the
// walk, whose "</a>" later closes the link as in the first pass.
void ReadAndWriteLink(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  TextBuffer* paragraph = ParagraphOf(context);
  const int start = paragraph->position;
  bool written = false;
  const auto write = [&] {
    std::string fragment;
    if (paragraph->text && paragraph->position > start)
      fragment.assign(paragraph->text + start, paragraph->position - start);
    if (paragraph->position > start) TruncateTextBuffer(paragraph, start);
    WriteLinkWithContent(file, context, tag, fragment);
    written = true;
  };
  int depth = 1;
  int& linkDepth = conversion.linkContentDepth;
  ++linkDepth;
  WalkInnerContent(file, context, conversion, true, [&](RecordNode* inner) {
    const char* name = RecordData<TagRecord>(inner)->name;
    if (EqualNoCase(name, "a")) {
      ++depth;
      return true;
    }
    if (EqualNoCase(name, "/a")) return --depth > 0;
    if (!EndsLinkContent(name)) {
      DispatchTag(file, context, conversion, inner);
      return true;
    }
    --linkDepth;
    write();
    for (int i = 0; i < depth; ++i) PushAnchorGroup(context, tag, ANCHOR_PLAIN);
    DispatchTag(file, context, conversion, inner);
    ++linkDepth;
    return false;
  });
  --linkDepth;
  if (!written) write();
}

}  // namespace

bool IsInsideLinkContent(const Conversion& conversion) {
  return conversion.linkContentDepth > 0;
}

void WriteLinkTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag, bool readContent) {
  std::string fragment(kLinkTextChars * 2 + 1, '\0');
  if (GetTagValue(tag, "word", fragment.data(), static_cast<int>(fragment.size()))) {
    RemoveTagValue(tag, "word");
    fragment.resize(strlen(fragment.c_str()));
  } else if (readContent) {
    ReadAndWriteLink(file, context, conversion, tag);
    return;
  } else {
    fragment.clear();
  }
  WriteLinkWithContent(file, context, tag, fragment);
}

void HandleFootnoteReference(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  char word[kLinkTextChars + 1];
  if (!CutLastWord(ParagraphOf(context), word, sizeof(word))) lstrcpyA(word, "footnote");
  SetTagValue(tag, "word", word);
  CollectAnchorText(file, context, conversion, false);
  WriteLinkTag(file, context, conversion, tag, false);
}

void HandleSubdocumentLink(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  DropEmptyDivGroup(context);
  char path[kLinkPathBytes];
  const bool linked = ReadLinkAttribute(context, conversion, tag, "href", path);
  CollectAnchorText(file, context, conversion, false);
  // None, or too long to name a file (reported).
  if (!linked) return;
  if (!ResolveLinkOfDocument(context, conversion, nullptr, path, sizeof(path))) return;  // reported
  // The subdocument as Word HTML: the same path and name with ".htm".
  const std::string page = ReplaceExtension(path, ".htm");
  if (tsl::IsExistingFile(page.c_str())) {
    if (IsSecondPass(context) && context->services.IncludeHtmlFile)
      context->services.IncludeHtmlFile(context, page.c_str(), 0);
  } else if (context->pass == 1) {
    ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_LINK_SUBDOCUMENT, path);
  }
}

void HandleAnchorTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  if (IsCopyingThrough(context, conversion) || IsKitBuild(context)) {
    AppendStartTag(context, tag);
    return;
  }
  TopicWriterState& writer = context->writer;
  if (IsEndTag(tag)) {
    if (writer.anchorGroupDepth <= 0) return;
    const int depth = --writer.anchorGroupDepth;
    if (depth < kAnchorGroupDepth && writer.anchorGroupKinds[depth] == ANCHOR_SPAN_BOOKMARK)
      AppendToTextBuffer(ParagraphOf(context), "</span>");
    return;
  }
  const int kind = writer.lastStyleKind;
  if (IsSecondPass(context) && kind == STYLE_FOOTNOTE_ID) {
    HandleFootnoteReference(file, context, conversion, tag);
    return;
  }
  if (kind == STYLE_SUBDOCUMENT) {
    HandleSubdocumentLink(file, context, conversion, tag);
    return;
  }

  AnchorKind anchor = ANCHOR_PLAIN;
  // Whole: a bookmark cut short may be another one's name.
  std::string whole;
  if (GetWholeTagValue(tag, "name", &whole) && !whole.empty()) {
    const char* name = whole.c_str();
    if (const char* div = GroupName(name, "DIV_") ? GroupName(name, "DIV_")
                                                  : GroupName(name, "_DIV_")) {
      RequestDivGroup(context, conversion, div);
      anchor = ANCHOR_DIV_BOOKMARK;
    } else if (const char* span = GroupName(name, "SPAN_")) {
      const std::string id = span;
      RemoveTagValue(tag, "name");
      lstrcpyA(RecordData<TagRecord>(tag)->name, "span");
      SetTagValue(tag, "id", id.c_str());
      anchor = ANCHOR_SPAN_BOOKMARK;
    } else if (context->pass == 1) {
      AddPendingBookmark(context, conversion, name);
    } else if (IsSecondPass(context) && !GetTagValue(tag, "href", nullptr, 0) &&
               IsBookmarkInsideTopic(context, conversion, name, context->currentTocItem)) {
      // Links to a bookmark at a topic's start lead to the page itself; any
      // other is linked by its name, so the page must carry the anchor.
      AppendStartTag(context, tag);
      AppendToTextBuffer(ParagraphOf(context), "</a>");
    }
  }
  if (IsSecondPass(context) && anchor != ANCHOR_SPAN_BOOKMARK && GetTagValue(tag, "href", nullptr, 0)) {
    // The link's content is read with it, so no end tag follows.
    WriteLinkTag(file, context, conversion, tag, true);
    return;
  }
  PushAnchorGroup(context, tag, anchor);
}
