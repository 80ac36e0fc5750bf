// DD_SHEDCHILD: the canvas of the hotspot editor.
#include <algorithm>

#include "common/controls/control_class.h"
#include "common/imaging/hotspot.h"
#include "common/controls/hotspot_editor_internal.h"
#include "common/imaging/image_files.h"
#include "common/win/handles.h"

namespace {

// Paints the zoomed and scrolled picture with its hotspots and turns mouse, key and scroll
// messages into changes of the ShedEditor received as the creation parameter. Hotspots are kept in
// picture pixels: painting draws them onto a copy of the picture at its own size and stretches the
// result, while GetCanvasPoint and PictureToClient convert between that space and the client area.
// Both conversions use the scroll and centring offsets that PaintCanvas stores, so they follow
// what was painted last. A shape being drawn stays in e->drawing, outside the list, until
// EndDrawing appends or frees it. SetMode creates that shape, so it has to run before the clicks
// that draw.
constexpr int kScrollLine = 8;
// Odd, so that the black frame of a sizing handle is centred on its point.
constexpr int kHandleSize = 7;

ShedEditor* EditorOf(HWND canvas) {
  // The pointer lies at index 0 of the window's extra bytes, so the class has to reserve room for
  // it. It is null until WM_NCCREATE and again after WM_DESTROY.
  return reinterpret_cast<ShedEditor*>(GetWindowLongPtrA(canvas, 0));
}

SIZE ZoomedSize(const ShedEditor* e) {
  const SIZE picture = GetShedPictureSize(e);
  return {picture.cx * e->zoom, picture.cy * e->zoom};
}

void Repaint(HWND canvas, bool erase) { InvalidateRect(canvas, nullptr, erase); }

// ---- painting --------------------------------------------------------------

void DrawSizingHandle(HDC dc, POINT at) {
  // Rectangle leaves out its right and bottom edge: for a point at x = 20 the white frame covers
  // 16 to 22 and the black one 17 to 23. With two shifted frames one of them shows on dark and on
  // light pictures alike.
  const tsl::SelectedObject hollow(dc, GetStockObject(HOLLOW_BRUSH));
  tsl::SelectedObject pen(dc, GetStockObject(WHITE_PEN));
  Rectangle(dc, at.x - 4, at.y - 4, at.x - 4 + kHandleSize, at.y - 4 + kHandleSize);
  pen.select(GetStockObject(BLACK_PEN));
  Rectangle(dc, at.x - 3, at.y - 3, at.x - 3 + kHandleSize, at.y - 3 + kHandleSize);
}

// `vertices` counts for polygons alone; a rectangle or circle is given by two opposite corners in
// points[0] and points[1].
void DrawShape(HDC dc, const HotspotData* h, int vertices) {
  switch (h->shape) {
    case kShapeRect:
      Rectangle(dc, h->points[0].x, h->points[0].y, h->points[1].x, h->points[1].y);
      break;
    case kShapeCircle:
      Ellipse(dc, h->points[0].x, h->points[0].y, h->points[1].x, h->points[1].y);
      break;
    case kShapePolygon: {
      POINT points[kMaxHotspotPoints];
      // The clamp keeps the copy inside the local array, whatever count the caller passes.
      const int count = std::clamp(vertices, 0, kMaxHotspotPoints);
      for (int i = 0; i < count; ++i) points[i] = {h->points[i].x, h->points[i].y};
      // Polygon needs at least two vertices, so a single one draws nothing.
      if (count >= 2) Polygon(dc, points, count);
      break;
    }
    default:
      break;
  }
}

// Draws in list order, so later hotspots cover earlier ones. The handles and the unfinished shape
// follow the loop and lie above them.
void DrawHotspots(HDC dc, const ShedEditor* e) {
  for (const RecordNode* r = e->hotspots; r; r = r->next) {
    const HotspotData* h = HotspotOf(r);
    if (h->shape < kShapeRect || h->shape > kShapePolygon) continue;
    // While a shape is being drawn, the selected hotspot takes the ordinary colour too.
    const COLORREF color =
        r == e->selection && e->mode == SHED_MODE_SELECT ? e->selectedColor : e->otherColor;
    const tsl::PenHandle pen(CreatePen(PS_SOLID, 1, color));
    const tsl::BrushHandle brush((e->flags & SHED_FLAG_HATCH) ? CreateHatchBrush(HS_DIAGCROSS, color) : nullptr);
    // Pen and brush are declared before the selections and so are destroyed after them; a GDI
    // object must not be deleted while a DC still holds it.
    const tsl::SelectedObject outline(dc, pen.get());
    const tsl::SelectedObject fill(dc, brush ? brush.get() : GetStockObject(HOLLOW_BRUSH));
    DrawShape(dc, h, h->pointCount);
  }
  if (e->mode == SHED_MODE_SELECT && e->selection && (e->flags & SHED_FLAG_HANDLES)) {
    POINT handles[kMaxHotspotPoints];
    const int count = GetHotspotHandles(HotspotOf(e->selection), handles);
    for (int i = 0; i < count; ++i) DrawSizingHandle(dc, handles[i]);
  }
  // The unfinished shape is not in the hotspot list yet, so the loop above did not draw it.
  if (e->mode != SHED_MODE_SELECT && e->drawing && e->dragging) {
    const tsl::PenHandle pen(CreatePen(PS_SOLID, 1, e->selectedColor));
    const tsl::SelectedObject outline(dc, pen.get());
    const tsl::SelectedObject hollow(dc, GetStockObject(HOLLOW_BRUSH));
    // A polygon shows its fixed vertices and the moving one.
    DrawShape(dc, HotspotOf(e->drawing), e->vertex + 1);
  }
}

// Scroll offset (picture pixels) and centring offset (client pixels) of
// one axis.
void PlaceAxis(int client, int zoomed, int position, int zoom, int32_t* scroll, int32_t* centre) {
  // The bar's position counts zoomed pixels and is divided to give picture pixels. With zoomed =
  // 800, zoom = 4 and position = 40, a client of 200 gets scroll 10 and centre 0; a client of 1000
  // gets scroll 0 and centre 100.
  if (client < zoomed) {
    *scroll = position / zoom;
    *centre = 0;
  } else {
    *scroll = 0;
    *centre = (client - zoomed) / 2;
  }
}

// Works through two memory pictures: one at picture size, where image and hotspots are drawn
// unscaled, and one at client size, which receives the stretched part and goes to the window in a
// single copy. The zoom therefore enlarges the hotspot lines along with the picture.
void PaintCanvas(HWND canvas, ShedEditor* e) {
  const tsl::PaintDc paint(canvas);
  const HDC dc = paint.get();
  RECT client;
  GetClientRect(canvas, &client);
  // At least 1 by 1, so that the memory pictures have a size even when the client area is empty.
  const int cw = std::max<int>(client.right, 1), ch = std::max<int>(client.bottom, 1);
  const SIZE picture = e->pictureLoaded ? GetShedPictureSize(e) : SIZE{cw, ch};
  MemoryPicture clientPicture(dc, cw, ch);
  MemoryPicture picturePicture(dc, picture.cx, picture.cy);
  HDC clientDc = clientPicture.dc(), pictureDc = picturePicture.dc();
  const RECT clientArea = {0, 0, cw, ch}, pictureArea = {0, 0, picture.cx, picture.cy};
  FillRect(clientDc, &clientArea, GetSysColorBrush(COLOR_WINDOW));
  FillRect(pictureDc, &pictureArea, GetSysColorBrush(COLOR_WINDOW));
  HPALETTE oldPalette = nullptr;
  if (e->pictureLoaded) {
    const SIZE zoomed = ZoomedSize(e);
    // Besides serving this paint, the offsets stay in the editor for the mouse code.
    PlaceAxis(cw, zoomed.cx, GetScrollPos(canvas, SB_HORZ), e->zoom, &e->scrollX, &e->centreX);
    PlaceAxis(ch, zoomed.cy, GetScrollPos(canvas, SB_VERT), e->zoom, &e->scrollY, &e->centreY);
    // A picture that cannot be drawn leaves its area blank; its hotspots
    // are still shown and can still be edited.
    (void)DrawImageToDc(canvas, pictureDc, e->palette.out(), 0, 0, &e->image, 0, 0, 1);
    // Tested after the drawing, because DrawImageToDc is what fills in the palette.
    if (e->palette) {
      oldPalette = SelectPalette(dc, e->palette.get(), FALSE);
      RealizePalette(dc);
    }
    DrawHotspots(pictureDc, e);
    // One picture pixel more than fits whole covers the strip left at the edge: at zoom 4 a client
    // width of 202 gives 50 + 1 pixels, stretched to 204. The first operand keeps the copy from
    // reading past the picture's end.
    const int sw = std::min<int>(picture.cx - e->scrollX, cw / e->zoom + 1);
    const int sh = std::min<int>(picture.cy - e->scrollY, ch / e->zoom + 1);
    StretchBlt(clientDc, e->centreX, e->centreY, sw * e->zoom, sh * e->zoom, pictureDc,
               e->scrollX, e->scrollY, sw, sh, SRCCOPY);
  }
  // Drawn after the stretch, which would otherwise paint over it.
  if (GetFocus() == canvas) {
    RECT focus = clientArea;
    InflateRect(&focus, -1, -1);
    DrawFocusRect(clientDc, &focus);
  }
  clientPicture.CopyTo(dc, 0, 0);
  // Puts the former palette back while the paint DC still exists.
  if (oldPalette) SelectPalette(dc, oldPalette, FALSE);
}

// ---- scrolling -------------------------------------------------------------

void ShowScrollBarRange(HWND canvas, int bar, int overflow) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_POS;
  // The overflow is the number of zoomed pixels that do not fit, which makes it the highest useful
  // position. A negative one becomes 0, and nPos stays 0 from the initializer, so the bar starts
  // at its beginning.
  info.nMax = std::max(overflow, 0);
  SetScrollInfo(canvas, bar, &info, FALSE);
  ShowScrollBar(canvas, bar, overflow > 0);
}

