// The hotspot link editor in Word: Word (the suite's stand-in program)
// opens it through TslAuthor.dll for a picture of the document whose map
// page holds two hotspots without links. The author gives the first a Web
// address and the second a topic of the project; the editor saves the map
// page with those links.
#include "addins/tslauthor/links/link_resource.h"
#include "common/controls/hotspot_editor.h"
#include "addins/tslauthor/tests/author_word_session.h"
#include "addins/tslauthor/tests/hotspot_editor_driver.h"
#include "common/tests/support/settled_waits.h"

#include <vector>

#include "common/helpdata/image_map_page.h"
#include "common/imaging/hotspot.h"

namespace {

using authortest::ChooseKind;
using authortest::Click;
using authortest::ClickPictureUntil;
using authortest::Enabled;
using authortest::HotspotBitmap;
using authortest::Type;
using authortest::Visible;
using tsltest::WaitUntil;

RecordNode* Rect(int left, int top, int right, int bottom) {
  RecordNode* hotspot = NewHotspot(kShapeRect);
  HotspotData* data = HotspotOf(hotspot);
  data->pointCount = 2;
  data->points[0] = {left, top};
  data->points[1] = {right, bottom};
  return hotspot;
}

TEST(HotspotEditor, HotspotsGetAWebAddressAndATopicAndTheMapPageKeepsThem) {
  authortest::WordSession word;
  word.WriteProject("Introduction", "_Toc100");
  const std::string images = word.own() + "\\Images";
  ASSERT_TRUE(CreateDirectoryA(images.c_str(), nullptr));
  const std::string picture = images + "\\map.bmp", page = images + "\\map.htm";
  ASSERT_TRUE(tsltest::WriteFileBytes(picture, HotspotBitmap()));
  RecordNode* hotspots = Rect(10, 10, 90, 60);
  AppendToLinkedList(&hotspots, nullptr, Rect(110, 10, 190, 60), nullptr);
  ASSERT_EQ(WriteImageMapFile(page.c_str(), picture.c_str(), hotspots), 1);
  DeleteAllFromLinkedList(&hotspots);

  ASSERT_TRUE(word.Start("24 " + word.intro() + "|Images\\map.bmp\n"));
  HWND dialog = word.WaitForWindow("DD_AUTHORDIALOG");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(dialog, IDC_HOTSPOT_EDITOR) && Visible(dialog, IDC_HOTSPOT_TREE); }));
  // No hotspot is chosen yet: the link pane is disabled from the moment
  // the editor shows, so nothing can be typed into it for no hotspot.
  EXPECT_FALSE(Enabled(dialog, IDC_HOTSPOT_KIND));
  EXPECT_FALSE(Enabled(dialog, IDC_HOTSPOT_TREE));
  EXPECT_EQ(authortest::WindowText(GetDlgItem(dialog, IDC_HOTSPOT_FIELD_LABEL)), "&Topic:");

  // The first hotspot links to a Web site, opened in a new window.
  ASSERT_TRUE(ClickPictureUntil(dialog, 50, 35, [&] { return Enabled(dialog, IDC_HOTSPOT_KIND); }));
  ChooseKind(dialog, 3);
  ASSERT_TRUE(WaitUntil([&] { return Visible(dialog, IDC_HOTSPOT_ADDRESS) && !Visible(dialog, IDC_HOTSPOT_TREE); }));
  EXPECT_EQ(authortest::WindowText(GetDlgItem(dialog, IDC_HOTSPOT_FIELD_LABEL)), "&URL:");
  Type(dialog, IDC_HOTSPOT_ADDRESS, "www.example.com");
  SendDlgItemMessageA(dialog, IDC_HOTSPOT_TARGET, CB_SETCURSEL, 1, 0);

  // The second links to the project's topic; choosing it stores the first.
  ASSERT_TRUE(ClickPictureUntil(dialog, 150, 35, [&] { return Visible(dialog, IDC_HOTSPOT_TREE) && !Visible(dialog, IDC_HOTSPOT_ADDRESS); }));
  HWND tree = GetDlgItem(dialog, IDC_HOTSPOT_TREE);
  HTREEITEM group = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  ASSERT_NE(group, nullptr);
  HTREEITEM topic =
      reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(group)));
  ASSERT_NE(topic, nullptr);
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(topic));
  tsltest::SaveSettledScreenshot(dialog, "author_hotspot_editor_224.bmp");

  // Back to the first: the pane shows its stored link again.
  ASSERT_TRUE(ClickPictureUntil(dialog, 50, 35, [&] { return Visible(dialog, IDC_HOTSPOT_ADDRESS); }));
  EXPECT_EQ(authortest::WindowText(GetDlgItem(dialog, IDC_HOTSPOT_ADDRESS)), "http://www.example.com");
  EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_HOTSPOT_TARGET, CB_GETCURSEL, 0, 0), 1);

  // The editor's Save button writes the page; Cancel then ends at once.
  SendMessageA(GetDlgItem(dialog, IDC_HOTSPOT_EDITOR), WM_COMMAND, SHED_CMD_SAVE, 0);
  Click(dialog, IDCANCEL);
  const std::string answers = word.Finish();
  EXPECT_NE(answers.find("call0=0\n"), std::string::npos) << answers;

  RecordNode* read = nullptr;
  char shown[MAX_PATH] = "";
  ASSERT_EQ(ReadImageMapPage(page.c_str(), &read, shown), 1);
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->next, nullptr);
  // The editor keeps the selected hotspot last: find each by its kind.
  const bool webFirst = HotspotOf(read)->user == 4;
  const HotspotData* web = HotspotOf(webFirst ? read : read->next);
  const HotspotData* linked = HotspotOf(webFirst ? read->next : read);
  EXPECT_EQ(web->user, 4);
  EXPECT_STREQ(web->href, "http://www.example.com");
  EXPECT_STREQ(web->target, "_blank");
  EXPECT_EQ(linked->user, 1);
  EXPECT_STREQ(linked->href, "Intro.doc#_Toc100");
  EXPECT_STREQ(linked->alt, "Introduction");
  EXPECT_STREQ(linked->target, "");
  DeleteAllFromLinkedList(&read);
}

