// The photo gallery written through a build double from a folder of JPEG
// pictures made by the test: sizes, names and order of the pictures, the
// markup of both layouts and the pictures that cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/imaging/image_files.h"
#include "common/imaging/image_kit.h"
#include "common/tests/support/listing_stops_short.h"
#include "common/tests/support/test_support.h"
#include "common/text/system_error_text.h"
#include "plugins/navigation/modtoc/tests/modtoc_double.h"
#include "plugins/navigation/modgallery/modgallery.h"

namespace {

using modtoctest::BuildDouble;

// Tests the gallery by sending messages to the add-on's proc and reading what a build double has
// collected: page text, style rules, reports and output files. The fixture gives each test a new
// record that points to an empty picture folder; a test adds its pictures or settings, calls Write
// and checks the returned page. Two plain tests at the start cover the size and name rules without
// a build.
bool MakeJpeg(const std::string& path, int width, int height) {
  ImageDescriptor image{};
  if (imgkit::AllocateImage(&image, width, height, 24) != kImageOk) return false;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* pixel = imgkit::PixelAt(image, x, y);
      pixel[0] = static_cast<uint8_t>(x * 255 / width);
      pixel[1] = static_cast<uint8_t>(y * 255 / height);
      pixel[2] = 128;
    }
  }
  const bool saved = SaveImageByExtension(path.c_str(), &image, -1, 90, nullptr) != 0;
  imgkit::FreeImage(&image);
  return saved;
}

TEST(GalleryPictures, FitKeepsTheAspectAndNeverEnlarges) {
  const struct {
    // The tighter limit decides: 1000 by 2000 within 800 by 600 is held by its height and becomes
    // 300 by 600. Integer division makes 900 by 100 within 100 by 100 come out 11 high, and 5000
    // by 1 would come out 0 high but is kept at 1.
    modgallery::PictureSize picture, limit, fit;
  } cases[] = {
      {{400, 300}, {800, 600}, {400, 300}},
      {{1600, 1200}, {800, 600}, {800, 600}},
      {{1000, 2000}, {800, 600}, {300, 600}},
      {{2000, 500}, {800, 600}, {800, 200}},
      {{900, 100}, {100, 100}, {100, 11}},
      {{5000, 1}, {100, 100}, {100, 1}},
  };
  for (const auto& c : cases) {
    const modgallery::PictureSize fit = modgallery::FitPicture(c.picture, c.limit);
    EXPECT_EQ(fit.width, c.fit.width) << c.picture.width << "x" << c.picture.height;
    EXPECT_EQ(fit.height, c.fit.height) << c.picture.width << "x" << c.picture.height;
  }
}

TEST(GalleryPictures, LeadingDigitsGoWhenSomethingFollows) {
  const struct {
    const char* file;
    // "2005" keeps its digits because nothing follows them, and "07  " keeps them because only
    // blanks do. "12Harbour" shows that no blank is needed after the digits.
    const char* name;
  } cases[] = {{"01 Beach.jpg", "Beach"}, {"2005.jpg", "2005"}, {"12Harbour.JPG", "Harbour"}, {"Beach 01.jpg", "Beach 01"}, {"07  .jpg", "07  "}};
  for (const auto& c : cases) EXPECT_EQ(modgallery::GalleryName(c.file), c.name) << c.file;
}

struct GalleryFixture : ::testing::Test {
  tsltest::TempDir output;
  tsltest::TempDir pictures;
  BuildDouble build{output.path()};
  RecordNode* owner = nullptr;
  std::vector<std::string> outputFiles;

  // The service is a plain function pointer without room for an object, so the callback finds the
  // running fixture through the static pointer.
  static void TSL_API ListOutputFile(BuildContext*, const char* path) {
    current->outputFiles.push_back(path);
  }
  static GalleryFixture* current;

  void SetUp() override {
    // Set before the callback is installed, which would otherwise reach a null pointer or the
    // fixture of the test before.
    current = this;
    StartImageKit();
    AddonPhotoGalleryProc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&build.table), 0);
    owner = build.Frame("Topic");
    AddonPhotoGalleryProc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(owner), 0);
    // The folder is still empty at this point. A test that adds no pictures therefore builds an
    // empty gallery.
    snprintf(Photo()->dir, sizeof Photo()->dir, "%s", pictures.path().c_str());
    build.context->services.AddToOutputFileList = ListOutputFile;
  }
  void TearDown() override { StopImageKit(); }

  AddPhotoData* Photo() { return RecordData<AddPhotoData>(build.table.FindProperty(owner, REC_ADD_PHOTO)); }
  // The name the gallery takes from its folder, which is also the output subfolder. The tests
  // build their expected paths from it.
  std::string Folder() {
    std::string path = pictures.path();
    return path.substr(path.find_last_of('\\') + 1);
  }
  std::string Write() {
    // Only the page text starts anew; reports and output files add up when a test writes more than
    // once.
    build.page.clear();
    AddonPhotoGalleryProc(0, EXTM_WRITEBODY, reinterpret_cast<WPARAM>(owner), reinterpret_cast<LPARAM>(build.context));
    return build.page;
  }
};
GalleryFixture* GalleryFixture::current = nullptr;

