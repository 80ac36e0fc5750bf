// The previews of the tracking ActiveX and Java contents, painted by the
// procs' EXTM_DRAWPREVIEW into a pane as the frames designer does: the
// tabs the frame's tabs record shows (the control's or the applet's), the
// button row, the page in its colour with the tree's icons, and the sample
// lines in the tabs' colour with the first chapter selected.
#include <string>

#include "plugins/navigation/modtoc/tests/modtoc_double.h"
#include "plugins/navigation/modtoc/tests/preview_pane.h"
#include "plugins/navigation/modtocplus/modtocplus.h"
#include "plugins/navigation/modtocplus/modtocplus_module.h"
#include "interfaces/record_flags.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGray = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kLightGray = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kNavy = RGB(0, 0, 0x80);
// The sample lines start 3 pixels below the 12-pixel tab strip, the
// 11-pixel button row and its line, 9 pixels apart.
constexpr int kFirstLine = 12 + 11 + 1 + 3;
constexpr int kLineSpacing = 9;

using previewtest::PreviewProc;

struct Style {
  const char* name;
  PreviewProc proc;
  int16_t tabsType;
};
const Style kStyles[] = {{"ActiveX", TocTessalineActiveXProc, REC_TSL_TABS},
                         {"Java", TocTessalineJavaProc, REC_TSL_JTABS}};

class ObjectPreview : public previewtest::PreviewWindow {
 public:
  void SetUp() override {
    PreviewWindow::SetUp();
    build_.InitProcs();
    for (const Style& style : kStyles) style.proc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&build_.table), 0);
  }

  // A contents frame with the style's default records.
  RecordNode* Frame(const Style& style) {
    RecordNode* frame = build_.Frame("TslContentsFrame");
    style.proc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(frame), 0);
    return frame;
  }
  // A record of the frame the style's defaults do not make.
  template <typename Data>
  RecordNode* Add(RecordNode* frame, int16_t type) {
    auto* record = static_cast<RecordNode*>(AllocateMemory(RecordSize<Data>()));
    record->type = type;
    build_.table.AppendProperty(&frame->properties, frame, record, nullptr);
    return record;
  }
  RecordNode* Property(RecordNode* frame, int16_t type) {
    RecordNode* record = build_.table.FindProperty(frame, type);
    EXPECT_NE(record, nullptr) << type;
    return record;
  }

  void Paint(const Style& style, RecordNode* frame, const std::string& screenshot) {
    PreviewWindow::Paint(style.proc, frame, screenshot.c_str());
  }
  // The pixels of one sample line (0 "Contents", 1 "Chapter 1", ...).
  int CountInLine(COLORREF color, int line) {
    const int top = kFirstLine + line * kLineSpacing - 1;
    return Count(color, 11, top, 90, top + kLineSpacing);
  }

  tsltest::TempDir output_;
  modtoctest::BuildDouble build_{output_.path()};
};

TEST_F(ObjectPreview, TheTabsAreThoseTheTabsRecordShows) {
  // Tab widths: Contents 37, Find 21, Index 25, Tables 29; the last tab's
  // right edge is black, the strip behind the tabs gray.
  struct Case {
    uint32_t attrib;
    int end;
  } cases[] = {
      {0, 37},
      {TABS_FIND | TABS_SINGLE_INDEX_TOPIC, 58},
      {TABS_INDEX, 62},
      {TABS_FIND | TABS_INDEX, 83},
      {TABS_FIND | TABS_INDEX | 0x04, 112},
  };
  for (const Style& style : kStyles) {
    RecordNode* frame = Frame(style);
    for (const Case& c : cases) {
      RecordData<TslTabsData>(Property(frame, style.tabsType))->attrib = c.attrib;
      Paint(style, frame, std::string("object_toc_preview_") + style.name + "_tabs_" + std::to_string(c.attrib) + ".bmp");
      SCOPED_TRACE(std::string(style.name) + " attrib " + std::to_string(c.attrib));
      EXPECT_EQ(Pixel(1, 6), kLightGray) << "the Contents tab first";
      EXPECT_EQ(Pixel(c.end - 1, 6), kBlack) << "the last tab's edge";
      EXPECT_EQ(Pixel(c.end + 2, 6), kGray) << "the strip after the last tab";
      EXPECT_EQ(Pixel(195, 6), kGray);
      EXPECT_EQ(Pixel(150, 11), kWhite) << "the line under the tabs";
    }
  }
}

