// A rebuild into the output of an earlier build, with the modules of the
// bin folder: at every moment the new build can be stopped (each progress
// step, the one between its passes among them) the old site is whole,
// every page in its old or its new form, and nothing is cut; once the new
// pages are in place the pages the new build no longer writes are gone,
// and everything else, an author's own file in the output among it, stays.
// Cleared first, the output keeps the old site whole until the new one is
// complete, and then holds only the new one (with the author's folders
// whose names begin with a dot, which no clearing takes).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/files/folder_clearing.h"
#include "common/settings/settings.h"
#include "common/win/handles.h"
#include "common/tests/support/test_support.h"
#include "host_binding.h"
#include "site_files.h"

namespace {

using hosttest::ReadSite;
using hosttest::Site;

bool IsPage(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot != std::string::npos && _stricmp(name.c_str() + dot, ".htm") == 0;
}

// A chapter as Word saves it: one level-1 heading per topic, each with a
// paragraph of its own words.
std::string Chapter(const std::vector<std::pair<std::string, std::string>>& topics) {
  std::string page =
      "<html><head><meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">"
      "<style>h1 {mso-outline-level:1;}</style></head><body>\r\n";
  for (const auto& [title, words] : topics) page += "<h1>" + title + "</h1>\r\n<p>" + words + "</p>\r\n";
  return page + "</body></html>\r\n";
}

// A project that writes over its output, or clears it first; `src` names
// the output folder (relative to the project's), or none for the default.
std::string Project(const std::string& chapter, bool contents, bool clear, const std::string& src = "") {
  const std::string frames =
      contents ? "<frameset name=\"toc_main\" attr=\"#00000000\" width=\"0\" percent=\"100\" type=\"42\">\r\n"
                 "<frame name=\"toc\" module=\"9\" item=\"3\" attr=\"#00000000\" width=\"0\" percent=\"25\" />\r\n"
                 "<frame name=\"main\" module=\"1\" item=\"2\" attr=\"#00000000\" width=\"0\" percent=\"75\" />\r\n"
                 "</frameset>\r\n"
               : "<frame name=\"main\" module=\"1\" item=\"2\" />\r\n";
  return std::string(
             "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<tessaline-file build=\"1\">\r\n"
             "<global-settings>\r\n<global-properties module=\"1\" item=\"7\" name=\"default\" ext=\".htm\" "
             "size=\"128\" ") +
         (src.empty() ? "" : "src=\"" + src + "\" ") + "attr=\"" +
         (clear ? "#00000012" : "#00000010") +
         "\">\r\n</global-properties>\r\n</global-settings>\r\n"
         "<toc-layout>\r\n<table-of-contents>\r\n"
         "<toc-item title=\"Chapter\" module=\"1\" item=\"5\" src=\"" +
         chapter +
         "\" />\r\n"
         "<file-layout>\r\n<page-styles>\r\n<class tag=\"h1\" style=\"heading 1\">\r\n<page-properties />\r\n"
         "</class>\r\n<properties>\r\n<action type=\"#00000005\" level=\"1\" />\r\n</properties>\r\n"
         "</page-styles>\r\n</file-layout>\r\n"
         "</table-of-contents>\r\n</toc-layout>\r\n<engine-module module=\"1\" item=\"7\">\r\n" +
         frames +
         "</engine-module>\r\n</tessaline-file>\r\n";
}

// What the build left on disk at each progress step: what a build stopped
// there would leave.
struct Moments {
  std::string output;
  std::vector<Site> sites;
  std::vector<UINT> steps;  // the progress string of each moment
};
Moments* g_moments = nullptr;

void TSL_API SnapshotAtProgress(LPCSTR, int, int, HINSTANCE, UINT stringId) {
  if (!g_moments) return;
  g_moments->sites.push_back(ReadSite(g_moments->output));
  g_moments->steps.push_back(stringId);
}

struct RebuildCase {
  const char* name;
  bool contents;
  bool clear;  // "clear output first"
};

class RebuildOutput : public ::testing::TestWithParam<RebuildCase> {
 protected:
  void SetUp() override {
    ASSERT_EQ(host_.Bind(), 1);
    host_.LoadModules();
  }

