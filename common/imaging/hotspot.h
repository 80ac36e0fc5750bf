// Hotspots: the clickable areas of a picture's image map, and the geometry
// the hotspot editor applies to them (hit tests, moves, resizes, the shape
// being drawn). Coordinates are picture pixels.
#pragma once

#include <windows.h>

#include <cstdint>

#include "interfaces/record_types.h"
#include "interfaces/records.h"

enum HotspotShape : int32_t {
  kShapeDefault = 0,  // the whole picture; never drawn or hit
  kShapeRect = 1,
  kShapeCircle = 2,  // kept as its bounding square
  kShapePolygon = 3,
};

constexpr int kMaxHotspotPoints = 16;
constexpr int kHotspotHrefBytes = 261;
constexpr int kHotspotAltBytes = 129;
constexpr int kHotspotTargetBytes = 34;

struct HotspotPoint {
  int32_t x;
  int32_t y;
  bool operator==(const HotspotPoint&) const = default;
};

// Type data of a hotspot record (REC_HOTSPOT).
struct HotspotData {
  int32_t shape;       // HotspotShape
  int32_t pointCount;  // 2 for rectangles and circles
  HotspotPoint points[kMaxHotspotPoints];
  char href[kHotspotHrefBytes];
  char alt[kHotspotAltBytes];
  char target[kHotspotTargetBytes];
  int32_t user;  // the owner's number; written only when nonzero
};
static_assert(offsetof(HotspotData, points) == 8);
static_assert(offsetof(HotspotData, href) == 8 + 16 * 8);
static_assert(offsetof(HotspotData, alt) == 136 + 261);
static_assert(offsetof(HotspotData, target) == 136 + 261 + 129);
static_assert(offsetof(HotspotData, user) == 136 + 261 + 129 + 34 + 0);

inline HotspotData* HotspotOf(RecordNode* record) { return RecordData<HotspotData>(record); }
inline const HotspotData* HotspotOf(const RecordNode* record) {
  return RecordData<HotspotData>(record);
}

// A new, zeroed hotspot record of the given shape from the module's pool;
// null when the pool has no memory.
RecordNode* NewHotspot(int32_t shape);

// Grabbed part of a hotspot: the body, or the index of a handle (corner of
// a rectangle or circle: 0 top-left, 1 top-right, 2 bottom-right,
// 3 bottom-left) or polygon vertex.
constexpr int kHotspotBody = -1;

// Puts the two corners of a rectangle or circle in order.
void NormalizeRect(HotspotData* hotspot);

// The corners of a rectangle or circle in handle order, or the vertices of
// a polygon; returns their number.
int GetHotspotHandles(const HotspotData* hotspot, POINT handles[kMaxHotspotPoints]);

// Which hotspot lies under `point`: with `handles` shown, the handles of
// `selection` come first (*part their index); otherwise the topmost hotspot
// (the last of the list) whose shape contains the point (*part
// kHotspotBody). Null when none.
RecordNode* HitTestHotspot(RecordNode* list, RecordNode* selection, bool handles, POINT point,
                           int* part);

// Moves every point by the offset from *anchor to `to`, reduced so that all
// points stay within 0..width and 0..height; the anchor moves with them.
void MoveHotspot(HotspotData* hotspot, POINT* anchor, POINT to, SIZE picture);

// Drags handle `part` to `to`: a rectangle's corner stays 3 pixels from the
// opposite sides; a circle also stays square with its opposite corner
// fixed, inside the picture; a polygon vertex just follows.
void ResizeHotspot(HotspotData* hotspot, int part, POINT to, SIZE picture);

// Where the moving vertex of a shape being drawn goes for the cursor at
// `to`: in circle mode on the square from vertex 0, its side the larger
// distance, shortened to keep the square within the picture.
POINT PlaceDrawingVertex(const HotspotData* drawing, POINT to, SIZE picture);

// The smallest rectangle a drawn rectangle or circle must exceed in both
// directions; smaller ones are dropped.
constexpr int kMinHotspotSide = 4;
