// The element walk: bytes of a Word HTML document into the paragraph
// buffer, every tag through the table to its handler.
#include "convert/shared/topic_writer.h"

#include <cstring>
#include <string>
#include <string_view>

#include "common/text/text_encoding.h"
#include "common/text/small_html_tag_reader.h"
#include "convert/reader/element_names.h"
#include "common/text/text_compare.h"
#include "convert/convert_string_ids.h"
#include "convert/page/element_rules.h"
#include "convert/shared/link_context.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/reader/page_bytes.h"

namespace {

void IgnoreTag(BufferedFile*, BuildContext*, Conversion&, RecordNode*) {}

struct TopicWriterRow {
  const char* name;
  TopicTagHandler handler;
};

// Searched in order, first match; end tags by their name without "/".
const TopicWriterRow kTopicWriterTagTable[] = {
    {"!--", HandleCommentTag},
    {"span", HandleSpanTag},
    {"p", HandleParagraphTag},
    {"br", HandleBreakTag},
    {"table", HandleTableTag},
    {"td", HandleTableCellTag},
    {"th", HandleTableCellTag},
    {"a", HandleAnchorTag},
    {"img", HandleImageTag},
    {"hr", HandleEmptyTag},
    {"h1", HandleParagraphTag},
    {"h2", HandleParagraphTag},
    {"h3", HandleParagraphTag},
    {"h4", HandleParagraphTag},
    {"h5", HandleParagraphTag},
    {"h6", HandleParagraphTag},
    {"![if", HandleConditionalTag},
    {"![endif]", IgnoreTag},
    {"div", HandleDivTag},
    {"input", HandleInputTag},
    {"option", HandleEmptyTag},
    {"bgsound", HandleSoundTag},
    {"embed", HandleSoundTag},
    {"body", HandleBodyTag},
    {"style", HandleStyleSheetTag},
    {"link", HandleStyleSheetTag},
    {"script", HandleScriptTag},
    {"meta", HandleMetaTag},
    {"head", HandleHeadTag},
    {"html", HandleHtmlTag},
    {"o:p", IgnoreTag},
    {"", nullptr},
};

// The table's names, found in one step (element_names.h).
class TagHandlerIndex {
 public:
  TagHandlerIndex() {
    for (const TopicWriterRow* row = kTopicWriterTagTable; row->handler; ++row) names_.Add(row->name);
  }
  TopicTagHandler Find(const char* name) const {
    const size_t at = names_.Find(name);
    return at == ElementNameIndex::kNone ? nullptr : kTopicWriterTagTable[at].handler;
  }