// A loaded record is brought within the page's limits when the add-on
// ensures it: a zero size would make every picture one pixel.
TEST_F(GalleryFixture, EnsuringBringsSizesAndCountWithinThePagesLimits) {
  struct Case {
    const char* what;
    // The first row of numbers is what goes into the record and the second what is expected back,
    // in the same order.
    int32_t tw, th, iw, ih, images;
    int32_t wantTw, wantTh, wantIw, wantIh, wantImages;
  };
  const Case cases[] = {
      {"in range", 100, 90, 800, 600, 4, 100, 90, 800, 600, 4},
      {"the limits themselves", 8, 256, 8, 1024, 16, 8, 256, 8, 1024, 16},
      {"zeros", 0, 0, 0, 0, 0, 8, 8, 8, 8, 1},
      {"negative", -5, -1, -800, -600, -4, 8, 8, 8, 8, 1},
      {"too large", 257, 4000, 1025, 99999, 17, 256, 256, 1024, 1024, 16},
  };
  RecordNode* record = build.table.FindProperty(owner, REC_ADD_PHOTO);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddPhotoData* d = Photo();
    d->tw = c.tw;
    d->th = c.th;
    d->iw = c.iw;
    d->ih = c.ih;
    d->images = c.images;
    AddonPhotoGalleryProc(0, EXTM_ENSURERECORDS, reinterpret_cast<WPARAM>(owner), 0);
    // The same record has to be found afterwards: the values are corrected in place, so the
    // pointer taken above stays good for the checks that follow.
    ASSERT_EQ(build.table.FindProperty(owner, REC_ADD_PHOTO), record);
    EXPECT_EQ(d->tw, c.wantTw);
    EXPECT_EQ(d->th, c.wantTh);
    EXPECT_EQ(d->iw, c.wantIw);
    EXPECT_EQ(d->ih, c.wantIh);
    EXPECT_EQ(d->images, c.wantImages);
    EXPECT_EQ(d->dir, std::string(pictures.path()));
  }
}

TEST_F(GalleryFixture, PicturesAreMadeWithinTheirLimitsAndListedMapsFirst) {
  ASSERT_TRUE(MakeJpeg(pictures.file("01 Beach.jpg"), 1600, 1200));
  ASSERT_TRUE(MakeJpeg(pictures.file("Map of the bay.jpg"), 400, 300));
  ASSERT_TRUE(MakeJpeg(pictures.file("02 Beach.jpg"), 300, 900));
  const std::string page = Write();
  const std::string gallery = build.folder + Folder() + "\\";
  const struct {
    const char* file;
    // Follows from thumbnail limits of 100 by 100 and picture limits of 800 by 600. The 300 by 900
    // file is held by its height both times: 300 * 100 / 900 gives a width of 33, and 300 * 600 /
    // 900 gives 200. The 400 by 300 map fits and keeps its size as a picture.
    int width, height;
  } sizes[] = {{"Beach.gif", 100, 75}, {"Beach.jpg", 800, 600}, {"Map of the bay.gif", 100, 75}, {"Map of the bay.jpg", 400, 300}, {"Beach_2.gif", 33, 100}, {"Beach_2.jpg", 200, 600}};
  for (const auto& s : sizes) {
    int width = 0, height = 0, bits = 0;
    ASSERT_TRUE(GetImageFileInfo((gallery + s.file).c_str(), &width, &height, &bits)) << s.file;
    EXPECT_EQ(width, s.width) << s.file;
    EXPECT_EQ(height, s.height) << s.file;
  }
  // The map comes first; the others keep the folder's order.
  const size_t map = page.find("aImages[0]=\"Map of the bay\";");
  EXPECT_NE(map, std::string::npos) << page;
  EXPECT_NE(page.find("  var wImagesTotal=3;\r\n"), std::string::npos);
  EXPECT_NE(page.find("  var wImagesAcrossPage=3;\r\n"), std::string::npos);
  // Three thumbnail cells and the two button cells.
  EXPECT_NE(page.find("<tx colspan=\"5\""), std::string::npos);
  // The first picture shown is the map, and its tag carries the limits although the file is only
  // 400 by 300.
  EXPECT_NE(page.find("src=\"./" + Folder() + "/Map of the bay.jpg\" width=\"800\" height=\"600\""), std::string::npos);
  // The picture's onload handler is in the runtime: it is linked first.
  const size_t runtime = page.find("PhotoGallery.js\"></script>");
  ASSERT_NE(runtime, std::string::npos) << page;
  EXPECT_LT(runtime, page.find("id=\"id_image\""));
  // The position found for the map is in the script data, which has to come after the layout it
  // works on.
  EXPECT_GT(map, page.find("id=\"id_image\""));
  // A thumbnail and a picture for each of the three files.
  EXPECT_EQ(outputFiles.size(), 6u);
  EXPECT_EQ(outputFiles.front().rfind("./" + Folder() + "/", 0), 0u);
  for (const char* button : {"btnleft.gif", "btnright.gif", "btnnone.gif", "btnlftoff.gif", "btnrgtoff.gif"}) {
    EXPECT_TRUE(tsltest::FileExists(build.folder + "Images\\" + button)) << button;
  }
  // The bits must not outlast the build, or each later one would make the pictures again.
  EXPECT_EQ(Photo()->attr & (PHOTO_REMAKE_THUMBNAILS | PHOTO_REMAKE_PICTURES), 0);
}

