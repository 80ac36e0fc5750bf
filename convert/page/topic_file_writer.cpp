#include "convert/page/topic_file_writer.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text/text_compare.h"
#include "convert/reader/element_names.h"
#include "common/text/text_encoding.h"
#include "common/files/utf8_files.h"
#include "common/files/page_write_behind.h"

namespace {

// Where a line-break element breaks the line.
enum : unsigned {
  BREAK_BEFORE = 0x1,
  BREAK_AFTER = 0x2,
  BREAK_BEFORE_START = 0x4,
  BREAK_AFTER_END = 0x8,
};

struct LineBreakElement {
  std::string_view name;
  unsigned breaks;
};

constexpr LineBreakElement kLineBreakElements[] = {
    {"meta", BREAK_BEFORE | BREAK_AFTER},
    {"isindex", BREAK_BEFORE | BREAK_AFTER},
    {"link", BREAK_BEFORE | BREAK_AFTER},
    {"param", BREAK_BEFORE | BREAK_AFTER},
    {"area", BREAK_BEFORE | BREAK_AFTER},
    {"input", BREAK_BEFORE | BREAK_AFTER},
    {"MSHelp", BREAK_BEFORE | BREAK_AFTER},
    {"title", BREAK_BEFORE_START | BREAK_AFTER_END},
    {"br", BREAK_AFTER},
    {"?xml", BREAK_AFTER},
    {"?xml-stylesheet", BREAK_AFTER},
    {"!DOCTYPE", BREAK_AFTER},
    {"option", BREAK_BEFORE_START},
    {"textarea", BREAK_BEFORE_START},
    {"tx", BREAK_AFTER_END},
};

constexpr std::string_view kBlockElements[] = {
    "html",
    "head",
    "body",
    "style",
    "script",
    "pre",
    "address",
    "blockquote",
    "center",
    "h1",
    "h2",
    "h3",
    "h4",
    "h5",
    "h6",
    "p",
    "li",
    "marquee",
    "form",
    "map",
    "ol",
    "ul",
    "dl",
    "table",
    "td",
    "th",
    "tr",
    "div",
    "iframe",
    "frameset",
    "applet",
    "object",
    "select",
    "xml",
    "thead",
    "tbody",
    "noscript",
};

// Marker tags of the writers: written under their real names.
struct MarkerTag {
  std::string_view marker;
  std::string_view name;
};
constexpr MarkerTag kMarkerTags[] = {{"tx", "td"}, {"objecx", "object"}};

int32_t VerbatimKindOf(std::string_view name) {
  if (SameElementName(name, "script")) return HTML_VERBATIM_SCRIPT;
  if (SameElementName(name, "style")) return HTML_VERBATIM_STYLE;
  if (SameElementName(name, "pre")) return HTML_VERBATIM_PRE;
  return HTML_VERBATIM_NONE;
}

// The tag held in the token: its name (after "<" and an optional "/", up
// to a blank, colon, slash or ">"), whether it is an end tag and whether
// it closes itself ("<p />").
struct TokenTag {
  std::string_view name;
  size_t nameOffset = 0;
  bool end = false;
  bool selfClosing = false;
};

TokenTag ReadTokenTag(const HtmlFileWriter* writer) {
  TokenTag tag;
  std::string_view token(writer->token, static_cast<size_t>(writer->tokenUsed));
  size_t at = 1;
  if (at < token.size() && token[at] == '/') {
    tag.end = true;
    ++at;
  }
  size_t stop = at;
  while (stop < token.size() && token[stop] != ' ' && token[stop] != ':' && token[stop] != '/' &&
         token[stop] != '>' && token[stop] != '\t')
    ++stop;
  tag.name = token.substr(at, stop - at);
  tag.nameOffset = at;
  tag.selfClosing = token.size() >= 2 && token[token.size() - 2] == '/';
  return tag;
}

// Blanks in front of a line: two per level, up to the cap.
int IndentOf(const HtmlFileWriter* writer) {
  return 2 * (writer->depth < kHtmlIndentLevels ? writer->depth : kHtmlIndentLevels);
}

bool EndsWith(const HtmlFileWriter* writer, std::string_view suffix) {
  std::string_view token(writer->token, static_cast<size_t>(writer->tokenUsed));
  return token.size() >= suffix.size() && token.substr(token.size() - suffix.size()) == suffix;
}

bool TokenIs(const HtmlFileWriter* writer, std::string_view text) {
  return std::string_view(writer->token, static_cast<size_t>(writer->tokenUsed)) == text;
}

// Inside these, line ends are kept and nothing is folded or wrapped.
bool KeepsLines(const HtmlFileWriter* writer) {
  return writer->verbatim || writer->inProcessing || writer->inServer;
}

void WriteOut(HtmlFileWriter* writer, const char* bytes, int count) {
  WriteBufferedBytes(&writer->file, bytes, static_cast<uint32_t>(count));
}

void AddToToken(HtmlFileWriter* writer, char c) {
  // A token longer than its buffer goes onto the line in pieces: nothing
  // is cut.
  if (writer->tokenUsed >= kHtmlTokenBytes - 1) FlushToken(writer);
  writer->token[writer->tokenUsed++] = c;
}

// The tag in the token on a line of its own. An end tag first writes the
// content before it at the inner depth, then itself at the outer one; a
// verbatim element's modes end between the two.
void WriteTagLineAlone(HtmlFileWriter* writer, bool end, int32_t verbatim) {
  FlushLine(writer);
  if (end) {
    if (writer->depth > 0) --writer->depth;
    if (verbatim && verbatim == writer->verbatim) {
      writer->verbatim = HTML_VERBATIM_NONE;
      writer->pre = 0;
    }
  }
  FlushToken(writer);
  FlushLine(writer);
}

// Elements without content: never open.
constexpr std::string_view kVoidElements[] = {
    "area",
    "base",
    "basefont",
    "bgsound",
    "br",
    "col",
    "embed",
    "frame",
    "hr",
    "img",
    "input",
    "isindex",
    "keygen",
    "link",
    "meta",
    "param",
    "source",
    "spacer",
    "wbr",
};

// Starts that end an open paragraph, as a browser ends it.
constexpr std::string_view kParagraphEnders[] = {
    "address",
    "blockquote",
    "center",
    "dd",
    "dir",
    "div",
    "dl",
    "dt",
    "fieldset",
    "form",
    "h1",
    "h2",
    "h3",
    "h4",
    "h5",
    "h6",
    "hr",
    "li",
    "menu",
    "ol",
    "p",
    "pre",
    "table",
    "ul",
};

// A paragraph inside these is out of reach of the starts above.
constexpr std::string_view kParagraphScopes[] = {
    "applet",
    "body",
    "caption",
    "html",
    "marquee",
    "object",
    "table",
    "td",
    "th",
};

// Starts that end an open sibling of their own kind, as a browser ends it:
// the innermost open element of closes, unless a stop stands before it.
struct SiblingRule {
  std::string_view start;
  std::string_view closes[2];
  std::string_view stops[2];
};
constexpr SiblingRule kSiblingRules[] = {
    {"li", {"li", ""}, {"ul", "ol"}},
    {"dt", {"dt", "dd"}, {"dl", ""}},
    {"dd", {"dt", "dd"}, {"dl", ""}},
    {"td", {"td", "th"}, {"tr", "table"}},
    {"th", {"td", "th"}, {"tr", "table"}},
    {"tr", {"tr", ""}, {"table", ""}},
};

// What the tables above say of one element name. A tag is laid out by
// several of them: its name is found once among all their names, not held
// against each table in turn.
struct ElementTraits {
  std::string_view name;
  bool block = false;
  bool isVoid = false;
  bool paragraphEnder = false;
  unsigned breaks = 0;
  int32_t verbatim = HTML_VERBATIM_NONE;
  const SiblingRule* sibling = nullptr;
};

class ElementTraitsTable {
 public:
  ElementTraitsTable() {
    for (std::string_view name : kBlockElements) Entry(name).block = true;
    for (const LineBreakElement& element : kLineBreakElements) Entry(element.name).breaks = element.breaks;
    for (std::string_view name : kVoidElements) Entry(name).isVoid = true;
    for (std::string_view name : kParagraphEnders) Entry(name).paragraphEnder = true;
    for (const SiblingRule& rule : kSiblingRules) Entry(rule.start).sibling = &rule;
    for (std::string_view name : {"script", "style", "pre"}) Entry(name).verbatim = VerbatimKindOf(name);
  }

