// modbase's page-writer services that engines and procs call: CSS records
// made from declaration texts, the project's style sheet, copies of a
// program folder into the output, and the link blocks of toolbar buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine_context_double.h"
#include "host/engine/frameset_layout.h"
#include "host/build_driver/page_services.h"
#include "common/tests/support/writer_targets.h"
#include "common/win/handles.h"
#include "interfaces/record_flags.h"

namespace {

using enginetest::BuildDouble;
using enginetest::Declarations;
using enginetest::Selector;

// Runs the page-writing services against a test double of a whole build. gtest makes a new fixture
// for each test, so each starts with its own BuildDouble and an empty list of CSS records. The
// tests reach the services by exported name, through the callback table or by messages to an
// engine, and then look at what these leave in the build context, the output folder, the page text
// and the host's log. Rules stay in the context between calls, so the order of calls inside a test
// matters.
class PageServices : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use build_
    // and add_ without checking them again.
    ASSERT_TRUE(build_.ok());
    add_ = build_.host().Export<AddCssStringRecordProc>("AddCssStringRecord");
    ASSERT_NE(add_, nullptr);
  }
  // The result may be an older record: a selector that is already in the list gets its existing
  // rule back, with its old declarations.
  RecordNode* Add(const char* selector, const char* declarations) {
    return add_(build_.context(), selector, declarations);
  }

  BuildDouble build_;
  AddCssStringRecordProc add_ = nullptr;
};