// Scrolls back to the origin and works out afresh which bars are needed. Showing or hiding a bar
// changes the client area and can bring WM_SIZE back here; measuring as if no bar were shown gives
// the same answer again, so this settles.
void UpdateCanvasScrollBars(HWND canvas, ShedEditor* e) {
  SetScrollPos(canvas, SB_HORZ, 0, FALSE);
  SetScrollPos(canvas, SB_VERT, 0, FALSE);
  e->flags &= ~(SHED_FLAG_HSCROLL | SHED_FLAG_VSCROLL);
  int overX = 0, overY = 0;
  if (e->pictureLoaded) {
    // The client size as if no scroll bar were shown.
    RECT client;
    GetClientRect(canvas, &client);
    int width = client.right, height = client.bottom;
    const LONG style = GetWindowLongA(canvas, GWL_STYLE);
    if (style & WS_VSCROLL) width += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL) height += GetSystemMetrics(SM_CYHSCROLL);
    const SIZE zoomed = ZoomedSize(e);
    overX = std::max<int>(zoomed.cx - width, 0);
    overY = std::max<int>(zoomed.cy - height, 0);
    // A bar along one side takes room from the other axis. Say the bars are 17 thick, the area 300
    // by 200 and the zoomed picture 400 by 190: overX is 100, the height falls to 183 and overY
    // becomes 7, then the width falls to 283 and overX becomes 117.
    if (overX > 0) {
      height -= GetSystemMetrics(SM_CYHSCROLL);
      overY = std::max<int>(zoomed.cy - height, 0);
    }
    if (overY > 0) {
      width -= GetSystemMetrics(SM_CXVSCROLL);
      overX = std::max<int>(zoomed.cx - width, 0);
    }
    e->flags |= SHED_FLAG_LAID_OUT;
  }
  ShowScrollBarRange(canvas, SB_HORZ, overX);
  ShowScrollBarRange(canvas, SB_VERT, overY);
  // OnScroll ignores a bar whose flag is not set here.
  if (overX > 0) e->flags |= SHED_FLAG_HSCROLL;
  if (overY > 0) e->flags |= SHED_FLAG_VSCROLL;
  Repaint(canvas, true);
}

