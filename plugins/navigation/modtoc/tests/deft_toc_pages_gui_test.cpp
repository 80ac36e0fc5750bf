// DeftTOC's options and colour pages and the toolbar's colour page, each
// shown for its default record: the controls show the defaults, Apply
// stores exactly what was chosen (within the controls' limits) and marks
// the project changed once, and a page closed without Apply leaves the
// record as it was.
#include <string>

#include "record_page_double.h"
#include "plugins/navigation/modtoc/modtoc_records.h"
#include "plugins/navigation/modtoc/sense_color_page_ids.h"
#include "plugins/navigation/modtoc/sense_options_page_ids.h"
#include "plugins/navigation/modtoc/toolbar_color_page_ids.h"

namespace {

// Each test opens a page on a default record, changes controls the way a user does and compares
// the record before and after Apply. The opening helper returns a reference into the record's own
// data, so later checks see what the page stored without fetching it again. The change count shows
// that one Apply marks the project at most once, however many fields differ, and not at all when
// none does.
class SettingsPage : public pagetest::PluginPageTest {};

TEST_F(SettingsPage, DeftTocOptionsShowTheDefaultsAndTheTextsFollowTheToolbarBox) {
  OpenDefault<SenseOptionsData>(IDD_SENSE_OPTIONS, reinterpret_cast<DLGPROC>(DoSenseOptionsMsgs));
  EXPECT_TRUE(Checked(IDC_SENSE_TOOLBAR));
  EXPECT_FALSE(Checked(IDC_SENSE_FOLDERS));
  EXPECT_EQ(Text(IDC_SENSE_CONTENTS), "Contents");
  EXPECT_EQ(Text(IDC_SENSE_FIND), "Find");
  EXPECT_EQ(Text(IDC_SENSE_INDEX), "Index");
  EXPECT_EQ(Text(IDC_SENSE_LEVELS), "6");
  EXPECT_FALSE(Screenshot("sense_options_page.bmp").empty());
  const int texts[] = {IDC_SENSE_CONTENTS, IDC_SENSE_FIND, IDC_SENSE_INDEX};
  for (int id : texts) EXPECT_TRUE(Enabled(id)) << id;
  // Clicked twice, so both directions are covered: the texts are disabled with the toolbar and
  // come back with it.
  Click(IDC_SENSE_TOOLBAR);
  for (int id : texts) EXPECT_FALSE(Enabled(id)) << id;
  Click(IDC_SENSE_TOOLBAR);
  for (int id : texts) EXPECT_TRUE(Enabled(id)) << id;
}

TEST_F(SettingsPage, DeftTocOptionsApplyStoresTheTextsBoxesAndLevelsWithinTheirLimits) {
  auto& data = OpenDefault<SenseOptionsData>(IDD_SENSE_OPTIONS, reinterpret_cast<DLGPROC>(DoSenseOptionsMsgs));
  Type(IDC_SENSE_CONTENTS, "Inhalt");
  // Longer than the limit: the 24 characters kept end in the middle of a word, at "twen".
  Type(IDC_SENSE_FIND, "A text of more than twenty-four characters");
  Click(IDC_SENSE_TOOLBAR);
  Click(IDC_SENSE_FOLDERS);
  Type(IDC_SENSE_LEVELS, "3");
  ASSERT_TRUE(Apply());
  EXPECT_STREQ(data.contents, "Inhalt");
  EXPECT_STREQ(data.find, "A text of more than twen");
  EXPECT_STREQ(data.index, "Index");
  // An exact comparison: the toolbar bit is gone, the folder bit is set and no other bit has
  // appeared.
  EXPECT_EQ(data.attrib, static_cast<uint32_t>(SENSE_FOLDER_ICONS));
  EXPECT_EQ(data.levels, 3);
  // Five controls changed, yet one Apply gives one mark; the second Apply finds nothing new.
  EXPECT_EQ(dirty_, 1);
  ASSERT_TRUE(Apply());
  EXPECT_EQ(dirty_, 1);

  // Outside 1 to 9 a typed number is not taken: the record keeps its levels.
  const struct {
    const char* typed;
    // Each case starts from the level the one before left: 9 is stored, 0 and 12 leave it at 9, 1
    // is stored, and the unreadable "x" leaves it at 1.
    int stored;
  } levels[] = {{"9", 9}, {"0", 9}, {"12", 9}, {"1", 1}, {"x", 1}};
  for (const auto& c : levels) {
    Type(IDC_SENSE_LEVELS, c.typed);
    ASSERT_TRUE(Apply());
    EXPECT_EQ(data.levels, c.stored) << c.typed;
  }
}

TEST_F(SettingsPage, DeftTocColoursApplyStoresTheChosenColoursAndCancelKeepsThem) {
  auto& data = OpenDefault<SenseColorData>(IDD_SENSE_COLOR, reinterpret_cast<DLGPROC>(DoSenseColorMsgs));
  // Zero is a chosen black and differs from kNoColor, which means automatic.
  EXPECT_EQ(Color(IDC_SENSE_TEXT_COLOR), 0u);
  EXPECT_EQ(Color(IDC_SENSE_SELECTED_TEXT_COLOR), kNoColor);
  EXPECT_EQ(Color(IDC_SENSE_SELECTED_BACK_COLOR), kNoColor);
  EXPECT_EQ(Color(IDC_SENSE_HOVER_COLOR), RGB(255, 0, 0));
  EXPECT_FALSE(Screenshot("sense_color_page.bmp").empty());
  ChooseColor(IDC_SENSE_SELECTED_BACK_COLOR, RGB(0, 0, 0x80));
  ChooseColor(IDC_SENSE_HOVER_COLOR, kNoColor);
  // Closed without Apply: the record keeps its colours.
  DestroyWindow(page_);
  // Cleared because the window is gone; the record lives on and data still refers to it.
  page_ = nullptr;
  EXPECT_EQ(data.selback, kNoColor);
  EXPECT_EQ(data.ovrfore, RGB(255, 0, 0));
  EXPECT_EQ(dirty_, 0);

  // Opened again on the same record, now to be applied. One colour goes from automatic to chosen
  // and another from chosen to automatic, while the other two must stay as they were.
  ASSERT_NE(Open(IDD_SENSE_COLOR, reinterpret_cast<DLGPROC>(DoSenseColorMsgs), record_), nullptr);
  ChooseColor(IDC_SENSE_SELECTED_BACK_COLOR, RGB(0, 0, 0x80));
  ChooseColor(IDC_SENSE_HOVER_COLOR, kNoColor);
  ASSERT_TRUE(Apply());
  EXPECT_EQ(data.txtfore, 0u);
  EXPECT_EQ(data.selfore, kNoColor);
  EXPECT_EQ(data.selback, RGB(0, 0, 0x80));
  EXPECT_EQ(data.ovrfore, kNoColor);
  EXPECT_EQ(dirty_, 1);
}

TEST_F(SettingsPage, ToolbarColoursApplyStoresTheFontLookAndEachColourInItsField) {
  auto& data = OpenDefault<TbarColorData>(IDD_TOOLBAR_COLOR, reinterpret_cast<DLGPROC>(DoTslTBarColorMsgs));
  EXPECT_EQ(Text(IDC_TOOLBAR_FONT), "Tahoma");
  EXPECT_EQ(Text(IDC_TOOLBAR_SIZE), "8");
  EXPECT_TRUE(Checked(IDC_TOOLBAR_3D));
  EXPECT_FALSE(Screenshot("toolbar_color_page.bmp").empty());
  Type(IDC_TOOLBAR_FONT, "Verdana");
  // The -1 starts the search at the top of the list.
  SendDlgItemMessageA(page_, IDC_TOOLBAR_SIZE, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>("40"));
  Click(IDC_TOOLBAR_ITALIC);
  Click(IDC_TOOLBAR_3D);
  // Each colour has its own three numbers, so two controls storing into each other's field would
  // be noticed.
  const struct {
    int control;
    COLORREF TbarColorData::*field;
    COLORREF color;
  } colors[] = {
      {IDC_TOOLBAR_TEXT_COLOR, &TbarColorData::btnfore, RGB(1, 2, 3)},
      {IDC_TOOLBAR_BUTTON_COLOR, &TbarColorData::btnback, RGB(4, 5, 6)},
      {IDC_TOOLBAR_BORDER_COLOR, &TbarColorData::barborder, RGB(7, 8, 9)},
      {IDC_TOOLBAR_BAR_COLOR, &TbarColorData::barback, RGB(10, 11, 12)},
      {IDC_TOOLBAR_HIGHLIGHT_COLOR, &TbarColorData::colhigh, RGB(13, 14, 15)},
      {IDC_TOOLBAR_SHADOW_COLOR, &TbarColorData::colshadow, RGB(16, 17, 18)},
  };
  for (const auto& c : colors) ChooseColor(c.control, c.color);
  ASSERT_TRUE(Apply());
  EXPECT_STREQ(data.font, "Verdana");
  EXPECT_EQ(data.size, 40);
  // Italic was switched on and the 3D look off, so italic must be the only bit left.
  EXPECT_EQ(data.attr, TBAR_ITALIC);
  for (const auto& c : colors) EXPECT_EQ(data.*c.field, c.color) << c.control;
  EXPECT_EQ(dirty_, 1);
}

TEST_F(SettingsPage, AToolbarFaceThisMachineLacksIsKeptAsTheProjectHasIt) {
  // Created by hand instead of through OpenDefault, because the face has to be changed before the
  // page reads it.
  record_ = reinterpret_cast<RecordNode*>(DoTslTBarColorMsgs(nullptr, RECM_CREATE, 0, 0));
  ASSERT_NE(record_, nullptr);
  lstrcpynA(RecordData<TbarColorData>(record_)->font, "No Such Face 2026", 68);
  ASSERT_NE(Open(IDD_TOOLBAR_COLOR, reinterpret_cast<DLGPROC>(DoTslTBarColorMsgs), record_), nullptr);
  EXPECT_EQ(Text(IDC_TOOLBAR_FONT), "No Such Face 2026");
  ASSERT_TRUE(Apply());
  EXPECT_STREQ(RecordData<TbarColorData>(record_)->font, "No Such Face 2026");
  // Applying an untouched page must neither replace the unknown face nor count as a change.
  EXPECT_EQ(dirty_, 0);
}

}  // namespace
