// What the panel refuses to do with what it is given: delete a folder that
// is not a recent project's own (the author's Personal folder, the
// profile, a drive's root or a folder holding one of them), copy a
// tutorial whose name is not one folder's name, or read a test-page
// request shorter than its "TOP" prefix past its end.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/controls/task_pane.h"
#include "common/dialogs/html_help.h"
#include "common/dialogs/message_box.h"
#include "common/files/folder_clearing.h"
#include "common/settings/program_folder.h"
#include "common/tests/support/author_files.h"
#include "common/tests/support/listing_stops_short.h"
#include "common/tests/support/test_support.h"
#include "kit/gallery/gallery_items.h"
#include "kit/gallery/gallery_pages.h"
#include "kit/records/field_records.h"
#include "kit/kit_internal.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/user_settings_key.h"
#include "kit/project/kit_options.h"
#include "kit/project/record_cleanup.h"
#include "kit/project/tutorial_copy.h"
#include "kit/word/zep_command.h"

namespace {

using kit::Kit;

INT_PTR TSL_API NoSheet(RecordNode*, LPCSTR) { return IDCANCEL; }

std::vector<std::string> g_boxes;
int CALLBACK RecordBox(HWND, const char* text, const char*, UINT) {
  g_boxes.emplace_back(text ? text : "");
  return IDOK;
}

class PanelGuards : public ::testing::Test {
 protected:
  void SetUp() override {
    // The user's folders and the program's folder are folders of the test.
    personal_ = folder_.file("Personal");
    program_ = folder_.file("Program");
    projects_ = personal_ + "\\ZEP Projects";
    for (const std::string& made : {personal_, projects_, program_, program_ + "\\ZEP Tutorials",
                                    program_ + "\\ZEP Tutorials\\Intro", projects_ + "\\Guide"})
      ASSERT_TRUE(CreateDirectoryA(made.c_str(), nullptr)) << made;
    ASSERT_TRUE(tsltest::WriteFileBytes(program_ + "\\ZEP Tutorials\\Intro\\Intro.zep", "tutorial"));
    ASSERT_TRUE(tsltest::WriteFileBytes(projects_ + "\\Guide\\Guide.zep", "project"));
    settings_ = std::make_unique<kittest::UserSettingsKey>("panel_guards");
    ASSERT_TRUE(settings_->Set("ProgramDir", program_));
    HKEY shell = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER,
                              (settings_->path() + "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell "
                                                   "Folders")
                                  .c_str(),
                              0, nullptr, 0, KEY_SET_VALUE, nullptr, &shell, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(shell, "Personal", 0, REG_SZ, reinterpret_cast<const BYTE*>(personal_.c_str()),
                   static_cast<DWORD>(personal_.size() + 1));
    desktop_ = folder_.file("Desktop");
    favorites_ = folder_.file("Favorites");
    for (const auto& [name, path] : {std::pair<const char*, std::string>{"Desktop", desktop_}, {"Favorites", favorites_}}) {
      ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << path;
      RegSetValueExA(shell, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                     static_cast<DWORD>(path.size() + 1));
    }
    RegCloseKey(shell);
    HKEY user = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, settings_->path().c_str(), 0, KEY_ALL_ACCESS, &user), ERROR_SUCCESS);
    ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, user), ERROR_SUCCESS);
    RegCloseKey(user);
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), folder_.file("manual.zep"), NoSheet));
    kit::InstallKitPanel(Kit());
    previous_ = SetMessageBoxHook(RecordBox);
    g_boxes.clear();
  }
  void TearDown() override {
    SetMessageBoxHook(previous_);
    kit::SetKitPanelServices(Kit(), nullptr);
    kittest::StopKitInProcess();
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    settings_.reset();
  }

  // Makes the project at `path` the open one, saved, with one topic
  // "Overview"; answers the topic's id (0 when it could not be made).
  unsigned OpenProjectWithTopic(const std::string& path) {
    kit::MakeProjectCurrent(Kit(), path.c_str());
    Kit().untitled = 0;
    ZepProjectData* project = RecordData<ZepProjectData>(Kit().project);
    if (!project) return 0;
    kit::CommandInputScope input(Kit(), "Overview");
    RecordNode* topic = kit::CreateRecord(REC_ZEP_TOPIC, 1, reinterpret_cast<LPARAM>(project->inToc));
    return topic ? static_cast<unsigned>(RecordData<ZepTopicData>(topic)->id) : 0;
  }

  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
  std::unique_ptr<kittest::UserSettingsKey> settings_;
  MessageBoxHook previous_ = nullptr;
  std::string personal_, program_, projects_, desktop_, favorites_;
};

