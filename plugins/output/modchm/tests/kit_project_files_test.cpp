// The compiler's input files of kit builds, written from a build made by
// hand with a kit project: text-only topics become text popups under
// their context strings (and their generated symbols), a slave shows its
// master's contents and names its compiled file among the merge files, a
// master merges its slaves' contents, and merged contents drop a binary
// contents request with a warning.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/files/file_checks.h"
#include "common/files/utf8_files.h"
#include "common/paths/url_path.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/tests/support/held_file.h"
#include "common/tests/support/listing_stops_short.h"
#include "common/tests/support/names_made.h"
#include "host/tests/engine_context_double.h"
#include "plugins/output/modchm/help_files.h"
#include "plugins/output/modchm/hh_records.h"
#include "plugins/output/modchm/kit_system.h"
#include "plugins/output/modchm/modchm.h"
#include "plugins/output/modchm/project_files.h"
#include "plugins/output/modchm/tests/test_records.h"
#include "interfaces/record_flags.h"

namespace {

using namespace modchm;
using modchmtest::NewRecord;

class KitProjectFiles : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build_.ok());
    SetTable(&host().table);
    RegisterEngineRecords();
    settings_ = CreateDefaultSettings();
    ASSERT_NE(settings_, nullptr);
    RecordData<GlobalPropertiesData>(build_.global())->engineSettings = settings_;
    project_ = NewRecord(host(), REC_ZEP_PROJECT, sizeof(ZepProjectData), nullptr, &kit_);
    build_.context()->kitProject = project_;
    build_.AddTopic("First", "first.htm", 1);
  }
  void TearDown() override {
    if (build_.context()->bookmarks) host().table.DeleteAllFromLinkedList(&build_.context()->bookmarks);
    build_.context()->kitProject = nullptr;
    host().table.DeleteAllFromLinkedList(&kit_);
    RecordData<GlobalPropertiesData>(build_.global())->engineSettings = nullptr;
    host().table.DeleteAllFromLinkedList(&settings_);
    SetTable(nullptr);
  }
  hosttest::HostBinding& host() { return build_.host(); }
  ZepProjectData* kit() { return RecordData<ZepProjectData>(project_); }
  RecordNode* Child(int type, size_t size) {
    return NewRecord(host(), type, size, project_, &project_->child);
  }
  RecordNode* TextTopic(RecordNode* folder, const char* title, const char* text, int id) {
    RecordNode* topic =
        NewRecord(host(), REC_ZEP_TOPICTEXT, sizeof(ZepTopicTextData), folder, &folder->child);
    auto* data = RecordData<ZepTopicTextData>(topic);
    lstrcpyA(data->title, title);
    lstrcpyA(data->text, text);
    data->id = id;
    return topic;
  }
  // A context string assigned to a topic, and the bookmark the build makes
  // of a text-only popup's string when the application's header numbers
  // its name (none when it does not).
  void ContextString(RecordNode* file, const char* name, int32_t number, RecordNode* topic) {
    RecordNode* record =
        NewRecord(host(), REC_ZEP_CONTEXTSTRING, sizeof(ZepContextStringData), file, &file->child);
    lstrcpyA(RecordData<ZepContextStringData>(record)->name, name);
    RecordData<ZepContextStringData>(record)->topic = topic;
    if (!number || topic->type != REC_ZEP_TOPICTEXT) return;
    RecordNode* bookmark =
        NewRecord(host(), REC_BOOKMARK, sizeof(BookmarkRecord), nullptr, &build_.context()->bookmarks);
    lstrcpyA(RecordData<BookmarkRecord>(bookmark)->name, name);
    RecordData<BookmarkRecord>(bookmark)->contextNumber = number;
  }
  // A slave whose master project lies in the folder above its output.
  void SlaveBesideItsMaster() {
    const std::string master = build_.folder() + "\\master.zep";
    ASSERT_TRUE(tsltest::WriteFileBytes(master, "<zep-file />"));
    MasterSlave(master, {});
  }
  // The master/slave record: the master's path (empty for a master) and
  // the slaves it lists.
  void MasterSlave(const std::string& master, std::initializer_list<const char*> slaves) {
    RecordNode* record = Child(REC_ZEP_MASTERSLAVE, sizeof(ZepMasterSlaveData));
    lstrcpyA(RecordData<ZepMasterSlaveData>(record)->href, master.c_str());
    for (const char* slave : slaves) {
      RecordNode* file =
          NewRecord(host(), REC_ZEP_SLAVEFILE, sizeof(ZepSlaveFileData), record, &record->child);
      lstrcpyA(RecordData<ZepSlaveFileData>(file)->href, slave);
    }
    kit()->masterSlave = record;
  }
  void AskForBinaryContents() {
    HhSettings s = FindHhSettings(settings_);
    ASSERT_NE(s.tabsMutable, nullptr);
    s.tabsMutable->attrib |= HHTABS_BINARY_TOC;
  }

  enginetest::BuildDouble build_;
  RecordNode* settings_ = nullptr;
  RecordNode* kit_ = nullptr;
  RecordNode* project_ = nullptr;
};

