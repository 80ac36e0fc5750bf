// The kit field writers' shared steps.
#include "plugins/output/modjavahelp/kit_field_support.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/paths/url_path.h"
#include "convert/link_text.h"
#include "convert/link_context.h"
#include "convert/text_buffer.h"
#include "convert/topic_handlers.h"
#include "plugins/output/modjavahelp/help_set_files.h"
#include "plugins/output/modjavahelp/kit_fields.h"
#include "plugins/output/modjavahelp/modjavahelp.h"

namespace modjavahelp {

namespace {

constexpr int32_t kPopupLevel = 9;
constexpr int32_t kGlossaryLevel = 10;

typedef void(TSL_API* KitWarningProc)(int recordType, uint32_t id, UINT stringId,
                                      const char* text, int plainText);

RecordNode* KitFolderOf(const BuildContext* context, int type) {
  const RecordNode* project = context ? context->kitProject : nullptr;
  if (!project || project->type != REC_ZEP_PROJECT) return nullptr;
  const auto* data = RecordData<ZepProjectData>(project);
  switch (type) {
    case KIT_TOPIC:
    case KIT_TOPIC_TAB: return data->topics;
    case KIT_LINK: return data->links;
    case KIT_PICTURE: return data->pictures;
    case KIT_BUTTON: return data->buttons;
    case KIT_TABBAR: return data->tabBars;
    default: return nullptr;
  }
}

RecordNode* FindBuiltIn(RecordNode* first, const RecordNode* kitTopic) {
  for (RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_TOPIC && RecordData<TopicRecord>(record)->kitTopic == kitTopic)
      return record;
    if (RecordNode* found = FindBuiltIn(record->child, kitTopic)) return found;
  }
  return nullptr;
}

}  // namespace

void ReportKitWarning(int recordType, uint32_t id, UINT stringId, const char* text,
                      bool plainText) {
  const auto routine =
      reinterpret_cast<KitWarningProc>(tslplugin::ModbaseExport("ReportKitElementWarning"));
  if (routine) routine(recordType, id, stringId, text, plainText ? 1 : 0);
}

RecordNode* FindKitRecord(const BuildContext* context, int type, uint32_t id) {
  RecordNode* folder = KitFolderOf(context, type);
  if (!folder) return nullptr;
  return FindInLinkedList(folder->child, FindRecordId, static_cast<LPARAM>(id), type);
}

RecordNode* BuiltTopicOf(const BuildContext* context, const RecordNode* kitTopic) {
  if (!context || !kitTopic) return nullptr;
  if (context->contentsHead)
    if (RecordNode* found = FindBuiltIn(*context->contentsHead, kitTopic)) return found;
  for (RecordNode* list : {context->looseTopics, context->glossaryTopics})
    if (RecordNode* found = FindBuiltIn(list, kitTopic)) return found;
  return nullptr;
}

bool IsPopupTopic(const RecordNode* topic) {
  if (!topic || topic->type != REC_TOPIC) return false;
  const int32_t level = RecordData<TopicRecord>(topic)->level;
  return level == kPopupLevel || level == kGlossaryLevel;
}

bool InPopupPage(const BuildContext* context) { return IsPopupTopic(context->currentTopic); }

std::string TopicPageName(const RecordNode* topic) {
  char name[MAX_PATH + 1];
  lstrcpynA(name, FileNameOf(RecordData<TopicRecord>(topic)->file).c_str(), sizeof name);
  EncodeUrlSpaces(name, sizeof name);
  return name;
}

const RecordNode* LinkStyleRules(const RecordNode* style) {
  if (!style) return nullptr;
  for (const RecordNode* r = style->child; r; r = r->next) {
    if (r->type == REC_CSS_RULE) return style;
    if (const RecordNode* found = LinkStyleRules(r)) return found;
  }
  for (const RecordNode* p = style->properties; p; p = p->properties)
    if (const RecordNode* found = LinkStyleRules(p)) return found;
  return nullptr;
}

std::string LinkStyleRule(const RecordNode* style, const char* name) {
  const RecordNode* rules = LinkStyleRules(style);
  for (const RecordNode* r = rules ? rules->child : nullptr; r; r = r->next)
    if (r->type == REC_CSS_RULE && lstrcmpiA(RecordData<CssRuleData>(r)->name, name) == 0)
      return RecordData<CssRuleData>(r)->value;
  return "";
}

std::string PlainTextOf(const char* html) {
  if (!html || !*html) return "";
  std::vector<char> plain(strlen(html) + 1);
  HtmlToPlainText(html, plain.data(), static_cast<int>(plain.size() - 1));
  return plain.data();
}

void AppendText(BuildContext* context, std::string_view text) {
  AppendToTextBuffer(ParagraphOf(context), std::string(text).c_str());
}

void AppendEscaped(BuildContext* context, const char* text) {
  AppendEscapedToTextBuffer(ParagraphOf(context), text ? text : "");
}

void AppendTag(BuildContext* context, const RecordNode* tag, const char* ending) {
  AppendTagToTextBuffer(ParagraphOf(context), tag, ending);
}

std::string CopyIntoOutput(BuildContext* context, const char* path, const char* subfolder,
                           bool* copied) {
  char link[kLinkPathBytes];
  lstrcpynA(link, path ? path : "", sizeof link);
  const bool done = link[0] && context->services.CopyFileToOutput &&
                    context->services.CopyFileToOutput(context, link, subfolder) != 0;
  if (copied) *copied = done;
  return done ? link : (path ? path : "");
}

}  // namespace modjavahelp
