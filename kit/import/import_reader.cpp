// The import's walk over the source page: its bytes, and its tags through
// the import's own table. Nothing is written to the target here except
// through the text buffer; the handlers decide when it is flushed.
#include <cstring>
#include <string>
#include <string_view>

#include "common/paths/path_parts.h"
#include "common/text/text_compare.h"
#include "common/paths/url_path.h"
#include "convert/reader/link_text.h"
#include "convert/reader/tag_values.h"
#include "kit/import/import_document.h"

namespace kit {

namespace {

using ImportTagHandler = void (*)(ImportContext* context, RecordNode* tag);

const char* TagName(const RecordNode* tag) { return RecordData<TagRecord>(tag)->name; }

// The tag's name without the "/" of an end tag.
std::string_view BareName(const RecordNode* tag) {
  const char* name = TagName(tag);
  return name[0] == '/' ? name + 1 : name;
}

bool StyleHas(const RecordNode* tag, const char* property, char* value = nullptr, int size = 0) {
  const RecordNode* style = RecordData<TagRecord>(tag)->style;
  char scratch[2];
  return style && GetTagValue(style, property, value ? value : scratch, value ? size : sizeof(scratch));
}

void AppendTag(ImportContext* context, const RecordNode* tag) {
  AppendTagToTextBuffer(&context->text, tag, nullptr);
}

// Reads a tag after its "<"; null (and the page marked damaged) when the
// data ends inside it or memory is out.
RecordNode* ReadImportTag(ImportContext* context) {
  RecordNode* tag = ReadTagRecord(context->source, &context->styleKind, 1);
  if (tag && context->source->done) DeleteTagRecord(&tag);
  if (!tag) context->damaged = true;
  return tag;
}

// The next tag of the page, the text before it appended to the buffer;
// null at the end of the data or when the page is found damaged.
RecordNode* NextImportTag(ImportContext* context) {
  bool blank = false;
  char c = 0;
  while (!context->damaged && ReadBufferedByte(context->source, &c)) {
    if (c == '<') return ReadImportTag(context);
    AppendImportText(context, c, &blank);
  }
  return nullptr;
}

// Reads to the "-->" that ends a comment; false when the data ends first.
bool SkipToCommentEnd(ImportContext* context, char before = 0, char last = 0) {
  char c = 0;
  while (ReadBufferedByte(context->source, &c)) {
    if (c == '>' && before == '-' && last == '-') return true;
    before = last;
    last = c;
  }
  context->damaged = true;
  return false;
}

// ---- Handlers of the table ----

void ImportParagraphTag(ImportContext* context, RecordNode* tag) {
  const bool end = IsEndTag(tag);
  if (end || context->text.position > 0) {
    if (context->text.position > 0) {
      const int level = context->pendingParagraph ? ImportHeadingLevel(context->pendingParagraph)
                                                  : kNoHeading;
      if (level != kNoHeading && context->tableDepth == 0) WriteImportTopicField(context, level);
      AttachImportIndexEntries(context);
      SettleImportBookmarks(context);
    }
    if (context->pendingParagraph) {
      WriteImportTag(context, context->pendingParagraph, true);
      FlushImportText(context);
      WriteImportTag(context, context->pendingParagraph, false);
    } else {
      FlushImportText(context);
    }
  }
  DeleteTagRecord(&context->pendingParagraph);
  ClearTextBuffer(&context->text);
  if (!end) context->pendingParagraph = CopyTagRecord(tag);
}

// The field code gathered since a "[if supportFields]" block began: an
// index entry (XE) becomes a pending entry; every code leaves the text.
void EndFieldBlock(ImportContext* context, int start) {
  const std::string code(context->text.text + start, context->text.position - start);
  TruncateTextBuffer(&context->text, start);
  char name[kFieldNameChars + 1];
  const char* rest = SplitFieldCode(code.c_str(), name);
  if (EqualNoCase(name, "xe")) AddImportIndexEntry(context, rest);
}

// Comments are dropped, tags inside them unread, except Word's field
// blocks, whose codes are read (and taken out again) so that index entries
// are found; the fields' results stay as ordinary text.
void ImportCommentTag(ImportContext* context, RecordNode*) {
  int& depth = context->fieldBlockDepth;
  constexpr char kFieldBlock[] = "[if supportFields]>";
  char head[sizeof(kFieldBlock)] = {};
  size_t length = 0;
  char c = 0;
  while (length + 1 < sizeof(head) && ReadBufferedByte(context->source, &c)) {
    head[length++] = c;
    if (c == '>' && length >= 3 && head[length - 2] == '-' && head[length - 3] == '-') return;
    if (!StartsWithNoCase(kFieldBlock, std::string_view(head, length))) break;
  }
  if (length + 1 < sizeof(head) || !EqualNoCase(head, kFieldBlock) || depth >= 8) {
    SkipToCommentEnd(context, length >= 2 ? head[length - 2] : 0, length >= 1 ? head[length - 1] : 0);
    return;
  }
  ++depth;
  const int start = context->text.position;
  bool ended = false;
  while (RecordNode* tag = NextImportTag(context)) {
    ended = strcmp(TagName(tag), "![endif]--") == 0;
    if (!ended) DispatchImportTag(context, tag);
    DeleteTagRecord(&tag);
    if (ended) break;
  }
  --depth;
  if (!ended) {
    context->damaged = true;
    return;
  }
  EndFieldBlock(context, start);
}

void ImportSpanTag(ImportContext* context, RecordNode* tag) {
  const StyleKind kind = context->styleKind;
  if (IsEndTag(tag) || (kind != STYLE_PAGEREF_FIELD && kind != STYLE_REF_FIELD)) {
    AppendTag(context, tag);
    return;
  }
  char code[kAttributeValueChars + 1];
  StyleHas(tag, "mso-field-code", code, sizeof(code));
  // The bookmark: the code's second word, cut at a quote.
  std::string value = code;
  for (char& ch : value)
    if (ch == '\'') ch = '"';
  char href[kAttributeValueChars + 1];
  CrossReferenceHref(value.c_str(), href, sizeof(href));
  // The span holds the reference's result (a page number or the text
  // referred to): the link shows the topic's title instead.
  const int start = context->text.position;
  CopyToEndTag(context, "/span", false);
  TruncateTextBuffer(&context->text, start);
  if (kind == STYLE_PAGEREF_FIELD) CutPageWord(&context->text, "page");
  if (*href) AppendImportLink(context, href, "", "");
}

// Word's generated list numbers are skipped whole; Word's conditional
// markers themselves and "o:p" never reach the output.
void ImportConditionalTag(ImportContext* context, RecordNode* tag) {
  if (strcmp(TagName(tag), "![if") != 0) return;
  char value[64];
  if (!GetTagValue(tag, "!supportlists]", value, sizeof(value))) return;
  char c = 0;
  while (ReadBufferedByte(context->source, &c)) {
    if (c != '<') continue;
    RecordNode* inner = ReadImportTag(context);
    if (!inner) return;
    const bool end = strcmp(TagName(inner), "![endif]") == 0;
    const bool comment = strcmp(TagName(inner), "!--") == 0;
    DeleteTagRecord(&inner);
    if (end) return;
    if (comment && !SkipToCommentEnd(context)) return;
  }
  context->damaged = true;
}

void ImportBreakTag(ImportContext* context, RecordNode* tag) {
  if (!StyleHas(tag, "page-break-before")) AppendTag(context, tag);
}

void ImportTableTag(ImportContext* context, RecordNode* tag) {
  if (IsEndTag(tag)) {
    if (context->tableDepth > 0) --context->tableDepth;
  } else {
    ++context->tableDepth;
  }
  AppendTag(context, tag);
}

void ImportAnchorTag(ImportContext* context, RecordNode* tag) {
  if (IsEndTag(tag)) return;
  std::string word;
  bool footnote = false;
  if (context->styleKind == STYLE_FOOTNOTE_ID) {
    // A footnote reference: the word before it is the link's text, and
    // the reference's own mark goes.
    context->styleKind = STYLE_OTHER;
    footnote = true;
    char last[kImportLinkChars + 1];
    if (CutLastWord(&context->text, last, sizeof(last))) {
      char plain[kImportLinkChars + 1];
      HtmlToPlainText(last, plain, kImportLinkChars);
      word = plain;
    }
    const int start = context->text.position;
    CopyToEndTag(context, "/a", false);
    TruncateTextBuffer(&context->text, start);
  }
  char name[kAttributeValueChars + 1];
  if (GetTagValue(tag, "name", name, sizeof(name)) && *name) context->pendingBookmarks.push_back(name);
  char href[kAttributeValueChars + 1];
  if (!GetTagValue(tag, "href", href, sizeof(href))) {
    if (footnote && !word.empty()) AppendToTextBuffer(&context->text, word.c_str());
    return;
  }
  // A link without an alt text keeps an empty one.
  char alt[kAttributeValueChars + 1];
  (void)GetTagValue(tag, "alt", alt, sizeof(alt));
  if (footnote) {
    AppendImportLink(context, href, alt, word.c_str());
    return;
  }
  const int start = context->text.position;
  std::vector<RecordNode*> images;
  CopyToEndTag(context, "/a", false, &images);
  std::string content(context->text.text + start, context->text.position - start);
  TruncateTextBuffer(&context->text, start);
  char text[kImportLinkChars + 1];
  HtmlToPlainText(content.c_str(), text, kImportLinkChars);
  TrimSpaces(text);
  // A hyperlinked picture stays a picture, linked where the hyperlink
  // leads; the hyperlink's text, when it has any, stays a link beside it.
  for (RecordNode*& image : images) {
    AppendImportPicture(context, image, href);
    DeleteTagRecord(&image);
  }
  if (images.empty() || *text) AppendImportLink(context, href, alt, text);
}

void ImportImageTag(ImportContext* context, RecordNode* tag) {
  char src[4];
  if (IsEndTag(tag) || !GetTagValue(tag, "src", src, sizeof(src))) {
    AppendTag(context, tag);
    return;
  }
  AppendImportPicture(context, tag);
}

// The footnote list: each footnote becomes a popup topic named by its id,
// holding the footnote's text; the back-references to the text go.
void ImportFootnoteList(ImportContext* context) {
  FlushImportText(context);
  int depth = 1;  // divs open, the list's own included
  bool inFootnote = false;
  int footnoteDepth = 0;
  while (RecordNode* tag = NextImportTag(context)) {
    const std::string_view name = BareName(tag);
    const bool end = IsEndTag(tag);
    if (name == "div") {
      if (end) {
        --depth;
        if (inFootnote && depth < footnoteDepth) {
          inFootnote = false;
          ImportParagraphTag(context, tag);  // the footnote's last paragraph ends
          FlushImportText(context);
        } else if (depth > 0 && inFootnote) {
          AppendTag(context, tag);
        }
      } else {
        ++depth;
        if (context->styleKind == STYLE_FOOTNOTE) {
          FlushImportText(context);
          // A footnote without an id gives an untitled popup.
          char id[kAttributeValueChars + 1] = "";
          (void)GetTagValue(tag, "id", id, sizeof(id));
          ClearTextBuffer(&context->text);
          AppendEscapedToTextBuffer(&context->text, id);
          if (WriteImportTopicField(context, kLevelPopup)) {
            WriteBufferedString(context->target, "<p class=\"MsoHeading9\">");
            FlushImportText(context);
            WriteBufferedString(context->target, "</p>\r\n");
          }
          ClearTextBuffer(&context->text);
          inFootnote = true;
          footnoteDepth = depth;
        } else if (inFootnote) {
          AppendTag(context, tag);
        }
      }
      DeleteTagRecord(&tag);
      if (depth == 0) return;
      continue;
    }
    if (name == "!--") {
      ImportCommentTag(context, tag);
    } else if (name == "a") {
      char bookmark[kAttributeValueChars + 1];
      if (!end && GetTagValue(tag, "name", bookmark, sizeof(bookmark)) && *bookmark)
        context->bookmarks.push_back({bookmark, context->currentTopic});
      if (!end) {
        const int start = context->text.position;
        CopyToEndTag(context, "/a", false);
        TruncateTextBuffer(&context->text, start);
      }
    } else if (inFootnote) {
      DispatchImportTag(context, tag);
    }
    DeleteTagRecord(&tag);
  }
  context->damaged = true;
}

void ImportDivTag(ImportContext* context, RecordNode* tag) {
  if (!IsEndTag(tag) && context->styleKind == STYLE_FOOTNOTE_LIST) {
    ImportFootnoteList(context);
    return;
  }
  AppendTag(context, tag);
}

void ImportFlushTag(ImportContext* context, RecordNode* tag) {
  // The page's background picture lies beside the source document: it
  // moves into the project's images like the pictures, or goes when it is
  // not there, so that the kit document refers to nothing that is missing.
  char background[kAttributeValueChars + 1];
  if (!IsEndTag(tag) && GetTagValue(tag, "background", background, sizeof(background))) {
    const std::string name = CopyImportImage(context, background);
    if (name.empty()) RemoveTagValue(tag, "background");
    else SetTagValue(tag, "background", ("../Images/" + name).c_str());
  }
  AppendTag(context, tag);
  FlushImportText(context);
}

void ImportStyleTag(ImportContext* context, RecordNode* tag) {
  AppendTag(context, tag);
  if (!IsEndTag(tag)) CopyStyleSheetText(context);
}

void ImportScriptTag(ImportContext* context, RecordNode* tag) {
  AppendTag(context, tag);
  if (!IsEndTag(tag)) CopyToEndTag(context, "/script", true);
}

// A style sheet the page links to is copied into the page as a style
// element, so the written page needs no file beside it. Only a sheet in
// the source document's own folder or below is read: a page cannot make
// the import copy any other file of the machine into the project.
void ImportLinkTag(ImportContext* context, RecordNode* tag) {
  char rel[64];
  if (IsEndTag(tag) || !GetTagValue(tag, "rel", rel, sizeof(rel)) || !EqualNoCase(rel, "stylesheet"))
    return;
  char href[MAX_PATH + 1];
  if (!GetTagValue(tag, "href", href, sizeof(href))) return;
  DecodeUrlSpaces(href);
  ConvertToBackslashes(href);
  if (!*href || !tsl::StaysInside(href)) return;
  const std::string path = tsl::DocumentFolder(context->sourcePath.c_str()) + "\\" + href;
  BufferedFile* sheet = static_cast<BufferedFile*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(BufferedFile)));
  if (!sheet) return;
  if (OpenDecodedPage(sheet, path.c_str())) {
    AppendToTextBuffer(&context->text, "<style>\r\n<!--\r\n");
    BufferedFile* page = context->source;
    context->source = sheet;
    const bool damaged = context->damaged;
    CopyStyleSheetText(context);
    context->damaged = damaged;  // a sheet ends at its end, without "</style>"
    context->source = page;
    AppendToTextBuffer(&context->text, "\r\n-->\r\n</style>");
    CloseDecodedPage(sheet);
  }
  HeapFree(GetProcessHeap(), 0, sheet);
}