TEST_F(KitProjectFiles, TextOnlyTopicsBecomeTextPopups) {
  RecordNode* textOnly = Child(REC_ZEP_TEXTONLY, 0);
  kit()->textOnly = textOnly;
  RecordNode* save = TextTopic(textOnly, "Save", "Saves the file.\r\n", 5);
  RecordNode* gone = TextTopic(textOnly, "Gone", "No longer called.", 7);
  RecordNode* blank = TextTopic(textOnly, "Blank", "\r\n\r\n", 6);
  RecordNode* inToc = Child(REC_ZEP_INCONTENTS, 0);
  RecordNode* page = NewRecord(host(), REC_ZEP_TOPIC, sizeof(ZepTopicData), inToc, &inToc->child);
  // A header-files record with a syntax and a file name: the symbols of
  // every text topic are generated too.
  RecordNode* headers = Child(REC_ZEP_HEADERFILES, sizeof(ZepHeaderFilesData));
  RecordData<ZepHeaderFilesData>(headers)->attrib = HeaderFilesSyntaxBits(HEADERFILES_SYNTAX_C);
  lstrcpyA(RecordData<ZepHeaderFilesData>(headers)->inc, "help.h");
  kit()->headerFiles = headers;
  RecordNode* file =
      NewRecord(host(), REC_ZEP_HEADERFILE, sizeof(ZepHeaderFileData), headers, &headers->child);
  ContextString(file, "IDH_SAVE", 1001, save);
  ContextString(file, "IDH_BLANK", 1002, blank);
  ContextString(file, "IDH_PAGE", 1003, page);
  // The application's header no longer names it: nothing can call it.
  ContextString(file, "IDH_GONE", 0, gone);

  ASSERT_EQ(WriteTextPopups(build_.context()), 1);
  EXPECT_EQ(build_.Read("textpopups.txt"),
            ".topic IDH_SAVE\r\nSaves the file.\r\n.topic IDH_ZEP00000005\r\nSaves the file.\r\n"
            ".topic IDH_ZEP00000007\r\nNo longer called.");
  EXPECT_EQ(build_.Read("textpopups.h"),
            "#define IDH_SAVE 1001\r\n#define IDH_ZEP00000005 5\r\n#define IDH_ZEP00000007 7\r\n");
  const auto info = host().Lines("INFO: ");
  ASSERT_EQ(info.size(), 1u);
  EXPECT_NE(info[0].find("\"Blank\""), std::string::npos) << info[0];
  EXPECT_TRUE(host().Lines("ERROR: ").empty());
  // Both are files of the build, removed with its other output.
  EXPECT_EQ(build_.outputFiles, (std::vector<std::string>{"textpopups.txt", "textpopups.h"}));

  ASSERT_EQ(WriteHhpProject(build_.context()), 1);
  const std::string project = build_.Read("manual.hhp");
  EXPECT_NE(project.find("\r\n[TEXT POPUPS]\r\ntextpopups.txt\r\ntextpopups.h\r\n"), std::string::npos)
      << project;
  // Both files go into the compiled file.
  EXPECT_NE(project.find("\r\ntextpopups.txt\r\ntextpopups.h\r\n\r\n[ALIAS]"), std::string::npos)
      << project;
}

