// The kit's image-map editor under Xvfb, with the kit's code in the test's
// process: the hotspot editor loads the picture's map, each selected
// hotspot shows the project link its text names (a hotspot without one
// gets a new link), edits reach the link when the selection moves on, a
// deleted hotspot takes its link with it, and closing asks the editor.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "common/controls/edit_fields.h"
#include "common/imaging/hotspot.h"
#include "common/controls/hotspot_editor.h"
#include "common/dialogs/html_help.h"
#include "common/imaging/image_files.h"
#include "common/dialogs/message_box.h"
#include "common/text/text_compare.h"
#include "kit/pages/kit_pages.h"
#include "kit/tests/kit_sheet_host.h"
#include "kit/tests/topic_chooser_answer.h"
#include "kit/panel/command_in_progress.h"

namespace {

using kit::Kit;
using kittest::KitSheets;

constexpr char kEditorClass[] = "DD_ZEPDIALOG";
constexpr char kCaption[] = "Image map editor";

int g_answer = IDYES;
std::vector<std::string> g_questions;
int CALLBACK AnswerBox(HWND, const char* text, const char*, UINT) {
  g_questions.push_back(text ? text : "");
  return g_answer;
}

std::string LinkReference(RecordNode* link) {
  char text[16];
  snprintf(text, sizeof(text), "LNK%08X", static_cast<unsigned>(RecordData<ZepLinkData>(link)->id));
  return text;
}

class ImageMapEditor : public KitSheets {
 protected:
  void SetUp() override {
    registry_ = std::make_unique<tsltest::PrivateUserRegistry>();
    ASSERT_TRUE(registry_->active());
    KitSheets::SetUp();
    StartImageKit();
    picturePath_ = folder_.file("map_picture.bmp");
    mapPath_ = folder_.file("map_picture.htm");
    ASSERT_TRUE(CopyFileA(TSL_KIT_TESTS_DIR "/fixtures/map_picture.bmp", picturePath_.c_str(), FALSE))
        << "the fixture picture is missing";
    picture_ = Create(REC_ZEP_PICTURE, 0, Project()->pictures);
    ASSERT_NE(picture_, nullptr);
    lstrcpyA(RecordData<ZepPictureData>(picture_)->file, picturePath_.c_str());
    target_ = Create(REC_ZEP_TARGET, reinterpret_cast<WPARAM>("side"), Project()->targets);
    ASSERT_NE(target_, nullptr);
    boxHook_ = SetMessageBoxHook(AnswerBox);
    g_answer = IDYES;
    g_questions.clear();
  }
  void TearDown() override {
    kit::SetImageMapEditor(kit::Kit(), nullptr);
    SetHtmlHelpFunction(nullptr);
    kit::Kit().command.inCommand = 0;
    SetMessageBoxHook(boxHook_);
    KitSheets::TearDown();
    registry_.reset();
  }

  RecordNode* NewLink(uint32_t kind, const char* href, const char* alt) {
    RecordNode* link = Create(REC_ZEP_LINK, 1, Project()->links);
    auto* data = RecordData<ZepLinkData>(link);
    data->flags = (data->flags & ~ZEPLINK_KIND_MASK) | kind;
    lstrcpyA(data->href, href);
    lstrcpyA(data->alt, alt);
    data->target = target_;
    return link;
  }
  // The picture's map: a rectangle over the red block and a circle over
  // the blue disc, with the hrefs given.
  void WriteMap(const std::string& rectangleHref, const std::string& circleHref) {
    const std::string page =
        "<html><body><center><img src=\"map_picture.bmp\" usemap=\"#map\" />\n"
        "<map name=\"map\">\n"
        "<area shape=\"rect\" coords=\"5,5,35,25\" href=\"" +
        rectangleHref +
        "\" />\n"
        "<area shape=\"circle\" coords=\"55,40,10\" href=\"" +
        circleHref +
        "\" />\n"
        "</map></center></body></html>\n";
    ASSERT_TRUE(tsltest::WriteFileBytes(mapPath_, page));
  }
  int LinkCount() {
    int count = 0;
    for (RecordNode* link = Project()->links->child; link; link = link->next) ++count;
    return count;
  }

