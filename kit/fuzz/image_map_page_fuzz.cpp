// Mutation fuzzing of the image-map page reader, run by hand under Wine
// (run_image_map_fuzz.sh): image_map_page_fuzz seconds [seed.htm...].
// Without seeds it starts from a page of every shape as the hotspot editor
// writes it. The gallery copies a picture's page with its hotspots, and
// the hotspot editor opens it, from pages anyone may have edited. Each
// round damages a page and reads it onto a list that already holds a
// hotspot. A failed read leaves that list as it was; a read one keeps that
// hotspot first and adds hotspots whose texts end inside their fields and
// whose points fit; written again beside the page they read back the same.
// Neither ever changes the page read. The first input that breaks this is
// saved beside the artifacts.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/helpdata/image_map_page.h"
#include "common/imaging/hotspot.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/text_mutation.h"

namespace {

const std::string kLongText(400, 'A');

tsltest::TextMutator g_mutator({"<", ">", "/>", "\"", "'", "=", "<map name=\"Tessaline\">", "</map>",
                                "<area shape=\"rect\" coords=\"1,2,3,4\" href=\"a.htm\" />",
                                "<area shape=\"poly\" coords=\"", "<area shape=\"circle\" coords=\"-5,9,2147483647\" />",
                                "<area shape=\"default\" />", "<img src=\"", "<img src=\"..\\..\\x.gif\" usemap=\"",
                                "<!--", "-->", ",", "99999999999", "&amp;", "&#0;", "&#233;", "\r\n", "\xE9",
                                std::string_view("\0", 1), kLongText});

// A list owning its records.
struct Hotspots {
  ~Hotspots() { DeleteAllFromLinkedList(&head); }
  RecordNode* head = nullptr;
};

bool EndsInside(const char* text, size_t bytes) { return memchr(text, 0, bytes) != nullptr; }

bool SameHotspot(const HotspotData& a, const HotspotData& b) {
  return a.shape == b.shape && a.pointCount == b.pointCount &&
         memcmp(a.points, b.points, sizeof(HotspotPoint) * static_cast<size_t>(a.pointCount)) == 0 &&
         strcmp(a.href, b.href) == 0 && strcmp(a.alt, b.alt) == 0 && strcmp(a.target, b.target) == 0 &&
         a.user == b.user;
}

class Session {
 public:
  explicit Session(const tsltest::TempDir& folder) : page_(folder.file("page.htm")), copy_(folder.file("copy.htm")) {}
  long read() const { return read_; }

  // Empty when the oracle holds, else what broke it.
  std::string Check(const std::string& input) {
    tsltest::WriteFileBytes(page_, input);
    Hotspots list;
    RecordNode* held = NewHotspot(kShapeRect);
    if (!held) return "no memory for the list's hotspot";
    lstrcpyA(HotspotOf(held)->href, "held.htm");
    AppendToLinkedList(&list.head, nullptr, held, nullptr);
    // As the callers pass it: a page without a picture leaves it.
    char picture[MAX_PATH] = "prior.gif";
    const int ok = ReadImageMapPage(page_.c_str(), &list.head, picture);
    if (tsltest::ReadFileBytes(page_) != input) return "the page read was changed";
    if (list.head != held) return "the list's first hotspot was lost";
    if (!ok) return held->next ? "a failed read added hotspots" : std::string();
    ++read_;
    if (!EndsInside(picture, sizeof picture)) return "the picture path runs past its buffer";
    for (const RecordNode* spot = held->next; spot; spot = spot->next) {
      const HotspotData* data = HotspotOf(spot);
      if (data->pointCount < 0 || data->pointCount > kMaxHotspotPoints) return "a hotspot has too many points";
      if (!EndsInside(data->href, sizeof data->href) || !EndsInside(data->alt, sizeof data->alt) ||
          !EndsInside(data->target, sizeof data->target))
        return "a hotspot's text runs past its field";
    }
    if (!WriteImageMapFile(copy_.c_str(), picture, held->next)) return "what was read cannot be written";
    Hotspots again;
    char againPicture[MAX_PATH] = {};
    if (!ReadImageMapPage(copy_.c_str(), &again.head, againPicture)) return "what was written cannot be read";
    const RecordNode* first = held->next;
    const RecordNode* second = again.head;
    for (; first && second; first = first->next, second = second->next)
      if (!SameHotspot(*HotspotOf(first), *HotspotOf(second))) return "a hotspot changed on the round trip";
    if (first || second) return "the round trip changed the number of hotspots";
    if (tsltest::ReadFileBytes(page_) != input) return "writing the copy changed the page read";
    return {};
  }

 private:
  std::string page_, copy_;
  long read_ = 0;
};

// A page of every shape, as the hotspot editor writes it.
std::string EveryShapePage(const tsltest::TempDir& folder) {
  struct Shape {
    int32_t shape;
    std::vector<HotspotPoint> points;
    const char* href;
  };
  const Shape shapes[] = {{kShapeRect, {{1, 2}, {30, 40}}, "topic.htm#a"},
                          {kShapeCircle, {{10, 20}, {30, 40}}, "LNK0000002A"},
                          {kShapePolygon, {{1, 1}, {9, 1}, {5, 8}}, "http://x/?a=1&b=2"},
                          {kShapeDefault, {{0, 0}, {5, 5}}, "whole.htm"}};
  Hotspots list;
  for (const Shape& shape : shapes) {
    RecordNode* spot = NewHotspot(shape.shape);
    if (!spot) return {};
    HotspotData* data = HotspotOf(spot);
    data->pointCount = static_cast<int32_t>(shape.points.size());
    for (size_t i = 0; i < shape.points.size(); ++i) data->points[i] = shape.points[i];
    lstrcpyA(data->href, shape.href);
    lstrcpyA(data->alt, "A \"quoted\" <tip> & \xE9");
    AppendToLinkedList(&list.head, nullptr, spot, nullptr);
  }
  const std::string page = folder.file("seed.htm");
  if (!WriteImageMapFile(page.c_str(), folder.file("seed.gif").c_str(), list.head)) return {};
  return tsltest::ReadFileBytes(page);
}

std::string Mutate(std::string text) { return g_mutator.Mutated(std::move(text), 4, 48); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: image_map_page_fuzz seconds [seed.htm...]\n"
                 "       image_map_page_fuzz check page.htm\n");
    return 2;
  }
  tsltest::TempDir folder;
  Session session(folder);
  if (strcmp(argv[1], "check") == 0) {
    if (argc < 3) return 2;
    return tsltest::CheckSavedInput(argv[2], [&](const std::string& input) { return session.Check(input); });
  }
  std::vector<std::string> seeds;
  for (int i = 2; i < argc; ++i) seeds.push_back(tsltest::ReadFileBytes(argv[i]));
  const std::string everyShape = EveryShapePage(folder);
  if (everyShape.empty()) {
    std::fprintf(stderr, "the page of every shape could not be written\n");
    return 2;
  }
  seeds.push_back(everyShape);
  const int result = tsltest::RunMutationRounds(
      g_mutator, atoi(argv[1]), seeds, Mutate,
      [&](const std::string&, const std::string& input) { return session.Check(input); }, "image_map_fuzz_input.htm");
  std::printf("%ld inputs read as pages\n", session.read());
  return result;
}
