/*
 * Writes the start of a topic page: the prologue, then the head with its metas, title, style
 * sheets and scripts. WriteTopicHead sets the order, and the engine can supply the prologue and
 * add text to the head through messages. In copy mode the document's own head is kept instead, and
 * HandleHeadTag and HandleHtmlTag pass its tags on through the paragraph buffer. Style sheets that
 * cannot be linked are marked on their records, and the runtime script element is kept in the
 * conversion, so later pages do not repeat that work.
 */
#include <cctype>
#include <cstring>
#include <string>

#include "common/helpdata/build_context_text.h"
#include "common/helpdata/html_prologue.h"
#include "common/text/small_html_tag_reader.h"
#include "common/paths/url_path.h"
#include "common/text/text_encoding.h"
#include "convert/build_services.h"
#include "convert/copy/copy_file.h"
#include "interfaces/page_script.h"
#include "convert/page/topic_file_writer.h"
#include "convert/style_sheet/style_sheet.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_page.h"
#include "interfaces/record_flags.h"

namespace {

// Written into the Generator meta of every page after the host's version.
constexpr char kMakerAddress[] = "http://www.hollenbrake.com/tessaline";
constexpr int kEngineBufferBytes = 1024;
constexpr int kVersionTextBytes = 512;

// Without an engine the answer is 0, the same as from an engine that returns 0.
LRESULT SendEngineMessage(BuildContext* context, UINT message, WPARAM p1) {
  if (!context->engine || !context->engine->proc) return 0;
  return context->engine->proc(0, message, p1, reinterpret_cast<LPARAM>(context));
}

// Asks the engine with a work buffer and writes what it left there.
LRESULT AskEngineForText(BuildContext* context, UINT message) {
  char buffer[kEngineBufferBytes] = {};
  const LRESULT answer = SendEngineMessage(context, message, reinterpret_cast<WPARAM>(buffer));
  // Forces an end to the text, so a buffer filled to its last byte can still be read as a string.
  buffer[kEngineBufferBytes - 1] = 0;
  if (buffer[0]) WritePageText(context, buffer);
  return answer || buffer[0];
}

// "Styles\Main.CSS" gives "css". "my.site\sheet" gives an empty string, because its last dot
// belongs to the folder.
std::string LowerExtension(const char* path) {
  const char* dot = strrchr(path, '.');
  const char* slash = strrchr(path, '\\');
  if (!dot || (slash && dot < slash)) return {};
  std::string extension(dot + 1);
  // tolower is undefined for negative values other than EOF, which a plain char above 127 can be,
  // hence the cast.
  for (char& c : extension) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return extension;
}

// The sheet's file copied into the output; false (and the record marked)
// when it cannot be.
bool LinkSheet(BuildContext* context, Conversion& conversion, RecordNode* record, std::string* link) {
  const auto* sheet = RecordData<StylesheetData>(record);
  if (LinkFileIntoOutput(context, conversion, ProjectFilePath(context, sheet->src), link)) return true;
  // Both loops over the sheets skip a marked record, so a sheet that failed is neither tried nor
  // reported again on the next page.
  record->flags |= STYLESHEET_FAILED;
  return false;
}

// Bytes given to the open page so far, written or still in its buffers.
uint64_t PageBytesSoFar(const BuildContext* context) {
  // The buffered parts must be counted too: text just written may still sit in them while the file
  // position has not moved.
  const HtmlFileWriter* writer = TopicFileWriter(context);
  return writer ? uint64_t{writer->file.position} + uint64_t(writer->lineUsed) +
                      uint64_t(writer->tokenUsed)
                : 0;
}

// The document type, the html start tag and the linked XSL sheets.
void WriteDoctypeOf(BuildContext* context, Conversion& conversion) {
  // An HTML 3.2 page has no XML declaration and therefore no xml-stylesheet lines.
  if (context->html32) {
    WritePageText(context, std::string(kHtml32Doctype) + kHtml32Start);
    return;
  }
  // The order is fixed by XML: the declaration comes first, and the stylesheet instructions stand
  // before the root element.
  WritePageText(context, kXmlDeclaration);
  for (RecordNode* record = ProjectList(context, REC_STYLESHEET_FILES); record;
       record = record->next) {
    if (record->type != REC_STYLESHEET || (record->flags & STYLESHEET_FAILED)) continue;
    const auto* sheet = RecordData<StylesheetData>(record);
    if (sheet->kind != SHEET_XSL_LINKED && sheet->kind != SHEET_XSL_BOTH) continue;
    std::string link;
    // A sheet that cannot be linked is left out and the page goes on without it.
    if (!LinkSheet(context, conversion, record, &link)) continue;
    WritePageText(context, "<?xml-stylesheet type=\"text/" + LowerExtension(sheet->src) +
                               "\" href=\"" + EscapeXmlText(link) + "\"?>");
  }
  WritePageText(context, std::string(kXhtmlDoctype) + kXhtmlStart);
}

void WriteDoctypeThroughSlot(BuildContext* context, Conversion& conversion) {
  // The service, when set, replaces the built-in prologue entirely.
  if (context->services.WriteDoctype)
    context->services.WriteDoctype(context);
  else
    WriteDoctypeOf(context, conversion);
}

void WriteGeneratorMeta(BuildContext* context) {
  char version[kVersionTextBytes] = {};
  const CallbackTable* callbacks = TopicPageCallbacks();
  if (callbacks && callbacks->GetVersionText) callbacks->GetVersionText(version);
  version[kVersionTextBytes - 1] = 0;
  std::string content = version;
  // The separator is added only when the host gave a version, so the content never begins with a
  // dash.
  if (!content.empty()) content += " - ";
  content += kMakerAddress;
  // A temporary tag: CollectMetaTag copies its values into a record of its own, so the tag is
  // freed here. If the document already brought a Generator meta, that one's content is
  // overwritten.
  RecordNode* tag = NewTagRecord("meta");
  if (!tag) return;
  SetTagValue(tag, "name", "Generator");
  SetTagValue(tag, "content", content.c_str());
  // Collected like the document's own metas, so a project meta of that
  // name takes its place.
  CollectMetaTag(context, tag);
  DeleteTagRecord(&tag);
}

void WriteStyleSheetLinks(BuildContext* context, Conversion& conversion) {
  // The project's own sheet comes first, so that rules of equal weight in the sheets linked after
  // it win.
  WriteProjectStyleSheetLink(context);

  for (RecordNode* record = ProjectList(context, REC_STYLESHEET_FILES); record;
       record = record->next) {
    if (record->type != REC_STYLESHEET || (record->flags & STYLESHEET_FAILED)) continue;
    const auto* sheet = RecordData<StylesheetData>(record);
    // Sheets of the linked XSL kinds are written by WriteDoctypeOf, ahead of the html tag.
    if (sheet->kind != SHEET_CSS) continue;
    std::string link;
    if (!LinkSheet(context, conversion, record, &link)) continue;
    std::string element = "<link rel=\"StyleSheet\" type=\"text/" + LowerExtension(sheet->src) + "\"";
    // A value other than 1 or 2 adds no media attribute, and the sheet then applies to all media.
    if (sheet->media == 1) element += " media=\"screen\"";
    if (sheet->media == 2) element += " media=\"print\"";
    element += " href=\"" + EscapeXmlText(link) + "\"" + EmptyElementEnd(context);
    WritePageText(context, element);
  }
}

void WriteHeadFootHeads(BuildContext* context) {
  CallPageHeadFootProcs(context, REC_HEADERS, EXTM_WRITEHEAD);
  CallPageHeadFootProcs(context, REC_FOOTERS, EXTM_WRITEHEAD);
  AskEngineForText(context, EXTM_WRITEHEAD);
}

// Script elements run in page order, so the runtime goes first and its functions exist when the
// project's, the document's and the page style's scripts load.
void WriteHeadScripts(BuildContext* context, Conversion& conversion) {
  if (context->noScript) return;
  WriteRuntimeScriptLink(context, conversion);
  WriteScriptElements(context, conversion, ProjectList(context, REC_SCRIPTS));
  WriteScriptElements(context, conversion, context->writer.scripts);
  WriteScriptElements(context, conversion, PageStyleList(context, REC_SCRIPTS));
}

}  // namespace

