// TessalineCommand's answers: one table of (command, state made before,
// input) to (result, output, message shown), and the style cursor and
// property list over a project.
#include <gtest/gtest.h>

#include <functional>

#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/author_queries.h"
#include "addins/tslauthor/project/content_collection.h"
#include "addins/tslauthor/project/project_paths.h"
#include "addins/tslauthor/tests/author_fixture.h"
#include "common/paths/url_path.h"
#include "interfaces/record_flags.h"
#include "winlib/catalogue/tests/unreadable_catalogues.h"

namespace {

using namespace author;
using authortest::AuthorTest;
using authortest::g_boxes;

// Drives RunTessalineCommand inside the test process and compares the three things a command can
// leave behind: the returned number, the text in the output buffer and the boxes recorded in
// g_boxes. The table tests prepare state or files for a row, run one command and check the
// answers. The cursor tests instead send several commands in a row, because a "first" command sets
// a position in the shared AuthorState that the "next" and query commands then use. The last test
// checks the keystroke steps and class names used for Word's dialogs and needs no fixture.
struct CommandCase {
  const char* what;
  UINT command;
  std::function<void(AuthorTest&, AuthorState&)> before;
  std::string input;
  int result;
  std::string output;
  const char* box;  // start of the message shown, or null for none
};

// The using lines make protected members of AuthorTest public. The lambdas in the case tables are
// not members of the fixture, so without this they could not call MakeProject or Projects on the
// object handed to them.
class CommandTable : public AuthorTest {
 public:
  using AuthorTest::MakeCatalogue;
  using AuthorTest::MakeProject;
  using AuthorTest::Projects;
};

// Fills the before field of rows that need no preparation. The loop calls before on each row
// without testing it, and calling an empty std::function throws.
void Nothing(AuthorTest&, AuthorState&) {}

// Eight uppercase hex digits padded with zeros, so the length is fixed. The "hash name" row counts
// on it: 8 bytes of "D:\docs\", 8 of hash and 4 of ".doc" give its result of 20.
std::string HashedName(const char* path) {
  char hash[16];
  snprintf(hash, sizeof(hash), "%08X", static_cast<unsigned>(HashFileName(path)));
  return hash;
}

// A document path of exactly as many bytes as the add-in keeps, ending
// in ".doc" as Word names it.
std::string LongestKeptPath() { return "C:\\" + std::string(kTextBytes - 1 - 3 - 4, 'd') + ".doc"; }

// The table is built inside the test because one row expects the Projects folder, which lies in a
// temporary folder known only at run time.
TEST_F(CommandTable, Answers) {
  const std::string projects = Projects();
  const std::vector<CommandCase> cases = {
      {"resume without a continuation", ACMD_RESUME, Nothing, "", 0, "", nullptr},
      {"resume keeps nothing but the old value", ACMD_RESUME, [](AuthorTest&, AuthorState& s) { s.keepAlive = 7; }, "", 7, "",
       nullptr},
      {"unknown command", 40, Nothing, "x", 0, "", nullptr},
      {"project wizard with nothing to open", ACMD_PROJECT_BUILD, Nothing, "", 0, "",
       "There are no company projects and no department catalogs"},
      {"document wizard without projects", ACMD_DOC_CREATE, Nothing, "", 0, "", "There are no company projects yet"},
      {"select project of a loose document", ACMD_SELECTPROJECT, Nothing, "C:\\loose.doc", 0, "",
       "The active document is not part of a project"},
      // A path is taken whole up to what the add-in keeps; one longer is
      // refused, never cut into another file's name.
      {"select project of a document with the longest path kept", ACMD_SELECTPROJECT, Nothing, LongestKeptPath(), 0, "",
       "The active document is not part of a project"},
      {"select project of a document with a path too long", ACMD_SELECTPROJECT, Nothing, LongestKeptPath() + "c", 0, "",
       "The document \"C:\\"},
      {"link in a document with a path too long", ACMD_LINKWIZARD, Nothing, LongestKeptPath() + "c|Read this", 0, "",
       "The document \"C:\\"},
      {"hotspot in a document with a path too long", ACMD_HOTSPOTEDITOR, Nothing, LongestKeptPath() + "c|x", 0, "",
       "The document \"C:\\"},
      {"content of a document with a path too long", ACMD_INSERTCONTENT, Nothing, LongestKeptPath() + "c", 0, "",
       "The document \"C:\\"},
      {"hash name", ACMD_HASHNAME, Nothing, "D:\\docs\\Intro.doc", 8 + 8 + 4,
       "D:\\docs\\" + HashedName("D:\\docs\\Intro.doc") + ".doc", nullptr},
      {"hash name of nothing", ACMD_HASHNAME, Nothing, "", 0, "", nullptr},
      {"option path", ACMD_OPTIONPATH, Nothing, "CompanyProjects", static_cast<int>(projects.size()), projects, nullptr},
      {"option path of nothing", ACMD_OPTIONPATH, Nothing, "", 0, "", nullptr},
      {"link kind of a Web link", ACMD_LINKKIND, [](AuthorTest&, AuthorState& s) { s.linkKind = LINK_WEB; }, "", 4, "abs:",
       nullptr},
      {"link kind relative and copied", ACMD_LINKKIND,
       [](AuthorTest&, AuthorState& s) { s.relativeLink = 1; s.copyFile = 1; }, "", 4, "rel:", nullptr},
      {"link kind relative, not copied", ACMD_LINKKIND, [](AuthorTest&, AuthorState& s) { s.relativeLink = 1; }, "", 4, "lnk:",
       nullptr},
      {"display text of a Web link", ACMD_LINKRESULT_DISPLAY,
       [](AuthorTest&, AuthorState& s) { s.displayTarget = 1; s.linkKind = LINK_WEB;
                                         lstrcpyA(s.address, "HTTP://example.org"); },
       "", 11, "example.org", nullptr},
      {"display text of a mail link", ACMD_LINKRESULT_DISPLAY,
       [](AuthorTest&, AuthorState& s) { s.displayTarget = 1; s.linkKind = LINK_MAIL;
                                         // Here the 7 characters of "mailto:" go, and 15 of the 22
                                         // remain.
                                         lstrcpyA(s.address, "mailto:ann@example.org"); },
       "", 15, "ann@example.org", nullptr},
      {"display text of a file link", ACMD_LINKRESULT_DISPLAY,
       [](AuthorTest&, AuthorState& s) { s.displayTarget = 1; s.linkKind = LINK_FILE;
                                         // A file link shows the name after the last backslash, 9
                                         // characters. The next row leaves displayTarget at 0 and
                                         // gets givenText instead.
                                         lstrcpyA(s.filePath, "C:\\docs\\guide.pdf"); },
       "", 9, "guide.pdf", nullptr},
      {"given link text", ACMD_LINKRESULT_DISPLAY, [](AuthorTest&, AuthorState& s) { lstrcpyA(s.givenText, "Read this"); }, "", 9,
       "Read this", nullptr},
      {"bookmark of a Web link", ACMD_LINKRESULT_BOOKMARK,
       [](AuthorTest&, AuthorState& s) { s.linkKind = LINK_WEB; lstrcpyA(s.topicBookmark, "_Toc1"); }, "", 0, "",
       nullptr},
      {"bookmark of a topic link", ACMD_LINKRESULT_BOOKMARK, [](AuthorTest&, AuthorState& s) { lstrcpyA(s.topicBookmark, "_Toc1"); }, "",
       5, "_Toc1", nullptr},
      {"find text", ACMD_FINDTEXT, [](AuthorTest&, AuthorState& s) { lstrcpyA(s.findText, "colour"); }, "", 6, "colour",
       nullptr},
      {"replacement", ACMD_REPLACETEXT, [](AuthorTest&, AuthorState& s) { lstrcpyA(s.replaceText, "color"); }, "", 5, "color",
       nullptr},
      {"find options", ACMD_FINDOPTIONS, [](AuthorTest&, AuthorState& s) { s.findOptions = 3; }, "", 3, "", nullptr},
      {"style levels without a project", ACMD_QUERY_STYLELEVELS, Nothing, "", 8, "", nullptr},
      {"first style without a project", ACMD_QUERY_FIRSTSTYLE, Nothing, "", 0, "", nullptr},
      {"documents of an unknown project", ACMD_PROJECTDOCS, Nothing, "Nobody", 0, "", nullptr},
      {"company document of a climbing name", ACMD_DELETECOMPANYDOC, Nothing, "..", 0, "", nullptr},
      {"default items outside every project", ACMD_INSERTDEFAULTITEM, Nothing, "C:\\loose.doc", 0, "", nullptr},
      {"template", ACMD_QUERY_TEMPLATE, [](AuthorTest&, AuthorState& s) { lstrcpyA(s.templateName, "Sales.dot"); }, "", 9,
       "Sales.dot", nullptr},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts from a default state, so a link kind or text set by one row cannot change
    // the answer of the next.
    State() = AuthorState{};
    g_boxes.clear();
    c.before(*this, State());
    char output[kOutputBytes];
    // Filled with a letter so that a command which returns 0 without ending the text at its first
    // byte fails the comparison with "".
    memset(output, 'x', sizeof(output));
    EXPECT_EQ(RunTessalineCommand(State(), c.command, c.input.c_str(), output), c.result);
    EXPECT_EQ(output, c.output);
    if (c.box) {
      // ASSERT, not EXPECT, because the next line reads g_boxes[0], which does not exist when no
      // box was shown.
      ASSERT_EQ(g_boxes.size(), 1u);
      // rfind with position 0 tries only the start of the text, so this is a prefix test.
      EXPECT_EQ(g_boxes[0].rfind(c.box, 0), 0u) << g_boxes[0];
    } else {
      // The streamed g_boxes[0] is evaluated only when the check fails, and then there is at least
      // one entry.
      EXPECT_TRUE(g_boxes.empty()) << g_boxes[0];
    }
  }
}

// Command 73 gives the path the print's master document is saved under,
// "<project>\\<project>.doc", with an earlier master deleted; a file there
// that is not an earlier master (a document the project lists, a file of a
// folder no project owns, one of a project that cannot be read whole:
// damaged in its middle, cut short, written by a newer version) stays, and
// no path is given. The project file keeps every byte.
TEST_F(CommandTable, OnlyAnEarlierMasterDocumentMakesWayForTheNext) {
  // The field given picks the branch of checks below. For refused rows an empty box or fault
  // accepts any message, since an empty string is found at position 0 of every text; the message
  // must still contain name.
  struct Case {
    std::string what;
    std::function<void(CommandTable&)> make;
    const char* name;
    bool given;
    std::string box;    // start of the message, when one is shown
    const char* fault;  // what the message also says
  };
  // Not const, because rows for unreadable projects are appended after the fixed ones.
  std::vector<Case> cases = {
      {"an earlier master",
       [](CommandTable& t) {
         // The project lists only Intro.doc, so Sales.doc in its folder is no document of the
         // project and may be deleted.
         t.MakeProject("Sales", {{"Intro", "Intro.doc"}});
         ASSERT_TRUE(tsltest::WriteFileBytes(t.Projects() + "\\Sales\\Sales.doc", "old master"));
       },
       "Sales", true, "", ""},
      {"no master yet", [](CommandTable& t) { t.MakeProject("Empty", {{"Intro", "Intro.doc"}}); }, "Empty", true,
       "", ""},
      {"a document the project lists under that name",
       [](CommandTable& t) { t.MakeProject("Shop", {{"Shop", "Shop.doc"}}); }, "Shop", false,
       "\"" /* the file is named first */, ""},
      {"a folder no project owns",
       [](CommandTable& t) {
         // Only the folder is made and no Loose.tsp beside it, so nothing can tell whether
         // Loose.doc is an earlier master.
         ASSERT_TRUE(CreateDirectoryA((t.Projects() + "\\Loose").c_str(), nullptr));
         ASSERT_TRUE(tsltest::WriteFileBytes(t.Projects() + "\\Loose\\Loose.doc", "author's"));
       },
       "Loose", false, "\"", ""},
      {"a project that cannot be read",
       [](CommandTable& t) {
         // MakeProject supplies the folder and a whole project file; the next line replaces that
         // file with the mere beginning of one.
         t.MakeProject("Cut", {});
         ASSERT_TRUE(tsltest::WriteFileBytes(t.Projects() + "\\Cut.tsp", "<?xml version=\"1.0\"?>\r\n<cata"));
         ASSERT_TRUE(tsltest::WriteFileBytes(t.Projects() + "\\Cut\\Cut.doc", "author's"));
       },
       "Cut", false, "", ""},
      {"an earlier master that cannot be deleted",
       [](CommandTable& t) {
         t.MakeProject("Held", {});
         const std::string master = t.Projects() + "\\Held\\Held.doc";
         ASSERT_TRUE(tsltest::WriteFileBytes(master, "old master"));
         // Windows refuses to delete a read-only file. This reaches the case where the file may go
         // by the project's list but the deletion itself fails.
         ASSERT_TRUE(SetFileAttributesA(master.c_str(), FILE_ATTRIBUTE_READONLY));
       },
       "Held", false, "The earlier master document \"", ""},
  };
  // A readable project is written first, because the unreadable variants are derived from its
  // bytes. Each variant's row then overwrites this same file just before its command runs.
  MakeProject("Unread", {{"Intro", "Intro.doc"}});
  const std::string unread = Projects() + "\\Unread.tsp";
  for (const auto& u : cataloguetest::UnreadableCataloguesFrom(tsltest::ReadFileBytes(unread))) {
    cases.push_back({std::string("a project ") + u.what,
                     [text = u.text, unread](CommandTable& t) {
                       ASSERT_TRUE(tsltest::WriteFileBytes(unread, text));
                       ASSERT_TRUE(tsltest::WriteFileBytes(t.Projects() + "\\Unread\\Unread.doc", "author's"));
                     },
                     "Unread", false, "The catalog \"" + unread + "\"", u.fault});
  }
  // Six rows are written out above and three come from the helper. Without the count, a helper
  // that returned fewer variants would quietly shrink the test.
  ASSERT_EQ(cases.size(), 9u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(*this);
    const std::string path = Projects() + "\\" + c.name + "\\" + c.name + ".doc";
    const std::string project = Projects() + "\\" + c.name + ".tsp";
    // Read after make and before the command, so the later comparisons show what the command did
    // and not what the preparation did.
    const std::string before = tsltest::ReadFileBytes(path), projectBefore = tsltest::ReadFileBytes(project);
    g_boxes.clear();
    char output[kOutputBytes];
    const int result = RunTessalineCommand(State(), ACMD_DELETECOMPANYDOC, c.name, output);
    if (c.given) {
      // The result is the length of the path without its terminator, as for other commands that
      // answer with text.
      EXPECT_EQ(result, static_cast<int>(path.size()));
      EXPECT_EQ(output, path);
      EXPECT_FALSE(tsltest::FileExists(path));
      EXPECT_TRUE(g_boxes.empty()) << g_boxes[0];
    } else {
      EXPECT_EQ(result, 0);
      EXPECT_STREQ(output, "");
      // Comparing contents catches a file that was rewritten as well as one that was deleted.
      EXPECT_EQ(tsltest::ReadFileBytes(path), before);
      ASSERT_EQ(g_boxes.size(), 1u);
      EXPECT_EQ(g_boxes[0].rfind(c.box, 0), 0u) << g_boxes[0];
      EXPECT_NE(g_boxes[0].find(c.name), std::string::npos) << g_boxes[0];
      EXPECT_NE(g_boxes[0].find(c.fault), std::string::npos) << g_boxes[0];
    }
    // Checked for both outcomes: even when the master is deleted, the project file must not be
    // saved again with other bytes.
    EXPECT_EQ(tsltest::ReadFileBytes(project), projectBefore);
    // Takes back the read-only attribute of the "Held" row, which would keep the file and its
    // temporary folder from being deleted. Where the master is already gone the call fails, and
    // its result is ignored.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// Walks a project's documents as a caller does: ACMD_PROJECTDOCS names the project and gives the
// first path, then ACMD_NEXTPROJECTDOC gives one more per call until the result is 0. Usage stands
// in the middle, so its missing file must be passed over without ending the walk. The project is
// asked for as "sales" though it was made as "Sales", so case must not matter.
TEST_F(CommandTable, ProjectDocumentsSkipMissingFiles) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}, {"Usage", "Usage.doc"}, {"End", "End.doc"}});
  ASSERT_TRUE(DeleteFileA((Projects() + "\\Sales\\Usage.doc").c_str()));
  char output[kOutputBytes];
  std::vector<std::string> paths;
  int result = RunTessalineCommand(State(), ACMD_PROJECTDOCS, "sales", output);
  // The limit of 10 ends the loop if the cursor never reports its end; the project has three
  // documents.
  while (result > 0 && paths.size() < 10) {
    paths.push_back(output);
    result = RunTessalineCommand(State(), ACMD_NEXTPROJECTDOC, "", output);
  }
  EXPECT_EQ(paths, (std::vector<std::string>{Projects() + "\\Sales\\Intro.doc", Projects() + "\\Sales\\End.doc"}));
}

