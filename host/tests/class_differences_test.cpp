// A project of several Word pages writes one style sheet, in which the
// first page that defines a class gives its rule to every page. Two pages
// Word saved, whose classes differ, are built together by the standard
// engine: each class the second page defines otherwise is reported once,
// in one warning naming both pages, and the declarations that page loses
// or gains follow in a plain line of the log; a page built twice over or
// alone is not reported.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "host_binding.h"

namespace {

constexpr char kFirst[] = "en_probind_design_word9.htm";
constexpr char kSecond[] = "en_wdk_storport_readme_word14.htm";

class ClassDifferences : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* corpus = getenv("TSL_WORDHTML");
    ASSERT_NE(corpus, nullptr) << "TSL_WORDHTML names no folder of pages saved by Word";
    for (const char* page : {kFirst, kSecond}) {
      const std::string text = tsltest::ReadFileBytes(std::string(corpus) + "\\" + page);
      ASSERT_FALSE(text.empty()) << page << " is missing from " << corpus;
      ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file(page), text));
    }
    const std::string modbase = hosttest::CopyModbase(folder_.path());
    ASSERT_EQ(host_.Bind(modbase), 1);
    host_.LoadModules();
  }

  // Builds a browser site of the pages, in this order; returns the
  // warnings about classes that differ.
  std::vector<std::string> Build(const std::vector<const char*>& pages) {
    std::string toc;
    for (const char* page : pages)
      toc += std::string("      <toc-item title=\"") + page + "\" module=\"1\" item=\"5\" src=\"%base%\\" + page +
             "\" />\r\n";
    const std::string project =
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<tessaline-file build=\"1\">\r\n"
        "  <global-settings>\r\n    <global-properties module=\"1\" item=\"7\" />\r\n  </global-settings>\r\n"
        "  <toc-layout>\r\n    <table-of-contents>\r\n" +
        toc +
        "    </table-of-contents>\r\n  </toc-layout>\r\n"
        "  <engine-module module=\"1\" item=\"7\">\r\n"
        "    <frame name=\"main\" module=\"1\" item=\"2\" />\r\n  </engine-module>\r\n</tessaline-file>\r\n";
    const std::string path = folder_.file("help.tsl");
    EXPECT_TRUE(tsltest::WriteFileBytes(path, project));
    EXPECT_EQ(host_.ReadProject(path), 1);
    host_.log.clear();
    host_.ClearErrors();
    host_.Internal(EXTM_BUILD, 0, reinterpret_cast<LPARAM>(path.c_str()));
    EXPECT_TRUE(host_.Lines("ERROR: ").empty()) << host_.Lines("ERROR: ").front();
    std::vector<std::string> reported;
    for (size_t i = 0; i < host_.log.size(); ++i) {
      const std::string& line = host_.log[i];
      if (line.rfind("WARNING: The style ", 0) != 0 || line.find(" is defined otherwise on ") == std::string::npos)
        continue;
      // The warning, the kept page and the page's declarations in the
      // plain lines below.
      std::string told = line;
      for (size_t below = i + 1; below <= i + 2; ++below)
        told += "\n" + (below < host_.log.size() ? host_.log[below] : std::string());
      reported.push_back(told);
    }
    return reported;
  }

  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
};

// The style named in a warning: the text between its first two quotes.
std::string StyleOf(const std::string& line) {
  const size_t open = line.find('"');
  return line.substr(open + 1, line.find('"', open + 1) - open - 1);
}

TEST_F(ClassDifferences, EachClassTheSecondPageDefinesOtherwiseIsReportedOnAShortLineWithBothPagesBelow) {
  const std::vector<std::string> reported = Build({kFirst, kSecond});
  // The rules both pages' sheets hold for the same selector with other
  // declarations once Word's own "mso-" ones are left aside (read from
  // the two pages by hand): the normal paragraph, plain paragraphs and the
  // link colours.
  const struct {
    const char* style;
    const char* lost;    // a declaration of the second page the site loses
    const char* gained;  // one of the first page's that it gets instead
  } expected[] = {
      {".MsoNormal", "font-size:11.0pt", "font-size:12.0pt"},
      {"a:link", "color:blue", "color:#002244"},
      {"a:visited", "color:purple", "color:#662244"},
      {"p", "line-height:115%", "font-size:6.5pt"},
  };
  std::set<std::string> styles;
  for (const std::string& line : reported) styles.insert(StyleOf(line));
  EXPECT_EQ(styles.size(), reported.size()) << "a class is reported more than once";
  for (const auto& e : expected) {
    SCOPED_TRACE(e.style);
    const std::string* line = nullptr;
    for (const std::string& r : reported)
      if (StyleOf(r) == e.style) line = &r;
    ASSERT_NE(line, nullptr) << "not reported; reported: " << reported.size();
    const std::string warning = line->substr(0, line->find('\n'));
    const std::string kept = line->substr(warning.size() + 1, line->find('\n', warning.size() + 1) - warning.size() - 1);
    const std::string detail = line->substr(warning.size() + kept.size() + 2);
    // One line a reader takes in at a glance: the style and one page.
    EXPECT_LT(warning.size(), 200u) << warning;
    EXPECT_NE(warning.find(" is defined otherwise on one page than "), std::string::npos) << warning;
    EXPECT_EQ(kept, std::string("    The rule kept is that of \"") + kFirst + "\"");
    EXPECT_EQ(detail.rfind(std::string("    \"") + kSecond + "\" loses ", 0), 0u) << detail;
    EXPECT_NE(detail.find(e.lost), std::string::npos) << detail;
    EXPECT_NE(detail.find(e.gained), std::string::npos) << detail;
    EXPECT_NE(warning.find("style mappings"), std::string::npos) << warning;
  }
  if (reported.size() != std::size(expected))
    for (const std::string& line : reported) ADD_FAILURE() << line;
}

TEST_F(ClassDifferences, APageAloneOrTwiceIsNotReported) {
  EXPECT_TRUE(Build({kSecond}).empty());
  EXPECT_TRUE(Build({kFirst, kFirst}).empty());
}

}  // namespace