// A project file "C:\Docs\Guide.prj" gives "Guide.css". The name is first encoded as a link and
// then escaped for the attribute, since the two guard against different characters.
void WriteProjectStyleSheetLink(BuildContext* context) {
  const std::string css = ProjectBaseName(context) + ".css";
  if (context->services.AddToOutputFileList) context->services.AddToOutputFileList(context, css.c_str());
  WritePageText(context, "<link rel=\"StyleSheet\" type=\"text/css\" href=\"" +
                             EscapeXmlText(tsl::PercentEncodeLink(css)) + "\"" + EmptyElementEnd(context));
}

void WriteRuntimeScriptLink(BuildContext* context, Conversion& conversion) {
  // The element is built once per conversion and reused by every later page. The mark is set
  // before the work starts, so a missing script folder is not looked up again for each page; the
  // element then stays empty and nothing is written.
  if (!conversion.pageScript.made) {
    conversion.pageScript.made = true;
    const std::string folder = PageScriptFolder(context, conversion);
    if (!folder.empty()) {
      const std::string runtime = folder + "\\" + PageScriptName(context);
      std::string link;
      LinkFileIntoOutput(context, conversion, runtime, &link);
      conversion.pageScript.element =
          "<script type=\"text/javascript\" src=\"" + EscapeXmlText(link) + "\"></script>";
    }
  }
  if (!conversion.pageScript.element.empty()) WritePageText(context, conversion.pageScript.element);
}