// The shell's folder of all users of the name, as the system names it.
std::string CommonShellFolder(const char* name) {
  char value[MAX_PATH] = "";
  DWORD size = sizeof value - 1;
  if (RegGetValueA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", name,
                   RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
    return std::string();
  return value;
}

TEST_F(PanelGuards, OnlyAProjectsOwnFolderMayBeDeleted) {
  ASSERT_EQ(kit::UserProjectsFolder(), projects_);
  char windows[MAX_PATH] = "", profile[MAX_PATH] = "";
  GetWindowsDirectoryA(windows, sizeof(windows));
  GetEnvironmentVariableA("USERPROFILE", profile, sizeof(profile));
  const struct {
    std::string folder;
    bool allowed;
  } cases[] = {
      {projects_ + "\\Guide", true},
      {projects_ + "\\Guide\\", true},
      {personal_ + "\\Elsewhere", true},  // a project kept beside the projects folder
      {projects_, false},
      {projects_ + "\\", false},
      {personal_, false},
      {folder_.path(), false},  // holds the Personal folder
      {program_, false},
      {windows, false},
      {profile, false},
      {std::string(windows).substr(0, 3), false},  // the drive's root
      {std::string(windows).substr(0, 2), false},
      {desktop_, false},
      {desktop_ + "\\", false},
      {favorites_, false},
      {desktop_ + "\\Guide", true},  // a project's folder on the Desktop
      {"", false},
      {"Guide", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(kit::RecentFolderMayBeDeleted(c.folder), c.allowed);
  }
  for (const char* common : {"Common Desktop", "Common Documents", "Common Start Menu"}) {
    const std::string folder = CommonShellFolder(common);
    ASSERT_FALSE(folder.empty()) << common << " is not named by the system";
    EXPECT_FALSE(kit::RecentFolderMayBeDeleted(folder)) << folder;
  }
}

// The recent-folder cleanup deletes a project's folder only when all it
// holds is the project's: its file, lock, documents, what Word saved from
// them and a build's output. A project saved on the Desktop, or a folder
// that also holds the author's own files, is refused whatever the answer.
TEST_F(PanelGuards, TheCleanupDeletesOnlyAFolderThatHoldsNothingButTheProject) {
  // The project names two documents in its "Documents" folder.
  RecordNode* documents = RecordData<ZepProjectData>(Kit().project)->documents;
  ASSERT_NE(documents, nullptr);
  for (const char* href : {"Documents\\getting_started.doc", "Documents\\working_with_projects.doc"}) {
    RecordNode* document = kit::NewKitRecord(kit::Kit(), REC_ZEP_DOCUMENT);
    ASSERT_NE(document, nullptr);
    lstrcpynA(RecordData<ZepDocumentData>(document)->href, href, 261);
    kit::AppendChild(documents, document);
  }
  // The project as the author keeps it: its documents, a page and its
  // pictures Word saved from one, its lock, a build's output.
  auto makeProject = [&](const std::string& folder) {
    for (const std::string& made : {folder, folder + "\\Documents", folder + "\\Documents\\getting_started_files",
                                    folder + "\\manual output"})
      CreateDirectoryA(made.c_str(), nullptr);
    for (const std::string& file :
         {std::string("\\Documents\\getting_started.doc"), std::string("\\Documents\\working_with_projects.doc"),
          std::string("\\Documents\\getting_started.htm"), std::string("\\Documents\\getting_started_files\\image001.png"),
          std::string("\\manual.usr"), std::string("\\manual output\\index.htm")})
      EXPECT_TRUE(tsltest::WriteFileBytes(folder + file, "made")) << file;
    EXPECT_TRUE(tsl::MarkBuildOutput((folder + "\\manual output").c_str()));
    EXPECT_EQ(kit::WriteZepProjectFile(Kit(), nullptr, (folder + "\\manual.zep").c_str(), Kit().project), 1);
    return folder + "\\manual.zep";
  };
  const std::string own = makeProject(projects_ + "\\Manual");
  EXPECT_TRUE(kit::ProjectFolderMayBeDeleted(Kit(), own));

  const std::string onDesktop = makeProject(desktop_);
  EXPECT_FALSE(kit::ProjectFolderMayBeDeleted(Kit(), onDesktop)) << "the Desktop itself";

  const struct {
    const char* what;
    const char* file;
  } foreign[] = {
      {"the author's notes", "\\notes.txt"},
      {"a file among the documents", "\\Documents\\budget.xls"},
      {"a hidden folder", "\\.history\\log"},
      {"an output folder no build made", "\\old site\\index.htm"},
  };
  for (const auto& c : foreign) {
    SCOPED_TRACE(c.what);
    const std::string project = makeProject(projects_ + "\\Manual " + std::to_string(&c - foreign));
    const std::string folder = project.substr(0, project.rfind('\\'));
    const std::string file = folder + c.file;
    CreateDirectoryA(file.substr(0, file.rfind('\\')).c_str(), nullptr);
    ASSERT_TRUE(tsltest::WriteFileBytes(file, "the author's"));
    EXPECT_FALSE(kit::ProjectFolderMayBeDeleted(Kit(), project));
  }
  EXPECT_FALSE(kit::ProjectFolderMayBeDeleted(Kit(), projects_ + "\\Guide\\Guide.zep")) << "a project that cannot be read";
}

// A project folder the system stops listing midway (a share dropped) is
// not taken for one holding only the project's files, though listed to its
// end it is: the recent-folder cleanup refuses it and it stays whole.
TEST_F(PanelGuards, AProjectFolderNotListedToItsEndIsNeverDeleted) {
  RecordNode* documents = RecordData<ZepProjectData>(Kit().project)->documents;
  ASSERT_NE(documents, nullptr);
  RecordNode* document = kit::NewKitRecord(kit::Kit(), REC_ZEP_DOCUMENT);
  ASSERT_NE(document, nullptr);
  lstrcpynA(RecordData<ZepDocumentData>(document)->href, "Documents\\unlisted.doc", 261);
  kit::AppendChild(documents, document);
  const std::string folder = projects_ + "\\Manual";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((folder + "\\Documents").c_str(), nullptr));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder + "\\Documents\\unlisted.doc", "the project's document"));
  const std::string project = folder + "\\manual.zep";
  ASSERT_EQ(kit::WriteZepProjectFile(Kit(), nullptr, project.c_str(), Kit().project), 1);
  ASSERT_TRUE(kit::HoldsOnlyProjectFiles(project, Kit().project, {})) << "listed to its end, it is the project's alone";
  ASSERT_TRUE(kit::ProjectFolderMayBeDeleted(Kit(), project));
  bool only = true;
  kit::FolderDeletion deletion = kit::FolderDeletion::kDeleted;
  {
    const tsltest::ListingStopsShort stops;
    only = kit::HoldsOnlyProjectFiles(project, Kit().project, {});
    deletion = kit::DeleteRecentProjectFolder(Kit(), project);
  }
  EXPECT_FALSE(only);
  EXPECT_EQ(deletion, kit::FolderDeletion::kRefused);
  EXPECT_EQ(tsltest::ReadFileBytes(folder + "\\Documents\\unlisted.doc"), "the project's document");
  EXPECT_TRUE(tsltest::FileExists(project));
}