 private:
  ElementNameIndex names_;
};

TopicTagHandler FindTagHandler(const char* name) {
  static const TagHandlerIndex handlers;
  if (*name == '/') ++name;
  return handlers.Find(name);
}

void AppendToParagraph(void* context, char c) {
  AppendCharToTextBuffer(ParagraphOf(static_cast<BuildContext*>(context)), c);
}

// Raw-HTML mode: a reference is markup typed as text; it becomes the
// character it names.
void AppendRawReference(BufferedFile* file, TextBuffer* text) {
  std::string name;
  char c = 0;
  while (name.size() < 32 && ReadPageByte(file, &c) && c != ';' && c != '<') name.push_back(c);
  if (c == '<') file->pushedBack = c;
  const int32_t code = c == ';' ? tsl::CharacterReferenceCode(name) : -1;
  if (code > 0) {
    std::string character;
    tsl::AppendUtf8(character, static_cast<uint32_t>(code));
    AppendToTextBuffer(text, character.c_str());
    return;
  }
  const std::string reference = c == ';' ? tsl::XmlCharacterReference(name) : std::string();
  if (!reference.empty()) {
    AppendToTextBuffer(text, reference.c_str());
    return;
  }
  AppendCharToTextBuffer(text, '&');
  AppendToTextBuffer(text, name.c_str());
  if (c == ';') AppendCharToTextBuffer(text, ';');
}

// Word's references pass on as written, but the page is XML: an HTML name
// (&nbsp;) goes out as its number, and an ampersand that starts no
// reference an XML reader knows is plain text, escaped.
void AppendTextReference(BufferedFile* file, TextBuffer* text) {
  std::string name;
  char c = 0;
  bool ended = false;
  while (name.size() < 32 && ReadPageByte(file, &c)) {
    if (c == ';') {
      ended = true;
      break;
    }
    const char lower = static_cast<char>(c | 0x20);
    if (!(lower >= 'a' && lower <= 'z') && !(c >= '0' && c <= '9') && c != '#') {
      file->pushedBack = c;
      break;
    }
    name.push_back(c);
  }
  const std::string reference = ended ? tsl::XmlCharacterReference(name) : std::string();
  if (!reference.empty()) {
    AppendToTextBuffer(text, reference.c_str());
    return;
  }
  AppendToTextBuffer(text, "&amp;");
  AppendToTextBuffer(text, name.c_str());
  if (ended) AppendCharToTextBuffer(text, ';');
}

// An element whose own style says display:none.
bool IsHiddenElement(const RecordNode* tag) {
  const RecordNode* style = RecordData<TagRecord>(tag)->style;
  char value[32];
  if (!style || !GetTagValue(style, "display", value, sizeof(value))) return false;
  const char* v = value;
  while (*v == ' ') ++v;
  return StartsWithNoCase(v, "none");
}

// Tags of the page's head, which come before the first topic's text.
bool BelongsBeforeFirstTopic(const char* name) {
  static const ElementNameIndex heads = [] {
    ElementNameIndex index;
    for (const char* head : {"html", "head", "title", "meta", "style", "link", "script", "!--", "!doctype", "body",
                             "%", "?", "xml"})
      index.Add(head);
    return index;
  }();
  if (*name == '/') ++name;
  return heads.Find(name) != ElementNameIndex::kNone;
}

// The first topic starts at the html element; a document without one (a
// fragment) gets it at its first text or element.
void EnsureFirstTopicBefore(BuildContext* context, Conversion& conversion) {
  if (context->currentTopic || !context->writer.noHeadingYet) return;
  StartFirstTopic(context, conversion);
}

// Text beyond the paragraph's room is lost: said once per document, not
// dropped unnoticed.
void ReportFullParagraph(WalkState& state) {
  if (state.paragraphCut) return;
  state.paragraphCut = 1;
  char room[16];
  wsprintfA(room, "%d", kTextBufferChars);
  ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_CONVERT_PARAGRAPH_CUT, room);
}

// The host's progress bar follows the reader (the build pushed the entry
// with the document's size); not for an included file, and not at every
// tag: a call per few kilobytes is enough for a bar.
void ShowWalkProgress(const BufferedFile* file, BuildContext* context, uint32_t* shown) {
  constexpr uint32_t kProgressStep = 8192;
  if (InIncludedMode(context) || file->position - *shown < kProgressStep) return;
  *shown = file->position;
  const CallbackTable* callbacks = TopicPageCallbacks();
  if (callbacks && callbacks->ShowProgress)
    callbacks->ShowProgress(nullptr, 0, static_cast<int>(file->position), nullptr, 0);
}

void ResetDocumentState(BuildContext* context, WalkState& state) {
  TopicWriterState& writer = context->writer;
  if (!writer.paragraph) OpenTextBuffer(ParagraphOf(context));
  ClearTextBuffer(ParagraphOf(context));
  ClearGroupStack(ContextGroups(context).get());
  FreeSpanFlags(&state.spans);
  state.lists = ListLevels{};
  state.droppedSpans = 0;
  state.paragraphCut = 0;
  state.inHead = 0;
  state.skipping = 0;
  writer.anchorGroupDepth = 0;
  writer.tableDepth = 0;
  writer.lastStyleKind = 0;
  writer.rawHtmlSpan = 0;
  DeleteTagRecord(&writer.pendingParagraphTag);
}

// Where the page's head begins and ends: a document that ends inside it
// was cut short before any of its text.
void FollowHead(WalkState& state, const RecordNode* tag) {
  const char* name = RecordData<TagRecord>(tag)->name;
  if (EqualNoCase(name, "head"))
    state.inHead = 1;
  else if (EqualNoCase(name, "/head") || EqualNoCase(name, "body"))
    state.inHead = 0;
}

