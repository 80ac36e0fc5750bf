// The standard browser engine's answers to module messages: names and
// order, the start page, where links open, the per-document step, and its
// frames layout saved in and read back from a project file.
#include <gtest/gtest.h>

#include <string>

#include "engine_context_double.h"
#include "host/engine/frameset_layout.h"
#include "common/win/handles.h"
#include "interfaces/record_flags.h"

namespace {

using enginetest::BuildDouble;

// Drives the engine's module proc through messages, as the host does, and compares replies, filled
// buffers and changed records with fixed expectations. Each test gets a fresh BuildDouble, whose
// global properties and BuildContext are the state shared between test and engine: a test writes
// settings there, sends a message and reads the outcome back from the same records. Layout tests
// first ask the engine for a frameset tree and must hang it on the global properties before they
// send build messages. The last test also links in a proc of its own, to watch what the engine
// passes on to frames.
class EngineProc : public ::testing::Test {
 protected:
  // A failed bind leaves the global properties and the context null. The fatal check here keeps
  // the test body from running, so the bodies use both pointers without testing them.
  void SetUp() override { ASSERT_TRUE(build_.ok()); }
  GlobalPropertiesData* Global() { return RecordData<GlobalPropertiesData>(build_.global()); }
  // The buffer starts as "?", so a proc that leaves it untouched shows up in the comparison
  // instead of passing for an empty path.
  std::string StartPage(const char* projectPath) {
    char path[MAX_PATH] = "?";
    build_.Engine(EXTM_GETOUTPUTFILE, reinterpret_cast<WPARAM>(projectPath),
                  reinterpret_cast<LPARAM>(path));
    return path;
  }
  BuildContext* Context() { return build_.context(); }

  BuildDouble build_;
};

TEST_F(EngineProc, NamesOrderAndFixedAnswers) {
  char name[64] = "";
  // The name comes back through the buffer in p2, with p1 as its size; the return value is 0 on
  // success, not a length.
  EXPECT_EQ(build_.Engine(EXTM_GETNAME, sizeof(name), reinterpret_cast<LPARAM>(name)), 0);
  EXPECT_STREQ(name, "Standard Internet Browser");
  EXPECT_EQ(build_.Engine(EXTM_GETORDER, 0, 0), 100);
  EXPECT_EQ(build_.Engine(EXTM_CANPREVIEW, 0, 0), 1);
  EXPECT_EQ(build_.Engine(EXTM_GETTARGETTYPE, 0, 0), REC_FRAMETARGET);
  char page[128] = "";
  // p1 selects which piece of page information is wanted: 1 fills the buffer and returns 0, while
  // 4 answers with a number in the return value.
  EXPECT_EQ(build_.Engine(EXTM_GETPAGEINFO, 1, reinterpret_cast<LPARAM>(page)), 0);
  EXPECT_STREQ(page, "Compile for &standard Internet browser");
  EXPECT_EQ(build_.Engine(EXTM_GETPAGEINFO, 4, reinterpret_cast<LPARAM>(page)), 20107);

  struct Proc {
    int id;
    const char* name;
    int order;
  } procs[] = {{2, "<<content>>", 400}, {3, "External HTML page", 410}};
  // These procs belong to module 1 as well, beside the engine's own id 7. Should one not be
  // registered, Send returns -12345 and the first check fails without a call through a null entry.
  for (const Proc& proc : procs) {
    EXPECT_EQ(build_.Send(1, proc.id, 0, EXTM_GETNAME, sizeof(name), reinterpret_cast<LPARAM>(name)), 0);
    EXPECT_STREQ(name, proc.name);
    EXPECT_EQ(build_.Send(1, proc.id, 0, EXTM_GETORDER, 0, 0), proc.order);
  }
}

// The page is folder, name and extension put together, each with its own fallback. A missing
// backslash or dot is added and a present one is not doubled: "D:\Site\" with no name and ".asp"
// gives "D:\Site\default.asp". With all three empty, the result is "Output files\default.htm"
// beside the project file.
TEST_F(EngineProc, TheStartPageFollowsTheOutputSettings) {
  struct Case {
    const char* src;
    const char* name;
    const char* ext;
    const char* project;
    const char* expected;
  } cases[] = {
      {"D:\\Site", "index", "html", "E:\\work\\manual.tsl", "D:\\Site\\index.html"},
      {"D:\\Site\\", "", ".asp", "E:\\work\\manual.tsl", "D:\\Site\\default.asp"},
      {"", "", "", "E:\\work\\manual.tsl", "E:\\work\\Output files\\default.htm"},
  };
  // The last case leaves folder, name and extension empty, and the check after the loop relies on
  // that. A case added after it must leave them empty too.
  for (const Case& c : cases) {
    lstrcpyA(Global()->src, c.src);
    lstrcpyA(Global()->name, c.name);
    lstrcpyA(Global()->ext, c.ext);
    EXPECT_EQ(StartPage(c.project), c.expected) << c.src << c.name << c.ext;
  }
  // Without project path and output folder: the user's documents.
  tsl::RegKey key;
  // The create call opens the key if it exists and makes it otherwise, so this assertion does not
  // depend on the user profile having the key already.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER,
                            "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                            0, nullptr, 0, KEY_READ, nullptr, key.out(), nullptr),
            ERROR_SUCCESS);
  char documents[MAX_PATH] = "";
  DWORD size = sizeof(documents);
  const bool known =
      RegQueryValueExA(key.get(), "Personal", nullptr, nullptr, reinterpret_cast<BYTE*>(documents), &size) ==
      ERROR_SUCCESS;
  EXPECT_EQ(StartPage(""), std::string(known ? documents : "c:") + "\\untitled\\default.htm");
}

