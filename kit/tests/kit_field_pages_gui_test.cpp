// The pages of the kit's other project files and text-only popups, shown
// for their record in a small property-sheet host: what is typed and chosen
// is stored on apply (the popup's title at once, with its tree label), and
// nothing else of the record changes.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "kit/kit_resource.h"
#include "kit/tests/kit_page_host.h"
#include "interfaces/record_flags.h"

namespace {

using kittest::KitPages;

constexpr uint32_t kC = HeaderFilesSyntaxBits(HEADERFILES_SYNTAX_C);
constexpr uint32_t kBasic = HeaderFilesSyntaxBits(HEADERFILES_SYNTAX_BASIC);
constexpr uint32_t kDataflex = HeaderFilesSyntaxBits(HEADERFILES_SYNTAX_DATAFLEX);

TEST_F(KitPages, HeaderFileSettingsMakeTheWholeAttributeWord) {
  RecordNode* record = Find(REC_ZEP_HEADERFILES);
  ASSERT_NE(record, nullptr);
  const struct {
    uint32_t stored;
    int syntax;  // chosen, -1 to leave
    bool clickTitles;
    uint32_t expected;
  } cases[] = {
      {0, HEADERFILES_SYNTAX_C, true, kC | HEADERFILES_TITLE_CONTEXTS},                                      // contexts from the titles
      {kC | HEADERFILES_TITLE_CONTEXTS, HEADERFILES_SYNTAX_BASIC, true, kBasic},                             // titles unchecked
      {0x2000 | kDataflex | HEADERFILES_TITLE_CONTEXTS, -1, false, kDataflex | HEADERFILES_TITLE_CONTEXTS},  // an unknown bit goes, the rest stays
      {0, -1, false, 0},
  };
  for (const auto& c : cases) {
    auto* data = RecordData<ZepHeaderFilesData>(record);
    data->attrib = c.stored;
    lstrcpyA(data->inc, "include\\help.h");
    ASSERT_NE(Open(record), nullptr);
    EXPECT_EQ(Text(IDC_HEADER_INC), "include\\help.h");
    EXPECT_EQ(Selected(IDC_HEADER_SYNTAX), static_cast<int>((c.stored & HEADERFILES_SYNTAX_MASK) >> HEADERFILES_SYNTAX_SHIFT));
    EXPECT_EQ(Checked(IDC_HEADER_TITLES), (c.stored & HEADERFILES_TITLE_CONTEXTS) != 0);
    if (c.syntax >= 0) Choose(IDC_HEADER_SYNTAX, c.syntax);
    if (c.clickTitles) Click(IDC_HEADER_TITLES);
    if (c.stored == 0 && c.syntax == HEADERFILES_SYNTAX_C) Screenshot("kit_page_header_files.bmp");
    EXPECT_TRUE(Apply());
    EXPECT_EQ(data->attrib, c.expected) << std::hex << c.stored;
  }
  // The path typed is stored, the other files stay as they were.
  ASSERT_NE(Open(record), nullptr);
  Type(IDC_HEADER_INC, "D:\\src\\helpids.h");
  const std::vector<unsigned char> before = Snapshot(record);
  ApplyStoresOnce([&] { EXPECT_STREQ(RecordData<ZepHeaderFilesData>(record)->inc, "D:\\src\\helpids.h"); });
  ExpectChangedOnly(record, before, [](RecordNode* r) {
    lstrcpyA(RecordData<ZepHeaderFilesData>(r)->inc, "D:\\src\\helpids.h");
  });
}

TEST_F(KitPages, AShippedFileGoesToImagesUntilTheAuthorSaysOtherwise) {
  RecordNode* file = Create(REC_ZEP_BAGGAGEFILE, reinterpret_cast<WPARAM>("C:\\files\\data.pdf"),
                            Find(REC_ZEP_SHIPPINGFILES));
  ASSERT_NE(file, nullptr);
  ASSERT_NE(Open(file), nullptr);
  EXPECT_EQ(Text(IDC_BAGGAGE_DIR), "Images");
  Screenshot("kit_page_baggage_file.bmp");
  EXPECT_TRUE(Apply());
  EXPECT_EQ(proptest::g_calls.dirty, 0);
  Type(IDC_BAGGAGE_DIR, "downloads\\pdf");
  ApplyStoresOnce([&] { EXPECT_STREQ(RecordData<ZepBaggageFileData>(file)->dir, "downloads\\pdf"); });
}

TEST_F(KitPages, APopupsTitleIsItsLabelAsItIsTyped) {
  RecordNode* folder = Find(REC_ZEP_TEXTONLY);
  RecordNode* first = Create(REC_ZEP_TOPICTEXT, 0, folder);
  RecordNode* second = Create(REC_ZEP_TOPICTEXT, 0, folder);
  ASSERT_TRUE(first && second);
  lstrcpyA(RecordData<ZepTopicTextData>(first)->title, "Beta");
  lstrcpyA(RecordData<ZepTopicTextData>(second)->title, "Gamma");
  ASSERT_NE(Open(second), nullptr);
  EXPECT_EQ(Text(IDC_POPUP_TITLE), "Gamma");
  Type(IDC_POPUP_TITLE, "Alpha");
  EXPECT_EQ(Label(second), "Alpha");
  EXPECT_GE(ChangedPosts(), 1u);  // the tree is told at once
  Type(IDC_POPUP_TEXT, "Shown in a small window.");
  Screenshot("kit_page_text_popup.bmp");
  ApplyStoresOnce([&] {
    EXPECT_STREQ(RecordData<ZepTopicTextData>(second)->text, "Shown in a small window.");
    // Sorted by title again.
    EXPECT_EQ(folder->child, second);
  });
}

}  // namespace
