// Index terms in their three folders and the topic's list of the terms that
// apply to it.
#include "kit/records/field_records.h"
#include "kit/records/kit_handlers.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/pages/tree_pages.h"

namespace kit {

// Handles index terms and the lists that tie them to topics. Both procedures pass page messages to
// their dialog page first, answer creation and verification themselves and leave the rest to
// HandleKitRecord. A term is a field record with an id from the project's counter, while a topic's
// list consists of plain records without one, with a head kept as a property and entries below it.
INT_PTR CALLBACK DoZepIndexMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return IndexTermPage(kit, context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_INDEX);
  switch (message) {
    case RECM_CREATE: {
      RecordNode* term = NewFieldRecord(kit, REC_ZEP_INDEX, reinterpret_cast<RecordNode*>(lParam));
      if (!term) return 0;
      LoadKitString(IDS_NEW_INDEX_ENTRY, RecordData<ZepIndexData>(term)->index, sizeof(ZepIndexData::index));
      // The sort has to wait for the default text, because that text is the label. A temporary
      // term has no parent and nothing to sort.
      if (term->parent) SortChildrenByLabel(term->parent);
      return reinterpret_cast<INT_PTR>(term);
    }
    case RECM_GETLABEL:
      return LabelWithField(lParam, &ZepIndexData::index);
    case RECM_VERIFY:
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

// One record type plays two parts, the head of a topic's list and an entry in it. The IsWindow
// test matters because context is not a window in every message: a menu or change message without
// one goes on to HandleKitRecord.
INT_PTR CALLBACK DoZepTopicIndexMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  KitContext& kit = Kit();
  if (IsPageMessage(message)) return TopicIndexPage(kit, context, message, wParam, lParam);
  // The page's tree asks for its menu and its redraws, and the page posts
  // itself its refills.
  if ((message == RECM_CONTEXTMENU || message == RECM_CHANGED || message >= WM_APP) && IsWindow(context))
    return TopicIndexPageRequest(kit, context, message, wParam, lParam);
  const KitType& type = *FindKitType(REC_ZEP_TOPICINDEX);
  switch (message) {
    case RECM_CREATE: {
      auto* parent = reinterpret_cast<RecordNode*>(lParam);
      RecordNode* record = NewKitRecord(kit, REC_ZEP_TOPICINDEX);
      if (!record) return 0;
      // The parent's type decides the part: below another record of this type the new one becomes
      // an entry without flags, otherwise a container attached to its owner as a property.
      if (parent && parent->type == REC_ZEP_TOPICINDEX) {
        record->flags = 0;
        AppendChild(parent, record);
      } else {
        record->flags = RECORD_CONTAINER;
        AppendAsProperty(parent, record);
      }
      return reinterpret_cast<INT_PTR>(record);
    }
    case RECM_VERIFY:
      return 1;
    default:
      return HandleKitRecord(kit, type, context, message, wParam, lParam);
  }
}

}  // namespace kit
