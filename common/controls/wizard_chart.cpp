/*
 * Draws a flow chart of captioned figures, lines and notes, with one figure marked as the current
 * step. Messages change the ChartState and invalidate the window; painting then builds the diagram
 * anew from its number and parameter and runs one drawing pass twice, as a shadow and in colour.
 * Colours are held both as set and as used, because palette displays get a fixed set. The caption
 * font is chosen per diagram with the same layout code that later draws the captions, so measuring
 * and drawing must stay in step.
 */
#include "common/controls/wizard_chart.h"

#include <algorithm>
#include <string>

#include "common/controls/bitmap_view.h"
#include "common/controls/control_class.h"
#include "common/controls/wizard_diagrams.h"
#include "common/win/handles.h"
#include "common/controls/drawn_text.h"
#include "common/text/string_resource.h"
#include "common/text/text_encoding.h"

namespace {

struct ChartColors {
  COLORREF text, currentText, notes, shadow, lines, currentFill, boxFill;
};

constexpr ChartColors kDefaultColors = {
    RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(128, 128, 128),
    RGB(255, 255, 255), RGB(209, 148, 69), RGB(240, 236, 231)};
// Palette displays get colours that every palette holds.
constexpr ChartColors kPaletteColors = {
    RGB(0, 0, 0), RGB(255, 255, 255), RGB(192, 192, 192), RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(255, 0, 0), RGB(192, 192, 192)};
constexpr COLORREF kDefaultBackground = RGB(0, 128, 0);

// Made in OnCreate, freed in OnDestroy. Colours, brushes and font depend on one another, so change
// them through the functions below.
struct ChartState {
  tsl::BitmapHandle tile;  // handed over by the chart's owner
  COLORREF background;
  // The colours as the owner set them, kept on palette displays too, so that DeriveColors can
  // bring them back when the display changes.
  ChartColors stored;
  // The colours drawn with: a copy of stored, or kPaletteColors.
  ChartColors effective;
  tsl::BrushHandle boxBrush;
  tsl::BrushHandle currentBrush;
  tsl::FontHandle mainFont;  // the captions', chosen for the diagram
  tsl::FontHandle noteFont;
  int diagram;
  LPARAM parameter;
  // The string id of the current figure's caption, 0 when no step is current.
  UINT step;
  HINSTANCE module;
  bool deepColor;
  // A child window for a bitmap, created hidden and shown only with kWizardPictureDiagram.
  HWND picture;
};

// What one drawing pass of the diagram uses: the shadow pass draws
// everything in the shadow colour, hollow and without notes.
struct PassStyle {
  COLORREF text, currentText, lines, notes;
  bool notesOn;
  HBRUSH boxBrush, currentBrush;
};

ChartState* GetState(HWND window) {
  return reinterpret_cast<ChartState*>(GetWindowLongPtrA(window, 0));
}

bool DisplayHasDeepColor() {
  tsl::WindowDc screen(nullptr);
  // Both factors are needed, as a display may spread its bits over planes. 8 bits in 1 plane count
  // as a palette display, 16 in 1 as deep.
  const int bits = GetDeviceCaps(screen.get(), BITSPIXEL) * GetDeviceCaps(screen.get(), PLANES);
  return bits > 8;
}

void RenewBrush(tsl::BrushHandle* brush, COLORREF color) { brush->reset(CreateSolidBrush(color)); }

// The one place where effective is filled as a whole; it must run before anything is painted or
// passed to the picture.
void DeriveColors(ChartState* s) {
  s->deepColor = DisplayHasDeepColor();
  s->effective = s->deepColor ? s->stored : kPaletteColors;
  RenewBrush(&s->boxBrush, s->effective.boxFill);
  RenewBrush(&s->currentBrush, s->effective.currentFill);
}

std::string LoadCaption(HINSTANCE module, UINT id, int limit) {
  char text[260] = {};
  // The 1 added is for the terminating zero: a limit of 79 uses 80 bytes, 259 the whole buffer.
  LoadStringUtf8(module, id, text, std::min<int>(limit + 1, sizeof text));
  return text;
}

// ---- drawing ---------------------------------------------------------------

void DrawCaption(HDC dc, const ChartState* s, const WizardFigure& f) {
  const std::string caption = LoadCaption(s->module, f.caption, 259);
  const int x = (f.rect.left + f.rect.right) / 2;
  const UINT oldAlign = SetTextAlign(dc, TA_CENTER | TA_TOP);
  // The layout measures with the font selected in the DC, so the main font must already be there;
  // DrawDiagramPass sees to that.
  for (const WizardCaptionLine& line : LayOutWizardCaption(dc, f, caption)) {
    // A line wider than its place in the figure (the display's font is
    // wider than the one the figures were laid out for) is drawn
    // narrower, not cut.
    const int width = WizardCaptionFontWidth(dc, s->mainFont.get(), line.text, line.room);
    const tsl::FontHandle narrow(width ? CreateNarrowedFont(s->mainFont.get(), width) : nullptr);
    // Declared after the narrow font, so it is undone first and the font is out of the DC before
    // it is deleted.
    const tsl::SelectedObject narrowed(dc, narrow.get());
    tsl::ExtTextOutUtf8(dc, x, line.top, ETO_CLIPPED, &f.rect, line.text);
  }
  SetTextAlign(dc, oldAlign);
}

void DrawFigure(HDC dc, const ChartState* s, const PassStyle& style, const WizardFigure& f) {
  // Figures are known by their caption's string id. Step 0 means none, so it must not match a
  // figure whose caption id is 0.
  const bool current = s->step != 0 && f.caption == s->step;
  tsl::SelectedObject fill(dc, current ? style.currentBrush : style.boxBrush);
  const RECT& r = f.rect;
  const int height = r.bottom - r.top;
  switch (f.shape) {
    case WizardShape::Terminal:
      // Corner ellipses as wide and as high as the figure make its ends half circles.
      RoundRect(dc, r.left, r.top, r.right, r.bottom, height, height);
      break;
    case WizardShape::Box:
      Rectangle(dc, r.left, r.top, r.right, r.bottom);
      break;
    case WizardShape::Decision: {
      // Half the height is also the length of the slanted ends, which gives 45 degrees. A figure
      // from (0, 0) to (100, 40) has its tips at (0, 20) and (100, 20) and its top edge from 20 to
      // 80.
      const int h = height / 2;
      const POINT points[] = {{r.left, r.top + h}, {r.left + h, r.top}, {r.right - h, r.top}, {r.right, r.top + h}, {r.right - h, r.bottom - 1}, {r.left + h, r.bottom - 1}};
      Polygon(dc, points, 6);
      break;
    }
    case WizardShape::Diamond: {
      const int mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
      const POINT points[] = {{mx, r.top}, {r.right, my}, {mx, r.bottom}, {r.left, my}};
      Polygon(dc, points, 4);
      break;
    }
  }
  fill.restore();
  SetTextColor(dc, current ? style.currentText : style.text);
  DrawCaption(dc, s, f);
  SetTextColor(dc, style.text);
}

// The head: three strokes across the line 2, 3 and 4 pixels before its
// end, 3, 5 and 7 pixels long.
void DrawArrowHead(HDC dc, POINT from, POINT to) {
  const int dx = (to.x > from.x) - (to.x < from.x);
  const int dy = (to.y > from.y) - (to.y < from.y);
  // The longer extent decides, so a slanted last segment gets a head that points straight along
  // one axis.
  const bool vertical = std::abs(to.y - from.y) >= std::abs(to.x - from.x);
  for (int k = 0; k < 3; ++k) {
    const int back = 2 + k, half = 1 + k;
    if (vertical) {
      const int y = to.y - dy * back;
      MoveToEx(dc, to.x - half, y, nullptr);
      // LineTo leaves out its end pixel, hence the 1. For a line down to (50, 40) the strokes lie
      // at y 38, 37 and 36 and cover x 49 to 51, 48 to 52 and 47 to 53.
      LineTo(dc, to.x + half + 1, y);
    } else {
      const int x = to.x - dx * back;
      MoveToEx(dc, x, to.y - half, nullptr);
      LineTo(dc, x, to.y + half + 1);
    }
  }
}

void DrawLine(HDC dc, const WizardLine& line) {
  // The head below reads the last two points, and one point makes no line.
  if (line.points.size() < 2) return;
  Polyline(dc, line.points.data(), static_cast<int>(line.points.size()));
  if (line.head) DrawArrowHead(dc, line.points[line.points.size() - 2], line.points.back());
}

// Draws a small multi-line text with each line centred on x.
void DrawSmallText(HDC dc, std::string_view text, int x, int y) {
  const UINT oldAlign = SetTextAlign(dc, TA_CENTER | TA_TOP);
  for (std::string_view line : SplitCaptionLines(text)) {
    tsl::TextOutUtf8(dc, x, y, line);
    // MeasureSmallText counts with the same line height; the two must agree or labels are placed
    // by a wrong size.
    y += kNoteLineHeight;
  }
  SetTextAlign(dc, oldAlign);
}

// Gives the widest line's width and the height of all lines, in the font selected in the DC.
SIZE MeasureSmallText(HDC dc, std::string_view text) {
  SIZE block = {0, 0};
  const auto lines = SplitCaptionLines(text);
  for (std::string_view line : lines) {
    SIZE size = {};
    tsl::TextExtentUtf8(dc, line, &size);
    block.cx = std::max(block.cx, size.cx);
  }
  block.cy = static_cast<LONG>(lines.size()) * kNoteLineHeight;
  return block;
}

void DrawNotes(HDC dc, const ChartState* s, const PassStyle& style, const WizardDiagram& d) {
  if (!style.notesOn) return;
  const tsl::SelectedObject font(dc, s->noteFont.get());
  SetTextColor(dc, style.notes);
  for (const WizardNote& note : d.notes)
    DrawSmallText(dc, LoadCaption(s->module, note.text, 79), note.x, note.y);
  for (const WizardLabel& label : d.labels) {
    // The label's figure is an index into this diagram's figures; one out of range is passed over.
    if (label.figure >= d.figures.size()) continue;
    const std::string text = LoadCaption(s->module, label.text, 79);
    const SIZE size = MeasureSmallText(dc, text);
    const POINT at = PlaceBranchLabel(d.figures[label.figure].rect, label.side, size);
    // The placement gives the block's left edge while DrawSmallText centres on x: a block 30 wide
    // placed at 100 is centred on 115.
    DrawSmallText(dc, text, at.x + size.cx / 2, at.y);
  }
}

// Notes and branch labels lie on the chart's ground, not in a figure: a
// notes colour too close to the ground in brightness (black on the dark
// grounds the wizards choose) gives way to white or black, whichever
// reads.
int Brightness(COLORREF color) {
  // The weights add up to 1000, so the result runs from 0 to 255. The default ground, RGB(0, 128,
  // 0), gives 128 * 587 / 1000 = 75.
  return (GetRValue(color) * 299 + GetGValue(color) * 587 + GetBValue(color) * 114) / 1000;
}

COLORREF ReadableOn(COLORREF notes, COLORREF ground) {
  constexpr int kLeast = 125;
  const int difference = Brightness(notes) - Brightness(ground);
  // Black on the default ground differs by only 75 and is replaced; white differs by 180 and
  // stays.
  if (difference >= kLeast || -difference >= kLeast) return notes;
  // Either choice is at least 128 away from the ground, so the replacement passes the test above.
  return Brightness(ground) < 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

void DrawDiagramPass(HDC dc, const ChartState* s, const PassStyle& style,
                     const WizardDiagram& d) {
  const tsl::SelectedObject font(dc, s->mainFont.get());
  const tsl::PenHandle pen(CreatePen(PS_SOLID, 1, style.lines));
  // Declared after the pen, so the pen is deselected before it is deleted. It draws the lines and
  // also the figures' outlines.
  const tsl::SelectedObject drawing(dc, pen.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, style.text);
  // Lines come before the figures, so that the filled figures cover whatever runs beneath them.
  for (const WizardLine& line : d.lines) DrawLine(dc, line);
  for (const WizardFigure& figure : d.figures) DrawFigure(dc, s, style, figure);
  DrawNotes(dc, s, style, d);
}

void DrawBackground(HDC dc, const ChartState* s, const RECT& client) {
  const tsl::BrushHandle brush(CreateSolidBrush(s->background));
  FillRect(dc, &client, brush.get());
  BITMAP info = {};
  // The tile is left out on palette displays, where only the plain ground is drawn. The size tests
  // also matter to the loops below, which step by the tile's size and would not end with a step of
  // 0.
  if (s->deepColor && s->tile && GetObjectA(s->tile.get(), sizeof info, &info) && info.bmWidth > 0 &&
      info.bmHeight > 0) {
    const tsl::MemoryDc tileDc(CreateCompatibleDC(dc));
    const tsl::SelectedObject tile(tileDc.get(), s->tile.get());
    for (int y = 0; y < client.bottom; y += info.bmHeight)
      for (int x = 0; x < client.right; x += info.bmWidth)
        BitBlt(dc, x, y, std::min<int>(info.bmWidth, client.right - x),
               std::min<int>(info.bmHeight, client.bottom - y), tileDc.get(), 0, 0, SRCCOPY);
  }
  RECT frame = client;
  // Drawn last, as the tiles reach to the edge of the client area and would cover the frame.
  DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
}

void PaintChart(HWND window, ChartState* s) {
  const tsl::PaintDc paint(window);
  const HDC dc = paint.get();
  RECT client;
  GetClientRect(window, &client);
  // An empty client area has nothing to draw and would ask for a picture without size.
  if (client.right > 0 && client.bottom > 0) {
    MemoryPicture picture(dc, client.right, client.bottom);
    HDC mem = picture.dc();
    DrawBackground(mem, s, client);
    const WizardDiagram diagram = BuildWizardDiagram(s->diagram, s->parameter, client.right / 2);
    HBRUSH hollow = static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    const COLORREF shade = s->effective.shadow;
    // Hollow brushes let the ground show through the shadow's figures; the current step gets no
    // special colour here.
    const PassStyle shadow = {shade, shade, shade, shade, false, hollow, hollow};
    // Moving the origin shifts the whole pass one pixel right and down without touching the
    // diagram's coordinates.
    SetViewportOrgEx(mem, 1, 1, nullptr);
    DrawDiagramPass(mem, s, shadow, diagram);
    // Must be undone before the next pass, or the chart would lie exactly on its shadow.
    SetViewportOrgEx(mem, 0, 0, nullptr);
    const ChartColors& e = s->effective;
    // The palette notes colour is part of a fixed set and is not adjusted to the ground.
    const COLORREF notes = s->deepColor ? ReadableOn(e.notes, s->background) : e.notes;
    // The marker for no notes is looked up in stored, since on a palette display effective holds a
    // fixed colour and the marker would be missed.
    const PassStyle chart = {e.text, e.currentText, e.lines, notes,
                             s->stored.notes != WIZARD_NO_NOTES, s->boxBrush.get(), s->currentBrush.get()};
    DrawDiagramPass(mem, s, chart, diagram);
    picture.CopyTo(dc, 0, 0);
  }
}

// ---- messages --------------------------------------------------------------

void SetPictureBackground(const ChartState* s, COLORREF color) {
  if (s->picture) SendMessageA(s->picture, BITMAPM_SETATTRIBUTE, BITMAP_ATTR_BACKGROUND, color);
}

// Depends on module, diagram and parameter, so it must run after they have been set.
void ChooseCaptionFont(HWND window, ChartState* s) {
  const tsl::WindowDc dc(window);
  s->mainFont.reset(CreateWizardDiagramFont(dc.get(), s->module, s->diagram, s->parameter));
}

LRESULT OnCreate(HWND window, const CREATESTRUCTA* create) {
  auto* s = new ChartState{};
  SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(s));
  s->background = kDefaultBackground;
  s->stored = kDefaultColors;
  s->noteFont.reset(CreateFontA(12, 0, 0, 0, FW_THIN, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial"));
  s->diagram = kWizardDiagramDeveloperChoice;
  s->module = create->hInstance;
  RECT client;
  GetClientRect(window, &client);
  // Style values 1 (opaque) and 2 as the wizards have always created it.
  s->picture = CreateWindowExW(0, tsl::WideText(BITMAP_CLASS_NAME).c_str(), L"", WS_CHILD | BITMAP_STYLE_OPAQUE | 2, client.right / 2 - 84, 73, 169, 184, window, reinterpret_cast<HMENU>(static_cast<intptr_t>(-1)), create->hInstance, nullptr);
  // From here the order counts: the font needs the module and diagram set above, and the picture's
  // background needs the colours DeriveColors fills in.
  ChooseCaptionFont(window, s);
  DeriveColors(s);
  SetPictureBackground(s, s->effective.boxFill);
  return 0;
}

void OnDestroy(HWND window, ChartState* s) {
  if (!s) return;
  // Frees the state with the tile it took over. The picture needs no call of its own, as Windows
  // destroys child windows along with their parent.
  delete s;
  SetWindowLongPtrA(window, 0, 0);
}

// On a palette display the colour is only remembered; what is drawn stays with the fixed set until
// DeriveColors runs on a deeper display.
void SetColor(ChartState* s, COLORREF ChartColors::*field, COLORREF color) {
  s->stored.*field = color;
  if (s->deepColor) s->effective.*field = color;
}

LRESULT OnSetAttribute(HWND window, ChartState* s, WPARAM attribute, LPARAM value) {
  const auto color = static_cast<COLORREF>(value);
  switch (attribute) {
    case WIZARD_ATTR_BACKGROUND: s->background = color; break;
    case WIZARD_ATTR_BOX_FILL:
      SetColor(s, &ChartColors::boxFill, color);
      // Fills are drawn with a ready brush, so a new colour shows only once the brush is made
      // anew. The text, line, notes and shadow colours are read at each painting and need no such
      // step.
      if (s->deepColor) RenewBrush(&s->boxBrush, color);
      break;
    case WIZARD_ATTR_TEXT: SetColor(s, &ChartColors::text, color); break;
    case WIZARD_ATTR_LINE: SetColor(s, &ChartColors::lines, color); break;
    case WIZARD_ATTR_BITMAP: {
      // The chart owns the tile from now on; the same tile again stays.
      s->tile.reset(reinterpret_cast<HBITMAP>(value));
      break;
    }
    case WIZARD_ATTR_CURRENT_FILL:
      SetColor(s, &ChartColors::currentFill, color);
      if (s->deepColor) RenewBrush(&s->currentBrush, color);
      break;
    case WIZARD_ATTR_CURRENT_TEXT: SetColor(s, &ChartColors::currentText, color); break;
    case WIZARD_ATTR_NOTES: SetColor(s, &ChartColors::notes, color); break;
    case WIZARD_ATTR_SHADOW: SetColor(s, &ChartColors::shadow, color); break;
    default: break;
  }
  InvalidateRect(window, nullptr, TRUE);
  return 0;
}

LRESULT OnSetDiagram(HWND window, ChartState* s, WPARAM diagram, LPARAM parameter) {
  const int number = static_cast<int>(diagram);
  // The diagram already shown is left entirely as it is: its step stays, and a different parameter
  // sent with the same number is not taken up.
  if (number == 0 || number == s->diagram) return 0;
  s->diagram = number;
  s->parameter = parameter;
  // The old step is a caption id of the previous diagram.
  s->step = 0;
  ChooseCaptionFont(window, s);
  if (s->picture) ShowWindow(s->picture, number == kWizardPictureDiagram ? SW_SHOW : SW_HIDE);
  InvalidateRect(window, nullptr, TRUE);
  return 0;
}

LRESULT OnSetStep(HWND window, ChartState* s, WPARAM step) {
  const auto id = static_cast<UINT>(step);
  // Step 0 is a question, answered with the current step. It therefore cannot clear the step; only
  // a change of diagram does.
  if (id == 0) return s->step;
  if (id != s->step) {
    s->step = id;
    // In this diagram the picture stands in a child window that paints itself, so its marking as
    // current goes through its background colour.
    if (s->diagram == kWizardPictureDiagram)
      SetPictureBackground(
          s, id == kWizardPictureStep ? s->effective.currentFill : s->effective.boxFill);
    InvalidateRect(window, nullptr, FALSE);
  }
  return 0;
}

void OnSysColorChange(HWND window, ChartState* s) {
  // The colour depth may have changed as well, so it is read again and the choice between the
  // owner's colours and the palette set is made anew.
  DeriveColors(s);
  SetPictureBackground(s, s->effective.boxFill);
  InvalidateRect(window, nullptr, TRUE);
}

LRESULT CALLBACK WizardWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE)
    return OnCreate(window, reinterpret_cast<const CREATESTRUCTA*>(lParam));
  ChartState* s = GetState(window);
  if (!s) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY: OnDestroy(window, s); return 0;
    // PaintChart fills the whole client area from memory, so erasing would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintChart(window, s); return 0;
    // The chart keeps the font and deletes it when the diagram changes, so a caller must not
    // delete it or hold on to it.
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->mainFont.get());
    case WM_SYSCOLORCHANGE: OnSysColorChange(window, s); return 0;
    case WIZARDM_SETPICTURE:
      return s->picture ? SendMessageA(s->picture, BITMAPM_SETIMAGE, wParam, lParam) : 0;
    case WIZARDM_SETATTRIBUTE: return OnSetAttribute(window, s, wParam, lParam);
    case WIZARDM_SETDIAGRAM: return OnSetDiagram(window, s, wParam, lParam);
    case WIZARDM_SETSTEP: return OnSetStep(window, s, wParam);
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

bool RegisterWizardClass(HINSTANCE instance) {
  return RegisterControlClass(instance, WIZARD_CLASS_NAME, WizardWindowProc,
                              CS_PARENTDC | CS_HREDRAW | CS_VREDRAW,
                              LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)), nullptr);
}