TEST_F(PanelGuards, ATutorialNameIsOneFolder) {
  for (const char* name : {"", ".", "..", "..\\Guide", "Intro\\..\\..", "a/b", "c:Guide", "\\Guide"}) {
    SCOPED_TRACE(name);
    g_boxes.clear();
    EXPECT_FALSE(kit::RunTutorial(Kit(), nullptr, name));
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find("has no folder name of its own"), std::string::npos) << g_boxes[0];
    EXPECT_TRUE(tsltest::FileExists(projects_ + "\\Guide\\Guide.zep")) << "the author's project stays";
  }
  // A tutorial's own name: a fresh copy in the author's projects, beside
  // an earlier copy that holds the author's work, which stays.
  ASSERT_TRUE(tsltest::WriteFileBytes(projects_ + "\\Guide\\changed.txt", "x"));
  ASSERT_TRUE(CreateDirectoryA((projects_ + "\\Intro").c_str(), nullptr));
  ASSERT_TRUE(tsltest::WriteFileBytes(projects_ + "\\Intro\\edited.txt", "earlier copy"));
  g_boxes.clear();
  EXPECT_TRUE(kit::RunTutorial(Kit(), nullptr, "Intro"));
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(g_boxes[0].find("stays as it is"), std::string::npos) << g_boxes[0];
  EXPECT_EQ(tsltest::ReadFileBytes(projects_ + "\\Intro 2\\Intro.zep"), "tutorial");
  EXPECT_EQ(tsltest::ReadFileBytes(projects_ + "\\Intro\\edited.txt"), "earlier copy") << "the earlier copy stays";
  EXPECT_TRUE(tsltest::FileExists(projects_ + "\\Guide\\changed.txt"));
}

