// Text-only popups, URL entries of the contents and the meta tags a topic
// adds to its page.
#include "kit/field_records.h"
#include "kit/kit_handlers.h"
#include "kit/kit_pages.h"
#include "kit/kit_resource.h"

namespace kit {

// Serves both as the dialog procedure of the popup's page and as the handler of its record. Page
// messages are split off first, so the switch below sees only record messages, and what it doesn't
// answer falls to HandleKitRecord with the type's entry.
INT_PTR CALLBACK DoZepTopicTextMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsPageMessage(message)) return TopicTextPage(context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_TOPICTEXT);
  switch (message) {
    case RECM_CREATE: {
      auto* folder = reinterpret_cast<RecordNode*>(lParam);
      RecordNode* popup = NewKitRecord(REC_ZEP_TOPICTEXT);
      if (!popup) return 0;
      auto* data = RecordData<ZepTopicTextData>(popup);
      LoadKitString(IDS_UNTITLED_TOPIC, data->title, sizeof(data->title));
      // Without a folder the popup is still returned, but it gets no id here and is linked to no
      // parent.
      if (folder) {
        data->id = NextId(folder, &ZepProjectData::top);
        AppendChild(folder, popup);
        // The sort goes by label, and the label is the title, so the default title has to be
        // loaded before this point.
        SortChildrenByLabel(folder);
      }
      return reinterpret_cast<INT_PTR>(popup);
    }
    case RECM_GETLABEL:
      // A message that yields no record leaves the label unset, yet still counts as handled.
      if (RecordNode* popup = LabelRecord(lParam)) SetLabel(lParam, RecordData<ZepTopicTextData>(popup)->title);
      return 1;
    case RECM_VERIFY:
      return 1;
    default:
      return HandleKitRecord(type, context, message, wParam, lParam);
  }
}

INT_PTR CALLBACK DoZepUrlMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  const KitType& type = *FindKitType(REC_ZEP_URL);
  switch (message) {
    case RECM_CREATE: {
      RecordNode* entry = NewKitRecord(REC_ZEP_URL);
      if (!entry) return 0;
      auto* data = RecordData<ZepUrlData>(entry);
      LoadKitString(IDS_DEFAULT_URL_TITLE, data->title, sizeof(data->title));
      LoadKitString(IDS_DEFAULT_URL, data->url, sizeof(data->url));
      // The entry is appended to the folder in lParam. AddUrlRecord passes the contents folder and
      // then moves the entry next to the selected record; with nothing selected it stays where it
      // was appended.
      AppendChild(reinterpret_cast<RecordNode*>(lParam), entry);
      return reinterpret_cast<INT_PTR>(entry);
    }
    case RECM_GETLABEL:
      if (RecordNode* entry = LabelRecord(lParam)) SetLabel(lParam, RecordData<ZepUrlData>(entry)->title);
      return 1;
    case RECM_VERIFY:
      return 1;
    default:
      return HandleKitRecord(type, context, message, wParam, lParam);
  }
}

INT_PTR CALLBACK DoZepTopicMetaHeaderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  const KitType& type = *FindKitType(REC_ZEP_TOPICMETAHEADER);
  switch (message) {
    case RECM_CREATE: {
      RecordNode* head = NewKitRecord(REC_ZEP_TOPICMETAHEADER);
      // The header is attached to its topic as a property, not through AppendChild as popups and
      // URL entries are.
      AppendAsProperty(reinterpret_cast<RecordNode*>(lParam), head);
      return reinterpret_cast<INT_PTR>(head);
    }
    case RECM_VERIFY:
      return 1;
    // Label requests land here too, since this type has no case of its own for them.
    default:
      return HandleKitRecord(type, context, message, wParam, lParam);
  }
}

INT_PTR CALLBACK DoZepTopicMetaRuleMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  const KitType& type = *FindKitType(REC_ZEP_TOPICMETARULE);
  switch (message) {
    case RECM_CREATE: {
      auto* head = reinterpret_cast<RecordNode*>(lParam);
      RecordNode* rule = NewKitRecord(REC_ZEP_TOPICMETARULE);
      if (!rule) return 0;
      LoadKitString(IDS_UNTITLED, RecordData<ZepTopicMetaRuleData>(rule)->name, sizeof(ZepTopicMetaRuleData::name));
      AppendChild(head, rule);
      // The header is marked as a container once it holds a rule, as PlaceAfterSelected does for
      // an open record it moves another into.
      if (head) head->flags |= RECORD_CONTAINER;
      return reinterpret_cast<INT_PTR>(rule);
    }
    case RECM_VERIFY:
      return 1;
    default:
      return HandleKitRecord(type, context, message, wParam, lParam);
  }
}

}  // namespace kit
