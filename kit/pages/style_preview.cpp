// DD_STYLEPREVIEW: a small picture of what a topic style or link style
// makes of a page — the title in the style's font, the title area, a page
// with its scroll bar and watermark, and for link styles one sentence per
// link state. The style pages hand it their record whenever it changes.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/text/text_encoding.h"
#include "common/text/text_compare.h"
#include "common/controls/control_class.h"
#include "common/imaging/image_files.h"
#include "common/text/string_resource.h"
#include "common/win/handles.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/pages/style_preview.h"
#include "interfaces/record_flags.h"

namespace kit {

namespace {

// Paints a miniature page for the style record whose pointer sits in the window's PreviewBlock.
// The window procedure creates the block at WM_NCCREATE and frees it at WM_NCDESTROY;
// kStylePreviewShow swaps the record pointer and repaints at once. PaintFrame draws border and
// title strip into the window DC, while PaintClient builds the client area off screen and copies
// it over in one go. Font and colour settings start from FontSpec defaults, which ApplyFontRules
// overrides with the CSS rules found below the record. Nothing is cached between paints, so the
// record must stay valid for as long as it is shown.
constexpr char kClassName[] = "DD_STYLEPREVIEW";
// Room for the three one-pixel rings PaintFrame draws: black, light grey, black. WM_NCCALCSIZE
// takes the same width off the client area, so drawing and layout must change together.
constexpr int kFrame = 3;
// The strip's dividing line lies in its last row, 3 + 9 - 1 = 11, and the client area starts right
// below it at row 12.
constexpr int kStrip = 9;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kLightGrey = RGB(0xC0, 0xC0, 0xC0);

// Allocated with HeapAlloc and never constructed, so it must keep to plain members for which zero
// bytes are a valid start. The record is borrowed: freeing the block leaves it alone.
struct PreviewBlock {
  HINSTANCE module;    // whose strings and bitmaps the preview shows
  RecordNode* record;  // the style shown, none at first
};

// Null for messages that arrive before WM_NCCREATE has stored the block or after WM_NCDESTROY has
// cleared it, so callers have to cope with null.
PreviewBlock* BlockOf(HWND window) {
  return reinterpret_cast<PreviewBlock*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// A font as CSS rules describe it, from defaults.
struct FontSpec {
  char face[LF_FACESIZE] = "Arial";
  // Passed to CreateFontA as a positive height, which means the height of the character cell in
  // logical units, not a point size.
  int height = 14;
  int weight = 100;
  bool italic = false;
  bool underline = false;
  COLORREF color = kBlack;
  BYTE charset = ANSI_CHARSET;

  // The caller owns the returned font and must delete it; the callers here hand it straight to a
  // FontHandle.
  HFONT Create() const {
    return CreateFontA(height, 0, 0, 0, weight, italic, underline, FALSE, charset, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
  }
};

// The digits a colour rule carries after its first character ("#FF0000"),
// read as upper-case hexadecimal: a lower-case digit ends the number.
COLORREF ColorFromCss(const char* value) {
  // Example: "#FF8000" collects 0xFF8000 and returns RGB(255, 128, 0). The first character is
  // skipped whatever it is, and an empty value gives black.
  uint32_t rgb = 0;
  // Without this test an empty value would be read from beyond its terminator.
  if (value[0]) {
    for (const char* at = value + 1; *at; ++at) {
      int digit;
      if (*at >= '0' && *at <= '9') {
        digit = *at - '0';
      } else if (*at >= 'A' && *at <= 'F') {
        digit = *at - 'A' + 10;
      } else {
        break;
      }
      rgb = (rgb << 4) | static_cast<uint32_t>(digit);
    }
  }
  // The number has red in its high byte but a COLORREF has red in its low byte, so the bytes are
  // taken apart and put together again.
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Gives null for a null record as well as for an unset table entry, so callers treat both like a
// style without that property.
RecordNode* Property(RecordNode* record, int type) {
  return record && g_table.FindProperty ? g_table.FindProperty(record, type) : nullptr;
}

// The value of the rule `name` (case ignored) among a rules record's
// children; null when there is none.
const char* RuleValue(RecordNode* rules, const std::string& name) {
  if (!rules) return nullptr;
  // Looks at direct children only, and the first rule of that name wins over later ones. The
  // returned pointer leads into the record's own data, so it must not be freed or kept beyond it.
  for (RecordNode* rule = rules->child; rule; rule = rule->next) {
    if (rule->type != REC_CSS_RULE) continue;
    const auto* data = RecordData<CssRuleData>(rule);
    if (EqualNoCase(data->name, name.c_str())) return data->value;
  }
  return nullptr;
}

// Overrides the font by the rules named prefix + property.
void ApplyFontRules(HINSTANCE module, RecordNode* rules, const std::string& prefix, FontSpec* font) {
  // A missing rule leaves the default in place. atoi reads the leading digits, so "12pt" gives 12,
  // while a word such as "large" gives 0 and the old height stays.
  if (const char* size = RuleValue(rules, prefix + "font-size")) {
    const int points = atoi(size);
    if (points > 0) font->height = points;
  }
  if (const char* weight = RuleValue(rules, prefix + "font-weight"))
    font->weight = FontWeightFromCss(module, weight);
  // Any value other than "italic" turns italics off, even if the font had them before.
  if (const char* style = RuleValue(rules, prefix + "font-style")) font->italic = EqualNoCase(style, "italic");
  if (const char* color = RuleValue(rules, prefix + "color")) font->color = ColorFromCss(color);
  // An empty name keeps the default face; a long one is cut to fit the array, with its terminator.
  if (const char* face = RuleValue(rules, prefix + "font-family"); face && face[0])
    lstrcpynA(font->face, face, sizeof(font->face));
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void DrawBitmap(HDC dc, HINSTANCE module, UINT id, int x, int y) {
  const tsl::BitmapHandle bitmap(LoadBitmapA(module, MAKEINTRESOURCEA(id)));
  if (!bitmap) return;
  BITMAP info{};
  GetObjectA(bitmap.get(), sizeof(info), &info);
  const tsl::MemoryDc source(CreateCompatibleDC(dc));
  if (!source) return;
  // Declared last and so destroyed first, before the DC and the bitmap it joins; GDI cannot delete
  // a bitmap that is still selected.
  const tsl::SelectedObject chosen(source.get(), bitmap.get());
  BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source.get(), 0, 0, SRCCOPY);
}

// ---- The frame ----

void PaintFrame(HWND window, PreviewBlock* block) {
  // This DC has its origin at the window's corner instead of the client area's, so the border can
  // be reached.
  const tsl::WindowDc frame(window, tsl::WindowDc::Area::Whole);
  HDC dc = frame.get();
  if (!dc) return;
  RECT box;
  GetWindowRect(window, &box);
  // Moves the screen rectangle to the origin, after which right and bottom are simply the width
  // and height.
  OffsetRect(&box, -box.left, -box.top);
  const int width = box.right, height = box.bottom;
  const tsl::BrushHandle black(CreateSolidBrush(kBlack));
  const tsl::BrushHandle grey(CreateSolidBrush(kLightGrey));
  FrameRect(dc, &box, black.get());
  RECT inner = box;
  InflateRect(&inner, -1, -1);
  FrameRect(dc, &inner, grey.get());
  // Notches 5 pixels in from each corner, along each edge.
  for (int x : {5, width - 6}) {
    // Rows 1 and height - 2 belong to the grey ring. In a window 100 wide the notches stand in
    // columns 5 and 94, each with five pixels outside it.
    SetPixel(dc, x, 1, kBlack);
    SetPixel(dc, x, height - 2, kBlack);
  }
  for (int y : {5, height - 6}) {
    SetPixel(dc, 1, y, kBlack);
    SetPixel(dc, width - 2, y, kBlack);
  }
  InflateRect(&inner, -1, -1);
  FrameRect(dc, &inner, black.get());

  // The title strip: a menu box, the caption, two buttons.
  const int top = kFrame, stripBottom = kFrame + kStrip - 1;
  HINSTANCE module = block ? block->module : g_instance;
  DrawBitmap(dc, module, IDB_PREVIEW_MENU, kFrame, top);
  DrawBitmap(dc, module, IDB_PREVIEW_BUTTONS, width - kFrame - 18, top);
  // The menu box takes the 8 pixels on the left and the buttons the 18 on the right; the caption
  // gets what remains.
  RECT caption = {kFrame + 8, top, width - kFrame - 18, stripBottom};
  wchar_t title[64] = L"";
  LoadStringW(module, IDS_STYLE_PREVIEW, title, 64);
  SetBkColor(dc, GetSysColor(COLOR_ACTIVECAPTION));
  SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
  const tsl::FontHandle font(CreateFontA(7, 0, 0, 0, FW_THIN, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                         "Small Fonts"));
  {
    const tsl::SelectedObject captionFont(dc, font.get());
    SIZE extent{};
    GetTextExtentPoint32W(dc, title, lstrlenW(title), &extent);
    // Half the spare width goes to each side: a text 40 wide in a caption 100 wide starts 30 in. A
    // text that is too wide gets a negative offset and is clipped at both ends.
    const int x = caption.left + ((caption.right - caption.left) - extent.cx) / 2;
    const int y = caption.top + ((caption.bottom - caption.top) - extent.cy) / 2;
    // ETO_OPAQUE fills the whole caption rectangle with the background colour in the same call, so
    // no separate fill is needed.
    ExtTextOutW(dc, x, y, ETO_CLIPPED | ETO_OPAQUE, &caption, title, static_cast<UINT>(lstrlenW(title)), nullptr);
  }
  const tsl::SelectedObject pen(dc, GetStockObject(BLACK_PEN));
  Line(dc, kFrame + 8, top, kFrame + 8, stripBottom);
  Line(dc, kFrame, stripBottom, width - kFrame, stripBottom);
}

// ---- The client area ----

struct Area {
  // The words' position lives here and not in the drawing function, so the three parts of a
  // sentence and the four sentences continue from one another.
  RECT rect;  // where the text may go
  int x, y;   // where the next word starts
  int lineHeight;
};

// Draws a text word by word (a word with its following blank), wrapping
// at the area's right edge less two pixels; nothing is drawn once a line's
// bottom reaches the area's bottom.
// With `focus`, each word gets a focus rectangle one pixel around it.
void DrawWrappedWords(HDC dc, Area* area, const char* held, size_t heldLength, bool focus = false) {
  // A part may end at a "|" with no terminator there, so it is copied by length before the
  // conversion.
  const std::wstring wide = tsl::WideText(std::string(held, heldLength).c_str());
  const wchar_t* text = wide.c_str();
  const size_t length = wide.size();
  size_t at = 0;
  while (at < length) {
    // Example: "See the page" is cut into "See ", "the " and "page".
    size_t end = at;
    while (end < length && text[end] != L' ') ++end;
    while (end < length && text[end] == L' ') ++end;
    const wchar_t* word = text + at;
    int count = static_cast<int>(end - at);
    SIZE size{};
    GetTextExtentPoint32W(dc, word, count, &size);
    // The second test keeps a word wider than the whole area from wrapping when it already stands
    // at the start of a line, which would only leave an empty line above it.
    if (area->x + size.cx > area->rect.right - 2 && area->x > area->rect.left + 2) {
      area->x = area->rect.left + 2;
      area->y += area->lineHeight;
      // Blanks lead a word only when the text itself begins with them, as the part after a link
      // may; they are dropped so that the new line is not indented.
      while (count > 0 && *word == L' ') {
        ++word;
        --count;
      }
      // Measured again because the position moves on by this width, which must match what is
      // really drawn.
      GetTextExtentPoint32W(dc, word, count, &size);
    }
    if (area->y + area->lineHeight > area->rect.bottom) return;
    TextOutW(dc, area->x, area->y, word, count);
    if (focus) {
      // The rectangle closes around the letters alone, though the position still advances by the
      // width including the blanks.
      int letters = count;
      while (letters > 0 && word[letters - 1] == L' ') --letters;
      SIZE inked{};
      GetTextExtentPoint32W(dc, word, letters, &inked);
      RECT around = {area->x - 1, area->y - 1, area->x + inked.cx + 1, area->y + inked.cy + 1};
      DrawFocusRect(dc, &around);
    }
    area->x += size.cx;
    at = end;
  }
}

// One sample sentence: the part between the two "|" in the link font of
// the state, the rest in the base font.
void DrawLinkStateSample(HDC dc, Area* area, PreviewBlock* block, UINT stringId, const char* state) {
  FontSpec link;
  lstrcpynA(link.face, "MS Sans Serif", sizeof(link.face));
  link.underline = true;
  link.charset = DEFAULT_CHARSET;
  const bool visited = strcmp(state, "visited") == 0;
  // The defaults are purple for a visited link and blue for the other states; a color rule for the
  // state replaces them.
  link.color = visited ? RGB(0x80, 0x00, 0x80) : RGB(0x00, 0x00, 0xFF);
  RecordNode* rules = Property(block->record, REC_ZEP_CSSRULES);
  // The state becomes part of the rule name, so the colour of the hover sample is looked up as
  // "hover:color".
  const std::string prefix = std::string(state) + ":";
  ApplyFontRules(block->module, rules, prefix, &link);
  if (const char* decoration = RuleValue(rules, prefix + "text-decoration"); decoration && decoration[0])
    link.underline = EqualNoCase(decoration, "underline");

  const tsl::FontHandle linkFont(link.Create());
  TEXTMETRICA base{}, linked{};
  // Measures the font already in the DC, so the caller must have selected the base font before
  // this call.
  GetTextMetricsA(dc, &base);
  {
    const tsl::SelectedObject measured(dc, linkFont.get());
    GetTextMetricsA(dc, &linked);
  }
  // Both fonts share lines, so the taller one sets the height: 14 and 20 give 21. With a base of
  // 14 the next sentence then starts 21 + 21 = 42 pixels below this one's last line.
  area->lineHeight = (base.tmHeight > linked.tmHeight ? base.tmHeight : linked.tmHeight) + 1;
  area->x = area->rect.left + 2;

  char text[256] = "";
  LoadStringUtf8(block->module, stringId, text, sizeof(text));
  const char* first = strchr(text, '|');
  const char* second = first ? strchr(first + 1, '|') : nullptr;
  // A string without two bars has no link part and is drawn whole in the base font.
  if (!first || !second) {
    DrawWrappedWords(dc, area, text, strlen(text));
  } else {
    // Kept so that the words after the link return to the colour of the words before it.
    const COLORREF baseColor = GetTextColor(dc);
    DrawWrappedWords(dc, area, text, static_cast<size_t>(first - text));
    {
      const tsl::SelectedObject linkWords(dc, linkFont.get());
      SetTextColor(dc, link.color);
      // The active link shows the focus around its words.
      DrawWrappedWords(dc, area, first + 1, static_cast<size_t>(second - first - 1), strcmp(state, "active") == 0);
      SetTextColor(dc, baseColor);
    }
    DrawWrappedWords(dc, area, second + 1, strlen(second + 1));
  }
  // Down by the height used and one and a half base lines.
  area->y += area->lineHeight + (base.tmHeight * 3) / 2;
}

// Draws back to front: background, title band, scroll bar, watermark, then link samples. Without a
// block or a record only the window colour is painted.
void PaintClient(HWND window, HDC target, PreviewBlock* block) {
  RECT client;
  GetClientRect(window, &client);
  MemoryPicture picture(target, client.right, client.bottom);
  HDC dc = picture.dc();
  RecordNode* style = block ? block->record : nullptr;
  const bool topic = style && style->type == REC_ZEP_TOPICSTYLE;
  const bool linkStyle = style && style->type == REC_ZEP_LINKSTYLE;

  // 1. Background.
  RecordNode* watermark = topic ? Property(style, REC_WATERMARK) : nullptr;
  // The watermark's colour counts only when its flag says one was chosen; otherwise the system's
  // window colour is used. Link styles have no watermark here and take the system colour too.
  const COLORREF background = watermark && (watermark->flags & BKCOLOR_CHOSEN)
                                  ? RecordData<WatermarkData>(watermark)->color
                                  : GetSysColor(COLOR_WINDOW);
  {
    const tsl::BrushHandle brush(CreateSolidBrush(background));
    FillRect(dc, &client, brush.get());
  }
  // Text drawn from here on leaves the background and the watermark visible between its letters.
  SetBkMode(dc, TRANSPARENT);
  if (style) {
    const tsl::SelectedObject pen(dc, GetStockObject(BLACK_PEN));
    // 2. Title font.
    FontSpec title;
    RecordNode* rules = topic ? Property(style, REC_CSS_RULES) : nullptr;
    ApplyFontRules(block->module, rules, "", &title);
    if (const char* decoration = RuleValue(rules, "text-decoration"))
      title.underline = EqualNoCase(decoration, "underline");
    // The data is read as a topic style only after the type test; a link style gets 0 and relies
    // on the linkStyle tests below.
    const uint32_t flags = topic ? RecordData<ZepTopicStyleData>(style)->flags : 0;

    // 3. Title band.
    RECT band = {0, 0, client.right, title.height + 2};
    if (linkStyle || (flags & TOPICSTYLE_SHOWS_TITLE)) {
      const tsl::FontHandle font(title.Create());
      const tsl::SelectedObject titleFont(dc, font.get());
      SetTextColor(dc, title.color);
      wchar_t text[64] = L"";
      LoadStringW(block->module, IDS_TOPIC_TITLE, text, 64);
      SIZE extent{};
      GetTextExtentPoint32W(dc, text, lstrlenW(text), &extent);
      ExtTextOutW(dc, 2, band.top + (band.bottom - band.top - extent.cy) / 2, ETO_CLIPPED, &band, text,
                  static_cast<UINT>(lstrlenW(text)), nullptr);
    }
    // 4. The title area's line.
    int rest = band.bottom;
    if (linkStyle || (flags & TOPICSTYLE_TITLE_AREA)) {
      if (topic) {
        // One line fits the band as it is, and each further line adds 10 pixels: 3 lines turn a
        // band of 16 into 36, and the page starts at 37, below the rule.
        const int lines = RecordData<ZepTopicStyleData>(style)->lines;
        band.bottom += (lines > 1 ? lines - 1 : 0) * 10;
      }
      Line(dc, 0, band.bottom, client.right, band.bottom);
      rest = band.bottom + 1;
    }

    // 5. The scroll bar sketch at the right edge.
    constexpr int kArrow = 7;
    const int column = client.right - kArrow;
    DrawBitmap(dc, block->module, IDB_PREVIEW_ARROW, column, rest);
    DrawBitmap(dc, block->module, IDB_PREVIEW_ARROW, column, client.bottom - kArrow);
    // Starts below the upper arrow and ends above the lower one, so filling it cannot cover
    // either.
    RECT track = {column, rest + kArrow, client.right, client.bottom - kArrow};
    {
      const tsl::BrushHandle trackBrush(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
      FillRect(dc, &track, trackBrush.get());
    }
    Line(dc, column, track.top, client.right, track.top);
    Line(dc, column, track.bottom - 1, client.right, track.bottom - 1);
    Line(dc, column - 1, rest, column - 1, client.bottom);
    // The right edge is exclusive, so the page stops just short of the scroll bar's border line in
    // column - 1.
    RECT page = {0, rest, column - 1, client.bottom};

    // 6. The watermark.
    if (watermark && RecordData<WatermarkData>(watermark)->src[0]) {
      const auto* data = RecordData<WatermarkData>(watermark);
      // A picture that yields no thumbnail is passed over and the page keeps its plain background.
      if (const tsl::BitmapHandle thumbnail(CreateImageThumbnail(window, data->src, background)); thumbnail)
        DrawBackgroundBitmap(dc, &page, thumbnail.get(), data->align, data->tile);
    }

    // 7. The link states.
    if (linkStyle) {
      const tsl::FontHandle base(CreateFontA(14, 0, 0, 0, 100, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                             DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif"));
      // Stays selected through all the samples, since each one measures and draws its plain words
      // with whatever font the DC holds.
      const tsl::SelectedObject baseFont(dc, base.get());
      SetTextColor(dc, kBlack);
      // The line height of 0 is a placeholder; each sample sets its own before drawing a word.
      Area area{page, page.left + 2, page.top + 2, 0};
      const struct {
        UINT id;
        const char* state;
      } samples[] = {{IDS_SAMPLE_LINK, "link"},
                     {IDS_SAMPLE_HOVER, "hover"},
                     {IDS_SAMPLE_ACTIVE, "active"},
                     {IDS_SAMPLE_VISITED, "visited"}};
      for (const auto& sample : samples) DrawLinkStateSample(dc, &area, block, sample.id, sample.state);
    }
  }
  picture.CopyTo(target, 0, 0);
}

LRESULT CALLBACK StylePreviewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      auto* block = static_cast<PreviewBlock*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(PreviewBlock)));
      // Returning FALSE here makes the creation of the window fail, so no window lives on without
      // its block.
      if (!block) return FALSE;
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      block->module = create && create->hInstance ? create->hInstance : g_instance;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(block));
      return DefWindowProcA(window, message, wParam, lParam);
    }
    case WM_NCDESTROY:
      if (PreviewBlock* block = BlockOf(window)) HeapFree(GetProcessHeap(), 0, block);
      // Cleared after the free so that a later message finds null and not a dangling pointer.
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      return 0;
    case WM_NCCALCSIZE: {
      // When wParam is TRUE, lParam points to NCCALCSIZE_PARAMS, whose first member is the same
      // window rectangle, so one cast serves both forms. A window of 106 by 115 gets a client area
      // of 100 by 100.
      auto* rect = reinterpret_cast<RECT*>(lParam);
      rect->left += kFrame;
      rect->right -= kFrame;
      rect->top += kFrame + kStrip;
      rect->bottom -= kFrame;
      return 0;
    }
    case WM_NCPAINT:
      PaintFrame(window, BlockOf(window));
      return 1;
    case WM_NCACTIVATE:
      // Not passed on to DefWindowProcA, which would draw the standard caption over the sketched
      // one. The frame looks the same whether active or not.
      PaintFrame(window, BlockOf(window));
      return 1;
    case WM_ERASEBKGND:
    case WM_NCHITTEST:
      // For WM_ERASEBKGND this means already erased, which avoids flicker as PaintClient fills
      // everything; for WM_NCHITTEST it is HTCLIENT, so the sketched strip cannot drag the window.
      return 1;
    case kStylePreviewShow:
      if (PreviewBlock* block = BlockOf(window)) block->record = reinterpret_cast<RecordNode*>(lParam);
      // Repaints even for an unchanged pointer, because the contents of the record may have
      // changed; UpdateWindow then paints before the sender continues.
      InvalidateRect(window, nullptr, FALSE);
      UpdateWindow(window);
      return 0;
    case WM_PAINT: {
      const tsl::PaintDc paint(window);
      HDC dc = paint.get();
      PaintClient(window, dc, BlockOf(window));
      return 0;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// Takes the names after the list's first comma in order. With a list "x,a,b,c,d,300" the value "b"
// has index 1 and gives 900, while "300" has index 4 and is read as a number. A number that is not
// in the list gives 100, like any other unknown value.
int FontWeightFromCss(HINSTANCE module, const char* value) {
  static const int kWeights[] = {100, 900, 700, 500};  // normal, bolder, bold, lighter
  char list[256] = "";
  LoadStringUtf8(module, IDS_CSS_WEIGHTS, list, sizeof(list));
  const char* at = strchr(list, ',');
  for (int index = 0; at; ++index) {
    const char* start = at + 1;
    at = strchr(start, ',');
    // The last name has no comma after it and runs to the end of the list.
    const std::string name(start, at ? static_cast<size_t>(at - start) : strlen(start));
    if (!EqualNoCase(name.c_str(), value)) continue;
    return index < 4 ? kWeights[index] : atoi(name.c_str());
  }
  return 100;
}

bool RegisterStylePreviewClass(HINSTANCE instance) {
  // The two redraw styles repaint the whole client area on a change of size, as the scroll bar and
  // page are placed from its right and bottom edges.
  return RegisterControlClassAtom(instance, kClassName, StylePreviewWindowProc, CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, 4,
                                  nullptr) != 0;
}

// Windows refuses this while a window of the class still exists, so the previews must be destroyed
// first.
void UnregisterStylePreviewClass(HINSTANCE instance) { UnregisterClassA(kClassName, instance); }

}  // namespace kit
