// The standard footers: the blocks they write into a topic page (golden
// texts), when each is in use, the CSS rules they add once per build, and
// their records in a project file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_context_double.h"

namespace {

using enginetest::BuildDouble;
using enginetest::Declarations;
using enginetest::MatchesGolden;

// The item numbers by which the tests address the footers of module 1, both in Send and in a
// headfoot record's item field.
enum : int { kRelated = 8,
             kCitation = 9,
             kFootFile = 10,
             kBreadCrumb = 11 };

// gtest makes a new fixture for each test, so the styles and CSS records gathered in build_ start
// afresh every time. Within one test they pile up over successive writes, and the once-per-build
// checks rely on that.
class Footers : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs on a double that did
    // not start.
    ASSERT_TRUE(build_.ok());
    // Guide > Basics > (Install & "Setup", Use <fast>, Remove)
    guide_ = build_.AddTopic("Guide", "C:\\out\\guide.htm", 1);
    basics_ = build_.AddTopic("Basics", "C:\\out\\Getting started.htm", 2, guide_);
    // Three siblings at level 3 give each of them two others to list, while Basics is an only
    // child and the one topic with both a parent and children.
    install_ = build_.AddTopic("Install & \"Setup\"", "C:\\out\\install.htm", 3, basics_);
    use_ = build_.AddTopic("Use <fast>", "C:\\out\\use.htm", 3, basics_);
    remove_ = build_.AddTopic("Remove", "C:\\out\\remove.htm", 3, basics_);
  }
  // A headfoot choosing the footer, with the records the footer makes.
  RecordNode* HeadFoot(int proc) {
    // The headfoot must exist before EXTM_CREATEDEFAULTS is sent, because the message carries it
    // and the footer hangs its own record below it. Tests then fetch that record with
    // FindProperty.
    RecordNode* headfoot = build_.Create(REC_HEADFOOT, 0, nullptr);
    RecordData<HeadFootData>(headfoot)->module = 1;
    RecordData<HeadFootData>(headfoot)->item = proc;
    build_.Send(1, proc, 0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(headfoot), 0);
    return headfoot;
  }
  std::string Write(int proc, RecordNode* headfoot, RecordNode* topic, RecordNode* pageStyle = nullptr) {
    // Cleared first, so the result is this call's output alone and an empty string means the
    // footer wrote nothing. build_.styles is left as it is.
    build_.page.clear();
    build_.context()->currentTopic = topic;
    build_.Send(1, proc, reinterpret_cast<LPARAM>(pageStyle), EXTM_WRITEBODY,
                reinterpret_cast<WPARAM>(headfoot), reinterpret_cast<LPARAM>(build_.context()));
    return build_.page;
  }
  LRESULT InUse(int proc, RecordNode* headfoot, RecordNode* topic) {
    // The answer can depend on the topic: the trail says 0 for Guide and 1 for Install.
    build_.context()->currentTopic = topic;
    return build_.Send(1, proc, 0, EXTM_ISINUSE, reinterpret_cast<WPARAM>(headfoot),
                       reinterpret_cast<LPARAM>(build_.context()));
  }

  BuildDouble build_;
  RecordNode *guide_ = nullptr, *basics_ = nullptr, *install_ = nullptr, *use_ = nullptr,
             *remove_ = nullptr;
};

TEST_F(Footers, NamesOrdersAndRecordTypes) {
  struct Case {
    int proc;
    const char* name;
    int order;
    int type;
  } cases[] = {{kRelated, "List of related links", 501, REC_RELATED_LIST},
               {kCitation, "Citation message", 500, REC_CITATION},
               {kFootFile, "Include HTML file", 504, REC_FOOTFILE},
               {kBreadCrumb, "Bread crumb trail", 505, REC_BREAD_CRUMB_TRAIL}};
  for (const Case& c : cases) {
    char name[64] = "";
    // One message gives two answers: the name goes into the buffer, whose size is passed along,
    // and the return value is the type of the footer's record.
    EXPECT_EQ(build_.Send(1, c.proc, 0, EXTM_GETNAME, sizeof(name), reinterpret_cast<LPARAM>(name)),
              c.type);
    EXPECT_STREQ(name, c.name);
    EXPECT_EQ(build_.Send(1, c.proc, 0, EXTM_GETORDER, 0, 0), c.order);
  }
}

TEST_F(Footers, TheBreadCrumbTrailLeadsFromTheRootToTheTopic) {
  RecordNode* headfoot = HeadFoot(kBreadCrumb);
  RecordNode* trail = build_.host().table.FindProperty(headfoot, REC_BREAD_CRUMB_TRAIL);
  ASSERT_NE(trail, nullptr);
  // A CSS rule below the trail's record overrides one style of the trail. The name "hover:color"
  // joins the link state and the property.
  RecordNode* rule = build_.Create(REC_CSS_RULE, 0, trail);
  ASSERT_NE(rule, nullptr);
  lstrcpyA(RecordData<CssRuleData>(rule)->name, "hover:color");
  lstrcpyA(RecordData<CssRuleData>(rule)->value, "#FF0000");

  // Guide is the root, with nothing above it to lead from, so the trail is not in use and writes
  // nothing.
  EXPECT_EQ(InUse(kBreadCrumb, headfoot, guide_), 0);
  EXPECT_EQ(Write(kBreadCrumb, headfoot, guide_), "");
  EXPECT_EQ(InUse(kBreadCrumb, headfoot, install_), 1);
  EXPECT_TRUE(MatchesGolden(Write(kBreadCrumb, headfoot, install_), "footer_breadcrumb.txt"));
  const std::vector<std::string> styles = {".BreadCrumbTrailPara<36", ".BreadCrumbTrail:link",
                                           ".BreadCrumbTrail:active", ".BreadCrumbTrail:hover",
                                           ".BreadCrumbTrail:visited"};
  EXPECT_EQ(build_.styles, styles);
  // The fourth CSS record belongs to the fourth style, .BreadCrumbTrail:hover, and holds the
  // declaration from "hover:color" and "#FF0000".
  EXPECT_EQ(Declarations(build_.context()->cssRecords->next->next->next), "color:#FF0000;");
  // Rules are made once per build.
  Write(kBreadCrumb, headfoot, use_);
  EXPECT_EQ(build_.styles.size(), 5u);
}

