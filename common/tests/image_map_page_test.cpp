/*
 * Writes hotspot lists out as XHTML image map pages, reads pages back into lists and compares the
 * two. Tests describe hotspots as plain Area values; HotspotList turns them into the linked
 * records that the writer and reader take, and back again for ExpectSameAreas. Other tests feed
 * the reader hand-made pages: broken, truncated, over-long or holding foreign content. A refused
 * read must return 0 and leave both the caller's list and the picture path as they were. The heap
 * functions defined here share one flag with the test that makes memory run out.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "common/imaging/hotspot.h"
#include "common/helpdata/image_map_page.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

// This program's own copy of the common library's heap, so that a test can
// make the allocation of texts and buffers fail. Pool pages are still
// served: a pool without memory shows a message box.
namespace {
// While set, allocations are refused except those of exactly kPoolPageBytes. It is global, so a
// test that sets it must clear it before anything else runs.
bool g_failHeap = false;
}

extern "C" {
// Pool pages are told apart by their size alone. Blocks come back zeroed, in failing mode too.
void* TSL_API AllocateHeapMemory(unsigned size) {
  if (g_failHeap && size != kPoolPageBytes) return nullptr;
  return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
}
void TSL_API FreeHeapMemory(void* block) {
  if (block) HeapFree(GetProcessHeap(), 0, block);
}
// A null block makes this a plain allocation, so the pool page exception holds there as well. A
// refused resize returns null and leaves the old block valid and still owned by the caller.
void* TSL_API ReallocateHeapMemory(void* block, unsigned size) {
  if (!block) return AllocateHeapMemory(size);
  if (g_failHeap) return nullptr;
  return HeapReAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, block, size);
}
}

namespace {

// A hotspot as a value that owns its texts, so expected and read areas can be compared without
// regard to the life of the list. For rectangles and circles the points are two opposite corners;
// a circle is held by its bounding box, not by centre and radius.
struct Area {
  int32_t shape;
  std::vector<HotspotPoint> points;
  std::string href, alt, target;
  int32_t user = 0;
};

// Owns the records reached from `head` and deletes them at the end of the scope. Pass it by
// reference: a copy would share the same records, and both destructors would delete them.
class HotspotList {
 public:
  ~HotspotList() { DeleteAllFromLinkedList(&head); }
  // Fills a new record completely before linking it at the end, so the list keeps the order of the
  // calls. There is no check on the number of points; callers must stay within kMaxHotspotPoints.
  void Add(const Area& a) {
    RecordNode* r = NewHotspot(a.shape);
    // Leaves only this function: the calling test goes on with a shorter list.
    ASSERT_TRUE(r);
    HotspotData* h = HotspotOf(r);
    h->pointCount = static_cast<int32_t>(a.points.size());
    for (size_t i = 0; i < a.points.size(); ++i) h->points[i] = a.points[i];
    // lstrcpynA counts the terminator in its limit, so a text of the field's full byte size would
    // lose its last character here.
    lstrcpynA(h->href, a.href.c_str(), kHotspotHrefBytes);
    lstrcpynA(h->alt, a.alt.c_str(), kHotspotAltBytes);
    lstrcpynA(h->target, a.target.c_str(), kHotspotTargetBytes);
    h->user = a.user;
    AppendToLinkedList(&head, nullptr, r, nullptr);
  }
  // Copies the records out in list order. Only the first pointCount points are taken; whatever
  // lies behind them in the record is ignored.
  std::vector<Area> Areas() const {
    std::vector<Area> areas;
    for (const RecordNode* r = head; r; r = r->next) {
      const HotspotData* h = HotspotOf(r);
      Area a{h->shape, {h->points, h->points + h->pointCount}, h->href, h->alt, h->target, h->user};
      areas.push_back(a);
    }
    return areas;
  }
  RecordNode* head = nullptr;
};

void ExpectSameAreas(const std::vector<Area>& expected, const std::vector<Area>& actual) {
  // The sizes must agree before the loop, since it indexes both vectors by the length of
  // `expected`. A mismatch ends this helper but not the test that called it.
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "area " << i);
    EXPECT_EQ(expected[i].shape, actual[i].shape);
    EXPECT_EQ(expected[i].points, actual[i].points);
    EXPECT_EQ(expected[i].href, actual[i].href);
    EXPECT_EQ(expected[i].alt, actual[i].alt);
    EXPECT_EQ(expected[i].target, actual[i].target);
    EXPECT_EQ(expected[i].user, actual[i].user);
  }
}

// A polygon with as many points as a record takes, running from (0, 100) to (45, 85) when the
// limit is 16. The coordinates differ from point to point, so a swapped or dropped one shows.
std::vector<HotspotPoint> SixteenPoints() {
  std::vector<HotspotPoint> points;
  for (int i = 0; i < kMaxHotspotPoints; ++i) points.push_back({i * 3, 100 - i});
  return points;
}

// Between them the areas cover quotes, markup characters, a byte outside ASCII, empty texts, a
// full polygon, a negative user number and a default area that still has coordinates. Several
// tests share the list, and some use single entries by index, so the order matters.
const std::vector<Area> kEveryShape = {
    {kShapeRect, {{1, 2}, {30, 40}}, "topic.htm#a", "A \"quoted\" <rect> & \xE9", "_blank", 7},
    {kShapeCircle, {{10, 20}, {30, 40}}, "", "", "", 0},
    {kShapePolygon, SixteenPoints(), "http://x/?a=1&b=2", "", "main", -3},
    {kShapeDefault, {{0, 0}, {5, 5}}, "whole.htm", "whole", "", 0},
};

TEST(ImageMapPage, EveryShapeRoundTrips) {
  tsltest::TempDir dir;
  const std::string page = dir.file("logo.htm"), picture = dir.file("logo.gif");
  HotspotList written;
  for (const Area& a : kEveryShape) written.Add(a);
  ASSERT_EQ(1, WriteImageMapFile(page.c_str(), picture.c_str(), written.head));
  HotspotList read;
  char picturePath[MAX_PATH] = {};
  ASSERT_EQ(1, ReadImageMapPage(page.c_str(), &read.head, picturePath));
  ExpectSameAreas(kEveryShape, read.Areas());
  // The page names the picture relative to itself, but the reader gives back a full path. Case is
  // ignored, as Windows does for file names.
  EXPECT_STRCASEEQ(picture.c_str(), picturePath);
}

TEST(ImageMapPage, WritesThePageLineByLine) {
  tsltest::TempDir dir;
  const std::string page = dir.file("logo.htm");
  HotspotList list;
  // The box from (10, 20) to (30, 40) is written as centre (20, 30) and radius 10, hence
  // "20,30,10" below. An empty alt or target and a user number of 0 are left out, while href is
  // written even when empty. The ampersand becomes a numeric entity.
  list.Add({kShapeCircle, {{10, 20}, {30, 40}}, "a&b.htm", "", "", 0});
  list.Add({kShapeRect, {{1, 2}, {3, 4}}, "", "Tip", "_top", 12});
  list.Add({kShapePolygon, {{1, 1}, {9, 1}, {5, 8}}, "p.htm", "", "", 0});
  ASSERT_EQ(1, WriteImageMapFile(page.c_str(), dir.file("logo.gif").c_str(), list.head));
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
      "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
      "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\r\n"
      "<body>\r\n"
      "  <center>\r\n"
      "    <img src=\"logo.gif\" border=\"0\" usemap=\"#Tessaline\" />\r\n"
      "  </center>\r\n"
      "  <map name=\"#Tessaline\">\r\n"
      "    <area shape=\"circle\" coords=\"20,30,10\" href=\"a&#38;b.htm\" />\r\n"
      "    <area shape=\"rect\" coords=\"1,2,3,4\" alt=\"Tip\" href=\"\" target=\"_top\" "
      "user=\"12\" />\r\n"
      "    <area shape=\"poly\" coords=\"1,1,9,1,5,8\" href=\"p.htm\" />\r\n"
      "  </map>\r\n"
      "</body>\r\n"
      "</html>\r\n";
  EXPECT_EQ(expected, tsltest::ReadFileBytes(page));
}

TEST(ImageMapPage, PictureElsewhereIsNamedRelativeToThePage) {
  tsltest::TempDir dir;
  const std::string page = dir.file("maps\\logo.htm"), picture = dir.file("pictures\\logo & co.gif");
  // The page's folder has to exist, since the writer does not create it. The pictures folder is
  // left out on purpose: the picture's path is worked out without the file being there.
  CreateDirectoryA(dir.file("maps").c_str(), nullptr);
  ASSERT_EQ(1, WriteImageMapFile(page.c_str(), picture.c_str(), nullptr));
  const std::string text = tsltest::ReadFileBytes(page);
  // The relative path is written with forward slashes and its ampersand escaped. Only the tail is
  // searched for, so the way up from the page's folder is checked by the read below.
  EXPECT_NE(std::string::npos, text.find("pictures/logo &#38; co.gif\"")) << text;
  HotspotList read;
  char picturePath[MAX_PATH] = {};
  ASSERT_EQ(1, ReadImageMapPage(page.c_str(), &read.head, picturePath));
  EXPECT_STRCASEEQ(picture.c_str(), picturePath);
}

TEST(ImageMapPage, AFailedSaveKeepsThePageThatWasThere) {
  tsltest::TempDir dir;
  const std::string page = dir.file("logo.htm"), picture = dir.file("logo.gif");
  HotspotList old;
  old.Add(kEveryShape[0]);
  ASSERT_EQ(1, WriteImageMapFile(page.c_str(), picture.c_str(), old.head));
  const std::string before = tsltest::ReadFileBytes(page);
  // Another program holds the page open without sharing: it cannot be
  // replaced, and the save must say so and leave it whole.
  tsl::FileHandle lock(CreateFileA(page.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  // Without the lock the save would succeed and the test would prove nothing.
  ASSERT_TRUE(lock);
  HotspotList changed;
  changed.Add(kEveryShape[1]);
  EXPECT_EQ(0, WriteImageMapFile(page.c_str(), picture.c_str(), changed.head));
  // The handle shares nothing, so the test itself could not read the page until it is closed.
  lock.reset();
  EXPECT_EQ(before, tsltest::ReadFileBytes(page));
  // A page in a folder that does not exist must be reported as a failed save too.
  EXPECT_EQ(0, WriteImageMapFile(dir.file("missing\\logo.htm").c_str(), picture.c_str(),
                                 changed.head));
}

// One raw page and the areas the reader must make of it, in page order.
struct HostileCase {
  const char* name;
  std::string page;
  std::vector<Area> areas;
};

// Closes body and html properly. Cases that need the text to stop early spell out their own page.
std::string Page(const std::string& body) { return "<html><body>" + body + "</body></html>"; }

// Coordinates are read in pairs, and a missing last one is 0: "3,4,5" gives (3, 4) and (5, 0). A
// shape that is unknown or absent becomes the default shape. In the circle, the huge numbers are
// limited to 1000000 either way and "x" counts as 0, so centre (1000000, 0) with radius -1000000
// gives the corners (2000000, 1000000) and (0, -1000000).
const HostileCase kHostile[] = {
    {"no map element", Page("<area shape=rect coords=1,2,3,4>"), {}},
    {"after the map's end",
     Page("<map><area shape=rect coords=1,2,3,4></map><map><area shape=rect coords=5,6,7,8>"),
     {{kShapeRect, {{1, 2}, {3, 4}}, "", "", "", 0}}},
    {"area in a comment",
     Page("<map><!-- <area shape=rect coords=9,9,9,9> --><area shape=RECT coords=1,2,3,4>"),
     {{kShapeRect, {{1, 2}, {3, 4}}, "", "", "", 0}}},
    {"unknown and missing shapes",
     Page("<map><area shape=star coords=1,2><area coords=3,4,5>"),
     {{kShapeDefault, {{1, 2}}, "", "", "", 0}, {kShapeDefault, {{3, 4}, {5, 0}}, "", "", "", 0}}},
    {"more than 32 numbers",
     Page("<map><area shape=poly coords=\"" + [] {
       std::string c;
       for (int i = 0; i < 40; ++i) c += std::to_string(i) + ",";
       return c;
     }() + "\">"),
     {{kShapePolygon, [] {
         // Of the 40 numbers 0 to 39 the first 32 are kept, which makes 16 points ending in (30,
         // 31).
         std::vector<HotspotPoint> p;
         for (int i = 0; i < 16; ++i) p.push_back({2 * i, 2 * i + 1});
         return p;
       }(),
       "", "", "", 0}}},
    {"huge and broken numbers", Page("<map><area shape=circle coords=\"99999999999,x,-99999999999\">"), {{kShapeCircle, {{2000000, 1000000}, {0, -1000000}}, "", "", "", 0}}},
    // The end of the file ends the tag, and the area is taken as far as it goes.
    {"page ends inside a tag", "<html><body><map><area shape=rect coords=\"1,2", {{kShapeRect, {{1, 2}}, "", "", "", 0}}},
    {"empty page", "", {}},
};

TEST(ImageMapPage, HostilePagesReadSafely) {
  tsltest::TempDir dir;
  const std::string path = dir.file("hostile.htm");
  for (const HostileCase& c : kHostile) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(tsltest::WriteFileBytes(path, c.page));
    HotspotList read;
    char picturePath[MAX_PATH] = "unchanged";
    // Even a page without any areas counts as read. None of these pages names a picture, so the
    // path buffer must keep its text.
    ASSERT_EQ(1, ReadImageMapPage(path.c_str(), &read.head, picturePath));
    ExpectSameAreas(c.areas, read.Areas());
    EXPECT_STREQ("unchanged", picturePath);
  }
}

// Circles are written as centre and radius; corners at the far ends of
// int32 must not wrap, and no number may be cut.
TEST(ImageMapPage, CirclesAtTheCoordinateLimitsAreWrittenWhole) {
  tsltest::TempDir dir;
  const std::string page = dir.file("logo.htm");
  struct Case {
    HotspotPoint from, to;
    const char* coords;
  };
  // Corners given in reverse order yield a negative radius, which is written as it is. In the last
  // case the width is 4294967295, too much for int32; half of it is 2147483647, and -2147483648 +
  // 2147483647 puts the centre at -1.
  const Case cases[] = {
      {{-2000000, -2000000}, {0, 0}, "-1000000,-1000000,1000000"},
      {{0, 0}, {-2000000, -2000000}, "-1000000,-1000000,-1000000"},
      {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, "-1,-1,2147483647"},
  };
  for (const Case& c : cases) {
    HotspotList list;
    list.Add({kShapeCircle, {c.from, c.to}, "", "", "", 0});
    ASSERT_EQ(1, WriteImageMapFile(page.c_str(), dir.file("logo.gif").c_str(), list.head));
    const std::string text = tsltest::ReadFileBytes(page);
    EXPECT_NE(std::string::npos, text.find(std::string("coords=\"") + c.coords + "\"")) << text;
  }
}

// A read that runs out of memory part way must not pass for the whole
// page: the editor would save the part back over the page.
TEST(ImageMapPage, APageThatCannotBeReadWholeReadsNothing) {
  tsltest::TempDir dir;
  const std::string page = dir.file("logo.htm");
  HotspotList written;
  for (const Area& a : kEveryShape) written.Add(a);
  ASSERT_EQ(1, WriteImageMapFile(page.c_str(), dir.file("logo.gif").c_str(), written.head));

  HotspotList read;
  // The list starts with one area, so the test can tell an untouched list from an emptied one.
  read.Add({kShapeRect, {{1, 1}, {2, 2}}, "kept.htm", "", "", 0});
  char picturePath[MAX_PATH] = "kept";
  g_failHeap = true;
  // The result is stored, not checked in place, so that the flag is cleared before an assertion
  // can leave the test.
  const int result = ReadImageMapPage(page.c_str(), &read.head, picturePath);
  g_failHeap = false;
  EXPECT_EQ(0, result);
  ASSERT_EQ(1u, read.Areas().size());
  EXPECT_EQ("kept.htm", read.Areas()[0].href);
  EXPECT_STREQ("kept", picturePath);

  // With memory the same page reads whole, behind what the list held.
  ASSERT_EQ(1, ReadImageMapPage(page.c_str(), &read.head, picturePath));
  const std::vector<Area> areas = read.Areas();
  ASSERT_EQ(1 + kEveryShape.size(), areas.size());
  // Skips the area that was there before; the reader appends and does not replace.
  ExpectSameAreas(kEveryShape, {areas.begin() + 1, areas.end()});
}

// A picture whose full path from the page's folder would not fit is not
// named by its relative path, which the current folder would answer: the
// page is not read, and what the editor held stays.
TEST(ImageMapPage, APictureThatCannotBeNamedFromThePageReadsNothing) {
  tsltest::TempDir dir;
  const std::string page = dir.file("logo.htm");
  // The name has 254 characters. It fits in MAX_PATH (260) by itself, but not behind the path of
  // the temporary folder.
  const std::string picture = std::string(250, 'n') + ".gif";
  ASSERT_TRUE(tsltest::WriteFileBytes(
      page, "<html><body><img src=\"" + picture + "\" usemap=\"#Tessaline\"><map name=\"Tessaline\">"
                                                  "<area shape=rect coords=\"1,2,3,4\" href=\"a.htm\"></map></body></html>"));
  HotspotList read;
  char picturePath[MAX_PATH] = "kept";
  EXPECT_EQ(0, ReadImageMapPage(page.c_str(), &read.head, picturePath));
  EXPECT_EQ(nullptr, read.head);
  EXPECT_STREQ("kept", picturePath);
}

// A value longer than the field that holds it would be read cut and saved
// back cut: the page is not read. At the field's length it reads whole.
TEST(ImageMapPage, AValueLongerThanItsFieldReadsNothing) {
  // One byte of each field goes to the terminator. The limit for the target is one character lower
  // still: at kHotspotTargetBytes - 1 characters the page is already refused.
  const std::string longestHref(kHotspotHrefBytes - 1, 'h'), longestAlt(kHotspotAltBytes - 1, 'a'),
      longestTarget(kHotspotTargetBytes - 2, 't');
  // A full name, so that the cut one would still name a picture.
  const std::string pictureTooLong = "C:\\" + std::string(MAX_PATH - 3, 'p');
  struct Case {
    const char* name;
    std::string picture, href, alt, target;
    bool read;
  };
  // Each "one too long" case stretches a single value, so a failure points to the field whose
  // limit moved.
  const Case cases[] = {
      {"every value at its longest", "logo.gif", longestHref, longestAlt, longestTarget, true},
      {"link one too long", "logo.gif", longestHref + "h", "", "", false},
      {"text one too long", "logo.gif", "a.htm", longestAlt + "a", "", false},
      {"target one too long", "logo.gif", "a.htm", "", longestTarget + "t", false},
      {"picture name one too long", pictureTooLong, "a.htm", "", "", false},
      {"every text far too long", "logo.gif", std::string(400, 'h'), std::string(300, 'a'), std::string(50, 't'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tsltest::TempDir dir;
    const std::string page = dir.file("logo.htm");
    const std::string area = "<area shape=rect coords=\"1,2,3,4\" href=\"" + c.href + "\" alt=\"" + c.alt +
                             "\" target=\"" + c.target + "\">";
    ASSERT_TRUE(tsltest::WriteFileBytes(page, "<html><body><img src=\"" + c.picture +
                                                  "\" usemap=\"#Tessaline\"><map name=\"Tessaline\">" + area +
                                                  "</map></body></html>"));
    HotspotList read;
    char picturePath[MAX_PATH] = "kept";
    // A refusal applies to the whole page: neither the area nor the picture name may get through,
    // even when only one of them is too long.
    if (!c.read) {
      EXPECT_EQ(0, ReadImageMapPage(page.c_str(), &read.head, picturePath));
      EXPECT_EQ(nullptr, read.head);
      EXPECT_STREQ("kept", picturePath);
      continue;
    }
    ASSERT_EQ(1, ReadImageMapPage(page.c_str(), &read.head, picturePath));
    const std::vector<Area> areas = read.Areas();
    ASSERT_EQ(1u, areas.size());
    EXPECT_EQ(c.href, areas[0].href);
    EXPECT_EQ(c.alt, areas[0].alt);
    EXPECT_EQ(c.target, areas[0].target);
  }
}

// A save writes the whole page anew, so the reader tells whether the page
// holds anything the writer would not write again.
TEST(ImageMapPage, ThePageSaysWhetherItHoldsMoreThanTheMap) {
  const std::string map = "<map name=\"#Tessaline\"><area shape=rect coords=\"1,2,3,4\" href=\"a.htm\" /></map>";
  const std::string picture = "<img src=\"logo.gif\" border=\"0\" usemap=\"#Tessaline\" />";
  struct Case {
    const char* name;
    std::string page;
    ImageMapPageContent content;
  };
  // Line breaks between elements and comments do not count as content, and neither does a missing
  // map or an empty page. A page is cut short when its map is never closed. If the map is closed
  // but the body is not, as with the area outside the map, it is judged by its content.
  const Case cases[] = {
      {"a map page made by hand", "<html><body><center>" + picture + "</center>\n" + map + "</body></html>\n",
       ImageMapPageContent::kOnlyTheMap},
      {"comments and a page without a map", "<!-- made by hand --><html><body>" + picture + "</body></html>",
       ImageMapPageContent::kOnlyTheMap},
      {"an empty page", "", ImageMapPageContent::kOnlyTheMap},
      {"text after the map", "<html><body>" + picture + map + "<p>Contact us</p></body></html>",
       ImageMapPageContent::kMore},
      {"a heading before the picture", "<html><body><h1>Our logo</h1>" + picture + map + "</body></html>",
       ImageMapPageContent::kMore},
      {"a title", "<html><head><title>Logo</title></head><body>" + picture + map + "</body></html>",
       ImageMapPageContent::kMore},
      {"words in the body", "<html><body>Our logo " + picture + map + "</body></html>", ImageMapPageContent::kMore},
      {"two pictures", "<html><body>" + picture + "<img src=\"other.gif\" />" + map + "</body></html>",
       ImageMapPageContent::kMore},
      {"a second map", "<html><body>" + picture + map + map + "</body></html>", ImageMapPageContent::kMore},
      {"an area outside the map", "<html><body>" + picture + "<area shape=rect coords=\"1,2,3,4\" />" + map,
       ImageMapPageContent::kMore},
      {"cut inside its map", "<html><body>" + picture + "<map name=\"#Tessaline\"><area shape=rect coords=\"1,2",
       ImageMapPageContent::kCutShort},
      {"cut after an area", "<html><body>" + picture + "<map name=\"#Tessaline\"><area shape=rect coords=\"1,2,3,4\" />",
       ImageMapPageContent::kCutShort},
  };
  tsltest::TempDir dir;
  const std::string path = dir.file("logo.htm");
  // What the reader tells of the page's content; -1 when it told nothing.
  const auto contentOf = [&path](const std::string& page) {
    // Starts at a value outside the named ones, so a reader that returns 1 without setting the
    // content is caught as well.
    auto content = static_cast<ImageMapPageContent>(-1);
    HotspotList read;
    char picturePath[MAX_PATH] = "";
    if (!tsltest::WriteFileBytes(path, page) || !ReadImageMapPage(path.c_str(), &read.head, picturePath, &content))
      return -1;
    return static_cast<int>(content);
  };
  for (const Case& c : cases) EXPECT_EQ(static_cast<int>(c.content), contentOf(c.page)) << c.name;

  // What the writer writes reads as nothing but the map.
  HotspotList written;
  for (const Area& a : kEveryShape) written.Add(a);
  ASSERT_EQ(1, WriteImageMapFile(path.c_str(), dir.file("logo.gif").c_str(), written.head));
  HotspotList read;
  char picturePath[MAX_PATH] = "";
  // Starts at the opposite of the expected answer, so the check passes only if the reader sets it.
  ImageMapPageContent content = ImageMapPageContent::kMore;
  ASSERT_EQ(1, ReadImageMapPage(path.c_str(), &read.head, picturePath, &content));
  EXPECT_EQ(static_cast<int>(ImageMapPageContent::kOnlyTheMap), static_cast<int>(content));
  ExpectSameAreas(kEveryShape, read.Areas());
}

TEST(ImageMapPage, MissingPageReadsNothing) {
  tsltest::TempDir dir;
  HotspotList read;
  char picturePath[MAX_PATH] = "kept";
  // A page that does not exist returns 0, unlike an empty one, which reads as a page without
  // areas.
  EXPECT_EQ(0, ReadImageMapPage(dir.file("none.htm").c_str(), &read.head, picturePath));
  EXPECT_EQ(nullptr, read.head);
  EXPECT_STREQ("kept", picturePath);
}

}  // namespace
