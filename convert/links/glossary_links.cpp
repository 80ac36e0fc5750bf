// Glossary terms named in a topic's paragraphs become links to their
// glossary topics (popups), longest term first, outside existing links.
#include <cstring>
#include <string>
#include <string_view>

#include "common/text/text_encoding.h"
#include "common/text/small_html_tag_reader.h"
#include "common/text/text_compare.h"
#include "convert/shared/link_context.h"
#include "convert/shared/link_handlers.h"
#include "convert/reader/link_text.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_handlers.h"
#include "convert/index/word_chars.h"
#include "interfaces/record_flags.h"

namespace {

constexpr int kLastContentsLevel = 8;
// Longest reference looked at when a term is compared.
constexpr size_t kReferenceChars = 12;

// One character of the paragraph text at text[at], with references
// decoded; its length in the text goes to length.
char TextCharAt(std::string_view text, size_t at, size_t* length) {
  *length = 1;
  if (text[at] != '&') return text[at];
  const size_t semicolon = text.find(';', at + 1);
  if (semicolon == std::string_view::npos || semicolon - at - 1 > kReferenceChars) return '&';
  const std::string_view name = text.substr(at + 1, semicolon - at - 1);
  if (name == "nbsp" || name == "#160") {
    *length = semicolon - at + 1;
    return ' ';
  }
  // Other characters are in the text itself; only markup stays a reference.
  const int32_t code = tsl::CharacterReferenceCode(name);
  if (code <= 0 || code >= 0x80) return '&';
  *length = semicolon - at + 1;
  return static_cast<char>(code);
}

// The character that ends just before text[at]: a character reference
// ("&#252;", "&amp;") counts as the character it stands for, so a term is
// not linked inside a word after a letter written as a reference.
char TextCharBefore(std::string_view text, size_t at) {
  const char last = text[at - 1];
  if (last != ';') return last;
  const size_t from = at > kReferenceChars + 2 ? at - kReferenceChars - 2 : 0;
  const size_t amp = text.rfind('&', at - 1);
  if (amp == std::string_view::npos || amp < from) return last;
  size_t length = 0;
  const char decoded = TextCharAt(text, amp, &length);
  return amp + length == at ? decoded : last;
}

bool SameLetter(char a, char b) {
  return a == b || EqualNoCase(std::string_view(&a, 1), std::string_view(&b, 1));
}

// Where the term ends in text when it starts at `at` (blank runs count as
// one blank, a word separator or a tag must follow), or npos.
size_t MatchTerm(std::string_view text, size_t at, std::string_view term,
                 const unsigned char* wordChars) {
  size_t i = at;
  for (size_t t = 0; t < term.size();) {
    if (i >= text.size() || text[i] == '<') return std::string_view::npos;
    size_t length = 0;
    const char c = TextCharAt(text, i, &length);
    if (c == ' ') {
      if (term[t] != ' ') return std::string_view::npos;
      while (i < text.size() && TextCharAt(text, i, &length) == ' ') i += length;
      while (t < term.size() && term[t] == ' ') ++t;
      continue;
    }
    if (!SameLetter(c, term[t])) return std::string_view::npos;
    i += length;
    ++t;
  }
  if (i < text.size() && text[i] != '<') {
    size_t length = 0;
    if (!IsWordSeparator(wordChars, TextCharAt(text, i, &length))) return std::string_view::npos;
  }
  return i;
}

bool IsAnchorStart(std::string_view tag) {
  return tag.size() > 2 && (tag[1] == 'a' || tag[1] == 'A') && (tag[2] == ' ' || tag[2] == '>');
}
bool IsAnchorEnd(std::string_view tag) {
  return tag.size() > 3 && tag[1] == '/' && (tag[2] == 'a' || tag[2] == 'A') && tag[3] == '>';
}

// The bookmark a glossary link points at: "_pop" and the topic number.
std::string PopupBookmark(BuildContext* context, Conversion& conversion, RecordNode* glossary) {
  char name[16];
  wsprintfA(name, "_pop%08X", static_cast<unsigned>(RecordData<TopicRecord>(glossary)->number));
  if (FindBookmarkTopic(context, conversion, name, RecordData<TopicRecord>(glossary)->document) != glossary)
    AddTopicBookmark(context, conversion, glossary, name);
  return name;
}

// The link markup the link services write for a term.
std::string GlossaryLink(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* glossary,
                         std::string_view term) {
  const TopicRecord* topic = RecordData<TopicRecord>(glossary);
  const RecordNode* document = topic->document;
  std::string href = document && document->type == REC_TOC_ITEM
                         ? RecordData<TocItemData>(document)->src
                         : "";
  href += "#" + PopupBookmark(context, conversion, glossary);
  RecordNode* tag = NewTagRecord("a");
  if (!tag) return std::string(term);
  SetTagValue(tag, "href", href.c_str());
  SetTagValue(tag, "word", std::string(term).c_str());
  TextBuffer* paragraph = ParagraphOf(context);
  ClearTextBuffer(paragraph);
  WriteLinkTag(file, context, conversion, tag, false);
  DeleteTagRecord(&tag);
  return paragraph->text ? paragraph->text : "";
}

// The first glossary topic whose title starts at text[at]; its end in end.
RecordNode* FindTerm(BuildContext* context, std::string_view text, size_t at, bool linkOnce,
                     size_t* end) {
  for (RecordNode* g = context->glossaryTopics; g; g = g->next) {
    const TopicRecord* topic = RecordData<TopicRecord>(g);
    if (!topic->title[0] || (linkOnce && (g->flags & TOPIC_GLOSSARY_LINKED))) continue;
    *end = MatchTerm(text, at, topic->title, context->wordChars);
    if (*end != std::string_view::npos) return g;
  }
  return nullptr;
}

}  // namespace