  // Runs the editor for the picture; the script acts on it once it is up.
  INT_PTR Run(std::function<void(HWND)> script) {
    bool ran = false;
    kittest::WindowWaiter::When(
        kCaption, [&](HWND dialog) {
          ran = true;
          tsltest::PumpPendingMessages();
          script(dialog);
          if (IsWindowVisible(dialog)) {
            g_answer = IDNO;
            SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
          }
        },
        kEditorClass);
    const INT_PTR result = kit::RunImageMapEditor(kit::Kit(), nullptr, picture_);
    EXPECT_TRUE(ran) << "the editor did not come up";
    return result;
  }

  static HWND Editor(HWND dialog) { return GetDlgItem(dialog, IDC_MAP_EDITOR); }
  static ShedEditor* State(HWND dialog) {
    return reinterpret_cast<ShedEditor*>(GetWindowLongPtrA(Editor(dialog), 0));
  }
  static RecordNode* Selected(HWND dialog) {
    return reinterpret_cast<RecordNode*>(GetWindowLongPtrA(dialog, DWLP_USER));
  }
  // A click of the canvas on picture pixel (x, y), as the author selects.
  static void ClickPicture(HWND dialog, int x, int y) {
    ShedEditor* e = State(dialog);
    HWND canvas = GetDlgItem(Editor(dialog), kShedCanvasId);
    const POINT at = {e->centreX + (x - e->scrollX) * e->zoom, e->centreY + (y - e->scrollY) * e->zoom};
    SendMessageA(canvas, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageA(canvas, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    tsltest::PumpPendingMessages();
  }
  static int Action(HWND dialog) {
    return static_cast<int>(SendDlgItemMessageA(dialog, IDC_MAP_ACTION, CB_GETCURSEL, 0, 0));
  }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }

  std::unique_ptr<tsltest::PrivateUserRegistry> registry_;
  std::string picturePath_, mapPath_;
  RecordNode* picture_ = nullptr;
  RecordNode* target_ = nullptr;
  MessageBoxHook boxHook_ = nullptr;
};

TEST_F(ImageMapEditor, APictureWithoutAMapOpensWithNoHotspotsAndNothingToEdit) {
  const int links = LinkCount();
  const INT_PTR result = Run([&](HWND dialog) {
    ShedEditor* e = State(dialog);
    ASSERT_NE(e, nullptr);
    EXPECT_NE(GetClassLongPtrA(dialog, GCLP_HICON), 0) << "the kit's dialog class carries the kit's icon";
    EXPECT_TRUE(e->pictureLoaded);
    EXPECT_EQ(e->hotspots, nullptr);
    EXPECT_EQ(Selected(dialog), nullptr);
    for (int id : {IDC_MAP_ACTION, IDC_MAP_TOPIC, IDC_MAP_TARGET, IDC_MAP_ALT})
      EXPECT_FALSE(Enabled(dialog, id)) << id;
    EXPECT_EQ(Text(dialog, IDC_MAP_ALT), "");
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(IsWindowVisible(dialog)) << "an unchanged map closes without a question";
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(g_questions.empty());
  EXPECT_EQ(LinkCount(), links);
}

TEST_F(ImageMapEditor, ASelectedHotspotShowsItsLinkAndAPlainOneGetsANewLink) {
  RecordNode* link = NewLink(ZEPLINK_URL, "http://example.com/", "Example");
  WriteMap(LinkReference(link), "plain.htm");
  const int links = LinkCount();
  Run([&](HWND dialog) {
    ShedEditor* e = State(dialog);
    ASSERT_NE(e->hotspots, nullptr);
    ClickPicture(dialog, 20, 15);
    ASSERT_NE(e->selection, nullptr);
    EXPECT_EQ(Selected(dialog), link);
    EXPECT_EQ(Action(dialog), 2);
    EXPECT_EQ(Text(dialog, IDC_MAP_WHAT_LABEL), "&URL");
    EXPECT_TRUE(Shown(dialog, IDC_MAP_URL));
    EXPECT_FALSE(Shown(dialog, IDC_MAP_TOPIC));
    EXPECT_EQ(Text(dialog, IDC_MAP_URL), "http://example.com/");
    EXPECT_EQ(Text(dialog, IDC_MAP_ALT), "Example");
    EXPECT_EQ(ComboRecord(dialog, IDC_MAP_TARGET), target_);
    EXPECT_TRUE(Enabled(dialog, IDC_MAP_URL));
    EXPECT_EQ(LinkCount(), links);
    Screenshot(dialog, "kit_image_map_editor.bmp");

    const int dirty = calls.dirty;
    ClickPicture(dialog, 55, 40);
    RecordNode* made = Selected(dialog);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, link);
    EXPECT_EQ(LinkCount(), links + 1);
    EXPECT_EQ(made->parent, Project()->links);
    EXPECT_EQ(HotspotOf(e->selection)->href, LinkReference(made));
    EXPECT_TRUE(e->modified);
    EXPECT_GT(calls.dirty, dirty);
    EXPECT_EQ(Text(dialog, IDC_MAP_ALT), "");
    // The first link was left unchanged: nothing stored into it.
    EXPECT_STREQ(RecordData<ZepLinkData>(link)->href, "http://example.com/");
  });
}

// What the author typed reaches the link when the selection moves on.
TEST_F(ImageMapEditor, EditsAreStoredWhenAnotherHotspotIsSelected) {
  RecordNode* topic = NewTopic("Getting started", Project()->inToc);
  RecordNode* link = NewLink(ZEPLINK_URL, "http://example.com/", "Example");
  RecordNode* other = NewLink(ZEPLINK_FILE, "C:\\docs\\a.doc", "");
  WriteMap(LinkReference(link), LinkReference(other));
  Run([&](HWND dialog) {
    ClickPicture(dialog, 20, 15);
    ASSERT_EQ(Selected(dialog), link);
    Choose(dialog, IDC_MAP_ACTION, 0);
    EXPECT_TRUE(Shown(dialog, IDC_MAP_TOPIC));
    EXPECT_FALSE(Shown(dialog, IDC_MAP_URL));
    EXPECT_EQ(Text(dialog, IDC_MAP_WHAT_LABEL), "&Topic");
    SendDlgItemMessageA(dialog, IDC_MAP_TOPIC, GENERICEDITM_SETITEM, 0, reinterpret_cast<LPARAM>(topic));
    SetDlgItemTextA(dialog, IDC_MAP_ALT, "Start here");
    Screenshot(dialog, "kit_image_map_topic.bmp");
    ClickPicture(dialog, 55, 40);
    EXPECT_EQ(Selected(dialog), other);
    EXPECT_EQ(Action(dialog), 1);
    EXPECT_EQ(Text(dialog, IDC_MAP_FILE), "C:\\docs\\a.doc");
  });
  const auto* data = RecordData<ZepLinkData>(link);
  EXPECT_EQ(data->flags & ZEPLINK_KIND_MASK, ZEPLINK_TOPIC_TEXT);
  EXPECT_EQ(data->topic, topic);
  EXPECT_STREQ(data->alt, "Start here");
  EXPECT_EQ(data->target, target_);
}

TEST_F(ImageMapEditor, DeletingAHotspotRemovesItsLinkFromTheProject) {
  RecordNode* link = NewLink(ZEPLINK_URL, "http://example.com/", "Example");
  RecordNode* other = NewLink(ZEPLINK_URL, "http://example.org/", "");
  WriteMap(LinkReference(link), LinkReference(other));
  const int links = LinkCount();
  Run([&](HWND dialog) {
    ClickPicture(dialog, 20, 15);
    ASSERT_EQ(Selected(dialog), link);
    g_answer = IDYES;
    SendMessageA(Editor(dialog), WM_COMMAND, SHED_CMD_DELETE, 0);
    tsltest::PumpPendingMessages();
    // The other hotspot is selected now, with its own link.
    EXPECT_EQ(Selected(dialog), other);
    EXPECT_EQ(LinkCount(), links - 1);
    for (RecordNode* r = Project()->links->child; r; r = r->next) EXPECT_NE(r, link);
  });
}

// Cancel asks the hotspot editor first: a changed map may be saved,
// dropped, or keep the editor open.
TEST_F(ImageMapEditor, ClosingAChangedMapAsksWhetherToSaveIt) {
  const struct {
    int answer;
    bool closes;
    bool saved;
  } cases[] = {{IDCANCEL, false, false}, {IDNO, true, false}, {IDYES, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    WriteMap("plain.htm", "other.htm");
    std::string made;
    Run([&](HWND dialog) {
      ClickPicture(dialog, 20, 15);
      ASSERT_NE(Selected(dialog), nullptr);
      made = LinkReference(Selected(dialog));
      g_questions.clear();
      g_answer = c.answer;
      SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      EXPECT_EQ(g_questions.size(), 1u);
      EXPECT_EQ(!IsWindowVisible(dialog), c.closes);
    });
    const std::string page = tsltest::ReadFileBytes(mapPath_);
    EXPECT_EQ(page.find("href=\"" + made + "\"") != std::string::npos, c.saved) << page;
  }
}

// The topic field's button runs the topic chooser on the hotspot's link:
// it opens on the link's topic, and the topic checked there goes into the
// field and the link; the project is marked only for a new topic.
TEST_F(ImageMapEditor, TheTopicButtonChoosesTheLinksTopic) {
  RecordNode* overview = NewTopic("Overview", Project()->inToc);
  RecordNode* glossary = NewTopic("Glossary", Project()->inToc);
  const struct {
    const char* what;
    bool check;
    RecordNode* chosen;
    bool marked;
  } cases[] = {{"another topic checked", true, glossary, true}, {"closed on the same topic", false, overview, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordNode* link = NewLink(ZEPLINK_TOPIC_TEXT, "", "");
    RecordData<ZepLinkData>(link)->topic = overview;
    WriteMap(LinkReference(link), "plain.htm");
    bool shown = false;
    RecordNode* openedOn = nullptr;
    int marks = 0;
    Run([&](HWND dialog) {
      ClickPicture(dialog, 20, 15);
      ASSERT_EQ(Selected(dialog), link);
      kittest::WindowWaiter::When("Check topic to link to", [&](HWND chooser) {
        shown = true;
        openedOn = kittest::AnswerTopicChooser(chooser, c.check ? glossary : nullptr);
      });
      const int before = calls.dirty;
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_MAP_TOPIC, GENERICEDITM_PRESSBUTTON),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_MAP_TOPIC)));
      marks = calls.dirty - before;
      EXPECT_EQ(reinterpret_cast<RecordNode*>(SendDlgItemMessageA(dialog, IDC_MAP_TOPIC, GENERICEDITM_GETITEM, 0, 0)),
                c.chosen);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(openedOn, overview) << "the chooser opens on the link's topic";
    EXPECT_EQ(RecordData<ZepLinkData>(link)->topic, c.chosen);
    // The chooser marks the project whenever it closes; the editor adds its
    // own mark only for a changed topic.
    EXPECT_EQ(marks, 1 + (c.marked ? 1 : 0));
  }
}

// The editor reopens where the author left it, and never shrinks below
// the size its rows of fields need.
TEST_F(ImageMapEditor, TheEditorKeepsItsPlacementAndItsSmallestSize) {
  RECT left{};
  Run([&](HWND dialog) {
    SetWindowPos(dialog, nullptr, 40, 50, 640, 420, SWP_NOZORDER);
    GetWindowRect(dialog, &left);
  });
  EXPECT_EQ(left.right - left.left, 640);
  RECT reopened{};
  Run([&](HWND dialog) {
    GetWindowRect(dialog, &reopened);
    // Dragging its edge inwards stops at the smallest size.
    MINMAXINFO limits{};
    SendMessageA(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 345);
    EXPECT_EQ(limits.ptMinTrackSize.y, 190);
    // The bottom row reaches to one pixel from the right edge.
    RECT client, alt;
    GetClientRect(dialog, &client);
    GetWindowRect(GetDlgItem(dialog, IDC_MAP_ALT), &alt);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&alt), 2);
    EXPECT_EQ(alt.right, client.right - 1);
    RECT editor;
    GetWindowRect(Editor(dialog), &editor);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&editor), 2);
    RECT action;
    GetWindowRect(GetDlgItem(dialog, IDC_MAP_ACTION), &action);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&action), 2);
    EXPECT_EQ(editor.right, client.right);
    EXPECT_EQ(editor.bottom, action.top - 9);
  });
  EXPECT_EQ(reopened.left, left.left);
  EXPECT_EQ(reopened.top, left.top);
  EXPECT_EQ(reopened.right, left.right);
  EXPECT_EQ(reopened.bottom, left.bottom);
}