TEST_F(Footers, TheRelatedListShowsChildrenOrTheOtherSiblings) {
  RecordNode* headfoot = HeadFoot(kRelated);
  RecordNode* list = build_.host().table.FindProperty(headfoot, REC_RELATED_LIST);
  ASSERT_NE(list, nullptr);
  EXPECT_STREQ(RecordData<RelatedListData>(list)->caption, "Related topics");
  // In the default mode the list shows children: Basics has three, Install has none.
  EXPECT_EQ(InUse(kRelated, headfoot, basics_), 1);
  EXPECT_EQ(InUse(kRelated, headfoot, install_), 0);
  std::string pages = Write(kRelated, headfoot, basics_);

  // Mode 1 lists the other siblings instead, so the answers turn round: Use has Install and Remove
  // beside it, Basics has no sibling.
  RecordData<RelatedListData>(list)->mode = 1;
  RecordData<RelatedListData>(list)->caption[0] = 0;
  EXPECT_EQ(InUse(kRelated, headfoot, use_), 1);
  EXPECT_EQ(InUse(kRelated, headfoot, basics_), 0);
  EXPECT_EQ(Write(kRelated, headfoot, basics_), "");
  // Both lists go into one golden text, the captioned children first, then the siblings without a
  // caption.
  pages += "\n" + Write(kRelated, headfoot, use_);
  EXPECT_TRUE(MatchesGolden(pages, "footer_related.txt"));
  const std::vector<std::string> styles = {".RelatedTopicsHeading<1002", ".RelatedTopicsBody<1003"};
  EXPECT_EQ(build_.styles, styles);
}

TEST_F(Footers, TheCitationLinksAddressesAndTakesItsClassFromThePageStyle) {
  RecordNode* headfoot = HeadFoot(kCitation);
  RecordNode* citation = build_.host().table.FindProperty(headfoot, REC_CITATION);
  ASSERT_NE(citation, nullptr);
  // No message has been set yet, so the footer's defaults must already supply one; an emptied
  // message gives 0 below.
  EXPECT_EQ(InUse(kCitation, headfoot, guide_), 1);
  lstrcpyA(RecordData<CitationData>(citation)->message,
           "Write to mailto:help@example.com or see http://example.com/My%20Help. \"Fast\" & "
           "fr\xC3\xA9quent <b>");
  RecordNode* pageStyle = build_.Create(REC_CLASS, 0, nullptr);
  ASSERT_NE(pageStyle, nullptr);
  lstrcpyA(RecordData<ClassData>(pageStyle)->tag, "p");
  lstrcpyA(RecordData<ClassData>(pageStyle)->className, "Note");
  EXPECT_TRUE(MatchesGolden(Write(kCitation, headfoot, guide_, pageStyle), "footer_citation.txt"));
  // The class name is built from the page style's tag and class: "p" and "Note" give
  // p_Note_CitationBody.
  EXPECT_EQ(build_.styles, std::vector<std::string>{".p_Note_CitationBody<36"});

  RecordData<CitationData>(citation)->message[0] = 0;
  EXPECT_EQ(InUse(kCitation, headfoot, guide_), 0);
  EXPECT_EQ(Write(kCitation, headfoot, guide_), "");
}

std::vector<std::string> g_included;

void TSL_API RecordInclusion(BuildContext* context, const char* path, int head) {
  // An entry reads path, part, then the quiet mark if the writer was quiet during the call, as in
  // "C:\parts\footer.htm|head|quiet".
  g_included.push_back(std::string(path) + (head ? "|head" : "|body") +
                       (context->writer.quiet ? "|quiet" : ""));
}

TEST_F(Footers, TheIncludedFileIsPassedToTheIncludeServiceQuietly) {
  // The service is a plain function pointer, which is why the recorder keeps its entries in a
  // global.
  build_.context()->services.IncludeHtmlFile = RecordInclusion;
  RecordNode* headfoot = HeadFoot(kFootFile);
  RecordNode* file = build_.host().table.FindProperty(headfoot, REC_FOOTFILE);
  ASSERT_NE(file, nullptr);
  lstrcpyA(RecordData<FootFileData>(file)->src, "C:\\parts\\footer.htm");
  EXPECT_EQ(InUse(kFootFile, headfoot, guide_), 1);
  // Sent directly, since Write sends only EXTM_WRITEBODY. The head comes first, and the expected
  // entries keep that order.
  build_.Send(1, kFootFile, 0, EXTM_WRITEHEAD, reinterpret_cast<WPARAM>(headfoot),
              reinterpret_cast<LPARAM>(build_.context()));
  Write(kFootFile, headfoot, guide_);
  const std::vector<std::string> expected = {"C:\\parts\\footer.htm|head|quiet",
                                             "C:\\parts\\footer.htm|body|quiet"};
  EXPECT_EQ(g_included, expected);
  // Quiet holds only around the inclusion; left set, it would carry over to whatever is written
  // next.
  EXPECT_EQ(build_.context()->writer.quiet, 0);
}

}  // namespace