void OnScroll(HWND canvas, ShedEditor* e, int bar, WORD code, int thumb) {
  if (!(e->flags & (bar == SB_HORZ ? SHED_FLAG_HSCROLL : SHED_FLAG_VSCROLL))) return;
  RECT client;
  GetClientRect(canvas, &client);
  const int page = bar == SB_HORZ ? client.right : client.bottom;
  const SIZE zoomed = ZoomedSize(e);
  const int size = bar == SB_HORZ ? zoomed.cx : zoomed.cy;
  int position = GetScrollPos(canvas, bar);
  switch (code) {
    case SB_LINEUP: position -= kScrollLine; break;
    // A line step is in zoomed pixels: at zoom 4 its 8 pixels are 2 picture pixels.
    case SB_LINEDOWN: position += kScrollLine; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = size; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: position = thumb; break;
    // Other codes, such as SB_ENDSCROLL, carry no new position.
    default: return;
  }
  // Lets the cases above overshoot: with size 800 and page 200, SB_BOTTOM's 800 becomes 600. The
  // inner max keeps the upper bound from falling below 0, which std::clamp requires.
  position = std::clamp(position, 0, std::max(size - page, 0));
  SetScrollPos(canvas, bar, position, TRUE);
  // Painting reads the position back from the scroll bar, so a repaint is enough to move the
  // picture.
  Repaint(canvas, false);
}

