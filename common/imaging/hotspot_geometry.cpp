/*
 * Turns the stored points of a hotspot into hit tests, moves and resizes. Rectangles and circles
 * both keep two opposite corners in points 0 and 1, so they share the handle and resize code,
 * while polygons use their vertex list. The handle index a hit test reports is the part number
 * ResizeHotspot takes, and both rely on the same corner order. Point counts come from the record
 * and are limited to the array size before they index anything.
 */
#include <algorithm>
#include <cstdlib>

#include "common/imaging/hotspot.h"
#include "common/win/handles.h"

namespace {

// The handle square reaches this far from the handle's point each way.
constexpr int kHandleReach = 3;
// A resized rectangle keeps this distance between its sides.
constexpr int kMinResizeGap = 3;

bool IsDrawnShape(int32_t shape) { return shape >= kShapeRect && shape <= kShapePolygon; }

// The caller owns the region returned; null stands for a shape that has no area to hit.
HRGN CreateShapeRegion(const HotspotData* h) {
  switch (h->shape) {
    case kShapeRect:
      return CreateRectRgn(h->points[0].x, h->points[0].y, h->points[1].x, h->points[1].y);
    case kShapeCircle:
      return CreateEllipticRgn(h->points[0].x, h->points[0].y, h->points[1].x, h->points[1].y);
    case kShapePolygon: {
      POINT points[kMaxHotspotPoints];
      const int count = std::clamp<int>(h->pointCount, 0, kMaxHotspotPoints);
      for (int i = 0; i < count; ++i) points[i] = {h->points[i].x, h->points[i].y};
      // Fewer than three vertices enclose nothing, so such a polygon can't be hit by its body,
      // though its handles still can.
      return count >= 3 ? CreatePolygonRgn(points, count, WINDING) : nullptr;
    }
    default:
      return nullptr;
  }
}

// GDI regions leave out their right and bottom edges: a rectangle from 10 to 20 contains x = 19
// but not x = 20.
bool ShapeContains(const HotspotData* h, POINT point) {
  const tsl::RegionHandle region(CreateShapeRegion(h));
  return region && PtInRegion(region.get(), point.x, point.y) != 0;
}

// Zero counts as positive, so a cursor level with the start point still gives the square a
// direction.
int Sign(int value) { return value < 0 ? -1 : 1; }

}  // namespace

RecordNode* NewHotspot(int32_t shape) {
  // Record and hotspot data share one block. Only type and shape are filled in here, so the caller
  // must set the points and their count.
  auto* record =
      static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(HotspotData)));
  if (!record) return nullptr;
  record->type = REC_HOTSPOT;
  HotspotOf(record)->shape = shape;
  return record;
}

void NormalizeRect(HotspotData* h) {
  HotspotPoint& a = h->points[0];
  HotspotPoint& b = h->points[1];
  // Each axis is sorted by itself: (20, 5) and (10, 15) become (10, 5) and (20, 15), the same box
  // with its top-left corner first.
  if (a.x > b.x) std::swap(a.x, b.x);
  if (a.y > b.y) std::swap(a.y, b.y);
}

int GetHotspotHandles(const HotspotData* h, POINT handles[kMaxHotspotPoints]) {
  if (h->shape == kShapeRect || h->shape == kShapeCircle) {
    const HotspotPoint a = h->points[0], b = h->points[1];
    handles[0] = {a.x, a.y};
    handles[1] = {b.x, a.y};
    handles[2] = {b.x, b.y};
    handles[3] = {a.x, b.y};
    return 4;
  }
  if (h->shape == kShapePolygon) {
    const int count = std::clamp<int>(h->pointCount, 0, kMaxHotspotPoints);
    for (int i = 0; i < count; ++i) handles[i] = {h->points[i].x, h->points[i].y};
    return count;
  }
  return 0;
}

RecordNode* HitTestHotspot(RecordNode* list, RecordNode* selection, bool handles, POINT point,
                           int* part) {
  *part = kHotspotBody;
  if (selection && handles) {
    POINT corners[kMaxHotspotPoints];
    const int count = GetHotspotHandles(HotspotOf(selection), corners);
    int hit = -1;
    // The loop doesn't stop at the first match, so where handle squares overlap the highest index
    // wins.
    for (int i = 0; i < count; ++i)
      if (std::abs(point.x - corners[i].x) <= kHandleReach &&
          std::abs(point.y - corners[i].y) <= kHandleReach)
        hit = i;
    if (hit >= 0) {
      *part = hit;
      return selection;
    }
  }
  RecordNode* topmost = nullptr;
  // Later records lie on top, so the walk must reach the end of the list.
  for (RecordNode* r = list; r; r = r->next)
    if (IsDrawnShape(HotspotOf(r)->shape) && ShapeContains(HotspotOf(r), point)) topmost = r;
  return topmost;
}