void WritePagePrologue(BuildContext* context, Conversion& conversion) {
  // An engine writes its own prologue (through the page or into the work
  // buffer); one that writes nothing leaves it to the service.
  const uint64_t before = PageBytesSoFar(context);
  char buffer[kEngineBufferBytes] = {};
  SendEngineMessage(context, EXTM_WRITEDOCTYPE, reinterpret_cast<WPARAM>(buffer));
  buffer[kEngineBufferBytes - 1] = 0;
  // Three outcomes: text in the buffer is written; an empty buffer with a changed byte count means
  // the engine wrote straight to the page; with neither, the default prologue is used. The count
  // must therefore be taken before the message is sent.
  if (buffer[0])
    WritePageText(context, buffer);
  else if (PageBytesSoFar(context) == before)
    WriteDoctypeThroughSlot(context, conversion);
}

void TSL_API WriteDoctype(BuildContext* context) {
  // A service slot: engines call it with the context alone.
  EntryConversion entry(context);
  WriteDoctypeOf(context, entry.get());
}

void WriteTopicHead(BuildContext* context, Conversion& conversion) {
  // In XML mode the engine is not asked for a prologue.
  if (InXmlMode(context))
    WriteDoctypeThroughSlot(context, conversion);
  else
    WritePagePrologue(context, conversion);
  // In copy mode the head comes from the document itself, so only the prologue is written here.
  if (InCopyMode(context) || context->pass != 2 || !TopicFileWriter(context)) return;

  WritePageText(context, "<head>");
  WritePageText(context, CharsetMeta(context->html32 ? ">" : EmptyElementEnd(context)));
  // Has to run before the collected metas are written below, because it adds to that list.
  WriteGeneratorMeta(context);
  RecordNode* project = ProjectList(context, REC_META_TAGS);
  RecordNode* pageStyle = PageStyleList(context, REC_META_TAGS);
  RecordNode* kit = KitTopicMetas(context);
  // Each list is checked against the stronger ones: the kit wins over the page style, the page
  // style over the project, and the project over the document. An "author" set by both project and
  // kit is skipped here and written once, by the kit's call.
  WriteMetaRecords(context, project, pageStyle, kit, nullptr);
  WriteMetaRecords(context, context->writer.metaTags, project, pageStyle, kit);
  WriteMetaRecords(context, pageStyle, kit, nullptr, nullptr);
  WriteMetaRecords(context, kit, nullptr, nullptr, nullptr);
  // Comes after the lists because it adds keywords and a description only where project, page
  // style and kit set none.
  WriteKeywordsMeta(context);
  WritePageText(context, "<title>" + EscapeXmlText(TopicPageTitle(context)) + "</title>");
  WriteStyleSheetLinks(context, conversion);
  WriteHeadFootHeads(context);
  WriteHeadScripts(context, conversion);
  WritePageText(context, "</head>");
}

void HandleHtmlTag(BufferedFile*, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  if (RecordData<TagRecord>(tag)->name[0] != '/') {
    // The start tag begins the first topic. Outside copy mode the end tag does nothing, as
    // WriteTopicEnd writes the closing tags itself.
    StartTopic(context, conversion, 1, 0);
    return;
  }
  if (!InCopyMode(context)) return;
  TextBuffer* paragraph = ParagraphOf(context);
  // The end tag must be in the buffer before the flush, and the flush must come before the file is
  // closed, or the copied page would lose its last text.
  AppendTagToTextBuffer(paragraph, tag, nullptr);
  WritePendingText(context, conversion);
  CloseTopicFile(context, &conversion);
}

void HandleHeadTag(BufferedFile*, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  const bool end = RecordData<TagRecord>(tag)->name[0] == '/';
  if (!InCopyMode(context)) {
    // The rules are the build's (the first definition wins), the style
    // classes each document's own: this document's classes decide where
    // its topics start.
    if (end && !InIncludedMode(context))
      for (RecordNode* rule = context->cssRecords; rule; rule = rule->next)
        RecordData<TagRecord>(rule)->styleClass = FindStyleClass(context->currentTocItem, rule);
    return;
  }
  if (end) {
    // The text held so far goes out first, so the collected scripts land at the end of the head,
    // just before its end tag. The list is then emptied so they are not written a second time.
    WritePendingText(context, conversion);
    WriteScriptElements(context, conversion, context->writer.scripts);
    DeleteAllFromLinkedList(&context->writer.scripts);
  }
  // Start and end tags alike are kept; the end tag waits in the buffer until the next flush.
  AppendTagToTextBuffer(ParagraphOf(context), tag, nullptr);
}
