// Every page Word saved (kept beside the repository) walked in both passes:
// each footnote becomes a popup topic with its bookmark at its start, and
// its reference a link to it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "convert/shared/link_handlers.h"
#include "convert/tests/convert_test_support.h"
#include "convert/shared/topic_handlers.h"

namespace {

// The pattern and the joined paths are relative to the folder named in TSL_WORDHTML. With no match
// the list comes back empty, which the test treats as a failure, so a missing corpus can't pass
// for a good run.
std::vector<std::string> CorpusPages() {
  std::vector<std::string> pages;
  const std::string folder = converttest::FolderFromEnvironment("TSL_WORDHTML");
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((folder + "\\*.htm").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return pages;
  do {
    pages.push_back(folder + "\\" + found.cFileName);
  } while (FindNextFileA(find, &found));
  FindClose(find);
  return pages;
}

// The search resumes one character after each match, so overlapping matches would count too. An
// empty text gives 0.
int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// Global because the service is a plain function pointer with no place for test state.
int g_footnoteLinks = 0;

// Counts references and leaves out the links back from the notes: "#_ftn1" counts, "#_ftnref1"
// shares the first five characters but is excluded by the second test.
void TSL_API CountFootnoteLinks(BufferedFile*, BuildContext*, RecordNode*, const char*, char* href) {
  if (strncmp(href, "#_ftn", 5) == 0 && strncmp(href, "#_ftnref", 8) != 0) ++g_footnoteLinks;
}

TEST(LinkCorpus, EveryFootnoteOfEveryPageIsLinkedToItsPopup) {
  const std::vector<std::string> pages = CorpusPages();
  ASSERT_FALSE(pages.empty());
  for (const std::string& page : pages) {
    SCOPED_TRACE(page);
    const std::string html = tsltest::ReadFileBytes(page);
    // The closing quote belongs to the search: without it "mso-element:footnote-list'" would count
    // as a footnote as well.
    const int footnotes = Count(html, "mso-element:footnote'");
    converttest::ReportLog log;
    converttest::BuildContextDouble build(log);
    build.get()->services.RewriteLinkHref = &CountFootnoteLinks;
    // Reset for each page, or the counts of earlier pages would add up.
    g_footnoteLinks = 0;
    build.Build(html);
    EXPECT_EQ(g_footnoteLinks, footnotes);
    int popups = 0, bookmarks = 0;
    for (const RecordNode* topic : build.Topics())
      if (RecordData<TopicRecord>(topic)->level == 9) ++popups;
    // Names such as "_ftnref1" mark the reference in the text, so they are skipped. The flag
    // requires the bookmark to stand at its topic's start.
    for (const RecordNode* r = build.get()->bookmarks; r; r = r->next)
      if (strncmp(RecordData<BookmarkRecord>(r)->name, "_ftn", 4) == 0 &&
          strncmp(RecordData<BookmarkRecord>(r)->name, "_ftnref", 7) != 0 &&
          (r->flags & BOOKMARK_AT_TOPIC_START))
        ++bookmarks;
    EXPECT_EQ(popups, footnotes);
    EXPECT_EQ(bookmarks, footnotes);
  }
}

}  // namespace