TEST_F(ObjectPreview, TheButtonRowAndTheTreeSitAboveAndOnThePage) {
  for (const Style& style : kStyles) {
    SCOPED_TRACE(style.name);
    Paint(style, Frame(style), std::string("object_toc_preview_") + style.name + ".bmp");
    const COLORREF page = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(Pixel(100, 17), kLightGray) << "the button row";
    EXPECT_EQ(Pixel(0, 17), kLightGray) << "the row's margin";
    EXPECT_EQ(Pixel(1, 17), kWhite) << "the open button's raised edge";
    EXPECT_EQ(Pixel(5 + 1, 17), kBlack) << "its plus";
    EXPECT_EQ(Pixel(187, 17), kWhite) << "the sort button 12 wide at the right";
    EXPECT_EQ(Pixel(199, 17), kLightGray) << "and its margin";
    EXPECT_EQ(Pixel(100, 23), kGray) << "the line under the buttons";
    EXPECT_EQ(Pixel(150, 60), page);
    EXPECT_EQ(Pixel(3, kFirstLine + 3), kNavy) << "the open book of Contents";
    EXPECT_EQ(Pixel(1, kFirstLine + kLineSpacing + 3), page) << "the page shows through the tree picture";
    EXPECT_GT(CountInLine(GetSysColor(COLOR_HIGHLIGHT), 1), 10) << "Chapter 1 selected";
    EXPECT_EQ(Count(GetSysColor(COLOR_HIGHLIGHT), 0, kFirstLine + 2 * kLineSpacing, 200, 110), 0)
        << "only Chapter 1";
    EXPECT_GT(CountInLine(GetSysColor(COLOR_WINDOWTEXT), 0), 0) << "automatic colour: the window text";
  }
}

TEST_F(ObjectPreview, TheLinesTakeTheTabsColourAndThePageItsColour) {
  const COLORREF green = RGB(0, 0x80, 0);
  const COLORREF cream = RGB(0xF0, 0xF0, 0xE0);
  const COLORREF sky = RGB(0xD0, 0xE0, 0xF0);
  for (const Style& style : kStyles) {
    SCOPED_TRACE(style.name);
    RecordNode* frame = Frame(style);
    RecordData<TslTabsData>(Property(frame, style.tabsType))->color = green;
    if (style.tabsType == REC_TSL_TABS) {
      // The control's background colour counts only once it is set.
      RecordNode* background = build_.table.FindProperty(frame, REC_BKCOLOR);
      if (!background) background = Add<BkColorData>(frame, REC_BKCOLOR);
      RecordData<BkColorData>(background)->color = sky;
      Paint(style, frame, "object_toc_preview_unset_background.bmp");
      EXPECT_EQ(Pixel(150, 60), GetSysColor(COLOR_WINDOW));
      background->flags |= BKCOLOR_CHOSEN;
      Paint(style, frame, "object_toc_preview_background.bmp");
      EXPECT_EQ(Pixel(150, 60), sky);
    }
    RecordNode* watermark = Add<WatermarkData>(frame, REC_WATERMARK);
    RecordData<WatermarkData>(watermark)->color = cream;
    watermark->flags |= BKCOLOR_CHOSEN;
    Paint(style, frame, std::string("object_toc_preview_") + style.name + "_colours.bmp");
    EXPECT_EQ(Pixel(150, 60), cream) << "the watermark's colour before the background's";
    for (int line : {0, 2, 3, 4, 5, 6}) EXPECT_GT(CountInLine(green, line), 0) << "line " << line;
    EXPECT_EQ(CountInLine(green, 1), 0) << "Chapter 1 in the selection's colours";
  }
}

}  // namespace