// Passed to MakeProject as extra. Builds the layout "Fancy" with two groups, an empty "Headings"
// and a "Body" holding the styles Normal and Quote, then two properties.
void StylesAndProperties(CatalogueTree* tree) {
  RecordNode* layout = NewCatalogueItem(RECORD_CONTAINER, "Fancy");
  // The test expects 3 from ACMD_QUERY_STYLELEVELS. Headings gets 2, so an answer taken from the
  // wrong node would show.
  RecordData<CatalogueItemData>(layout)->level = 3;
  AppendToLinkedList(&tree->lists[CATALOGUE_STYLES], nullptr, layout, nullptr);
  RecordNode* headings = NewCatalogueItem(RECORD_CONTAINER, "Headings");
  RecordData<CatalogueItemData>(headings)->level = 2;
  AppendToLinkedList(&layout->child, layout, headings, nullptr);
  // Comes after the empty Headings group, so the first style is found only if the cursor gets past
  // a group without styles.
  RecordNode* body = NewCatalogueItem(RECORD_CONTAINER, "Body");
  AppendToLinkedList(&layout->child, layout, body, nullptr);
  struct Style {
    const char* name;
    const char* face;
    int size;
    COLORREF color;
    uint32_t flags;
  };
  // Normal has a value in each field, while Quote has "<default>" and a size of 9, for which the
  // queries are expected to answer 0. The attributes are shifted into their place in the flags
  // here and must come back as the plain 3.
  for (const Style& s : {Style{"Normal", "Arial", 3, 0x112233, 3u << CATSTYLE_ATTRIBUTES_SHIFT}, Style{"Quote", "<default>", 9, 0x80000000, 0}}) {
    RecordNode* style = NewCatalogueStyle(s.name);
    auto* data = RecordData<CatalogueStyleData>(style);
    lstrcpyA(data->face, s.face);
    data->size = s.size;
    data->color = s.color;
    // Or-ed in, so that flags already set by NewCatalogueStyle stay.
    style->flags |= s.flags;
    AppendToLinkedList(&body->child, body, style, nullptr);
  }
  RecordNode* owner = NewCatalogueItem(0, "Owner");
  // "Owner|" and 260 letters make 266 characters, more than the output buffer takes, which forces
  // the cut checked below.
  lstrcpyA(RecordData<CatalogueItemData>(owner)->href, std::string(260, 'v').c_str());
  AppendToLinkedList(&tree->lists[CATALOGUE_PROPERTIES], nullptr, owner, nullptr);
  // The href stays empty, so this one property tests both the blank value and the file mark.
  RecordNode* logo = NewCatalogueItem(ITEM_FILE_PROPERTY, "Logo");
  AppendToLinkedList(&tree->lists[CATALOGUE_PROPERTIES], nullptr, logo, nullptr);
}

