/*
 * Turns what the author typed or chose into the strings kept for a link, with plain functions that
 * hold no state. MakeHotspotLink settles the kind through HotspotKindOf, then sends an address
 * through MailAddress or WebAddress, which share WithScheme and its length limit.
 * AddressWithoutScheme goes the opposite way, and BlockName filters a bookmark through
 * IsBookmarkCharacter.
 */
#include "addins/tslauthor/links/link_texts.h"

#include "addins/tslauthor/project/project_paths.h"
#include "common/text/text_compare.h"

namespace author {

namespace {

std::string WithScheme(std::string_view scheme, std::string_view typed) {
  if (typed.empty()) return {};
  return std::string(scheme) + std::string(typed.substr(0, kAddressTextChars));
}

}  // namespace

std::string WebAddress(std::string_view typed) {
  // A text with a colon bypasses WithScheme, so it is cut here to 7 + 253 = 260 characters, the
  // same total as a scheme and its text.
  if (typed.find(':') != std::string_view::npos) return std::string(typed.substr(0, 7 + kAddressTextChars));
  return WithScheme("http://", typed);
}

std::string MailAddress(std::string_view typed) { return WithScheme("mailto:", typed); }

std::string AddressWithoutScheme(std::string_view address) {
  if (StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "mailto:")) return std::string(address.substr(7));
  return std::string(address);
}

bool IsBookmarkCharacter(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u < 0x20 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

std::string BlockName(std::string_view bookmark) {
  std::string name = "DIV_";
  for (char c : bookmark) {
    // IsBookmarkCharacter lets control characters pass for typing, so they are dropped here first:
    // "Part 1-a" gives "DIV_Part1a".
    if (static_cast<unsigned char>(c) >= 0x20 && IsBookmarkCharacter(c)) name += c;
  }
  return name;
}

HotspotKind HotspotKindOf(int stored) {
  return stored >= kHotspotTopic && stored < kHotspotTopic + kHotspotKinds ? static_cast<HotspotKind>(stored)
                                                                           : kHotspotTopic;
}

HotspotLink MakeHotspotLink(const HotspotLinkInput& input) {
  HotspotLink link;
  const HotspotKind kind = HotspotKindOf(input.kind);
  link.kind = kind;
  link.target = input.target;
  switch (kind) {
    case kHotspotTopic:
      // A topic link carries no target frame; with no topic chosen, href and alt stay empty as
      // well.
      link.target.clear();
      if (input.topicChosen) {
        link.href = FileNameOf(input.topicDocument) + "#" + input.topicBookmark;
        link.alt = input.topicTitle;
      }
      break;
    case kHotspotFile:
      link.href = input.file;
      // For a file, alt holds the copy choice as "1" or "0", not a title.
      link.alt = input.copyFile ? "1" : "0";
      break;
    case kHotspotMail:
      link.href = MailAddress(input.address);
      break;
    case kHotspotWeb:
      link.href = WebAddress(input.address);
      break;
  }
  return link;
}

}  // namespace author