void MoveHotspot(HotspotData* h, POINT* anchor, POINT to, SIZE picture) {
  const int count = std::clamp<int>(h->pointCount, 0, kMaxHotspotPoints);
  if (count == 0) return;
  int dx = to.x - anchor->x, dy = to.y - anchor->y;
  int minX = h->points[0].x, maxX = minX, minY = h->points[0].y, maxY = minY;
  for (int i = 1; i < count; ++i) {
    minX = std::min<int>(minX, h->points[i].x);
    maxX = std::max<int>(maxX, h->points[i].x);
    minY = std::min<int>(minY, h->points[i].y);
    maxY = std::max<int>(maxY, h->points[i].y);
  }
  // The far edge is limited first and the near edge last, so a shape larger than the picture ends
  // up at 0. With a width of 100 and maxX 90, a dx of 20 becomes 10.
  if (maxX + dx > picture.cx) dx = picture.cx - maxX;
  if (minX + dx < 0) dx = -minX;
  if (maxY + dy > picture.cy) dy = picture.cy - maxY;
  if (minY + dy < 0) dy = -minY;
  for (int i = 0; i < count; ++i) {
    h->points[i].x += dx;
    h->points[i].y += dy;
  }
  // The anchor takes the reduced offset, not the cursor's. A shape held at the edge therefore
  // waits until the cursor comes back to the spot where it was grabbed.
  anchor->x += dx;
  anchor->y += dy;
}

void ResizeHotspot(HotspotData* h, int part, POINT to, SIZE picture) {
  if (h->shape == kShapePolygon) {
    if (part >= 0 && part < std::min<int>(h->pointCount, kMaxHotspotPoints))
      h->points[part] = {to.x, to.y};
    return;
  }
  if ((h->shape != kShapeRect && h->shape != kShapeCircle) || part < 0 || part > 3) return;
  HotspotPoint& a = h->points[0];
  HotspotPoint& b = h->points[1];
  // This holds only while point 0 is the top-left corner, as NormalizeRect leaves it.
  const bool left = part == 0 || part == 3, top = part == 0 || part == 1;
  const POINT old = {left ? a.x : b.x, top ? a.y : b.y};
  const POINT opposite = {left ? b.x : a.x, top ? b.y : a.y};
  // The gap keeps a corner from crossing its opposite: with the opposite side at x = 50, a left
  // handle dragged to 60 stops at 47.
  POINT corner = {left ? std::min<LONG>(to.x, opposite.x - kMinResizeGap)
                       : std::max<LONG>(to.x, opposite.x + kMinResizeGap),
                  top ? std::min<LONG>(to.y, opposite.y - kMinResizeGap)
                      : std::max<LONG>(to.y, opposite.y + kMinResizeGap)};
  if (h->shape == kShapeCircle) {
    // The coordinate that moved further leads; the square grows from the
    // opposite corner in the grabbed corner's direction, inside the picture.
    const int dirX = left ? -1 : 1, dirY = top ? -1 : 1;
    // Example: a circle from (10, 10) to (30, 30) has handle 2 dragged to (50, 35). x moved 20 and
    // y only 5, so the side is 50 - 10 = 40 and the corner goes to (50, 50) if the picture has
    // room.
    int side = std::abs(corner.x - old.x) >= std::abs(corner.y - old.y)
                   ? std::abs(corner.x - opposite.x)
                   : std::abs(corner.y - opposite.y);
    const int roomX = dirX > 0 ? picture.cx - 1 - opposite.x : opposite.x;
    const int roomY = dirY > 0 ? picture.cy - 1 - opposite.y : opposite.y;
    side = std::max(0, std::min({side, roomX, roomY}));
    corner = {opposite.x + dirX * side, opposite.y + dirY * side};
  }
  (left ? a.x : b.x) = corner.x;
  (top ? a.y : b.y) = corner.y;
}

POINT PlaceDrawingVertex(const HotspotData* drawing, POINT to, SIZE picture) {
  if (drawing->shape != kShapeCircle) return to;
  const HotspotPoint from = drawing->points[0];
  const int dx = to.x - from.x, dy = to.y - from.y;
  const int dirX = Sign(dx), dirY = Sign(dy);
  const int roomX = dirX > 0 ? picture.cx - from.x : from.x;
  const int roomY = dirY > 0 ? picture.cy - from.y : from.y;
  // Example: from (10, 10) with the cursor at (40, 25) in a 100 x 30 picture, the larger distance
  // is 30 but only 20 rows remain below, so the vertex goes to (30, 30).
  const int side = std::max(0, std::min({std::max(std::abs(dx), std::abs(dy)), roomX, roomY}));
  return {from.x + dirX * side, from.y + dirY * side};
}