// ---- mouse -----------------------------------------------------------------

POINT ClientPoint(LPARAM lParam) {
  // The halves are signed: with the mouse captured, a pointer left of or above the canvas reports
  // negative coordinates.
  return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// Where a picture point shows in the client area.
POINT PictureToClient(const ShedEditor* e, POINT p) {
  return {(p.x - e->scrollX) * e->zoom + e->centreX, (p.y - e->scrollY) * e->zoom + e->centreY};
}

void PutCursorOn(HWND canvas, const ShedEditor* e, POINT picture) {
  POINT screen = PictureToClient(e, picture);
  ClientToScreen(canvas, &screen);
  SetCursorPos(screen.x, screen.y);
}

// During a drag the grabbed part decides the cursor without a new hit test, so the cursor does not
// change when the pointer slips off the shape.
void ShowCursorFor(ShedEditor* e, POINT client) {
  if (e->mode != SHED_MODE_SELECT) {
    SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_CROSS)));
    return;
  }
  int part = kHotspotBody;
  RecordNode* hit = nullptr;
  if (e->dragging) {
    hit = e->selection;
    part = e->part;
  } else if (e->pictureLoaded) {
    hit = HitTestHotspot(e->hotspots, e->selection, (e->flags & SHED_FLAG_HANDLES) != 0,
                         GetCanvasPoint(e, client), &part);
  }
  LPCSTR standard = IDC_ARROW;
  HCURSOR own = nullptr;
  if (hit && part != kHotspotBody) {
    if (HotspotOf(hit)->shape == kShapePolygon)
      standard = IDC_SIZEALL;
    else
      standard = part == 0 || part == 2 ? IDC_SIZENWSE : IDC_SIZENESW;
  } else if (hit) {
    own = e->dragging ? e->dragCursor.get() : e->bodyCursor.get();
  }
  // If the editor's own cursor could not be loaded, `standard` is still the arrow.
  SetCursor(own ? own : LoadCursorA(nullptr, standard));
}

