// Comments, and Word's field blocks inside "[if supportFields]" comments:
// index entries (XE), page references (PAGEREF), the kit's MACROBUTTON
// fields and hotspot pictures.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/files/buffered_file.h"
#include "common/text/text_compare.h"
#include "common/paths/url_path.h"
#include "convert/shared/conversion.h"
#include "convert/convert_host.h"
#include "convert/convert_string_ids.h"
#include "convert/copy/copy_file.h"
#include "convert/reader/field_codes.h"
#include "convert/links/index_entry.h"
#include "convert/shared/link_context.h"
#include "convert/shared/link_handlers.h"
#include "convert/reader/link_text.h"
#include "convert/reader/page_marks.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_handlers.h"
#include "convert/reader/page_bytes.h"

namespace {

// How much of a comment's start is looked at for "[if supportFields]".
constexpr int kConditionChars = 63;
// Field blocks inside field blocks are followed this deep; deeper ones are
// read as plain comments.
constexpr int kFieldBlockDepth = 8;
constexpr char kHotspotMacro[] = "Quillbarn";

// Reads to the "-->" that ends a comment; `last` holds the two bytes read
// before, so an end that began in them is found. False when the data ends
// first.
bool SkipComment(BufferedFile* file, char before, char last) {
  char c = 0;
  for (;;) {
    // Only a ">" can end it: the bytes before one are passed over at once,
    // the last two kept.
    const std::string_view run = TakePageRun(
        file, [](char b) { return b != '>'; }, SIZE_MAX);
    if (run.size() >= 2) before = run[run.size() - 2];
    if (!run.empty()) {
      if (run.size() == 1) before = last;
      last = run.back();
    }
    if (!ReadPageByte(file, &c)) return false;
    if (c == '>' && before == '-' && last == '-') return true;
    before = last;
    last = c;
  }
}

// A comment or conditional block that never ends would swallow the rest
// of the document (a page cut short by a failed copy looks like this):
// it ends where it starts instead, and what follows is read as the page.
void EndUnclosedComment(BufferedFile* file, const BufferedFileMark& mark, const char* condition) {
  // The warning says the text is kept: only when it is.
  if (!ReturnToPageMark(file, mark, TopicWriterHost())) return;
  std::string shown = std::string("<!--") + condition;
  if (shown.size() > 40) shown.resize(40);
  ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_CONVERT_COMMENT_UNCLOSED, shown.c_str());
}

bool IsFieldCondition(const char* condition) {
  // "[if supportFields]": the first token "if", a later token the name.
  if (!StartsWithNoCase(condition, "[if ")) return false;
  for (const char* p = condition + 4; *p; ++p)
    if (StartsWithNoCase(p, "supportFields]") && p[-1] == ' ') return true;
  return false;
}

void DispatchKitField(BufferedFile* file, BuildContext* context, const char* macro,
                      const char* display) {
  char plain[kLinkTextChars + 1];
  HtmlToPlainText(display, plain, kLinkTextChars);
  TrimTrailingSpaces(plain);
  KitElementCode code;
  if (!ParseKitElementCode(plain, &code)) return;
  const std::string visible = EscapeXmlText(code.visibleText);
  const BuildServices& s = context->services;
  KitFieldProc proc = nullptr;
  switch (KitFieldServiceFor(macro, code.letters)) {
    case KIT_FIELD_TOPIC: proc = s.WriteTopicField; break;
    case KIT_FIELD_LINK:
      if (s.WriteLinkField)
        s.WriteLinkField(file, context, code.id, visible.c_str(), REC_ZEP_LINK, nullptr, nullptr);
      return;
    case KIT_FIELD_COLLAPSE_END: proc = s.EndCollapsibleSection; break;
    case KIT_FIELD_PICTURE: proc = s.WritePictureField; break;
    case KIT_FIELD_BUTTON: proc = s.WriteButtonField; break;
    case KIT_FIELD_TAB_BAR: proc = s.WriteTabBarField; break;
    case KIT_FIELD_NEXT_TAB_PAGE: proc = s.StartNextTabPage; break;
    case KIT_FIELD_COLUMN: proc = s.WriteColumnField; break;
    case KIT_FIELD_ADDON: proc = s.WriteAddonField; break;
    case KIT_FIELD_NONE: break;
  }
  if (proc) proc(file, context, code.id, visible.c_str());
}

// The field code, taken out of the paragraph, does what its field asks.
void HandleFieldCode(BufferedFile* file, BuildContext* context, Conversion& conversion, const std::string& code) {
  char name[kFieldNameChars + 1];
  const char* rest = SplitFieldCode(code.c_str(), name);
  if (context->pass == 1 && EqualNoCase(name, "xe")) {
    AddIndexEntry(context, conversion, rest);
    return;
  }
  // Page numbers mean nothing online: in both passes, so that both read
  // the same text.
  if (EqualNoCase(name, "pageref")) {
    HandlePageReferenceField(file, context, conversion, (std::string(name) + rest).c_str());
    return;
  }
  if (!IsSecondPass(context) || !EqualNoCase(name, "macrobutton")) return;
  char macro[kFieldNameChars + 1];
  const char* display = rest;
  ReadFieldArgument(&display, macro, sizeof(macro), " ");
  display = SkipSpaces(display);
  if (IsKitBuild(context))
    DispatchKitField(file, context, macro, display);
  else if (EqualNoCase(macro, kHotspotMacro) && strncmp(display, "<img ", 5) == 0)
    AppendToTextBuffer(ParagraphOf(context), display);
}

