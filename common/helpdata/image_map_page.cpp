#include "common/helpdata/image_map_page.h"

#include <shlwapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "common/files/buffered_file.h"
#include "common/imaging/hotspot.h"
#include "common/text/small_html_tag_reader.h"
#include "common/paths/url_path.h"
#include "common/text/text_compare.h"

namespace {

constexpr int kMaxCoordinates = 2 * kMaxHotspotPoints;
// Coordinates beyond any picture the kit loads are cut here, so that
// arithmetic on hostile values cannot overflow.
constexpr long kCoordinateLimit = 1000000;

struct ShapeName {
  int32_t shape;
  const char* name;
};
constexpr ShapeName kShapeNames[] = {
    {kShapeDefault, "default"}, {kShapeRect, "rect"}, {kShapeCircle, "circle"}, {kShapePolygon, "poly"}};

const char* NameOfShape(int32_t shape) {
  for (const ShapeName& s : kShapeNames)
    if (s.shape == shape) return s.name;
  return "default";
}

int32_t ShapeOfName(const char* name) {
  // "default" reads as the default shape, as does any unknown word.
  for (const ShapeName& s : kShapeNames)
    if (s.shape != kShapeDefault && EqualNoCase(name, s.name)) return s.shape;
  return kShapeDefault;
}

// Splits "x,y,..." into at most kMaxCoordinates numbers; returns how many.
int ParseCoordinates(const char* text, long numbers[kMaxCoordinates]) {
  int count = 0;
  const char* p = text;
  while (*p && count < kMaxCoordinates) {
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    numbers[count++] = std::clamp(value, -kCoordinateLimit, kCoordinateLimit);
    const char* comma = std::strchr(end, ',');
    if (!comma) break;
    p = comma + 1;
  }
  return count;
}

// Copies an attribute into a field of fieldBytes; an absent one leaves it
// empty. False when the value is longer than the field: read cut, the next
// save would write a link or text that is not the page's.
bool ReadAttributeField(const RecordNode* tag, const char* name, char* field, size_t fieldBytes) {
  char text[kHtmlAttributeValueChars + 1];
  field[0] = '\0';
  if (!GetTagAttribute(tag, name, text, sizeof text)) return true;
  const size_t length = std::strlen(text);
  if (length >= fieldBytes) return false;
  std::memcpy(field, text, length + 1);
  return true;
}

// The area of the tag, or null when it cannot be held whole (out of memory,
// or a value longer than its field).
RecordNode* ReadArea(const RecordNode* tag) {
  char text[kHtmlAttributeValueChars + 1];
  // An area without a shape is the default shape, as an unknown word is.
  (void)GetTagAttribute(tag, "shape", text, sizeof text);
  RecordNode* record = NewHotspot(ShapeOfName(text));
  if (!record) return nullptr;
  HotspotData* h = HotspotOf(record);
  long numbers[kMaxCoordinates] = {};
  // An area without coordinates has no points.
  (void)GetTagAttribute(tag, "coords", text, sizeof text);
  const int count = ParseCoordinates(text, numbers);
  if (h->shape == kShapeCircle) {
    // Centre and radius become the bounding square.
    const long cx = numbers[0], cy = numbers[1], r = numbers[2];
    h->points[0] = {static_cast<int32_t>(cx - r), static_cast<int32_t>(cy - r)};
    h->points[1] = {static_cast<int32_t>(cx + r), static_cast<int32_t>(cy + r)};
    h->pointCount = 2;
  } else {
    for (int i = 0; i < count; ++i) {
      int32_t& slot = i % 2 ? h->points[i / 2].y : h->points[i / 2].x;
      slot = static_cast<int32_t>(numbers[i]);
    }
    h->pointCount = (count + 1) / 2;
  }
  if (!ReadAttributeField(tag, "alt", h->alt, kHotspotAltBytes) ||
      !ReadAttributeField(tag, "href", h->href, kHotspotHrefBytes) ||
      !ReadAttributeField(tag, "target", h->target, kHotspotTargetBytes - 1)) {
    DeleteAllFromLinkedList(&record);
    return nullptr;
  }
  if (GetTagAttribute(tag, "user", text, sizeof text))
    h->user = static_cast<int32_t>(std::strtol(text, nullptr, 10));
  return record;
}

void WriteAttribute(BufferedFile* file, const char* name, const char* value) {
  WriteBufferedByte(file, ' ');
  WriteBufferedString(file, name);
  WriteBufferedString(file, "=\"");
  WriteXmlText(file, value);
  WriteBufferedByte(file, '"');
}

// Points come from the editor and from pages as int32; the arithmetic is
// done wide so that no picture coordinate can wrap.
std::string CoordinatesOf(const HotspotData* h) {
  if (h->shape == kShapeCircle) {
    const int64_t r = (static_cast<int64_t>(h->points[1].x) - h->points[0].x) / 2;
    return std::to_string(h->points[0].x + r) + ',' + std::to_string(h->points[0].y + r) + ',' +
           std::to_string(r);
  }
  std::string coords;
  const int count = std::clamp<int>(h->pointCount, 0, kMaxHotspotPoints);
  for (int i = 0; i < count; ++i) {
    if (i) coords += ',';
    coords += std::to_string(h->points[i].x) + ',' + std::to_string(h->points[i].y);
  }
  return coords;
}

void WriteArea(BufferedFile* file, const HotspotData* h) {
  WriteIndentedText(file, "<area");
  WriteAttribute(file, "shape", NameOfShape(h->shape));
  WriteAttribute(file, "coords", CoordinatesOf(h).c_str());
  if (h->alt[0]) WriteAttribute(file, "alt", h->alt);
  WriteAttribute(file, "href", h->href);
  if (h->target[0]) WriteAttribute(file, "target", h->target);
  if (h->user) WriteAttribute(file, "user", std::to_string(h->user).c_str());
  WriteBufferedString(file, " />");
  WriteBufferedLine(file, nullptr);
}

// The picture as the page names it: its file name when it lies beside the
// page (as it does when the page was made for it); a picture kept in
// another folder is named relative to the page, so the page still finds it.
std::string PictureReference(const char* pagePath, const char* picturePath) {
  const char* name = PathFindFileNameA(picturePath);
  const std::string pictureFolder(picturePath, name - picturePath);
  const char* pageName = PathFindFileNameA(pagePath);
  const std::string pageFolder(pagePath, pageName - pagePath);
  if (pictureFolder.empty() || EqualNoCase(pictureFolder.c_str(), pageFolder.c_str()))
    return name;
  char relative[MAX_PATH];
  lstrcpynA(relative, picturePath, sizeof relative);
  const std::string folder = pageFolder.empty() ? pageFolder : pageFolder.substr(0, pageFolder.size() - 1);
  if (!MakeRelativeUrl(folder.c_str(), relative, sizeof relative)) return name;
  return relative;
}

// The elements that frame the picture and its map in a page the writer
// made (and in a map page made by hand): a save writes them again.
bool IsPageFrame(std::string_view name) {
  for (const char* frame : {"?xml", "!doctype", "html", "/html", "body", "/body", "center", "/center", "/img", "/area"})
    if (name == frame) return true;
  return false;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

int ReadImageMapPage(const char* pagePath, RecordNode** list, char* picturePath, ImageMapPageContent* content) {
  auto file = std::make_unique<BufferedFile>();
  if (!OpenBufferedFile(file.get(), pagePath, GENERIC_READ)) return 0;
  // Hotspots are collected apart and handed over only when the page was
  // read whole: a page cut short by a failed allocation would otherwise
  // look complete, and the next save would drop the hotspots not read.
  RecordNode* read = nullptr;
  char picture[MAX_PATH] = {};
  bool inMap = false, whole = true;
  // What a save would not write again; asked for, the page is read on
  // past its map, where only the frame's end tags may follow.
  bool mapEnded = false, more = false;
  int pictures = 0, maps = 0;
  char c = 0;
  while (whole && !(mapEnded && (more || !content)) && ReadBufferedByte(file.get(), &c)) {
    if (c != '<') {
      if (!IsBlank(c)) more = true;
      continue;
    }
    RecordNode* tag = ReadHtmlTag(file.get());
    if (!tag) {
      whole = false;
      break;
    }
    const std::string_view name = RecordData<TagRecord>(tag)->name;
    if (name == "!--") {
      SkipHtmlComment(file.get());
    } else if (mapEnded) {
      if (!IsPageFrame(name)) more = true;
    } else if (name == "img") {
      ++pictures;
      char src[MAX_PATH];
      if (!ReadAttributeField(tag, "src", src, sizeof src)) {
        whole = false;  // a cut name would be another picture
      } else if (src[0]) {
        // A picture whose full path does not fit is not named by its
        // relative path, which would be taken from the current folder.
        if (ResolveLinkPath(pagePath, src, sizeof src) < 0)
          whole = false;
        else
          lstrcpynA(picture, src, MAX_PATH);
      }
    } else if (name == "map") {
      inMap = true;
      ++maps;
    } else if (name == "/map") {
      mapEnded = true;
    } else if (name == "area" && inMap) {
      if (RecordNode* area = ReadArea(tag)) {
        AppendToLinkedList(&read, nullptr, area, nullptr);
      } else {
        whole = false;
      }
    } else if (!IsPageFrame(name)) {
      more = true;
    }
    DeleteAllFromLinkedList(&tag);
  }
  CloseReadBufferedFile(file.get());
  if (!whole) {
    DeleteAllFromLinkedList(&read);
    return 0;
  }
  if (content) {
    if (more || pictures > 1 || maps > 1)
      *content = ImageMapPageContent::kMore;
    else
      *content = inMap && !mapEnded ? ImageMapPageContent::kCutShort : ImageMapPageContent::kOnlyTheMap;
  }
  if (read) {
    RecordNode* last = *list;
    while (last && last->next) last = last->next;
    read->prev = last;
    (last ? last->next : *list) = read;
  }
  if (picture[0]) lstrcpynA(picturePath, picture, MAX_PATH);
  return 1;
}

int WriteImageMapFile(const char* pagePath, const char* picturePath, RecordNode* first) {
  // Replace mode: the page is written beside the old one and moved over it
  // only when everything was written, so a failed save keeps the hotspots
  // that were saved before.
  auto file = std::make_unique<BufferedFile>();
  if (!OpenBufferedFile(file.get(), pagePath, GENERIC_ALL)) return 0;
  WriteHtmlHead(file.get(), pagePath, 1, 0);
  OpenXmlElement(file.get(), "body", nullptr);
  OpenXmlElement(file.get(), "center", nullptr);
  WriteIndentedText(file.get(), "<img src=\"");
  WriteXmlText(file.get(), PictureReference(pagePath, picturePath).c_str());
  WriteBufferedString(file.get(), "\" border=\"0\" usemap=\"");
  WriteBufferedString(file.get(), kImageMapName);
  WriteBufferedString(file.get(), "\" />");
  WriteBufferedLine(file.get(), nullptr);
  CloseXmlElement(file.get());
  WriteIndentedText(file.get(), "<map name=\"");
  WriteBufferedString(file.get(), kImageMapName);
  WriteBufferedString(file.get(), "\">");
  WriteBufferedLine(file.get(), nullptr);
  file->indent += 2;
  for (RecordNode* r = first; r; r = r->next) WriteArea(file.get(), HotspotOf(r));
  file->indent -= 2;
  WriteBufferedLine(file.get(), "</map>");
  CloseXmlElement(file.get());
  WriteBufferedLine(file.get(), "</html>");
  return CloseBufferedFile(file.get());
}
