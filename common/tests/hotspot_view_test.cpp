/*
 * Checks two helpers of the hotspot editor against tables of inputs and expected results. One
 * turns a stored number into a zoom, with 1 for unsupported values; the other maps client points
 * to picture pixels.
 */
#include <gtest/gtest.h>

#include "common/controls/hotspot_editor.h"

namespace {

TEST(ShedZoom, OnlyOneTwoAndFourAreZooms) {
  struct Case {
    DWORD stored;
    int zoom;
  };
  const Case cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 1}, {4, 4}, {8, 1}, {0xFFFFFFFF, 1}};
  for (const Case& c : cases) EXPECT_EQ(c.zoom, ValidShedZoom(c.stored)) << c.stored;
}

TEST(ShedCanvasPoint, ClientPointsMapIntoThePicture) {
  ShedEditor editor = {};
  editor.pictureLoaded = 1;
  editor.image.endX = 99;  // 100 by 80
  editor.image.endY = 79;
  struct Case {
    int zoom, scrollX, scrollY, centreX, centreY;
    POINT client, picture;
  };
  // The centring offset comes off first, the rest is divided by the zoom, and the scroll is added
  // in picture pixels: at zoom 4 with scroll 10, client x 40 gives 40 / 4 + 10 = 20.
  const Case cases[] = {
      {1, 0, 0, 0, 0, {10, 20}, {10, 20}},
      {2, 0, 0, 0, 0, {10, 21}, {5, 10}},
      {4, 10, 5, 0, 0, {40, 8}, {20, 7}},
      {1, 0, 0, 50, 20, {60, 30}, {10, 10}},
      {2, 0, 0, 50, 20, {60, 30}, {5, 5}},
      {1, 0, 0, 50, 20, {10, 10}, {0, 0}},      // left of the picture
      {4, 0, 0, 0, 0, {1000, 1000}, {99, 79}},  // beyond its far corner
  };
  for (const Case& c : cases) {
    editor.zoom = c.zoom;
    editor.scrollX = c.scrollX;
    editor.scrollY = c.scrollY;
    editor.centreX = c.centreX;
    editor.centreY = c.centreY;
    const POINT p = GetCanvasPoint(&editor, c.client);
    EXPECT_EQ(c.picture.x, p.x) << c.zoom << " " << c.client.x;
    EXPECT_EQ(c.picture.y, p.y) << c.zoom << " " << c.client.y;
  }
}

}  // namespace
