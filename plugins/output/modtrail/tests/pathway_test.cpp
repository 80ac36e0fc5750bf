// The pathway footer written from a small build: whole pages against golden
// files, and the behaviour that matters in them (the trail of ancestors,
// escaping, the separator's no-break spaces, the CSS rules added once per
// placement, the bound of a deep trail).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/helpdata/color_text.h"
#include "common/tests/support/record_builders.h"
#include "common/tests/support/test_support.h"
#include "host/records/builtin_types.h"
#include "plugins/navigation/modtoc/tests/modtoc_double.h"
#include "plugins/output/modtrail/modtrail.h"
#include "plugins/output/modtrail/pathway_writer.h"
#include "interfaces/record_flags.h"

namespace {

using modtoctest::BuildDouble;

// Stand-ins of the base module's style records the footer keeps beside
// its own: a css-rules record with one rule, a watermark without colour,
// and a bread-crumb-trail record whose link rules answer RECM_ADDCSS by
// pseudo-class, as modbase's own handler does.
RecordNode* NewStyleRecord(int16_t type, unsigned size, RecordNode* parent) {
  auto* record = static_cast<RecordNode*>(AllocateMemory(size));
  record->type = type;
  // A record handler is given no build, so the table is reached through the double that is
  // current. Without a parent the record is left unattached.
  if (parent) BuildDouble::current->table.AppendProperty(&parent->properties, parent, record, nullptr);
  return record;
}

// The name is stored as given: a bare property such as "font-size" for the css-rules record, or a
// state and property such as "link:color" for the trail record.
RecordNode* AddRule(RecordNode* owner, const char* name, const char* value) {
  CssRuleData* data = nullptr;
  RecordNode* rule = tsltest::NewRecord(REC_CSS_RULE, &data);
  tsltest::SetText(data->name, name);
  tsltest::SetText(data->value, value);
  AppendToLinkedList(&owner->child, owner, rule, nullptr);
  return rule;
}

// Only creation is answered; the parent comes in lParam and the new record goes back as the
// result. Its one rule is what the tests expect to find under ".PathwayPara".
INT_PTR CALLBACK CssRulesDouble(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message != RECM_CREATE) return 0;
  RecordNode* record = NewStyleRecord(REC_CSS_RULES, sizeof(RecordNode), reinterpret_cast<RecordNode*>(lParam));
  AddRule(record, "font-size", "8pt");
  return reinterpret_cast<INT_PTR>(record);
}

INT_PTR CALLBACK WatermarkDouble(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message != RECM_CREATE) return 0;
  // A watermark's data belongs to the record itself, so the size includes it. The two other style
  // records hold their content in child rules and need only the node.
  RecordNode* record =
      NewStyleRecord(REC_WATERMARK, RecordSize<WatermarkData>(), reinterpret_cast<RecordNode*>(lParam));
  RecordData<WatermarkData>(record)->color = kNoColor;
  return reinterpret_cast<INT_PTR>(record);
}

// The first parameter is a window by type only: for RECM_ADDCSS it carries the trail record,
// wParam the style rule to fill, and lParam the build.
INT_PTR CALLBACK BreadCrumbDouble(HWND context, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == RECM_CREATE) {
    RecordNode* record = NewStyleRecord(REC_BREAD_CRUMB_TRAIL, sizeof(RecordNode),
                                        reinterpret_cast<RecordNode*>(lParam));
    AddRule(record, "link:color", "#0000FF");
    AddRule(record, "hover:text-decoration", "underline");
    return reinterpret_cast<INT_PTR>(record);
  }
  if (message == RECM_ADDCSS) {
    auto* css = reinterpret_cast<RecordNode*>(wParam);
    auto* build = reinterpret_cast<BuildContext*>(lParam);
    const std::string selector = RecordData<TagRecord>(css)->name;
    // ".Pathway:hover" gives "hover:". The colon is kept so that only a whole state name matches.
    // For a selector without a colon, npos + 1 wraps to 0 and the whole selector is taken, which
    // matches none of the rules here.
    const std::string state = selector.substr(selector.find(':') + 1) + ":";
    for (RecordNode* rule = reinterpret_cast<RecordNode*>(context)->child; rule; rule = rule->next) {
      const std::string name = RecordData<CssRuleData>(rule)->name;
      // Searching backwards from position 0 tests for a prefix only. "hover:text-decoration"
      // starts with "hover:", and cutting those six characters leaves the property
      // "text-decoration".
      if (name.rfind(state, 0) == 0) {
        build->services.SetTagValue(css, name.substr(state.size()).c_str(),
                                    RecordData<CssRuleData>(rule)->value);
      }
    }
  }
  return 0;
}