// A box of Word's process: the message box the editor asks with.
HWND FindQuestion(HWND dialog) {
  DWORD process = 0;
  GetWindowThreadProcessId(dialog, &process);
  HWND found = nullptr;
  while ((found = FindWindowExA(nullptr, found, "#32770", nullptr)) != nullptr) {
    DWORD owner = 0;
    GetWindowThreadProcessId(found, &owner);
    if (owner == process && found != dialog && IsWindowVisible(found) && GetDlgItem(found, IDNO)) return found;
  }
  return nullptr;
}

TEST(HotspotEditor, CancelAfterAChangeAsksAndItsCancelKeepsTheEditorOpen) {
  authortest::WordSession word;
  word.WriteProject();
  const std::string images = word.own() + "\\Images";
  ASSERT_TRUE(CreateDirectoryA(images.c_str(), nullptr));
  const std::string picture = images + "\\map.bmp", page = images + "\\map.htm";
  ASSERT_TRUE(tsltest::WriteFileBytes(picture, HotspotBitmap()));
  RecordNode* hotspots = Rect(10, 10, 90, 60);
  ASSERT_EQ(WriteImageMapFile(page.c_str(), picture.c_str(), hotspots), 1);
  DeleteAllFromLinkedList(&hotspots);
  const std::string before = tsltest::ReadFileBytes(page);

  ASSERT_TRUE(word.Start("24 " + word.intro() + "|" + picture + "\n"));
  HWND dialog = word.WaitForWindow("DD_AUTHORDIALOG");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(ClickPictureUntil(dialog, 50, 35, [&] { return Enabled(dialog, IDC_HOTSPOT_KIND); }));
  ChooseKind(dialog, 2);
  ASSERT_TRUE(WaitUntil([&] { return Visible(dialog, IDC_HOTSPOT_ADDRESS); }));
  Type(dialog, IDC_HOTSPOT_ADDRESS, "help@example.com");

  // Cancel: the editor stores the link and asks; Cancel there keeps it.
  Click(dialog, IDCANCEL);
  HWND question = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (question = FindQuestion(dialog)) != nullptr; }));
  PostMessageA(question, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitUntil([&] { return FindQuestion(dialog) == nullptr; }));
  // Once the editor's thread answers, it has acted on the answer.
  EXPECT_TRUE(tsltest::WaitForWindowThread(dialog));
  EXPECT_TRUE(IsWindow(dialog) && IsWindowVisible(dialog));
  // Cancel again and No: the editor closes and the page stays as it was.
  Click(dialog, IDCANCEL);
  ASSERT_TRUE(WaitUntil([&] { return (question = FindQuestion(dialog)) != nullptr; }));
  PostMessageA(question, WM_COMMAND, IDNO, 0);
  const std::string answers = word.Finish();
  EXPECT_NE(answers.find("call0=0\n"), std::string::npos) << answers;
  EXPECT_EQ(tsltest::ReadFileBytes(page), before);
}

}  // namespace