// A link keeps its target attribute under three conditions: the target has a settings record of
// this engine, that record is marked included, and the name is not that of the content frame. The
// name comparison ignores case but is otherwise exact, so "topics" is dropped for a frame called
// "Topics" while "_Topics" stays.
TEST_F(EngineProc, LinksKeepTheirTargetOnlyWhenIncludedAndNotTheContentFrame) {
  // The two null pointers are outputs. Creating the settings sets them to the content frame and
  // the other frame inside the returned tree, so they may be used only after that call and while
  // the tree lives.
  LayoutRequest request{1, 3, 0, 25, nullptr, nullptr};
  Global()->engineSettings = reinterpret_cast<RecordNode*>(
      build_.Engine(EXTM_CREATESETTINGS, 0, reinterpret_cast<LPARAM>(&request)));
  lstrcpyA(RecordData<FrameData>(request.contentFrame)->name, "Topics");
  RecordNode* targets = build_.host().table.FindInLinkedList(build_.global()->child, FindRecordType,
                                                             0, REC_TARGETS);
  ASSERT_NE(targets, nullptr);

  struct Case {
    const char* target;
    int frameTarget;  // -1 none, else its attr
    bool kept;
  } cases[] = {
      {"_blank", 1, true},
      {"_blank", 0, false},
      {"_blank", -1, false},
      {"topics", 1, false},
      {"toc", 1, true},
      {"_Topics", 1, true},
  };
  for (const Case& c : cases) {
    // A new target gets the engine's settings, included by default.
    RecordNode* target = build_.Create(REC_TARGET, 0, targets);
    ASSERT_NE(target, nullptr);
    lstrcpyA(RecordData<TargetData>(target)->name, c.target);
    // The engine's settings are expected as the target's first child; item 7 is the engine's own
    // proc id in module 1.
    RecordNode* engineTarget = target->child;
    ASSERT_NE(engineTarget, nullptr);
    ASSERT_EQ(engineTarget->type, REC_FRAMETARGET);
    EXPECT_EQ(RecordData<FrameTargetData>(engineTarget)->item, 7);
    EXPECT_EQ(RecordData<FrameTargetData>(engineTarget)->attr, uint32_t{FRAMETARGET_INCLUDED});
    if (c.frameTarget >= 0) {
      RecordData<FrameTargetData>(engineTarget)->attr = c.frameTarget;
    } else {
      // For -1 the record is removed altogether, which is a different case from a record whose
      // included bit is 0, though both must drop the attribute.
      build_.host().table.DeleteFromLinkedList(&target->child, engineTarget, engineTarget, 0);
    }
    RecordNode* link = NewTagRecord("a");
    AddTagAttribute(link, "href", "x.htm");
    AddTagAttribute(link, "target", c.target);
    // This has to come before the target message, because it puts the content frame's name into
    // the writer state that the test then checks.
    build_.Engine(EXTM_WRITETOPICS, 0, reinterpret_cast<LPARAM>(Context()));  // names the frame
    EXPECT_STREQ(Context()->writer.targetFrame, "Topics");
    build_.Engine(EXTM_WRITETARGETATTR, reinterpret_cast<WPARAM>(link),
                  reinterpret_cast<LPARAM>(Context()), reinterpret_cast<LPARAM>(target));
    // With a null buffer of size 0 the call only reports whether the attribute is there, 1 or 0.
    EXPECT_EQ(GetTagAttribute(link, "target", nullptr, 0), c.kept ? 1 : 0)
        << c.target << " " << c.frameTarget;
    // The tag was made on its own and hangs in no list, so each round frees it here.
    DeleteAllFromLinkedList(&link);
  }
}

