// The Tabs and Buttons values split into captions: a part per caption in
// order, the last caption taking the rest, empty or missing parts keeping
// the caption they stand for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/control_captions.h"

namespace {

// The text handed to ReplaceCaptions and the whole tab list expected afterwards, kept captions
// included.
struct CaptionCase {
  const char* value;
  std::vector<std::string> tabs;
};

class TabCaptions : public ::testing::TestWithParam<CaptionCase> {};

// Every case starts from a fresh ControlCaptions, so a part that is left out or empty shows up as
// the default caption.
TEST_P(TabCaptions, ReplaceOnlyThePartsGiven) {
  tsl::ControlCaptions captions;
  tsl::ReplaceCaptions(GetParam().value, captions.tabs);
  EXPECT_EQ(std::vector<std::string>(captions.tabs.begin(), captions.tabs.end()), GetParam().tabs);
}

// "|Suchen||" splits into an empty part, "Suchen" and two empty parts, so only the second caption
// changes. The hex escapes end where they should because "l" and "r" are no hex digits; a digit or
// a letter from a to f there would be read into the escape.
INSTANTIATE_TEST_SUITE_P(
    Values, TabCaptions,
    ::testing::Values(CaptionCase{"", {"Contents", "Find", "Index", "Tables"}},
                      CaptionCase{"Inhalt", {"Inhalt", "Find", "Index", "Tables"}},
                      CaptionCase{"Inhalt|Suchen", {"Inhalt", "Suchen", "Index", "Tables"}},
                      CaptionCase{"|Suchen||", {"Contents", "Suchen", "Index", "Tables"}},
                      CaptionCase{"a|b|c|d", {"a", "b", "c", "d"}},
                      // The last caption takes everything after the third bar.
                      CaptionCase{"a|b|c|d|e", {"a", "b", "c", "d|e"}},
                      CaptionCase{"|||", {"Contents", "Find", "Index", "Tables"}},
                      CaptionCase{"Inh\xe4lt||Stichw\xf6rter",
                                  {"Inh\xe4lt", "Find", "Stichw\xf6rter", "Tables"}}));

// With two parts for nine captions, the other seven must keep their defaults.
TEST(ButtonCaptions, TwoPartsChangeOpenAndCloseOnly) {
  tsl::ControlCaptions captions;
  tsl::ReplaceCaptions("Auf|Zu", captions.buttons);
  EXPECT_EQ(std::vector<std::string>(captions.buttons.begin(), captions.buttons.end()),
            (std::vector<std::string>{"Auf", "Zu", "Sort", "Tree", "And", "Or", "Results", "Find", "Index"}));
}

// Ten parts meet nine captions: eight bars separate, and the ninth stays as text in "9|10".
TEST(ButtonCaptions, TheIndexCaptionTakesAllAfterTheEighthBar) {
  tsl::ControlCaptions captions;
  tsl::ReplaceCaptions("1|2|3|4|UND|ODER|7|8|9|10", captions.buttons);
  EXPECT_EQ(captions.buttons[tsl::kAndCaption], "UND");
  EXPECT_EQ(captions.buttons[tsl::kOrCaption], "ODER");
  EXPECT_EQ(captions.buttons[tsl::kResultsCaption], "7");
  EXPECT_EQ(captions.buttons[tsl::kIndexCaption], "9|10");
}

}  // namespace
