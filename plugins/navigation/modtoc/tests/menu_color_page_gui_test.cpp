// The menu bar's colour page shown for a menu-color record: it shows the
// defaults, and Apply stores exactly the font, alignment, look and colours
// chosen through the controls.
#include <string>

#include "plugins/navigation/modtoc/menu_bar.h"
#include "plugins/navigation/modtoc/menu_color_page_ids.h"
#include "record_page_double.h"

namespace {

// Drives the colour page of a menu-color record through its controls and compares them with the
// record behind the page. SetUp has DoMenuColorMsgs create the record with RECM_CREATE, then opens
// the same procedure as the dialog over that record, so each test works on a record of its own.
// Data() reads the record directly and so shows what Apply has stored.
class MenuColorPage : public pagetest::PluginPageTest {
 public:
  void SetUp() override {
    PluginPageTest::SetUp();
    record_ = reinterpret_cast<RecordNode*>(DoMenuColorMsgs(nullptr, RECM_CREATE, 0, 0));
    ASSERT_NE(record_, nullptr);
    ASSERT_NE(Open(IDD_MENU_COLOR, reinterpret_cast<DLGPROC>(DoMenuColorMsgs), record_), nullptr);
  }

  void ChooseSize(const char* size) {
    // The start index -1 searches the list from its top. The match is by prefix, so the first
    // entry that begins with the given text is selected.
    SendDlgItemMessageA(page_, IDC_MENU_SIZE, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(size));
  }
  MenuColorData& Data() { return *RecordData<MenuColorData>(record_); }
};

TEST_F(MenuColorPage, ShowsTheDefaults) {
  EXPECT_EQ(Text(IDC_MENU_FONT), "Tahoma");
  EXPECT_EQ(Text(IDC_MENU_SIZE), "8");
  EXPECT_TRUE(Checked(IDC_MENU_3D));
  EXPECT_TRUE(Checked(IDC_MENU_ALIGN_LEFT));
  for (int id : {IDC_MENU_BOLD, IDC_MENU_ITALIC, IDC_MENU_ALIGN_CENTRE, IDC_MENU_ALIGN_EVEN}) {
    EXPECT_FALSE(Checked(id)) << id;
  }
  for (int id : {IDC_MENU_TEXT_COLOR, IDC_MENU_BACK_COLOR, IDC_MENU_SELECTED_TEXT_COLOR,
                 IDC_MENU_SELECTED_BACK_COLOR, IDC_MENU_HIGHLIGHT_COLOR, IDC_MENU_SHADOW_COLOR}) {
    EXPECT_EQ(Color(id), kNoColor) << id;
  }
  EXPECT_FALSE(Screenshot("menu_color_page.bmp").empty());
}

TEST_F(MenuColorPage, ApplyStoresTheChosenLook) {
  Type(IDC_MENU_FONT, "Courier New");
  ChooseSize("12");
  Click(IDC_MENU_BOLD);
  Click(IDC_MENU_ALIGN_EVEN);
  Click(IDC_MENU_3D);
  ChooseColor(IDC_MENU_TEXT_COLOR, RGB(0x11, 0x22, 0x33));
  ChooseColor(IDC_MENU_SELECTED_BACK_COLOR, RGB(0xFF, 0xCC, 0x00));
  ASSERT_TRUE(Apply());
  EXPECT_STREQ(Data().font, "Courier New");
  EXPECT_EQ(Data().size, 12);
  // The whole value is compared, so this also proves that the click on the 3D box, which starts
  // checked, took its bit out.
  EXPECT_EQ(Data().attr, MENU_BOLD | MENU_EVENLY_SPACED);
  EXPECT_EQ(Data().txtfore, RGB(0x11, 0x22, 0x33));
  EXPECT_EQ(Data().selback, RGB(0xFF, 0xCC, 0x00));
  for (COLORREF color : {Data().txtback, Data().selfore, Data().colhigh, Data().colshadow}) {
    EXPECT_EQ(color, kNoColor);
  }
  // The second Apply finds nothing changed and must not raise the count again.
  EXPECT_EQ(dirty_, 1);
  ASSERT_TRUE(Apply());
  EXPECT_EQ(dirty_, 1);
}

}  // namespace