  void Build(const std::vector<std::pair<std::string, std::string>>& topics) {
    ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("chapter.htm"), Chapter(topics)));
    ASSERT_TRUE(tsltest::WriteFileBytes(Project(), ::Project(folder_.file("chapter.htm"), GetParam().contents, GetParam().clear)));
    ASSERT_EQ(host_.ReadProject(Project()), 1) << testing::PrintToString(host_.log);
    host_.log.clear();
    host_.ClearErrors();
    const std::string project = Project();
    host_.Internal(EXTM_BUILD, 0, reinterpret_cast<LPARAM>(project.c_str()));
    for (const std::string& line : host_.Lines("ERROR: ")) ADD_FAILURE() << line;
  }

  std::string Project() const { return folder_.file("help.tsl"); }
  std::string Output() const { return folder_.file("Output files"); }

  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
};

TEST_P(RebuildOutput, TheOldSiteStaysWholeUntilTheNewOneReplacesIt) {
  Build({{"Welcome", "welcome aboard"},
         {"Harbour", "harbour lighthouse"},
         {"Anchor", "anchor windlass"},
         {"Zanzibar", "zanzibar spices"}});
  // An author's own page in the output, which no build wrote.
  ASSERT_TRUE(tsltest::WriteFileBytes(Output() + "\\notes.htm", "<html>mine</html>"));
  const Site old = ReadSite(Output());
  ASSERT_TRUE(old.count("Zanzibar.htm")) << "the first build wrote no page for the topic it is to lose";

  // The second build changes a topic's words and no longer has Zanzibar.
  Moments moments{Output(), {}, {}};
  g_moments = &moments;
  host_.table.ShowProgress = SnapshotAtProgress;
  Build({{"Welcome", "welcome aboard"},
         {"Harbour", "harbour beacon changed"},
         {"Anchor", "anchor windlass"}});
  g_moments = nullptr;
  const Site fresh = ReadSite(Output());

  // Both passes showed progress, so a moment between them was seen.
  ASSERT_GE(moments.sites.size(), 2u);
  ASSERT_NE(moments.steps.front(), moments.steps.back()) << "no moment of the second pass";
  for (size_t m = 0; m < moments.sites.size(); ++m) {
    const Site& site = moments.sites[m];
    for (const auto& [name, bytes] : old) {
      const auto now = site.find(name);
      ASSERT_NE(now, site.end()) << name << " missing at moment " << m << " of " << moments.sites.size()
                                 << " (step " << moments.steps[m] << ")";
      const auto after = fresh.find(name);
      EXPECT_TRUE(now->second == bytes || (after != fresh.end() && now->second == after->second))
          << name << " is neither its old nor its new page at moment " << m;
    }
    for (const auto& [name, bytes] : site) {
      if (old.count(name) || !IsPage(name)) continue;
      const auto after = fresh.find(name);
      EXPECT_TRUE(after != fresh.end() && after->second == bytes) << name << " cut at moment " << m;
    }
  }

  // Once the new pages stand, what the new build no longer writes is gone
  // and everything else stays; a cleared output holds only the new site.
  EXPECT_FALSE(fresh.count("Zanzibar.htm"));
  EXPECT_NE(fresh.at("Harbour.htm"), old.at("Harbour.htm"));
  if (GetParam().clear) {
    EXPECT_FALSE(fresh.count("notes.htm"));
    EXPECT_FALSE(tsltest::FileExists(Output() + ".tessaline-new"));
    EXPECT_FALSE(tsltest::FileExists(Output() + ".tessaline-old"));
    return;
  }
  EXPECT_EQ(fresh.at("notes.htm"), old.at("notes.htm"));
  for (const auto& [name, bytes] : old) {
    if (name == "Zanzibar.htm" || !fresh.count(name)) {
      // Only pages that named the lost topic's words may go with it.
      EXPECT_TRUE(name == "Zanzibar.htm" || (IsPage(name) && bytes.find("anzibar") != std::string::npos))
          << name << " removed";
    }
  }
  // The staging of the pages leaves nothing behind.
  EXPECT_FALSE(tsltest::FileExists(Output() + "\\.tessaline-new"));
}

