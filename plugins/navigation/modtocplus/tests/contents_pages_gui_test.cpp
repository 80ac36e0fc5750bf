// modtocplus's property pages, each shown for its default record: the
// controls show the defaults, a chosen language fills the labels and only
// the custom one lets the author type them, Apply stores exactly what was
// chosen within the fields' sizes and marks the project changed once, and
// a page closed without Apply leaves the record as it was.
#include <set>
#include <string>

#include "plugins/navigation/modtoc/tests/record_page_double.h"
#include "common/controls/color16.h"
#include "plugins/navigation/modtocplus/contents_page_ids.h"
#include "plugins/navigation/modtocplus/modtocplus_records.h"

namespace {

class ContentsPage : public pagetest::PluginPageTest {};

const int kLabelEdits[] = {IDC_LANG_CONTENTS_TAB, IDC_LANG_FIND_TAB, IDC_LANG_INDEX_TAB, IDC_LANG_OPEN,
                           IDC_LANG_CLOSE, IDC_LANG_SORT, IDC_LANG_TREE, IDC_LANG_AND,
                           IDC_LANG_OR, IDC_LANG_RESULTS, IDC_LANG_FIND_BUTTON, IDC_LANG_INDEX_BUTTON};

TEST_F(ContentsPage, AChosenLanguageFillsTheLabelsAndOnlyTheCustomOneIsTyped) {
  auto& data = OpenDefault<TslLangData>(IDD_TSL_LANG, reinterpret_cast<DLGPROC>(DoTslLangMsgs));
  EXPECT_EQ(Text(IDC_LANG_CHOICE), "English");
  EXPECT_EQ(SendDlgItemMessageA(page_, IDC_LANG_CHOICE, CB_GETCOUNT, 0, 0), 8);
  EXPECT_EQ(Text(IDC_LANG_SORT), "Sort");
  EXPECT_EQ(Text(IDC_LANG_BASE), ".");
  for (int id : kLabelEdits) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_FALSE(Screenshot("tsl_lang_page.bmp").empty());

  // A language's labels reach the record and the edits at once; a label
  // longer than its field is cut to eight characters.
  const struct {
    const char* language;
    int32_t lang;
    int edit;
    const char* label;
    const char* tables;
  } languages[] = {{"German", 2, IDC_LANG_CLOSE, "Schl.", "Listen"},
                   {"Italian", 5, IDC_LANG_TREE, "Struttur", "Tabella"},
                   {"French", 3, IDC_LANG_FIND_TAB, "Recherch", "Listes"}};
  for (const auto& c : languages) {
    const int dirty = dirty_;
    Choose(IDC_LANG_CHOICE, c.language);
    EXPECT_EQ(dirty_, dirty + 1) << c.language;
    EXPECT_EQ(data.lang, c.lang) << c.language;
    EXPECT_EQ(Text(c.edit), c.label) << c.language;
    EXPECT_STREQ(data.tt, c.tables) << c.language;
    for (int id : kLabelEdits) EXPECT_FALSE(Enabled(id)) << c.language << " " << id;
  }

  // The custom language keeps the labels and lets the author change them;
  // each change is kept at once, the code base on Apply.
  Choose(IDC_LANG_CHOICE, "<<custom>>");
  EXPECT_EQ(data.lang, 0);
  EXPECT_EQ(Text(IDC_LANG_FIND_TAB), "Recherch");
  for (int id : kLabelEdits) EXPECT_TRUE(Enabled(id)) << id;
  // Choosing the language the record has changes nothing.
  int dirty = dirty_;
  Choose(IDC_LANG_CHOICE, "<<custom>>");
  EXPECT_EQ(dirty_, dirty);
  Type(IDC_LANG_OR, "Oder/Or more");
  EXPECT_STREQ(data.be, "Oder/Or ");
  EXPECT_EQ(dirty_, dirty + 1);
  Type(IDC_LANG_BASE, "java/classes");
  EXPECT_STREQ(data.base, ".");
  ASSERT_TRUE(Apply());
  EXPECT_STREQ(data.base, "java/classes");
  EXPECT_STREQ(data.tf, "Recherch");
  EXPECT_EQ(dirty_, dirty + 2);
  EXPECT_FALSE(Screenshot("tsl_lang_page_custom.bmp").empty());
}

// Each caption's field has a label of its own: the Find and Index tabs
// and the Find and Index buttons are captioned apart, so their labels may
// not read alike.
TEST_F(ContentsPage, EveryLanguageLabelNamesWhichCaptionItsFieldHolds) {
  OpenDefault<TslLangData>(IDD_TSL_LANG, reinterpret_cast<DLGPROC>(DoTslLangMsgs));
  std::set<std::string> labels;
  for (int id : kLabelEdits) {
    // The label stands just before its field.
    HWND label = GetWindow(GetDlgItem(page_, id), GW_HWNDPREV);
    ASSERT_NE(label, nullptr) << id;
    char text[64] = "";
    GetWindowTextA(label, text, sizeof text);
    EXPECT_NE(text[0], 0) << id;
    EXPECT_TRUE(labels.insert(text).second) << "two fields are labelled \"" << text << "\"";
  }
}

TEST_F(ContentsPage, ControlTabsApplyStoresTheBoxesFontSizeAndColour) {
  auto& data = OpenDefault<TslTabsData>(IDD_TSL_TABS, reinterpret_cast<DLGPROC>(DoTslTabsMsgs));
  EXPECT_TRUE(Checked(IDC_TABS_FIND));
  EXPECT_TRUE(Checked(IDC_TABS_INDEX));
  EXPECT_TRUE(Checked(IDC_TABS_SINGLE_TOPIC));
  EXPECT_EQ(Text(IDC_TABS_FACE), "MS Sans Serif");
  EXPECT_EQ(Text(IDC_TABS_SIZE), "9");
  EXPECT_EQ(SendDlgItemMessageA(page_, IDC_TABS_SIZE, CB_GETCOUNT, 0, 0), 40 - 6 + 1);
  EXPECT_EQ(static_cast<COLORREF>(SendDlgItemMessageA(page_, IDC_TABS_COLOR, COLOR16M_GETCOLOR, 0, 0)), kNoColor);
  EXPECT_FALSE(Screenshot("tsl_tabs_page.bmp").empty());

  Click(IDC_TABS_FIND);
  Choose(IDC_TABS_SIZE, "12");
  SendDlgItemMessageA(page_, IDC_TABS_COLOR, COLOR16M_SETCOLOR, 0, RGB(128, 0, 0));
  SetDlgItemTextA(page_, IDC_TABS_FACE, "A face this machine lacks");
  ASSERT_TRUE(Apply());
  EXPECT_EQ(data.attrib, static_cast<uint32_t>(TABS_INDEX | TABS_SINGLE_INDEX_TOPIC));
  EXPECT_EQ(data.size, 12);
  EXPECT_EQ(data.color, RGB(128, 0, 0));
  EXPECT_STREQ(data.face, "A face this machine lacks");
  EXPECT_EQ(dirty_, 1);
  ASSERT_TRUE(Apply());
  EXPECT_EQ(dirty_, 1);

  // Shown again, the page keeps the face the project has.
  DestroyWindow(page_);
  ASSERT_NE(Open(IDD_TSL_TABS, reinterpret_cast<DLGPROC>(DoTslTabsMsgs), record_), nullptr);
  EXPECT_EQ(Text(IDC_TABS_FACE), "A face this machine lacks");
  EXPECT_FALSE(Checked(IDC_TABS_FIND));
}

TEST_F(ContentsPage, AppletTabsStoreTheBoxesOnlyAndKeepTheFont) {
  auto& data = OpenDefault<TslTabsData>(IDD_TSL_JTABS, reinterpret_cast<DLGPROC>(DoTslJTabsMsgs));
  EXPECT_EQ(GetDlgItem(page_, IDC_TABS_FACE), nullptr);
  Click(IDC_TABS_INDEX);
  Click(IDC_TABS_SINGLE_TOPIC);
  ASSERT_TRUE(Apply());
  EXPECT_EQ(data.attrib, static_cast<uint32_t>(TABS_FIND));
  EXPECT_STREQ(data.face, "MS Sans Serif");
  EXPECT_EQ(data.size, 9);
  EXPECT_EQ(data.color, kNoColor);
  EXPECT_EQ(dirty_, 1);
}

TEST_F(ContentsPage, DhtmlOptionsApplyStoresTheBoxesAndTextsWithinTheirSizes) {
  auto& data = OpenDefault<DhtmlOptionsData>(IDD_DHTML_OPTIONS, reinterpret_cast<DLGPROC>(DoDhtmlOptionMsgs));
  EXPECT_TRUE(Checked(IDC_DHTML_TOOLBAR));
  EXPECT_FALSE(Checked(IDC_DHTML_FOLDERS));
  EXPECT_EQ(Text(IDC_DHTML_CONTENTS), "Contents");
  EXPECT_EQ(Text(IDC_DHTML_FIND), "Find");
  EXPECT_EQ(Text(IDC_DHTML_INDEX), "Index");
  EXPECT_EQ(Text(IDC_DHTML_FOUND), "Topics found");
  EXPECT_FALSE(Screenshot("dhtml_options_page.bmp").empty());
  Click(IDC_DHTML_TOOLBAR);
  Click(IDC_DHTML_FOLDERS);
  Type(IDC_DHTML_INDEX, "Stichwortverzeichnis und mehr");
  Type(IDC_DHTML_FOUND, "Gefundene Themen in diesem Handbuch");
  // Closed without Apply: the record keeps its options.
  DestroyWindow(page_);
  page_ = nullptr;
  EXPECT_EQ(data.attrib, static_cast<uint32_t>(DHTML_TOOLBAR));
  EXPECT_STREQ(data.index, "Index");
  EXPECT_EQ(dirty_, 0);

  ASSERT_NE(Open(IDD_DHTML_OPTIONS, reinterpret_cast<DLGPROC>(DoDhtmlOptionMsgs), record_), nullptr);
  Click(IDC_DHTML_TOOLBAR);
  Click(IDC_DHTML_FOLDERS);
  Type(IDC_DHTML_INDEX, "Stichwortverzeichnis und mehr");
  Type(IDC_DHTML_FOUND, "Gefundene Themen in diesem Handbuch");
  ASSERT_TRUE(Apply());
  EXPECT_EQ(data.attrib, static_cast<uint32_t>(DHTML_FOLDER_ICONS));
  EXPECT_STREQ(data.index, "Stichwortverzeichnis und");
  EXPECT_STREQ(data.found, "Gefundene Themen in diesem Handb");
  EXPECT_STREQ(data.contents, "Contents");
  EXPECT_EQ(dirty_, 1);
}

TEST_F(ContentsPage, DhtmlColoursApplyStoresEachColourInItsField) {
  auto& data = OpenDefault<DhtmlColorData>(IDD_DHTML_COLOR, reinterpret_cast<DLGPROC>(DoDhtmlColorMsgs));
  EXPECT_EQ(Color(IDC_DHTML_TEXT_COLOR), 0u);
  EXPECT_EQ(Color(IDC_DHTML_SELECTED_TEXT_COLOR), kNoColor);
  EXPECT_EQ(Color(IDC_DHTML_SELECTED_BACK_COLOR), kNoColor);
  EXPECT_EQ(Color(IDC_DHTML_HOVER_COLOR), RGB(255, 0, 0));
  EXPECT_FALSE(Screenshot("dhtml_color_page.bmp").empty());
  const struct {
    int control;
    COLORREF color;
  } chosen[] = {{IDC_DHTML_TEXT_COLOR, RGB(1, 2, 3)},
                {IDC_DHTML_SELECTED_TEXT_COLOR, RGB(4, 5, 6)},
                {IDC_DHTML_SELECTED_BACK_COLOR, RGB(7, 8, 9)},
                {IDC_DHTML_HOVER_COLOR, kNoColor}};
  for (const auto& c : chosen) ChooseColor(c.control, c.color);
  ASSERT_TRUE(Apply());
  EXPECT_EQ(data.txtfore, RGB(1, 2, 3));
  EXPECT_EQ(data.selfore, RGB(4, 5, 6));
  EXPECT_EQ(data.selback, RGB(7, 8, 9));
  EXPECT_EQ(data.ovrfore, kNoColor);
  EXPECT_EQ(dirty_, 1);
}

}  // namespace