  const ElementTraits& Of(std::string_view name) const {
    const size_t at = names_.Find(name);
    return at == ElementNameIndex::kNone ? none_ : entries_[at];
  }

 private:
  ElementTraits& Entry(std::string_view name) {
    const size_t at = names_.Find(name);
    if (at != ElementNameIndex::kNone) return entries_[at];
    names_.Add(name);
    entries_.push_back(ElementTraits{name});
    return entries_.back();
  }

  ElementNameIndex names_;
  std::vector<ElementTraits> entries_;
  ElementTraits none_;
};

const ElementTraits& TraitsOf(std::string_view name) {
  static const ElementTraitsTable table;
  return table.Of(name);
}

// The element's whole name (namespace prefix included), as written.
std::string_view FullTagName(const HtmlFileWriter* writer, const TokenTag& tag) {
  std::string_view token(writer->token, static_cast<size_t>(writer->tokenUsed));
  size_t stop = tag.nameOffset;
  while (stop < token.size() && token[stop] != ' ' && token[stop] != '/' && token[stop] != '>' &&
         token[stop] != '\t')
    ++stop;
  std::string_view name = token.substr(tag.nameOffset, stop - tag.nameOffset);
  for (const MarkerTag& marker : kMarkerTags)
    if (SameElementName(name, marker.marker)) return marker.name;
  return name;
}

void LayOutTag(HtmlFileWriter* writer);

// Writes "</name>" as if it had been given, before the tag in the token.
void WriteImpliedEnds(HtmlFileWriter* writer, int32_t downTo) {
  const std::string_view held(writer->token, static_cast<size_t>(writer->tokenUsed));
  char saved[kHtmlTokenBytes];
  memcpy(saved, held.data(), held.size());
  const int32_t savedUsed = writer->tokenUsed;
  while (writer->openCount > downTo) {
    const char* name = writer->open[--writer->openCount];
    writer->tokenUsed = 0;
    AddToToken(writer, '<');
    AddToToken(writer, '/');
    for (const char* c = name; *c; ++c) AddToToken(writer, *c);
    AddToToken(writer, '>');
    LayOutTag(writer);
  }
  memcpy(writer->token, saved, static_cast<size_t>(savedUsed));
  writer->tokenUsed = savedUsed;
}

int32_t FindOpen(const HtmlFileWriter* writer, std::string_view name,
                 const std::string_view* stops = nullptr, size_t stopCount = 0) {
  for (int32_t i = writer->openCount - 1; i >= 0; --i) {
    const std::string_view open = writer->open[i];
    if (SameElementName(open, name)) return i;
    for (size_t s = 0; s < stopCount; ++s)
      if (SameElementName(open, stops[s])) return -1;
  }
  return -1;
}

// Keeps the page's elements balanced; false when the tag in the token is
// an end tag of nothing open, which is then not written.
bool BalanceTag(HtmlFileWriter* writer, const TokenTag& tag) {
  const std::string_view name = FullTagName(writer, tag);
  if (name.empty() || name[0] == '!' || name[0] == '?') return true;
  const ElementTraits& traits = TraitsOf(name);
  if (traits.isVoid) return true;
  if (tag.end) {
    if (writer->openBeyond > 0) {
      --writer->openBeyond;
      return true;
    }
    const int32_t at = FindOpen(writer, name);
    if (at < 0) return false;
    WriteImpliedEnds(writer, at + 1);
    --writer->openCount;
    return true;
  }
  if (traits.paragraphEnder && writer->openBeyond == 0) {
    const int32_t at = FindOpen(writer, "p", kParagraphScopes, std::size(kParagraphScopes));
    if (at >= 0) WriteImpliedEnds(writer, at);
  }
  if (const SiblingRule* sibling = traits.sibling; sibling && writer->openBeyond == 0) {
    const SiblingRule& rule = *sibling;
    for (int32_t i = writer->openCount - 1; i >= 0; --i) {
      const std::string_view open = writer->open[i];
      if (SameElementName(open, rule.stops[0]) || SameElementName(open, rule.stops[1])) break;
      if (SameElementName(open, rule.closes[0]) || SameElementName(open, rule.closes[1])) {
        WriteImpliedEnds(writer, i);
        break;
      }
    }
  }
  if (tag.selfClosing) return true;
  if (writer->openCount >= kHtmlOpenElements || name.size() >= kHtmlElementNameBytes) {
    ++writer->openBeyond;
    return true;
  }
  memcpy(writer->open[writer->openCount], name.data(), name.size());
  writer->open[writer->openCount][name.size()] = 0;
  ++writer->openCount;
  return true;
}

// ">" has ended the tag in the token.
void EndTag(HtmlFileWriter* writer) {
  TokenTag tag = ReadTokenTag(writer);

  // Inside script and style only their own end tag is markup; anything
  // else that looks like a tag is script text and stays as it is.
  if (writer->verbatim && !writer->pre) {
    if (tag.end && VerbatimKindOf(tag.name) == writer->verbatim) {
      const int32_t at = FindOpen(writer, tag.name);
      if (at >= 0 && writer->openBeyond == 0) writer->openCount = at;
      WriteTagLineAlone(writer, true, writer->verbatim);
    } else {
      FlushToken(writer);
    }
    return;
  }
  if (!BalanceTag(writer, tag)) {
    writer->tokenUsed = 0;
    return;
  }
  LayOutTag(writer);
}

// The tag in the token onto the lines: blocks alone on their lines and
// counted in the depth, line-break elements with their breaks.
void LayOutTag(HtmlFileWriter* writer) {
  TokenTag tag = ReadTokenTag(writer);
  // A marker keeps the line breaks of its own name and is written under
  // the real one (same length).
  const ElementTraits& traits = TraitsOf(tag.name);
  const bool block = traits.block;
  const unsigned breaks = traits.breaks;
  for (const MarkerTag& marker : kMarkerTags) {
    if (SameElementName(tag.name, marker.marker)) {
      memcpy(writer->token + tag.nameOffset, marker.name.data(), marker.name.size());
      break;
    }
  }

  if (block) {
    const int32_t verbatim = traits.verbatim;
    WriteTagLineAlone(writer, tag.end, verbatim);
    if (tag.end || tag.selfClosing) return;  // "<div />" opens nothing
    ++writer->depth;
    writer->lineLength = IndentOf(writer);
    if (verbatim) {
      writer->verbatim = verbatim;
      writer->pre = verbatim == HTML_VERBATIM_PRE;
    }
    return;
  }

  if (writer->pre && SameElementName(tag.name, "br")) {
    writer->tokenUsed = 0;
    FlushLine(writer);
    return;
  }

  if ((breaks & BREAK_BEFORE) || (!tag.end && (breaks & BREAK_BEFORE_START))) FlushLine(writer);
  FlushToken(writer);
  if ((breaks & BREAK_AFTER) || (tag.end && (breaks & BREAK_AFTER_END))) FlushLine(writer);
}

void WriteCharacter(HtmlFileWriter* writer, char c) {
  if (c == '\n' || c == '\r') {
    if (KeepsLines(writer)) {
      if (c == '\n') {
        FlushToken(writer);
        FlushLine(writer);
        writer->previous = '\n';
      }
      return;
    }
    c = ' ';
  }

  if (writer->inComment || writer->inProcessing || writer->inServer) {
    AddToToken(writer, c);
    writer->previous = c;
    const bool ended = (writer->inComment && EndsWith(writer, "-->")) ||
                       (writer->inProcessing && EndsWith(writer, "?>")) ||
                       (writer->inServer && EndsWith(writer, "%>"));
    if (ended) {
      writer->inComment = writer->inProcessing = writer->inServer = 0;
      FlushToken(writer);
      FlushLine(writer);
    }
    return;
  }

  const bool scriptText = writer->verbatim && !writer->pre;
  if (c == ' ') {
    if (!writer->verbatim && !writer->inQuote && writer->previous == ' ') return;
    writer->previous = c;
    AddToToken(writer, c);
    if (!writer->inTag) FlushToken(writer);
    return;
  }
  writer->previous = c;

  if (writer->inTag) {
    if ((c == '"' || c == '\'') && !scriptText) {
      if (!writer->inQuote) {
        writer->inQuote = 1;
        writer->quote = c;
      } else if (c == writer->quote) {
        writer->inQuote = 0;
      }
    } else if (c == '>' && !writer->inQuote) {
      AddToToken(writer, c);
      writer->inTag = 0;
      EndTag(writer);
      return;
    }
  } else if (c == '<') {
    FlushToken(writer);
    writer->inTag = 1;
    writer->inQuote = 0;
  }

  AddToToken(writer, c);
  if (writer->inTag && !writer->inQuote) {
    const bool comment = TokenIs(writer, "<!--");
    const bool processing = TokenIs(writer, "<?");
    const bool server = TokenIs(writer, "<%");
    if (comment || processing || server) {
      FlushLine(writer);
      writer->inTag = 0;
      writer->inComment = comment;
      writer->inProcessing = processing;
      writer->inServer = server;
    }
  }
}

// Zeroed but for the line, the token and the open elements, which are read
// only as far as their counts say they are filled: a page that uses a few
// bytes of them does not pay for clearing the whole 70 KB (the module's
// heap zeroes every block it gives).
HtmlFileWriter* NewHtmlFileWriter(SpareHtmlFileWriter* spare) {
  void* memory = spare ? spare->Take() : nullptr;
  if (!memory) memory = HeapAlloc(GetProcessHeap(), 0, sizeof(HtmlFileWriter));
  if (!memory) return nullptr;
  auto* writer = new (memory) HtmlFileWriter;
  auto* bytes = static_cast<char*>(memory);
  const auto zero = [bytes](size_t from, size_t to) { memset(bytes + from, 0, to - from); };
  zero(0, offsetof(HtmlFileWriter, line));
  zero(offsetof(HtmlFileWriter, tokenUsed), offsetof(HtmlFileWriter, open));
  zero(offsetof(HtmlFileWriter, openCount), sizeof(HtmlFileWriter));
  writer->line[0] = 0;
  writer->previous = ' ';
  return writer;
}

void DeleteHtmlFileWriter(HtmlFileWriter* writer) { HeapFree(GetProcessHeap(), 0, writer); }

void ReleaseHtmlFileWriter(HtmlFileWriter* writer, SpareHtmlFileWriter* spare) {
  if (spare)
    spare->Keep(writer);
  else
    DeleteHtmlFileWriter(writer);
}

// A counting writer holds no file to close.
bool IsCounting(const HtmlFileWriter* writer) { return writer->file.countOnly && !writer->file.handle; }

}  // namespace

