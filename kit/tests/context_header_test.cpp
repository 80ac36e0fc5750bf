// The header file a build writes for the help's application, in each of
// its four languages, against a golden file, and read back through the
// kit's header file reader as the application's own header would be: each
// name with its number.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/dialogs/message_box.h"
#include "common/paths/path_parts.h"
#include "common/tests/support/folder_links.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/writer_targets.h"
#include "common/text/system_error_text.h"
#include "kit/records/field_records.h"
#include "kit/panel/panel.h"
#include "kit/tests/kit_in_process.h"
#include "kit/pages/tree_pages.h"

namespace {

using kit::Kit;

// The output file the test engine names.
std::string g_outputFile;

INT_PTR TSL_API NoSheet(RecordNode*, LPCSTR) { return IDCANCEL; }

class ContextHeader : public ::testing::Test {
 protected:
  void SetUp() override {
    project_ = folder_.file("manual.zep");
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), project_, NoSheet));
    // As the kit's start-up: field help is shown in the test field.
    ASSERT_TRUE(kit::RegisterTestFieldClass(kit::g_instance));
    ZepProjectData* project = Project();
    // Two topics in the contents (one below the other), one outside and a
    // text-only popup; the build named their pages.
    RecordNode* first = Topic("Getting started", project->inToc, "Getting started.htm");
    Topic("Install - step two", first, "install step-two.htm");
    Topic("Support {and} help", project->notInToc, "support.htm");
    kit::CommandInputScope input(Kit(), "Popup");
    RecordNode* popup = kit::CreateRecord(REC_ZEP_TOPICTEXT, 1, reinterpret_cast<LPARAM>(project->textOnly));
    ASSERT_NE(popup, nullptr);
    lstrcpyA(RecordData<ZepTopicTextData>(popup)->title, "Popup } text");
    RecordData<ZepTopicTextData>(popup)->id = 26;
  }
  void TearDown() override {
    kit::UnregisterTestFieldClass(kit::g_instance);
    kittest::StopKitInProcess();
  }

  ZepProjectData* Project() { return RecordData<ZepProjectData>(Kit().project); }
  RecordNode* Topic(const char* title, RecordNode* parent, const char* page) {
    kit::CommandInputScope input(Kit(), title);
    RecordNode* topic = kit::CreateRecord(REC_ZEP_TOPIC, 1, reinterpret_cast<LPARAM>(parent));
    EXPECT_NE(topic, nullptr);
    if (!topic) return nullptr;
    lstrcpyA(RecordData<ZepTopicData>(topic)->title, title);
    lstrcpyA(RecordData<ZepTopicData>(topic)->page, page);
    return topic;
  }
  void SetSyntax(uint32_t attrib, const char* file) {
    auto* folder = RecordData<ZepHeaderFilesData>(Project()->headerFiles);
    folder->attrib = attrib;
    lstrcpyA(folder->inc, file);
  }
  // A header file record of the project naming path.
  RecordNode* HeaderFileRecord(const std::string& path) {
    RecordNode* file = kit::CreateRecord(REC_ZEP_HEADERFILE, 0, reinterpret_cast<LPARAM>(Project()->headerFiles));
    EXPECT_NE(file, nullptr);
    if (file) lstrcpyA(RecordData<ZepHeaderFileData>(file)->href, path.c_str());
    return file;
  }
  // The application's header with IDH_START and IDH_POPUP, read into the
  // project: IDH_START names the first topic, IDH_POPUP the popup.
  void ReadApplicationHeader(const char* text) {
    const std::string header = folder_.file("application.h");
    ASSERT_TRUE(tsltest::WriteFileBytes(header, text));
    RecordNode* file = HeaderFileRecord(header);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(kit::ReadHeaderFileContexts(kit::Kit(), file), 2);
    RecordNode* popupString = file->child;  // sorted: IDH_POPUP, IDH_START
    RecordData<ZepContextStringData>(popupString)->topic = Project()->textOnly->child;
    RecordData<ZepContextStringData>(popupString->next)->topic = Project()->inToc->child;
  }
  // The project's engine is the one with module 77 (the test's), and it
  // built its output.
  void BuiltByTheEngine() {
    g_outputFile = folder_.file("manual.chm");
    ASSERT_TRUE(tsltest::WriteFileBytes(g_outputFile, "compiled"));
    ASSERT_NE(Project()->compilers, nullptr);
    auto* compilers = RecordData<ZepCompilersData>(Project()->compilers);
    compilers->module = 77;
    compilers->item = 1;
  }
  // The context strings the reader makes of the file, in order, each with
  // the number the file gives it: "name=number".
  std::vector<std::string> ReadBack(const std::string& path) {
    RecordNode* file = HeaderFileRecord(path);
    std::vector<std::string> names;
    if (!file) return names;
    kit::ReadHeaderFileContexts(kit::Kit(), file);
    for (RecordNode* context = file->child; context; context = context->next)
      names.push_back(std::string(RecordData<ZepContextStringData>(context)->name) + "=" +
                      std::to_string(kit::ReadContextNumber(context)));
    return names;
  }

  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
  std::string project_;
};

