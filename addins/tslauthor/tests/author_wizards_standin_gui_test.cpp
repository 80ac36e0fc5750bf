// The project and author wizards inside Word, with Word the suite's
// stand-in program playing the authoring macros: the author creates a
// project from a department catalogue, adds its first document, then
// builds the project, which Word scans and saves page by page before the
// site is built; Finish hands Word the site's start page to show. The test
// answers the wizards' windows as the author does: it picks tree items,
// types titles and clicks the buttons.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/tests/author_in_word.h"
#include "addins/tslauthor/tests/author_wizard_driver.h"
#include "common/tests/support/test_support.h"
#include "kit/tests/program_answers.h"
#include "kit/tests/standin_process.h"
#include "kit/tests/user_settings_key.h"
#include "winlib/catalogue/catalogue_file.h"

namespace {

using authortest::OutputHolds;

using authortest::kBuildWaitMs;
using authortest::TopWindows;
using authortest::WindowText;
using authortest::WizardDriver;
using kittest::ProgramFolder;

TEST(AuthorWizardsInWord, AProjectIsCreatedGivenADocumentAndBuilt) {
  tsltest::TempDir folder;
  const std::string projects = folder.file("Projects");
  const std::string department = folder.file("Department");
  ASSERT_TRUE(authortest::MakeDepartment(folder));

  kittest::UserSettingsKey settings("author_wizards");
  ASSERT_TRUE(settings.Set("ProgramDir", ProgramFolder()));
  ASSERT_TRUE(settings.Set("CompanyProjects", projects));
  ASSERT_TRUE(settings.Set("DepartmentCatalogs", department));
  // The installation's pictures, which the finish pages show.
  ASSERT_TRUE(settings.Set("CompanyContent", ProgramFolder() + "\\CompanyContent"));

  const std::string answers = folder.file("answers.txt");
  kittest::StandInProcess word;
  // The macros of the project wizard's create and build commands.
  const std::string script = folder.file("macros.txt");
  ASSERT_TRUE(tsltest::WriteFileBytes(script, "2 1\n3\n"));
  const std::string line = ProgramFolder() + "\\word_standin.exe --author \"" + settings.path() + "\" \"" + answers +
                           "\" \"" + script + "\"";
  ASSERT_TRUE(word.Start(line, ProgramFolder()));
  WizardDriver driver(word);

  // The project wizard: a new project from the department's catalogue.
  HWND frame = driver.WaitForPage("Tessaline Project", IDC_PROJECT_TREE);
  ASSERT_NE(frame, nullptr) << "no project wizard; exit code " << word.Wait(0) << "; " << TopWindows();
  EXPECT_EQ(IsDlgButtonChecked(frame, IDC_PROJECT_CREATE), BST_CHECKED);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(frame, IDC_AUTHOR_NEXT)));  // nothing chosen yet
  WizardDriver::PickFirst(GetDlgItem(frame, IDC_PROJECT_TREE));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(frame, IDC_AUTHOR_NEXT)));
  WizardDriver::Shot(frame, "author_project_wizard_201.bmp");
  WizardDriver::Click(frame, IDC_AUTHOR_NEXT);

  frame = driver.WaitForPage("Tessaline Project", IDC_PROJECT_TITLE_EDIT);
  ASSERT_NE(frame, nullptr) << TopWindows();
  EXPECT_EQ(WindowText(GetDlgItem(frame, IDC_PROJECT_TITLE_EDIT)), "Based on Manuals");
  SendMessageA(GetDlgItem(frame, IDC_PROJECT_TITLE_EDIT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Sales Guide"));
  WizardDriver::Shot(frame, "author_project_wizard_202.bmp");
  WizardDriver::Click(frame, IDC_AUTHOR_NEXT);

  frame = driver.WaitForPage("Tessaline Project", IDC_AUTHOR_FINISH_TEXT);
  ASSERT_NE(frame, nullptr) << TopWindows();
  EXPECT_EQ(WindowText(GetDlgItem(frame, IDC_AUTHOR_FINISH_TEXT)), "Click FINISH to create the \"Sales Guide\" project");
  WizardDriver::Shot(frame, "author_project_wizard_finish.bmp");
  // Above the sentence stands the project wizard's picture, not an empty
  // face.
  const tsltest::ScreenPixels picture = tsltest::ReadScreenOver(GetDlgItem(frame, IDC_AUTHOR_FINISH_PICTURE));
  EXPECT_GT(std::set<DWORD>(picture.rgb.begin(), picture.rgb.end()).size(), 2u);
  WizardDriver::Click(frame, IDC_AUTHOR_FINISH);

  // Word has the project; the author goes on to add a document.
  EXPECT_EQ(driver.Answer("Query", IDYES),
            "The project \"Sales Guide\" has been created\r\nDo you wish to add document(s) now?");
  EXPECT_TRUE(tsltest::FileExists(projects + "\\Sales Guide.tsp"));
  frame = driver.WaitForPage("Tessaline Author", IDC_AUTHOR_TREE);
  ASSERT_NE(frame, nullptr) << TopWindows();
  EXPECT_EQ(IsDlgButtonChecked(frame, IDC_AUTHOR_DOC_CREATE), BST_CHECKED);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(frame, IDC_AUTHOR_NEXT)));  // the new project is chosen
  WizardDriver::Shot(frame, "author_author_wizard_203.bmp");
  WizardDriver::Click(frame, IDC_AUTHOR_NEXT);

  frame = driver.WaitForPage("Tessaline Author", IDC_AUTHOR_DOC_TITLE_EDIT);
  ASSERT_NE(frame, nullptr) << TopWindows();
  SendMessageA(GetDlgItem(frame, IDC_AUTHOR_DOC_TITLE_EDIT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Getting Started"));
  // The author checks the gallery's greeting (Space on the chosen item).
  HWND gallery = GetDlgItem(frame, IDC_AUTHOR_GALLERY);
  WizardDriver::PickFirst(gallery);
  const LPARAM greeting = SendMessageA(gallery, TVM_GETNEXTITEM, TVGN_ROOT, 0);
  const auto checkState = [&] { return SendMessageA(gallery, TVM_GETITEMSTATE, greeting, TVIS_STATEIMAGEMASK); };
  const LRESULT unchecked = checkState();
  PostMessageA(gallery, WM_KEYDOWN, VK_SPACE, 0x00390001);
  PostMessageA(gallery, WM_KEYUP, VK_SPACE, 0xC0390001);
  EXPECT_TRUE(tsltest::WaitUntil([&] { return checkState() != unchecked; }, authortest::kWizardWaitMs)) << "Space did not check it";
  WizardDriver::Shot(frame, "author_author_wizard_204.bmp");
  WizardDriver::Click(frame, IDC_AUTHOR_NEXT);
  frame = driver.WaitForPage("Tessaline Author", IDC_AUTHOR_FINISH_TEXT);
  ASSERT_NE(frame, nullptr) << TopWindows();
  EXPECT_EQ(WindowText(GetDlgItem(frame, IDC_AUTHOR_FINISH_TEXT)), "Click FINISH to add the \"Getting Started\" document to the project");
  WizardDriver::Click(frame, IDC_AUTHOR_FINISH);

  // The build: the project is chosen, its documents and options kept.
  frame = driver.WaitForPage("Tessaline Project", IDC_PROJECT_TREE);
  ASSERT_NE(frame, nullptr) << "no build wizard; " << TopWindows();
  EXPECT_EQ(IsDlgButtonChecked(frame, IDC_PROJECT_BUILD), BST_CHECKED);
  WizardDriver::PickFirst(GetDlgItem(frame, IDC_PROJECT_TREE));
  WizardDriver::Click(frame, IDC_AUTHOR_NEXT);
  frame = driver.WaitForPage("Tessaline Project", IDC_PROJECT_DOCUMENTS);
  ASSERT_NE(frame, nullptr) << TopWindows();
  WizardDriver::Shot(frame, "author_project_wizard_206.bmp");
  WizardDriver::Click(frame, IDC_AUTHOR_NEXT);
  frame = driver.WaitForPage("Tessaline Project", IDC_PROJECT_PRIMARY_FILE);
  ASSERT_NE(frame, nullptr) << TopWindows();
  EXPECT_EQ(WindowText(GetDlgItem(frame, IDC_PROJECT_PRIMARY_FILE)), "default");
  EXPECT_EQ(WindowText(GetDlgItem(frame, IDC_PROJECT_EXTENSION)), ".htm");
  WizardDriver::Shot(frame, "author_project_wizard_220.bmp");
  WizardDriver::Click(frame, IDC_AUTHOR_NEXT);

  // Word scans and saves the document, the site is built, and the page
  // goes on to the finish page by itself.
  frame = driver.WaitForPage("Tessaline Project", IDC_AUTHOR_FINISH_TEXT, kBuildWaitMs);
  ASSERT_NE(frame, nullptr) << "the build did not end; " << TopWindows();
  EXPECT_EQ(WindowText(GetDlgItem(frame, IDC_AUTHOR_FINISH_TEXT)), "Click FINISH to view the \"Sales Guide\" project");
  WizardDriver::Shot(frame, "author_project_wizard_built.bmp");
  // Back shows the log of the build without building again.
  WizardDriver::Click(frame, IDC_AUTHOR_BACK);
  frame = driver.WaitForPage("Tessaline Project", IDC_PROJECT_LOG);
  ASSERT_NE(frame, nullptr) << TopWindows();
  const std::string log = WindowText(GetDlgItem(frame, IDC_PROJECT_LOG));
  EXPECT_NE(log.find("Scanning \"Getting Started\" for unreferenced bookmarks ..."), std::string::npos) << log;
  EXPECT_NE(log.find("Converting \"Getting Started\" to HTML format ..."), std::string::npos) << log;
  EXPECT_NE(log.find("Building of \"Sales Guide\" completed"), std::string::npos) << log;
  WizardDriver::Shot(frame, "author_project_wizard_207.bmp");
  // Another output folder on the options page builds again, into it: the
  // site a browser then opens.
  WizardDriver::Click(frame, IDC_AUTHOR_BACK);
  frame = driver.WaitForPage("Tessaline Project", IDC_PROJECT_OUTPUT_FOLDER);
  ASSERT_NE(frame, nullptr) << TopWindows();
  const std::string own = projects + "\\Sales Guide";
  const std::string site = tsltest::ArtifactPath("author_wizards_site");
  tsltest::RemoveTree(site);
  SendMessageA(GetDlgItem(frame, IDC_PROJECT_OUTPUT_FOLDER), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(site.c_str()));
  WizardDriver::Click(frame, IDC_AUTHOR_NEXT);
  frame = driver.WaitForPage("Tessaline Project", IDC_AUTHOR_FINISH_TEXT, kBuildWaitMs);
  ASSERT_NE(frame, nullptr) << "the second build did not end; " << TopWindows();
  WizardDriver::Click(frame, IDC_AUTHOR_FINISH);

  ASSERT_TRUE(tsltest::WaitUntil([&] { return tsltest::FileExists(answers) || !word.Running(); }, authortest::kWizardWaitMs));
  const std::string work = tsltest::ReadFileBytes(answers);
  const std::map<std::string, int> answered = kittest::ReadAnswers(answers);
  ASSERT_TRUE(answered.count("call0") && answered.count("call1")) << work;
  EXPECT_EQ(answered.at("call0"), 1) << work;
  EXPECT_EQ(answered.at("call1"), 17) << work;
  const std::string document = own + "\\Getting Started.doc";
  EXPECT_NE(work.find("=new " + document + "\n"), std::string::npos) << work;
  EXPECT_NE(work.find("=insert style:Welcome to the sales guide.\n"), std::string::npos) << work;
  EXPECT_NE(work.find("=scan " + document + "\n"), std::string::npos) << work;
  EXPECT_NE(work.find("=convert " + own + "\\Getting Started.htm\n"), std::string::npos) << work;
  const std::string output = own + "\\Output files";
  EXPECT_NE(work.find("=request 12 " + site + "\\default.htm\n"), std::string::npos) << work;
  // Word scanned and saved the document once for each build.
  EXPECT_NE(work.find("=scan " + document + "\n", work.find("=scan " + document + "\n") + 1), std::string::npos)
      << work;
  EXPECT_TRUE(tsltest::FileExists(site + "\\default.htm"));
  EXPECT_TRUE(OutputHolds(site, "Getting Started"));
  // What went into the document reaches the site.
  EXPECT_TRUE(OutputHolds(site, "Welcome to the sales guide."));
  // The site holds the document's topic; the project's file names it.
  EXPECT_TRUE(tsltest::FileExists(output + "\\default.htm"));
  EXPECT_TRUE(OutputHolds(output, "Getting Started"));
  const std::string project = tsltest::ReadFileBytes(projects + "\\Sales Guide.tsp");
  EXPECT_NE(project.find("Getting Started.doc"), std::string::npos) << project;
  EXPECT_FALSE(tsltest::FileExists(projects + "\\Sales Guide.chk"));  // the build let go of the project

  HWND main = FindWindowA("OpusApp", "Document1 - Word");
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(IsWindowEnabled(main));
  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(word.Wait(30000), 0u);
}

}  // namespace
