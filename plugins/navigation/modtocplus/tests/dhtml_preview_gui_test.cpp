// The Dynamic HTML contents' preview in the frames designer: DeftTOC's
// drawing, but with the toolbar, icons and colours of the style's own
// records (dhtml-options, dhtml-color); DeftTOC's records of the same frame
// do not count.
#include "plugins/navigation/modtoc/modtoc_records.h"
#include "plugins/navigation/modtoc/tests/preview_pane.h"
#include "plugins/navigation/modtocplus/modtocplus.h"
#include "plugins/navigation/modtocplus/modtocplus_module.h"
#include "plugins/navigation/modtocplus/modtocplus_records.h"

namespace {

class DhtmlPreview : public previewtest::PreviewPane {};

TEST_F(DhtmlPreview, TheToolbarStripFollowsTheStylesOwnOption) {
  auto& sense = Property<SenseOptionsData>(reinterpret_cast<DLGPROC>(DoSenseOptionsMsgs));
  // The two records are set against each other: DeftTOC's toolbar is off while the style's own
  // option keeps its default, so a strip in the picture can only come from the style's record. The
  // second half swaps them.
  sense.attrib &= ~SENSE_TOOLBAR;
  auto& options = Property<DhtmlOptionsData>(reinterpret_cast<DLGPROC>(DoDhtmlOptionMsgs));
  Paint(TocTessalineDHTMLProc, "dhtml_toc_preview.bmp");
  const COLORREF page = GetSysColor(COLOR_WINDOW);
  EXPECT_NE(Pixel(150, 6), page) << "the strip runs across the pane";
  EXPECT_EQ(Pixel(150, 60), page);

  options.attrib &= ~DHTML_TOOLBAR;
  sense.attrib |= SENSE_TOOLBAR;
  Paint(TocTessalineDHTMLProc, "dhtml_toc_preview_without_toolbar.bmp");
  EXPECT_EQ(Pixel(150, 6), page);
}

TEST_F(DhtmlPreview, LinesFollowTheStylesColoursAndIcons) {
  auto& sense = Property<SenseColorData>(reinterpret_cast<DLGPROC>(DoSenseColorMsgs));
  // A decoy: blue in the picture would mean that DeftTOC's colours were read.
  sense.txtfore = RGB(0, 0, 0xFF);
  auto& colors = Property<DhtmlColorData>(reinterpret_cast<DLGPROC>(DoDhtmlColorMsgs));
  colors.txtfore = RGB(0, 0x80, 0);
  colors.selfore = RGB(0xFF, 0xFF, 0);
  colors.selback = RGB(0x80, 0, 0);
  auto& options = Property<DhtmlOptionsData>(reinterpret_cast<DLGPROC>(DoDhtmlOptionMsgs));
  Paint(TocTessalineDHTMLProc, "dhtml_toc_preview_colours.bmp");
  // Lines are 8 apart below the 12-pixel strip: "Contents", then "Chapter 1".
  EXPECT_GT(Count(RGB(0, 0x80, 0), 24, 14, 90, 22), 0) << "Contents in the standard colour";
  EXPECT_EQ(Count(RGB(0, 0, 0xFF), 24, 14, 90, 70), 0) << "not in DeftTOC's";
  EXPECT_GT(Count(RGB(0x80, 0, 0), 32, 22, 90, 30), 10) << "Chapter 1 on the selected background";
  EXPECT_GT(Count(RGB(0xFF, 0xFF, 0), 32, 22, 90, 30), 0) << "in the selected text colour";
  EXPECT_EQ(Count(RGB(0x80, 0, 0), 32, 30, 90, 70), 0) << "the other chapters are not selected";
  // Counted before the option changes, as the measure for the folder picture. There the dark blue
  // only has to become less, not vanish.
  const int books = Count(RGB(0, 0, 128), 10, 14, 30, 70);
  EXPECT_GT(books, 0);

  options.attrib |= DHTML_FOLDER_ICONS;
  Paint(TocTessalineDHTMLProc, "dhtml_toc_preview_folders.bmp");
  EXPECT_GT(Count(RGB(224, 192, 0), 10, 14, 30, 70), 0);
  EXPECT_LT(Count(RGB(0, 0, 128), 10, 14, 30, 70), books);
}

}  // namespace
