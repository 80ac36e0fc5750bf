// An author's whole way through the add-in inside Word, with Word the
// suite's stand-in program playing the authoring macros: a project is made
// from a department catalogue with its first document, a second document
// is added, and in it a link to the first document's topic (link wizard),
// an expand/collapse block around the words the author selected, and a
// picture whose hotspots the author draws and links (one to the topic,
// one to a Web site, one to a file copied with the site); then the project is built in Word's process. The
// site lands in the artifacts, where the browser check clicks it through.
// The test answers every page as the author does and screenshots it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <string>

#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/links/link_resource.h"
#include "common/controls/hotspot_editor.h"
#include "addins/tslauthor/tests/author_in_word.h"
#include "addins/tslauthor/tests/author_wizard_driver.h"
#include "addins/tslauthor/tests/author_word_session.h"
#include "addins/tslauthor/tests/hotspot_editor_driver.h"
#include "common/helpdata/image_map_page.h"
#include "common/imaging/hotspot.h"
#include "common/tests/support/settled_waits.h"
#include "common/tests/support/test_support.h"
#include "kit/tests/program_answers.h"
#include "kit/tests/standin_process.h"
#include "kit/tests/user_settings_key.h"

namespace {

using authortest::kBuildWaitMs;
using authortest::kWizardWaitMs;
using authortest::TopWindows;
using authortest::WindowText;
using authortest::WizardDriver;
using kittest::ProgramFolder;
using tsltest::WaitUntil;

HTREEITEM TreeItem(HWND tree, UINT relation, HTREEITEM from) {
  return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(from)));
}

// The first child of the tree's group that is the document's, chosen.
bool PickTopicOf(HWND tree, int group) {
  HTREEITEM item = TreeItem(tree, TVGN_ROOT, nullptr);
  for (int i = 0; item && i < group; ++i) item = TreeItem(tree, TVGN_NEXT, item);
  HTREEITEM topic = item ? TreeItem(tree, TVGN_CHILD, item) : nullptr;
  if (!topic) return false;
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(topic));
  return true;
}

FILETIME LastWriteOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return FILETIME{};
  return data.ftLastWriteTime;
}

bool Shows(HWND frame, int id) { return IsWindowVisible(GetDlgItem(frame, id)) != FALSE; }
bool Enables(HWND frame, int id) { return IsWindowEnabled(GetDlgItem(frame, id)) != FALSE; }

