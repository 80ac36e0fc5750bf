// The user's clipboard around a topic update: what it held before the
// macros copy the table of contents (text, a picture, a registered format)
// holds again afterwards, and the topics come from the copied RTF read
// within its block.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "addins/tslauthor/project/designer_handoff.h"
#include "addins/tslauthor/word/rtf_contents.h"
#include "addins/tslauthor/word/saved_clipboard.h"
#include "common/tests/support/gallery_content_cases.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"
#include "interfaces/record_types.h"
#include "winlib/catalogue/catalogue_file.h"

namespace {

using namespace author;

constexpr char kRtf[] =
    "{\\rtf1\\ansi{\\stylesheet{\\s20 toc 1;}}\\pard\\s20 Start\\tab {\\field{\\*\\fldinst PAGEREF _Toc1 \\\\h}"
    "{\\fldrslt 1}}\\par}";

class SavedClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowA("STATIC", "clipboard", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window_);
    rtfFormat_ = RegisterClipboardFormatA("Rich Text Format");
    ownFormat_ = RegisterClipboardFormatA("Tessaline Test Marks");
  }
  void TearDown() override {
    if (OpenClipboard(window_)) {
      EmptyClipboard();
      CloseClipboard();
    }
    DestroyWindow(window_);
  }

  static HGLOBAL Block(const void* bytes, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    return block;
  }

  // A 2 by 2 picture whose first pixel is the colour given.
  static HBITMAP Picture(COLORREF colour) {
    const tsl::WindowDc screen(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen.get(), 2, 2);
    const tsl::MemoryDc dc(CreateCompatibleDC(screen.get()));
    const tsl::SelectedObject selected(dc.get(), bitmap);
    SetPixel(dc.get(), 0, 0, colour);
    return bitmap;
  }

  static COLORREF FirstPixel(HBITMAP bitmap) {
    const tsl::MemoryDc dc(CreateCompatibleDC(nullptr));
    const tsl::SelectedObject selected(dc.get(), bitmap);
    return GetPixel(dc.get(), 0, 0);
  }

  void Put(UINT format, HANDLE data) {
    ASSERT_TRUE(OpenClipboard(window_));
    EmptyClipboard();
    ASSERT_TRUE(SetClipboardData(format, data));
    CloseClipboard();
  }

  std::string Text(UINT format) {
    std::string text;
    if (!OpenClipboard(window_)) return "(not opened)";
    if (HANDLE data = GetClipboardData(format)) {
      text.assign(static_cast<const char*>(GlobalLock(data)), GlobalSize(data));
      GlobalUnlock(data);
      text.resize(strlen(text.c_str()));
    } else {
      text = "(none)";
    }
    CloseClipboard();
    return text;
  }

  HWND window_ = nullptr;
  UINT rtfFormat_ = 0;
  UINT ownFormat_ = 0;
};

TEST_F(SavedClipboardTest, TextPictureAndOwnFormatSurviveATopicUpdate) {
  ASSERT_TRUE(OpenClipboard(window_));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, Block("user's text", 12));
  SetClipboardData(CF_BITMAP, Picture(RGB(255, 0, 0)));
  SetClipboardData(ownFormat_, Block("marks", 6));
  CloseClipboard();

  SavedClipboard saved = SaveClipboard(window_);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));

  // The macros' copy of the table of contents, then its scan.
  ASSERT_TRUE(OpenClipboard(window_));
  EmptyClipboard();
  SetClipboardData(rtfFormat_, Block(kRtf, sizeof(kRtf)));
  CloseClipboard();
  RecordNode* topics = nullptr;
  EXPECT_TRUE(ScanClipboardRtf(window_, &topics, nullptr));
  ASSERT_TRUE(topics);
  EXPECT_STREQ(RecordData<CatalogueItemData>(topics)->name, "Start");
  DeleteAllFromLinkedList(&topics);

  RestoreClipboard(window_, &saved);
  EXPECT_TRUE(saved.empty());
  EXPECT_EQ(Text(CF_TEXT), "user's text");
  EXPECT_EQ(Text(ownFormat_), "marks");
  EXPECT_EQ(Text(rtfFormat_), "(none)");
  ASSERT_TRUE(OpenClipboard(window_));
  HBITMAP picture = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  ASSERT_TRUE(picture) << "the user's picture was lost";
  EXPECT_EQ(FirstPixel(picture), RGB(255, 0, 0));
  CloseClipboard();
}

TEST_F(SavedClipboardTest, ScanReadsTheBlockWithinItsSize) {
  // No zero ends the block: what follows it in memory is never read.
  const std::string rtf = kRtf;
  Put(rtfFormat_, Block(rtf.data(), rtf.size()));
  RecordNode* topics = nullptr;
  EXPECT_TRUE(ScanClipboardRtf(window_, &topics, nullptr));
  ASSERT_TRUE(topics);
  EXPECT_STREQ(RecordData<CatalogueItemData>(topics)->style, "_Toc1");
  DeleteAllFromLinkedList(&topics);
}

TEST_F(SavedClipboardTest, WithoutRtfTheTopicsStay) {
  RecordNode* topics = NewCatalogueItem(kTopicFlags, "kept");
  Put(CF_TEXT, Block("plain", 6));
  EXPECT_FALSE(ScanClipboardRtf(window_, &topics, nullptr));
  ASSERT_TRUE(topics);
  EXPECT_STREQ(RecordData<CatalogueItemData>(topics)->name, "kept");

  // An RTF that holds no entries empties them: the document has none now.
  Put(rtfFormat_, Block("{\\rtf1 }", 8));
  EXPECT_TRUE(ScanClipboardRtf(window_, &topics, nullptr));
  EXPECT_EQ(topics, nullptr);
}

// The content Word copied for a designer's gallery item is saved whole:
// a content file of that name marked read-only keeps its bytes and the
// save says which file failed and why; when the picture cannot be saved,
// the rich text written for the item goes too, so no half item is left.
TEST_F(SavedClipboardTest, GalleryContentIsSavedWholeAndNeverOverAReadOnlyFile) {
  for (const tsltest::GalleryContentCase& c : tsltest::kGalleryContentCases) {
    SCOPED_TRACE(c.name);
    tsltest::TempDir dir;
    const std::string rtfPath = dir.file("0000000100000002.rtf");
    const std::string emfPath = dir.file("0000000100000002.emf");
    ASSERT_TRUE(tsltest::PlaceTarget(rtfPath, c.rtf, "earlier"));
    ASSERT_TRUE(tsltest::PlaceTarget(emfPath, c.emf, "earlier"));
    ASSERT_TRUE(tsltest::PutRichTextAndPicture(kRtf));
    std::string emf = emfPath, failed;
    SetLastError(ERROR_SUCCESS);
    const ClipboardSave saved = SaveClipboardRtfAndEmf(rtfPath, &emf, &failed);
    tsltest::ExpectGalleryContent(c, saved == ClipboardSave::kSaved, GetLastError(), dir.path(), rtfPath, emfPath,
                                  failed, kRtf);
    EXPECT_NE(saved, ClipboardSave::kNothingToSave);
    tsltest::ReleaseTarget(rtfPath);
    tsltest::ReleaseTarget(emfPath);
  }
}

}  // namespace
