// The fields kit links, pictures and buttons keep at the same places: what
// a click on them does (flags with the action in the low bits, the topic,
// target and index term, the file or URL) and their alt text and
// identifier. Code that treats the three alike reads them through this view.
#pragma once

#include <cstddef>
#include <cstdint>

#include "interfaces/record_flags.h"
#include "interfaces/record_types.h"
#include "interfaces/records.h"

struct ZepLinkFields {
  uint32_t flags;
  int32_t id;
  RecordNode* topic;
  RecordNode* target;
  RecordNode* index;
  char href[261];
  char alt[129];
  char name[33];
};

template <typename Data>
constexpr bool HasZepLinkFields() {
  return offsetof(Data, flags) == offsetof(ZepLinkFields, flags) && offsetof(Data, id) == offsetof(ZepLinkFields, id) &&
         offsetof(Data, topic) == offsetof(ZepLinkFields, topic) &&
         offsetof(Data, target) == offsetof(ZepLinkFields, target) &&
         offsetof(Data, index) == offsetof(ZepLinkFields, index) &&
         offsetof(Data, href) == offsetof(ZepLinkFields, href) && offsetof(Data, alt) == offsetof(ZepLinkFields, alt) &&
         offsetof(Data, name) == offsetof(ZepLinkFields, name) && sizeof(Data::name) == sizeof(ZepLinkFields::name);
}
static_assert(HasZepLinkFields<ZepLinkData>() && HasZepLinkFields<ZepPictureData>() &&
              HasZepLinkFields<ZepButtonData>());

// The link kind (ZEPLINK_*) of a link, picture or button: pictures and
// buttons name four of the kinds with their own numbers.
inline int ZepLinkKindOf(const RecordNode* record) {
  const uint32_t low = RecordData<ZepLinkFields>(record)->flags & ZEPLINK_KIND_MASK;
  if (record->type == REC_ZEP_LINK) return static_cast<int>(low);
  switch (low) {
    case ZEPPICTURE_TOPIC: return ZEPLINK_TOPIC_TEXT;
    case ZEPPICTURE_FILE: return ZEPLINK_FILE;
    case ZEPPICTURE_URL: return ZEPLINK_URL;
    case ZEPPICTURE_INDEX: return ZEPLINK_INDEX;
    default: return ZEPLINK_NONE;
  }
}