void ClearKeywordLinkMarks(BuildContext* context) {
  for (RecordNode* g = context->glossaryTopics; g; g = g->next)
    g->flags &= ~TOPIC_GLOSSARY_LINKED;
}

void LinkKeywordsInParagraph(BufferedFile* file, BuildContext* context, Conversion& conversion) {
  const TopicRecord* current = CurrentTopicOf(context);
  TextBuffer* paragraph = ParagraphOf(context);
  // The kit links its glossary terms through its own link records.
  if (!context->glossaryTopics || !current || current->level > kLastContentsLevel ||
      !(current->options & TOPIC_OPTION_AUTOLINK) || IsKitBuild(context) || !paragraph->text ||
      paragraph->position == 0)
    return;
  const std::string text(paragraph->text, paragraph->position);
  const bool linkOnce = (current->options & TOPIC_OPTION_FIRST_ONLY) != 0;
  std::string out;
  bool linked = false;
  int anchors = 0;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const size_t end = MarkupTagEnd(text, i);
      const std::string_view tag = std::string_view(text).substr(i, end - i + 1);
      if (IsAnchorStart(tag)) ++anchors;
      if (IsAnchorEnd(tag) && anchors > 0) --anchors;
      out.append(tag);
      i = end + 1;
      continue;
    }
    size_t end = 0;
    const bool wordStart = i == 0 || text[i - 1] == '>' ||
                           IsWordSeparator(context->wordChars, TextCharBefore(text, i));
    RecordNode* glossary =
        anchors == 0 && wordStart ? FindTerm(context, text, i, linkOnce, &end) : nullptr;
    if (!glossary || glossary == context->currentTopic) {
      out += text[i++];
      continue;
    }
    out += GlossaryLink(file, context, conversion, glossary, std::string_view(text).substr(i, end - i));
    glossary->flags |= TOPIC_GLOSSARY_LINKED;
    linked = true;
    i = end;
  }
  ClearTextBuffer(paragraph);
  // A paragraph without room for its links keeps its text as it was.
  AppendToTextBuffer(paragraph, linked && out.size() <= kTextBufferChars ? out.c_str() : text.c_str());
}