TEST_F(KitProjectFiles, ASlaveShowsItsMastersContentsAndListsItsFile) {
  const std::string master = build_.output() + "master.zep";
  tsltest::WriteFileBytes(master, "<zep-file />");
  MasterSlave(master, {});
  AskForBinaryContents();
  ASSERT_EQ(WriteHhpProject(build_.context()), 1);
  const std::string project = build_.Read("manual.hhp");
  EXPECT_NE(project.find("\r\nmain=\"First\",\"./master.chm::/master.hhc\","), std::string::npos)
      << project;
  EXPECT_NE(project.find("\r\n[MERGE FILES]\r\nmaster.chm\r\n\r\n"), std::string::npos) << project;
  EXPECT_EQ(project.find("Binary TOC"), std::string::npos) << project;
  const auto warnings = host().Lines("WARNING: ");
  ASSERT_FALSE(warnings.empty());
  EXPECT_NE(warnings[0].find("Binary TOC not supported on Master/Slave systems"), std::string::npos)
      << warnings[0];
}

// A slave's compiled file and its "Execute" files go beside the master's
// help. One that cannot be copied there (a folder of its name is in the
// way) stays in the output, and the build fails with the file and the
// system's reason.
TEST_F(KitProjectFiles, ASlavesFileThatCannotGoBesideItsMastersFailsTheBuild) {
  SlaveBesideItsMaster();
  const std::string beside = build_.folder() + "\\";
  const std::string compiled = build_.output() + "manual.chm";
  const std::string program = build_.output() + "Execute\\run.exe";
  const struct {
    const char* what;
    std::string blocked;  // a folder where the copy would go
    std::string stays;
  } cases[] = {
      {"the compiled file", beside + "manual.chm", compiled},
      {"a file of Execute", beside + "Execute\\run.exe", program},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(tsltest::WriteFileBytes(compiled, "compiled help"));
    ASSERT_EQ(CreatePath((build_.output() + "Execute").c_str()), 1);
    ASSERT_TRUE(tsltest::WriteFileBytes(program, "a program"));
    ASSERT_EQ(CreatePath(c.blocked.c_str()), 1);
    // What the system answers a copy onto that folder.
    ASSERT_FALSE(CopyFileA(c.stays.c_str(), c.blocked.c_str(), FALSE));
    const std::string reason = tsl::SystemErrorText(GetLastError());
    const size_t before = host().Lines("ERROR: ").size();
    EXPECT_FALSE(MoveSlaveOutput(build_.context(), compiled));
    const auto errors = host().Lines("ERROR: ");
    ASSERT_EQ(errors.size(), before + 1);
    EXPECT_NE(errors.back().find("\"" + c.blocked + "\""), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find(reason), std::string::npos) << errors.back();
    EXPECT_TRUE(tsl::IsExistingFile(c.stays));
    ASSERT_TRUE(RemoveDirectoryA(c.blocked.c_str()));
  }
  // Nothing in the way: both go, and nothing is reported.
  ASSERT_TRUE(tsltest::WriteFileBytes(compiled, "compiled help"));
  const size_t before = host().Lines("ERROR: ").size();
  EXPECT_TRUE(MoveSlaveOutput(build_.context(), compiled));
  EXPECT_EQ(host().Lines("ERROR: ").size(), before);
  EXPECT_EQ(tsltest::ReadFileBytes(beside + "manual.chm"), "compiled help");
  EXPECT_EQ(tsltest::ReadFileBytes(beside + "Execute\\run.exe"), "a program");
  EXPECT_FALSE(tsl::PathExists(compiled));
  EXPECT_FALSE(tsl::PathExists(program));
}