// What the shell was asked to open or start.
std::vector<std::string> g_started;
INT_PTR RecordStart(HWND, const char* file, const char*, const char*) {
  g_started.emplace_back(file ? file : "");
  return 42;
}
const kit::ProjectDialogs kStartsNothing = {nullptr, nullptr, RecordStart};

// A program folder the installation named too long to be held whole is
// not replaced by the library's own folder (which holds other tutorials
// and another helpdesk, or none): the tutorial and the support request
// are refused with a box naming the folder and the limit, and nothing is
// copied or started.
TEST_F(PanelGuards, AProgramFolderTooLongToBeHeldWholeIsNamedNotReplaced) {
  const std::string program = program_ + "\\" + std::string(MAX_PATH + 5 - program_.size() - 1, 'p');
  ASSERT_TRUE(settings_->Set("ProgramDir", program));
  g_boxes.clear();
  EXPECT_FALSE(kit::RunTutorial(Kit(), nullptr, "Intro"));
  EXPECT_EQ(g_boxes, std::vector<std::string>{kit::FolderTooLongText(program)});
  EXPECT_FALSE(tsltest::FileExists(projects_ + "\\Intro"));

  kit::SetPanelDialogs(Kit(), &kStartsNothing);
  g_started.clear();
  g_boxes.clear();
  kit::StartSupportRequest(Kit(), nullptr);
  kit::SetPanelDialogs(Kit(), nullptr);
  EXPECT_EQ(g_started, std::vector<std::string>{});
  EXPECT_EQ(g_boxes, std::vector<std::string>{kit::FolderTooLongText(program)});
}

// What the help viewer was asked to open.
std::vector<std::string> g_helpFiles;
HWND WINAPI RecordHelp(HWND, LPCSTR file, UINT, DWORD_PTR) {
  g_helpFiles.emplace_back(file ? file : "");
  return nullptr;
}

