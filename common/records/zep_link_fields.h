// The fields kit links, pictures and buttons keep at the same places: what
// a click on them does (flags with the action in the low bits, the topic,
// target and index term, the file or URL) and their alt text and
// identifier. Code that treats the three alike reads them through this view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

// What the writers of a link field (modbase's for the browser engines and
// an engine's own) decide alike, whatever they make of the link.

// One warning about a link in its four texts, by the element the link was
// met in.
struct ZepLinkTexts {
  unsigned button;
  unsigned map;  // an image-map area of a picture
  unsigned picture;
  unsigned link;  // a link in the text
};
// The text for the calling element (callingType REC_ZEP_BUTTON,
// REC_ZEP_PICTURE or REC_ZEP_LINK; imageMap for an area of a picture).
inline unsigned ZepLinkTextFor(int callingType, bool imageMap, const ZepLinkTexts& texts) {
  if (callingType == REC_ZEP_BUTTON) return texts.button;
  if (imageMap) return texts.map;
  if (callingType == REC_ZEP_PICTURE) return texts.picture;
  return texts.link;
}

// The address of a URL link as the author typed it: one with an "@" and
// no scheme is a mail address.
inline std::string ZepLinkAddress(const char* href) {
  const std::string address = href;
  const bool mail = address.find(':') == std::string::npos && address.find('@') != std::string::npos;
  return mail ? "mailto:" + address : address;
}

// The topics a children or siblings link (kind ZEPLINK_CHILDREN or
// ZEPLINK_SIBLINGS) lists: the first record below or beside the linked
// topic, on through next; IsZepListedTopic says which of them count (a
// topic or tabbed topic, the linked one left out).
inline RecordNode* FirstZepListedRecord(const RecordNode* linked, int kind) {
  if (kind == ZEPLINK_CHILDREN) return linked->child;
  return linked->parent ? linked->parent->child : nullptr;
}
inline bool IsZepListedTopic(const RecordNode* record, const RecordNode* linked) {
  return record != linked && (record->type == REC_ZEP_TOPIC || record->type == REC_ZEP_TOPICTAB);
}
