#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/controls/bitmap_view.h"
#include "common/resource_ids.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "common/controls/wizard_chart.h"
#include "common/controls/wizard_diagrams.h"
#include "common/win/handles.h"

namespace {

constexpr int kWidth = 220, kHeight = 335;
constexpr COLORREF kCurrentFill = RGB(209, 148, 69);
constexpr COLORREF kBoxFill = RGB(240, 236, 231);
constexpr COLORREF kBackground = RGB(0, 128, 0);

class WizardChart : public testing::Test {
 protected:
  static void SetUpTestSuite() { window_ = new tsltest::TestWindow(kWidth, kHeight); }
  static void TearDownTestSuite() { delete window_; }
  void SetUp() override {
    instance_ = GetModuleHandleA(nullptr);
    ASSERT_TRUE(RegisterBitmapClass(instance_));
    ASSERT_TRUE(RegisterWizardClass(instance_));
    window_->Reset();
    chart_ = CreateWindowExA(0, WIZARD_CLASS_NAME, "", WS_CHILD | WS_VISIBLE, 0, 0, kWidth,
                             kHeight, window_->hwnd(), nullptr, instance_, nullptr);
    ASSERT_TRUE(chart_);
    deepColor_ = Bits() > 8;
  }
  void TearDown() override {
    DestroyWindow(chart_);
    UnregisterWizardClass(instance_);
    UnregisterBitmapClass(instance_);
  }

  static int Bits() {
    const tsl::WindowDc screen(nullptr);
    return GetDeviceCaps(screen.get(), BITSPIXEL) * GetDeviceCaps(screen.get(), PLANES);
  }