void UnregisterWizardClass(HINSTANCE instance) { UnregisterClassA(WIZARD_CLASS_NAME, instance); }

// A width of 0 lets Windows choose the width that suits the height.
HFONT CreateWizardCaptionFont(int width, int height) {
  return CreateFontA(height, width, 0, 0, FW_THIN, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif");
}

// Works with the font selected in the DC, which must be the one the caption is to be drawn or
// measured in.
std::vector<WizardCaptionLine> LayOutWizardCaption(HDC dc, const WizardFigure& f, std::string_view caption) {
  const auto lines = SplitCaptionLines(caption);
  const int count = static_cast<int>(lines.size());
  // The letters, not the font's cells, are centred in the figure: from the
  // first line's top below the cell's leading to the last line's
  // descenders.
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  const int ink = (count - 1) * kCaptionLineHeight + metrics.tmHeight - metrics.tmInternalLeading;
  // With a cell height of 13 and a leading of 2, one line has 11 rows of ink. In a figure from 0
  // to 40 without shift, y = (40 - 11 + 1) / 2 - 2 = 13, which puts the letters at rows 15 to 25.
  int y = f.rect.top + (f.rect.bottom - f.rect.top - ink + 1) / 2 - metrics.tmInternalLeading + f.shift;
  std::vector<WizardCaptionLine> laid;
  for (std::string_view line : lines) {
    // From the capitals' top to the base line: the rows where a slanted
    // side comes nearest the letters.
    const int room = WizardCaptionRoomAt(f, y + metrics.tmInternalLeading, y + metrics.tmAscent - 1);
    laid.push_back({line, y, room});
    y += kCaptionLineHeight;
  }
  return laid;
}

// Only the width changes; height, weight and face are copied. The given font stays as it is, and
// the new one belongs to the caller.
HFONT CreateNarrowedFont(HFONT font, int width) {
  LOGFONTA described = {};
  GetObjectA(font, sizeof described, &described);
  described.lfWidth = width;
  return CreateFontIndirectA(&described);
}

// Measures each caption at the font's natural width first, then settles on one width for the whole
// diagram.
HFONT CreateWizardDiagramFont(HDC dc, HINSTANCE module, int diagram, LPARAM parameter) {
  const WizardDiagram d = BuildWizardDiagram(diagram, parameter, 0);
  std::vector<std::string> captions;
  for (const WizardFigure& f : d.figures) captions.push_back(LoadCaption(module, f.caption, 259));
  tsl::FontHandle font(CreateWizardCaptionFont(0));
  // The narrowest character width any line of the diagram needs to fit:
  // 0 when they all fit as they are.
  int narrowest = 0;
  {
    const tsl::SelectedObject measured(dc, font.get());
    for (size_t i = 0; i < d.figures.size(); ++i) {
      for (const WizardCaptionLine& line : LayOutWizardCaption(dc, d.figures[i], captions[i])) {
        const int width = WizardCaptionFontWidth(dc, font.get(), line.text, line.room);
        // 0 means the line fits and must not count as the smallest: results of 0, 5 and 4 give 4.
        if (width && (!narrowest || width < narrowest)) narrowest = width;
      }
    }
  }
  // The caller owns the font it is given.
  if (!narrowest) return font.release();
  // The letters keep their height and are narrowed alike: a lower font
  // drew the Developer's captions too small to read.
  return CreateNarrowedFont(font.get(), narrowest);
}

// Takes a pixel off at each side, so a figure 100 wide has room for 98; the least result is 1,
// however narrow the figure.
int WizardCaptionRoom(const RECT& figure) { return std::max<int>(1, figure.right - figure.left - 2); }

// Returns 0 when the line fits as it is, otherwise the character width, at least 1, for
// CreateNarrowedFont.
int WizardCaptionFontWidth(HDC dc, HFONT font, std::string_view line, int room) {
  SIZE size = {};
  TEXTMETRICA metrics = {};
  {
    const tsl::SelectedObject measured(dc, font);
    tsl::TextExtentUtf8(dc, line, &size);
    GetTextMetricsA(dc, &metrics);
  }
  if (size.cx <= room) return 0;
  // Scaled to the room, then narrowed further while the font's own
  // rounding still leaves the line too wide.
  int width = std::max<int>(1, static_cast<int>(static_cast<long long>(metrics.tmAveCharWidth) * room / size.cx));
  // Average width 6, text 120 and room 100 start at 6 * 100 / 120 = 5; if the line still measures
  // 104 at that width, 4 is tried. The search stops at 1 even when the line is still too wide, and
  // DrawCaption then clips it to the figure.
  for (; width > 1; --width) {
    const tsl::FontHandle narrow(CreateNarrowedFont(font, width));
    const tsl::SelectedObject measured(dc, narrow.get());
    tsl::TextExtentUtf8(dc, line, &size);
    if (size.cx <= room) break;
  }
  return width;
}