// The file (volume and index) each page of a site is: a page written anew
// is another file, one left standing the same.
std::map<std::string, std::pair<DWORD, ULONGLONG>> PageFiles(const std::string& folder, const Site& site) {
  std::map<std::string, std::pair<DWORD, ULONGLONG>> files;
  for (const auto& [name, bytes] : site) {
    if (!IsPage(name)) continue;
    const tsl::FileHandle file(CreateFileA((folder + "\\" + name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           nullptr, OPEN_EXISTING, 0, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (file) GetFileInformationByHandle(file.get(), &info);
    files[name] = {info.dwVolumeSerialNumber, (static_cast<ULONGLONG>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  }
  return files;
}

// A rebuild of an unchanged project gives the same site, each page left
// standing as the file it was; the pages it kept count as written, so the
// next build still takes away the page of a topic it no longer has.
TEST_P(RebuildOutput, AnUnchangedRebuildKeepsEveryPage) {
  const std::vector<std::pair<std::string, std::string>> topics = {
      {"Welcome", "welcome aboard"}, {"Harbour", "harbour lighthouse"}, {"Zanzibar", "zanzibar spices"}};
  Build(topics);
  const Site old = ReadSite(Output());
  ASSERT_TRUE(old.count("Zanzibar.htm"));
  const auto files = PageFiles(Output(), old);

  Build(topics);
  EXPECT_EQ(ReadSite(Output()), old);
  if (!GetParam().clear) {
    EXPECT_EQ(PageFiles(Output(), old), files);
  }
  EXPECT_FALSE(tsltest::FileExists(Output() + "\\.tessaline-new"));

  Build({topics[0], topics[1]});
  const Site fresh = ReadSite(Output());
  EXPECT_FALSE(fresh.count("Zanzibar.htm"));
  EXPECT_EQ(fresh.at("Harbour.htm"), old.at("Harbour.htm"));
}

// Folders whose names begin with a dot are no build's output: deep in a
// cleared output (an author's ".svn") they stay where they are while the
// new site moves in around them, and the staging folder an interrupted
// build left there goes, so nothing stays behind to stop the builds that
// follow. An old site an earlier build left beside the output is taken
// away, its author's folders joining the output.
TEST_P(RebuildOutput, FoldersWhoseNamesBeginWithADotNeverKeepTheOldSite) {
  const std::vector<std::pair<std::string, std::string>> topics = {{"Welcome", "welcome aboard"}};
  Build(topics);
  const std::string old = Output() + ".tessaline-old";
  const std::string svn = Output() + "\\sub\\.svn\\entries";
  const std::string staging = Output() + "\\sub\\.tessaline-new\\page.htm.$$$";
  ASSERT_TRUE(CreatePath((Output() + "\\sub\\.svn").c_str()));
  ASSERT_TRUE(CreatePath((Output() + "\\sub\\.tessaline-new").c_str()));
  ASSERT_TRUE(tsltest::WriteFileBytes(svn, "the author's"));
  ASSERT_TRUE(tsltest::WriteFileBytes(staging, "<html>cut"));
  const auto saysOld = [&] {
    std::string said;
    for (const std::string& line : host_.log)
      if (line.find(".tessaline-old") != std::string::npos) said += line + "\n";
    return said;
  };
  for (int build = 0; build < 2; ++build) {
    SCOPED_TRACE(build);
    Build(topics);
    EXPECT_EQ(saysOld(), "");
    EXPECT_FALSE(tsltest::FileExists(old));
    EXPECT_EQ(tsltest::ReadFileBytes(svn), "the author's");
    if (GetParam().clear) {
      EXPECT_FALSE(tsltest::FileExists(Output() + "\\sub\\.tessaline-new"));
    }
  }

  // An old site left beside the output by a build stopped before it could
  // take it away: its pages go, its author's folder joins the output.
  ASSERT_TRUE(CreatePath((old + "\\deep\\.git").c_str()));
  ASSERT_TRUE(tsl::MarkBuildOutput(old.c_str()));
  ASSERT_TRUE(tsltest::WriteFileBytes(old + "\\Gone.htm", "<html>old</html>"));
  ASSERT_TRUE(tsltest::WriteFileBytes(old + "\\deep\\.git\\HEAD", "ref"));
  Build(topics);
  EXPECT_EQ(saysOld(), "");
  EXPECT_FALSE(tsltest::FileExists(old));
  EXPECT_EQ(tsltest::ReadFileBytes(Output() + "\\deep\\.git\\HEAD"), "ref");
  EXPECT_FALSE(tsltest::FileExists(Output() + "\\Gone.htm"));
  EXPECT_EQ(tsltest::ReadFileBytes(svn), "the author's");
}

// An output folder that holds an author's own pages, named like pages the
// build writes: a build that does not clear its output stops before it
// writes anything there, names the folder and each file in its way, and
// leaves every file of the folder as it was. Once the author has moved
// them, the build writes its site beside the author's other files, and so
// does every build after it (its own files are no one's but a build's).
// The same with the project's own folder as the output.
struct AuthorsFolderCase {
  const char* name;
  const char* src;  // the output folder, relative to the project's
};

class AuthorsOutputFolder : public ::testing::TestWithParam<AuthorsFolderCase> {
 protected:
  void SetUp() override {
    ASSERT_EQ(host_.Bind(), 1);
    host_.LoadModules();
  }

  std::string Output() const {
    const std::string src = GetParam().src;
    return src == "." ? folder_.path() : folder_.file(src);
  }

  // Builds and answers the error lines.
  std::vector<std::string> Build() {
    const std::string project = folder_.file("help.tsl");
    EXPECT_EQ(host_.ReadProject(project), 1) << testing::PrintToString(host_.log);
    host_.log.clear();
    host_.ClearErrors();
    host_.Internal(EXTM_BUILD, 0, reinterpret_cast<LPARAM>(project.c_str()));
    return host_.Lines("ERROR: ");
  }

  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
};

TEST_P(AuthorsOutputFolder, NoPageOfTheAuthorsIsReplacedAndNothingIsWrittenThere) {
  ASSERT_TRUE(CreatePath(Output().c_str()));
  const std::vector<std::pair<std::string, std::string>> author = {
      {"default.htm", "<html>the author's own home page</html>"},
      {"Reference.htm", "<html>the author's own reference</html>"},
  };
  const std::pair<std::string, std::string> notes = {"notes.txt", "the author's notes"};
  for (const auto& [name, bytes] : author) ASSERT_TRUE(tsltest::WriteFileBytes(Output() + "\\" + name, bytes));
  ASSERT_TRUE(tsltest::WriteFileBytes(Output() + "\\" + notes.first, notes.second));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("chapter.htm"),
                                      Chapter({{"Welcome", "welcome aboard"}, {"Reference", "the reference"}})));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("help.tsl"),
                                      ::Project(folder_.file("chapter.htm"), false, false, GetParam().src)));
  const Site before = ReadSite(Output());

  const std::vector<std::string> errors = Build();
  EXPECT_EQ(ReadSite(Output()), before);
  EXPECT_FALSE(tsltest::FileExists(Output() + ".tessaline-new"));
  EXPECT_FALSE(tsltest::FileExists(Output() + "\\.tessaline-build"));
  for (const auto& [name, bytes] : author) {
    int naming = 0;
    for (const std::string& line : errors)
      if (line.find("\"" + Output() + "\"") != std::string::npos && line.find("\"" + name + "\"") != std::string::npos)
        ++naming;
    EXPECT_EQ(naming, 1) << name << " in " << testing::PrintToString(errors);
  }

  // The author moves the pages away: the site is built beside the notes,
  // and built again over itself.
  for (const auto& [name, bytes] : author) ASSERT_TRUE(DeleteFileA((Output() + "\\" + name).c_str()));
  for (int build = 0; build < 2; ++build) {
    SCOPED_TRACE(build);
    EXPECT_EQ(Build(), std::vector<std::string>{});
    const Site site = ReadSite(Output());
    EXPECT_TRUE(site.count("Reference.htm") && site.count("default.htm")) << testing::PrintToString(site);
    EXPECT_EQ(site.at(notes.first), notes.second);
    EXPECT_FALSE(tsltest::FileExists(Output() + ".tessaline-new"));
  }
}

// An output an earlier build made, into which the author has since put a
// page of their own under a name the next build writes: the same.
TEST_P(AuthorsOutputFolder, APageTheAuthorPutIntoABuildsOutputIsNotReplaced) {
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("chapter.htm"), Chapter({{"Welcome", "welcome aboard"}})));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("help.tsl"),
                                      ::Project(folder_.file("chapter.htm"), false, false, GetParam().src)));
  ASSERT_EQ(Build(), std::vector<std::string>{});
  ASSERT_TRUE(tsltest::WriteFileBytes(Output() + "\\Reference.htm", "<html>the author's own reference</html>"));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("chapter.htm"),
                                      Chapter({{"Welcome", "welcome aboard, again"}, {"Reference", "the reference"}})));
  const Site before = ReadSite(Output());

  const std::vector<std::string> errors = Build();
  EXPECT_EQ(ReadSite(Output()), before);
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("\"Reference.htm\""), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(, AuthorsOutputFolder,
                         ::testing::Values(AuthorsFolderCase{"AuthorsFolder", "site"},
                                           AuthorsFolderCase{"ProjectsFolder", "."}),
                         [](const ::testing::TestParamInfo<AuthorsFolderCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(, RebuildOutput,
                         ::testing::Values(RebuildCase{"Pages", false, false},
                                           RebuildCase{"DeftTocContents", true, false},
                                           RebuildCase{"PagesClearedFirst", false, true},
                                           RebuildCase{"DeftTocContentsClearedFirst", true, true}),
                         [](const ::testing::TestParamInfo<RebuildCase>& info) { return info.param.name; });

}  // namespace
