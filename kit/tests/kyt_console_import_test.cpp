// The import without Word, as a user runs it from a command prompt:
// `tslhost --import-kyt old.kyt new.zep` makes the new kit project beside
// its copies and pictures, the project holds the records and the build of
// `tslhost --build` reads it (its pages come from Word's document phase); a damaged file, an existing project or a missing
// folder is refused with its reason and leaves nothing behind, the refused
// file as it was.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "common/tests/support/console_run.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/test_support.h"
#include "kit/tests/kyt_sample_project.h"

namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

tsltest::ConsoleRun Host(const std::string& arguments) {
  return tsltest::RunConsoleProgram(tsltest::ConsoleHost() + " " + arguments, 180000);
}

class KytConsoleImport : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    for (const char* sub : {"old", "old\\docs", "new"}) CreateDirectoryA(folder_.file(sub).c_str(), nullptr);
  }
  std::string Kyt() const { return folder_.file("old\\project.kyt"); }
  std::string Zep() const { return folder_.file("new\\imported.zep"); }
  tsltest::TempDir folder_;
};

TEST_P(KytConsoleImport, ImportsAProjectThatTheBuildReads) {
  kytfix::Sample sample(GetParam());
  ASSERT_NO_FATAL_FAILURE(kytfix::WriteSampleProject(sample, folder_.file("old")));
  const tsltest::ConsoleRun run = Host("--import-kyt " + Quoted(Kyt()) + " " + Quoted(Zep()));
  ASSERT_EQ(run.exitCode, 0u) << run.output;
  EXPECT_NE(run.output.find("imported"), std::string::npos) << run.output;
  // The copies and drawn pictures lie in the new project's folders.
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("new\\Documents\\intro.doc")), kytfix::SampleDocumentText());
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("new\\Images\\logo.gif")), kytfix::LogoGif());
  EXPECT_TRUE(tsltest::FileExists(folder_.file("new\\Images\\KYT button up 50.gif")));

  // The written project holds what the import made of the old one, its
  // paths kept relative to the project's folder.
  const std::string zep = tsltest::ReadFileBytes(Zep());
  for (const char* element : {"<zeptopic id=\"1\" title=\"Welcome\"", "href=\"%base%\\Documents\\intro.doc\"",
                              "file=\"%base%\\Images\\logo.gif\"", "up=\"%base%\\Images\\KYT button up 50.gif\""})
    EXPECT_NE(zep.find(element), std::string::npos) << element << "\n"
                                                    << zep;

  // The console host reads the project and builds it as far as Word's
  // part allows: the documents still hold their Kyt fields and have no
  // page until Word's document phase, which the build names.
  const tsltest::ConsoleRun build = Host("--build " + Quoted(Zep()));
  EXPECT_EQ(build.exitCode, 1u) << build.output;
  EXPECT_NE(build.output.find("ERROR: Can't open \"" + folder_.file("new\\Documents\\intro.htm") + "\""),
            std::string::npos)
      << build.output;
  EXPECT_NE(build.output.find("1 error(s)"), std::string::npos) << build.output;
}

INSTANTIATE_TEST_SUITE_P(Versions, KytConsoleImport, ::testing::Values(37, 63));

// The file does not say its texts' code page; the import is told it by
// name or number, and a project from Cyrillic Windows keeps its letters.
TEST_F(KytConsoleImport, ReadsTheTextsInTheCodePageItIsTold) {
  for (const char* told : {"windows-1251", "1251"}) {
    SCOPED_TRACE(told);
    kytfix::Sample sample(63);
    kytfix::TopicSpec topic;
    topic.title = "\xCE\xE1\xE7\xEE\xF0";  // "Обзор" in code page 1251
    topic.id = 0x20;
    topic.file = sample.doc;
    topic.window = sample.window;
    topic.style = sample.style;
    sample.file.Link({sample.topic, sample.file.Topic(topic)});
    ASSERT_NO_FATAL_FAILURE(kytfix::WriteSampleProject(sample, folder_.file("old")));
    const std::string zep = folder_.file(std::string("new\\") + (told[0] == 'w' ? "named" : "numbered") + ".zep");
    const tsltest::ConsoleRun run = Host("--import-kyt " + Quoted(Kyt()) + " " + Quoted(zep) + " " + told);
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_NE(tsltest::ReadFileBytes(zep).find("title=\"\xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80\""),
              std::string::npos);
  }
}

