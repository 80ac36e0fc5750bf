/*
 * Checks the hotspot geometry without a window: shapes are built as records in a list, and hit
 * testing, moving, resizing and drawing are called on them directly. Most expectations come from
 * tables of cursor points and resulting corners, worked out for a picture of 100 by 80. Records
 * are appended to the fixture's list, whose order decides which shape lies on top, and the fixture
 * deletes them when the test ends.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "common/imaging/hotspot.h"

namespace {

// Width and height that the shapes must stay within. A moved or drawn point may equal the size
// itself, such as y 80.
constexpr SIZE kPicture = {100, 80};

class Hotspots : public testing::Test {
 protected:
  ~Hotspots() override { DeleteAllFromLinkedList(&list_); }

  // Appends at the end of the list, so a shape added later lies above the earlier ones. The points
  // are stored as given, without sorting the corners, and must fit the record's point array.
  RecordNode* Add(int32_t shape, std::initializer_list<HotspotPoint> points) {
    RecordNode* r = NewHotspot(shape);
    HotspotData* h = HotspotOf(r);
    for (HotspotPoint p : points) h->points[h->pointCount++] = p;
    AppendToLinkedList(&list_, nullptr, r, nullptr);
    return r;
  }
  RecordNode* Hit(RecordNode* selection, bool handles, POINT at, int* part) {
    return HitTestHotspot(list_, selection, handles, at, part);
  }

  RecordNode* list_ = nullptr;
};

TEST_F(Hotspots, NewHotspotIsAZeroedRecordOfItsType) {
  RecordNode* r = Add(kShapeCircle, {});
  EXPECT_EQ(REC_HOTSPOT, r->type);
  EXPECT_EQ(kShapeCircle, HotspotOf(r)->shape);
  EXPECT_EQ(0, HotspotOf(r)->pointCount);
  EXPECT_STREQ("", HotspotOf(r)->href);
}

TEST_F(Hotspots, NormalizeRectOrdersTheCorners) {
  RecordNode* r = Add(kShapeRect, {{30, 5}, {10, 40}});
  // The axes are sorted separately: x 30, 10 is swapped while y 5, 40 stays, so the corners become
  // (10, 5) and (30, 40), a mix of the two given.
  NormalizeRect(HotspotOf(r));
  EXPECT_EQ(10, HotspotOf(r)->points[0].x);
  EXPECT_EQ(5, HotspotOf(r)->points[0].y);
  EXPECT_EQ(30, HotspotOf(r)->points[1].x);
  EXPECT_EQ(40, HotspotOf(r)->points[1].y);
}

TEST_F(Hotspots, TopmostShapeUnderThePointWins) {
  RecordNode* rect = Add(kShapeRect, {{10, 10}, {50, 50}});
  RecordNode* circle = Add(kShapeCircle, {{30, 30}, {70, 70}});
  RecordNode* polygon = Add(kShapePolygon, {{60, 0}, {90, 0}, {90, 30}});
  // The default shape covers the whole picture and lies on top, yet it is never hit: (62, 25) and
  // (95, 75) find nothing.
  Add(kShapeDefault, {{0, 0}, {100, 80}});
  struct Case {
    POINT at;
    RecordNode* hit;
  };
  // The circle has its centre at (50, 50) and a radius of 20. (45, 45) is in both it and the
  // rectangle, and the later shape wins; (32, 32) is about 25 from the centre, so the rectangle
  // below is hit.
  const Case cases[] = {
      {{15, 15}, rect},
      {{45, 45}, circle},
      {{32, 32}, rect},  // circle's corner is outside it
      {{85, 5}, polygon},
      {{62, 25}, nullptr},
      {{95, 75}, nullptr},
      {{50, 50}, circle},
  };
  for (const Case& c : cases) {
    // Starts at a value that is no part, to show that it is set even when nothing is hit.
    int part = 99;
    EXPECT_EQ(c.hit, Hit(nullptr, true, c.at, &part)) << c.at.x << "," << c.at.y;
    EXPECT_EQ(kHotspotBody, part);
  }
}

TEST_F(Hotspots, HandlesOfTheSelectionComeFirst) {
  RecordNode* rect = Add(kShapeRect, {{10, 10}, {50, 40}});
  RecordNode* above = Add(kShapeRect, {{0, 0}, {100, 80}});
  struct Case {
    POINT at;
    int part;
  };
  // Handles count clockwise from the top left and reach 3 pixels each way: (53, 7) still grips the
  // corner at (50, 10), while (54, 10) misses it and falls to the shape above.
  const Case cases[] = {{{10, 10}, 0}, {{53, 7}, 1}, {{47, 43}, 2}, {{7, 40}, 3}, {{54, 10}, kHotspotBody}};
  for (const Case& c : cases) {
    int part = 99;
    RecordNode* hit = Hit(rect, true, c.at, &part);
    EXPECT_EQ(c.part, part) << c.at.x << "," << c.at.y;
    EXPECT_EQ(c.part == kHotspotBody ? above : rect, hit);
  }
  int part = 99;
  EXPECT_EQ(above, Hit(rect, false, {10, 10}, &part)) << "handles hidden";
  EXPECT_EQ(kHotspotBody, part);
  // Overlapping handles: the last one wins.
  RecordNode* tiny = Add(kShapePolygon, {{20, 20}, {22, 20}, {21, 60}});
  // (21, 20) is 1 pixel from both vertex 0 and vertex 1.
  EXPECT_EQ(tiny, Hit(tiny, true, {21, 20}, &part));
  EXPECT_EQ(1, part);
}

TEST_F(Hotspots, MovingKeepsEveryPointInsideThePicture) {
  RecordNode* r = Add(kShapePolygon, {{10, 10}, {30, 20}, {20, 40}});
  POINT anchor = {20, 20};
  // The shape moves by the cursor's way from the anchor, here (5, -3), and the anchor follows.
  MoveHotspot(HotspotOf(r), &anchor, {25, 17}, kPicture);
  EXPECT_EQ(15, HotspotOf(r)->points[0].x);
  EXPECT_EQ(7, HotspotOf(r)->points[0].y);
  EXPECT_EQ(25, anchor.x);
  EXPECT_EQ(17, anchor.y);
  // The cursor asks for (-525, 883), but the shape can go just 15 left and 43 down. The anchor
  // moves by that same (-15, 43), to (10, 60) and not to the cursor, so the grip stays on the same
  // spot of the shape.
  MoveHotspot(HotspotOf(r), &anchor, {-500, 900}, kPicture);
  EXPECT_EQ(0, HotspotOf(r)->points[0].x);   // leftmost point at the left edge
  EXPECT_EQ(80, HotspotOf(r)->points[2].y);  // lowest point at the bottom edge
  EXPECT_EQ(10, anchor.x);
  EXPECT_EQ(60, anchor.y);
}

TEST_F(Hotspots, ResizedRectangleCornersKeepTheirDistance) {
  struct Case {
    int part;
    POINT to;
    HotspotPoint a, b;
  };
  // The opposite corner stays fixed, and a side keeps at least 3 pixels: part 0 dragged to (60,
  // 60) stops at 40 - 3 = 37 and 30 - 3 = 27. Parts 1 and 3 change one coordinate of each stored
  // corner.
  const Case cases[] = {
      {0, {5, 6}, {5, 6}, {40, 30}},
      {0, {60, 60}, {37, 27}, {40, 30}},
      {1, {50, 2}, {10, 2}, {50, 30}},
      {1, {0, 70}, {10, 27}, {13, 30}},
      {2, {70, 70}, {10, 10}, {70, 70}},
      {2, {0, 0}, {10, 10}, {13, 13}},
      {3, {1, 50}, {1, 10}, {40, 50}},
      {3, {90, 0}, {37, 10}, {40, 13}},
  };
  for (const Case& c : cases) {
    // A fresh rectangle for each case, since resizing changes the record.
    RecordNode* r = Add(kShapeRect, {{10, 10}, {40, 30}});
    ResizeHotspot(HotspotOf(r), c.part, c.to, kPicture);
    const HotspotData* h = HotspotOf(r);
    EXPECT_EQ(c.a.x, h->points[0].x) << c.part << " to " << c.to.x << "," << c.to.y;
    EXPECT_EQ(c.a.y, h->points[0].y) << c.part << " to " << c.to.x << "," << c.to.y;
    EXPECT_EQ(c.b.x, h->points[1].x) << c.part << " to " << c.to.x << "," << c.to.y;
    EXPECT_EQ(c.b.y, h->points[1].y) << c.part << " to " << c.to.x << "," << c.to.y;
  }
}

TEST_F(Hotspots, ResizedCircleStaysASquareInsideThePicture) {
  struct Case {
    int part;
    POINT to;
    HotspotPoint a, b;
  };
  // The longer distance from the fixed corner gives the side, and the picture cuts both directions
  // alike. For part 1 the fixed corner is (20, 60) and the cursor asks for 70, but there are 60
  // rows above, so the right side ends at 80 and not at 90.
  const Case cases[] = {
      // The x distance leads: side 50 from the fixed corner (60, 60).
      {0, {10, 30}, {10, 10}, {60, 60}},
      // The y distance leads.
      {2, {70, 95}, {20, 20}, {79, 79}},  // cut to the picture's last row
      {1, {90, 18}, {20, 0}, {80, 60}},   // side 60 would pass the top: cut to 60 at y 0
  };
  for (const Case& c : cases) {
    RecordNode* r = Add(kShapeCircle, {{20, 20}, {60, 60}});
    ResizeHotspot(HotspotOf(r), c.part, c.to, kPicture);
    const HotspotData* h = HotspotOf(r);
    EXPECT_EQ(h->points[1].x - h->points[0].x, h->points[1].y - h->points[0].y) << c.part;
    EXPECT_EQ(c.a.x, h->points[0].x) << c.part;
    EXPECT_EQ(c.a.y, h->points[0].y) << c.part;
    EXPECT_EQ(c.b.x, h->points[1].x) << c.part;
    EXPECT_EQ(c.b.y, h->points[1].y) << c.part;
  }
}

TEST_F(Hotspots, PolygonVertexFollowsTheCursor) {
  RecordNode* r = Add(kShapePolygon, {{1, 1}, {9, 1}, {5, 9}});
  ResizeHotspot(HotspotOf(r), 2, {70, 3}, kPicture);
  EXPECT_EQ(70, HotspotOf(r)->points[2].x);
  EXPECT_EQ(3, HotspotOf(r)->points[2].y);
  // An index past the last vertex is ignored and adds no point.
  ResizeHotspot(HotspotOf(r), 5, {1, 1}, kPicture);  // no such vertex
  EXPECT_EQ(3, HotspotOf(r)->pointCount);
}

TEST_F(Hotspots, CircleBeingDrawnGrowsAsASquare) {
  RecordNode* circle = Add(kShapeCircle, {{50, 40}, {50, 40}});
  struct Case {
    POINT to;
    POINT placed;
  };
  const Case cases[] = {{{60, 45}, {60, 50}}, {{30, 35}, {30, 20}}, {{99, 79}, {90, 80}},  // the bottom edge cuts the side to 40
                        {{50, 40}, {50, 40}}};
  for (const Case& c : cases) {
    // Returns the place for the second corner, measured from the first at (50, 40), and leaves the
    // record as it is, so one circle serves all cases. For (30, 35) the distances are 20 and 5,
    // which gives (30, 20).
    const POINT placed = PlaceDrawingVertex(HotspotOf(circle), c.to, kPicture);
    EXPECT_EQ(c.placed.x, placed.x) << c.to.x << "," << c.to.y;
    EXPECT_EQ(c.placed.y, placed.y) << c.to.x << "," << c.to.y;
  }
  RecordNode* rect = Add(kShapeRect, {{50, 40}, {50, 40}});
  // A rectangle needs no equal sides, so its corner goes right where the cursor is.
  const POINT free = PlaceDrawingVertex(HotspotOf(rect), {99, 3}, kPicture);
  EXPECT_EQ(99, free.x);
  EXPECT_EQ(3, free.y);
}

}  // namespace
