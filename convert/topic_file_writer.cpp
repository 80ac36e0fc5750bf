#include "convert/topic_file_writer.h"

#include <cstring>
#include <new>
#include <string_view>

#include "common/text_compare.h"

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
    {"meta", BREAK_BEFORE | BREAK_AFTER},   {"isindex", BREAK_BEFORE | BREAK_AFTER},
    {"link", BREAK_BEFORE | BREAK_AFTER},   {"param", BREAK_BEFORE | BREAK_AFTER},
    {"area", BREAK_BEFORE | BREAK_AFTER},   {"input", BREAK_BEFORE | BREAK_AFTER},
    {"MSHelp", BREAK_BEFORE | BREAK_AFTER}, {"title", BREAK_BEFORE_START | BREAK_AFTER_END},
    {"br", BREAK_AFTER},                    {"?xml", BREAK_AFTER},
    {"?xml-stylesheet", BREAK_AFTER},       {"!DOCTYPE", BREAK_AFTER},
    {"option", BREAK_BEFORE_START},         {"textarea", BREAK_BEFORE_START},
    {"tx", BREAK_AFTER_END},
};

constexpr std::string_view kBlockElements[] = {
    "html",     "head",   "body",   "style", "script",   "pre",   "address", "blockquote",
    "center",   "h1",     "h2",     "h3",    "h4",       "h5",    "h6",      "p",
    "li",       "marquee", "form",  "map",   "ol",       "ul",    "dl",      "table",
    "td",       "th",     "tr",     "div",   "iframe",   "frameset", "applet", "object",
    "select",   "xml",    "thead",  "tbody", "noscript",
};

// Marker tags of the writers: written under their real names.
struct MarkerTag {
  std::string_view marker;
  std::string_view name;
};
constexpr MarkerTag kMarkerTags[] = {{"tx", "td"}, {"objecx", "object"}};

bool IsBlockElement(std::string_view name) {
  for (std::string_view block : kBlockElements)
    if (EqualNoCase(name, block)) return true;
  return false;
}

unsigned LineBreaksOf(std::string_view name) {
  for (const LineBreakElement& element : kLineBreakElements)
    if (EqualNoCase(name, element.name)) return element.breaks;
  return 0;
}

int32_t VerbatimKindOf(std::string_view name) {
  if (EqualNoCase(name, "script")) return HTML_VERBATIM_SCRIPT;
  if (EqualNoCase(name, "style")) return HTML_VERBATIM_STYLE;
  if (EqualNoCase(name, "pre")) return HTML_VERBATIM_PRE;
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

// ">" has ended the tag in the token.
void EndTag(HtmlFileWriter* writer) {
  TokenTag tag = ReadTokenTag(writer);

  // Inside script and style only their own end tag is markup; anything
  // else that looks like a tag is script text and stays as it is.
  if (writer->verbatim && !writer->pre) {
    if (tag.end && VerbatimKindOf(tag.name) == writer->verbatim)
      WriteTagLineAlone(writer, true, writer->verbatim);
    else
      FlushToken(writer);
    return;
  }

  // A marker keeps the line breaks of its own name and is written under
  // the real one (same length).
  const bool block = IsBlockElement(tag.name);
  const unsigned breaks = LineBreaksOf(tag.name);
  for (const MarkerTag& marker : kMarkerTags) {
    if (EqualNoCase(tag.name, marker.marker)) {
      memcpy(writer->token + tag.nameOffset, marker.name.data(), marker.name.size());
      break;
    }
  }

  if (block) {
    const int32_t verbatim = VerbatimKindOf(tag.name);
    WriteTagLineAlone(writer, tag.end, verbatim);
    if (tag.end || tag.selfClosing) return;  // "<div />" opens nothing
    ++writer->depth;
    writer->lineLength = 2 * writer->depth;
    if (verbatim) {
      writer->verbatim = verbatim;
      writer->pre = verbatim == HTML_VERBATIM_PRE;
    }
    return;
  }

  if (writer->pre && EqualNoCase(tag.name, "br")) {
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

}  // namespace

HtmlFileWriter* OpenHtmlFileWriter(const char* path) {
  void* memory = AllocateHeapMemory(sizeof(HtmlFileWriter));
  if (!memory) return nullptr;
  ZeroMemory(memory, sizeof(HtmlFileWriter));
  auto* writer = new (memory) HtmlFileWriter;
  writer->previous = ' ';
  if (!OpenBufferedFile(&writer->file, path, GENERIC_ALL)) {
    FreeHeapMemory(memory);
    return nullptr;
  }
  return writer;
}

int CloseHtmlFileWriter(HtmlFileWriter* writer) {
  if (!writer) return 1;
  writer->inComment = writer->inProcessing = writer->inServer = 0;
  FlushToken(writer);
  FlushLine(writer);
  const int closed = CloseBufferedFile(&writer->file);
  if (!closed && writer->file.tempPath[0]) DeleteFileA(writer->file.tempPath);
  FreeHeapMemory(writer);
  return closed;
}

void DiscardHtmlFileWriter(HtmlFileWriter* writer) {
  if (!writer) return;
  writer->file.done = 1;  // a failed file is closed but never moved in place
  CloseBufferedFile(&writer->file);
  DeleteFileA(writer->file.tempPath);
  FreeHeapMemory(writer);
}

int WriteFormattedHtml(HtmlFileWriter* writer, const char* text, int length, int* count) {
  int taken = 0;
  for (; taken < length; ++taken) {
    if (writer->file.done) break;
    WriteCharacter(writer, text[taken]);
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
      for (int blanks = 2 * writer->depth; blanks > 0;) {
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
  writer->lineLength = 2 * writer->depth;
}