// A slave's "Execute" folder the system stops listing midway: what it
// holds beyond is not beside the master's help, so the build fails naming
// the folder and the reason, and those files stay in the output.
TEST_F(KitProjectFiles, AnExecuteFolderNotListedToItsEndFailsTheBuild) {
  SlaveBesideItsMaster();
  const std::string compiled = build_.output() + "manual.chm";
  const std::string execute = build_.output() + "Execute\\";
  ASSERT_TRUE(tsltest::WriteFileBytes(compiled, "compiled help"));
  ASSERT_EQ(CreatePath(execute.c_str()), 1);
  for (const char* name : {"a.exe", "unlisted.doc", "zeta.exe"})
    ASSERT_TRUE(tsltest::WriteFileBytes(execute + name, name));

  bool moved = true;
  {
    const tsltest::ListingStopsShort stops;
    moved = MoveSlaveOutput(build_.context(), compiled);
  }
  EXPECT_FALSE(moved);
  const auto errors = host().Lines("ERROR: ");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"" + execute + "\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(tsl::SystemErrorText(tsltest::kListingFault)), std::string::npos) << errors[0];
  EXPECT_EQ(tsltest::ReadFileBytes(execute + "zeta.exe"), "zeta.exe");
}

// The slave's compiled file is copied whole in the staging folder of the
// master's output and only then takes its name over the one an earlier
// build put there: a build stopped while it copies leaves the earlier one
// whole and no unfinished file beside the master's help. Copied beside it
// ("manual.$$$"), the unfinished copy stood there while it grew.
TEST_F(KitProjectFiles, NoUnfinishedCopyEverStandsBesideTheMastersHelp) {
  SlaveBesideItsMaster();
  const std::string beside = build_.folder();
  const std::string compiled = build_.output() + "manual.chm";
  ASSERT_TRUE(tsltest::WriteFileBytes(beside + "\\manual.chm", "the earlier build's help"));
  ASSERT_TRUE(tsltest::WriteFileBytes(compiled, "compiled help"));

  bool moved = false;
  const tsltest::NamesMade made =
      tsltest::NamesMadeDuring(beside, [&] { moved = MoveSlaveOutput(build_.context(), compiled); });
  EXPECT_TRUE(moved);
  EXPECT_EQ(host().Lines("ERROR: "), std::vector<std::string>{});
  EXPECT_EQ(tsltest::ReadFileBytes(beside + "\\manual.chm"), "compiled help");
  ASSERT_TRUE(made.watched);
  for (const std::string& name : made.names) EXPECT_EQ(name.find(".$$$"), std::string::npos) << name;
}

// The HTML Help compiler's input files, each with its writer.
struct CompilerInput {
  const char* name;
  int (*write)(BuildContext*);
};
const CompilerInput kCompilerInputs[] = {
    {"manual.hhp", [](BuildContext* context) { return WriteHhpProject(context); }},
    {"manual.hhc", [](BuildContext* context) { return WriteHhcContents(context, 0); }},
    {"manual.hhk", [](BuildContext* context) { return WriteHhkIndex(context); }},
};