TEST_F(CommandTable, StyleCursorAndProperties) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}}, StylesAndProperties);
  AuthorState& state = State();
  // Must follow MakeProject: the scan reads the project from disk into state.projects, from which
  // the next line selects the only entry.
  ScanCataloguesAndProjects(nullptr, state, true);
  state.selectedProject = state.projects;
  char output[kOutputBytes];
  EXPECT_EQ(RunTessalineCommand(state, ACMD_QUERY_STYLELEVELS, "", output), 3);
  // Moves the cursor to Normal. The face, size, color and attribute queries that follow name no
  // style and answer for the one the cursor is on.
  EXPECT_EQ(RunTessalineCommand(state, ACMD_QUERY_FIRSTSTYLE, "", output), 6);
  EXPECT_STREQ(output, "Normal");
  EXPECT_EQ(RunTessalineCommand(state, ACMD_QUERY_STYLEFACE, "", output), 5);
  EXPECT_STREQ(output, "Arial");
  // The stored size 3 is answered as 10, so the number in the catalogue is not the number given
  // out. Quote's 9 is answered as 0.
  EXPECT_EQ(RunTessalineCommand(state, ACMD_QUERY_STYLESIZE, "", output), 10);
  // Numbers come back as the result itself, whereas for text the result is the length.
  EXPECT_EQ(RunTessalineCommand(state, ACMD_QUERY_STYLECOLOR, "", output), 0x112233);
  EXPECT_EQ(RunTessalineCommand(state, ACMD_QUERY_STYLEATTRIBUTES, "", output), 3);
  EXPECT_EQ(RunTessalineCommand(state, ACMD_QUERY_NEXTSTYLE, "", output), 5);
  EXPECT_STREQ(output, "Quote");
  EXPECT_EQ(RunTessalineCommand(state, ACMD_QUERY_STYLEFACE, "", output), 0);
  EXPECT_EQ(RunTessalineCommand(state, ACMD_QUERY_STYLESIZE, "", output), 0);
  // Quote was the last style, and 0 tells the caller to stop.
  EXPECT_EQ(RunTessalineCommand(state, ACMD_QUERY_NEXTSTYLE, "", output), 0);
  FreeAuthorLists(state);

  // Properties: a long value is cut to the buffer, an empty one is a blank,
  // a file property has bit 31.
  int result = RunTessalineCommand(state, ACMD_PROJECTPROPERTIES, "Sales", output);
  // A cut answer fills the buffer up to its terminator, so the result is one less than the buffer
  // size.
  EXPECT_EQ(result, static_cast<int>(kOutputBytes - 1));
  EXPECT_EQ(std::string(output).substr(0, 6), "Owner|");
  result = RunTessalineCommand(state, ACMD_NEXTPROPERTY, "", output);
  // "Logo| " has 6 characters, so the result is 0x80000006. As an int that is negative: a caller
  // must take bit 31 off to get the length and cannot loop while the result is above 0.
  EXPECT_EQ(result, static_cast<int>(0x80000000u | 6u));
  EXPECT_STREQ(output, "Logo| ");
  EXPECT_EQ(RunTessalineCommand(state, ACMD_NEXTPROPERTY, "", output), 0);
}