TEST_F(EngineProc, TheTargetFrameIsTopWithoutAContentFrame) {
  LayoutRequest request{1, 3, 0, 25, nullptr, nullptr};
  Global()->engineSettings = reinterpret_cast<RecordNode*>(
      build_.Engine(EXTM_CREATESETTINGS, 0, reinterpret_cast<LPARAM>(&request)));
  // Item 3 is the external page proc, which the other frame shows already. Now neither frame shows
  // the content, and the engine falls back to "_top".
  RecordData<FrameData>(request.contentFrame)->item = 3;
  build_.Engine(EXTM_WRITETOPICS, 0, reinterpret_cast<LPARAM>(Context()));
  EXPECT_STREQ(Context()->writer.targetFrame, "_top");
}

// Pass 1 logs "Parsing" and pass 2 "Tessifying", with the file name but not its folder. Success
// returns 1, and an unreadable document returns 0 with an error line.
TEST_F(EngineProc, ADocumentIsAnnouncedPerPassAndAMissingOneIsAnError) {
  const std::string document = build_.folder() + "\\Chapter 1.htm";
  tsltest::WriteFileBytes(document, "<html><body><h1>One</h1></body></html>");
  RecordNode* item = build_.Create(REC_TOC_ITEM, 1, build_.Create(REC_TABLE_OF_CONTENTS, 0, nullptr));
  ASSERT_NE(item, nullptr);
  lstrcpyA(RecordData<TocItemData>(item)->src, document.c_str());
  Context()->currentTocItem = item;

  Context()->pass = 1;
  EXPECT_EQ(build_.Engine(EXTM_WRITETOPICS, 0, reinterpret_cast<LPARAM>(Context())), 1);
  Context()->pass = 2;
  EXPECT_EQ(build_.Engine(EXTM_WRITETOPICS, 0, reinterpret_cast<LPARAM>(Context())), 1);
  const std::vector<std::string> lines = {"Parsing \"Chapter 1.htm\" ...",
                                          "Tessifying \"Chapter 1.htm\" ..."};
  // The whole log is compared, so any additional line, even one logged before the first pass,
  // fails the test.
  EXPECT_EQ(build_.host().log, lines);
  FILETIME written{};
  {
    const tsl::FileHandle file(
        CreateFileA(document.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    GetFileTime(file.get(), nullptr, nullptr, &written);
  }
  // The engine must have stored the document's last write time, unchanged, in the context.
  EXPECT_EQ(CompareFileTime(&written, &Context()->sourceTime), 0);

  lstrcpyA(RecordData<TocItemData>(item)->src, (build_.folder() + "\\gone.htm").c_str());
  EXPECT_EQ(build_.Engine(EXTM_WRITETOPICS, 0, reinterpret_cast<LPARAM>(Context())), 0);
  EXPECT_EQ(build_.host().Lines("ERROR"),
            std::vector<std::string>{"ERROR: Can't open \"" + build_.folder() + "\\gone.htm\""});
  // After an error no document is read any more.
  lstrcpyA(RecordData<TocItemData>(item)->src, document.c_str());
  // The path is valid again, so the 0 can only come from the earlier error, which stays in force
  // for the rest of the build.
  EXPECT_EQ(build_.Engine(EXTM_WRITETOPICS, 0, reinterpret_cast<LPARAM>(Context())), 0);
}

TEST_F(EngineProc, AnotherProjectsTopicIsLinkedRelativeToTheOutput) {
  RecordNode* topic = build_.AddTopic("Elsewhere", "", 1);
  lstrcpyA(RecordData<TopicRecord>(topic)->file, (build_.folder() + "\\other\\page.htm").c_str());
  // The path is rewritten inside the topic record. Output goes to the "out" folder, so
  // "other\page.htm" beside it is reached by one step up, with forward slashes for use as a link.
  build_.Engine(EXTM_RESOLVEEXTERNALTOPIC, 0, reinterpret_cast<LPARAM>(Context()),
                reinterpret_cast<LPARAM>(topic));
  EXPECT_STREQ(RecordData<TopicRecord>(topic)->file, "../other/page.htm");
}

TEST_F(EngineProc, TheLayoutIsSavedWithTheProjectAndReadBack) {
  // With 1 as third value the content frame comes first and takes the 30 percent; the other frame
  // gets the remaining 70, as the saved text shows.
  LayoutRequest request{1, 3, 1, 30, nullptr, nullptr};
  RecordNode* root = reinterpret_cast<RecordNode*>(
      build_.Engine(EXTM_CREATESETTINGS, 0, reinterpret_cast<LPARAM>(&request)));
  Global()->engineSettings = root;
  RecordNode* file = build_.host().table.FindProperty(request.otherFrame, REC_FRAME_FILE);
  ASSERT_NE(file, nullptr);
  lstrcpyA(RecordData<FrameFileData>(file)->src, "C:\\pages\\banner");
  // A fixed width does not replace the percentage: both are expected in the saved frame, width 120
  // next to percent 70.
  RecordData<FrameData>(request.otherFrame)->attr = FRAME_FIXED_WIDTH;
  RecordData<FrameData>(request.otherFrame)->width = 120;
  root->image = FRAMESET_ABOVE_BELOW;

  const std::string project = build_.folder() + "\\layout.tsl";
  ASSERT_EQ(build_.host().WriteProject(project), 1);
  const std::string text = tsltest::ReadFileBytes(project);
  EXPECT_NE(text.find("<frameset name=\"main_toc\" percent=\"100\" type=\"44\">"), std::string::npos)
      << text;
  EXPECT_NE(text.find("<frame name=\"toc\" module=\"1\" item=\"3\" attr=\"#00000001\" width=\"120\" "
                      "percent=\"70\" />"),
            std::string::npos);
  EXPECT_NE(text.find("<frame-border attr=\"#00010000\" horz=\"1\" vert=\"1\" />"), std::string::npos);
  // A page named without extension is an HTML page.
  EXPECT_NE(text.find("<frame-file src=\"C:\\pages\\banner.htm\" />"), std::string::npos);

  ASSERT_EQ(build_.host().ReadProject(project), 1);
  // The record is looked up afresh in the host's list, so that the checks below see the tree built
  // by reading and not the pointers kept from before saving.
  RecordNode* global = build_.host().table.FindInLinkedList(build_.host().table.GlobalSettingsList,
                                                            FindRecordType, 0, REC_GLOBAL_PROPERTIES);
  ASSERT_NE(global, nullptr);
  RecordNode* read = RecordData<GlobalPropertiesData>(global)->engineSettings;
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->type, REC_FRAMESET);
  EXPECT_EQ(read->image, FRAMESET_ABOVE_BELOW);
  // Only these two flags are compared; others may differ. The root comes back fixed, whereas the
  // frame below it must not.
  EXPECT_EQ(read->flags & (RECORD_FIXED | RECORD_CONTAINER), RECORD_FIXED | RECORD_CONTAINER);
  ASSERT_NE(read->child, nullptr);
  ASSERT_NE(read->child->next, nullptr);
  EXPECT_EQ(read->child->flags & RECORD_FIXED, 0u);
  EXPECT_STREQ(RecordData<FrameData>(read->child)->name, "main");
  EXPECT_EQ(RecordData<FrameData>(read->child)->percent, 30);
  RecordNode* toc = read->child->next;
  EXPECT_EQ(RecordData<FrameData>(toc)->width, 120);
  RecordNode* readFile = build_.host().table.FindProperty(toc, REC_FRAME_FILE);
  ASSERT_NE(readFile, nullptr);
  EXPECT_STREQ(RecordData<FrameFileData>(readFile)->src, "C:\\pages\\banner.htm");
  RecordNode* border = build_.host().table.FindProperty(toc, REC_FRAME_BORDER);
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(RecordData<FrameBorderData>(border)->attr, uint32_t{BORDER_RESIZABLE});
  EXPECT_EQ(RecordData<FrameBorderData>(border)->horz, 1);
}

// A frame-content proc of another module that records what the engine
// passes on to it.
std::vector<std::string> g_frameMessages;

// Answers as a frame's contents proc. The context has to be null or a record, since its type is
// read before the message is looked at. Name and contents queries are left out of the recording,
// so lookups by the engine do not disturb the expected list; whatever else arrives is noted with
// its number and frame name.
LRESULT TSL_API RecordingFrameProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2) {
  auto* frame = reinterpret_cast<RecordNode*>(context);
  const std::string name = frame && frame->type == REC_FRAME ? RecordData<FrameData>(frame)->name : "";
  switch (message) {
    case EXTM_GETNAME:
      lstrcpynA(reinterpret_cast<char*>(p2), "Recording contents", static_cast<int>(p1));
      return 0;
    case EXTM_ISTOC:
      return name == "nav" ? 1 : 0;
    case EXTM_SUPPORTSMASTERSLAVE:
      g_frameMessages.push_back(std::to_string(message) + " " + name + " p1=" + std::to_string(p1));
      // Only "side", the later frame, says yes, so a total answer of 1 proves that the engine went
      // on after the 0 from "nav".
      return name == "side" ? 1 : 0;
    default:
      g_frameMessages.push_back(std::to_string(message) + " " + name);
      return 0;
  }
}

