// A preview build of a kit project: the kit hands over the project with the
// topic to show; every other topic gets a small page that says it was left
// out, so that the preview's links and contents lead somewhere.
#include <string>

#include "common/helpdata/html_prologue.h"
#include "common/files/xml_escape.h"
#include "convert/shared/topic_page.h"
#include "convert/topics/topic_split.h"
#include "host/engine/engine_ids.h"
#include "host/engine/engine_internal.h"
#include "host/kit/kit_fields.h"
#include "host/kit/kit_project_build.h"
#include "host/kit/kit_strings.h"
#include "host/modbase_internal.h"
#include "common/text/system_error_text.h"

namespace modbase {

namespace {

constexpr int kOnloadBytes = 1024;

bool IsKitTopic(const RecordNode* record) {
  return record && (record->type == REC_ZEP_TOPIC || record->type == REC_ZEP_TOPICTAB);
}

// Siblings are handled by the loop and children by recursion, so topics inside folders and below
// other topics count too. A folder adds nothing itself but its contents do; an empty list gives 0.
int CountTopics(const RecordNode* first) {
  int count = 0;
  for (const RecordNode* record = first; record; record = record->next)
    count += (IsKitTopic(record) ? 1 : 0) + CountTopics(record->child);
  return count;
}

// Levels 9 and 10 are popups and get no script. Levels 1 to 8 may get the engine's onload script,
// and any other level is a main page without one. A script "Init()" is written as
// onload="Init();", escaped so that quotes in it cannot end the attribute.
std::string BodyStartTag(BuildContext* context, int level) {
  if (level == 9 || level == 10) return "<body class=\"tslpopup\">";
  std::string tag = "<body class=\"tslmain\"";
  if (level >= 1 && level <= 8 && !context->noScript && context->engine && context->engine->proc) {
    char script[kOnloadBytes] = {};
    context->engine->proc(0, EXTM_GETONLOADSCRIPT, reinterpret_cast<WPARAM>(script),
                          reinterpret_cast<LPARAM>(context));
    // Ends the text inside the buffer even if the engine filled it to the last byte.
    script[kOnloadBytes - 1] = 0;
    if (script[0]) tag += " onload=\"" + EscapeXmlText(std::string(script) + ";") + "\"";
  }
  return tag + ">";
}

}  // namespace

// Null tells the caller that this is no preview. The search starts at the topic's parent and must
// meet the project's topics node, so a project without topics or a detached topic gives null as
// well.
RecordNode* PreviewTopicOf(const RecordNode* project) {
  if (!project || project->type != REC_ZEP_PROJECT) return nullptr;
  const auto* kit = RecordData<ZepProjectData>(project);
  RecordNode* topic = kit->previewTopic;
  if (!IsKitTopic(topic)) return nullptr;
  // Only a topic of this project's own tree: anything else builds in full.
  for (const RecordNode* up = topic->parent; up; up = up->parent)
    if (up == kit->topics) return topic;
  return nullptr;
}

// Needs kitProject to be set. The three rules share the class that the placeholder pages put on
// their table, heading and paragraphs, so a change of that name has to be made in both places.
void StartPreview(BuildContext* context) {
  const auto* kit = RecordData<ZepProjectData>(context->kitProject);
  const int topics = kit->topics ? CountTopics(kit->topics->child) : 0;
  context->topicCount = static_cast<uint32_t>(topics);
  Progress(context->projectPath, topics, 0, IDS_PROGRESS_BUILDING);
  AddKitCssRule(context, "p.ZepPreviewTopic",
                "font-family:tahoma;font-size:8pt;text-align:center;margin-top:3pt;margin-bottom:0pt;");
  AddKitCssRule(context, "h1.ZepPreviewTopic",
                "font-family:tahoma;font-size:10pt;text-align:center;font-weight:bold;margin-top:6pt;"
                "margin-bottom:12pt;");
  AddKitCssRule(context, "table.ZepPreviewTopic",
                "border:1pt solid black;text-align:center;margin-top:48pt;background-color:#FFC000;");
}

// Writes a whole page under the topic's real file name, so links made elsewhere in the build find
// it. It shows the topic's title and two fixed lines of text instead of the content.
void WritePreviewPlaceholder(BuildContext* context, Conversion& conversion, RecordNode* topic) {
  ++context->topicCount;
  Progress(nullptr, 0, static_cast<int>(context->topicCount), 0);
  const TopicRecord* data = RecordData<TopicRecord>(topic);
  // The page functions work on the context's current topic, so it is switched for the length of
  // this page. Both ways out put the earlier one back; a new early return must do the same.
  RecordNode* current = context->currentTopic;
  context->currentTopic = topic;
  if (!OpenTopicFile(context, &conversion)) {
    ReportText(REPORT_ERROR, IDS_CANT_CREATE, data->file, tsl::SystemErrorText(GetLastError()).c_str());
    context->currentTopic = current;
    return;
  }
  WritePagePrologue(context, conversion);
  WritePageText(context, "<head>");
  // The title may be any language's: the page says how it is encoded.
  WritePageText(context, CharsetMeta(context->html32 ? ">" : EmptyElementEnd(context)));
  WritePageText(context, "<title>" + EscapeXmlText(data->title) + "</title>");
  WriteProjectStyleSheetLink(context);
  if (!context->noScript) WriteRuntimeScriptLink(context, conversion);
  WritePageText(context, "</head>");
  WritePageText(context, BodyStartTag(context, data->level));
  WritePageText(context,
                "<div style=\"text-align:center;\"><table class=\"ZepPreviewTopic\"><tr><td "
                "style=\"padding:5pt;\"><h1 class=\"ZepPreviewTopic\">" +
                    EscapeXmlText(data->title) + "</h1>");
  for (UINT line : {IDS_KIT_PREVIEW_EXCLUDED, IDS_KIT_PREVIEW_BUILD})
    WritePageText(context, "<p class=\"ZepPreviewTopic\">" + EscapeXmlText(LoadModbaseString(line)) + "</p>");
  WritePageText(context, "</td></tr></table></div></body></html>");
  // The file joins the output list only once it has been closed without failure, so a page that
  // was cut short is not listed as a result of the build.
  if (CloseTopicFile(context, &conversion) && context->services.AddToOutputFileList)
    context->services.AddToOutputFileList(context, OutputRelativePath(context, data->file).c_str());
  context->currentTopic = current;
}

}  // namespace modbase
