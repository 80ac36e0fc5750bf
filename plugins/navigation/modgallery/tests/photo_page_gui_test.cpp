// The gallery's property page shown for a record: the controls show the
// record, Apply stores what the author chose within the page's limits and
// marks the thumbnails or pictures to be made again exactly when their
// folder or size changed, and a page closed without Apply leaves the
// record as it was.
#include <string>

#include "plugins/navigation/modgallery/modgallery.h"
#include "plugins/navigation/modgallery/photo_page_ids.h"
#include "plugins/navigation/modtoc/tests/record_page_double.h"

namespace {

constexpr char kFolder[] = "C:\\Pictures\\Beach";
const auto kProc = reinterpret_cast<DLGPROC>(DoAddPhotoMsgs);

class PhotoPage : public pagetest::PluginPageTest {
 public:
  // A new record of the gallery in kFolder, its page open.
  AddPhotoData& OpenNew() {
    if (page_) DestroyWindow(page_);
    page_ = nullptr;
    if (record_) ::DeleteAllFromLinkedList(&record_);
    record_ = reinterpret_cast<RecordNode*>(DoAddPhotoMsgs(nullptr, RECM_CREATE, 0, 0));
    EXPECT_NE(record_, nullptr);
    AddPhotoData& data = *RecordData<AddPhotoData>(record_);
    snprintf(data.dir, sizeof data.dir, "%s", kFolder);
    EXPECT_NE(Open(IDD_ADD_PHOTO, kProc, record_), nullptr);
    dirty_ = 0;
    return data;
  }
};

TEST_F(PhotoPage, ShowsTheRecord) {
  OpenNew();
  EXPECT_EQ(Text(IDC_PHOTO_DIR), kFolder);
  EXPECT_EQ(Text(IDC_PHOTO_THUMB_WIDTH), "100");
  EXPECT_EQ(Text(IDC_PHOTO_THUMB_HEIGHT), "100");
  EXPECT_EQ(Text(IDC_PHOTO_WIDTH), "800");
  EXPECT_EQ(Text(IDC_PHOTO_HEIGHT), "600");
  EXPECT_EQ(Text(IDC_PHOTO_VISIBLE), "4");
  EXPECT_FALSE(Checked(IDC_PHOTO_VERTICAL));
  for (int id : {IDC_PHOTO_TEXT_COLOR, IDC_PHOTO_BACK_COLOR, IDC_PHOTO_HIGHLIGHT_COLOR, IDC_PHOTO_SHADOW_COLOR})
    EXPECT_EQ(Color(id), kNoColor) << id;
  EXPECT_EQ(Text(IDC_PHOTO_PREVIOUS), "Click for previous");
  EXPECT_EQ(Text(IDC_PHOTO_NEXT), "Click for next");
  EXPECT_EQ(Text(IDC_PHOTO_THUMB_TEXT), "Click to view image");
  EXPECT_EQ(Text(IDC_PHOTO_CAPTION), "");
  EXPECT_FALSE(Screenshot("add_photo_page.bmp").empty());

  // A record out of the page's limits shows the nearest value it offers.
  auto& data = OpenNew();
  data.tw = 0;
  data.ih = 5000;
  data.images = 40;
  DestroyWindow(page_);
  ASSERT_NE(Open(IDD_ADD_PHOTO, kProc, record_), nullptr);
  EXPECT_EQ(Text(IDC_PHOTO_THUMB_WIDTH), "8");
  EXPECT_EQ(Text(IDC_PHOTO_HEIGHT), "1024");
  EXPECT_EQ(Text(IDC_PHOTO_VISIBLE), "16");
}

// What Apply marks to be made again: thumbnails (0x1) when the folder or
// their size changed, pictures (0x2) when the folder or theirs did; the
// folder compared without regard to case.
TEST_F(PhotoPage, ApplyMarksWhatTheChangesOutdate) {
  struct Case {
    const char* what;
    int control;  // typed into, or clicked when text is null
    const char* text;
    int32_t wantAttr;
    int wantDirty;
  };
  const Case cases[] = {
      {"nothing changed", 0, nullptr, 0, 0},
      {"thumbnail width", IDC_PHOTO_THUMB_WIDTH, "120", PHOTO_REMAKE_THUMBNAILS, 1},
      {"thumbnail height", IDC_PHOTO_THUMB_HEIGHT, "64", PHOTO_REMAKE_THUMBNAILS, 1},
      {"picture width", IDC_PHOTO_WIDTH, "1024", PHOTO_REMAKE_PICTURES, 1},
      {"picture height", IDC_PHOTO_HEIGHT, "480", PHOTO_REMAKE_PICTURES, 1},
      {"another folder", IDC_PHOTO_DIR, "C:\\Pictures\\Hills", PHOTO_REMAKE_THUMBNAILS | PHOTO_REMAKE_PICTURES, 1},
      {"the folder in other case", IDC_PHOTO_DIR, "c:\\PICTURES\\beach", 0, 1},
      {"visible thumbnails", IDC_PHOTO_VISIBLE, "6", 0, 1},
      {"vertical layout", IDC_PHOTO_VERTICAL, nullptr, PHOTO_VERTICAL, 1},
      {"caption", IDC_PHOTO_CAPTION, "On the beach", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddPhotoData& data = OpenNew();
    if (c.control && c.text) Type(c.control, c.text);
    if (c.control && !c.text) Click(c.control);
    ASSERT_TRUE(Apply());
    EXPECT_EQ(data.attr, c.wantAttr);
    EXPECT_EQ(dirty_, c.wantDirty);
    if (c.text) {
      EXPECT_EQ(Text(c.control), c.text);
    }
  }
}

TEST_F(PhotoPage, ApplyStoresEveryFieldWithinItsLimits) {
  AddPhotoData& data = OpenNew();
  data.attr = PHOTO_VERTICAL;
  DestroyWindow(page_);
  ASSERT_NE(Open(IDD_ADD_PHOTO, kProc, record_), nullptr);
  EXPECT_TRUE(Checked(IDC_PHOTO_VERTICAL));

  // Typed sizes out of range are kept at the nearer limit.
  const struct {
    int control;
    const char* text;
    int32_t AddPhotoData::*field;
    int32_t want;
  } numbers[] = {{IDC_PHOTO_THUMB_WIDTH, "999", &AddPhotoData::tw, 256},
                 {IDC_PHOTO_THUMB_HEIGHT, "2", &AddPhotoData::th, 8},
                 {IDC_PHOTO_WIDTH, "640", &AddPhotoData::iw, 640},
                 {IDC_PHOTO_HEIGHT, "20000", &AddPhotoData::ih, 1024},
                 {IDC_PHOTO_VISIBLE, "0", &AddPhotoData::images, 1}};
  for (const auto& n : numbers) Type(n.control, n.text);
  Click(IDC_PHOTO_VERTICAL);
  ChooseColor(IDC_PHOTO_TEXT_COLOR, RGB(1, 2, 3));
  ChooseColor(IDC_PHOTO_BACK_COLOR, RGB(250, 240, 230));
  ChooseColor(IDC_PHOTO_HIGHLIGHT_COLOR, RGB(255, 255, 255));
  ChooseColor(IDC_PHOTO_SHADOW_COLOR, RGB(64, 64, 64));
  const std::string longText(300, 'x');
  Type(IDC_PHOTO_PREVIOUS, "Zurueck");
  Type(IDC_PHOTO_NEXT, longText.c_str());
  Type(IDC_PHOTO_THUMB_TEXT, "Bild ansehen");
  Type(IDC_PHOTO_CAPTION, longText.c_str());
  ASSERT_TRUE(Apply());
  for (const auto& n : numbers) EXPECT_EQ(data.*n.field, n.want) << n.text;
  EXPECT_EQ(data.attr, PHOTO_REMAKE_THUMBNAILS | PHOTO_REMAKE_PICTURES);
  EXPECT_EQ(data.fore, RGB(1, 2, 3));
  EXPECT_EQ(data.back, RGB(250, 240, 230));
  EXPECT_EQ(data.high, RGB(255, 255, 255));
  EXPECT_EQ(data.low, RGB(64, 64, 64));
  EXPECT_STREQ(data.prev, "Zurueck");
  EXPECT_EQ(std::string(data.next), longText.substr(0, 260));
  EXPECT_STREQ(data.text, "Bild ansehen");
  EXPECT_EQ(std::string(data.caption), longText.substr(0, 256));
  EXPECT_STREQ(data.dir, kFolder);
  EXPECT_EQ(dirty_, 1);
  EXPECT_FALSE(Screenshot("add_photo_page_applied.bmp").empty());

  // Applied again without a change: nothing more to tell the host.
  ASSERT_TRUE(Apply());
  EXPECT_EQ(dirty_, 1);
}

TEST_F(PhotoPage, ClosedWithoutApplyTheRecordStaysAsItWas) {
  AddPhotoData& data = OpenNew();
  const AddPhotoData before = data;
  Type(IDC_PHOTO_DIR, "C:\\Elsewhere");
  Type(IDC_PHOTO_THUMB_WIDTH, "50");
  Type(IDC_PHOTO_CAPTION, "Not kept");
  Click(IDC_PHOTO_VERTICAL);
  ChooseColor(IDC_PHOTO_BACK_COLOR, RGB(9, 9, 9));
  DestroyWindow(page_);
  page_ = nullptr;
  EXPECT_EQ(memcmp(&before, &data, sizeof data), 0);
  EXPECT_EQ(dirty_, 0);
}

}  // namespace
