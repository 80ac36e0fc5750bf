// The style scan over the pages Word itself saved (kept beside the
// repository): every page scans without harm, Word's styles get their
// names, and hostile fragments end the scan cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "host_binding.h"

namespace {

struct Scan {
  std::vector<std::string> entries;  // "tag.class=style@level"
  int subdocuments = 0;
};

class StyleScan : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(host_.Bind(hosttest::CopyModbase(folder_.path())), 1);
    host_.LoadModules();
  }

  Scan Run(const std::string& path) {
    RecordNode* classes = nullptr;
    RecordNode* subdocuments = nullptr;
    ScanInputRequest request{path.c_str(), &classes, &subdocuments};
    host_.table.GetModulePntr(1, 5)->proc(0, EXTM_SCANINPUT, 0, reinterpret_cast<LPARAM>(&request));
    Scan scan;
    for (RecordNode* record = classes; record; record = record->next) {
      const auto* data = RecordData<ClassData>(record);
      scan.entries.push_back(std::string(data->tag) + "." + data->className + "=" + data->wordStyle +
                             "@" + std::to_string(record->order));
    }
    for (RecordNode* record = subdocuments; record; record = record->next) ++scan.subdocuments;
    host_.table.DeleteAllFromLinkedList(&classes);
    host_.table.DeleteAllFromLinkedList(&subdocuments);
    return scan;
  }

  static bool Has(const Scan& scan, const std::string& entry) {
    for (const std::string& e : scan.entries) {
      if (e == entry) return true;
    }
    return false;
  }

  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
};

TEST_F(StyleScan, EveryPageWordSavedNamesItsStyles) {
  const char* corpus = getenv("TSL_WORDHTML");
  ASSERT_TRUE(corpus && strlen(corpus) > 2) << "the pages saved by Word are not beside the repository";
  const struct {
    const char* file;
    bool headingRule;  // the page's style sheet has a rule for h1
  } pages[] = {
      {"en_42paulstreet_footnotes_word15.htm", true},
      {"en_contiguity_manual_word15.htm", true},
      {"en_gcam_manual_word12.htm", true},
      {"en_probind_design_word9.htm", false},
      {"en_wdk_storport_readme_word14.htm", true},
      {"fr_pleiades_aide_word15.htm", true},
      {"zh_serverstatus_readme_word15.htm", true},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.file);
    const Scan scan = Run(std::string(corpus) + "\\" + page.file);
    EXPECT_TRUE(Has(scan, "p.MsoNormal=normal@0"));
    EXPECT_EQ(Has(scan, "h1.=heading 1@1"), page.headingRule);
    // In a Word page every entry has a style name: no plain elements.
    for (const std::string& entry : scan.entries) {
      if (entry.compare(0, 6, "title.") != 0) {
        EXPECT_EQ(entry.find("=@"), std::string::npos) << entry;
      }
    }
  }
}

TEST_F(StyleScan, BrokenPagesEndTheScanCleanly) {
  const struct {
    const char* page;
    std::vector<std::string> entries;
  } cases[] = {
      {"<style>p.MsoTitle {mso-style-name:\"Note: Warning\"", {"p.MsoTitle=Note: Warning@0"}},
      {"<style>h2 {mso-outline-level:2;}", {"h2.=heading 2@2"}},
      // Without "mso-" it is no Word style sheet: the rule is kept unnamed.
      {"<style><!-- p.MsoBodyText {margin:0 /* open", {"p.MsoBodyText=@0"}},
      // The title is read as the page's text: a reference stands for its
      // character, an unknown one stays as written.
      {"<html><head><title>Open &#9999; &bogus", {"title.Open \xE2\x9C\x8F &bogus=@0"}},
      {"<body><p", {"p.=@0"}},
      {"<body><a href='never closed", {"a.=@0"}},
      {"<link rel=stylesheet href=", {}},
      {"<!-- never closed <h1>", {}},
      {"<", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    const std::string path = folder_.file("broken.htm");
    ASSERT_TRUE(tsltest::WriteFileBytes(path, c.page));
    EXPECT_EQ(Run(path).entries, c.entries);
  }
}

}  // namespace