// Each text comes back in one form: blanks around names and colons go, pieces without a colon are
// dropped, and each declaration ends in a semicolon. The address row has a second colon, which
// must stay part of the value.
TEST_F(PageServices, DeclarationTextsBecomeRuleValues) {
  struct Case {
    const char* declarations;
    const char* values;
  } cases[] = {
      {"color:red;margin:0;", "color:red;margin:0;"},
      {"background-image:url(http://example.com/a.gif);", "background-image:url(http://example.com/a.gif);"},
      {"font-family:Arial; font-size : 10pt", "font-family:Arial;font-size:10pt;"},
      {"nonsense;;color:blue;", "color:blue;"},
      {"", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Every case needs a selector of its own, p.case0 to p.case4, because a repeated one would
    // return the first case's rule and its values.
    const std::string selector = "p.case" + std::to_string(n++);
    RecordNode* rule = Add(selector.c_str(), c.declarations);
    ASSERT_NE(rule, nullptr) << c.declarations;
    EXPECT_EQ(Declarations(rule), c.values) << c.declarations;
    // A new rule counts as used from the start; the style sheet test has to clear that bit itself
    // to get an unused one.
    EXPECT_EQ(rule->flags, uint32_t{TAG_PARAGRAPH_RULE} | RECORD_USED);
    EXPECT_EQ(Selector(rule), selector);
  }
}

// Selectors are matched without regard to case. The later declarations are neither merged nor put
// in place of the old ones, so margin:0 is lost along with color:blue.
TEST_F(PageServices, TheFirstRuleOfASelectorWins) {
  RecordNode* first = Add("div.Note", "color:red;");
  RecordNode* again = Add("DIV.note", "color:blue;margin:0;");
  EXPECT_EQ(again, first);
  EXPECT_EQ(Declarations(first), "color:red;");
  // The first rule is the head of the list and has no successor, so the second call left no extra
  // record behind.
  EXPECT_EQ(build_.context()->cssRecords, first);
  EXPECT_EQ(first->next, nullptr);
}

TEST_F(PageServices, DeclarationBuffersHoldAtLeast512Bytes) {
  EXPECT_EQ(RecordData<TagRecord>(Add("p.short", "a:b;"))->valuesCapacity, 512);
  const std::string longText = "x:" + std::string(596, 'y') + ";";
  // 2 + 596 + 1 characters make 599, and the terminating zero makes 600, the least capacity
  // accepted below.
  ASSERT_EQ(longText.size(), 599u);
  RecordNode* rule = Add("p.long", longText.c_str());
  EXPECT_GE(RecordData<TagRecord>(rule)->valuesCapacity, 600);
  EXPECT_EQ(Declarations(rule), longText);
}

// The expected sheet runs against the alphabet, from ul down to a.link, and P.Body takes its place
// as if its capital were a small letter. The rule of body.tslmain is marked used but has no
// declarations, so it is missing.
TEST_F(PageServices, TheStyleSheetIsSortedAndSkipsEmptyAndUnusedRules) {
  Add("a.link", "color:#0000FF;");
  Add("P.Body", "background-image:url(http://x/b.gif);font-size:10pt;");
  Add("body.tslmain", "");
  RecordNode* unused = Add("table.grid", "border:1px solid black;");
  // Clearing the bit alone does not drop the rule: the first sheet still holds table.grid, as
  // usedCssOnly is not set yet.
  unused->flags &= ~RECORD_USED;
  Add("ul", "margin-top:0cm;");

  // The single-frame layout: the build writes only the style sheet.
  RecordData<GlobalPropertiesData>(build_.global())->engineSettings =
      reinterpret_cast<RecordNode*>(build_.Engine(EXTM_CREATESETTINGS, 0, 0));
  EXPECT_EQ(build_.Engine(EXTM_FINISH, 0, reinterpret_cast<LPARAM>(build_.context())), 1);
  EXPECT_EQ(build_.Read("manual.css"),
            "ul{\r\n  margin-top:0cm;\r\n}\r\n"
            "table.grid{\r\n  border:1px solid black;\r\n}\r\n"
            "P.Body{\r\n  background-image:url(http://x/b.gif);\r\n  font-size:10pt;\r\n}\r\n"
            "a.link{\r\n  color:#0000FF;\r\n}\r\n");

  // The records are the same as before and manual.css is written anew, so this switch alone
  // accounts for the missing table.grid.
  build_.context()->usedCssOnly = 1;
  EXPECT_EQ(build_.Engine(EXTM_FINISH, 0, reinterpret_cast<LPARAM>(build_.context())), 1);
  EXPECT_EQ(build_.Read("manual.css").find("table.grid"), std::string::npos);
}

TEST_F(PageServices, AFolderIsCopiedIntoASubfolderButNeverOutOfTheOutput) {
  auto copy = build_.host().Export<CopyDirectoryToOutputProc>("CopyDirectoryToOutput");
  ASSERT_NE(copy, nullptr);
  const std::string runtime = build_.folder() + "\\runtime";
  CreateDirectoryA(runtime.c_str(), nullptr);
  CreateDirectoryA((runtime + "\\nested").c_str(), nullptr);
  tsltest::WriteFileBytes(runtime + "\\toc.js", "var toc;");
  tsltest::WriteFileBytes(runtime + "\\book.gif", "GIF89a");

  EXPECT_EQ(copy(build_.context(), runtime.c_str(), "Scripts"), 1);
  EXPECT_EQ(build_.Read("Scripts\\toc.js"), "var toc;");
  EXPECT_EQ(build_.Read("Scripts\\book.gif"), "GIF89a");
  // Only the files directly in the folder are copied, not its subfolders.
  EXPECT_FALSE(tsltest::FileExists(build_.output() + "Scripts\\nested"));
  // A null subfolder means the root of the output.
  EXPECT_EQ(copy(build_.context(), runtime.c_str(), nullptr), 1);
  EXPECT_EQ(build_.Read("toc.js"), "var toc;");
  // A source folder that does not exist is no failure: the answer is 1, and the count of warnings
  // below shows that nothing is said.
  EXPECT_EQ(copy(build_.context(), (build_.folder() + "\\none").c_str(), "x"), 1);

  // The second path begins inside the output but climbs out: one step back undoes "a", the next
  // leaves the output folder. The last two are rooted, with and without a drive.
  for (const char* outside : {"..\\escaped", "a\\..\\..\\escaped", "C:\\escaped", "\\escaped"}) {
    EXPECT_EQ(copy(build_.context(), runtime.c_str(), outside), 0) << outside;
  }
  EXPECT_FALSE(tsltest::FileExists(build_.folder() + "\\escaped"));
  // One warning for each of the four refused paths, and none from the copies before them.
  EXPECT_EQ(build_.host().Lines("WARNING").size(), 4u);
}

// A program folder's file replaces an older copy in the output whole; a
// copy marked read-only keeps its bytes and the warning says why.
TEST_F(PageServices, AReadOnlyCopyInTheOutputIsKeptAndTheWarningSaysWhy) {
  auto copy = build_.host().Export<CopyDirectoryToOutputProc>("CopyDirectoryToOutput");
  ASSERT_NE(copy, nullptr);
  for (const tsltest::WriterTarget& t : tsltest::kWriterTargets) {
    SCOPED_TRACE(t.name);
    const std::string runtime = build_.folder() + "\\runtime-" + t.name;
    ASSERT_TRUE(CreateDirectoryA(runtime.c_str(), nullptr));
    ASSERT_TRUE(tsltest::WriteFileBytes(runtime + "\\toc.js", "var toc;"));
    const std::string sub = std::string("Scripts-") + t.name;
    const std::string target = build_.output() + sub + "\\toc.js";
    // For a missing target the subfolder is missing too, so the copy has to create it.
    if (t.kind != tsltest::TargetKind::kMissing) {
      ASSERT_TRUE(CreateDirectoryA((build_.output() + sub).c_str(), nullptr));
      ASSERT_TRUE(tsltest::PlaceTarget(target, tsltest::TargetKind::kNormal, "old"));
      // Older than the program's file, so the copy is due.
      const tsl::FileHandle file(
          CreateFileA(target.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
      // This handle shares the file with nobody, so it must be closed before the copy runs; the
      // end of this block does that.
      ASSERT_TRUE(file);
      // The low half comes first, so this is 2^56 units of 100 ns after 1601, about 228 years,
      // which gives a date around 1829.
      const FILETIME old = {0, 0x01000000};
      EXPECT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &old));
    }
    if (t.kind == tsltest::TargetKind::kReadOnly) {
      ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    build_.host().log.clear();
    const int copied = copy(build_.context(), runtime.c_str(), sub.c_str());
    if (t.kind == tsltest::TargetKind::kReadOnly) {
      EXPECT_EQ(copied, 0);
      EXPECT_EQ(tsltest::ReadFileBytes(target), "old");
      EXPECT_EQ(build_.host().Lines("WARNING"),
                std::vector<std::string>{"WARNING: Can't copy \"" + runtime + "\\toc.js\" to \"" + target +
                                         "\": the file is marked read-only"});
    } else {
      EXPECT_EQ(copied, 1);
      EXPECT_EQ(tsltest::ReadFileBytes(target), "var toc;");
      EXPECT_TRUE(build_.host().Lines("WARNING").empty());
    }
    // The target is the only file there afterwards, so neither a finished nor a refused copy
    // leaves a temporary file beside it.
    EXPECT_EQ(tsltest::ListFolder(build_.output() + sub), std::vector<std::string>{"toc.js"});
    tsltest::ReleaseTarget(target);
  }
}

TEST_F(PageServices, LinkBlocksResolveToAUrlOrACopiedFile) {
  auto& table = build_.host().table;
  LinkFields link{};
  // Both buffers start with old text, so the empty strings checked below must come from the call,
  // even though it finds no link.
  char url[261] = "stale";
  char target[33] = "stale";

  EXPECT_EQ(table.ResolveLinkTarget(build_.context(), &link, 0, url, target), 0);
  EXPECT_STREQ(url, "");
  EXPECT_STREQ(target, "");

  link.kind = 1;
  lstrcpyA(link.url, "http://example.com/");
  lstrcpyA(link.target, "_blank");
  EXPECT_EQ(table.ResolveLinkTarget(build_.context(), &link, 0, url, target), 1);
  EXPECT_STREQ(url, "http://example.com/");
  EXPECT_STREQ(target, "_blank");

  link.kind = 2;
  // The address from the step before is still in link.url; kind 2 ignores it and takes the file,
  // whose link is relative to the output and uses a forward slash.
  lstrcpyA(link.file, "C:\\docs\\form.pdf");
  link.target[0] = 0;
  EXPECT_EQ(table.ResolveLinkTarget(build_.context(), &link, 0, url, target), 1);
  EXPECT_STREQ(url, "Execute/form.pdf");
  EXPECT_EQ(build_.copies, std::vector<std::string>{"Execute|C:\\docs\\form.pdf"});

  // A failed copy answers 0, yet the target frame is still handed over.
  build_.copySucceeds = false;
  lstrcpyA(link.target, "help");
  EXPECT_EQ(table.ResolveLinkTarget(build_.context(), &link, 0, url, target), 0);
  EXPECT_STREQ(target, "help");

  // A missing relative file: the copier completes its path, answers 1
  // ("path changed") and copies nothing. That is no link.
  build_.copySucceeds = true;
  build_.copyOnlyCompletesPath = true;
  link.target[0] = 0;
  lstrcpyA(link.file, "missing.pdf");
  EXPECT_EQ(table.ResolveLinkTarget(build_.context(), &link, 0, url, target), 0) << url;
}

// The last argument picks the part: 0 gives the body's content, 1 the head's. Each run of blanks,
// tabs and line ends shrinks to one space, text becomes UTF-8 (the byte E9 turns into C3 A9), the
// no-break space becomes a numeric reference, and the PHP block passes through unchanged.
TEST_F(PageServices, AnIncludedFileGivesItsHeadOrBodyPart) {
  auto include = build_.host().Export<IncludeHtmlFileProc>("IncludeHtmlFile");
  ASSERT_NE(include, nullptr);
  const std::string part = build_.folder() + "\\footer.htm";
  tsltest::WriteFileBytes(part,
                          "<html>\r\n<head>\r\n  <script src=\"x.js\"></script>\r\n</head>\r\n"
                          "<body class=\"x\">\r\n  <p align=\"center\">&copy;  2026\tCaf\xE9\xA0"
                          "<?php echo $year; ?></p>\r\n<hr>\r\n</body>\r\n</html>\r\n");
  RecordNode* item = build_.Create(REC_TOC_ITEM, 1, build_.Create(REC_TABLE_OF_CONTENTS, 0, nullptr));
  build_.context()->currentTocItem = item;

  include(build_.context(), part.c_str(), 0);
  EXPECT_EQ(build_.page,
            " <p align=\"center\">\xC2\xA9 2026 Caf\xC3\xA9&#160;<?php echo $year; ?></p> <hr> ");
  build_.page.clear();
  include(build_.context(), part.c_str(), 1);
  EXPECT_EQ(build_.page, " <script src=\"x.js\"></script> ");
  EXPECT_EQ(build_.context()->currentTocItem, item);
  EXPECT_TRUE(build_.host().log.empty());

  // A missing file is said once per build: in the first pass.
  const std::string missing = build_.folder() + "\\gone.htm";
  include(build_.context(), missing.c_str(), 0);
  build_.context()->pass = 1;
  include(build_.context(), missing.c_str(), 0);
  EXPECT_EQ(build_.host().log,
            std::vector<std::string>{"WARNING: Can't include \"" + missing + "\", file is missing"});
}

// An engine that records what a page conversion asked of it and, when
// given a pool, makes the page's topic.
std::vector<std::string> g_conversions;
CallbackTable* g_topicPool = nullptr;

// The state is noted during the call because the caller puts it back afterwards, when a test could
// no longer see it.
LRESULT TSL_API ConvertingEngine(LPARAM, UINT message, WPARAM, LPARAM p2) {
  if (message != EXTM_WRITETOPICS) return 0;
  auto* context = reinterpret_cast<BuildContext*>(p2);
  const TocItemData* item = RecordData<TocItemData>(context->currentTocItem);
  g_conversions.push_back(std::string(item->src) + " pass " + std::to_string(context->pass) +
                          " level " + std::to_string(context->headingLevel) + " single " +
                          std::to_string(context->writer.singlePage) + " quiet " +
                          std::to_string(context->writer.quiet) + " first " +
                          std::to_string(context->writer.noHeadingYet));
  if (g_topicPool) {
    // The node and its data share one allocation, with the data behind the node.
    auto* topic = static_cast<RecordNode*>(
        g_topicPool->AllocateMemory(sizeof(RecordNode) + sizeof(TopicRecord)));
    topic->type = REC_TOPIC;
    lstrcpyA(RecordData<TopicRecord>(topic)->file, "C:\\out\\banner-page.htm");
    context->currentTopic = topic;
  }
  return 1;
}

TEST_F(PageServices, AnHtmlFileBecomesAPageOfTheOutput) {
  ModuleEntry engine{};
  engine.proc = ConvertingEngine;
  BuildContext* context = build_.context();
  context->engine = &engine;
  // The conversion must see pass 2 and leave this 1 as it was; contentsHead below is likewise
  // checked for its old value.
  context->pass = 1;
  RecordNode* contents = nullptr;
  context->contentsHead = &contents;
  lstrcpyA(context->writer.targetFrame, "stale");

  // The external page frame converts its file through the context's slot.
  const std::string page = build_.folder() + "\\Banner.html";
  tsltest::WriteFileBytes(page, "<html><body>Banner</body></html>");
  LayoutRequest request{1, 3, 0, 25, nullptr, nullptr};
  // The call has to leave the external frame's record in request.otherFrame, which the following
  // lines read.
  build_.Engine(EXTM_CREATESETTINGS, 0, reinterpret_cast<LPARAM>(&request));
  RecordNode* file = build_.host().table.FindProperty(request.otherFrame, REC_FRAME_FILE);
  lstrcpyA(RecordData<FrameFileData>(file)->src, page.c_str());
  context->writer.currentFrame = request.otherFrame;
  char source[MAX_PATH] = "";
  EXPECT_EQ(build_.Send(1, 3, 0, EXTM_FINISH, reinterpret_cast<WPARAM>(source),
                        reinterpret_cast<LPARAM>(context)),
            1);
  EXPECT_EQ(g_conversions,
            std::vector<std::string>{page + " pass 2 level 1 single 1 quiet 1 first 1"});
  EXPECT_EQ(context->pass, 1);
  EXPECT_EQ(context->contentsHead, &contents);
  EXPECT_EQ(context->currentTocItem, nullptr);
  // No topic came of it (the engine made none): the path stays.
  EXPECT_EQ(std::string(source), page);

  g_topicPool = &build_.host().table;
  context->writer.currentFrame = request.otherFrame;
  build_.Send(1, 3, 0, EXTM_FINISH, reinterpret_cast<WPARAM>(source), reinterpret_cast<LPARAM>(context));
  // The pool belongs to this test's build, so the global must not outlive it.
  g_topicPool = nullptr;
  // With a topic made, the buffer receives the file name alone, without the folder C:\out.
  EXPECT_STREQ(source, "banner-page.htm");
  // The converted page's topic must not stay behind as the current one.
  EXPECT_EQ(context->currentTopic, nullptr);
}

}  // namespace
