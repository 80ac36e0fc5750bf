// The previews the frame-content procs draw into a pane of the frames
// designer: the content pane in its page background (colour and picture),
// an external page frame with its file's name. Checked by their pixels, on
// the screen too; the drawings are saved to the artifacts folder.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "common/win/handles.h"
#include "engine_context_double.h"
#include "host/engine/frameset_layout.h"
#include "interfaces/record_flags.h"

namespace {

using enginetest::BuildDouble;

constexpr int kSize = 100;

// A 40 x 40 picture: red with a green top-left corner, the colour its
// drawing leaves out.
std::string PictureBytes() {
  const int width = 40, height = 40, row = width * 3;
  std::string bytes(54 + row * height, '\0');
  auto put32 = [&](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, static_cast<uint32_t>(bytes.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  bytes[26] = 1;
  bytes[28] = 24;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool corner = x < 8 && y >= height - 8;  // rows run bottom-up
      char* pixel = &bytes[54 + y * row + x * 3];
      pixel[0] = 0;                                    // blue
      pixel[1] = static_cast<char>(corner ? 255 : 0);  // green
      pixel[2] = static_cast<char>(corner ? 0 : 255);  // red
    }
  }
  return bytes;
}

class FramePreview : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build_.ok());
    LayoutRequest request{1, 3, 0, 25, nullptr, nullptr};
    build_.Engine(EXTM_CREATESETTINGS, 0, reinterpret_cast<LPARAM>(&request));
    content_ = request.contentFrame;
    external_ = request.otherFrame;
    {
      const tsl::WindowDc screen(nullptr);
      dc_.reset(CreateCompatibleDC(screen.get()));
      bitmap_.reset(CreateCompatibleBitmap(screen.get(), kSize, kSize));
    }
    selected_.emplace(dc_.get(), bitmap_.get());
    // The window shows the drawing whenever it paints, as the designer's
    // pane does.
    window_.handler = [this](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message != WM_PAINT) return std::nullopt;
      PAINTSTRUCT paint;
      HDC shown = BeginPaint(window, &paint);
      BitBlt(shown, 0, 0, kSize, kSize, dc_.get(), 0, 0, SRCCOPY);
      EndPaint(window, &paint);
      return 0;
    };
  }
  void TearDown() override {
    window_.handler = nullptr;
    // The bitmap leaves the context before either goes.
    selected_.reset();
    bitmap_.reset();
    dc_.reset();
  }
  // Draws the preview as the designer's pane does: off screen in the
  // window's colour, then onto the window while it paints. The screenshot
  // is taken once the screen over the window shows it, and the screen must
  // show every pixel of the drawing.
  void Draw(int proc, RecordNode* frame, const char* artifact) {
    RECT all{0, 0, kSize, kSize};
    FillRect(dc_.get(), &all, GetSysColorBrush(COLOR_WINDOW));
    build_.Send(1, proc, reinterpret_cast<LPARAM>(window_.hwnd()), EXTM_DRAWPREVIEW,
                reinterpret_cast<WPARAM>(dc_.get()), reinterpret_cast<LPARAM>(frame));
    InvalidateRect(window_.hwnd(), nullptr, TRUE);
    tsltest::SaveScreenshotAfterPaint(window_.hwnd(), artifact);
    const tsltest::ScreenPixels shown = tsltest::ReadScreenOver(window_.hwnd());
    RECT outer{};
    GetWindowRect(window_.hwnd(), &outer);
    POINT origin{0, 0};
    ClientToScreen(window_.hwnd(), &origin);
    const int left = origin.x - outer.left, top = origin.y - outer.top;
    ASSERT_GE(shown.width, left + kSize) << artifact;
    ASSERT_GE(shown.height, top + kSize) << artifact;
    int differing = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const DWORD screen = shown.rgb[static_cast<size_t>(top + y) * shown.width + left + x];
        const COLORREF drawn = Pixel(x, y);
        differing += RGB(screen >> 16 & 0xFF, screen >> 8 & 0xFF, screen & 0xFF) != drawn;
      }
    }
    EXPECT_EQ(differing, 0) << artifact << ": pixels of the screen that do not show the preview";
  }
  COLORREF Pixel(int x, int y) { return GetPixel(dc_.get(), x, y); }

  BuildDouble build_;
  tsltest::TestWindow window_{kSize, kSize};
  RecordNode* content_ = nullptr;
  RecordNode* external_ = nullptr;
  tsl::MemoryDc dc_;
  tsl::BitmapHandle bitmap_;
  std::optional<tsl::SelectedObject> selected_;
};

TEST_F(FramePreview, TheContentPaneShowsThePageBackground) {
  Draw(2, content_, "frame_preview_plain.bmp");
  EXPECT_EQ(Pixel(50, 50), GetSysColor(COLOR_WINDOW));

  RecordNode* watermark = build_.host().table.FindProperty(content_, REC_WATERMARK);
  ASSERT_NE(watermark, nullptr);
  const std::string picture = build_.folder() + "\\back.bmp";
  ASSERT_TRUE(tsltest::WriteFileBytes(picture, PictureBytes()));
  WatermarkData* data = RecordData<WatermarkData>(watermark);
  watermark->flags |= BKCOLOR_CHOSEN;
  data->color = RGB(0, 0, 255);
  lstrcpyA(data->src, picture.c_str());
  data->align = 0;  // top left
  data->tile = 0;   // once
  Draw(2, content_, "frame_preview_picture.bmp");
  EXPECT_EQ(Pixel(6, 6), RGB(255, 0, 0));    // the picture, a quarter of its size
  EXPECT_EQ(Pixel(0, 0), RGB(0, 0, 255));    // its corner left out
  EXPECT_EQ(Pixel(60, 60), RGB(0, 0, 255));  // the page colour around it
}

TEST_F(FramePreview, AnExternalPageFrameNamesItsFile) {
  Draw(3, external_, "frame_preview_external.bmp");
  auto countInk = [&] {
    int ink = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < kSize; ++x) ink += Pixel(x, y) != GetSysColor(COLOR_WINDOW);
    return ink;
  };
  const int noFile = countInk();
  EXPECT_GT(noFile, 0);  // "<<no file>>"
  EXPECT_EQ(Pixel(50, 80), GetSysColor(COLOR_WINDOW));

  RecordNode* file = build_.host().table.FindProperty(external_, REC_FRAME_FILE);
  ASSERT_NE(file, nullptr);
  lstrcpyA(RecordData<FrameFileData>(file)->src, "C:\\pages\\i.htm");
  Draw(3, external_, "frame_preview_external_file.bmp");
  EXPECT_GT(countInk(), 0);
  EXPECT_LT(countInk(), noFile);  // "i.htm" is shorter
}

}  // namespace