TEST(AuthorFlowInWord, AProjectGetsDocumentsALinkABlockAndHotspotsAndIsBuilt) {
  tsltest::TempDir folder;
  ASSERT_TRUE(authortest::MakeDepartment(folder));
  const std::string projects = folder.file("Projects");
  const std::string department = folder.file("Department");
  const std::string picture = folder.file("map.bmp");
  ASSERT_TRUE(tsltest::WriteFileBytes(picture, authortest::HotspotBitmap()));
  const std::string notes = folder.file("Release notes.txt");
  ASSERT_TRUE(tsltest::WriteFileBytes(notes, "What is new in this release.\r\n"));

  kittest::UserSettingsKey settings("author_flow");
  ASSERT_TRUE(settings.Set("ProgramDir", ProgramFolder()));
  ASSERT_TRUE(settings.Set("CompanyProjects", projects));
  ASSERT_TRUE(settings.Set("DepartmentCatalogs", department));
  ASSERT_TRUE(settings.Set("CompanyContent", folder.file("Content")));

  const std::string own = projects + "\\Sales Guide";
  const std::string started = own + "\\Getting Started.doc", installing = own + "\\Installation.doc";
  const std::string site = tsltest::ArtifactPath("author_flow_site");
  tsltest::RemoveTree(site);
  // The macros the author runs, in order, with Word's work between them.
  const std::string script = folder.file("macros.txt");
  ASSERT_TRUE(tsltest::WriteFileBytes(script,
                                      "2 1\n"   // new project
                                      "save\n"  // its first document
                                      "8 " +
                                          started + "\n"  // a second document
                                                    "17 " +
                                          installing + "|the introduction\n"  // a link
                                                       "select Run setup.exe and follow its steps.\n"
                                                       "23 " +
                                          installing + "\n"  // a block
                                                       "25 " +
                                          installing + "|" + picture + "\n"  // a picture
                                                                       "24 " +
                                          installing + "|Images\\map.bmp\n"  // its hotspots
                                                       "save\n"
                                                       "3 " +
                                          installing + "\n"));  // the build
  const std::string answers = folder.file("answers.txt");
  kittest::StandInProcess word;
  ASSERT_TRUE(word.Start(ProgramFolder() + "\\word_standin.exe --author \"" + settings.path() + "\" \"" + answers +
                             "\" \"" + script + "\"",
                         ProgramFolder()));
  WizardDriver driver(word);

  // The project wizard: a project from the department's catalogue.
  HWND frame = driver.WaitForPage("Tessaline Project", IDC_PROJECT_TREE);
  ASSERT_NE(frame, nullptr) << "no project wizard; exit code " << word.Wait(0) << "; " << TopWindows();
  WizardDriver::PickFirst(GetDlgItem(frame, IDC_PROJECT_TREE));
  WizardDriver::Shot(frame, "author_flow_201.bmp");
  WizardDriver::Click(frame, IDC_AUTHOR_NEXT);
  frame = driver.WaitForPage("Tessaline Project", IDC_PROJECT_TITLE_EDIT);
  ASSERT_NE(frame, nullptr) << TopWindows();
  SendMessageA(GetDlgItem(frame, IDC_PROJECT_TITLE_EDIT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Sales Guide"));
  WizardDriver::Shot(frame, "author_flow_202.bmp");
  WizardDriver::Click(frame, IDC_AUTHOR_NEXT);
  frame = driver.WaitForPage("Tessaline Project", IDC_AUTHOR_FINISH_TEXT);
  ASSERT_NE(frame, nullptr) << TopWindows();
  WizardDriver::Shot(frame, "author_flow_210_create.bmp");
  WizardDriver::Click(frame, IDC_AUTHOR_FINISH);
  EXPECT_EQ(driver.Answer("Query", IDYES),
            "The project \"Sales Guide\" has been created\r\nDo you wish to add document(s) now?");

  // The author wizard twice: "Getting Started" with the project, then
  // "Installation" beside it.
  for (const char* title : {"Getting Started", "Installation"}) {
    frame = driver.WaitForPage("Tessaline Author", IDC_AUTHOR_TREE);
    ASSERT_NE(frame, nullptr) << title << "; " << TopWindows();
    EXPECT_EQ(IsDlgButtonChecked(frame, IDC_AUTHOR_DOC_CREATE), BST_CHECKED) << title;
    WizardDriver::Shot(frame, (std::string("author_flow_203_") + title + ".bmp").c_str());
    WizardDriver::Click(frame, IDC_AUTHOR_NEXT);
    frame = driver.WaitForPage("Tessaline Author", IDC_AUTHOR_DOC_TITLE_EDIT);
    ASSERT_NE(frame, nullptr) << TopWindows();
    SendMessageA(GetDlgItem(frame, IDC_AUTHOR_DOC_TITLE_EDIT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title));
    WizardDriver::Shot(frame, (std::string("author_flow_204_") + title + ".bmp").c_str());
    WizardDriver::Click(frame, IDC_AUTHOR_NEXT);
    frame = driver.WaitForPage("Tessaline Author", IDC_AUTHOR_FINISH_TEXT);
    ASSERT_NE(frame, nullptr) << TopWindows();
    EXPECT_EQ(WindowText(GetDlgItem(frame, IDC_AUTHOR_FINISH_TEXT)),
              std::string("Click FINISH to add the \"") + title + "\" document to the project");
    WizardDriver::Click(frame, IDC_AUTHOR_FINISH);
  }

  // The link wizard: a topic of the project, read from Word's copied
  // tables of contents.
  frame = driver.WaitForPage("Tessaline Author", IDC_LINK_KIND_TOPIC);
  ASSERT_NE(frame, nullptr) << "no link wizard; " << TopWindows();
  EXPECT_EQ(IsDlgButtonChecked(frame, IDC_LINK_KIND_TOPIC), BST_CHECKED);
  EXPECT_EQ(WindowText(GetDlgItem(frame, IDC_LINK_TEXT)), "the introduction");
  WizardDriver::Shot(frame, "author_flow_215.bmp");
  WizardDriver::Click(frame, IDC_AUTHOR_NEXT);
  frame = driver.WaitForPage("Tessaline Author", IDC_TOPIC_TREE);
  ASSERT_NE(frame, nullptr) << TopWindows();
  HWND tree = GetDlgItem(frame, IDC_TOPIC_TREE);
  SendDlgItemMessageA(frame, IDC_TOPIC_ALL, BM_SETCHECK, BST_CHECKED, 0);
  PostMessageA(frame, WM_COMMAND, MAKEWPARAM(IDC_TOPIC_ALL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(frame, IDC_TOPIC_ALL)));
  // Update copies each document's contents through Word in turn and
  // replaces that document's topics whole, a selection among them with
  // them; it ends by saving the project and taking its marker away. A
  // topic picked before then may be taken away again.
  const std::string project = projects + "\\Sales Guide.tsp", marker = projects + "\\Sales Guide.chk";
  const FILETIME savedBefore = LastWriteOf(project);
  ASSERT_NE(savedBefore.dwLowDateTime | savedBefore.dwHighDateTime, 0u) << project;
  WizardDriver::Click(frame, IDC_TOPIC_UPDATE);
  ASSERT_TRUE(WaitUntil(
      [&] {
        const FILETIME saved = LastWriteOf(project);
        return (CompareFileTime(&saved, &savedBefore) != 0 && !tsltest::FileExists(marker)) || !word.Running();
      },
      kWizardWaitMs))
      << "the topic update did not end; " << TopWindows();
  // "Getting Started" is the project's first document.
  ASSERT_TRUE(WaitUntil([&] { return PickTopicOf(tree, 0) || !word.Running(); }, kWizardWaitMs)) << TopWindows();
  ASSERT_TRUE(WaitUntil([&] { return Enables(frame, IDC_AUTHOR_FINISH); }, kWizardWaitMs));
  WizardDriver::Shot(frame, "author_flow_216.bmp");
  WizardDriver::Click(frame, IDC_AUTHOR_FINISH);

  // The block around the selected words, shown at first.
  frame = driver.WaitForPage("Tessaline Author", IDC_BLOCK_TEXT);
  ASSERT_NE(frame, nullptr) << "no block page; " << TopWindows();
  SendMessageA(GetDlgItem(frame, IDC_BLOCK_TEXT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Show the steps"));
  SendMessageA(GetDlgItem(frame, IDC_BLOCK_BOOKMARK), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Steps"));
  SendDlgItemMessageA(frame, IDC_BLOCK_COLLAPSED, BM_SETCHECK, BST_UNCHECKED, 0);
  SendDlgItemMessageA(frame, IDC_BLOCK_EXPANDED, BM_SETCHECK, BST_CHECKED, 0);
  PostMessageA(frame, WM_COMMAND, MAKEWPARAM(IDC_BLOCK_EXPANDED, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(frame, IDC_BLOCK_EXPANDED)));
  ASSERT_TRUE(WaitUntil([&] { return Enables(frame, IDC_AUTHOR_FINISH); }, kWizardWaitMs));
  WizardDriver::Shot(frame, "author_flow_221.bmp");
  WizardDriver::Click(frame, IDC_AUTHOR_FINISH);

  // Word puts the picture in; the add-in says where it copied it.
  EXPECT_NE(driver.Answer("Image has been copied", IDOK).find("map.bmp"), std::string::npos);

  // The hotspot editor: two rectangles drawn over the picture's fields,
  // the first linked to the topic, the second to a Web site.
  HWND editor = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    editor = FindWindowA("DD_AUTHORDIALOG", nullptr);
    return (editor && Shows(editor, IDC_HOTSPOT_EDITOR) && Shows(editor, IDC_HOTSPOT_TREE)) || !word.Running();
  },
                        kWizardWaitMs))
      << TopWindows();
  ASSERT_TRUE(Shows(editor, IDC_HOTSPOT_EDITOR)) << TopWindows();
  ASSERT_TRUE(WaitUntil([&] { return authortest::PictureShown(editor); }, kWizardWaitMs)) << "no picture shown";
  authortest::DrawRectangle(editor, 12, 12, 88, 58);
  ASSERT_TRUE(WaitUntil([&] { return Enables(editor, IDC_HOTSPOT_KIND); }, kWizardWaitMs)) << "the first hotspot was not drawn";
  authortest::ChooseKind(editor, 0);
  HWND topics = GetDlgItem(editor, IDC_HOTSPOT_TREE);
  SendDlgItemMessageA(editor, IDC_HOTSPOT_ALL, BM_SETCHECK, BST_CHECKED, 0);
  PostMessageA(editor, WM_COMMAND, MAKEWPARAM(IDC_HOTSPOT_ALL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(editor, IDC_HOTSPOT_ALL)));
  ASSERT_TRUE(WaitUntil([&] { return PickTopicOf(topics, 0); }, kWizardWaitMs)) << "no topics in the editor";
  ASSERT_TRUE(tsltest::WaitForWindowThread(editor));
  authortest::DrawRectangle(editor, 112, 12, 188, 58);
  ASSERT_TRUE(WaitUntil([&] {
    return SendMessageA(topics, TVM_GETNEXTITEM, TVGN_CARET, 0) == 0 || !Enables(editor, IDC_HOTSPOT_KIND);
  },
                        kWizardWaitMs));
  ASSERT_TRUE(WaitUntil([&] { return Enables(editor, IDC_HOTSPOT_KIND); }, kWizardWaitMs)) << "the second hotspot was not drawn";
  authortest::ChooseKind(editor, 3);
  ASSERT_TRUE(WaitUntil([&] { return Shows(editor, IDC_HOTSPOT_ADDRESS); }, kWizardWaitMs));
  authortest::Type(editor, IDC_HOTSPOT_ADDRESS, "www.example.com");
  // A third, below them, opens the notes file, copied into the site.
  authortest::DrawRectangle(editor, 12, 72, 188, 108);
  ASSERT_TRUE(WaitUntil([&] { return !Shows(editor, IDC_HOTSPOT_ADDRESS) || !Enables(editor, IDC_HOTSPOT_KIND); }, kWizardWaitMs));
  ASSERT_TRUE(WaitUntil([&] { return Enables(editor, IDC_HOTSPOT_KIND); }, kWizardWaitMs)) << "the third hotspot was not drawn";
  authortest::ChooseKind(editor, 1);
  ASSERT_TRUE(WaitUntil([&] { return Shows(editor, IDC_HOTSPOT_FILE) && Shows(editor, IDC_HOTSPOT_COPY); }, kWizardWaitMs));
  authortest::Type(editor, IDC_HOTSPOT_FILE, notes);
  SendDlgItemMessageA(editor, IDC_HOTSPOT_COPY, BM_SETCHECK, BST_CHECKED, 0);
  tsltest::SaveSettledScreenshot(editor, "author_flow_224.bmp");
  // Back on the first: its topic link is kept and shown.
  ASSERT_TRUE(authortest::ClickPictureUntil(editor, 50, 35, [&] { return Shows(editor, IDC_HOTSPOT_TREE); }));
  SendMessageA(GetDlgItem(editor, IDC_HOTSPOT_EDITOR), WM_COMMAND, SHED_CMD_SAVE, 0);  // the editor's Save
  authortest::Click(editor, IDCANCEL);

  // The build: the project chosen, its documents and options, the site
  // into the artifacts.
  frame = driver.WaitForPage("Tessaline Project", IDC_PROJECT_TREE);
  ASSERT_NE(frame, nullptr) << "no build wizard; " << TopWindows();
  EXPECT_EQ(IsDlgButtonChecked(frame, IDC_PROJECT_BUILD), BST_CHECKED);
  WizardDriver::PickFirst(GetDlgItem(frame, IDC_PROJECT_TREE));
  WizardDriver::Click(frame, IDC_AUTHOR_NEXT);
  frame = driver.WaitForPage("Tessaline Project", IDC_PROJECT_DOCUMENTS);
  ASSERT_NE(frame, nullptr) << TopWindows();
  WizardDriver::Shot(frame, "author_flow_206.bmp");
  WizardDriver::Click(frame, IDC_AUTHOR_NEXT);
  frame = driver.WaitForPage("Tessaline Project", IDC_PROJECT_OUTPUT_FOLDER);
  ASSERT_NE(frame, nullptr) << TopWindows();
  SendMessageA(GetDlgItem(frame, IDC_PROJECT_OUTPUT_FOLDER), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(site.c_str()));
  WizardDriver::Shot(frame, "author_flow_220.bmp");
  WizardDriver::Click(frame, IDC_AUTHOR_NEXT);
  frame = driver.WaitForPage("Tessaline Project", IDC_AUTHOR_FINISH_TEXT, kBuildWaitMs);
  ASSERT_NE(frame, nullptr) << "the build did not end; " << TopWindows();
  WizardDriver::Shot(frame, "author_flow_210_built.bmp");
  WizardDriver::Click(frame, IDC_AUTHOR_BACK);
  frame = driver.WaitForPage("Tessaline Project", IDC_PROJECT_LOG);
  ASSERT_NE(frame, nullptr) << TopWindows();
  const std::string log = WindowText(GetDlgItem(frame, IDC_PROJECT_LOG));
  WizardDriver::Shot(frame, "author_flow_207.bmp");
  EXPECT_NE(log.find("Building of \"Sales Guide\" completed"), std::string::npos) << log;
  EXPECT_EQ(log.find("Can't resolve"), std::string::npos) << log;
  WizardDriver::Click(frame, IDC_AUTHOR_NEXT);
  frame = driver.WaitForPage("Tessaline Project", IDC_AUTHOR_FINISH_TEXT);
  ASSERT_NE(frame, nullptr) << TopWindows();
  WizardDriver::Click(frame, IDC_AUTHOR_FINISH);

  ASSERT_TRUE(WaitUntil([&] { return tsltest::FileExists(answers) || !word.Running(); }, kWizardWaitMs));
  const std::string work = tsltest::ReadFileBytes(answers);
  if (HWND main = FindWindowA("OpusApp", nullptr)) PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(word.Wait(30000), 0u);

  // What Word was asked to put into the documents.
  EXPECT_NE(work.find("=new " + started + "\n"), std::string::npos) << work;
  EXPECT_NE(work.find("=new " + installing + "\n"), std::string::npos) << work;
  EXPECT_NE(work.find("=link abs: {HYPERLINK \"Getting Started.doc\" \\l \"_Toc"), std::string::npos) << work;
  EXPECT_NE(work.find("=block {HYPERLINK \"javascript:TessalineShowHide('Steps')\"}"), std::string::npos) << work;
  EXPECT_NE(work.find("=request 12 " + site + "\\default.htm\n"), std::string::npos) << work;
  // Word reported the documents' field codes before saving them as pages:
  // the heading the link and the hotspot point to keeps its bookmark, the
  // heading nothing points to loses it.
  EXPECT_NE(work.find("=convert " + own + "\\Getting Started.htm keeping _Toc"), std::string::npos) << work;
  EXPECT_NE(work.find("=convert " + own + "\\Installation.htm\n"), std::string::npos) << work;
  // The hotspots' links are in the picture's map page.
  RecordNode* read = nullptr;
  char shown[MAX_PATH] = "";
  ASSERT_EQ(ReadImageMapPage((own + "\\Images\\map.htm").c_str(), &read, shown), 1) << work;
  std::map<int, std::string> links;
  for (RecordNode* hotspot = read; hotspot; hotspot = hotspot->next)
    links[HotspotOf(hotspot)->user] = HotspotOf(hotspot)->href;
  DeleteAllFromLinkedList(&read);
  EXPECT_EQ(links[4], "http://www.example.com");
  EXPECT_EQ(links[1].rfind("Getting Started.doc#_Toc", 0), 0u) << links[1];
  EXPECT_EQ(links[2], notes);
  EXPECT_TRUE(tsltest::FileExists(site + "\\default.htm"));
  // The topic update of every document and the build let go of the project.
  EXPECT_FALSE(tsltest::FileExists(projects + "\\Sales Guide.chk"));
}

}  // namespace