TEST_F(EngineProc, BuildMessagesReachEveryFrameInLayoutOrder) {
  ModuleEntry other{};
  other.moduleNumber = 77;
  other.procId = 1;
  other.proc = RecordingFrameProc;
  // The entry lives on this test's stack and is put at the head of the host's module list, so it
  // must be unlinked before the test returns. The checks in between are all EXPECTs; a failing
  // ASSERT would leave early with the entry still linked.
  other.next = build_.host().table.ModuleList;
  build_.host().table.ModuleList = &other;

  // nav | [ main / side ], the nav and side frames shown by module 77.
  LayoutRequest request{77, 1, 0, 20, nullptr, nullptr};
  RecordNode* root = reinterpret_cast<RecordNode*>(
      build_.Engine(EXTM_CREATESETTINGS, 0, reinterpret_cast<LPARAM>(&request)));
  lstrcpyA(RecordData<FrameData>(request.otherFrame)->name, "nav");
  // The second layout brings a content frame of its own, so the first one's is unlinked below and
  // this whole frameset takes its place under the root.
  LayoutRequest lower{77, 1, 1, 60, nullptr, nullptr};
  RecordNode* inner = reinterpret_cast<RecordNode*>(
      build_.Engine(EXTM_CREATESETTINGS, 0, reinterpret_cast<LPARAM>(&lower)));
  lstrcpyA(RecordData<FrameData>(lower.otherFrame)->name, "side");
  inner->image = FRAMESET_ABOVE_BELOW;
  inner->flags &= ~RECORD_FIXED;
  RecordNode* oldMain = request.contentFrame;
  build_.host().table.UnlinkFromLinkedList(&root->child, oldMain, oldMain, 0);
  build_.host().table.AppendToLinkedList(&root->child, root, inner, nullptr);
  Global()->engineSettings = root;
  // The vector is global and may already hold messages sent while the settings were created; only
  // the build messages are to be counted.
  g_frameMessages.clear();

  for (UINT message : {EXTM_PREPARE, EXTM_WRITEHEAD}) {
    EXPECT_EQ(build_.Engine(message, 5, reinterpret_cast<LPARAM>(Context())), 0);
  }
  EXPECT_EQ(build_.Engine(EXTM_SUPPORTSMASTERSLAVE, 5, reinterpret_cast<LPARAM>(Context())), 1);
  // Each entry begins with the message number. "main" is absent because its frame belongs to
  // another module. The master/slave query reaches the frames with p1 as 0 although the engine was
  // called with 5.
  const std::vector<std::string> expected = {"31 nav", "31 side", "33 nav", "33 side",
                                             "51 nav p1=0", "51 side p1=0"};
  EXPECT_EQ(g_frameMessages, expected);

  // The host asks which contents system a layout shows.
  char name[80] = "";
  // The engine asks the frames in turn and returns the name of the proc that says yes, here for
  // "nav". Once that frame is renamed no proc claims to be a contents system, and the name stays
  // empty.
  build_.Engine(EXTM_ISTOC, reinterpret_cast<WPARAM>(root), reinterpret_cast<LPARAM>(name));
  EXPECT_STREQ(name, "Recording contents");
  lstrcpyA(RecordData<FrameData>(request.otherFrame)->name, "not a toc");
  name[0] = 0;
  build_.Engine(EXTM_ISTOC, reinterpret_cast<WPARAM>(root), reinterpret_cast<LPARAM>(name));
  EXPECT_STREQ(name, "");

  // Takes the local entry out again before the fixture's host is torn down; otherwise the list
  // would point into a dead stack frame.
  build_.host().table.ModuleList = other.next;
}

}  // namespace