// The page's charset becomes UTF-8: the import writes the text as the
// reader decoded it.
void ImportAppendTag(ImportContext* context, RecordNode* tag) {
  char equiv[32];
  if (GetTagValue(tag, "http-equiv", equiv, sizeof(equiv)) && EqualNoCase(equiv, "content-type")) {
    SetTagValue(tag, "content", "text/html; charset=utf-8");
  } else if (GetTagValue(tag, "charset", equiv, sizeof(equiv))) {
    SetTagValue(tag, "charset", "utf-8");
  }
  AppendTag(context, tag);
}

struct ImportTagRow {
  const char* name;
  ImportTagHandler handler;
};

constexpr ImportTagRow kImportTagTable[] = {
    {"!--", ImportCommentTag},
    {"span", ImportSpanTag},
    {"p", ImportParagraphTag},
    {"br", ImportBreakTag},
    {"table", ImportTableTag},
    {"a", ImportAnchorTag},
    {"img", ImportImageTag},
    {"h1", ImportParagraphTag},
    {"h2", ImportParagraphTag},
    {"h3", ImportParagraphTag},
    {"h4", ImportParagraphTag},
    {"h5", ImportParagraphTag},
    {"h6", ImportParagraphTag},
    {"![if", ImportConditionalTag},
    {"![endif]", ImportConditionalTag},
    {"div", ImportDivTag},
    {"body", ImportFlushTag},
    {"style", ImportStyleTag},
    {"link", ImportLinkTag},
    {"script", ImportScriptTag},
    {"meta", ImportAppendTag},
    {"head", ImportFlushTag},
    {"html", ImportFlushTag},
    {"o:p", ImportConditionalTag},
};

}  // namespace