// A compiler input file of an earlier build that cannot be replaced (it is
// marked read-only) stays as it was: the writer says which file and why,
// and leaves nothing of the new one.
TEST_F(KitProjectFiles, AnEarlierFileThatCannotBeReplacedStaysWhole) {
  HhSettings s = FindHhSettings(settings_);
  ASSERT_NE(s.tabsMutable, nullptr);
  s.tabsMutable->attrib |= HHTABS_INDEX;
  for (const CompilerInput& c : kCompilerInputs) {
    SCOPED_TRACE(c.name);
    const std::string path = build_.output() + c.name;
    ASSERT_TRUE(tsltest::WriteFileBytes(path, "an earlier build's"));
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    const size_t before = host().Lines("ERROR: ").size();
    EXPECT_EQ(c.write(build_.context()), 0);
    const auto errors = host().Lines("ERROR: ");
    ASSERT_EQ(errors.size(), before + 1);
    EXPECT_EQ(errors.back(),
              "ERROR: Can't create \"" + path + "\": " + std::string(tsl::kFileReadOnlyText));
    EXPECT_EQ(build_.Read(c.name), "an earlier build's");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL));
    // Once it may be replaced, the new file takes its place whole.
    EXPECT_EQ(c.write(build_.context()), 1);
    EXPECT_NE(build_.Read(c.name), "an earlier build's");
  }
}

// An earlier build's compiler input file that another program holds open
// is refused only when the new one would take its place: it stays as it
// was, and the writer names it with the system's reason.
TEST_F(KitProjectFiles, AnEarlierFileHeldOpenStaysWholeAndTheReasonIsSaid) {
  HhSettings s = FindHhSettings(settings_);
  ASSERT_NE(s.tabsMutable, nullptr);
  s.tabsMutable->attrib |= HHTABS_INDEX;
  for (const CompilerInput& c : kCompilerInputs) {
    SCOPED_TRACE(c.name);
    const std::string path = build_.output() + c.name;
    ASSERT_TRUE(tsltest::WriteFileBytes(path, "an earlier build's"));
    tsltest::HeldFile held(path);
    ASSERT_TRUE(held.held());
    const std::string reason = held.ReplaceRefusal();
    ASSERT_NE(reason, "");
    const size_t before = host().Lines("ERROR: ").size();
    EXPECT_EQ(c.write(build_.context()), 0);
    held.Release();
    const auto errors = host().Lines("ERROR: ");
    ASSERT_EQ(errors.size(), before + 1);
    EXPECT_EQ(errors.back(), "ERROR: Can't write to \"" + path + "\": " + reason);
    EXPECT_EQ(build_.Read(c.name), "an earlier build's");
  }
}

TEST_F(KitProjectFiles, AMasterMergesItsSlavesContents) {
  MasterSlave("", {"C:\\help\\reference.zep", "C:\\help\\tools.zep"});
  for (const char* slave :
       {"C:\\help\\reference.zep", "C:\\help\\tools.zep", "C:\\help\\manual.zep"}) {
    RecordNode* entry = NewRecord(host(), REC_OUTPUT_FILENAME, sizeof(OutputFileEntry), nullptr,
                                  &build_.context()->slaveProjects);
    lstrcpyA(RecordData<OutputFileEntry>(entry)->path, slave);
  }
  ASSERT_EQ(WriteHhcContents(build_.context(), 1), 1);
  const std::string contents = build_.Read("manual.hhc");
  EXPECT_NE(contents.find("<object type=\"text/sitemap\">\r\n"
                          "  <param name=\"Merge\" value=\"./reference.chm::/reference.hhc\">\r\n"
                          "</object>\r\n"
                          "<object type=\"text/sitemap\">\r\n"
                          "  <param name=\"Merge\" value=\"./tools.chm::/tools.hhc\">\r\n"
                          "</object>\r\n</body>"),
            std::string::npos)
      << contents;
  // For browser help the slaves' contents lie in their folders.
  ASSERT_EQ(WriteHhcContents(build_.context(), 0), 1);
  EXPECT_NE(build_.Read("manual.hhc").find("value=\"./tools/tools.hhc\""), std::string::npos);
  // The master lists its slaves' files, never its own.
  ASSERT_EQ(WriteHhpProject(build_.context()), 1);
  const std::string project = build_.Read("manual.hhp");
  EXPECT_NE(project.find("\r\n[MERGE FILES]\r\nreference.chm\r\ntools.chm\r\n\r\n"),
            std::string::npos)
      << project;
  host().table.DeleteAllFromLinkedList(&build_.context()->slaveProjects);
}

}  // namespace