// With no program folder known (no ProgramDir, and the program's own path
// not given whole) a tutorial, the helpdesk or a manual has no file to
// take: built on nothing, its path would name one at the root of the
// current drive. A box names what was looked for and why, and nothing is
// copied, started or shown.
TEST_F(PanelGuards, WithoutAProgramFolderNothingIsTakenFromTheRootOfTheDrive) {
  ASSERT_TRUE(settings_->Set("ProgramDir", ""));
  // The manuals of the options: pairs of a title and a file.
  static const char kManuals[] = "Guide\0guide.chm\0Reference\0reference.pdf\0";
  const std::string unknown =
      "\": the program folder is not known (ProgramDir is not set, and the program's own path cannot be read whole)";
  const auto click = [](int command) {
    kit::DoDocumentationPageMsgs(nullptr, WM_COMMAND, MAKEWPARAM(command, TASKPANE_LEFTCLICK), 0);
  };
  const struct {
    const char* name;
    std::function<void()> ask;
    std::string said;
  } cases[] = {
      {"a tutorial", [] { EXPECT_FALSE(kit::RunTutorial(Kit(), nullptr, "Intro")); },
       "Can't look for \"ZEP Tutorials\\Intro" + unknown},
      {"the support request", [] { kit::StartSupportRequest(Kit(), nullptr); }, "Can't look for \"helpdesk.exe" + unknown},
      {"a manual the help viewer shows", [&] { click(CMD_MANUAL_FIRST); }, "Can't look for \"guide.chm" + unknown},
      {"a manual the shell opens", [&] { click(CMD_MANUAL_FIRST + 1); }, "Can't look for \"reference.pdf" + unknown},
      {"a gallery action", [] { EXPECT_FALSE(kit::GalleryFolderUsable(kit::Kit(), nullptr)); },
       "Can't look for \"ZEP Gallery" + unknown},
  };
  char* const manuals = Kit().options.manuals;
  Kit().options.manuals = const_cast<char*>(kManuals);
  kit::SetPanelDialogs(Kit(), &kStartsNothing);
  SetHtmlHelpFunction(RecordHelp);
  tsl::SetModulePathFunction([](HINSTANCE) { return std::string(); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_boxes.clear();
    g_started.clear();
    g_helpFiles.clear();
    c.ask();
    EXPECT_EQ(g_boxes, std::vector<std::string>{c.said});
    EXPECT_EQ(g_started, std::vector<std::string>{});
    EXPECT_EQ(g_helpFiles, std::vector<std::string>{});
    EXPECT_FALSE(tsltest::FileExists(projects_ + "\\Intro"));
  }
  tsl::SetModulePathFunction(nullptr);
  SetHtmlHelpFunction(nullptr);
  kit::SetPanelDialogs(Kit(), nullptr);
  Kit().options.manuals = manuals;
}

// Running a tutorial again starts from the tutorial as shipped, and never
// over an earlier copy the author changed: an unchanged copy is used again
// in place, a changed one stays byte for byte and the run takes the next
// free folder beside it.
TEST_F(PanelGuards, ATutorialRunAgainKeepsTheAuthorsEarlierCopy) {
  const std::string tutorial = program_ + "\\ZEP Tutorials\\Intro";
  ASSERT_TRUE(CreateDirectoryA((tutorial + "\\Documents").c_str(), nullptr));
  ASSERT_TRUE(tsltest::WriteFileBytes(tutorial + "\\Documents\\start.doc", "shipped page"));
  const struct {
    const char* what;
    std::vector<std::pair<const char*, const char*>> earlier;  // files of the earlier copy
    const char* runsIn;
  } cases[] = {
      {"no earlier copy", {}, "Intro"},
      {"an unchanged copy", {{"Intro.zep", "tutorial"}, {"Documents\\start.doc", "shipped page"}}, "Intro"},
      {"an unchanged copy missing a page", {{"Intro.zep", "tutorial"}}, "Intro"},
      {"the project saved", {{"Intro.zep", "my project"}, {"Documents\\start.doc", "shipped page"}}, "Intro 2"},
      {"a page edited", {{"Intro.zep", "tutorial"}, {"Documents\\start.doc", "my page"}}, "Intro 2"},
      {"a page added", {{"Intro.zep", "tutorial"}, {"Documents\\mine.doc", "my page"}}, "Intro 2"},
      {"a page where a folder was", {{"Documents", "my notes"}}, "Intro 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tsltest::TempDir projects;
    const std::string earlier = projects.file("Intro");
    if (!c.earlier.empty()) {
      ASSERT_TRUE(CreateDirectoryA(earlier.c_str(), nullptr));
    }
    for (const auto& [file, bytes] : c.earlier) {
      const std::string path = earlier + "\\" + file;
      CreateDirectoryA(path.substr(0, path.rfind('\\')).c_str(), nullptr);
      ASSERT_TRUE(tsltest::WriteFileBytes(path, bytes));
    }
    kit::TutorialCopy copy;
    ASSERT_TRUE(kit::CopyTutorial(tutorial, earlier, &copy)) << copy.failedPath << ": " << copy.reason;
    EXPECT_EQ(copy.folder, projects.file(c.runsIn));
    EXPECT_EQ(copy.besideEarlier, std::string(c.runsIn) != "Intro");
    EXPECT_EQ(tsltest::ReadFileBytes(copy.folder + "\\Intro.zep"), "tutorial");
    EXPECT_EQ(tsltest::ReadFileBytes(copy.folder + "\\Documents\\start.doc"), "shipped page");
    for (const auto& [file, bytes] : c.earlier)
      EXPECT_EQ(tsltest::ReadFileBytes(earlier + "\\" + file), bytes) << file;
  }
}

// A copy that cannot be made whole says which file failed and why, and
// takes back only what it made: an earlier copy's files stay.
TEST_F(PanelGuards, ATutorialThatCannotBeCopiedIsReportedAndTakenBack) {
  const std::string tutorial = program_ + "\\ZEP Tutorials\\Intro";
  ASSERT_TRUE(CreateDirectoryA((tutorial + "\\Documents").c_str(), nullptr));
  const std::string locked = tutorial + "\\Documents\\start.doc";
  ASSERT_TRUE(tsltest::WriteFileBytes(locked, "shipped page"));
  HANDLE held = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  for (const bool earlierCopy : {false, true}) {
    SCOPED_TRACE(earlierCopy ? "an unchanged earlier copy" : "no earlier copy");
    tsltest::TempDir projects;
    const std::string target = projects.file("Intro");
    if (earlierCopy) {
      ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
      ASSERT_TRUE(tsltest::WriteFileBytes(target + "\\Intro.zep", "tutorial"));
    }
    kit::TutorialCopy copy;
    EXPECT_FALSE(kit::CopyTutorial(tutorial, target, &copy));
    EXPECT_EQ(copy.failedPath, target + "\\Documents\\start.doc");
    EXPECT_FALSE(copy.reason.empty());
    EXPECT_FALSE(tsltest::FileExists(target + "\\Documents")) << "the folder the copy made is taken back";
    EXPECT_EQ(tsltest::FileExists(target), earlierCopy);
    if (earlierCopy) {
      EXPECT_EQ(tsltest::ReadFileBytes(target + "\\Intro.zep"), "tutorial");
    }
  }
  CloseHandle(held);

  // Through the panel: the message names the folder and the reason, and no
  // project is opened.
  g_boxes.clear();
  EXPECT_FALSE(kit::RunTutorial(Kit(), nullptr, "Missing"));
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(g_boxes[0].find("could not be copied to \"" + projects_ + "\\Missing\""), std::string::npos) << g_boxes[0];
  EXPECT_NE(g_boxes[0].find(program_ + "\\ZEP Tutorials\\Missing"), std::string::npos) << g_boxes[0];
  EXPECT_FALSE(tsltest::FileExists(projects_ + "\\Missing"));
}

// The test-page request is "TOP" and the topic's id in hexadecimal. A
// request shorter than that names no topic, whatever lies behind its end.
TEST_F(PanelGuards, AShortTestPageRequestNamesNoTopic) {
  const unsigned topic = OpenProjectWithTopic(folder_.file("manual.zep"));
  ASSERT_NE(topic, 0u);
  char id[16];
  snprintf(id, sizeof(id), "%X", topic);
  // Each request ends where its text ends; the topic's id follows the end.
  auto behind = [&](const char* request) {
    std::string bytes(request);
    bytes.push_back('\0');
    bytes += id;
    return bytes;
  };
  for (const char* request : {"", "T", "TO", "TOP"}) {
    SCOPED_TRACE(request);
    const std::string bytes = behind(request);
    char output[kit::kZepOutputBytes] = "";
    ZepCommand(kit::ZEP_BUILD_TEST_PAGE, bytes.c_str(), output);
    EXPECT_FALSE(tsltest::FileExists(folder_.file("_test_page"))) << "nothing was built";
  }
  // The whole request builds the topic's page into the project's test folder.
  char output[kit::kZepOutputBytes] = "";
  ZepCommand(kit::ZEP_BUILD_TEST_PAGE, (std::string("TOP") + id).c_str(), output);
  EXPECT_TRUE(tsltest::FileExists(folder_.file("_test_page")));
}

// The test page is the test build's document and the page Word saves: in a
// project folder so deep that its path would be longer than a document's,
// the author is told and nothing is made, rather than a cut name.
TEST_F(PanelGuards, ATestPageWhosePathWouldBeTooLongIsNamedNotCut) {
  std::string deep = folder_.path();
  while (deep.size() < 236) {
    deep += "\\" + std::string(std::min<size_t>(40, 236 - deep.size()), 'd');
    ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr)) << deep;
  }
  const std::string page = deep + "\\_test_page\\_test_page.htm";
  ASSERT_GT(page.size(), 260u);
  const unsigned topic = OpenProjectWithTopic(deep + "\\m.zep");
  ASSERT_NE(topic, 0u);
  char id[16];
  snprintf(id, sizeof(id), "TOP%X", topic);
  const struct {
    const char* what;
    int command;
    const char* input;
  } requests[] = {
      {"the page's path for Word", kit::ZEP_TEST_PAGE_PATH, ""},
      {"the test build", kit::ZEP_BUILD_TEST_PAGE, id},
  };
  for (const auto& request : requests) {
    SCOPED_TRACE(request.what);
    g_boxes.clear();
    char output[kit::kZepOutputBytes] = "";
    EXPECT_EQ(ZepCommand(request.command, request.input, output), 0);
    EXPECT_STREQ(output, "");
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find("Can't create \"" + page + "\""), std::string::npos) << g_boxes[0];
    EXPECT_FALSE(tsltest::FileExists(deep + "\\_test_page"));
  }
}