// Ends a drawing and returns to select mode. The shape leaves e->drawing first, so that it has one
// owner: the list when `keep` is set, otherwise it is freed here.
void EndDrawing(HWND canvas, ShedEditor* e, bool keep) {
  RecordNode* shape = e->drawing;
  e->drawing = nullptr;
  e->dragging = 0;
  if (keep) {
    AppendToLinkedList(&e->hotspots, nullptr, shape, nullptr);
    SelectShedHotspot(e, shape);
    // A polygon placed by clicks alone saw no mouse move, yet the map changed.
    e->modified = 1;
  } else if (shape) {
    DeleteAllFromLinkedList(&shape);
  }
  e->mode = SHED_MODE_SELECT;
  if (e->toolbar) {
    SendMessageA(e->toolbar, TB_CHECKBUTTON, SHED_CMD_SELECT, TRUE);
    for (UINT command : {SHED_CMD_RECT, SHED_CMD_CIRCLE, SHED_CMD_POLYGON})
      SendMessageA(e->toolbar, TB_CHECKBUTTON, command, FALSE);
  }
  ReleaseCapture();
  Repaint(canvas, false);
  NotifyShedParent(canvas, SHEDN_SELCHANGE);
}

// In select mode the first click on a hotspot selects it, and a click on the one already selected
// starts a drag. A click on empty ground clears the selection. In the drawing modes the click
// places a point of e->drawing.
void OnLeftDown(HWND canvas, ShedEditor* e, POINT client) {
  SetFocus(canvas);
  if (!e->pictureLoaded) return;
  const POINT at = GetCanvasPoint(e, client);
  if (e->mode == SHED_MODE_SELECT) {
    int part = kHotspotBody;
    RecordNode* hit =
        HitTestHotspot(e->hotspots, e->selection, (e->flags & SHED_FLAG_HANDLES) != 0, at, &part);
    if (!hit || hit != e->selection) {
      SelectShedHotspot(e, hit);
      Repaint(canvas, false);
      NotifyShedParent(canvas, SHEDN_SELCHANGE);
      return;
    }
    SetCapture(canvas);
    e->anchorX = at.x;
    e->anchorY = at.y;
    e->part = part;
    e->dragging = 1;
    ShowCursorFor(e, client);
    return;
  }
  if (!e->drawing) return;
  HotspotData* d = HotspotOf(e->drawing);
  if (e->mode == SHED_MODE_POLYGON) {
    if (!e->dragging) {
      SetCapture(canvas);
      e->dragging = 1;
      e->vertex = 0;
    }
    // Fix the moving vertex here; the next one starts at the same place.
    d->points[e->vertex] = {at.x, at.y};
    // With the last slot filled there is no room for a moving vertex, so the polygon is finished
    // as if the user had closed it.
    if (e->vertex + 1 >= kMaxHotspotPoints) {
      d->pointCount = kMaxHotspotPoints;
      EndDrawing(canvas, e, true);
      return;
    }
    ++e->vertex;
    d->points[e->vertex] = {at.x, at.y};
    Repaint(canvas, false);
    return;
  }
  SetCapture(canvas);
  e->dragging = 1;
  e->vertex = 1;
  // Both corners start at the click; moving the mouse then changes points[1], as vertex is 1.
  d->points[0] = d->points[1] = {at.x, at.y};
  Repaint(canvas, false);
}

// `placed` is where the grabbed point really ended up after being limited to the picture. When it
// differs from the pointer, the pointer is moved there, so that shape and cursor do not drift
// apart.
void OnMouseMove(HWND canvas, ShedEditor* e, POINT client) {
  if (!e->dragging || !e->pictureLoaded) return;
  const POINT at = GetCanvasPoint(e, client);
  const SIZE picture = GetShedPictureSize(e);
  POINT placed = at;
  if (e->mode == SHED_MODE_SELECT) {
    if (!e->selection) return;
    HotspotData* h = HotspotOf(e->selection);
    if (e->part == kHotspotBody) {
      POINT anchor = {e->anchorX, e->anchorY};
      MoveHotspot(h, &anchor, at, picture);
      e->anchorX = anchor.x;
      e->anchorY = anchor.y;
      placed = anchor;
    } else {
      ResizeHotspot(h, e->part, at, picture);
      POINT handles[kMaxHotspotPoints];
      // The handle's position is read back after the resize, which may have stopped short of the
      // pointer.
      if (e->part < GetHotspotHandles(h, handles)) placed = handles[e->part];
    }
  } else if (e->drawing) {
    HotspotData* d = HotspotOf(e->drawing);
    placed = PlaceDrawingVertex(d, at, picture);
    d->points[e->vertex] = {placed.x, placed.y};
  } else {
    return;
  }
  e->modified = 1;
  Repaint(canvas, false);
  // Setting the cursor brings another mouse move; it finds both points equal and the exchange
  // ends.
  if (placed.x != at.x || placed.y != at.y) PutCursorOn(canvas, e, placed);
}

