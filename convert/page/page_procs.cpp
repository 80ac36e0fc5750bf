/*
 * Runs the header and footer procedures that apply to the current topic's page and adds up what
 * they return. Their records come from two lists of the same type, one under the project's global
 * properties and one under the topic's page style, and a page style entry replaces the project
 * entry for the same procedure. The procedures are found through a callback table that must be
 * registered first; without it the sum is 0.
 */
#include "convert/shared/topic_page.h"

namespace {

const CallbackTable* g_callbacks = nullptr;

RecordNode* ChildOfType(const RecordNode* owner, int type) {
  for (RecordNode* child = owner ? owner->child : nullptr; child; child = child->next)
    if (child->type == type) return child;
  return nullptr;
}

bool IsOutsideTopic(const BuildContext* context) {
  if (!context->currentTopic) return false;
  const int level = RecordData<TopicRecord>(context->currentTopic)->level;
  return level == 9 || level == 10;
}

// Module and item must both match. An empty list matches nothing, so passing null as the
// overriding list suppresses no record.
bool ChoosesSameProc(RecordNode* list, const HeadFootData* wanted) {
  for (RecordNode* record = list; record; record = record->next) {
    if (record->type != REC_HEADFOOT) continue;
    const auto* data = RecordData<HeadFootData>(record);
    if (data->module == wanted->module && data->item == wanted->item) return true;
  }
  return false;
}

}  // namespace

// Keeps the pointer, not a copy: the table must outlive every call made through it.
void SetTopicPageCallbacks(const CallbackTable* table) { g_callbacks = table; }
const CallbackTable* TopicPageCallbacks() { return g_callbacks; }

RecordNode* PageStyleList(const BuildContext* context, int type) {
  RecordNode* list = ChildOfType(TopicPageStyle(context), type);
  return list ? list->child : nullptr;
}

RecordNode* ProjectList(const BuildContext* context, int type) {
  RecordNode* list = ChildOfType(context->globalProperties, type);
  return list ? list->child : nullptr;
}

RecordNode* KitTopicMetas(const BuildContext* context) {
  if (!context->currentTopic) return nullptr;
  const RecordNode* kitTopic = RecordData<TopicRecord>(context->currentTopic)->kitTopic;
  if (!kitTopic) return nullptr;
  // The chain runs through each record's own properties link, not through next.
  for (RecordNode* property = kitTopic->properties; property; property = property->properties)
    if (property->type == REC_ZEP_TOPICMETAHEADER) return property->child;
  return nullptr;
}

LRESULT CallHeadFootProcs(BuildContext* context, RecordNode* headfoots, RecordNode* overriding,
                          RecordNode* pageStyle, UINT message) {
  // Popups and glossary entries are shown inside other pages: no furniture.
  if (IsOutsideTopic(context)) return 0;
  if (!g_callbacks || !g_callbacks->GetModulePntr) return 0;
  LRESULT sum = 0;
  for (RecordNode* record = headfoots; record; record = record->next) {
    if (record->type != REC_HEADFOOT) continue;
    const auto* data = RecordData<HeadFootData>(record);
    if (ChoosesSameProc(overriding, data)) continue;
    // A module or item that cannot be found adds nothing, and the remaining records still run.
    ModuleEntry* entry = g_callbacks->GetModulePntr(data->module, data->item);
    if (!entry || !entry->proc) continue;
    sum += entry->proc(reinterpret_cast<LPARAM>(pageStyle), message,
                       reinterpret_cast<WPARAM>(record), reinterpret_cast<LPARAM>(context));
  }
  return sum;
}

RecordNode* TopicPageStyle(const BuildContext* context) {
  return context->currentTopic ? RecordData<TopicRecord>(context->currentTopic)->pageStyle
                               : nullptr;
}

// If the project lists A and B and the page style lists B, the project call runs only A and the
// page style call runs B, so B is not run twice.
LRESULT CallPageHeadFootProcs(BuildContext* context, int type, UINT message) {
  RecordNode* own = PageStyleList(context, type);
  return CallHeadFootProcs(context, ProjectList(context, type), own, TopicPageStyle(context),
                           message) +
         CallHeadFootProcs(context, own, nullptr, TopicPageStyle(context), message);
}