// Every delete path of the kit, run on a folder that also holds the
// author's own files: the kit deletes only what it made there (or refuses
// the folder), and every file of the author's stays byte for byte.
TEST_F(PanelGuards, NoDeletePathOfTheKitTakesTheAuthorsOwnFiles) {
  HDC drawing = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  Rectangle(drawing, 0, 0, 20, 10);
  HENHMETAFILE picture = CloseEnhMetaFile(drawing);
  ASSERT_NE(picture, nullptr);
  auto saveItem = [&](const std::string& gallery, const char* name) {
    kit::GalleryItemContent content;
    content.rtf = "{\\rtf1 item}";
    content.picture = picture;
    content.writeProject = [](const char* path, void*) { return tsltest::WriteFileBytes(path, "<zepproject/>"); };
    std::string failed;
    EXPECT_TRUE(kit::SaveGalleryItem(gallery, name, content, &failed)) << failed;
  };
  const std::string tutorial = program_ + "\\ZEP Tutorials\\Intro";
  const struct {
    const char* what;
    std::vector<std::string> alsoTheAuthors;  // besides the usual files
    std::function<void(const std::string& folder)> run;
  } paths[] = {
      {"the recent-folder cleanup",
       {"manual output\\index.htm"},
       [&](const std::string& folder) {
         const std::string project = folder + "\\manual.zep";
         ASSERT_EQ(kit::WriteZepProjectFile(Kit(), nullptr, project.c_str(), Kit().project), 1);
         EXPECT_EQ(kit::DeleteRecentProjectFolder(Kit(), project), kit::FolderDeletion::kRefused);
       }},
      {"a gallery item saved over its earlier self",
       {"letter.old.emf", "letter.new.zep", "letter.txt", "letter.$$$"},
       [&](const std::string& folder) {
         saveItem(folder, "letter");
         saveItem(folder, "letter");
         EXPECT_EQ(tsltest::ReadFileBytes(folder + "\\letter.zep"), "<zepproject/>");
       }},
      {"a gallery item deleted",
       {"letter.old.rtf", "letter.txt", "letter.rtf.bak"},
       [&](const std::string& folder) {
         saveItem(folder, "letter");
         std::string failed;
         EXPECT_TRUE(kit::DeleteGalleryItem(folder, "letter", &failed)) << failed;
         EXPECT_FALSE(kit::GalleryItemExists(folder, "letter"));
       }},
      {"the project's lock taken away on closing",
       {"manual.usr"},
       [&](const std::string& folder) { kit::DeleteUserLockFile((folder + "\\manual.zep").c_str()); }},
      {"a tutorial run again over the author's copy",
       {"Intro.zep"},
       [&](const std::string& folder) {
         kit::TutorialCopy copy;
         ASSERT_TRUE(kit::CopyTutorial(tutorial, folder, &copy)) << copy.failedPath << ": " << copy.reason;
         EXPECT_NE(copy.folder, folder) << "the run went beside the author's copy";
       }},
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path.what);
    tsltest::TempDir scratch;
    const std::string folder = scratch.file("work");
    const tsltest::AuthorFiles authors(folder, path.alsoTheAuthors);
    ASSERT_TRUE(authors.written());
    path.run(folder);
    EXPECT_EQ(authors.Lost(), std::vector<std::string>{});
  }
  DeleteEnhMetaFile(picture);
}

}  // namespace