void DispatchImportTag(ImportContext* context, RecordNode* tag) {
  const std::string_view name = BareName(tag);
  for (const ImportTagRow& row : kImportTagTable) {
    if (EqualNoCase(name, row.name)) {
      row.handler(context, tag);
      return;
    }
  }
  AppendTag(context, tag);
}

void AppendImportText(ImportContext* context, char c, bool* blank) {
  if (c == '\t' || c == '\r' || c == '\n') {
    AppendHtmlCharToTextBuffer(&context->text, c);
    *blank = true;
    return;
  }
  if (c == ' ') {
    if (!*blank) AppendHtmlCharToTextBuffer(&context->text, c);
    *blank = true;
    return;
  }
  *blank = false;
  if (c == 0) {
    // No page Word saves holds a zero byte: the file is no page.
    context->damaged = true;
    return;
  }
  // The no-break space stays visible markup, as Word writes it.
  if (static_cast<unsigned char>(c) == 0xC2) {
    char next = 0;
    if (ReadBufferedByte(context->source, &next) && static_cast<unsigned char>(next) == 0xA0) {
      AppendToTextBuffer(&context->text, "&#160;");
      return;
    }
    AppendHtmlCharToTextBuffer(&context->text, c);
    if (next) context->source->pushedBack = next;
    return;
  }
  AppendHtmlCharToTextBuffer(&context->text, c);
}

void ReadImportPage(ImportContext* context) {
  while (RecordNode* tag = NextImportTag(context)) {
    if (g_table.ShowProgress) {
      g_table.ShowProgress(nullptr, 0, static_cast<int>(context->source->position), nullptr, 0);
    }
    DispatchImportTag(context, tag);
    DeleteTagRecord(&tag);
  }
  if (context->source->readFailed) context->damaged = true;
}

}  // namespace kit