TEST_F(KytConsoleImport, RefusesWhatItCannotImportAndLeavesNothingBehind) {
  kytfix::Sample sample(63);
  ASSERT_NO_FATAL_FAILURE(kytfix::WriteSampleProject(sample, folder_.file("old")));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("old\\damaged.kyt"), tsltest::ReadFileBytes(Kyt()).substr(0, 300)));
  // A record's link to the next one, in the middle of the file, that
  // leads past its end.
  const uint32_t middle = sample.file.offsets[sample.file.offsets.size() / 2];
  ASSERT_GT(middle, 0u);
  std::string broken = tsltest::ReadFileBytes(Kyt());
  broken.replace(middle, 4, "\xF0\xFF\xFF\x7F", 4);
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("old\\broken.kyt"), broken));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("new\\kept.zep"), "an author's project"));
  kytfix::Sample newer(64);
  ASSERT_TRUE(CreateDirectoryA(folder_.file("old\\newer").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(folder_.file("old\\newer\\docs").c_str(), nullptr));
  ASSERT_NO_FATAL_FAILURE(kytfix::WriteSampleProject(newer, folder_.file("old\\newer")));
  const std::string newerKyt = folder_.file("old\\newer\\project.kyt");
  // The old projects the import refuses stay byte for byte as they were.
  const std::string damagedBytes = tsltest::ReadFileBytes(folder_.file("old\\damaged.kyt"));
  const std::string newerBytes = tsltest::ReadFileBytes(newerKyt);
  struct Case {
    std::string arguments;
    DWORD exitCode;
    const char* says;
  } cases[] = {
      // The reader's own reason reaches the user.
      {Quoted(folder_.file("old\\damaged.kyt")) + " " + Quoted(Zep()), 1, "is not a project the import reads: it is cut short"},
      {Quoted(folder_.file("old\\broken.kyt")) + " " + Quoted(Zep()), 1, "the place of a record in it is damaged"},
      {Quoted(newerKyt) + " " + Quoted(Zep()), 1, "saved by a version the import does not read"},
      {Quoted(folder_.file("old\\missing.kyt")) + " " + Quoted(Zep()), 1, "there is no such file"},
      {Quoted(Kyt()) + " " + Quoted(folder_.file("new\\kept.zep")), 1, "replaces none"},
      {Quoted(Kyt()) + " " + Quoted(folder_.file("nowhere\\imported.zep")), 1, "does not exist"},
      {Quoted(Kyt()) + " " + Quoted(folder_.file("new\\imported.tsl")), 2, "does not name a kit project"},
      {Quoted(Kyt()), 2, "needs the predecessor project and the new project"},
      {Quoted(Kyt()) + " " + Quoted(Zep()) + " cyrillic", 2, "cyrillic names no code page this system has"},
      {Quoted(Kyt()) + " " + Quoted(Zep()) + " 99999", 2, "99999 names no code page this system has"},
  };
  for (const Case& c : cases) {
    const tsltest::ConsoleRun run = Host("--import-kyt " + c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n"
                                        << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n"
                                                          << run.output;
  }
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("old\\damaged.kyt")), damagedBytes);
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("old\\broken.kyt")), broken);
  EXPECT_EQ(tsltest::ReadFileBytes(newerKyt), newerBytes);
  // Only the author's project is in the new folder, as it was.
  EXPECT_EQ(tsltest::ListFolder(folder_.file("new")), std::vector<std::string>{"kept.zep"});
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("new\\kept.zep")), "an author's project");
}

}  // namespace