SpareHtmlFileWriter::~SpareHtmlFileWriter() {
  if (writer_) DeleteHtmlFileWriter(writer_);
}

void SpareHtmlFileWriter::Keep(HtmlFileWriter* writer) {
  if (writer_) DeleteHtmlFileWriter(writer_);
  writer_ = writer;
}

HtmlFileWriter* OpenCountingHtmlFileWriter(const char* path, SpareHtmlFileWriter* spare) {
  HtmlFileWriter* writer = NewHtmlFileWriter(spare);
  if (!writer) return nullptr;
  lstrcpynA(writer->file.path, path, sizeof(writer->file.path));
  writer->file.mode = GENERIC_WRITE;
  writer->file.countOnly = 1;
  return writer;
}

HtmlFileWriter* OpenHtmlFileWriter(const char* path, tsl::PageWriteBehind* behind, SpareHtmlFileWriter* spare) {
  HtmlFileWriter* writer = NewHtmlFileWriter(spare);
  if (!writer) return nullptr;
  writer->behind = behind;
  // A page replaces its namesake only once whole: one that did not reach
  // the disk, or that is dropped, leaves the earlier build's page as it was.
  if (!tsl::OpenPage(&writer->file, path, behind)) {
    const DWORD error = GetLastError();
    ReleaseHtmlFileWriter(writer, spare);
    SetLastError(error);
    return nullptr;
  }
  return writer;
}

