#include "kit/gallery/gallery_images.h"

#include <windows.h>

#include <cctype>
#include <cstring>
#include <vector>

#include "common/text/text_compare.h"
#include "common/files/file_checks.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/helpdata/image_map_page.h"
#include "common/imaging/hotspot.h"
#include "common/imaging/image_kit.h"
#include "common/settings/settings.h"

namespace kit {

namespace {

bool SameBytes(const std::string& a, const std::string& b) {
  std::vector<uint8_t> left, right;
  return imgkit::ReadWholeFile(a.c_str(), &left) && imgkit::ReadWholeFile(b.c_str(), &right) && left == right;
}

std::string WithExtension(const std::string& path, const char* extension) {
  const size_t slash = path.find_last_of("\\/");
  const size_t dot = path.find_last_of('.');
  const size_t stem = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path.size() : dot;
  return path.substr(0, stem) + extension;
}

// "name.gif", then "name 2.gif", "name 3.gif" ...
std::string Numbered(const std::string& name, int number) {
  if (number < 2) return name;
  const size_t dot = name.find_last_of('.');
  const size_t stem = dot == std::string::npos ? name.size() : dot;
  return name.substr(0, stem) + " " + std::to_string(number) + name.substr(stem);
}

bool IsLinkHref(const char* href) {
  if (std::strlen(href) != 11 || _strnicmp(href, "LNK", 3) != 0) return false;
  for (int i = 3; i < 11; ++i)
    if (!isxdigit(static_cast<unsigned char>(href[i]))) return false;
  return true;
}

// Writes the source's map beside the copy with its link areas mapped.
bool CopyImageMap(const std::string& sourceMap, const std::string& picture, MapImageMapLink mapLinks,
                  void* context) {
  RecordNode* hotspots = nullptr;
  char picturePath[MAX_PATH] = "";
  if (!ReadImageMapPage(sourceMap.c_str(), &hotspots, picturePath)) return false;
  for (RecordNode* spot = hotspots; spot; spot = spot->next) {
    HotspotData* data = HotspotOf(spot);
    if (!IsLinkHref(data->href)) continue;
    const std::string mapped = mapLinks(data->href, context);
    lstrcpynA(data->href, mapped.c_str(), sizeof(data->href));
  }
  const bool written = WriteImageMapFile(WithExtension(picture, ".htm").c_str(), picture.c_str(), hotspots) != 0;
  DeleteAllFromLinkedList(&hotspots);
  return written;
}

}  // namespace

std::string CopyGalleryImage(const std::string& source, const std::string& imagesFolder,
                             MapImageMapLink mapLinks, void* context) {
  if (source.empty() || !tsl::IsExistingFile(source)) return {};
  const std::string sourceMap = WithExtension(source, ".htm");
  const bool withMap = mapLinks && tsl::IsExistingFile(sourceMap);
  if (!CreatePath(imagesFolder.c_str())) return {};
  const size_t slash = source.find_last_of("\\/");
  const std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
  for (int number = 1; number < 1000; ++number) {
    const std::string target = imagesFolder + "\\" + Numbered(name, number);
    if (EqualNoCase(target.c_str(), source.c_str())) return target;
    if (tsl::IsExistingFile(target)) {
      // The same picture is reused, unless its map would overwrite another.
      const bool mapInTheWay = withMap && tsl::IsExistingFile(WithExtension(target, ".htm"));
      if (mapInTheWay || !SameBytes(source, target)) continue;
    } else if (withMap && tsl::IsExistingFile(WithExtension(target, ".htm"))) {
      // The map would be written over a page of that name, the author's.
      continue;
    } else if (!tsl::CopyWholeNewFile(source, target)) {
      return {};
    }
    // A map that cannot be written leaves the picture without hotspots,
    // which the picture's page shows as a plain picture.
    if (withMap) CopyImageMap(sourceMap, target, mapLinks, context);
    return target;
  }
  // Every numbered name holds another picture.
  SetLastError(ERROR_FILE_EXISTS);
  return {};
}

}  // namespace kit