void OnLeftUp(HWND canvas, ShedEditor* e) {
  if (!e->dragging) return;
  if (e->mode == SHED_MODE_SELECT) {
    e->dragging = 0;
    ReleaseCapture();
    return;
  }
  // A polygon's vertices are placed by button presses, so a release means nothing to it.
  if (e->mode == SHED_MODE_POLYGON || !e->drawing) return;
  HotspotData* d = HotspotOf(e->drawing);
  // The size test below subtracts the first corner from the second and needs them in order, also
  // when the user dragged up or left.
  NormalizeRect(d);
  d->pointCount = 2;
  const bool big = d->points[1].x - d->points[0].x >= kMinHotspotSide &&
                   d->points[1].y - d->points[0].y >= kMinHotspotSide;
  EndDrawing(canvas, e, big);
}

void OnRightDown(HWND canvas, ShedEditor* e) {
  if (e->mode != SHED_MODE_POLYGON || !e->drawing || !e->dragging) return;
  HotspotData* d = HotspotOf(e->drawing);
  // Three clicks leave vertex at 3 with points 0 to 2 fixed, so the polygon is kept; after two
  // clicks it is discarded.
  d->pointCount = e->vertex;  // the fixed vertices; the moving one is dropped
  EndDrawing(canvas, e, d->pointCount >= 3);
}

// ---- keys and messages -----------------------------------------------------

bool IsEditorKey(WPARAM key) {
  return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN || key == VK_DELETE;
}

void OnKeyDown(HWND canvas, ShedEditor* e, WPARAM key) {
  if (e->mode != SHED_MODE_SELECT) return;
  if (key == VK_DELETE) {
    // Posted, so the frame's confirmation box opens after this key message has been handled.
    if (e->selection) PostMessageA(GetParent(canvas), WM_COMMAND, SHED_CMD_DELETE, 0);
    return;
  }
  // Each arrow key picks the head of the list, and selecting moves it to the end, so repeated
  // presses go round: A B C becomes B C A, then C A B. If the head is already selected it is the
  // sole hotspot.
  if (!IsEditorKey(key) || !e->hotspots || e->hotspots == e->selection) return;
  SelectShedHotspot(e, e->hotspots);
  Repaint(canvas, false);
  NotifyShedParent(canvas, SHEDN_SELCHANGE);
}

// Drops an unfinished shape and any capture before switching, then readies an empty shape for a
// drawing mode.
void SetMode(HWND canvas, ShedEditor* e, WPARAM mode) {
  if (e->drawing) DeleteAllFromLinkedList(&e->drawing);
  if (e->dragging) ReleaseCapture();
  e->dragging = 0;
  e->vertex = 0;
  // Limited while still unsigned, so an oversized value becomes SHED_MODE_POLYGON instead of
  // turning negative in the cast.
  e->mode = static_cast<int32_t>(std::min<WPARAM>(mode, SHED_MODE_POLYGON));
  if (e->mode != SHED_MODE_SELECT) e->drawing = NewHotspot(e->mode);
  Repaint(canvas, false);
}

