#include <algorithm>
#include <cstring>
#include <string>

#include "common/text/small_html_tag_reader.h"
#include "convert/copy/copy_file.h"
#include "convert/page/element_rules.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/shared/topic_handlers.h"
#include "convert/shared/topic_page.h"
#include "convert/shared/topic_writer.h"
#include "interfaces/record_flags.h"

namespace {

constexpr int kOnloadBytes = 512;
// Room for the onload a document or a rule gives its body.
constexpr int kOwnOnloadBytes = 4096;
// Topic option: the heading stays in the non-scrolling banner.

bool IsPopupLevel(int level) { return level == 9 || level == 10; }

// Records of a type among the children and the properties of a record.
template <typename Visit>
void ForEachOwnRecord(RecordNode* owner, int type, Visit visit) {
  if (!owner) return;
  for (RecordNode* child = owner->child; child; child = child->next)
    if (child->type == type) visit(child);
  for (RecordNode* property = owner->properties; property; property = property->properties)
    if (property->type == type) visit(property);
}

RecordNode* PageProperties(const BuildContext* context) {
  RecordNode* pageStyle = TopicPageStyle(context);
  for (RecordNode* child = pageStyle ? pageStyle->child : nullptr; child; child = child->next)
    if (child->type == REC_PAGE_PROPERTIES) return child;
  return nullptr;
}

void AppendScript(std::string* text, const char* script) {
  if (!text->empty() && text->back() != ';') *text += ';';
  *text += script;
}

void AddWatermarkCss(BuildContext* context, RecordNode* tag, RecordNode* pageProperties) {
  const CallbackTable* callbacks = TopicPageCallbacks();
  if (!callbacks || !callbacks->GetRecordHandlerPntr) return;
  TagRecord* data = RecordData<TagRecord>(tag);
  ForEachOwnRecord(pageProperties, REC_WATERMARK, [&](RecordNode* watermark) {
    RecordHandler* handler = callbacks->GetRecordHandlerPntr(REC_WATERMARK);
    if (!handler || !handler->pageProc) return;
    if (!data->style && !(data->style = NewTagRecord(""))) return;
    SendRecordMessage(handler, watermark, RECM_ADDCSS, reinterpret_cast<WPARAM>(data->style),
                      reinterpret_cast<LPARAM>(context));
  });
}

// The body's class and event scripts.
void SetBodyEvents(BuildContext* context, RecordNode* tag, int banner) {
  const TopicRecord* topic =
      context->currentTopic ? RecordData<TopicRecord>(context->currentTopic) : nullptr;
  const int level = topic ? topic->level : 0;
  if (IsPopupLevel(level)) {
    SetTagValue(tag, "class", "tslpopup");
    return;
  }
  SetTagValue(tag, "class", "tslmain");
  if (context->noScript) return;

  // The document's own onload (or one a rule gave the body) still runs
  // when the page loads: the engine's scripts go beside it, not in its place.
  std::string onload(kOwnOnloadBytes, '\0');
  if (!GetTagValue(tag, "onload", onload.data(), kOwnOnloadBytes)) onload[0] = 0;
  onload.resize(strlen(onload.c_str()));
  if (level >= 1 && level <= 8 && context->engine && context->engine->proc) {
    char script[kOnloadBytes] = {};
    context->engine->proc(0, EXTM_GETONLOADSCRIPT, reinterpret_cast<WPARAM>(script),
                          reinterpret_cast<LPARAM>(context));
    script[kOnloadBytes - 1] = 0;
    if (script[0]) AppendScript(&onload, script);
  }
  const bool bannerOption = topic && (topic->options & TOPIC_OPTION_BANNER);
  char call[64];
  if (context->kitProject) {
    SetTagValue(tag, "onbeforeprint", "JavaScript:ZepOnBeforePrint();");
    if (bannerOption || banner) {
      // The title area's lines stay at the top; a topic whose style did
      // not say how many keeps its one heading line there.
      wsprintfA(call, "ZepBanner(%d);", bannerOption ? std::max(1, static_cast<int>(topic->titleLines)) : 0);
      AppendScript(&onload, call);
    }
    if (!onload.empty()) SetTagValue(tag, "onload", onload.c_str());
    SetTagValue(tag, "onafterprint", "JavaScript:ZepOnAfterPrint();");
    return;
  }
  SetTagValue(tag, "onbeforeprint", "JavaScript:TessalineOnBeforePrint();");
  AppendScript(&onload, "TessalineShowHide();");
  LRESULT lines = CallPageHeadFootProcs(context, REC_HEADERS, EXTM_ISINUSE);
  if (bannerOption) ++lines;
  if (lines > 0) {
    wsprintfA(call, "TessalineBanner(%d);", static_cast<int>(lines));
    AppendScript(&onload, call);
  }
  SetTagValue(tag, "onload", onload.c_str());
  SetTagValue(tag, "onafterprint", "JavaScript:TessalineOnAfterPrint();");
}

}  // namespace

