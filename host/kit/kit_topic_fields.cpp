// The kit's topic field (slot 43), the end of a collapsible section (slot
// 45) and the add-on field (slot 51).
#include <string>

#include "common/text/small_html_tag_reader.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/shared/topic_handlers.h"
#include "host/kit/kit_build.h"
#include "host/kit/kit_fields.h"
#include "host/kit/kit_strings.h"
#include "host/modbase_internal.h"
#include "interfaces/record_flags.h"

using namespace modbase;

namespace {

// A bit in the built topic's options, tested as a mask: options 10 (8+2) shows the title, 7 does
// not.
constexpr int32_t kShowTitleOnPage = 8;

// The style record of the pending paragraph, made when missing.
RecordNode* PendingParagraphStyle(BuildContext* context) {
  // Bound by reference, so a newly made paragraph or style is stored in the writer's own records
  // and not just returned. The result can be null, which callers must check.
  RecordNode*& paragraph = context->writer.pendingParagraphTag;
  if (!paragraph) paragraph = NewTagRecord("p");
  if (!paragraph) return nullptr;
  RecordNode*& style = RecordData<TagRecord>(paragraph)->style;
  if (!style) style = NewTagRecord("style");
  return style;
}

}  // namespace

extern "C" {

// Ties the current paragraph to the built topic, adds the topic's style to it and, if the options
// ask for it, the title. When no topic was built for the id, the field's text is kept in the
// paragraph and a warning is reported.
void TSL_API WriteTopicField(BufferedFile*, BuildContext* context, uint32_t fieldId,
                             const char* fieldText) {
  if (!context || !context->kitProject) return;
  const char* text = fieldText ? fieldText : "";
  RecordNode* kitTopic = FindKitRecord(context, REC_ZEP_TOPIC, fieldId);
  RecordNode* built = BuiltTopicOf(context, kitTopic);
  if (!built) {
    AppendToParagraph(context, text);
    ReportKitElementWarning(REC_ZEP_TOPIC, fieldId, IDS_KIT_TOPIC_NOT_IN_PROJECT, text, 1);
    return;
  }
  // Without this mark TidyKitProject would report the topic as held by no document and clear its
  // document pointer.
  MarkKitRecordUsed(kitTopic);
  context->writer.pendingKitTopic = built;
  // The lookup can also return a tabbed topic, whose data has another layout, so the type decides
  // which one is read.
  RecordNode* style = kitTopic->type == REC_ZEP_TOPIC ? RecordData<ZepTopicData>(kitTopic)->style
                                                      : RecordData<ZepTopicTabData>(kitTopic)->style;
  if (style) {
    RecordNode* target = PendingParagraphStyle(context);
    if (target) AddCssRulesOf(context, style, target);
  }
  const TopicRecord* topic = RecordData<TopicRecord>(built);
  if (topic->options & kShowTitleOnPage) AppendEscapedToParagraph(context, topic->title);
}

// Closes the section a link opened. The open flag on the link's record decides: without it the
// field writes nothing.
void TSL_API EndCollapsibleSection(BufferedFile*, BuildContext* context, uint32_t fieldId,
                                   const char*) {
  if (!context || !context->kitProject) return;
  RecordNode* link = FindKitRecord(context, REC_ZEP_LINK, fieldId);
  if (!link) return;
  auto* data = RecordData<ZepLinkData>(link);
  if (!(data->flags & ZEPLINK_OPEN_SECTION)) return;
  // Cleared before closing, so a second end field for the same link cannot write a second end tag.
  data->flags &= ~ZEPLINK_OPEN_SECTION;
  // An inline section is a span within the paragraph and can be closed in place; the other kinds
  // are closed by a div that waits in pendingSection.
  if (static_cast<int>(data->flags & ZEPLINK_KIND_MASK) == ZEPLINK_INLINE) {
    AppendToParagraph(context, "</span>");
    return;
  }
  RecordNode*& pending = context->writer.pendingSection;
  if (pending) {
    // The section's start never reached the page: nothing to close.
    DeleteTagRecord(&pending);
    return;
  }
  pending = NewTagRecord("</div>");
}

// The add-on writes its own content: its module is looked up by the module and sub numbers in the
// record, and a missing one gives a warning.
void TSL_API WriteAddonField(BufferedFile*, BuildContext* context, uint32_t fieldId,
                             const char*) {
  if (!context || !context->kitProject) return;
  RecordNode* addon = TakeKitRecord(context, REC_ZEP_ADDON, fieldId, IDS_KIT_ADDON_NOT_IN_PROJECT);
  if (!addon) return;
  const auto* data = RecordData<ZepAddonData>(addon);
  ModuleEntry* proc = GetModulePntr(data->module, data->sub);
  if (!proc || !proc->proc) {
    ReportKitElementWarning(REC_ZEP_ADDON, fieldId, IDS_KIT_ADDON_MODULE_MISSING, nullptr, 0);
    return;
  }
  // The add-on's record goes in the first parameter and the build context in the second; the
  // return value is not used.
  proc->proc(0, EXTM_WRITEBODY, reinterpret_cast<WPARAM>(addon), reinterpret_cast<LPARAM>(context));
}

}  // extern "C"
