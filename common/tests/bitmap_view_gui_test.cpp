// DD_BITMAP driven by its messages in a real window.
#include <gtest/gtest.h>

#include "common/controls/bitmap_view.h"
#include "common/imaging/image_files.h"
#include "common/tests/image_test_images.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "common/win/handles.h"

using namespace imagetest;
using namespace imgkit;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// Differs from the picture colours and from black and white, so one pixel tells background from
// picture, frame or inset.
constexpr COLORREF kBack = RGB(10, 20, 30);

// Gives each test its own visible parent with an empty 200 by 150 control in it, plus a temporary
// folder for image files. Tests send the control messages and then read its pixels, style bits and
// scroll positions back, so they check what it shows rather than its inner state.
class BitmapViewTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(RegisterBitmapClass(GetModuleHandleA(nullptr))); }
  static void TearDownTestSuite() { UnregisterBitmapClass(GetModuleHandleA(nullptr)); }

  void SetUp() override {
    // The parent has to be visible: GetPixel gives CLR_INVALID for a point outside the clipping
    // region, and a hidden window has no visible region to read.
    parent_ = CreateWindowExA(0, "STATIC", "bitmap view", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320, 260,
                              nullptr, nullptr, nullptr, nullptr);
    view_ = Create(0, 200, 150);
  }
  void TearDown() override {
    // Destroying the parent destroys its child windows too, so view_ needs no call of its own. The
    // pump then clears messages left over before the next test.
    DestroyWindow(parent_);
    tsltest::PumpPendingMessages();
  }
  HWND Create(DWORD style, int w, int h) {
    HWND v = CreateWindowExA(0, BITMAP_CLASS_NAME, "No picture", WS_CHILD | WS_VISIBLE | style, 10, 10, w, h,
                             parent_, nullptr, nullptr, nullptr);
    SendMessageA(v, BITMAPM_SETATTRIBUTE, BITMAP_ATTR_BACKGROUND, kBack);
    return v;
  }
  // The colour the control shows at client point (x, y) once painted.
  COLORREF At(int x, int y, HWND window = nullptr) {
    // UpdateWindow paints at once if anything is invalid. The pump after it also delivers a due
    // WM_TIMER, so a running animation can step inside this call.
    window = window ? window : view_;
    UpdateWindow(window);
    tsltest::PumpPendingMessages();
    const tsl::WindowDc dc(window);
    return GetPixel(dc.get(), x, y);
  }
  // The empty control centres its text in the fonts the machine has, so a
  // single pixel may fall on a glyph: "the picture is gone" is asked of a
  // whole area instead.
  bool ShowsColour(int left, int top, int right, int bottom, COLORREF colour) {
    UpdateWindow(view_);
    tsltest::PumpPendingMessages();
    const tsl::WindowDc dc(view_);
    bool found = false;
    // Samples every second pixel both ways, with right and bottom excluded. That is enough for an
    // area of colour, though a lone pixel could be passed over.
    for (int y = top; y < bottom && !found; y += 2)
      for (int x = left; x < right && !found; x += 2) found = GetPixel(dc.get(), x, y) == colour;
    return found;
  }
  // Scroll bars take room from the client area, so tests call this after setting the picture they
  // measure.
  RECT Client() {
    RECT rc;
    GetClientRect(view_, &rc);
    return rc;
  }
  bool HasScrollBar(int which) {
    // The system keeps these style bits in step with the bars it shows. Anything but SB_HORZ is
    // taken as the vertical bar.
    return (GetWindowLongA(view_, GWL_STYLE) & (which == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
  }
  static HBITMAP SolidBitmap(int w, int h, COLORREF color) {
    const tsl::WindowDc screen(nullptr);
    const tsl::MemoryDc dc(CreateCompatibleDC(screen.get()));
    // Made compatible with the screen, not with the memory DC: a fresh memory DC holds a
    // monochrome bitmap, and a bitmap made from it would lose the colour.
    HBITMAP b = CreateCompatibleBitmap(screen.get(), w, h);
    const tsl::SelectedObject selected(dc.get(), b);
    const tsl::BrushHandle brush(CreateSolidBrush(color));
    RECT rc{0, 0, w, h};
    FillRect(dc.get(), &rc, brush.get());
    return b;  // the caller's, once no longer selected
  }

  HWND parent_ = nullptr;
  HWND view_ = nullptr;
  tsltest::TempDir dir_;
};

TEST_F(BitmapViewTest, EmptyShowsBackgroundAndText) {
  EXPECT_EQ(At(1, 1), kBack);
  tsltest::SaveScreenshotAfterPaint(parent_, "bitmap_view_empty.bmp");
  // No repaint is asked for here. At only paints what is already invalid, so the control itself
  // must invalidate when its background changes.
  SendMessageA(view_, BITMAPM_SETATTRIBUTE, BITMAP_ATTR_BACKGROUND, kRed);
  EXPECT_EQ(At(1, 1), kRed);
}

TEST_F(BitmapViewTest, BitmapIsCentredAndTheSameHandleIsKept) {
  HBITMAP bitmap = SolidBitmap(100, 50, kGreen);
  EXPECT_EQ(SendMessageA(view_, BITMAPM_SETIMAGE, reinterpret_cast<WPARAM>(bitmap), 0), 1);
  const RECT rc = Client();
  // Halves the room left over: in a client area of 200 by 150 the picture starts at (50, 50).
  const int left = (rc.right - 100) / 2, top = (rc.bottom - 50) / 2;
  // Without the opaque style the top-left colour is transparent: a solid
  // bitmap shows only background.
  EXPECT_EQ(At(left + 50, top + 25), kBack);
  // Same size and background as view_, so left and top worked out above hold for this control as
  // well.
  HWND opaque = Create(BITMAP_STYLE_OPAQUE, 200, 150);
  HBITMAP second = SolidBitmap(100, 50, kGreen);
  SendMessageA(opaque, BITMAPM_SETIMAGE, reinterpret_cast<WPARAM>(second), 0);
  // The first and last pixels of the picture, then one pixel outside it to the left and below, pin
  // both its place and its size.
  EXPECT_EQ(At(left, top, opaque), kGreen);
  EXPECT_EQ(At(left + 99, top + 49, opaque), kGreen);
  EXPECT_EQ(At(left - 1, top, opaque), kBack);
  EXPECT_EQ(At(left, top + 50, opaque), kBack);
  // The same handle again keeps it (no release of what is shown).
  EXPECT_EQ(SendMessageA(opaque, BITMAPM_SETIMAGE, reinterpret_cast<WPARAM>(second), 0), 1);
  BITMAP b{};
  // GetObjectA answers 0 for a handle that has been deleted, so it serves here as a test of
  // whether the bitmap is still alive.
  EXPECT_NE(GetObjectA(second, sizeof(b), &b), 0);
  // A new picture releases the old one.
  SendMessageA(opaque, BITMAPM_SETIMAGE, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(GetObjectA(second, sizeof(b), &b), 0);
  DestroyWindow(opaque);
}

TEST_F(BitmapViewTest, ScrollBarsAndClamping) {
  // 190 wide fits 200 until the vertical bar takes its room.
  SendMessageA(view_, BITMAPM_SETIMAGE, reinterpret_cast<WPARAM>(SolidBitmap(190, 400, kGreen)), 0);
  EXPECT_TRUE(HasScrollBar(SB_VERT));
  // For example, a vertical bar 17 wide leaves 183 of the 200, less than the picture's 190, so the
  // second bar is needed too.
  EXPECT_TRUE(HasScrollBar(SB_HORZ));

  SendMessageA(view_, BITMAPM_SETIMAGE, reinterpret_cast<WPARAM>(SolidBitmap(150, 400, kGreen)), 0);
  EXPECT_TRUE(HasScrollBar(SB_VERT));
  // 150 still fits beside the vertical bar, so one bar does not bring the other with it.
  EXPECT_FALSE(HasScrollBar(SB_HORZ));
  const RECT rc = Client();
  SendMessageA(view_, WM_VSCROLL, SB_LINEDOWN, 0);
  // One line is 8 pixels.
  EXPECT_EQ(GetScrollPos(view_, SB_VERT), 8);
  SendMessageA(view_, WM_VSCROLL, SB_PAGEDOWN, 0);
  // A page is the height of the client area. With 150 that gives 158, still short of the end at
  // 250, so no clamping hides the step.
  EXPECT_EQ(GetScrollPos(view_, SB_VERT), 8 + rc.bottom);
  SendMessageA(view_, WM_VSCROLL, SB_BOTTOM, 0);
  // The last position puts the picture's bottom edge on the client's: 400 - 150 = 250 for a height
  // of 150. A further line down must stay there.
  EXPECT_EQ(GetScrollPos(view_, SB_VERT), 400 - rc.bottom);
  SendMessageA(view_, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(GetScrollPos(view_, SB_VERT), 400 - rc.bottom);
  // The thumb's position travels in the high word of wParam, the scroll code in the low word.
  SendMessageA(view_, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 30), 0);
  EXPECT_EQ(GetScrollPos(view_, SB_VERT), 30);
  SendMessageA(view_, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(GetScrollPos(view_, SB_VERT), 0);
  SendMessageA(view_, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(GetScrollPos(view_, SB_VERT), 0);
  // No horizontal scrolling without its bar.
  SendMessageA(view_, WM_HSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(GetScrollPos(view_, SB_HORZ), 0);

  SendMessageA(view_, BITMAPM_SETIMAGE, static_cast<WPARAM>(-1), 0);
  EXPECT_FALSE(HasScrollBar(SB_VERT));
}

// Frame i fills the 60 x 40 screen with colour i: red, green, blue.
std::string WriteAnimation(const tsltest::TempDir& dir, const std::vector<int>& delays) {
  // Sized once and never resized, because the entries of write point at the images held in it.
  std::vector<OwnedImage> frames(delays.size());
  std::vector<GifFrameToWrite> write;
  for (size_t i = 0; i < delays.size(); ++i) {
    // EXPECT rather than ASSERT here and below: a fatal assertion returns without a value, which a
    // function returning a string cannot do.
    EXPECT_EQ(AllocateImage(&frames[i].d, 60, 40, 8), kImageOk);
    frames[i]->colors = 4;
    // Palette entries are blue, green, red, so {0, 0, 255, 0} is red.
    frames[i]->palette[0] = {0, 0, 255, 0};
    frames[i]->palette[1] = {0, 255, 0, 0};
    frames[i]->palette[2] = {255, 0, 0, 0};
    frames[i]->palette[3] = {0, 0, 0, 0};
    // The colours repeat after three frames: a fourth would be red again.
    EXPECT_EQ(FillImageIndex(&frames[i].d, static_cast<int>(i % 3)), kImageOk);
    // Delays count hundredths of a second, so 1000 is ten seconds.
    write.push_back({&frames[i].d, 0, 0, delays[i], -1, 2});
  }
  std::vector<uint8_t> gif;
  EXPECT_EQ(GifEncode(write.data(), static_cast<int>(write.size()), GifWriteOptions{60, 40, 3, 0}, &gif), kImageOk);
  const std::string path = dir.file("anim.gif");
  EXPECT_TRUE(tsltest::WriteFileBytes(path, Bytes(gif)));
  return path;
}

TEST_F(BitmapViewTest, GifAnimationStepsOnItsTimer) {
  // Long delays: the real timer stays out of the way of the stepping here.
  const std::string path = WriteAnimation(dir_, {1000, 1000, 1000});
  // With wParam 0, lParam is the path of a file to load. The rest of the test needs the picture,
  // hence ASSERT.
  ASSERT_EQ(SendMessageA(view_, BITMAPM_SETIMAGE, 0, reinterpret_cast<LPARAM>(path.c_str())), 1);
  const RECT rc = Client();
  const int cx = rc.right / 2, cy = rc.bottom / 2;
  EXPECT_EQ(At(cx, cy), kRed);
  EXPECT_EQ(At(1, 1), kBack);
  tsltest::SaveScreenshotAfterPaint(parent_, "bitmap_view_gif_frame0.bmp");
  // Sent by hand, the timer message steps one frame at a known moment instead of after the ten
  // seconds.
  SendMessageA(view_, WM_TIMER, kBitmapAnimationTimer, 0);
  EXPECT_EQ(At(cx, cy), kGreen);
  // The same path (in another case) neither reloads nor restarts.
  std::string upper = path;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // path's bytes above 127 can be.
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(SendMessageA(view_, BITMAPM_SETIMAGE, 0, reinterpret_cast<LPARAM>(upper.c_str())), 1);
  // A reload would have gone back to the first frame, red; green shows that the animation kept its
  // place.
  EXPECT_EQ(At(cx, cy), kGreen);
  SendMessageA(view_, WM_TIMER, kBitmapAnimationTimer, 0);
  EXPECT_EQ(At(cx, cy), kBlue);
  tsltest::SaveScreenshotAfterPaint(parent_, "bitmap_view_gif_frame2.bmp");
  SendMessageA(view_, WM_TIMER, kBitmapAnimationTimer, 0);
  // After the last frame the animation begins again at the first.
  EXPECT_EQ(At(cx, cy), kRed);

  // Clearing stops the timer and shows the text again.
  SendMessageA(view_, BITMAPM_SETIMAGE, static_cast<WPARAM>(-1), 0);
  // KillTimer fails when there is no such timer, so false shows that the control had already
  // stopped it.
  EXPECT_FALSE(KillTimer(view_, kBitmapAnimationTimer));
  // The 60 by 40 area the animation filled, searched for red because that was the last frame
  // shown.
  EXPECT_FALSE(ShowsColour(cx - 30, cy - 20, cx + 30, cy + 20, kRed));
}

TEST_F(BitmapViewTest, FrameWithoutDelayStepsOnItsOwn) {
  // Delay 0 stands for 100 ms; the second frame's 10 s keep it shown.
  const std::string path = WriteAnimation(dir_, {0, 1000});
  ASSERT_EQ(SendMessageA(view_, BITMAPM_SETIMAGE, 0, reinterpret_cast<LPARAM>(path.c_str())), 1);
  const RECT rc = Client();
  const int cx = rc.right / 2, cy = rc.bottom / 2;
  const DWORD start = GetTickCount();
  // At pumps the messages, so the control's real timer fires inside this condition. The unsigned
  // difference stays right when the tick count wraps, and five seconds bound the wait if no step
  // comes.
  while (At(cx, cy) == kRed && GetTickCount() - start < 5000) {
    // Waits without handles for at most 20 ms or until a message arrives, so the loop does not
    // spin.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  EXPECT_EQ(At(cx, cy), kGreen);
}

TEST_F(BitmapViewTest, SingleFrameGifRunsAsAnAnimationOfOneFrame) {
  const std::string path = WriteAnimation(dir_, {50});
  ASSERT_EQ(SendMessageA(view_, BITMAPM_SETIMAGE, 0, reinterpret_cast<LPARAM>(path.c_str())), 1);
  // Success means that a timer was running even for one frame; it is also stopped by this call, so
  // no step disturbs the pixel read below.
  EXPECT_TRUE(KillTimer(view_, kBitmapAnimationTimer));
  const RECT rc = Client();
  EXPECT_EQ(At(rc.right / 2, rc.bottom / 2), kRed);
}

TEST_F(BitmapViewTest, ImageFilesWithAndWithoutTransparentColour) {
  OwnedImage image(40, 30, 24);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) image.at(x, y)[0] = x < 20 ? 255 : 0;  // left half blue, right black
  const std::string plain = dir_.file("plain.png"), keyed = dir_.file("keyed.png");
  ASSERT_EQ(SaveImageByExtension(plain.c_str(), &image.d, -1, 75, nullptr), 1);
  // Names black as the transparent colour; the pixels are the same as in the plain file.
  PngWriteOptions options{kPngTransparentRgb, 0, 0, {0, 0, 0}, -1};
  ASSERT_EQ(SaveImageByExtension(keyed.c_str(), &image.d, -1, 75, &options), 1);
  const RECT rc = Client();
  const int left = (rc.right - 40) / 2, top = (rc.bottom - 30) / 2;
  ASSERT_EQ(SendMessageA(view_, BITMAPM_SETIMAGE, 0, reinterpret_cast<LPARAM>(plain.c_str())), 1);
  // x 5 lies in the blue half and x 30 in the black half, which starts at 20.
  EXPECT_EQ(At(left + 5, top + 5), kBlue);
  EXPECT_EQ(At(left + 30, top + 5), RGB(0, 0, 0));
  EXPECT_EQ(At(left - 1, top), kBack);
  ASSERT_EQ(SendMessageA(view_, BITMAPM_SETIMAGE, 0, reinterpret_cast<LPARAM>(keyed.c_str())), 1);
  EXPECT_EQ(At(left + 5, top + 5), kBlue);
  // Only the black half lets the background through; in the plain file the same point was black.
  EXPECT_EQ(At(left + 30, top + 5), kBack);
  tsltest::SaveScreenshotAfterPaint(parent_, "bitmap_view_keyed_png.bmp");
}

TEST_F(BitmapViewTest, UnreadableFileLeavesTheControlEmpty) {
  const std::string broken = dir_.file("broken.png");
  // A right PNG signature with no chunks behind it: the file looks like a PNG by its start but
  // cannot be decoded.
  ASSERT_TRUE(tsltest::WriteFileBytes(broken, "\x89PNG\r\n\x1a\nrubbish"));
  HBITMAP bitmap = SolidBitmap(50, 50, kGreen);
  SendMessageA(view_, BITMAPM_SETIMAGE, reinterpret_cast<WPARAM>(bitmap), 0);
  EXPECT_EQ(SendMessageA(view_, BITMAPM_SETIMAGE, 0, reinterpret_cast<LPARAM>(broken.c_str())), 0);
  const RECT rc = Client();
  // The failed load must also take away the bitmap shown before, so green is looked for over the
  // whole client area.
  EXPECT_FALSE(ShowsColour(0, 0, rc.right, rc.bottom, kGreen));
  // A retry reads the file again (the failed path is not remembered).
  OwnedImage image(10, 10, 24);
  // Writes a good picture under the same path, so only a fresh read can make the next message
  // succeed.
  ASSERT_EQ(SaveImageByExtension(broken.c_str(), &image.d, -1, 75, nullptr), 1);
  EXPECT_EQ(SendMessageA(view_, BITMAPM_SETIMAGE, 0, reinterpret_cast<LPARAM>(broken.c_str())), 1);
}

TEST_F(BitmapViewTest, SmallMetafileIsFittedWithARealRatio) {
  // A 1 x 1 mm metafile: smaller than the control in any unit.
  RECT frame{0, 0, 100, 100};
  HDC meta = nullptr;
  {
    // The screen serves as the reference device for the metafile's resolution and is needed only
    // while the metafile is created.
    const tsl::WindowDc ref(nullptr);
    meta = CreateEnhMetaFileA(ref.get(), nullptr, &frame, nullptr);
  }
  {
    const tsl::BrushHandle brush(CreateSolidBrush(kBlue));
    RECT fill{0, 0, 4, 4};
    // At 96 dots per inch 1 mm is about 3.8 pixels, so a 4 by 4 fill covers the whole frame.
    FillRect(meta, &fill, brush.get());
  }
  // Closing ends the recording and uses up the metafile DC; only the handle returned here can be
  // shown.
  HENHMETAFILE emf = CloseEnhMetaFile(meta);
  ASSERT_NE(emf, nullptr);
  // lParam 1 marks the handle in wParam as a metafile, where 0 marked a bitmap.
  EXPECT_EQ(SendMessageA(view_, BITMAPM_SETIMAGE, reinterpret_cast<WPARAM>(emf), 1), 1);
  const RECT rc = Client();
  // A square box as high as the area (client less 3 each side) plus 4.
  const int side = rc.bottom - 6;
  // In a client area of 200 by 150, side is 144 and the box 148, which puts its corner at (26, 1).
  const int left = (rc.right - (side + 4)) / 2, top = (rc.bottom - (side + 4)) / 2;
  EXPECT_EQ(At(left, top + 10), RGB(0, 0, 0));            // frame
  EXPECT_EQ(At(left + 1, top + 10), RGB(255, 255, 255));  // inset
  EXPECT_EQ(At(left - 1, top + 10), kBack);
  // Blue at the centre shows that the few recorded pixels were enlarged to fill the box, not drawn
  // at their own size.
  EXPECT_EQ(At(rc.right / 2, rc.bottom / 2), kBlue);
  tsltest::SaveScreenshotAfterPaint(parent_, "bitmap_view_metafile.bmp");
}

}  // namespace