  void Show(int diagram, LPARAM parameter = 0, UINT step = 0) {
    SendMessageA(chart_, WIZARDM_SETDIAGRAM, diagram, parameter);
    if (step) SendMessageA(chart_, WIZARDM_SETSTEP, step, 0);
    Redraw();
  }
  void Redraw() {
    RedrawWindow(chart_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    tsltest::PumpPendingMessages();
  }

  // The caption lines of the diagram that run past their room in its
  // figure's shape in `font`, each with its figure.
  std::vector<std::string> LinesCut(HDC dc, HFONT font, int diagram, LPARAM parameter) {
    std::vector<std::string> cut;
    const tsl::SelectedObject selected(dc, font);
    for (const WizardFigure& f : BuildWizardDiagram(diagram, parameter, kWidth / 2).figures) {
      char caption[260] = "";
      LoadStringA(instance_, f.caption, caption, sizeof caption);
      EXPECT_NE(caption[0], 0) << f.caption;
      for (const WizardCaptionLine& line : LayOutWizardCaption(dc, f, caption)) {
        SIZE size = {};
        GetTextExtentPoint32A(dc, line.text.data(), static_cast<int>(line.text.size()), &size);
        if (size.cx > line.room)
          cut.push_back("\"" + std::string(line.text) + "\" in figure " + std::to_string(f.caption) + " needs " +
                        std::to_string(size.cx) + " of " + std::to_string(line.room) + " pixels");
      }
    }
    return cut;
  }

  COLORREF Pixel(int x, int y) {
    const tsl::WindowDc dc(chart_);
    return GetPixel(dc.get(), x, y);
  }
  // The client area's pixels, 0xRRGGBB row by row.
  std::vector<DWORD> Snapshot() {
    const tsl::WindowDc chart(chart_);
    const HDC dc = chart.get();
    const tsl::MemoryDc copyDc(CreateCompatibleDC(dc));
    const HDC mem = copyDc.get();
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const tsl::BitmapHandle copy(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const tsl::SelectedObject selected(mem, copy.get());
    BitBlt(mem, 0, 0, kWidth, kHeight, dc, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    std::vector<DWORD> shot(kWidth * kHeight);
    for (int i = 0; i < kWidth * kHeight; ++i) shot[i] = pixels[i] & 0xFFFFFF;
    return shot;
  }
  static DWORD Rgb(COLORREF color) { return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color); }
  // Pixels of one colour inside the client area.
  int Count(COLORREF color) {
    const std::vector<DWORD> shot = Snapshot();
    return static_cast<int>(std::count(shot.begin(), shot.end(), Rgb(color)));
  }
  // The middle of the figure captioned `id` in the diagram shown.
  POINT Middle(int diagram, LPARAM parameter, UINT id) {
    for (const WizardFigure& f : BuildWizardDiagram(diagram, parameter, kWidth / 2).figures)
      if (f.caption == id) return {(f.rect.left + f.rect.right) / 2, f.rect.top + 3};
    ADD_FAILURE() << "no figure " << id;
    return {0, 0};
  }
  UINT Step() { return static_cast<UINT>(SendMessageA(chart_, WIZARDM_SETSTEP, 0, 0)); }

  HINSTANCE instance_ = nullptr;
  static inline tsltest::TestWindow* window_ = nullptr;
  HWND chart_ = nullptr;
  bool deepColor_ = true;
};

TEST_F(WizardChart, CurrentStepIsFilledAndOtherStepsKeepTheBoxFill) {
  ASSERT_TRUE(deepColor_) << "the test display draws in a palette, not true colour";
  Show(kWizardDiagramDeveloper, 0, IDS_STEP_DEVELOPER_GALLERY);
  EXPECT_EQ(20002u, Step());
  const POINT current = Middle(kWizardDiagramDeveloper, 0, IDS_STEP_DEVELOPER_GALLERY), other = Middle(kWizardDiagramDeveloper, 0, IDS_STEP_DEVELOPER_PROPERTIES);
  EXPECT_EQ(kCurrentFill, Pixel(current.x, current.y));
  EXPECT_EQ(kBoxFill, Pixel(other.x, other.y));
  EXPECT_EQ(kBackground, Pixel(12, 150));
  tsltest::SaveScreenshotAfterPaint(chart_, "wizard_diagram1.bmp");

  SendMessageA(chart_, WIZARDM_SETSTEP, IDS_STEP_DEVELOPER_HEADER_FOOTER, 0);
  Redraw();
  EXPECT_EQ(kBoxFill, Pixel(current.x, current.y));
  const POINT next = Middle(kWizardDiagramDeveloper, 0, IDS_STEP_DEVELOPER_HEADER_FOOTER);
  EXPECT_EQ(kCurrentFill, Pixel(next.x, next.y));
}

TEST_F(WizardChart, StepThatNoFigureCarriesHighlightsNothing) {
  ASSERT_TRUE(deepColor_) << "the test display draws in a palette, not true colour";
  Show(kWizardDiagramDeveloper, 0, IDS_STEP_CONTENT_CHECK);
  EXPECT_EQ(20063u, Step());
  EXPECT_EQ(0, Count(kCurrentFill));
}

TEST_F(WizardChart, SameDiagramKeepsTheStepAndAnotherClearsIt) {
  Show(kWizardDiagramEditorChoice, 0, IDS_STEP_EDITOR_DELETE);
  SendMessageA(chart_, WIZARDM_SETDIAGRAM, kWizardDiagramEditorChoice, 0);
  EXPECT_EQ(20021u, Step());
  SendMessageA(chart_, WIZARDM_SETDIAGRAM, 0, 0);
  EXPECT_EQ(20021u, Step());
  SendMessageA(chart_, WIZARDM_SETDIAGRAM, kWizardDiagramCatalogProperties, 0);
  EXPECT_EQ(0u, Step());
}

TEST_F(WizardChart, NotesColourOffRemovesNotesAndLabelsButKeepsTheChart) {
  ASSERT_TRUE(deepColor_) << "the test display draws in a palette, not true colour";
  const COLORREF notes = RGB(251, 252, 253);  // reads on the green ground
  SendMessageA(chart_, WIZARDM_SETATTRIBUTE, WIZARD_ATTR_NOTES, notes);
  Show(kWizardDiagramDeveloperChoice);
  EXPECT_GT(Count(notes), 20);
  tsltest::SaveScreenshotAfterPaint(chart_, "wizard_diagram3.bmp");
  SendMessageA(chart_, WIZARDM_SETATTRIBUTE, WIZARD_ATTR_NOTES, WIZARD_NO_NOTES);
  Redraw();
  EXPECT_EQ(0, Count(notes));
  const POINT box = Middle(kWizardDiagramDeveloperChoice, 0, IDS_STEP_DEVELOPER_DELETE);
  EXPECT_EQ(kBoxFill, Pixel(box.x, box.y));
}

// Labels and notes in a colour that would not read on the ground (black on
// the dark red, green, navy and teal the wizards choose) are drawn in white.
TEST_F(WizardChart, NotesThatWouldNotReadOnTheGroundAreDrawnInWhite) {
  ASSERT_TRUE(deepColor_) << "the test display draws in a palette, not true colour";
  const COLORREF black = RGB(1, 2, 3);
  for (const COLORREF ground : {RGB(128, 0, 0), RGB(0, 128, 0), RGB(0, 0, 128), RGB(0, 128, 128)}) {
    SCOPED_TRACE(ground);
    SendMessageA(chart_, WIZARDM_SETATTRIBUTE, WIZARD_ATTR_BACKGROUND, ground);
    SendMessageA(chart_, WIZARDM_SETATTRIBUTE, WIZARD_ATTR_NOTES, WIZARD_NO_NOTES);
    Show(kWizardDiagramDeveloperChoice);
    const int whiteWithout = Count(RGB(255, 255, 255));
    SendMessageA(chart_, WIZARDM_SETATTRIBUTE, WIZARD_ATTR_NOTES, black);
    Redraw();
    EXPECT_EQ(Count(black), 0);
    EXPECT_GT(Count(RGB(255, 255, 255)), whiteWithout + 20);
  }
}

TEST_F(WizardChart, ColourAttributesRepaintTheChart) {
  ASSERT_TRUE(deepColor_) << "the test display draws in a palette, not true colour";
  Show(kWizardDiagramProperties, 0, IDS_STEP_PROPERTY_SELECT);
  const COLORREF background = RGB(10, 20, 30), fill = RGB(40, 50, 60), current = RGB(70, 80, 90);
  SendMessageA(chart_, WIZARDM_SETATTRIBUTE, WIZARD_ATTR_BACKGROUND, background);
  SendMessageA(chart_, WIZARDM_SETATTRIBUTE, WIZARD_ATTR_BOX_FILL, fill);
  SendMessageA(chart_, WIZARDM_SETATTRIBUTE, WIZARD_ATTR_CURRENT_FILL, current);
  Redraw();
  EXPECT_EQ(background, Pixel(12, 150));
  const POINT step = Middle(kWizardDiagramProperties, 0, IDS_STEP_PROPERTY_SELECT);
  EXPECT_EQ(current, Pixel(step.x, step.y));
  SendMessageA(chart_, WIZARDM_SETSTEP, IDS_STEP_CATALOG_START, 0);  // the start terminal
  Redraw();
  EXPECT_EQ(fill, Pixel(step.x, step.y));
}

TEST_F(WizardChart, TiledBitmapCoversTheBackground) {
  ASSERT_TRUE(deepColor_) << "the test display draws in a palette, not true colour";
  const COLORREF tileColor = RGB(200, 10, 10);
  HBITMAP tile = nullptr;  // handed to the chart, which owns it then
  {
    const tsl::WindowDc screen(nullptr);
    tile = CreateCompatibleBitmap(screen.get(), 8, 8);
    const tsl::MemoryDc mem(CreateCompatibleDC(screen.get()));
    const tsl::SelectedObject selected(mem.get(), tile);
    const tsl::BrushHandle brush(CreateSolidBrush(tileColor));
    RECT all = {0, 0, 8, 8};
    FillRect(mem.get(), &all, brush.get());
  }
  SendMessageA(chart_, WIZARDM_SETATTRIBUTE, WIZARD_ATTR_BITMAP, reinterpret_cast<LPARAM>(tile));
  Show(kWizardDiagramProperties);
  EXPECT_EQ(tileColor, Pixel(12, 150));
  EXPECT_EQ(tileColor, Pixel(kWidth - 4, kHeight - 4));
  // The chart owns the bitmap: the same handle again must not delete it.
  SendMessageA(chart_, WIZARDM_SETATTRIBUTE, WIZARD_ATTR_BITMAP, reinterpret_cast<LPARAM>(tile));
  Redraw();
  EXPECT_EQ(tileColor, Pixel(12, 150));
}

TEST_F(WizardChart, ClicksLeaveTheStepToTheWizard) {
  Show(kWizardDiagramDeveloper, 0, IDS_STEP_DEVELOPER_PROPERTIES);
  const POINT other = Middle(kWizardDiagramDeveloper, 0, IDS_STEP_DEVELOPER_STYLE_LAYOUT);
  const LPARAM at = MAKELPARAM(other.x, other.y);
  SendMessageA(chart_, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(chart_, WM_LBUTTONUP, 0, at);
  SendMessageA(chart_, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  EXPECT_EQ(20001u, Step());
}

TEST_F(WizardChart, DiagramSevenShowsThePictureInItsFrame) {
  HWND picture = GetWindow(chart_, GW_CHILD);
  ASSERT_TRUE(picture);
  EXPECT_FALSE(IsWindowVisible(picture));
  RECT r;
  GetWindowRect(picture, &r);
  MapWindowPoints(nullptr, chart_, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(kWidth / 2 - 84, r.left);
  EXPECT_EQ(73, r.top);
  EXPECT_EQ(169, r.right - r.left);
  EXPECT_EQ(184, r.bottom - r.top);

  Show(kWizardPictureDiagram);
  EXPECT_TRUE(IsWindowVisible(picture));
  HBITMAP bitmap = nullptr;  // handed to the chart's picture, which owns it then
  {
    const tsl::WindowDc screen(nullptr);
    bitmap = CreateCompatibleBitmap(screen.get(), 40, 30);
  }
  EXPECT_EQ(1, SendMessageA(chart_, WIZARDM_SETPICTURE, reinterpret_cast<WPARAM>(bitmap), 0));
  SendMessageA(chart_, WIZARDM_SETSTEP, kWizardPictureStep, 0);
  Redraw();
  RedrawWindow(picture, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  tsltest::PumpPendingMessages();
  if (deepColor_) {
    // The frame and the picture's background both take the current-step fill.
    EXPECT_EQ(kCurrentFill, Pixel(kWidth / 2 - 86, 150));
    EXPECT_EQ(kCurrentFill, Pixel(kWidth / 2 - 80, 80));
  }
  tsltest::SaveScreenshotAfterPaint(chart_, "wizard_diagram7_current.bmp");
  SendMessageA(chart_, WIZARDM_SETSTEP, IDS_STEP_AUTHOR_DONE, 0);
  Redraw();
  RedrawWindow(picture, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  tsltest::PumpPendingMessages();
  if (deepColor_) {
    EXPECT_EQ(kBoxFill, Pixel(kWidth / 2 - 80, 80));
  }
  Show(kWizardDiagramDeveloper);
  EXPECT_FALSE(IsWindowVisible(picture));
}

// Every line of every caption fits inside its figure as the chart draws it
// with this display's fonts, so none is cut at the figure's edges (as
// "Create header/footer" and "Test system" were where the font is wider
// than the one the figures were laid out for).
TEST_F(WizardChart, EveryCaptionLineFitsItsFigure) {
  const tsl::WindowDc chart(chart_);
  const HDC dc = chart.get();
  const tsl::FontHandle captionFont(CreateWizardCaptionFont(0));
  const HFONT font = captionFont.get();
  for (int diagram = 1; diagram <= kWizardDiagramCount; ++diagram) {
    const LPARAM parameter = diagram == kWizardDiagramEditor ? LPARAM{kWizardAllParts} : 0;
    for (const WizardFigure& f : BuildWizardDiagram(diagram, parameter, kWidth / 2).figures) {
      char caption[260] = "";
      LoadStringA(instance_, f.caption, caption, sizeof caption);
      ASSERT_NE(caption[0], 0) << f.caption;
      const int room = WizardCaptionRoom(f.rect);
      for (std::string_view line : SplitCaptionLines(caption)) {
        const int width = WizardCaptionFontWidth(dc, font, line, room);
        const tsl::FontHandle narrowed(width ? CreateWizardCaptionFont(width) : nullptr);
        SIZE size = {};
        {
          const tsl::SelectedObject drawn(dc, narrowed ? narrowed.get() : font);
          GetTextExtentPoint32A(dc, line.data(), static_cast<int>(line.size()), &size);
        }
        EXPECT_LE(size.cx, room) << "diagram " << diagram << ": \"" << std::string(line) << "\"";
        EXPECT_GT(size.cx, 0) << std::string(line);
      }
    }
  }
}

// No caption is squeezed: each line fits its place in its figure in the
// chart's own font, also where a diamond's or a decision's sides slant in
// ("Company" ran into the diamond of diagram 4; "catalog based" and "Test
// system" were drawn in a narrower font). Diagrams 1 and 2 keep the box
// widths their flows are laid out with: where this display's font is
// wider, the chart picks a narrower font for the whole diagram
// (TheChartsCaptionFontFitsEveryCaptionOfItsDiagram).
TEST_F(WizardChart, EveryCaptionLineFitsItsShapeInTheChartsOwnFont) {
  const tsl::WindowDc dc(chart_);
  const tsl::FontHandle font(CreateWizardCaptionFont(0));
  for (int diagram = kWizardDiagramDeveloperChoice; diagram <= kWizardDiagramCount; ++diagram) {
    for (const std::string& cut : LinesCut(dc.get(), font.get(), diagram, 0)) ADD_FAILURE() << "diagram " << diagram << ": " << cut;
  }
}

// The chart draws a diagram's captions in one font that fits every line of
// them, none narrowed on its own: diagrams 1 and 2 keep the box widths
// their flows are laid out with, and where this display's font stands in
// wider, the chart takes a narrower one for the whole diagram ("Create
// header/footer" was squeezed narrower than its neighbours), never a lower
// one (the Developer's captions were drawn too small to read). Where the
// caption font fits, the chart keeps it.
TEST_F(WizardChart, TheChartsCaptionFontFitsEveryCaptionOfItsDiagram) {
  const tsl::WindowDc chart(chart_);
  const HDC dc = chart.get();
  auto described = [](HFONT font) {
    LOGFONTA text = {};
    GetObjectA(font, sizeof text, &text);
    return std::string(text.lfFaceName) + " " + std::to_string(text.lfHeight) + "/" + std::to_string(text.lfWidth);
  };
  const tsl::FontHandle captionFontOwner(CreateWizardCaptionFont(0));
  const HFONT captionFont = captionFontOwner.get();
  for (int diagram = 1; diagram <= kWizardDiagramCount; ++diagram) {
    const LPARAM parameter = diagram == kWizardDiagramEditor ? LPARAM{kWizardAllParts} : 0;
    Show(diagram, parameter);
    auto font = reinterpret_cast<HFONT>(SendMessageA(chart_, WM_GETFONT, 0, 0));
    ASSERT_TRUE(font) << "diagram " << diagram;
    for (const std::string& cut : LinesCut(dc, font, diagram, parameter))
      ADD_FAILURE() << "diagram " << diagram << ": " << cut << " in " << described(font);
    LOGFONTA drawn = {};
    GetObjectA(font, sizeof drawn, &drawn);
    EXPECT_EQ(drawn.lfHeight, kWizardCaptionHeight) << "diagram " << diagram << " in " << described(font);
    if (LinesCut(dc, captionFont, diagram, parameter).empty()) {
      EXPECT_EQ(described(font), described(captionFont)) << "diagram " << diagram << " fits the caption font";
    }
  }
}

// Every figure holds its caption's lines in the caption font's line
// height, and every note and branch label lies inside the chart, clear of
// its 3-D frame, at the width the wizards give the chart.
TEST_F(WizardChart, CaptionsFitTheirFiguresHeightAndLabelsStayInsideTheChart) {
  const tsl::WindowDc chart(chart_);
  const HDC dc = chart.get();
  const tsl::FontHandle notes(CreateFontA(12, 0, 0, 0, FW_THIN, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial"));
  const tsl::SelectedObject selected(dc, notes.get());
  for (int diagram = 1; diagram <= kWizardDiagramCount; ++diagram) {
    if (diagram == kWizardDiagramContentCheck) continue;  // its frame's caption has a line of its own above the picture
    const LPARAM parameter = diagram == kWizardDiagramEditor ? LPARAM{kWizardAllParts} : 0;
    const WizardDiagram d = BuildWizardDiagram(diagram, parameter, kWidth / 2);
    for (const WizardFigure& f : d.figures) {
      char caption[260] = "";
      LoadStringA(instance_, f.caption, caption, sizeof caption);
      const int lines = static_cast<int>(SplitCaptionLines(caption).size());
      EXPECT_LE(lines * kCaptionLineHeight, f.rect.bottom - f.rect.top)
          << "diagram " << diagram << ": \"" << caption << "\"";
    }
    auto inside = [&](const char* what, UINT id, int left, int right) {
      EXPECT_GE(left, 3) << "diagram " << diagram << ": " << what << " " << id;
      EXPECT_LE(right, kWidth - 3) << "diagram " << diagram << ": " << what << " " << id;
    };
    for (const WizardLabel& label : d.labels) {
      char text[80] = "";
      LoadStringA(instance_, label.text, text, sizeof text);
      LONG widest = 0;
      for (std::string_view line : SplitCaptionLines(text)) {
        SIZE size = {};
        GetTextExtentPoint32A(dc, line.data(), static_cast<int>(line.size()), &size);
        widest = std::max(widest, size.cx);
      }
      const SIZE block = {widest, 9};
      const POINT at = PlaceBranchLabel(d.figures[label.figure].rect, label.side, block);
      inside("label", label.text, at.x, at.x + widest);
    }
    for (const WizardNote& note : d.notes) {
      char text[80] = "";
      LoadStringA(instance_, note.text, text, sizeof text);
      for (std::string_view line : SplitCaptionLines(text)) {
        SIZE size = {};
        GetTextExtentPoint32A(dc, line.data(), static_cast<int>(line.size()), &size);
        inside("note", note.text, note.x - size.cx / 2, note.x + size.cx / 2);
      }
    }
  }
}

// A box's caption, drawn in the caption font, keeps its letters
// (descenders included) off the box's border: the border's rows above and
// below show the border's colour alone. The three lines of "Enter title
// and properties" ran over the border of a box laid out for the line step
// alone.
TEST_F(WizardChart, EveryBoxKeepsItsCaptionOffItsBorder) {
  ASSERT_TRUE(deepColor_) << "the test display draws in a palette, not true colour";
  for (int diagram = 1; diagram <= kWizardDiagramCount; ++diagram) {
    if (diagram == kWizardDiagramContentCheck) continue;  // its frame holds a picture below the caption
    const LPARAM parameter = diagram == kWizardDiagramEditor ? LPARAM{kWizardAllParts} : 0;
    Show(diagram, parameter);
    const std::vector<DWORD> shot = Snapshot();
    for (const WizardFigure& f : BuildWizardDiagram(diagram, parameter, kWidth / 2).figures) {
      if (f.shape != WizardShape::Box) continue;
      char caption[260] = "";
      LoadStringA(instance_, f.caption, caption, sizeof caption);
      for (int y : {static_cast<int>(f.rect.top), static_cast<int>(f.rect.bottom) - 1}) {
        const DWORD border = shot[y * kWidth + f.rect.left];
        int ink = 0;
        for (int x = f.rect.left; x < f.rect.right; ++x) ink += shot[y * kWidth + x] != border;
        EXPECT_EQ(ink, 0) << "diagram " << diagram << ": \"" << caption << "\" runs over its border at row " << y;
      }
    }
  }
}

// Whether the label's box reaches into the figure: a diamond by its shape,
// every other figure by its rectangle.
bool Covers(const RECT& box, const WizardFigure& f) {
  if (f.shape != WizardShape::Diamond) {
    RECT common{};
    return IntersectRect(&common, &box, &f.rect) != 0;
  }
  const double cx = (f.rect.left + f.rect.right) / 2.0, cy = (f.rect.top + f.rect.bottom) / 2.0;
  const double hw = (f.rect.right - f.rect.left) / 2.0, hh = (f.rect.bottom - f.rect.top) / 2.0;
  // The box's point nearest the centre on each axis.
  const double x = std::clamp<double>(cx, box.left, box.right - 1), y = std::clamp<double>(cy, box.top, box.bottom - 1);
  return std::abs(x - cx) / hw + std::abs(y - cy) / hh < 1.0;
}

bool Crosses(const RECT& box, POINT a, POINT b) {
  const RECT segment = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
  RECT common{};
  return IntersectRect(&common, &box, &segment) != 0;
}

// Each branch label reads on its own: it touches no figure and no line,
// and keeps clear of the chart's border ("No" ran under the box "Add
// property"; "New or Next (global)" sat against the rail and the border).
TEST_F(WizardChart, BranchLabelsLieClearOfFiguresLinesAndTheBorder) {
  constexpr int kBorderRoom = 6;
  const tsl::WindowDc chart(chart_);
  const HDC dc = chart.get();
  const tsl::FontHandle notes(CreateFontA(12, 0, 0, 0, FW_THIN, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial"));
  const tsl::SelectedObject selected(dc, notes.get());
  for (int diagram = 1; diagram <= kWizardDiagramCount; ++diagram) {
    const LPARAM parameter = diagram == kWizardDiagramEditor ? LPARAM{kWizardAllParts} : 0;
    const WizardDiagram d = BuildWizardDiagram(diagram, parameter, kWidth / 2);
    for (const WizardLabel& label : d.labels) {
      char text[80] = "";
      LoadStringA(instance_, label.text, text, sizeof text);
      const auto lines = SplitCaptionLines(text);
      LONG widest = 0;
      for (std::string_view line : lines) {
        SIZE size = {};
        GetTextExtentPoint32A(dc, line.data(), static_cast<int>(line.size()), &size);
        widest = std::max(widest, size.cx);
      }
      const SIZE block = {widest, static_cast<LONG>(lines.size()) * kNoteLineHeight};
      const POINT at = PlaceBranchLabel(d.figures[label.figure].rect, label.side, block);
      const RECT box = {at.x, at.y + 1, at.x + block.cx, at.y + block.cy};
      const std::string where = "diagram " + std::to_string(diagram) + ": label \"" + text + "\"";
      EXPECT_GE(box.left, kBorderRoom) << where;
      EXPECT_LE(box.right, kWidth - kBorderRoom) << where;
      for (const WizardFigure& f : d.figures)
        EXPECT_FALSE(Covers(box, f)) << where << " covers figure " << f.caption;
      for (const WizardLine& line : d.lines) {
        for (size_t i = 1; i < line.points.size(); ++i)
          EXPECT_FALSE(Crosses(box, line.points[i - 1], line.points[i]))
              << where << " lies on the line through (" << line.points[i].x << ", " << line.points[i].y << ")";
      }
    }
  }
}

// Each note reads on its own too: its letters touch no figure and no
// line ("Frames" ran against its box in diagram 13).
TEST_F(WizardChart, NotesLieClearOfFiguresAndLines) {
  const tsl::WindowDc chart(chart_);
  const HDC dc = chart.get();
  const tsl::FontHandle notes(CreateFontA(12, 0, 0, 0, FW_THIN, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial"));
  const tsl::SelectedObject selected(dc, notes.get());
  for (int diagram = 1; diagram <= kWizardDiagramCount; ++diagram) {
    const LPARAM parameter = diagram == kWizardDiagramEditor ? LPARAM{kWizardAllParts} : 0;
    const WizardDiagram d = BuildWizardDiagram(diagram, parameter, kWidth / 2);
    for (const WizardNote& note : d.notes) {
      char text[80] = "";
      LoadStringA(instance_, note.text, text, sizeof text);
      int y = note.y;
      for (std::string_view line : SplitCaptionLines(text)) {
        SIZE size = {};
        GetTextExtentPoint32A(dc, line.data(), static_cast<int>(line.size()), &size);
        // A pixel of ground on each side of the letters.
        const RECT box = {note.x - size.cx / 2 - 1, y + 1, note.x + (size.cx + 1) / 2 + 1, y + kNoteLineHeight};
        const std::string where = "diagram " + std::to_string(diagram) + ": note \"" + std::string(line) + "\"";
        for (const WizardFigure& f : d.figures)
          EXPECT_FALSE(Covers(box, f)) << where << " touches figure " << f.caption;
        for (const WizardLine& path : d.lines) {
          for (size_t i = 1; i < path.points.size(); ++i)
            EXPECT_FALSE(Crosses(box, path.points[i - 1], path.points[i]))
                << where << " lies on the line through (" << path.points[i].x << ", " << path.points[i].y << ")";
        }
        y += kNoteLineHeight;
      }
    }
  }
}

TEST_F(WizardChart, EveryDiagramPaints) {
  for (int diagram = 1; diagram <= kWizardDiagramCount; ++diagram) {
    const LPARAM parameter = diagram == kWizardDiagramEditor ? LPARAM{kWizardAllParts} : 0;
    SendMessageA(chart_, WIZARDM_SETDIAGRAM, diagram, parameter);
    const WizardDiagram d = BuildWizardDiagram(diagram, parameter, kWidth / 2);
    SendMessageA(chart_, WIZARDM_SETSTEP, d.figures.size() > 2 ? d.figures[2].caption : 0, 0);
    Redraw();
    tsltest::SaveScreenshotAfterPaint(chart_, "wizard_diagram_" + std::to_string(diagram) + ".bmp");
    if (deepColor_) {
      EXPECT_GT(Count(kCurrentFill), 50) << diagram;
    }
  }
  SendMessageA(chart_, WIZARDM_SETDIAGRAM, kWizardDiagramEditor, kWizardPartProperties);
  Redraw();
  tsltest::SaveScreenshotAfterPaint(chart_, "wizard_diagram_2_small.bmp");
}

}  // namespace