void WritePendingText(BuildContext* context, Conversion& conversion) {
  TextBuffer* paragraph = ParagraphOf(context);
  if (!paragraph->text) return;
  WriteParagraph(context, conversion, context->writer.pendingParagraphTag, paragraph->text);
  ClearTextBuffer(paragraph);
}

void WriteBodyTag(BuildContext* context, Conversion& conversion, int banner) {
  if (context->pass != 2 || InCopyMode(context) || !TopicFileWriter(context)) return;
  RecordNode* tag = context->bodyTag ? CopyTagRecord(context->bodyTag) : NewTagRecord("body");
  if (!tag) return;
  // The project's rules meet the body as the document wrote it: once it
  // carries the page class, a rule for the plain body would never match.
  ApplyElementRules(context, conversion, tag, 0);
  SetBodyEvents(context, tag, banner);
  RecordNode* pageProperties = PageProperties(context);
  if (pageProperties) MergeEventScripts(context, conversion, tag, pageProperties);
  AddWatermarkCss(context, tag, pageProperties);
  WriteTagToHtmlFile(context, tag, 1);
  DeleteTagRecord(&tag);

  if (context->engine && context->engine->proc)
    context->engine->proc(0, EXTM_BODYSTARTED, 0, reinterpret_cast<LPARAM>(context));
  CallPageHeadFootProcs(context, REC_HEADERS, EXTM_WRITEBODY);

  // Groups cut by the topic split go on in the new page.
  const int kept = context->writer.groupDepth < kGroupStackDepth ? context->writer.groupDepth
                                                                 : kGroupStackDepth;
  for (int i = 0; i < kept; ++i) {
    RecordNode* group = context->writer.groupStack[i];
    if (group && !(group->flags & TAG_SUPPRESSED)) WriteTagToHtmlFile(context, group, 1);
  }
}

void HandleBodyTag(BufferedFile* file, BuildContext* context, Conversion& conversion, RecordNode* tag) {
  const bool end = RecordData<TagRecord>(tag)->name[0] == '/';
  if (!end && context->services.CopyFileToOutput) {
    char background[1024] = {};
    if (ReadLinkAttribute(context, conversion, tag, "background", background)) {
      // One not copied keeps the reference as written, or, where that
      // would name a place on this computer or a file refused, none.
      if (context->services.CopyFileToOutput(context, background, context->imageFolder))
        SetTagValue(tag, "background", background);
      else if (!background[0])
        RemoveTagValue(tag, "background");
    }
  }
  if (InCopyMode(context)) {
    // The page is the document as it stands: its own body tags are kept,
    // and the html end tag finishes the page.
    AppendTagToTextBuffer(ParagraphOf(context), tag, nullptr);
    return;
  }
  if (!end) {
    // The model is this document's: one that ended without closing its
    // body must not lend its body to the next.
    if (!InIncludedMode(context)) {
      DeleteTagRecord(&context->bodyTag);
      context->bodyTag = CopyTagRecord(tag);
    }
    WriteTopicHead(context, conversion);
    WriteBodyTag(context, conversion, 0);
    if (ParagraphOf(context)->text) ClearTextBuffer(ParagraphOf(context));
    return;
  }
  CollectParagraphWords(context, conversion);
  LinkKeywordsInParagraph(file, context, conversion);
  WritePendingText(context, conversion);
  EndTopic(context, conversion, 0);
  // A document without headings is one topic, at the top level.
  PlaceDeferredTopic(context);
  DeleteTagRecord(&context->writer.pendingParagraphTag);
  DeleteTagRecord(&context->bodyTag);
}