const RecordDescriptor kStyleDescriptor = {"style", nullptr, 0};

void ExpectGolden(const std::string& actual, const char* name) {
  const std::string path = std::string(MODTRAIL_TESTS_DIR) + "\\golden\\" + name;
  char update[8] = "";
  GetEnvironmentVariableA("TSL_UPDATE_GOLDEN", update, sizeof update);
  // With TSL_UPDATE_GOLDEN set to 1 the golden file is replaced by the actual output and nothing
  // is compared, so the new files must be read before they are kept. Otherwise the page has to
  // match byte for byte.
  if (update[0] == '1') {
    tsltest::WriteFileBytes(path, actual);
    return;
  }
  EXPECT_EQ(actual, tsltest::ReadFileBytes(path)) << name;
}

// The build takes its folder from output, so output must stay declared first. It is then also
// destroyed last.
struct PathwayFixture : ::testing::Test {
  tsltest::TempDir output;
  BuildDouble build{output.path()};
  RecordNode* placement = nullptr;
  RecordNode* guide = nullptr;
  RecordNode* install = nullptr;
  RecordNode* options = nullptr;

  void SetUp() override {
    // The order matters: EXTM_INIT gives the footer its table, then the three style handlers are
    // registered, and only then are the defaults created, since that is when the style records are
    // made.
    FooterPathwayProc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&build.table), 0);
    build.table.RegisterRecordHandler(REC_CSS_RULES, nullptr, 0, CssRulesDouble, &kStyleDescriptor);
    build.table.RegisterRecordHandler(REC_WATERMARK, nullptr, 0, WatermarkDouble, &kStyleDescriptor);
    build.table.RegisterRecordHandler(REC_BREAD_CRUMB_TRAIL, nullptr, 0, BreadCrumbDouble,
                                      &kStyleDescriptor);
    placement = tsltest::NewRecord<HeadFootData>(REC_HEADFOOT);
    FooterPathwayProc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(placement), 0);

    // Three levels, each topic below the one before. The titles hold characters that need
    // escaping, and the deepest page lies in a subfolder so that its links have to climb.
    guide = build.Topic("Guide & tour", "Guide.htm");
    install = build.Topic("Installing", "Installing.htm", guide, 2);
    options = build.Topic("Options <advanced>", "sub\\Options.htm", install, 3);
  }

  // Gives the live record, so a change made through the pointer shows in the next Write.
  PathwayData* Pathway() {
    return RecordData<PathwayData>(build.table.FindProperty(placement, REC_PATHWAY));
  }

  // The optional page style travels in the proc's first parameter, null for none. The page is
  // emptied first, so what is returned comes from this call alone; it also stays in build.page for
  // later checks.
  std::string Write(RecordNode* topic, const RecordNode* pageStyle = nullptr) {
    build.page.clear();
    build.context->currentTopic = topic;
    FooterPathwayProc(reinterpret_cast<LPARAM>(pageStyle), EXTM_WRITEBODY,
                      reinterpret_cast<WPARAM>(placement), reinterpret_cast<LPARAM>(build.context));
    return build.page;
  }

  // The paragraph's content: what stands between its start tag and "</p>".
  static std::string Paragraph(const std::string& page) {
    const size_t start = page.find('>', page.find("<p class="));
    return page.substr(start + 1, page.find("</p>") - start - 1);
  }
};

// The separator " > " appears as "&#160;&#62;&#160;", its two spaces turned into no-break spaces.
// It follows each ancestor, and the topic itself ends the trail as plain text without a link.
TEST_F(PathwayFixture, ADeepTopicLinksItsAncestorsRootFirst) {
  ExpectGolden(Write(options), "nested_defaults.htm");
  // Each ancestor is escaped in its link, and so is the topic's own title;
  // the links climb out of the subfolder the topic's page lies in.
  EXPECT_EQ(Paragraph(build.page),
            "<span style=\"font-weight:bold;\">Your pathway: </span>"
            "<a class=\"Pathway\" href=\"../Guide.htm\">Guide &#38; tour</a>&#160;&#62;&#160;"
            "<a class=\"Pathway\" href=\"../Installing.htm\">Installing</a>&#160;&#62;&#160;"
            "Options &#60;advanced&#62;");
}

