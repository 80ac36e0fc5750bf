// The example manual built as a Help 2 title with the console host, as
// tools/run.sh builds it. The engine finds the compiler through its class
// registration (here the stand-ins of the tests' test_material\help2, which check
// every collection file against the structure DTDs with xmllint and
// record their arguments); the compiler's log lines decide whether the
// title is registered and the intermediate files removed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/settings/settings.h"
#include "common/files/folder_clearing.h"
#include "common/tests/support/artifact_folders.h"
#include "common/tests/support/program_folder.h"
#include "common/text/text_encoding.h"
#include "common/tests/support/example_build.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace {

constexpr char kClassKey[] =
    "Software\\Classes\\CLSID\\{314111b4-a502-11d2-bbca-00c04f8ec294}";

std::string BinFolder() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\'));
}

// The stand-in compiler registered as the Help 2 compiler's server, as
// the real one registers itself (a quoted path with an option), and the
// environment the stand-ins read; all undone at the end of the scope.
class RegisteredStandIns {
 public:
  RegisteredStandIns(const std::string& calls, const std::string& scriptedLines) {
    tsl::RegKey key;
    const std::string server = "\"" + BinFolder() + "\\..\\test_material\\help2\\hxcomp.exe\" /Embedding";
    if (RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kClassKey) + "\\LocalServer32").c_str(), 0,
                        nullptr, 0, KEY_WRITE, nullptr, key.out(), nullptr) == ERROR_SUCCESS) {
      RegSetValueExA(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(server.c_str()),
                     static_cast<DWORD>(server.size() + 1));
      key.reset();
    }
    SetEnvironmentVariableA("TSL_HELP2_CALLS", calls.c_str());
    SetEnvironmentVariableA("TSL_HXCOMP_LINES", scriptedLines.empty() ? nullptr : scriptedLines.c_str());
  }
  ~RegisteredStandIns() {
    RegDeleteTreeA(HKEY_CURRENT_USER, kClassKey);
    SetEnvironmentVariableA("TSL_HELP2_CALLS", nullptr);
    SetEnvironmentVariableA("TSL_HXCOMP_LINES", nullptr);
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

struct Build {
  std::string manual;
  std::string output;
  std::string log;
  std::vector<std::string> calls;
  DWORD code;
};

// Whether the build keeps its temporary files ("keep temporary files after
// building"): as the example ships (it does, for the stand-in compiler
// here gives no real title), or set either way in the copy.
enum class Temporary { kAsShipped,
                       kRemoved,
                       kKept };

// Builds the copied example's Help 2 project; scripted: lines the stand-in
// compiler adds to its log. international: the copy whose headings hold
// other letters.
Build BuildExample(const tsltest::TempDir& folder, const std::string& scripted, Temporary temporary,
                   bool international = false) {
  Build build;
  build.manual = international ? tsltest::CopyInternationalManual(folder)
                               : tsltest::CopyExampleManual(folder);
  build.output = tsltest::ExampleOutput(build.manual, "manual_help2");
  if (temporary != Temporary::kAsShipped) {
    std::string project = tsltest::ReadFileBytes(build.manual + "\\manual_help2.tsl");
    const std::string shipped = "size=\"128\" attr=\"#00000004\">";
    EXPECT_NE(project.find(shipped), std::string::npos);
    if (temporary == Temporary::kRemoved && project.find(shipped) != std::string::npos)
      project.replace(project.find(shipped), shipped.size(), "size=\"128\">");
    tsltest::WriteFileBytes(build.manual + "\\manual_help2.tsl", project);
  }
  std::string linesFile;
  if (!scripted.empty()) {
    linesFile = folder.file("scripted.log");
    tsltest::WriteFileBytes(linesFile, scripted);
  }
  const std::string calls = folder.file("calls.txt");
  RegisteredStandIns standIns(calls, linesFile);
  // What an author keeps in the output folder an earlier build made
  // survives the build.
  CreateDirectoryA(build.output.c_str(), nullptr);
  EXPECT_TRUE(tsl::MarkBuildOutput(build.output.c_str()));
  CreateDirectoryA((build.output + "\\notes").c_str(), nullptr);
  tsltest::WriteFileBytes(build.output + "\\canary.txt", "keep me");
  tsltest::WriteFileBytes(build.output + "\\notes\\canary.htm", "<p>keep me</p>");
  const std::string logPath = folder.file("build.log");
  build.code = tsltest::RunLogged(
      tsltest::ConsoleHost() + " --build \"" + build.manual + "\\manual_help2.tsl\"", logPath);
  build.log = tsltest::ReadFileBytes(logPath);
  build.calls = Lines(tsltest::ReadFileBytes(calls));
  return build;
}

const char* const kCollectionFiles[] = {"manual_help2.HxC", "manual_help2.HxA",
                                        "manual_help2.HxT", "manual_help2_K.HxK",
                                        "manual_help2_A.HxK", "manual_help2_F.HxK",
                                        "manual_help2.HxF"};

TEST(Help2Build, CompilesRegistersAndRemovesOnlyWhatTheBuildWrote) {
  tsltest::TempDir folder;
  const Build build = BuildExample(folder, "", Temporary::kRemoved);
  EXPECT_EQ(build.code, 0u) << build.log;
  EXPECT_EQ(build.log.find("ERROR"), std::string::npos) << build.log;
  for (const char* line :
       {"Creating \"manual_help2.HxC\" collection file...",
        "Creating \"manual_help2.HxA\" attribute file...",
        "Creating \"manual_help2.HxT\" contents file...",
        "Creating \"manual_help2_K.HxK\" index file...",
        "Creating \"manual_help2_A.HxK\" index file...",
        "Creating \"manual_help2_F.HxK\" index file...",
        "Creating \"manual_help2.HxF\" include file...", "Invoking Help 2 compiler...",
        "Registering \"Tessaline.Manual\" name space..."})
    EXPECT_NE(build.log.find(line), std::string::npos) << line << "\n"
                                                       << build.log;

  // The two tools got exactly the arguments the engine gives them.
  const std::vector<std::string> calls = {
      "hxcomp\t-p\tmanual_help2.HxC\t-l\tmanual_help2.log",
      "hxreg\t-n\tTessaline.Manual\t-i\tTessaline.Manual\t-d\tTessaline manual\t-s\t" +
          build.output + "\\manual_help2.HxS",
  };
  EXPECT_EQ(build.calls, calls);

  EXPECT_TRUE(tsltest::FileExists(build.output + "\\manual_help2.HxS"));
  EXPECT_EQ(tsltest::ReadFileBytes(build.output + "\\canary.txt"), "keep me");
  EXPECT_EQ(tsltest::ReadFileBytes(build.output + "\\notes\\canary.htm"), "<p>keep me</p>");
  for (const char* gone : kCollectionFiles)
    EXPECT_FALSE(tsltest::FileExists(build.output + "\\" + gone)) << gone;
  for (const char* gone : {"manual_help2.log", "manual_help2.css", "tessaline.stp",
                           "Installing Tessaline.htm", "Images\\toolbar.png"})
    EXPECT_FALSE(tsltest::FileExists(build.output + "\\" + gone)) << gone;
}

// The example as it ships keeps beside the stand-in's placeholder title
// what a Help 2 compiler takes: the collection files and every page and
// picture the include file lists.
TEST(Help2Build, TheExampleKeepsWhatACompilerTakes) {
  tsltest::TempDir folder;
  const Build build = BuildExample(folder, "", Temporary::kAsShipped);
  EXPECT_EQ(build.code, 0u) << build.log;
  EXPECT_TRUE(tsltest::FileExists(build.output + "\\manual_help2.HxS"));
  for (const char* kept : kCollectionFiles)
    EXPECT_TRUE(tsltest::FileExists(build.output + "\\" + kept)) << kept;
  const std::string files = tsltest::ReadFileBytes(build.output + "\\manual_help2.HxF");
  int listed = 0;
  for (size_t at = files.find("Url=\""); at != std::string::npos; at = files.find("Url=\"", at + 1)) {
    const size_t from = at + 5;
    const std::string name = files.substr(from, files.find('"', from) - from);
    EXPECT_TRUE(tsltest::FileExists(build.output + "\\" + name)) << name;
    ++listed;
  }
  EXPECT_GT(listed, 5) << files;
  EXPECT_TRUE(tsltest::FileExists(build.output + "\\Installing Tessaline.htm"));
}

// The compiler's own lines: warnings are reported and the title is
// registered; an error line (in any case) is reported, and then nothing is
// registered and nothing cleaned away.
TEST(Help2Build, TheCompilerLogDecidesRegistration) {
  struct Case {
    const char* scripted;
    const char* reported;
    bool registered;
  } cases[] = {
      {"Warning HXC4010: Topic \"a.htm\" has no title.\r\n",
       "WARNING: HXC4010: Topic \"a.htm\" has no title.", true},
      {"Error HXC3050: The title cannot be built.\r\n", "ERROR: HXC3050: The title cannot be built.",
       false},
      {"error hxc1234: lower case\r\n", "ERROR: hxc1234: lower case", false},
      {"Note HXC9999: not a message the engine reads\r\n", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scripted);
    tsltest::TempDir folder;
    const Build build = BuildExample(folder, c.scripted, Temporary::kRemoved);
    if (c.reported) {
      EXPECT_NE(build.log.find(c.reported), std::string::npos) << build.log;
    } else {
      EXPECT_EQ(build.log.find("HXC9999"), std::string::npos) << build.log;
    }
    ASSERT_FALSE(build.calls.empty());
    EXPECT_EQ(build.calls.size(), c.registered ? 2u : 1u);
    EXPECT_EQ(build.code, c.registered ? 0u : 1u) << build.log;
    EXPECT_EQ(build.log.find("Registering") != std::string::npos, c.registered) << build.log;
    for (const char* file : kCollectionFiles)
      EXPECT_EQ(tsltest::FileExists(build.output + "\\" + file), !c.registered) << file;
    EXPECT_EQ(tsltest::ReadFileBytes(build.output + "\\canary.txt"), "keep me");
  }
}

// With "keep temporary files" the collection stays beside the title; the
// files go to the artifacts folder, where help2_collection_check reads
// them with xmllint against the structure DTDs.
TEST(Help2Build, KeptCollectionFilesGoToTheArtifacts) {
  tsltest::TempDir folder;
  const Build build = BuildExample(folder, "", Temporary::kKept);
  EXPECT_EQ(build.code, 0u) << build.log;
  EXPECT_TRUE(tsltest::FileExists(build.output + "\\manual_help2.HxS"));
  const std::string kept = tsltest::ArtifactPath("help2_example");
  ASSERT_TRUE(tsltest::RemoveArtifacts(kept)) << kept;
  CreateDirectoryA(kept.c_str(), nullptr);
  for (const char* name : kCollectionFiles) {
    EXPECT_TRUE(CopyFileA((build.output + "\\" + name).c_str(), (kept + "\\" + name).c_str(), FALSE))
        << name;
  }
  const std::string page = tsltest::ReadFileBytes(build.output + "\\Installing Tessaline.htm");
  EXPECT_EQ(page.rfind("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\r\n"
                       "<html xmlns:MSHelp=\"http://msdn.microsoft.com/mshelp\">",
                       0),
            0u)
      << page;
  EXPECT_NE(page.find("<MSHelp:TOCTitle Title=\"Installing Tessaline\" />"), std::string::npos);
  EXPECT_NE(page.find("<MSHelp:Attr Name=\"DocSet\" Value=\"Tessaline\" />"), std::string::npos);
  // Word wrote the example's chapters in English (United Kingdom): the
  // collection, contents and index files name that language.
  for (const char* name : {"manual_help2.HxC", "manual_help2.HxT", "manual_help2_K.HxK",
                           "manual_help2_A.HxK", "manual_help2_F.HxK"}) {
    const std::string text = tsltest::ReadFileBytes(build.output + "\\" + name);
    EXPECT_NE(text.find(" LangId=\"2057\" "), std::string::npos) << name << "\n"
                                                                 << text;
    EXPECT_EQ(text.find("LangId=\"1033\""), std::string::npos) << name;
  }
}

// Headings in letters of the collection's code page and beyond it: their
// pages have UTF-8 names, which the collection files name in Windows-1252
// and character references; the compiler finds every file they list, and
// no page's picture is missing from the title.
TEST(Help2Build, HeadingsInOtherLettersCompileWithTheirPages) {
  tsltest::TempDir folder;
  const Build build = BuildExample(folder, "", Temporary::kKept, true);
  EXPECT_EQ(build.code, 0u) << build.log;
  EXPECT_EQ(build.log.find("ERROR"), std::string::npos) << build.log;
  EXPECT_EQ(build.log.find("mega.htm"), std::string::npos) << build.log;
  EXPECT_TRUE(tsltest::FileExists(build.output + "\\manual_help2.HxS")) << build.log;
  for (const char* page : {tsltest::kCafeHeading, tsltest::kOmegaHeading}) {
    const std::string name = build.output + "\\" + page + ".htm";
    EXPECT_NE(GetFileAttributesW(tsl::WidePath(name.c_str()).c_str()), INVALID_FILE_ATTRIBUTES)
        << page;
  }
  const std::string files = tsltest::ReadFileBytes(build.output + "\\manual_help2.HxF");
  EXPECT_NE(files.find("Url=\"W\xF6rter und Caf\xE9.htm\""), std::string::npos) << files;
  EXPECT_NE(files.find("Url=\"&#937;mega.htm\""), std::string::npos) << files;
  const std::string contents = tsltest::ReadFileBytes(build.output + "\\manual_help2.HxT");
  EXPECT_NE(contents.find("Title=\"&#937;mega\" Url=\"&#937;mega.htm\""), std::string::npos)
      << contents;
}

// The kit example's master built as a Help 2 title: its tabbed topic is a
// page of the title, and its link to a topic of the slave names the
// namespace the slave registers under ("Zep.<master>.<slave>").
TEST(Help2Build, AKitMasterWritesItsTabbedTopicAndLinksIntoItsSlave) {
  tsltest::TempDir folder;
  const std::string manual = tsltest::CopyExampleManual(folder);
  tsltest::SetKitCompilers(
      manual + "\\kit\\manual.zep",
      "<zepcompilers module=\"5\" item=\"1\" name=\"default\" ext=\".htm\" size=\"128\" "
      "attr=\"#00000004\">\r\n"
      "  <zepcompiler module=\"5\" item=\"1\">\r\n"
      "    <help2-window type=\"47\" percent=\"33\" />\r\n"
      "    <properties>\r\n"
      "      <h2toc attrib=\"#00000001\" font=\"MS Sans Serif\" size=\"8\" />\r\n"
      "    </properties>\r\n"
      "    <help2-window type=\"46\" percent=\"67\" />\r\n"
      "    <properties>\r\n"
      "      <h2options attrib=\"#00000002\" />\r\n"
      "    </properties>\r\n"
      "  </zepcompiler>\r\n"
      "</zepcompilers>");
  RegisteredStandIns standIns(folder.file("calls.txt"), "");
  const std::string logPath = folder.file("build.log");
  EXPECT_EQ(tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + manual + "\\kit\\manual.zep\"", logPath),
            0u);
  const std::string log = tsltest::ReadFileBytes(logPath);
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  const std::string output = manual + "\\kit\\Output files";
  EXPECT_TRUE(tsltest::FileExists(output + "\\manual.HxS")) << log;
  EXPECT_NE(tsltest::ReadFileBytes(output + "\\manual.HxF").find("Url=\"A quick tour.htm\""),
            std::string::npos);
  const std::string page = tsltest::ReadFileBytes(output + "\\Your first project.htm");
  EXPECT_EQ(page.find("untitled"), std::string::npos) << page;
  EXPECT_NE(page.find("ms-help://Zep.manual.reference/Zep.manual.reference/Keyboard"), std::string::npos)
      << page;
}

}  // namespace