int CloseHtmlFileWriter(HtmlFileWriter* writer, SpareHtmlFileWriter* spare) {
  if (!writer) return 1;
  writer->inComment = writer->inProcessing = writer->inServer = 0;
  FlushToken(writer);
  FlushLine(writer);
  const int closed = IsCounting(writer) ? 1 : tsl::ClosePage(&writer->file, writer->behind) ? 1
                                                                                            : 0;
  ReleaseHtmlFileWriter(writer, spare);
  return closed;
}

void DiscardHtmlFileWriter(HtmlFileWriter* writer, SpareHtmlFileWriter* spare) {
  if (!writer) return;
  // Discarded: what it held is not wanted.
  if (!IsCounting(writer)) tsl::DropPage(&writer->file);
  ReleaseHtmlFileWriter(writer, spare);
}

namespace {

// A byte that WriteCharacter, outside tags and comments, only adds to the
// token: no line end, blank or tag start.
bool IsPlainTextByte(char c) { return c != '<' && c != ' ' && c != '\n' && c != '\r'; }

// The run of plain text at text (below length bytes) added to the token
// as WriteCharacter would add each byte, the token flushed where it is
// full; answers the bytes taken, one past the byte whose flush failed.
int AddPlainRun(HtmlFileWriter* writer, const char* text, int length) {
  int taken = 0;
  while (taken < length && IsPlainTextByte(text[taken])) {
    if (writer->tokenUsed >= kHtmlTokenBytes - 1) {
      FlushToken(writer);
      if (writer->file.done) return taken + 1;
    }
    const int room = kHtmlTokenBytes - 1 - writer->tokenUsed;
    int part = 0;
    while (part < room && taken + part < length && IsPlainTextByte(text[taken + part])) ++part;
    memcpy(writer->token + writer->tokenUsed, text + taken, static_cast<size_t>(part));
    writer->tokenUsed += part;
    taken += part;
  }
  if (taken > 0) writer->previous = text[taken - 1];
  return taken;
}

// A byte that WriteCharacter, inside a tag, only adds to the token: no
// line end, blank, quote or tag end.
bool IsPlainTagByte(char c) {
  return c != '>' && c != '"' && c != '\'' && c != ' ' && c != '\n' && c != '\r';
}

// The run of such bytes at text (below length bytes) added to the token,
// as far as the token holds them; answers the bytes taken. Only once the
// token holds more than "<!--", the longest start it is held against.
int AddTagRun(HtmlFileWriter* writer, const char* text, int length) {
  const int room = kHtmlTokenBytes - 1 - writer->tokenUsed;
  int taken = 0;
  while (taken < room && taken < length && IsPlainTagByte(text[taken])) ++taken;
  memcpy(writer->token + writer->tokenUsed, text, static_cast<size_t>(taken));
  writer->tokenUsed += taken;
  if (taken > 0) writer->previous = text[taken - 1];
  return taken;
}

}  // namespace