TEST_F(GalleryFixture, VisibleThumbnailsDecideTheColumns) {
  // More pictures than the default of 4 visible ones, so the setting decides and not the number of
  // files. Ids count from 0, which makes id_thumb3 the last, and the colspan is 4 + 2.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(MakeJpeg(pictures.file("p" + std::to_string(i) + ".jpg"), 40, 30));
  const std::string page = Write();
  EXPECT_NE(page.find("  var wImagesAcrossPage=4;\r\n"), std::string::npos);
  EXPECT_NE(page.find("<tx colspan=\"6\""), std::string::npos);
  EXPECT_NE(page.find("id_thumb3"), std::string::npos);
  EXPECT_EQ(page.find("id_thumb4"), std::string::npos);
}

TEST_F(GalleryFixture, AnUnreadablePictureIsReportedAndLeftOut) {
  ASSERT_TRUE(MakeJpeg(pictures.file("good.jpg"), 40, 30));
  ASSERT_TRUE(tsltest::WriteFileBytes(pictures.file("broken.jpg"), "not a picture"));
  const std::string page = Write();
  // The total counts only the readable file, so the script is never given a name without pictures
  // behind it.
  EXPECT_NE(page.find("  var wImagesTotal=1;\r\n"), std::string::npos);
  bool reported = false;
  for (const std::string& report : build.reports) reported |= report.find("Can't open") != std::string::npos;
  EXPECT_TRUE(reported);
}

// A folder the system stops listing midway: the gallery would lack the
// pictures beyond without a word, so the build fails, naming the folder
// and the reason.
TEST_F(GalleryFixture, AFolderNotListedToItsEndIsAnError) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) ASSERT_TRUE(MakeJpeg(pictures.file(name), 40, 30));
  {
    // Lives only within the inner block, so listing works normally again before the reports are
    // checked.
    const tsltest::ListingStopsShort stops(L"b.jpg");
    (void)Write();
  }
  bool reported = false;
  for (const std::string& report : build.reports)
    reported |= report.rfind(std::to_string(REPORT_ERROR) + ": ", 0) == 0 &&
                report.find(pictures.path()) != std::string::npos &&
                report.find(tsl::SystemErrorText(tsltest::kListingFault)) != std::string::npos;
  // One single report has to carry the error kind, the folder and the system's reason together;
  // finding them spread over several would not pass.
  EXPECT_TRUE(reported) << ::testing::PrintToString(build.reports);
}

TEST_F(GalleryFixture, AnEmptyFolderGivesTheLayoutWithoutScript) {
  const std::string page = Write();
  EXPECT_NE(page.find("<div align=\"center\">"), std::string::npos);
  // Neither the runtime link nor the data block may appear, since both are written only when there
  // are pictures.
  EXPECT_EQ(page.find("<script"), std::string::npos);
  char text[260] = "";
  AddonPhotoGalleryProc(reinterpret_cast<LPARAM>(owner), EXTM_GETPAGEINFO, 6, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(std::string(text), "[Photo gallery - " + Folder() + "]");
}

TEST_F(GalleryFixture, TheVerticalLayoutLeavesTheListToTheScript) {
  ASSERT_TRUE(MakeJpeg(pictures.file("one.jpg"), 40, 30));
  Photo()->attr |= PHOTO_VERTICAL;
  snprintf(Photo()->caption, sizeof Photo()->caption, "Trip & <friends>");
  const std::string page = Write();
  // The caption is escaped exactly once; a second pass would turn the ampersand of each entity
  // into another entity.
  EXPECT_NE(page.find("<p class=\"PhotoGalleryText\">Trip &#38; &#60;friends&#62;</p>"), std::string::npos) << page;
  EXPECT_NE(page.find("<table id=\"id_divtable\""), std::string::npos);
  EXPECT_NE(page.find("  var fVertical=true;\r\n"), std::string::npos);
  // Asks with count, because indexing the map would itself add the selector that must be missing.
  EXPECT_EQ(build.rules.count("table.PhotoGalleryThumbs"), 0u);
  // The height is the default thumbnail limit of 100 plus 12, and menutext is the colour used when
  // the record sets none.
  EXPECT_EQ(build.rules["td.PhotoGalleryThumb"],
            "text-align:center;width:100%;height:112px;border-bottom-width:1px;border-bottom-style:solid;"
            "border-bottom-color:menutext;");
}

}  // namespace