// A hotspot picture inside a field block gets its map before it is
// handled as a picture.
void HandleFieldPicture(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag, int start) {
  const TextBuffer* paragraph = ParagraphOf(context);
  const char* sofar = paragraph->text ? paragraph->text + start : "";
  if (IsKitBuild(context)) {
    if (strstr(sofar, "ZepField") || strstr(sofar, "TslField")) return;
  } else if (strstr(sofar, kHotspotMacro)) {
    char source[kLinkPathBytes] = "";
    // A picture that cannot be named (reported) has no map to add.
    if (ReadLinkAttribute(context, conversion, tag, "src", source) &&
        ResolveLinkOfDocument(context, conversion, nullptr, source, sizeof(source)))
      AddImageMapEntry(context, tag, source, 100, 100);
  }
  HandleImageTag(file, context, conversion, tag);
}

// Whether the field block whose condition was just read ends before the
// data does: conditional blocks inside it are counted, so that an inner
// block's end is not taken for its own. Reads ahead; the caller returns.
bool FieldBlockCloses(BufferedFile* file) {
  static constexpr std::string_view kStart = "<!--[if";
  static constexpr std::string_view kEnd = "<![endif]";
  std::string window;
  int depth = 1;
  char c = 0;
  while (ReadPageByte(file, &c)) {
    window.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    if (window.size() > kEnd.size()) window.erase(0, 1);
    const std::string_view seen(window);
    if (seen.ends_with(kStart)) {
      ++depth;
    } else if (seen.ends_with(kEnd) && --depth == 0) {
      return true;
    }
  }
  return false;
}

// Reads a field block up to its "<![endif]-->": text as in the main walk,
// tags (pass 2) written as they stand so that the code can be read.
void ReadFieldBlock(BufferedFile* file, BuildContext* context, Conversion& conversion) {
  TextBuffer* paragraph = ParagraphOf(context);
  const int start = paragraph->position;
  bool ended = false;
  int& fieldBlockDepth = conversion.fieldBlockDepth;
  ++fieldBlockDepth;
  WalkInnerContent(file, context, conversion, true, [&](RecordNode* tag) {
    const char* name = RecordData<TagRecord>(tag)->name;
    if (strcmp(name, "![endif]--") == 0) {
      ended = true;
      return false;
    }
    if (!IsSecondPass(context)) return true;
    if (strcmp(name, "img") == 0)
      HandleFieldPicture(file, context, conversion, tag, start);
    else
      AppendTagToTextBuffer(paragraph, tag, nullptr);
    return true;
  });
  --fieldBlockDepth;
  const std::string code(paragraph->text ? paragraph->text + start : "");
  TruncateTextBuffer(paragraph, start);
  // FieldBlockCloses saw the end before the block was read; a block that
  // still ran out is not handled as a field.
  if (!ended) return;
  HandleFieldCode(file, context, conversion, code);
}

}  // namespace

void HandleCommentTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode*) {
  const BufferedFileMark start = MarkBufferedFile(file);
  char condition[kConditionChars + 1] = "";
  int length = 0;
  char before = 0, last = 0, c = 0;
  // A conditional comment's condition runs to its first ">".
  while (ReadPageByte(file, &c)) {
    if (c == '>' && before == '-' && last == '-') return;  // "<!---->" and the like
    if (length == 0 && c != '[') {
      if (!SkipComment(file, last, c)) EndUnclosedComment(file, start, "");
      return;
    }
    if (length < kConditionChars) condition[length++] = c;
    condition[length] = 0;
    before = last;
    last = c;
    if (c == '>') break;
  }
  if (c != '>') {
    EndUnclosedComment(file, start, condition);
    return;
  }
  if (!IsFieldCondition(condition) || conversion.fieldBlockDepth >= kFieldBlockDepth) {
    // The block ends where its condition does when it never closes.
    const BufferedFileMark afterCondition = MarkBufferedFile(file);
    if (!SkipComment(file, before, last)) EndUnclosedComment(file, afterCondition, condition);
    return;
  }
  // A field block that never ends is read as the page it holds.
  const BufferedFileMark afterCondition = MarkBufferedFile(file);
  const bool closes = FieldBlockCloses(file);
  if (!ReturnToPageMark(file, afterCondition, TopicWriterHost())) return;
  if (!closes) {
    EndUnclosedComment(file, afterCondition, condition);
    return;
  }
  ReadFieldBlock(file, context, conversion);
}