int WriteFormattedHtml(HtmlFileWriter* writer, const char* text, int length, int* count) {
  int taken = 0;
  while (taken < length) {
    if (writer->file.done) break;
    // Most of a page is words between tags: taken a run at a time rather
    // than asking each byte what the writer is inside. A single byte goes
    // the one way, which a caller writing byte by byte holds the runs to.
    if (length - taken > 1 && !writer->inTag && !writer->inComment && !writer->inProcessing && !writer->inServer &&
        IsPlainTextByte(text[taken])) {
      taken += AddPlainRun(writer, text + taken, length - taken);
      continue;
    }
    // Word's tags are long too, most of their bytes inside style values.
    if (length - taken > 1 && writer->inTag && writer->tokenUsed >= 4 && !writer->inComment &&
        !writer->inProcessing && !writer->inServer) {
      if (const int run = AddTagRun(writer, text + taken, length - taken)) {
        taken += run;
        continue;
      }
    }
    WriteCharacter(writer, text[taken]);
    ++taken;
  }
  if (writer->file.done && taken > 0) --taken;  // the byte that failed was not kept
  if (count) *count = taken;
  return 1;
}

void FlushToken(HtmlFileWriter* writer) {
  const char* text = writer->token;
  int length = writer->tokenUsed;
  writer->tokenUsed = 0;
  if (writer->lineUsed == 0 && !writer->verbatim) {
    while (length > 0 && *text == ' ') ++text, --length;
  }
  if (length <= 0) return;

  const bool wraps = !KeepsLines(writer) && !writer->inComment && *text != '<';
  if (wraps && writer->lineUsed > 0) {
    // A trailing blank is a break, not a character of the line.
    const int visible = text[length - 1] == ' ' ? length - 1 : length;
    const char last = writer->line[writer->lineUsed - 1];
    if (writer->lineLength + visible >= kHtmlWrapColumn && last != ';' && last != '>') {
      FlushLine(writer);
      while (length > 0 && *text == ' ') ++text, --length;
      if (length <= 0) return;
    }
  }
  AppendTokenToLine(writer, text, length);
}

