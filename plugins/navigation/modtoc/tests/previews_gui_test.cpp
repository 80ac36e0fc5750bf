// The previews of the DeftTOC and toolbar contents styles, painted by the
// procs' EXTM_DRAWPREVIEW into a pane as the frames designer does: the
// DeftTOC toolbar strip only when its option is on, the page in the
// watermark's colour, the sample lines in the contents colours with the
// second selected, and the toolbar's shown buttons with their icons.
#include "plugins/navigation/modtoc/modtoc_records.h"
#include "plugins/navigation/modtoc/tests/preview_pane.h"
#include "interfaces/record_flags.h"

namespace {

constexpr COLORREF kLightGray = RGB(0xC0, 0xC0, 0xC0);

class Preview : public previewtest::PreviewPane {};

TEST_F(Preview, DeftTocShowsItsToolbarOnlyWhenAsked) {
  auto& options = Property<SenseOptionsData>(reinterpret_cast<DLGPROC>(DoSenseOptionsMsgs));
  Paint(TocDeftTOCProc, "deft_toc_preview.bmp");
  const COLORREF page = GetSysColor(COLOR_WINDOW);
  EXPECT_EQ(Pixel(0, 0), RGB(255, 255, 255)) << "the strip's first button edge";
  EXPECT_NE(Pixel(150, 6), page) << "the strip runs across the pane";
  EXPECT_EQ(Pixel(150, 60), page);
  EXPECT_EQ(Pixel(195, 60), GetSysColor(COLOR_SCROLLBAR)) << "the scroll bar at the right";

  options.attrib &= ~SENSE_TOOLBAR;
  Paint(TocDeftTOCProc, "deft_toc_preview_without_toolbar.bmp");
  EXPECT_EQ(Pixel(150, 6), page);
}

TEST_F(Preview, DeftTocLinesFollowTheContentsColoursAndTheWatermark) {
  auto& colors = Property<SenseColorData>(reinterpret_cast<DLGPROC>(DoSenseColorMsgs));
  colors.txtfore = RGB(0, 0x80, 0);
  colors.selfore = RGB(0xFF, 0xFF, 0);
  colors.selback = RGB(0x80, 0, 0);
  WatermarkData& watermark = Watermark();
  watermark.color = RGB(0xF0, 0xF0, 0xE0);
  FirstProperty()->flags |= BKCOLOR_CHOSEN;
  Paint(TocDeftTOCProc, "deft_toc_preview_colours.bmp");
  EXPECT_EQ(Pixel(150, 60), RGB(0xF0, 0xF0, 0xE0));
  // Lines are 8 apart below the 12-pixel strip: "Contents", then "Chapter 1".
  EXPECT_GT(Count(RGB(0, 0x80, 0), 24, 14, 90, 22), 0) << "Contents in the standard colour";
  EXPECT_GT(Count(RGB(0x80, 0, 0), 32, 22, 90, 30), 10) << "Chapter 1 on the selected background";
  EXPECT_GT(Count(RGB(0xFF, 0xFF, 0), 32, 22, 90, 30), 0) << "in the selected text colour";
  EXPECT_EQ(Count(RGB(0x80, 0, 0), 32, 30, 90, 70), 0) << "the other chapters are not selected";
  EXPECT_GT(Count(RGB(0, 0x80, 0), 32, 30, 90, 70), 0);
}

TEST_F(Preview, DeftTocShowsFoldersWhenAsked) {
  auto& options = Property<SenseOptionsData>(reinterpret_cast<DLGPROC>(DoSenseOptionsMsgs));
  Paint(TocDeftTOCProc, "deft_toc_preview_books.bmp");
  const int books = Count(RGB(0, 0, 128), 10, 14, 30, 70);
  EXPECT_GT(books, 0);
  options.attrib |= SENSE_FOLDER_ICONS;
  Paint(TocDeftTOCProc, "deft_toc_preview_folders.bmp");
  EXPECT_GT(Count(RGB(224, 192, 0), 10, 14, 30, 70), 0);
  EXPECT_LT(Count(RGB(0, 0, 128), 10, 14, 30, 70), books);
}

TEST_F(Preview, ToolbarShowsEachShownButtonWithItsIconUntilTheRowIsFull) {
  Property<TslTocTbarData>(reinterpret_cast<DLGPROC>(DoTslTocTBarMsgs));
  RecordNode* list = FirstProperty();
  Paint(TocTessalineToolbarProc, "toolbar_contents_preview.bmp");
  EXPECT_EQ(Pixel(100, 50), kLightGray);
  EXPECT_EQ(Pixel(0, 50), RGB(255, 255, 255)) << "the white left edge";
  EXPECT_EQ(Pixel(2 + 6, 2 + 6), RGB(0, 0, 128)) << "the Contents icon first";
  EXPECT_GT(Count(RGB(0, 0, 0), 15, 2, 60, 14), 0) << "its text beside it";

  list->child->flags &= ~BUTTON_SHOWN;
  Paint(TocTessalineToolbarProc, "toolbar_contents_preview_hidden.bmp");
  EXPECT_EQ(Pixel(2 + 6, 2 + 6), RGB(255, 255, 255)) << "the Index page icon comes first";
  EXPECT_EQ(Count(RGB(0, 0, 128), 2, 2, 14, 14), 0);
  EXPECT_EQ(Count(RGB(0, 0, 0), 2, 16, 198, 100), 0) << "one row only";
}

}  // namespace
