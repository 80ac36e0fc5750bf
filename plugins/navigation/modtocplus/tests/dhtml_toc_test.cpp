// The Dynamic HTML contents written from a small build: every file of the
// toc folder against golden files, and the behaviour that decides single
// rows of the arrays and which pages are written.
#include <gtest/gtest.h>

#include <string>

#include "common/tests/support/test_support.h"
#include "plugins/navigation/modtoc/tests/modtoc_double.h"
#include "plugins/navigation/modtocplus/modtocplus.h"
#include "plugins/navigation/modtocplus/modtocplus_module.h"

namespace {

using modtoctest::BuildDouble;

// Reports success without copying, so the toc folder holds just the files the module writes
// itself. The golden comparison and the list of file names depend on that.
int TSL_API CopyNothing(BuildContext*, const char*, const char*) { return 1; }

struct DhtmlFixture : ::testing::Test {
  tsltest::TempDir output;
  BuildDouble build{output.path()};
  RecordNode* frame = nullptr;
  RecordNode* start = nullptr;
  RecordNode* install = nullptr;
  RecordNode* popup = nullptr;

  // The order matters: the module gets the table through EXTM_INIT before the frame exists, and
  // EXTM_CREATEDEFAULTS then gives the frame the options record that Options() looks up.
  void SetUp() override {
    build.InitProcs();
    TocTessalineDHTMLProc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&build.table), 0);
    frame = build.Frame("TslContentsFrame");
    TocTessalineDHTMLProc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(frame), 0);
    start = build.Topic("Getting started", "Start.htm");
    install = build.Topic("Installing \"it\"", "sub\\Installing.htm", start, 2);
    build.Link("Web site", "http://example.com/", start);
    build.Topic("My <page> & more", "my page.htm");
    popup = build.LooseTopic("A popup", "Popup.htm", 9);
    build.Keyword("install", {install, start});
    build.Keyword("popup only", {popup});
    build.Keyword("see install", {install}, "install");
    build.Keyword("say \"hi\"", {start});
    build.Word("install", {start, install});
    build.Word("only", {popup});
    build.context->services.CopyDirectoryToOutput = CopyNothing;
  }

  // Points into the frame's own record, so a test changes a setting by writing through it before
  // it calls Finish.
  DhtmlOptionsData* Options() {
    return RecordData<DhtmlOptionsData>(build.table.FindProperty(frame, REC_DHTML_OPTIONS));
  }
  // Runs the module's finishing step and returns the start page it names, relative to the output
  // folder. The files are on disk afterwards, so Toc may only be used after this call.
  std::string Finish() {
    char page[MAX_PATH] = "";
    EXPECT_EQ(TocTessalineDHTMLProc(0, EXTM_FINISH, reinterpret_cast<WPARAM>(page),
                                    reinterpret_cast<LPARAM>(build.context)),
              1);
    return page;
  }
  std::string Toc(const char* name) { return tsltest::ReadFileBytes(build.folder + "toc\\" + name); }
};

TEST_F(DhtmlFixture, WritesTheFrameSetItsPagesAndArrays) {
  EXPECT_EQ(Finish(), "toc\\frameset.htm");
  modtoctest::ExpectMatchesGoldenIn(MODTOCPLUS_TESTS_DIR, build.folder + "toc", "dhtml_toc_full");
}

TEST_F(DhtmlFixture, WithoutTheToolbarOnlyTheContentsAreWritten) {
  // Without the toolbar there is no frame set: the contents page itself becomes the start page,
  // and the index and find pages are not written.
  Options()->attrib &= ~DHTML_TOOLBAR;
  EXPECT_EQ(Finish(), "toc\\contents.htm");
  const auto files = modtoctest::ReadTree(build.folder + "toc");
  std::vector<std::string> names;
  for (const auto& entry : files) names.push_back(entry.first);
  EXPECT_EQ(names, (std::vector<std::string>{"TessalineToc.css", "contents.htm", "contents.js"}));
}