TEST_F(ContextHeader, EachLanguageMatchesItsGoldenFileAndReadsBack) {
  const struct {
    const char* name;
    uint32_t attrib;
    std::vector<std::string> names;
  } cases[] = {
      {"context_c.h", 0x100, {"IDH_ZEP00000001=1", "IDH_ZEP00000002=2", "IDH_ZEP00000003=3", "IDH_ZEP0000001A=26"}},
      {"context_pascal.pas", 0x200, {"IDH_ZEP00000001=1", "IDH_ZEP00000002=2", "IDH_ZEP00000003=3", "IDH_ZEP0000001A=26"}},
      {"context_basic.bas", 0x300, {"IDH_ZEP00000001=1", "IDH_ZEP00000002=2", "IDH_ZEP00000003=3", "IDH_ZEP0000001A=26"}},
      {"context_dataflex.pkg", 0x400, {"IDH_ZEP00000001=1", "IDH_ZEP00000002=2", "IDH_ZEP00000003=3", "IDH_ZEP0000001A=26"}},
      // Names from the pages: upper case, and every character a language
      // does not take in a name becomes '_'.
      {"context_pages.h", 0x110, {"IDH_GETTING_STARTED=1", "IDH_INSTALL_STEP_TWO=2", "IDH_SUPPORT=3", "IDH_ZEP0000001A=26"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetSyntax(c.attrib, c.name);
    kit::WriteContextHeaderFiles(Kit().project, project_.c_str());
    const std::string written = tsltest::ReadFileBytes(folder_.file(c.name));
    const std::string golden = tsltest::ReadFileBytes(std::string(TSL_KIT_TESTS_DIR "/fixtures/headers/") + c.name);
    ASSERT_FALSE(golden.empty()) << "golden file fixtures/headers/" << c.name << " is missing";
    EXPECT_EQ(written, golden);
    std::vector<std::string> expected = c.names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ReadBack(folder_.file(c.name)), expected);
  }
}

TEST_F(ContextHeader, NoSyntaxOrNoNameWritesNothingAndAFailedFileIsAWarning) {
  SetSyntax(0, "none.h");
  kit::WriteContextHeaderFiles(Kit().project, project_.c_str());
  EXPECT_FALSE(tsltest::FileExists(folder_.file("none.h")));
  SetSyntax(0x100, "");
  kit::WriteContextHeaderFiles(Kit().project, project_.c_str());
  EXPECT_TRUE(host_.Lines("").empty());

  SetSyntax(0x100, "no such folder\\context.h");
  kit::WriteContextHeaderFiles(Kit().project, project_.c_str());
  const std::string path = folder_.file("no such folder\\context.h");
  EXPECT_EQ(host_.Lines("WARNING: "), std::vector<std::string>{"WARNING: Can't create \"" + path + "\": " +
                                                               tsl::SystemErrorText(ERROR_PATH_NOT_FOUND)});
  EXPECT_TRUE(host_.Lines("ERROR: ").empty());
}

// The kit's first line, as its golden C header begins.
std::string KitsFirstLine(const std::string& golden) { return golden.substr(0, golden.find("\r\n") + 2); }

// The header is put in place whole: an earlier header of the kit's that is
// marked read-only keeps its bytes (a warning says why), one that may be
// replaced is, and nothing is left beside it.
TEST_F(ContextHeader, AReadOnlyHeaderIsKeptAndTheWarningSaysWhy) {
  const std::string golden = tsltest::ReadFileBytes(std::string(TSL_KIT_TESTS_DIR "/fixtures/headers/context_c.h"));
  ASSERT_FALSE(golden.empty()) << "golden file fixtures/headers/context_c.h is missing";
  const std::string earlier = KitsFirstLine(golden) + "#define IDH_ZEP00000009 9 //Gone\r\n";
  for (const tsltest::WriterTarget& t : tsltest::kWriterTargets) {
    SCOPED_TRACE(t.name);
    tsltest::TempDir headers;
    const std::string path = headers.file("context_c.h");
    ASSERT_TRUE(tsltest::PlaceTarget(path, t.kind, earlier));
    SetSyntax(0x100, "context_c.h");
    host_.log.clear();
    kit::WriteContextHeaderFiles(Kit().project, headers.file("manual.zep").c_str());
    if (t.kind == tsltest::TargetKind::kReadOnly) {
      EXPECT_EQ(tsltest::ReadFileBytes(path), earlier);
      EXPECT_EQ(host_.Lines("WARNING: "),
                std::vector<std::string>{"WARNING: Can't create \"" + path + "\": the file is marked read-only"});
    } else {
      EXPECT_EQ(tsltest::ReadFileBytes(path), golden);
      EXPECT_TRUE(host_.Lines("WARNING: ").empty());
    }
    EXPECT_EQ(tsltest::ListFolder(headers.path()), std::vector<std::string>{"context_c.h"});
    tsltest::ReleaseTarget(path);
  }
}

// The file name comes from the project file, which may come from anyone:
// the header goes only inside the project's folder, and only where no
// file stands or over a header the kit wrote (told by its first line). A
// name that leads out of the folder, or an author's own file of the name,
// is a warning naming the file and why; the file keeps its bytes and the
// build goes on.
TEST_F(ContextHeader, TheHeaderIsWrittenOnlyInsideTheProjectAndOverTheKitsOwn) {
  const std::string golden = tsltest::ReadFileBytes(std::string(TSL_KIT_TESTS_DIR "/fixtures/headers/context_c.h"));
  ASSERT_FALSE(golden.empty()) << "golden file fixtures/headers/context_c.h is missing";
  const std::string earlier = KitsFirstLine(golden) + "#define IDH_ZEP00000009 9 //Gone\r\n";
  const std::string authors = "#define AUTHORS_OWN 7\r\n";
  const std::string outside =
      "a header file is written only inside the project's folder, and this path leads out of it; nothing was "
      "written there";
  const std::string notKits = "the file there is not a header file the kit wrote, and it stays as it is";
  // Paths below the scratch folder: the project lies in "project", which
  // holds "sub" and "linked", a link to "elsewhere", a folder beside it;
  // "alias" is a link to the project's folder.
  const struct {
    const char* name;
    const char* project;          // the project's folder, below the scratch folder
    const char* inc;              // the file name the project gives; "*" stands for the scratch folder
    const char* where;            // the file the row looks at, below the scratch folder
    const std::string* standing;  // what stands there before; null for nothing
    bool written;                 // whether the header replaces it
    const std::string* reason;    // the warning's reason; null for none
  } cases[] = {
      {"a name in the project's folder", "project", "context.h", "project\\context.h", nullptr, true, nullptr},
      {"a full path below the project's folder", "project", "*\\project\\sub\\context.h", "project\\sub\\context.h",
       nullptr, true, nullptr},
      {"an earlier header of the kit's", "project", "context.h", "project\\context.h", &earlier, true, nullptr},
      {"a project reached through a link", "alias", "context.h", "project\\context.h", nullptr, true, nullptr},
      {"a name that climbs out", "project", "..\\context.h", "context.h", &authors, false, &outside},
      {"a full path elsewhere", "project", "*\\elsewhere\\context.h", "elsewhere\\context.h", &authors, false, &outside},
      {"a name through a link to elsewhere", "project", "linked\\context.h", "elsewhere\\context.h", &authors, false,
       &outside},
      {"a new file through a link to elsewhere", "project", "linked\\context.h", "elsewhere\\context.h", nullptr, false,
       &outside},
      {"a full path through a link to elsewhere", "project", "*\\project\\linked\\context.h", "elsewhere\\context.h",
       &authors, false, &outside},
      {"the author's own file of the name", "project", "context.h", "project\\context.h", &authors, false, &notKits},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tsltest::TempDir tree;
    for (const char* made : {"project", "project\\sub", "elsewhere"}) ASSERT_TRUE(CreateDirectoryA(tree.file(made).c_str(), nullptr));
    tsltest::FolderLink linked(tree.file("project\\linked"), tree.file("elsewhere"));
    ASSERT_TRUE(linked.ok()) << "no link made in " << tree.path();
    tsltest::FolderLink alias(tree.file("alias"), tree.file("project"));
    ASSERT_TRUE(alias.ok()) << "no link made in " << tree.path();
    const std::string where = tree.file(c.where);
    if (c.standing) {
      ASSERT_TRUE(tsltest::WriteFileBytes(where, *c.standing));
    }
    std::string inc = c.inc;
    if (inc[0] == '*') inc = tree.path() + inc.substr(1);
    SetSyntax(0x100, inc.c_str());
    host_.log.clear();
    kit::WriteContextHeaderFiles(Kit().project, tree.file(std::string(c.project) + "\\manual.zep").c_str());
    if (c.written || c.standing) {
      EXPECT_EQ(tsltest::ReadFileBytes(where), c.written ? golden : *c.standing);
    } else {
      EXPECT_FALSE(tsltest::FileExists(where));
    }
    const std::string named = tsl::IsFullPath(inc) ? inc : tree.file(std::string(c.project) + "\\" + inc);
    EXPECT_EQ(host_.Lines("WARNING: "),
              c.reason ? std::vector<std::string>{"WARNING: Can't create \"" + named + "\": " + *c.reason}
                       : std::vector<std::string>{});
    EXPECT_TRUE(host_.Lines("ERROR: ").empty());
  }
}

// A kit that came before the kit's mark wrote its headers without it: a
// header of that kit is known by every line being one the kit writes, in
// one of its languages (the author may have changed the language since),
// and is replaced. A file that holds anything else, however close, is the
// author's and keeps its bytes.
TEST_F(ContextHeader, AnEarlierKitsHeaderIsKnownByItsWholeContent) {
  const std::string golden = tsltest::ReadFileBytes(std::string(TSL_KIT_TESTS_DIR "/fixtures/headers/context_c.h"));
  ASSERT_FALSE(golden.empty()) << "golden file fixtures/headers/context_c.h is missing";
  const std::string guard = "#ifdef _CONTEXTHELP\r\n#define _CONTEXTHELP\r\n\r\n";
  const std::string end = "\r\n#endif\r\n";
  const std::string notKits = "the file there is not a header file the kit wrote, and it stays as it is";
  const struct {
    const char* name;
    std::string standing;
    bool replaced;
  } cases[] = {
      {"C", guard + "#define IDH_ZEP00000009 9 //Gone\r\n#define IDH_OLD_PAGE 12 //\r\n" + end, true},
      {"C with a negative popup number", guard + "#define IDH_ZEPFFFFFFFE -2 //Popup ) x\r\n" + end, true},
      {"PASCAL", "const\r\n  IDH_ZEP00000009 = 9; { Gone }\r\n  IDH_SETUP_2 = 10; { Set up {2) }\r\n", true},
      {"Visual Basic", "GLOBAL CONST IDH_ZEP00000009 = 9 ' Gone\r\n", true},
      {"Visual dataFlex", "DEFINE IDH_ZEP00000009 FOR 9 //Gone\r\n", true},
      {"C with a line of code", guard + "#define IDH_ZEP00000009 9 //Gone\r\n#include \"menus.h\"\r\n" + end, false},
      {"C with a name of another form", guard + "#define ID_FILE_OPEN 9 //Open\r\n" + end, false},
      {"C with a value of another form", guard + "#define IDH_ZEP00000009 (9) //Gone\r\n" + end, false},
      {"C without its guard", "#define IDH_ZEP00000009 9 //Gone\r\n", false},
      {"C with a guard of its own", "#ifndef MENUS_H\r\n#define IDH_ZEP00000009 9 //Gone\r\n#endif\r\n", false},
      {"C without a declaration", guard + end, false},
      {"C with other line ends", "#ifdef _CONTEXTHELP\n#define _CONTEXTHELP\n\n#define IDH_ZEP00000009 9 //Gone\n\n#endif\n",
       false},
      {"C cut after a line", guard + "#define IDH_ZEP00000009 9 //Gone\r\n\r\n#endif", false},
      {"PASCAL with code after a comment", "const\r\n  IDH_ZEP00000009 = 9; { Gone } Menus = 4; { x }\r\n", false},
      {"Visual Basic with a declaration of its own", "GLOBAL CONST IDH_ZEP00000009 = 9 ' Gone\r\nGLOBAL CONST MAX = 9\r\n",
       false},
      {"languages mixed", "GLOBAL CONST IDH_ZEP00000009 = 9 ' Gone\r\nDEFINE IDH_ZEP0000000A FOR 10 //Gone\r\n", false},
      {"an empty file", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tsltest::TempDir project;
    const std::string path = project.file("context.h");
    ASSERT_TRUE(tsltest::WriteFileBytes(path, c.standing));
    SetSyntax(0x100, "context.h");
    host_.log.clear();
    kit::WriteContextHeaderFiles(Kit().project, project.file("manual.zep").c_str());
    EXPECT_EQ(tsltest::ReadFileBytes(path), c.replaced ? golden : c.standing);
    EXPECT_EQ(host_.Lines("WARNING: "), c.replaced ? std::vector<std::string>{}
                                                   : std::vector<std::string>{"WARNING: Can't create \"" + path + "\": " + notKits});
  }
}

// An engine that says which number (or index term) it was asked to show,
// for "View output" of a context string, a popup or an index term; it
// answers g_canShow to each request to show.
std::vector<std::string> g_shown;
LRESULT g_canShow = 1;
LRESULT TSL_API ShowingEngine(LPARAM, UINT message, WPARAM, LPARAM p2) {
  switch (message) {
    case EXTM_GETOUTPUTFILE:
      lstrcpynA(reinterpret_cast<char*>(p2), g_outputFile.c_str(), MAX_PATH);
      return 1;
    case EXTM_GETNAME:
      lstrcpynA(reinterpret_cast<char*>(p2), "Test engine", MAX_PATH);
      return 1;
    // The number itself, as the application passes it.
    case EXTM_PREVIEWOPEN:
      g_shown.push_back("popup " + std::to_string(static_cast<int32_t>(p2)));
      return g_canShow;
    case EXTM_PREVIEWSHOW:
      g_shown.push_back("topic " + std::to_string(static_cast<int32_t>(p2)));
      return g_canShow;
    case EXTM_PREVIEWTEST:
      g_shown.push_back(std::string("index ") + reinterpret_cast<const char*>(p2));
      return g_canShow;
    default:
      return 0;
  }
}
ModuleEntry g_engine = {nullptr, nullptr, 77, 1, ShowingEngine, PROC_KIND_ENGINE};
ModuleEntry* TSL_API OnlyTheEngine(int module, int item) { return module == 77 && item == 1 ? &g_engine : nullptr; }

// The application calls help with the numbers its own header gives, read
// again whenever the help is shown: "View output" of a context string or
// of a text-only popup passes that number, not the topic's id.
TEST_F(ContextHeader, ViewOutputShowsTheNumberTheApplicationsHeaderGives) {
  const std::string header = folder_.file("application.h");
  ASSERT_NO_FATAL_FAILURE(ReadApplicationHeader("#define IDH_START 1001\r\n#define IDH_POPUP 0x3EA\r\n"));
  RecordNode* popupString = Project()->headerFiles->child->child;  // sorted: IDH_POPUP, IDH_START
  RecordNode* startString = popupString->next;
  RecordNode* popup = Project()->textOnly->child;
  ASSERT_NO_FATAL_FAILURE(BuiltByTheEngine());
  const auto modules = kit::g_table.GetModulePntr;
  kit::g_table.GetModulePntr = OnlyTheEngine;
  g_shown.clear();
  for (RecordNode* record : {startString, popupString, popup})
    EXPECT_EQ(kit::TestContextString(Kit(), nullptr, nullptr, record, Kit().project, project_.c_str(), false), 0);
  // The program's header changed since it was read.
  ASSERT_TRUE(tsltest::WriteFileBytes(header, "#define IDH_START 2001\r\n#define IDH_POPUP 2002\r\n"));
  EXPECT_EQ(kit::TestContextString(Kit(), nullptr, nullptr, startString, Kit().project, project_.c_str(), false), 0);
  kit::g_table.GetModulePntr = modules;
  EXPECT_EQ(g_shown, (std::vector<std::string>{"topic 1001", "popup 1002", "popup 1002", "topic 2001"}));
}

std::vector<std::string> g_boxes;
int CALLBACK RecordBox(HWND, const char* text, const char*, UINT) {
  g_boxes.push_back(text ? text : "");
  return IDOK;
}

// "View output" of a popup, an index term or a context string the engine
// cannot show, or that has nothing to show, tells the author why; a
// project never built has no output to show.
TEST_F(ContextHeader, ViewOutputSaysWhyNothingCanBeShown) {
  ASSERT_NO_FATAL_FAILURE(ReadApplicationHeader("#define IDH_START 1001\r\n#define IDH_POPUP 1002\r\n"));
  RecordNode* popupString = Project()->headerFiles->child->child;  // sorted: IDH_POPUP, IDH_START
  RecordNode* startString = popupString->next;
  RecordNode* topic = Project()->inToc->child;
  RecordNode* popup = Project()->textOnly->child;
  // A second popup that no context string names.
  kit::CommandInputScope input(Kit(), "Lonely popup");
  RecordNode* lonely = kit::CreateRecord(REC_ZEP_TOPICTEXT, 1, reinterpret_cast<LPARAM>(Project()->textOnly));
  ASSERT_NE(lonely, nullptr);
  // Two index terms: one a topic lists, one no topic lists.
  RecordNode* used = kit::CreateRecord(REC_ZEP_INDEX, 0, reinterpret_cast<LPARAM>(Project()->standardIndexes));
  RecordNode* unused = kit::CreateRecord(REC_ZEP_INDEX, 0, reinterpret_cast<LPARAM>(Project()->standardIndexes));
  ASSERT_NE(used, nullptr);
  ASSERT_NE(unused, nullptr);
  lstrcpyA(RecordData<ZepIndexData>(used)->index, "installing");
  lstrcpyA(RecordData<ZepIndexData>(unused)->index, "unused");
  RecordNode* topicTerms = kit::g_table.FindProperty(topic, REC_ZEP_TOPICINDEX);
  ASSERT_NE(topicTerms, nullptr);
  RecordNode* entry = kit::CreateRecord(REC_ZEP_TOPICINDEX, 0, reinterpret_cast<LPARAM>(topicTerms));
  ASSERT_NE(entry, nullptr);
  RecordData<ZepTopicIndexData>(entry)->index = used;

  ASSERT_NO_FATAL_FAILURE(BuiltByTheEngine());
  const auto modules = kit::g_table.GetModulePntr;
  kit::g_table.GetModulePntr = OnlyTheEngine;
  const MessageBoxHook previousBox = SetMessageBoxHook(RecordBox);

  const std::string noOutput = "There is no output file for this configuration\r\nPlease build the system first.";
  const struct {
    const char* name;
    RecordNode* record;
    LRESULT canShow;
    bool built;
    bool untitled;
    int result;
    std::vector<std::string> shown;
    std::vector<std::string> boxes;
  } cases[] = {
      {"an index term a topic lists", used, 1, true, false, 0, {"index installing"}, {}},
      {"an index term no topic lists", unused, 1, true, false, 1, {}, {"There are no topics assigned to this index"}},
      {"an engine without index pages", used, 0, true, false, 1, {"index installing"}, {"The \"Test engine\" system does not support the ability to directly display a page using an index"}},
      {"a popup no context string names", lonely, 1, true, false, 1, {}, {"There is no context string assigned to this text only popup topic"}},
      {"an engine without field help, popup", popup, 0, true, false, 1, {"popup 1002"}, {"The \"Test engine\" system does not support field level help"}},
      {"an engine without field help, popup's string", popupString, 0, true, false, 1, {"popup 1002"}, {"The \"Test engine\" system does not support field level help"}},
      {"an engine without numbered pages", startString, 0, true, false, 1, {"topic 1001"}, {"The \"Test engine\" system does not support the ability to directly display a page using a context "
                                                                                            "number"}},
      {"never built", startString, 1, false, false, 1, {}, {noOutput}},
      {"untitled", used, 1, true, true, 1, {}, {noOutput}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_shown.clear();
    g_boxes.clear();
    g_canShow = c.canShow;
    if (c.built) {
      ASSERT_TRUE(tsltest::WriteFileBytes(g_outputFile, "compiled"));
    } else {
      DeleteFileA(g_outputFile.c_str());
    }
    EXPECT_EQ(kit::TestContextString(Kit(), nullptr, nullptr, c.record, Kit().project, project_.c_str(), c.untitled), c.result);
    EXPECT_EQ(g_shown, c.shown);
    EXPECT_EQ(g_boxes, c.boxes);
  }
  g_canShow = 1;
  SetMessageBoxHook(previousBox);
  kit::g_table.GetModulePntr = modules;
}

}  // namespace
