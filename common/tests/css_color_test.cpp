// Colours as the written style sheets and scripts spell them: a chosen
// colour in red, green, blue order, the keyword for an automatic one.
#include <gtest/gtest.h>

#include <string>

#include "common/helpdata/color_text.h"
#include "common/helpdata/css_color.h"

namespace {

TEST(CssColor, AChosenColourIsSpelledRedFirstAndAnAutomaticOneByItsKeyword) {
  struct Case {
    COLORREF color;
    const char* expected;
  } cases[] = {
      {RGB(0x12, 0x34, 0x56), "#123456"},
      {RGB(0, 0, 0), "#000000"},
      {RGB(255, 255, 255), "#FFFFFF"},
      {kNoColor, "threedface"},
      // A damaged value with the automatic bit never becomes a colour.
      {0x80FFFFFF, "threedface"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CssColorOr(c.color, "threedface"), c.expected) << std::hex << c.color;
    std::string declarations = "margin:0;";
    AppendCssColor(declarations, "border-top-color:", "threedface", c.color);
    EXPECT_EQ(declarations, std::string("margin:0;border-top-color:") + c.expected + ";");
  }
}

}  // namespace
