// The fields kit links, pictures and buttons keep at the same places: what
// a click on them does (flags with the action in the low bits, the topic,
// target and index term, the file or URL) and their alt text and
// identifier. Code that treats the three alike reads them through this view.
#pragma once

#include <cstddef>
#include <cstdint>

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

// What a click on a link, picture or button does, in the link's own
// numbering (the low bits of a link's flags).
enum ZepLinkKind {
  KIND_NONE = 0,
  KIND_TOPIC_TEXT = 1,
  KIND_TOPIC_TITLE = 2,
  KIND_CHILDREN = 3,
  KIND_SIBLINGS = 4,
  KIND_FILE = 5,
  KIND_URL = 6,
  KIND_INDEX = 7,
  KIND_SECTION_SHOWN = 8,
  KIND_SECTION_HIDDEN = 9,
  KIND_INLINE = 10,
};

// Pictures and buttons name four of the kinds with their own numbers.
inline int ZepLinkKindOf(const RecordNode* record) {
  const uint32_t low = RecordData<ZepLinkFields>(record)->flags & 0xF;
  if (record->type == REC_ZEP_LINK) return static_cast<int>(low);
  switch (low) {
    case 1: return KIND_TOPIC_TEXT;
    case 2: return KIND_FILE;
    case 3: return KIND_URL;
    case 4: return KIND_INDEX;
    default: return KIND_NONE;
  }
}
