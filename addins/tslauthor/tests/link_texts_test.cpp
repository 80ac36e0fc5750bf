// The texts a link is made of: the scheme rules of Web and e-mail
// addresses (an address always fits the macro's 261-byte buffer), the
// address shown without its scheme, the block's name from a pasted
// bookmark, and a hotspot's link by kind.
#include <gtest/gtest.h>

#include <string>

#include "addins/tslauthor/links/link_texts.h"

namespace {

using author::HotspotLink;
using author::HotspotLinkInput;

struct AddressCase {
  const char* what;
  bool mail;
  std::string typed;
  std::string stored;
};

TEST(LinkTexts, AddressesTakeTheirSchemeAndFitThePathBuffer) {
  const std::string longest(254, 'a');
  const AddressCase cases[] = {
      {"a Web text without a colon gets http://", false, "www.example.com", "http://www.example.com"},
      {"a Web text with a scheme of its own stays", false, "ftp://files.example.com", "ftp://files.example.com"},
      {"any colon counts as a scheme", false, "news:comp.lang", "news:comp.lang"},
      {"an e-mail text always gets mailto:", true, "help@example.com", "mailto:help@example.com"},
      {"even one with a colon", true, "a:b@example.com", "mailto:a:b@example.com"},
      {"an empty text clears the address", true, "", ""},
      {"an empty Web text clears it too", false, "", ""},
      {"254 characters are cut to 253 after mailto:", true, longest, "mailto:" + longest.substr(0, 253)},
      {"and after http://", false, longest, "http://" + longest.substr(0, 253)},
  };
  for (const AddressCase& c : cases) {
    const std::string stored = c.mail ? author::MailAddress(c.typed) : author::WebAddress(c.typed);
    EXPECT_EQ(stored, c.stored) << c.what;
    EXPECT_LT(stored.size(), 261u) << c.what;
  }
}

TEST(LinkTexts, TheShownAddressLosesOnlyItsOwnScheme) {
  EXPECT_EQ(author::AddressWithoutScheme("http://www.example.com"), "www.example.com");
  EXPECT_EQ(author::AddressWithoutScheme("MAILTO:help@example.com"), "help@example.com");
  EXPECT_EQ(author::AddressWithoutScheme("https://secure.example.com"), "https://secure.example.com");
  EXPECT_EQ(author::AddressWithoutScheme("http:/"), "http:/");
}

TEST(LinkTexts, ABlockIsNamedByTheBookmarksLettersDigitsAndUnderscores) {
  EXPECT_EQ(author::BlockName("Details"), "DIV_Details");
  EXPECT_EQ(author::BlockName("my block-2 \t_x"), "DIV_myblock2_x");
  EXPECT_EQ(author::BlockName("\xc3\xa9t\xc3\xa9"), "DIV_t");
  EXPECT_TRUE(author::IsBookmarkCharacter('\b'));  // editing keys pass the field's filter
  EXPECT_FALSE(author::IsBookmarkCharacter('-'));
  EXPECT_FALSE(author::IsBookmarkCharacter(' '));
}

TEST(LinkTexts, AHotspotsLinkByKind) {
  HotspotLinkInput topic;
  topic.kind = 1;
  topic.topicChosen = true;
  topic.topicDocument = "C:\\Projects\\Sales\\Guide.doc";
  topic.topicBookmark = "_Toc12";
  topic.topicTitle = "Installation";
  topic.target = "_top";
  EXPECT_EQ(author::MakeHotspotLink(topic), (HotspotLink{1, "Guide.doc#_Toc12", "Installation", ""}));
  topic.topicChosen = false;
  EXPECT_EQ(author::MakeHotspotLink(topic), (HotspotLink{1, "", "", ""}));

  HotspotLinkInput file;
  file.kind = 2;
  file.file = "C:\\docs\\price list.pdf";
  file.copyFile = true;
  file.target = "_blank";
  EXPECT_EQ(author::MakeHotspotLink(file), (HotspotLink{2, "C:\\docs\\price list.pdf", "1", "_blank"}));
  file.copyFile = false;
  EXPECT_EQ(author::MakeHotspotLink(file).alt, "0");

  HotspotLinkInput mail;
  mail.kind = 3;
  mail.address = std::string(254, 'm');
  EXPECT_EQ(author::MakeHotspotLink(mail).href, "mailto:" + std::string(253, 'm'));

  HotspotLinkInput web;
  web.kind = 4;
  web.address = "www.example.com";
  EXPECT_EQ(author::MakeHotspotLink(web).href, "http://www.example.com");
  web.address = "https://www.example.com";
  EXPECT_EQ(author::MakeHotspotLink(web).href, "https://www.example.com");
  web.kind = 0;  // read as a topic link
  EXPECT_EQ(author::MakeHotspotLink(web).kind, 1);
}

// Saved hotspots carry their kind as a number; one the editor has no kind
// for (none yet, or written by something else) opens as a topic link.
TEST(LinkTexts, AStoredNumberNamesAHotspotsKind) {
  const struct {
    int stored;
    author::HotspotKind kind;
  } cases[] = {{1, author::kHotspotTopic}, {2, author::kHotspotFile}, {3, author::kHotspotMail}, {4, author::kHotspotWeb}, {0, author::kHotspotTopic}, {5, author::kHotspotTopic}, {-1, author::kHotspotTopic}};
  for (const auto& c : cases) EXPECT_EQ(author::HotspotKindOf(c.stored), c.kind) << c.stored;
}

}  // namespace
