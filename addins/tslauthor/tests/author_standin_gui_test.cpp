// The add-in inside Word, with Word the suite's stand-in program: it loads
// TslAuthor.dll by name as the authoring templates do and plays their
// macros through TessalineCommand on a company project. The content
// wizard shows its frame over Word, which it disables, until the author
// cancels it.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>

#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/tests/author_in_word.h"
#include "common/settings/settings.h"
#include "common/tests/support/settled_waits.h"
#include "common/tests/support/test_support.h"
#include "kit/tests/program_answers.h"
#include "kit/tests/standin_process.h"
#include "kit/tests/user_settings_key.h"
#include "winlib/catalogue/catalogue_file.h"
#include "interfaces/record_flags.h"

namespace {

constexpr DWORD kWaitMs = 20000;

using authortest::TopWindows;
using kittest::ProgramFolder;

// A company project "Sales" of the projects folder: its document, a
// bulleted-list section whose default item is a file, and no copy notice.
void WriteProject(const std::string& projects, const std::string& document, const std::string& bullet) {
  CatalogueTree* tree = nullptr;
  CreateCatalogueTree(&tree);
  lstrcpyA(tree->directory, (projects + "\\Sales").c_str());
  lstrcpyA(tree->templatePath, "Sales.dot");
  tree->flags = CATALOGUE_NO_COPY_NOTICE;
  RecordNode* item = NewCatalogueItem(RECORD_MOVABLE | RECORD_ACCEPTSDROP, "Intro");
  lstrcpyA(RecordData<CatalogueItemData>(item)->href, document.c_str());
  AppendToLinkedList(&tree->lists[CATALOGUE_DOCUMENTS], nullptr, item, nullptr);
  RecordNode* section = NewCatalogueItem(RECORD_CONTAINER, "Bulleted lists");
  RecordData<CatalogueItemData>(section)->level = SECTION_BULLETS;
  AppendToLinkedList(&tree->lists[CATALOGUE_CONTENT], nullptr, section, nullptr);
  RecordNode* bullets = NewCatalogueItem(ITEM_DEFAULT, "Round bullets");
  lstrcpyA(RecordData<CatalogueItemData>(bullets)->href, bullet.c_str());
  AppendToLinkedList(&section->child, section, bullets, nullptr);
  EXPECT_EQ(WriteCatalogueFile(nullptr, GetModuleHandleA(nullptr), tree, (projects + "\\Sales.tsp").c_str()), 1);
  FreeCatalogueTree(&tree);
}

TEST(AuthorInWord, TheMacrosUseTheProjectAndTheWizardShowsOverWord) {
  tsltest::TempDir folder;
  const std::string projects = folder.file("Projects");
  const std::string own = projects + "\\Sales";
  ASSERT_TRUE(CreateDirectoryA(projects.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(own.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(folder.file("Department").c_str(), nullptr));
  const std::string document = own + "\\Intro.doc";
  const std::string bullet = folder.file("bullets.doc");
  const std::string picture = folder.file("logo.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(document, "Introduction\r\n"));
  ASSERT_TRUE(tsltest::WriteFileBytes(bullet, "* item\r\n"));
  ASSERT_TRUE(tsltest::WriteFileBytes(picture, "GIF89a"));
  WriteProject(projects, document, bullet);

  kittest::UserSettingsKey settings("author");
  ASSERT_TRUE(settings.Set("ProgramDir", ProgramFolder()));
  ASSERT_TRUE(settings.Set("CompanyProjects", projects));
  ASSERT_TRUE(settings.Set("DepartmentCatalogs", folder.file("Department")));

  const std::string answers = folder.file("answers.txt");
  kittest::StandInProcess word;
  // The macros that find the document's project and its department
  // catalogues, insert the default bulleted list and a picture, and open
  // the content wizard; then Word saves the document.
  const std::string script = folder.file("macros.txt");
  ASSERT_TRUE(tsltest::WriteFileBytes(script, "27 " + document + "\n26 " + document + "\n14 " + document + "\n25 " +
                                                  document + "|" + picture + "\n13 " + document + "\n1\nsave\n"));
  const std::string line = ProgramFolder() + "\\word_standin.exe --author \"" + settings.path() + "\" \"" + answers +
                           "\" \"" + script + "\" \"" + document + "\"";
  ASSERT_TRUE(word.Start(line, ProgramFolder()));

  // The content wizard: its frame over Word, which waits disabled.
  HWND frame = nullptr;
  tsltest::WaitUntil([&] {
    frame = FindWindowA("DD_AUTHORDIALOG", "Tessaline Author");
    return (frame && IsWindowVisible(frame)) || !word.Running();
  },
                     kWaitMs);
  ASSERT_NE(frame, nullptr) << "no wizard; exit code " << word.Wait(0) << "; windows: " << TopWindows();
  HWND main = FindWindowA("OpusApp", "Intro.doc - Word");
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(IsWindowEnabled(main));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(frame, IDC_AUTHOR_FINISH)));  // Finish: the content page is the only one
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(frame, IDC_AUTHOR_NEXT)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(frame, IDC_AUTHOR_BACK)));
  tsltest::SaveSettledScreenshot(frame, "author_in_word_content_wizard.bmp");
  PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);

  ASSERT_TRUE(tsltest::WaitUntil([&] { return tsltest::FileExists(answers) || !word.Running(); }, kWaitMs));
  ASSERT_TRUE(tsltest::FileExists(answers)) << "exit code " << word.Wait(0);
  const std::map<std::string, int> answered = kittest::ReadAnswers(answers);
  // project, catalogues, bullets, picture, content, resume, saved document
  const std::map<std::string, int> expected = {{"call0", 16}, {"call1", 15}, {"call2", 5}, {"call3", 14}, {"call4", 0}, {"call5", 0}, {"call6", 1}};
  for (const auto& [name, value] : expected) {
    ASSERT_TRUE(answered.count(name)) << name;
    EXPECT_EQ(answered.at(name), value) << name;
  }
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_FALSE(IsWindow(frame));
  const std::string work = tsltest::ReadFileBytes(answers);
  EXPECT_NE(work.find("=project Sales\n"), std::string::npos) << work;
  EXPECT_NE(work.find("=attach Sales\n"), std::string::npos) << work;
  EXPECT_NE(work.find("=insert file:" + bullet + "\n"), std::string::npos) << work;
  EXPECT_NE(work.find("=picture .\\\\Images\\\\logo.gif\n"), std::string::npos) << work;
  EXPECT_TRUE(tsltest::FileExists(own + "\\Images\\logo.gif"));
  // The document Word saved holds what the macros inserted.
  const std::string text = tsltest::ReadFileBytes(document);
  EXPECT_NE(text.find("{file:" + bullet + "}"), std::string::npos) << text;
  EXPECT_NE(text.find("{INCLUDEPICTURE \".\\\\Images\\\\logo.gif\"}"), std::string::npos) << text;
  // The macro for the department catalogues recorded their folder.
  char recorded[MAX_PATH] = "";
  const std::string key = settings.path() + "\\Software\\VB and VBA Program Settings\\Tessaline\\Options";
  EXPECT_GT(ReadUserString(key.c_str(), "DepartmentCatalogs", recorded, sizeof(recorded)), 0);
  EXPECT_EQ(std::string(recorded), folder.file("Department"));

  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(word.Wait(30000), 0u);
}

}  // namespace