// The picture sheet's "&Image map" button opens the editor the kit
// installs, over the sheet, on the map beside the picture.
TEST_F(ImageMapEditor, ThePictureSheetsImageMapButtonOpensTheEditorOnThePicturesMap) {
  RecordNode* link = NewLink(ZEPLINK_URL, "http://example.com/", "Example");
  WriteMap(LinkReference(link), "plain.htm");
  kit::SetImageMapEditor(kit::Kit(), kit::OpenImageMapEditor);
  Kit().command.inCommand = 1;  // the sheet of a picture field offers the button
  bool opened = false;
  RunSheet(picture_, [&](HWND sheet, HWND) {
    tsltest::PumpPendingMessages();
    ASSERT_TRUE(Shown(sheet, IDC_SHEET_IMAGEMAP));
    ASSERT_TRUE(IsWindowEnabled(GetDlgItem(sheet, IDC_SHEET_IMAGEMAP)));
    kittest::WindowWaiter::When(
        kCaption, [&](HWND dialog) {
          opened = true;
          tsltest::PumpPendingMessages();
          EXPECT_EQ(GetWindow(dialog, GW_OWNER), sheet);
          ShedEditor* e = State(dialog);
          ASSERT_NE(e, nullptr);
          EXPECT_TRUE(EqualNoCase(e->mapPath, mapPath_.c_str())) << e->mapPath;
          EXPECT_NE(e->hotspots, nullptr);
          Screenshot(dialog, "kit_image_map_from_sheet.bmp");
          SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        },
        kEditorClass);
    Click(sheet, IDC_SHEET_IMAGEMAP);
    EXPECT_TRUE(IsWindowVisible(sheet)) << "the sheet stays open under the editor";
  });
  EXPECT_TRUE(opened) << "the button did not open the editor";
}

// The editor's help button opens the editor's topic of the kit's help.
std::vector<std::pair<std::string, DWORD_PTR>> g_helpCalls;
HWND WINAPI RecordHelp(HWND, LPCSTR file, UINT command, DWORD_PTR data) {
  g_helpCalls.push_back({file ? file : "", command == kHtmlHelpContext ? data : ~DWORD_PTR{0}});
  return nullptr;
}

TEST_F(ImageMapEditor, TheEditorsHelpButtonOpensItsTopic) {
  lstrcpyA(Kit().helpFile, "C:\\Tessaline\\zep.chm");
  g_helpCalls.clear();
  SetHtmlHelpFunction(RecordHelp);
  Run([&](HWND dialog) {
    SendMessageA(Editor(dialog), WM_COMMAND, SHED_CMD_HELP, 0);
    tsltest::PumpPendingMessages();  // the editor posts its help request
  });
  ASSERT_EQ(g_helpCalls.size(), 1u);
  EXPECT_EQ(g_helpCalls[0].first, "C:\\Tessaline\\zep.chm");
  EXPECT_EQ(g_helpCalls[0].second, 719u);
}

}  // namespace