void AppendTokenToLine(HtmlFileWriter* writer, const char* text, int length) {
  while (length > 0) {
    if (writer->lineUsed >= kHtmlLineBytes - 1) FlushLine(writer);
    const int room = kHtmlLineBytes - 1 - writer->lineUsed;
    const int part = length < room ? length : room;
    memcpy(writer->line + writer->lineUsed, text, static_cast<size_t>(part));
    writer->lineUsed += part;
    writer->lineLength += part;
    text += part;
    length -= part;
  }
  writer->line[writer->lineUsed] = 0;
}

void FlushLine(HtmlFileWriter* writer) {
  int used = writer->lineUsed;
  // Outside kept text a blank at the end of a line shows nothing.
  if (!writer->verbatim && !writer->inComment) {
    while (used > 0 && writer->line[used - 1] == ' ') --used;
  }
  if (used > 0) {
    if (!writer->pre) {
      static const char kIndent[] = "                                ";
      for (int blanks = IndentOf(writer); blanks > 0;) {
        const int part = blanks < 32 ? blanks : 32;
        WriteOut(writer, kIndent, part);
        blanks -= part;
      }
    }
    WriteOut(writer, writer->line, used);
    WriteOut(writer, "\r\n", 2);
  }
  writer->lineUsed = 0;
  writer->line[0] = 0;
  writer->lineLength = IndentOf(writer);
}