LRESULT CALLBACK ShedChildWindowProc(HWND canvas, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(canvas, 0, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  ShedEditor* e = EditorOf(canvas);
  // Covers messages that arrive before WM_NCCREATE and after WM_DESTROY.
  if (!e) return DefWindowProcA(canvas, message, wParam, lParam);
  switch (message) {
    // PaintCanvas covers the whole client area, so erasing first would just flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintCanvas(canvas, e); return 0;
    case WM_SIZE: UpdateCanvasScrollBars(canvas, e); return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      OnScroll(canvas, e, message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam),
               static_cast<short>(HIWORD(wParam)));
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(canvas, &cursor);
        ShowCursorFor(e, cursor);
        return TRUE;
      }
      break;
    case WM_LBUTTONDOWN: OnLeftDown(canvas, e, ClientPoint(lParam)); return 0;
    case WM_MOUSEMOVE: OnMouseMove(canvas, e, ClientPoint(lParam)); return 0;
    case WM_LBUTTONUP: OnLeftUp(canvas, e); return 0;
    case WM_RBUTTONDOWN: OnRightDown(canvas, e); return 0;
    case WM_GETDLGCODE: {
      const MSG* msg = reinterpret_cast<const MSG*>(lParam);
      // Asks for arrows and Delete alone, leaving Tab, Enter and Escape to the dialog. The message
      // pointer is null when the dialog asks in general.
      if (msg && msg->message == WM_KEYDOWN && IsEditorKey(msg->wParam))
        return DLGC_STATIC | DLGC_WANTALLKEYS;
      return DLGC_STATIC;
    }
    case WM_KEYDOWN: OnKeyDown(canvas, e, wParam); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Repaint(canvas, false);
      NotifyShedParent(canvas, message == WM_SETFOCUS ? SHEDN_SETFOCUS : SHEDN_KILLFOCUS);
      return 0;
    case WM_QUERYNEWPALETTE:
      if (e->palette) {
        const tsl::WindowDc dc(canvas);
        const HPALETTE old = SelectPalette(dc.get(), e->palette.get(), FALSE);
        const UINT changed = RealizePalette(dc.get());
        SelectPalette(dc.get(), old, FALSE);
        if (changed) Repaint(canvas, false);
        return changed != 0;
      }
      return 0;
    case SHEDCHILDM_REFRESH: UpdateCanvasScrollBars(canvas, e); return 0;
    case SHEDCHILDM_GETSELECTION:
      if (lParam) *reinterpret_cast<RecordNode**>(lParam) = e->selection;
      return 0;
    case SHEDCHILDM_SETMODE: SetMode(canvas, e, wParam); return 0;
    // Frees the contents but not the ShedEditor itself, which belongs to the frame.
    case WM_DESTROY:
      ClearShedEditor(e);
      SetWindowLongPtrA(canvas, 0, 0);
      return 0;
    default: break;
  }
  return DefWindowProcA(canvas, message, wParam, lParam);
}

}  // namespace

bool RegisterShedChildClass(HINSTANCE instance) {
  return RegisterControlClass(instance, SHED_CHILD_CLASS, ShedChildWindowProc,
                              CS_PARENTDC | CS_HREDRAW | CS_VREDRAW,
                              LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)), nullptr);
}

// Divides the client point and the centring offset separately: at zoom 2 with centreX 50 and no
// scroll, x = 71 gives 35 - 25 = 10. Points outside the picture go to its nearest edge pixel, and
// without a picture the result is 0, 0.
POINT GetCanvasPoint(const ShedEditor* e, POINT client) {
  const SIZE picture = GetShedPictureSize(e);
  const int zoom = std::max<int>(e->zoom, 1);
  const int x = client.x / zoom + e->scrollX - e->centreX / zoom;
  const int y = client.y / zoom + e->scrollY - e->centreY / zoom;
  return {std::clamp<int>(x, 0, std::max<int>(picture.cx - 1, 0)),
          std::clamp<int>(y, 0, std::max<int>(picture.cy - 1, 0))};
}

SIZE GetShedPictureSize(const ShedEditor* e) {
  if (!e->pictureLoaded) return {0, 0};
  // The end coordinates belong to the picture, hence the + 1: 0 to 99 is 100 pixels.
  return {e->image.endX - e->image.startX + 1, e->image.endY - e->image.startY + 1};
}
