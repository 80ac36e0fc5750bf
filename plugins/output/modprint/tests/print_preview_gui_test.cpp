// The print layout's preview (DD_PRINTFRAME): the A4 page scaled into the
// window with its gutter and margins, drawn as the author sees it, and the
// settings records crossing between the preview and the host only as
// copies, so that either side may free what it holds.
#include <gtest/gtest.h>

#include <string>

#include "common/tests/support/test_window.h"
#include "host/tests/engine_context_double.h"
#include "plugins/output/modprint/modprint.h"
#include "plugins/output/modprint/print_preview.h"
#include "plugins/output/modprint/print_records.h"

namespace {

using namespace modprint;

TEST(PrintPreview, ThePageFitsTheWindowWithItsMargins) {
  struct Case {
    int width, height;
    RECT page, gutter, text;
  } cases[] = {
      // Height decides: a sheet 210 pixels wide, centred across.
      {420, 297, {105, 0, 315, 297}, {105, 0, 118, 297}, {150, 25, 283, 272}},
      // Width decides: centred down.
      {210, 600, {0, 151, 210, 448}, {0, 151, 13, 448}, {45, 176, 178, 423}},
      // Half size: millimetres scale with the sheet, rounded to the
      // nearest pixel (148.5 high, a 6.5-pixel gutter).
      {105, 149, {0, 0, 105, 149}, {0, 0, 7, 149}, {23, 13, 89, 136}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const PageGeometry g = PrintPageGeometry(c.width, c.height);
    EXPECT_TRUE(EqualRect(&g.page, &c.page)) << g.page.left << "," << g.page.top << "," << g.page.right << "," << g.page.bottom;
    EXPECT_TRUE(EqualRect(&g.gutter, &c.gutter)) << g.gutter.left << "," << g.gutter.right;
    EXPECT_TRUE(EqualRect(&g.text, &c.text)) << g.text.left << "," << g.text.top << "," << g.text.right << "," << g.text.bottom;
  }
}

class PrintPreviewWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build_.ok());
    tslplugin::SetTable(&build_.host().table);
    EnginePrintProc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&build_.host().table), 0);
  }
  void TearDown() override {
    EnginePrintProc(0, EXTM_UNLOAD, 0, 0);
    tslplugin::SetTable(nullptr);
  }
  HWND Create(HWND parent) {
    return reinterpret_cast<HWND>(
        EnginePrintProc(reinterpret_cast<LPARAM>(parent), EXTM_CREATELAYOUTWINDOW, 0, 77));
  }
  static std::string TemplateOf(RecordNode* page) {
    RecordNode* layout = PrintLayoutOf(page);
    return layout ? RecordData<PrintLayoutData>(layout)->templateName : "(none)";
  }
  enginetest::BuildDouble build_;
};

TEST_F(PrintPreviewWindow, DrawsTheSheetGutterAndLines) {
  tsltest::TestWindow host(420, 297);
  HWND preview = Create(host.hwnd());
  ASSERT_NE(preview, nullptr);
  ShowWindow(preview, SW_SHOW);
  EXPECT_EQ(GetDlgCtrlID(preview), 77);
  UpdateWindow(preview);
  tsltest::SaveScreenshotAfterPaint(preview, "print_preview.bmp");
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(tsltest::ClientPixel(preview, 50, 150), face);                // beside the sheet
  EXPECT_EQ(tsltest::ClientPixel(preview, 105, 150), RGB(0, 0, 0));       // the sheet's frame
  EXPECT_EQ(tsltest::ClientPixel(preview, 200, 10), RGB(255, 255, 255));  // top margin
  EXPECT_EQ(tsltest::ClientPixel(preview, 160, 25), RGB(0, 0, 0));        // a line of text
  EXPECT_EQ(tsltest::ClientPixel(preview, 160, 27), RGB(255, 255, 255));  // between lines
  // The gutter is hatched: not all of its pixels are white.
  int grey = 0;
  for (int y = 100; y < 108; ++y)
    for (int x = 107; x < 115; ++x) grey += tsltest::ClientPixel(preview, x, y) != RGB(255, 255, 255);
  EXPECT_GT(grey, 0);
  DestroyWindow(preview);
}

// The layout handed out is a copy the host frees; a layout handed in is
// copied, so the host may free it at once; the preview frees its own.
TEST_F(PrintPreviewWindow, LayoutsCrossAsCopies) {
  hosttest::HostBinding& host = build_.host();
  const uint32_t before = host.LiveItems();
  tsltest::TestWindow window(300, 300);
  HWND preview = Create(window.hwnd());
  ASSERT_NE(preview, nullptr);

  RecordNode* out = reinterpret_cast<RecordNode*>(EnginePrintProc(0, EXTM_GETLAYOUT, 0, 0));
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(TemplateOf(out), "Default printer layout");
  lstrcpyA(RecordData<PrintLayoutData>(PrintLayoutOf(out))->templateName, "Changed by the host");
  host.table.DeleteAllFromLinkedList(&out);

  RecordNode* in = CreateDefaultPrintRecords();
  lstrcpyA(RecordData<PrintLayoutData>(PrintLayoutOf(in))->templateName, "Handbook");
  EnginePrintProc(0, EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(in), 0);
  host.table.DeleteAllFromLinkedList(&in);
  // Setting the preview's own layout again is harmless.
  RecordNode* again = reinterpret_cast<RecordNode*>(EnginePrintProc(0, EXTM_GETLAYOUT, 0, 0));
  EnginePrintProc(0, EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(again), 0);
  host.table.DeleteAllFromLinkedList(&again);

  RecordNode* shown = reinterpret_cast<RecordNode*>(EnginePrintProc(0, EXTM_GETLAYOUT, 0, 0));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(TemplateOf(shown), "Handbook");
  EXPECT_EQ(RecordData<PrintPageData>(shown)->preview, nullptr);
  host.table.DeleteAllFromLinkedList(&shown);
  DestroyWindow(preview);
  EXPECT_EQ(host.LiveItems(), before);
}

}  // namespace