// The four steps press Alt, press L, release L and release Alt. Alt goes up last, so that L
// arrives while it is held, and no key is left down.
TEST(WordDialogKeystroke, AltLThenRelease) {
  const struct {
    UINT message;
    UINT key;
  } expected[] = {{WM_KEYDOWN, VK_MENU}, {WM_KEYDOWN, 'L'}, {WM_KEYUP, 'L'}, {WM_KEYUP, VK_MENU}};
  for (int step = 0; step < 4; ++step) {
    EVENTMSG event = {};
    ASSERT_TRUE(WordDialogKeystroke(step, &event));
    EXPECT_EQ(event.message, expected[step].message);
    EXPECT_EQ(event.paramL & 0xFF, expected[step].key);
    // The low byte holds the virtual key and the rest the scan code. On a US keyboard L is key
    // 0x4C with scan code 0x26, so paramL is 0x264C. Shifting without a mask also proves that
    // nothing is set above the scan code.
    EXPECT_EQ(event.paramL >> 8, MapVirtualKeyA(expected[step].key, MAPVK_VK_TO_VSC));
    EXPECT_EQ(event.paramH, 1u);
  }
  EVENTMSG event = {};
  // Step 4 is one past the last, and false is how the sequence reports its end.
  EXPECT_FALSE(WordDialogKeystroke(4, &event));
  // The class is matched by its start and without regard to case. "bosa_sd" is shorter than the
  // common start, and "#32770" is the class of ordinary Windows dialogs.
  EXPECT_TRUE(IsWordDialogClass("bosa_sdm_Microsoft Word 9.0"));
  EXPECT_TRUE(IsWordDialogClass("BOSA_SDM_XL"));
  EXPECT_FALSE(IsWordDialogClass("bosa_sd"));
  EXPECT_FALSE(IsWordDialogClass("#32770"));
}

}  // namespace
