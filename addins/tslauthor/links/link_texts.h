// The texts a link is made of, from what the author typed: the address of
// a Web or e-mail link, the address shown without its scheme, the name of
// an expand/collapse block and the href of a hotspot. No window here.
#pragma once

#include <string>
#include <string_view>

namespace author {

// The longest address text kept after a scheme of 7 characters: the
// scheme, the text and its zero byte fit a path's 261 bytes.
constexpr size_t kAddressTextChars = 253;

// The address stored for a Web site: the text itself when it carries a
// scheme of its own (any colon), else "http://" and the text; for e-mail
// always "mailto:" and the text. An empty text gives an empty address.
std::string WebAddress(std::string_view typed);
std::string MailAddress(std::string_view typed);
// The address as the author typed it: without "http://" or "mailto:"
// (7 characters, case ignored) when it begins with one.
std::string AddressWithoutScheme(std::string_view address);

// The block's name: "DIV_" and the bookmark's letters, digits and "_".
std::string BlockName(std::string_view bookmark);
// Whether a character may be typed into the bookmark field (control
// characters pass, so that editing keys work).
bool IsBookmarkCharacter(char c);

// The kinds of a hotspot's link, as the hotspot's record keeps them in its
// `user` number; the hotspot editor's kind box lists them in this order.
enum HotspotKind : int { kHotspotTopic = 1,
                         kHotspotFile = 2,
                         kHotspotMail = 3,
                         kHotspotWeb = 4 };
constexpr int kHotspotKinds = 4;
// The kind a stored number names: a number of no kind (0, a hotspot not
// linked yet) is read as a topic link.
HotspotKind HotspotKindOf(int stored);

// The link of a hotspot, by its kind and what the link pane shows.
struct HotspotLink {
  int kind = kHotspotTopic;
  std::string href;
  std::string alt;
  std::string target;
  bool operator==(const HotspotLink&) const = default;
};
struct HotspotLinkInput {
  int kind = kHotspotTopic;
  std::string topicDocument;  // path of the topic's document (topic kind)
  std::string topicBookmark;
  std::string topicTitle;
  bool topicChosen = false;
  std::string file;
  bool copyFile = false;
  std::string address;
  std::string target;  // the chosen target entry, empty for none
};
HotspotLink MakeHotspotLink(const HotspotLinkInput& input);

}  // namespace author