// A document with nothing in it, or one cut off inside its head (a failed
// copy, a save that stopped), is reported; the text read in a cut head is
// Word's own (document properties in a conditional comment that never
// closes, read on as text), never the author's, and the page still gets
// its head and body so that it is a page.
void EndShortDocument(BufferedFile* file, BuildContext* context, Conversion& conversion) {
  if (IsCopyingThrough(context, conversion)) return;
  WalkState& state = conversion.walk;
  const std::string document = DocumentPathOf(context);
  if (file->position == 0 && !file->readFailed) {
    if (context->pass == 1)
      ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_CONVERT_DOCUMENT_EMPTY, document.c_str());
    return;
  }
  if (!state.inHead) return;
  if (context->pass == 1)
    ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_CONVERT_DOCUMENT_CUT_IN_HEAD, document.c_str());
  if (ParagraphOf(context)->text) ClearTextBuffer(ParagraphOf(context));
  DeleteTagRecord(&context->writer.pendingParagraphTag);
  if (context->pass == 2 && state.topicOpen && context->currentTopic) {
    WriteTopicHead(context, conversion);
    WriteBodyTag(context, conversion, 0);
  }
  state.inHead = 0;
}

}  // namespace

void AppendDocumentText(BufferedFile* file, BuildContext* context, Conversion& conversion, char c) {
  TextBuffer* text = ParagraphOf(context);
  if (c == 0) return;  // no text holds a zero byte
  if (c != ' ' && c != '\t' && c != '\r' && c != '\n') EnsureFirstTopicBefore(context, conversion);
  if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  const int before = text->position;
  if (context->writer.rawHtmlSpan) {
    if (c == '&')
      AppendRawReference(file, text);
    else
      AppendHtmlCharToTextBuffer(text, c);
  } else {
    if (c == ' ' && text->position > 0 && text->text[text->position - 1] == ' ') return;
    if (c == '&')
      AppendTextReference(file, text);
    else
      AppendHtmlCharToTextBuffer(text, c);
  }
  if (text->position == before && text->text) ReportFullParagraph(conversion.walk);
}

namespace {

// The plain text that follows a byte of text, taken as one run.
void AppendDocumentRun(BufferedFile* file, BuildContext* context) {
  // Until the first topic has started, each byte of text may start it.
  if (!context->currentTopic && context->writer.noHeadingYet) return;
  TextBuffer* text = ParagraphOf(context);
  if (text->room <= 0) return;
  // Bytes that go in as they are: no reference, blank, tag or zero. What
  // no longer fits is left to the byte path, which tells of it.
  const std::string_view run = TakePageRun(
      file,
      [](char b) { return b != '<' && b != '&' && b != ' ' && b != '\t' && b != '\r' && b != '\n'; },
      static_cast<size_t>(text->room));
  AppendRunToTextBuffer(text, run);
}

}  // namespace

bool IsCopyingThrough(BuildContext* context, const Conversion& conversion) {
  return InCopyMode(context) || conversion.walk.skipping;
}

bool BuildHasFailed() { return ReportConvertMessage(TopicWriterHost(), 0, 0, nullptr) != 0; }

RecordNode* ReadWalkTag(BufferedFile* file, BuildContext* context, int classifyListMarkers) {
  StyleKind kind = STYLE_OTHER;
  RecordNode* tag = ReadNextTag(file, TopicWriterHost(), &kind, classifyListMarkers);
  context->writer.lastStyleKind = kind;
  return tag;
}

void DispatchTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  const char* name = RecordData<TagRecord>(tag)->name;
  if (name[0] == '%' || name[0] == '?') {
    // Server and processing blocks pass through as written.
    AppendCharToTextBuffer(ParagraphOf(context), '<');
    AppendCharToTextBuffer(ParagraphOf(context), name[0]);
    ReadServerBlock(file, name[0], AppendToParagraph, context);
    return;
  }
  // The page's own elements are the page writer's (it applies the rules
  // to the body it writes); every other element meets them here. Both
  // passes drop alike; the rules change what is kept in pass 2.
  const bool headElement = BelongsBeforeFirstTopic(name);
  if (name[0] != '/' && !headElement && !IsCopyingThrough(context, conversion) && IsHiddenElement(tag)) {
    // What Word hides (a contents entry's page number) is left out whole,
    // in both passes alike: it never becomes text, a title or a search word.
    if (!IsEmptyElement(name)) SkipElementContent(file, context, conversion, name);
    return;
  }
  if (name[0] != '/' && !headElement) {
    if (!TestAndApplyElementRules(context, conversion, tag)) {
      if (!IsEmptyElement(name)) SkipElementContent(file, context, conversion, name);
      return;
    }
  }
  if (!headElement) EnsureFirstTopicBefore(context, conversion);
  if (TopicTagHandler handler = FindTagHandler(name)) {
    handler(file, context, conversion, tag);
    return;
  }
  // A picture Word wrote only for VML becomes one a browser shows.
  if (HandleVmlTag(file, context, conversion, tag)) return;
  // Office's own elements (w:Sdt, v:shape) have no namespace on the page and
  // no meaning to a browser: their tags go, their content stays.
  if (strchr(name, ':')) return;
  if (!context->writer.rawHtmlSpan) AppendTagToTextBuffer(ParagraphOf(context), tag, nullptr);
}

void SkipElementContent(BufferedFile* file, BuildContext* context, Conversion& conversion, const char* name) {
  WalkState& state = conversion.walk;
  ++state.skipping;
  int depth = 1;
  char c = 0;
  while (depth > 0 && ReadPageByte(file, &c)) {
    if (c != '<') continue;
    RecordNode* tag = ReadWalkTag(file, context, 0);
    if (!tag) break;
    const char* tagName = RecordData<TagRecord>(tag)->name;
    if (strcmp(tagName, "!--") == 0) {
      HandleCommentTag(file, context, conversion, tag);
    } else if (tagName[0] == '%' || tagName[0] == '?') {
      ReadServerBlock(file, tagName[0], nullptr, nullptr);
    } else if (EqualNoCase(tagName, name)) {
      ++depth;
    } else if (tagName[0] == '/' && EqualNoCase(tagName + 1, name)) {
      --depth;
    }
    DeleteTagRecord(&tag);
  }
  --state.skipping;
}

void WalkWordHtml(BufferedFile* file, BuildContext* context, Conversion& conversion, int mode) {
  WalkState& state = conversion.walk;
  const bool outermost = state.nesting == 0;
  if (outermost) ResetDocumentState(context, state);
  // The page writer tells the modes by these flags; an included file's
  // walk gives them back to the page around it.
  const int32_t singlePage = context->writer.singlePage;
  const int32_t quiet = context->writer.quiet;
  if (mode & TOPIC_WALK_COPY) context->writer.singlePage = 1;
  if (mode & TOPIC_WALK_INCLUDED) context->writer.quiet = 1;
  ++state.nesting;
  uint32_t shown = 0;
  char c = 0;
  while (ReadPageByte(file, &c)) {
    if (c != '<') {
      AppendDocumentText(file, context, conversion, c);
      AppendDocumentRun(file, context);
      continue;
    }
    ShowWalkProgress(file, context, &shown);
    RecordNode* tag = ReadWalkTag(file, context, 0);
    if (!tag) break;
    if (outermost) FollowHead(state, tag);
    DispatchTag(file, context, conversion, tag);
    DeleteTagRecord(&tag);
    if (BuildHasFailed()) break;
  }
  --state.nesting;
  const bool failed = BuildHasFailed();
  if (outermost && !failed && !(mode & TOPIC_WALK_INCLUDED)) EndShortDocument(file, context, conversion);
  if (outermost && !failed) FinishOpenTopic(file, context, conversion);
  context->writer.singlePage = singlePage;
  context->writer.quiet = quiet;
  if (!outermost) return;
  PlaceDeferredTopic(context);
  DeleteTagRecord(&context->writer.pendingParagraphTag);
  CloseTextBuffer(ParagraphOf(context));
  ClearGroupStack(ContextGroups(context).get());
  conversion.ResetWalk();
}
