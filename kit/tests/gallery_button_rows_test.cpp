// The button designer's rows: their strings become grid rows with their
// editors and defaults, their values describe the button, and the button's
// pictures are named from its image and caption without overwriting
// another button's.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "common/controls/property_grid.h"
#include "common/tests/support/test_support.h"
#include "kit/gallery/gallery_button_rows.h"
#include "kit/gallery/gallery_resource.h"
#include "kit/tests/kit_in_process.h"

namespace {

// Checks how the button designer's strings become a button. Single strings are parsed by
// ParseGalleryButtonRow and compared field by field; the DesignerRows fixture then parses the rows
// held in TslZep.dll's string table, and its tests change some values through Set and read the
// result with GalleryButtonFromRows. The last test needs no rows: it gives GalleryButtonImageStem
// a caption, an image and a temporary folder and compares the path stem that comes back.
TEST(GalleryButtonRows, EachStringGivesItsEditorAndDefault) {
  struct Case {
    const char* text;
    const char* name;
    uint32_t flags;
    const char* choices;
    const char* value;
  } cases[] = {
      {"Text", "Text", PRF_BOLD, "", ""},
      {"Caption,E", "Caption", 0, "", ""},
      {"Font,F:MS Sans Serif", "Font", PRF_CHOICES | PRF_ALTIMAGE, "", "MS Sans Serif"},
      {"Size,N:8", "Size", PRF_SPIN, "", "8"},
      {"Weight,Bold,Normal:Normal", "Weight", PRF_CHOICES, "Bold,Normal", "Normal"},
      {"Color,C:#000000", "Color", PRF_COLOR, "", "#000000"},
      {"File,U", "File", PRF_FILE, "", ""},
      {"Width,Automatic:Automatic", "Width", PRF_CHOICES, "Automatic", "Automatic"},
  };
  for (const Case& c : cases) {
    const kit::GalleryButtonRow row = kit::ParseGalleryButtonRow(1, c.text);
    EXPECT_EQ(row.row.name, c.name) << c.text;
    EXPECT_EQ(row.row.flags, c.flags) << c.text;
    EXPECT_EQ(row.row.choices, c.choices) << c.text;
    EXPECT_EQ(row.value, c.value) << c.text;
  }
}

class DesignerRows : public testing::Test {
 protected:
  // Loads the library as data only and reads string ids upward from IDS_GALLERY_BUTTON_ROWS until
  // one is absent, so the row strings must have consecutive ids. A row added or dropped changes
  // the count asserted at the end, and a failed assertion here keeps the test's body from running.
  void SetUp() override {
    HMODULE kit = LoadLibraryExA("TslZep.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(kit, nullptr);
    char text[512];
    for (UINT id = IDS_GALLERY_BUTTON_ROWS; LoadStringA(kit, id, text, sizeof(text)) > 0; ++id)
      rows_.push_back(kit::ParseGalleryButtonRow(id, text));
    FreeLibrary(kit);
    ASSERT_EQ(rows_.size(), 15u);
  }
  // Several rows can share a name, so nth picks one, counted from 0. The count goes down only on a
  // matching name: with "Position" and 1, the first such row lowers nth to 0 and the second takes
  // the value. A name that matches no row changes nothing and reports nothing.
  void Set(const char* name, int nth, const char* value) {
    for (kit::GalleryButtonRow& row : rows_)
      if (row.row.name == name && nth-- == 0) row.value = value;
  }
  std::vector<kit::GalleryButtonRow> rows_;
};

TEST_F(DesignerRows, TheDefaultsDescribeAPlainButton) {
  const kit::GalleryButton button = kit::GalleryButtonFromRows(rows_);
  EXPECT_EQ(button.caption, "");
  EXPECT_EQ(button.font, "MS Sans Serif");
  EXPECT_EQ(button.size, 8);
  EXPECT_EQ(button.weight, 100);
  EXPECT_EQ(button.text, 0u);
  EXPECT_EQ(button.shadow, CLR_INVALID);  // the button face
  EXPECT_EQ(button.textPosition, 3);      // "Left"
  EXPECT_FALSE(button.imageEnabled);
  EXPECT_EQ(button.imagePosition, 3);
  EXPECT_EQ(button.width, 0);
  EXPECT_EQ(button.height, 0);
}

TEST_F(DesignerRows, ValuesAreReadAsTheDesignerWritesThem) {
  Set("Caption", 0, "Next");
  Set("Weight", 0, "BOLD");
  Set("Color", 0, "#FF8000");
  Set("Shadow", 0, "red");  // not a colour: the face stays
  Set("Position", 0, "Bottom right");
  Set("Enable", 0, "true");
  Set("File", 0, "arrow.gif");
  // The second "Position" row belongs to the image, the first to the caption's text; they end up
  // in imagePosition and textPosition.
  Set("Position", 1, "Top");
  Set("Width", 0, "90");
  Set("Height", 0, "Automatic");
  const kit::GalleryButton button = kit::GalleryButtonFromRows(rows_);
  EXPECT_EQ(button.caption, "Next");
  EXPECT_EQ(button.weight, 700);
  EXPECT_EQ(button.text, 0xFF8000u);  // red and blue exchanged
  EXPECT_EQ(button.shadow, CLR_INVALID);
  EXPECT_EQ(button.textPosition, 8);
  EXPECT_TRUE(button.imageEnabled);
  EXPECT_EQ(button.image, "arrow.gif");
  EXPECT_EQ(button.imagePosition, 1);
  EXPECT_EQ(button.width, 90);
  EXPECT_EQ(button.height, 0);
}

TEST(GalleryButtonImages, PicturesAreNamedFromImageAndCaptionAndNeverReplaceOthers) {
  tsltest::TempDir images;
  struct Case {
    const char* caption;
    bool image;
    const char* stem;
  } cases[] = {
      {"  Next page", false, "Next page "},
      {"   ", false, ""},
      {"Go", true, "arrow - Go "},
      {"", true, "arrow "},
      {"a/b:c?", false, "abc "},
  };
  // This loop has to run while the folder is still empty. Once the pictures below exist, a stem
  // such as "Next page " is taken and would come back with a number.
  for (const Case& c : cases) {
    kit::GalleryButton button;
    button.caption = c.caption;
    button.imageEnabled = c.image;
    button.image = "C:\\pictures\\arrow.gif";
    EXPECT_EQ(kit::GalleryButtonImageStem(button, images.path(), false), images.path() + "\\" + c.stem)
        << c.caption;
  }
  // Another button's pictures of that name stay.
  ASSERT_TRUE(tsltest::WriteFileBytes(images.file("Next page Over.gif"), "GIF"));
  // With no caption and no image the stem is empty, so the picture's name is just "Up.gif". That
  // file makes the empty stem count as taken, and the next one is "2 ".
  ASSERT_TRUE(tsltest::WriteFileBytes(images.file("Up.gif"), "GIF"));
  kit::GalleryButton button;
  button.caption = "Next page";
  EXPECT_EQ(kit::GalleryButtonImageStem(button, images.path(), false), images.path() + "\\Next page 2 ");
  button.caption = "";
  EXPECT_EQ(kit::GalleryButtonImageStem(button, images.path(), false), images.path() + "\\2 ");
}

}  // namespace