TEST_F(PathwayFixture, LinksAndThePictureAreSeenFromThePagesFolder) {
  const std::string picture = output.file("band.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(picture, "GIF89a"));
  tsltest::SetText(Pathway()->src, picture.c_str());
  RecordNode* chapter = build.Topic("Chapter", "sub\\Chapter.htm", options, 4);
  RecordNode* section = build.Topic("Section", "sub\\deeper\\Section.htm", chapter, 5);
  // Each expected path starts from the folder of the page being written. Section lies two folders
  // down, so Guide.htm needs "../../", Options.htm in "sub" needs "../", and the picture in Images
  // needs "../../" again.
  const struct {
    RecordNode* topic;
    const char* links;  // the hrefs of the trail, root first, and the picture
  } cases[] = {
      {install, "Guide.htm Images/band.gif"},
      {chapter, "../Guide.htm ../Installing.htm Options.htm ../Images/band.gif"},
      {section, "../../Guide.htm ../../Installing.htm ../Options.htm ../Chapter.htm ../../Images/band.gif"},
  };
  for (const auto& c : cases) {
    const std::string page = Write(c.topic);
    std::string links;
    // The six characters of the attribute's name, equals sign and quote are skipped, and the value
    // runs to the next quote. Links are taken in page order, so a trail in the wrong order fails
    // too.
    for (size_t at = page.find("href=\""); at != std::string::npos; at = page.find("href=\"", at + 1)) {
      links += page.substr(at + 6, page.find('"', at + 6) - at - 6) + " ";
    }
    const size_t src = page.find("src=\"") + 5;
    links += page.substr(src, page.find('"', src) - src);
    EXPECT_EQ(links, c.links) << RecordData<TopicRecord>(c.topic)->title;
  }
}

// With no ancestors there is neither a link nor a separator, just the prefix and the escaped
// title.
TEST_F(PathwayFixture, ATopLevelTopicShowsOnlyItsTitleAfterThePrefix) {
  EXPECT_EQ(Paragraph(Write(guide)),
            "<span style=\"font-weight:bold;\">Your pathway: </span>Guide &#38; tour");
  // Without a picture the band's first row keeps a no-break space.
  EXPECT_NE(build.page.find("<td width=\"100%\">&#160;</td>"), std::string::npos) << build.page;
}

TEST_F(PathwayFixture, APageStyleNamesTheClassesAndThePictureIsCopied) {
  ClassData* names = nullptr;
  RecordNode* style = tsltest::NewRecord(REC_CLASS, &names);
  tsltest::SetText(names->tag, "h1");
  tsltest::SetText(names->className, "Chapter");
  const std::string picture = output.file("band & logo.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(picture, "GIF89a"));
  PathwayData* pathway = Pathway();
  // The flags are replaced, not added to, so the prefix loses its default bold.
  pathway->attr = PATHWAY_PREFIX_ITALIC | PATHWAY_SEPARATOR_BOLD | PATHWAY_SEPARATOR_ITALIC;
  snprintf(pathway->sep, sizeof pathway->sep, " / ");
  snprintf(pathway->src, sizeof pathway->src, "%s", picture.c_str());
  snprintf(pathway->alt, sizeof pathway->alt, "Our \"band\" & logo");
  RecordNode* watermark = build.table.FindProperty(placement, REC_WATERMARK);
  // The default watermark has no colour, so this test sets both the flag and a value. RGB keeps
  // red in the lowest byte, so this colour is stored as 0x00563412 although HTML would write it
  // #123456.
  watermark->flags |= BKCOLOR_CHOSEN;
  RecordData<WatermarkData>(watermark)->color = RGB(0x12, 0x34, 0x56);

  ExpectGolden(Write(install, style), "styled_picture.htm");
  EXPECT_TRUE(tsltest::FileExists(build.folder + "Images\\band & logo.gif"));
  // The page style's tag and class name go in front of the usual class: "h1" and "Chapter" turn
  // ".PathwayPara" into ".h1_Chapter_PathwayPara".
  EXPECT_NE(build.rules.find(".h1_Chapter_PathwayPara"), build.rules.end());
}

TEST_F(PathwayFixture, TopicsNamedByTheirFullPathLinkAsTheOthersDo) {
  const std::string folder = build.folder;  // with its trailing backslash
  RecordNode* chapter = build.Topic("Chapter", (folder + "sub\\Chapter.htm").c_str(), options, 4);
  RecordNode* section = build.Topic("Section", (folder + "sub\\Section.htm").c_str(), chapter, 5);
  // Section and Chapter are given by full path and Options by a relative one, yet all three lie in
  // "sub", so the links to the last two are bare file names. Guide is one folder up.
  const std::string page = Write(section);
  EXPECT_NE(page.find("href=\"../Guide.htm\""), std::string::npos) << page;
  EXPECT_NE(page.find("href=\"Options.htm\""), std::string::npos) << page;
  EXPECT_NE(page.find("href=\"Chapter.htm\""), std::string::npos) << page;
  // No link carries the drive and folders of the output.
  EXPECT_EQ(page.find(":/"), std::string::npos) << page;
  EXPECT_EQ(page.find(":\\"), std::string::npos) << page;
}

TEST_F(PathwayFixture, ThePictureEndsAsThePagesElementsDo) {
  const std::string picture = output.file("band.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(picture, "GIF89a"));
  tsltest::SetText(Pathway()->src, picture.c_str());
  const struct {
    const char* elementEnd;
    const char* expected;
  } cases[] = {
      {" />", "<img src=\"Images/band.gif\" /></td>"},  // XHTML
      {">", "<img src=\"Images/band.gif\"></td>"},      // HTML 3.2
  };
  for (const auto& c : cases) {
    // The ending is taken from the context at each write, so one placement can serve both cases.
    tsltest::SetText(build.context->emptyTagEnd, c.elementEnd);
    EXPECT_NE(Write(guide).find(c.expected), std::string::npos) << build.page;
  }
}

TEST_F(PathwayFixture, StylesAreAddedOncePerPlacement) {
  Write(options);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {".Pathway:active", ""},
      {".Pathway:hover", "text-decoration:underline;"},
      {".Pathway:link", "color:#0000FF;"},
      {".Pathway:visited", ""},
      {".PathwayPara", "font-size:8pt;"},
  };
  // The rules come out sorted by selector, which is why the expected list is alphabetical. Active
  // and visited are present but empty, because the trail double has rules for link and hover only.
  const std::vector<std::pair<std::string, std::string>> actual(build.rules.begin(),
                                                                build.rules.end());
  EXPECT_EQ(actual, expected);
  // The link rules were made in the state order the style sheet lists them.
  std::vector<std::string> order;
  for (RecordNode* rule = build.context->cssRecords; rule; rule = rule->next) {
    order.push_back(RecordData<TagRecord>(rule)->name);
  }
  EXPECT_EQ(order, (std::vector<std::string>{".PathwayPara", ".Pathway:link", ".Pathway:active",
                                             ".Pathway:hover", ".Pathway:visited"}));
  // The second write uses another topic with the same placement. With the collected rules emptied
  // beforehand, anything found afterwards would have been added twice.
  RecordNode* before = build.context->cssRecords;
  build.rules.clear();
  Write(install);
  EXPECT_TRUE(build.rules.empty());
  EXPECT_EQ(build.context->cssRecords, before);
}

// Two pages are written but one warning is expected. The paragraph's own rule does not depend on
// link styles and is still added, once.
TEST_F(PathwayFixture, AnEngineWithoutLinkStylesIsWarnedOncePerPlacement) {
  build.context->noLinkStyles = 1;
  Write(options);
  Write(install);
  EXPECT_EQ(build.reports,
            (std::vector<std::string>{"3: Link styles in pathway not supported by engine"}));
  EXPECT_EQ(build.rules.count(".PathwayPara"), 1u);
  EXPECT_EQ(build.rules.count(".Pathway:link"), 0u);
}

TEST_F(PathwayFixture, ADeepTrailOfLongTitlesStaysWithinItsBound) {
  // Eight levels of titles that each grow fivefold when escaped.
  RecordNode* parent = nullptr;
  // Each ampersand becomes the five characters "&#38;", so a title of 128 grows to 640 and the
  // eight titles alone to 5120, before any link markup or separator.
  const std::string title(128, '&');
  std::vector<RecordNode*> chain;
  for (int level = 1; level <= 8; ++level) {
    const std::string file = "Deep" + std::to_string(level) + ".htm";
    // The first topic gets a null parent and stands at the top; each later one hangs below its
    // predecessor.
    parent = build.Topic(title.c_str(), file.c_str(), parent, level);
    chain.push_back(parent);
  }
  const std::string paragraph = Paragraph(Write(chain.back()));
  // The seven characters of "</span>" end the prefix, so the bound is checked against the trail
  // alone.
  const std::string trail = paragraph.substr(paragraph.find("</span>") + 7);
  EXPECT_LE(trail.size(), modtrail::kTrailChars);
  // The nearest ancestor is kept, the root is left out, and the trail
  // still ends in the topic's own (escaped) title.
  EXPECT_NE(trail.find("href=\"Deep7.htm\""), std::string::npos);
  EXPECT_EQ(trail.find("href=\"Deep1.htm\""), std::string::npos);
  std::string escaped;
  for (int i = 0; i < 128; ++i) escaped += "&#38;";
  // Comparing the last 640 characters shows that the title was not cut, not even within an escape.
  EXPECT_EQ(trail.substr(trail.size() - escaped.size()), escaped);
}

}  // namespace
