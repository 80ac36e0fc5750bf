// The pages of topic styles, link styles and a link style's CSS rules, and
// the style preview they show: names and options stored as the Parts of a
// style page promise, the preview drawn from the record's CSS, and the rule
// grid keeping only the rules that have values.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/kit_resource.h"
#include "common/tests/support/settled_waits.h"
#include "kit/tests/kit_page_host.h"
#include "interfaces/record_flags.h"
#include "common/win/handles.h"

namespace {

using kittest::KitPages;

constexpr COLORREF kRed = RGB(0xFF, 0, 0), kBlack = RGB(0, 0, 0), kBlue = RGB(0, 0, 0xFF),
                   kPurple = RGB(0x80, 0, 0x80);

// The client area of a window as drawn, row by row.
struct Pixels {
  int width = 0, height = 0;
  std::vector<COLORREF> colors;

  COLORREF at(int x, int y) const { return colors[static_cast<size_t>(y) * width + x]; }
  // How many pixels of `color` lie in rows [top, bottom).
  int Count(COLORREF color, int top = 0, int bottom = -1) const {
    if (bottom < 0) bottom = height;
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < width; ++x) count += at(x, y) == color;
    return count;
  }
};

Pixels ClientPixels(HWND window) {
  tsltest::PumpPendingMessages();
  RECT client;
  GetClientRect(window, &client);
  Pixels pixels;
  pixels.width = client.right;
  pixels.height = client.bottom;
  const tsl::WindowDc windowDc(window);
  HDC screen = windowDc.get();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = pixels.width;
  info.bmiHeader.biHeight = -pixels.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const tsl::BitmapHandle bitmap(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const tsl::MemoryDc memoryDc(CreateCompatibleDC(screen));
  HDC memory = memoryDc.get();
  const tsl::SelectedObject copied(memory, bitmap.get());
  // What the window drew, once it has reached the screen.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  GdiFlush();
  tsltest::WaitForSettledScreen(window);
  tsltest::PumpPendingMessages();
  BitBlt(memory, 0, 0, pixels.width, pixels.height, screen, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* quads = static_cast<const RGBQUAD*>(bits);
  for (int i = 0; i < pixels.width * pixels.height; ++i)
    pixels.colors.push_back(RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue));
  return pixels;
}

class StylePages : public KitPages {
 public:
  RecordNode* TopicStyles() { return Find(REC_ZEP_TOPICSTYLES); }
  RecordNode* LinkStyles() { return Find(REC_ZEP_LINKSTYLES); }
  RecordNode* NewTopicStyle() { return Create(REC_ZEP_TOPICSTYLE, 0, TopicStyles()); }
  RecordNode* NewLinkStyle() { return Create(REC_ZEP_LINKSTYLE, 0, LinkStyles()); }
  // A css-rule record under a rules record, as modbase makes them.
  RecordNode* AddRule(RecordNode* rules, const char* name, const char* value) {
    RecordNode* rule = Create(REC_CSS_RULE, 0, rules);
    lstrcpynA(RecordData<CssRuleData>(rule)->name, name, sizeof(CssRuleData::name));
    lstrcpynA(RecordData<CssRuleData>(rule)->value, value, sizeof(CssRuleData::value));
    return rule;
  }
  std::vector<std::string> Titles(RecordNode* folder) {
    std::vector<std::string> titles;
    for (RecordNode* style = folder->child; style; style = style->next) titles.push_back(Label(style));
    return titles;
  }
};

TEST_F(StylePages, TheDefaultTopicStyleKeepsItsName) {
  RecordNode* style = TopicStyles()->child;
  ASSERT_NE(style, nullptr);
  ASSERT_NE(Open(style), nullptr);
  EXPECT_EQ(Text(IDC_STYLE_NAME), "<<default style for new topics>>");
  EXPECT_FALSE(IsWindowEnabled(Control(IDC_STYLE_NAME)));
  EXPECT_FALSE(IsWindowEnabled(Control(IDC_STYLE_NAME_CAPTION)));
  // A new style's options: everything on, a one-line title area.
  for (int box : {IDC_STYLE_SHOWTITLE, IDC_STYLE_TITLEAREA, IDC_STYLE_AUTOLINK, IDC_STYLE_FIRSTONLY, IDC_STYLE_FINDALL})
    EXPECT_TRUE(Checked(box)) << box;
  EXPECT_EQ(Text(IDC_STYLE_LINES), "1");
  Screenshot("kit_page_topic_style_default.bmp");
  SetDlgItemTextA(page_, IDC_STYLE_NAME, "renamed");
  tsltest::PumpPendingMessages();
  ASSERT_TRUE(Apply());
  EXPECT_STREQ(RecordData<ZepTopicStyleData>(style)->title, "<<default style for new topics>>");
}

TEST_F(StylePages, ATopicStyleIsRenamedAsTypedAndSortedOnApply) {
  RecordNode* style = NewTopicStyle();
  ASSERT_NE(style, nullptr);
  ASSERT_NE(Open(style), nullptr);
  EXPECT_TRUE(IsWindowEnabled(Control(IDC_STYLE_NAME)));
  Type(IDC_STYLE_NAME, "Appendix");
  EXPECT_STREQ(RecordData<ZepTopicStyleData>(style)->title, "Appendix");
  EXPECT_EQ(Label(style), "Appendix");
  EXPECT_GE(proptest::g_calls.tocUpdates, 1);
  EXPECT_GE(proptest::g_calls.dirty, 1);
  ASSERT_TRUE(Apply());
  // Labels sort case-blind; "<" comes before the letters.
  EXPECT_EQ(Titles(TopicStyles()), (std::vector<std::string>{"<<default style for new topics>>", "Appendix"}));
}

struct TopicOptionCase {
  const char* name;
  std::vector<int> clicks;  // check boxes clicked, in order
  const char* lines;        // typed into the lines field, or null
  uint32_t flags;           // the five option bits after apply
  int32_t storedLines;
};

void PrintTo(const TopicOptionCase& c, std::ostream* os) { *os << c.name; }

class TopicStyleOptions : public StylePages, public testing::WithParamInterface<TopicOptionCase> {};

TEST_P(TopicStyleOptions, AreStoredWithTheOtherFlagBitsKept) {
  const TopicOptionCase& c = GetParam();
  RecordNode* style = NewTopicStyle();
  ASSERT_NE(style, nullptr);
  auto* data = RecordData<ZepTopicStyleData>(style);
  // Naming bits of an older file and others the page does not show.
  constexpr uint32_t kUnshown = TOPICSTYLE_NAME_FROM_CONTEXT | 0x5;
  data->flags |= kUnshown;
  const std::vector<unsigned char> before = Snapshot(style);
  ASSERT_NE(Open(style), nullptr);
  for (int box : c.clicks) Click(box);
  if (c.lines) Type(IDC_STYLE_LINES, c.lines);
  ASSERT_TRUE(Apply());
  ExpectChangedOnly(style, before, [&](RecordNode* r) {
    auto* d = RecordData<ZepTopicStyleData>(r);
    d->flags = c.flags | kUnshown;
    d->lines = c.storedLines;
  });
}

const TopicOptionCase kTopicOptionCases[] = {
    {"untouched", {}, nullptr, TOPICSTYLE_SHOWS_TITLE | TOPICSTYLE_TITLE_AREA | TOPICSTYLE_AUTOLINK | TOPICSTYLE_FIRST_ONLY | TOPICSTYLE_FIND_ALL, 1},
    {"all_off",
     {IDC_STYLE_SHOWTITLE, IDC_STYLE_TITLEAREA, IDC_STYLE_AUTOLINK, IDC_STYLE_FIRSTONLY, IDC_STYLE_FINDALL},
     nullptr,
     0,
     1},
    {"three_lines_no_find", {IDC_STYLE_FINDALL}, "3", TOPICSTYLE_SHOWS_TITLE | TOPICSTYLE_TITLE_AREA | TOPICSTYLE_AUTOLINK | TOPICSTYLE_FIRST_ONLY, 3},
    // The field allows one to five lines: another number keeps the stored one.
    {"lines_out_of_range", {}, "9", TOPICSTYLE_SHOWS_TITLE | TOPICSTYLE_TITLE_AREA | TOPICSTYLE_AUTOLINK | TOPICSTYLE_FIRST_ONLY | TOPICSTYLE_FIND_ALL, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, TopicStyleOptions, testing::ValuesIn(kTopicOptionCases),
                         [](const testing::TestParamInfo<TopicOptionCase>& info) { return info.param.name; });

TEST_F(StylePages, TheTitleOptionsAndLinesApplyAtOnce) {
  RecordNode* style = NewTopicStyle();
  ASSERT_NE(style, nullptr);
  ASSERT_NE(Open(style), nullptr);
  Click(IDC_STYLE_TITLEAREA);
  EXPECT_EQ(RecordData<ZepTopicStyleData>(style)->flags & TOPICSTYLE_TITLE_AREA, 0u);
  Type(IDC_STYLE_LINES, "4");
  EXPECT_EQ(RecordData<ZepTopicStyleData>(style)->lines, 4);
  Click(IDC_STYLE_SHOWTITLE);
  EXPECT_EQ(RecordData<ZepTopicStyleData>(style)->flags & TOPICSTYLE_SHOWS_TITLE, 0u);
  EXPECT_GE(proptest::g_calls.dirty, 1);
  // The other options wait for apply.
  Click(IDC_STYLE_AUTOLINK);
  EXPECT_NE(RecordData<ZepTopicStyleData>(style)->flags & TOPICSTYLE_AUTOLINK, 0u);
}

// ---- The preview ----

struct PreviewCase {
  const char* name;
  const char* color;  // the title's colour rule, or null
  uint32_t flags;
  bool red;    // red pixels in the title band
  bool black;  // black pixels in the title band
  bool line;   // a black line under the band
};

void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }

class TopicStylePreview : public StylePages, public testing::WithParamInterface<PreviewCase> {};

TEST_P(TopicStylePreview, DrawsTheTitleAsTheStyleSays) {
  const PreviewCase& c = GetParam();
  RecordNode* style = NewTopicStyle();
  ASSERT_NE(style, nullptr);
  auto* data = RecordData<ZepTopicStyleData>(style);
  data->flags = c.flags;
  if (c.color) AddRule(Property(style, REC_CSS_RULES), "color", c.color);
  AddRule(Property(style, REC_CSS_RULES), "font-weight", "bold");
  ASSERT_NE(Open(style), nullptr);
  Screenshot(std::string("kit_page_topic_style_") + c.name + ".bmp");
  const Pixels pixels = ClientPixels(Control(IDC_TOPIC_PREVIEW));
  ASSERT_GT(pixels.height, 40);
  // The band is the font's height (14) and two pixels.
  constexpr int kBand = 16;
  EXPECT_EQ(pixels.Count(kRed, 0, kBand) > 0, c.red);
  EXPECT_EQ(pixels.Count(kBlack, 0, kBand) > 0, c.black);
  int lineBlack = 0;
  for (int x = 0; x < pixels.width - 8; ++x) lineBlack += pixels.at(x, kBand) == kBlack;
  EXPECT_EQ(lineBlack == pixels.width - 8, c.line) << lineBlack << " of " << pixels.width - 8;
}

const PreviewCase kPreviewCases[] = {
    {"red_title", "#FF0000", TOPICSTYLE_SHOWS_TITLE | TOPICSTYLE_TITLE_AREA, true, false, true},
    // The digits are read upper-case only: lower-case ones leave black.
    {"lower_case_colour_is_black", "#ff0000", TOPICSTYLE_SHOWS_TITLE | TOPICSTYLE_TITLE_AREA, false, true, true},
    {"black_title_no_title_area", nullptr, TOPICSTYLE_SHOWS_TITLE, false, true, false},
    {"no_title", "#FF0000", TOPICSTYLE_TITLE_AREA, false, false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, TopicStylePreview, testing::ValuesIn(kPreviewCases),
                         [](const testing::TestParamInfo<PreviewCase>& info) { return info.param.name; });

TEST_F(StylePages, ALinkStyleWithoutRulesShowsBlueAndPurpleSamples) {
  RecordNode* style = LinkStyles()->child;
  ASSERT_NE(style, nullptr);
  ASSERT_NE(Open(style), nullptr);
  EXPECT_EQ(Text(IDC_LINKSTYLE_NAME), "<<default style for new links>>");
  EXPECT_FALSE(IsWindowEnabled(Control(IDC_LINKSTYLE_NAME)));
  Screenshot("kit_page_link_style_default.bmp");
  const Pixels pixels = ClientPixels(Control(IDC_LINK_PREVIEW));
  EXPECT_GT(pixels.Count(kBlue), 20);
  EXPECT_GT(pixels.Count(kPurple), 20);
  EXPECT_EQ(pixels.Count(kRed), 0);
}

TEST_F(StylePages, ALinkStylesHoverRuleColoursItsSample) {
  RecordNode* style = NewLinkStyle();
  ASSERT_NE(style, nullptr);
  AddRule(Property(style, REC_ZEP_CSSRULES), "hover:color", "#FF0000");
  ASSERT_NE(Open(style), nullptr);
  Type(IDC_LINKSTYLE_NAME, "Glossary links");
  EXPECT_STREQ(RecordData<ZepLinkStyleData>(style)->title, "Glossary links");
  EXPECT_GE(proptest::g_calls.tocUpdates, 1);
  Screenshot("kit_page_link_style_hover.bmp");
  const Pixels pixels = ClientPixels(Control(IDC_LINK_PREVIEW));
  EXPECT_GT(pixels.Count(kRed), 20);
  EXPECT_GT(pixels.Count(kBlue), 20);  // the other states keep their blue
}

// ---- The CSS rules of a link style ----

TEST_F(StylePages, TheRuleGridShowsEveryStateAndKeepsOnlyValuedRules) {
  RecordNode* style = NewLinkStyle();
  ASSERT_NE(style, nullptr);
  RecordNode* rules = Property(style, REC_ZEP_CSSRULES);
  ASSERT_NE(rules, nullptr);
  AddRule(rules, "HOVER:color", "#FF0000");
  AddRule(rules, "link:no-such-property", "1");
  ASSERT_NE(Open(rules), nullptr);
  // Four headings and six rows for each state.
  EXPECT_EQ(SendMessageA(Control(IDC_CSS_GRID), LB_GETCOUNT, 0, 0), 28);
  std::vector<std::string> headings;
  for (RecordNode* rule = rules->child; rule; rule = rule->next)
    if (!strchr(RecordData<CssRuleData>(rule)->name, ':')) headings.push_back(RecordData<CssRuleData>(rule)->name);
  EXPECT_EQ(headings, (std::vector<std::string>{"Non-visited", "Active", "Hover", "Visited"}));
  Screenshot("kit_page_css_rules.bmp");
  EXPECT_TRUE(Apply());
  std::vector<std::string> kept;
  for (RecordNode* rule = rules->child; rule; rule = rule->next)
    if (RecordData<CssRuleData>(rule)->value[0])
      kept.push_back(std::string(RecordData<CssRuleData>(rule)->name) + "=" + RecordData<CssRuleData>(rule)->value);
  EXPECT_EQ(kept, (std::vector<std::string>{"hover:color=#FF0000"}));
  DestroyWindow(page_);
  page_ = nullptr;

  // Saved, the rows without values are left out.
  auto write = reinterpret_cast<ZepWriteProjectProc>(
      reinterpret_cast<void*>(GetProcAddress(kit_, "ZepWriteProject")));
  ASSERT_NE(write, nullptr);
  tsltest::TempDir folder;
  const std::string path = folder.file("rules.zep");
  ASSERT_EQ(write(&host_->table, Project(), path.c_str()), 1);
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const std::string saved = text.str();
  size_t count = 0;
  for (size_t at = saved.find("<css-rule "); at != std::string::npos; at = saved.find("<css-rule ", at + 1)) ++count;
  EXPECT_EQ(count, 1u);
  EXPECT_NE(saved.find("name=\"hover:color\" value=\"#FF0000\""), std::string::npos);
}

}  // namespace
