// Documents Word saved (kept beside the repository) built as the wizard's
// defaults build them: the default style map cut down to the styles the
// document uses, the project started from a layout template of frames,
// built through the real modbase. Each heading of the document becomes a
// page, and each numbered or bulleted paragraph stays a list item of its
// heading's page, whether Word wrote it with a list class or as a plain
// paragraph.
#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "addins/tsltrovix/build_document.h"
#include "addins/tsltrovix/style_map.h"
#include "addins/tsltrovix/tests/trovix_fixture.h"
#include "winlib/catalogue/catalogue_file.h"

namespace {

using namespace trovix;
using trovixtest::TrovixTest;

std::string WordPages() {
  char folder[MAX_PATH] = "";
  GetEnvironmentVariableA("TSL_WORDHTML", folder, sizeof(folder));
  return folder;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}

// Whether the markup holds text once tags, blanks and no-break spaces go.
bool HasText(const std::string& markup) {
  bool inTag = false;
  for (size_t i = 0; i < markup.size(); ++i) {
    const char c = markup[i];
    if (c == '<') inTag = true;
    else if (c == '>') inTag = false;
    else if (inTag || isspace(static_cast<unsigned char>(c))) continue;
    else if (markup.compare(i, 6, "&nbsp;") == 0) i += 5;
    else if (markup.compare(i, 6, "&#160;") == 0) i += 5;
    else return true;
  }
  return false;
}

struct WordCounts {
  int headings = 0;
  int listParagraphs = 0;
};

// The headings with text of a Word page, and its list paragraphs (Word's
// list marker outside a heading).
WordCounts CountWordPage(const std::string& page) {
  const std::string lower = Lower(page);
  WordCounts counts;
  for (size_t at = lower.find("<h"); at != std::string::npos; at = lower.find("<h", at + 2)) {
    const char level = at + 2 < lower.size() ? lower[at + 2] : 0;
    if (level < '1' || level > '6' || (lower[at + 3] != ' ' && lower[at + 3] != '>')) continue;
    const size_t end = lower.find(std::string("</h") + level, at);
    if (end == std::string::npos) break;
    if (HasText(page.substr(lower.find('>', at) + 1, end - lower.find('>', at) - 1))) ++counts.headings;
  }
  for (size_t at = lower.find("<![if !supportlists]>"); at != std::string::npos;
       at = lower.find("<![if !supportlists]>", at + 1)) {
    size_t opened = 0;
    bool heading = false;
    for (const char* tag : {"<p ", "<p>", "<li", "<h1", "<h2", "<h3", "<h4", "<h5", "<h6"}) {
      const size_t found = lower.rfind(tag, at);
      if (found != std::string::npos && found + 1 > opened) {
        opened = found + 1;
        heading = tag[1] == 'h';
      }
    }
    if (!heading) ++counts.listParagraphs;
  }
  return counts;
}

int CountOf(const std::string& text, const char* what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

class DocumentPagesTest : public TrovixTest {
 protected:
  void SetUp() override {
    TrovixTest::SetUp();
    ASSERT_FALSE(WordPages().empty()) << "TSL_WORDHTML names no folder of Word pages";
    const std::string text = trovixtest::FramesLayoutTemplate();
    ASSERT_FALSE(text.empty());
    template_ = folder_.file("Frames.tsl");
    ASSERT_TRUE(tsltest::WriteFileBytes(template_, text));
  }

  // Builds the page as the document stem's: the defaults of page 201 and
  // the map cut down as the conversion leaves it. The site's folder.
  std::string BuildDefaults(const std::string& stem, const std::string& page) {
    const std::string document = folder_.file(stem + ".doc");
    const std::string html = folder_.file(stem + ".htm");
    EXPECT_TRUE(tsltest::WriteFileBytes(html, page));
    CatalogueTree* settings = nullptr;
    CreateCatalogueTree(&settings);
    EnsureStyleLayout(settings, true);
    RecordNode* layout = NewCatalogueItem(RECORD_CONTAINER, "Trovix");
    lstrcpyA(RecordData<CatalogueItemData>(layout)->href, template_.c_str());
    AppendToLinkedList(&settings->lists[CATALOGUE_LAYOUTS], nullptr, layout, nullptr);
    FillMissingBuildOptions(settings, document.c_str());
    CallbackTable& table = State().table;
    RecordNode* scanned = nullptr;
    RecordNode* references = nullptr;
    ModuleEntry* input = FindInputProc(html.c_str(), false, nullptr);
    EXPECT_NE(input, nullptr);
    if (input) {
      ScanInputRequest request = {html.c_str(), &scanned, &references};
      input->proc(0, EXTM_SCANINPUT, 0, reinterpret_cast<LPARAM>(&request));
    }
    PruneStyleMap(settings, scanned);
    table.DeleteAllFromLinkedList(&scanned);
    table.DeleteAllFromLinkedList(&references);
    EXPECT_EQ(BuildTrovixDocument(folder_.file(stem + ".tsl").c_str(), settings), 1);
    const std::string site = settings->htmldir;
    FreeCatalogueTree(&settings);
    return site;
  }

  std::string template_;
};

TEST_F(DocumentPagesTest, EachHeadingIsAPageAndEachListParagraphAListItem) {
  StartSession();
  // Lists Word wrote as plain paragraphs (the readme), with list classes
  // (the others), numbered and bulleted, nested, headings numbered by Word,
  // in two languages.
  for (const char* name : {"en_wdk_storport_readme_word14.htm", "en_contiguity_manual_word15.htm",
                           "fr_pleiades_aide_word15.htm"}) {
    SCOPED_TRACE(name);
    const std::string page = tsltest::ReadFileBytes(WordPages() + "\\" + name);
    ASSERT_FALSE(page.empty());
    const WordCounts word = CountWordPage(page);
    ASSERT_GT(word.headings, 0);
    ASSERT_GT(word.listParagraphs, 0);
    const std::string stem = std::string(name).substr(0, strlen(name) - 4);
    const std::string site = BuildDefaults(stem, page);
    int pages = 0, items = 0;
    for (const std::string& file : tsltest::ListFolder(site)) {
      if (file.size() < 4 || Lower(file.substr(file.size() - 4)) != ".htm") continue;
      ++pages;
      const std::string text = tsltest::ReadFileBytes(site + "\\" + file);
      items += CountOf(text, "<li>") + CountOf(text, "<li ");
    }
    EXPECT_EQ(pages, word.headings);
    EXPECT_EQ(items, word.listParagraphs) << pages << " pages";
  }
}

}  // namespace
