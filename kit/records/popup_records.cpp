// Text-only popups, URL entries of the contents and the meta tags a topic
// adds to its page.
#include "kit/records/field_records.h"
#include "kit/records/kit_handlers.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/pages/tree_pages.h"

namespace kit {

// Answers the messages of four record types. Page messages leave first where the type has a page,
// so the code below them deals with the record itself. There lParam carries the parent on
// RECM_CREATE, and the new record comes back as an INT_PTR, 0 when none could be made. What a
// procedure does not answer goes to HandleKitRecord or, for the meta tag head, to
// HandlePropertyHead.
INT_PTR CALLBACK DoZepTopicTextMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return TopicTextPage(context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_TOPICTEXT);
  switch (message) {
    case RECM_CREATE: {
      RecordNode* popup = NewKitRecord(kit, REC_ZEP_TOPICTEXT);
      if (!popup) return 0;
      // Titled before it is placed: the folder is sorted by title.
      LoadKitString(IDS_UNTITLED_TOPIC, RecordData<ZepTopicTextData>(popup)->title, sizeof(ZepTopicTextData::title));
      if (auto* folder = reinterpret_cast<RecordNode*>(lParam)) {
        // NextId draws the number from the `top` counter of the project data. Without a folder the
        // popup keeps the id NewKitRecord left in it and is returned with no place in the tree.
        RecordData<ZepTopicTextData>(popup)->id = NextId(folder, &ZepProjectData::top);
        AppendChild(folder, popup);
        SortChildrenByLabel(folder);
      }
      return reinterpret_cast<INT_PTR>(popup);
    }
    case RECM_GETLABEL:
      return LabelWithField(lParam, &ZepTopicTextData::title);
    case RECM_VERIFY:
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

INT_PTR CALLBACK DoZepUrlMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return UrlPage(context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_URL);
  switch (message) {
    case RECM_CREATE: {
      RecordNode* entry = NewKitRecord(kit, REC_ZEP_URL);
      if (!entry) return 0;
      auto* data = RecordData<ZepUrlData>(entry);
      LoadKitString(IDS_DEFAULT_URL_TITLE, data->title, sizeof(data->title));
      LoadKitString(IDS_DEFAULT_URL, data->url, sizeof(data->url));
      // Entries stay in the order they are added; unlike the popups above, they are not sorted
      // here.
      AppendChild(reinterpret_cast<RecordNode*>(lParam), entry);
      return reinterpret_cast<INT_PTR>(entry);
    }
    case RECM_GETLABEL:
      return LabelWithField(lParam, &ZepUrlData::title);
    case RECM_VERIFY:
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

INT_PTR CALLBACK DoZepTopicMetaHeaderMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return MetaTagsPage(kit, context, message, wParam, lParam);
  if (message == RECM_CONTEXTMENU && IsWindow(context)) {
    // The cast to short keeps the sign of the coordinates: a low word of 0xFFF6 is -10, a point on
    // a monitor left of the main one, and not 65526.
    ShowMetaTagsMenu(context, {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
    return TRUE;
  }
  return HandlePropertyHead(kit, *FindKitType(REC_ZEP_TOPICMETAHEADER), context, message, wParam, lParam);
}

INT_PTR CALLBACK DoZepTopicMetaRuleMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  const KitType& type = *FindKitType(REC_ZEP_TOPICMETARULE);
  switch (message) {
    case RECM_CREATE: {
      auto* head = reinterpret_cast<RecordNode*>(lParam);
      RecordNode* rule = NewKitRecord(kit, REC_ZEP_TOPICMETARULE);
      if (!rule) return 0;
      LoadKitString(IDS_UNTITLED, RecordData<ZepTopicMetaRuleData>(rule)->name, sizeof(ZepTopicMetaRuleData::name));
      AppendChild(head, rule);
      // The head becomes a container with its first rule; setting the bit again for later rules
      // changes nothing.
      if (head) head->flags |= RECORD_CONTAINER;
      return reinterpret_cast<INT_PTR>(rule);
    }
    case RECM_VERIFY:
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

}  // namespace kit