TEST_F(DhtmlFixture, ArrayRowsNameOrdinalsOfContentsTopicsOnly) {
  Finish();
  // Ordinals count from 0 and include links, unlike the topic numbers in the control's data files.
  // A row in index.js or find.js lists the name and then the ordinals in ascending order, so
  // "install" gives 0|1 although Installing was listed first. The popup has no ordinal.
  const struct {
    const char* file;
    const char* row;
  } cases[] = {
      // Ordinals in pre-order: 0 Getting started, 1 Installing, 2 Web site, 3 my page.
      {"contents.js", "aTslToc[3]=\"my%20page|My <page> & more\";"},
      {"contents.js", "aTslToc[1]=\"sub/Installing|Installing \\\"it\\\"\";"},
      {"contents.js", "aTslToc[2]=\"http://example.com/|Web site\";"},
      {"index.js", "var wInxItems=3;"},
      {"index.js", "aTslInx[0]=\"install|0|1\";"},
      // A keyword of popup topics only keeps its row, without ordinals.
      {"index.js", "aTslInx[1]=\"popup only\";"},
      {"index.js", "aTslInx[2]=\"say \\\"hi\\\"|0\";"},
      {"find.js", "aTslFts[0]=\"install|0|1\";"},
      {"find.js", "aTslFts[1]=\"only\";"},
  };
  for (const auto& c : cases) {
    // The line end is part of the search, so a row with anything after the expected text does not
    // match.
    EXPECT_NE(Toc(c.file).find(std::string(c.row) + "\r\n"), std::string::npos) << c.file << ": " << c.row;
  }
  // Four keywords were added, but the one that refers to another gets no row, which is why
  // wInxItems is 3.
  EXPECT_EQ(Toc("index.js").find("see install"), std::string::npos);
}

TEST_F(DhtmlFixture, SearchFrameSetsSplitAtTheirOwnHeights) {
  Finish();
  EXPECT_NE(Toc("findfs.htm").find("<frameset rows=\"50%,*\">"), std::string::npos);
  EXPECT_NE(Toc("indexfs.htm").find("<frameset rows=\"75%,*\">"), std::string::npos);
  // The find page starts with an empty table, whereas the index page loads all its rows at once.
  EXPECT_NE(Toc("find.htm").find("tableLoad(null,0);"), std::string::npos);
  EXPECT_NE(Toc("index.htm").find("tableLoad(aTslInx,wInxItems);"), std::string::npos);
}

TEST_F(DhtmlFixture, AuthorTextsStayTextInThePages) {
  // Markup in the texts an author can set must reach the page as visible characters. They are
  // written as numeric references: 60 for <, 62 for > and 38 for &.
  snprintf(Options()->find, sizeof Options()->find, "<b>Find</b>");
  snprintf(Options()->found, sizeof Options()->found, "Topics & <more>");
  Finish();
  EXPECT_EQ(Toc("toolbar.htm").find("<b>"), std::string::npos);
  EXPECT_NE(Toc("toolbar.htm").find("&#60;b&#62;Find&#60;/b&#62;&#160;&#160;&#160;"), std::string::npos);
  EXPECT_NE(Toc("found.htm").find("<p class=\"title\">Topics &#38; &#60;more&#62;</p>"), std::string::npos);
}

TEST_F(DhtmlFixture, TheTrackCallNamesTheContentsFrame) {
  char onload[512] = "";
  // The frame goes in as the first argument and the script comes back in the buffer. Finish is not
  // needed first, as the call is built from the frame's name and the build.
  TocTessalineDHTMLProc(reinterpret_cast<LPARAM>(frame), EXTM_GETONLOADSCRIPT,
                        reinterpret_cast<WPARAM>(onload), reinterpret_cast<LPARAM>(build.context));
  EXPECT_STREQ(onload, "JavaScript:TessalineTrack('default.htm','TslContentsFrame',false);");
}

}  // namespace
