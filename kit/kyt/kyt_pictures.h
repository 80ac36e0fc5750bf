// The images of predecessor pictures and buttons: each object block
// becomes up to three GIF files in the new project's Images folder (an
// image-map page beside a hypergraphics picture with link hotspots), or a
// file copied into its Images or Multimedia folder.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/kyt/kyt_project.h"
#include "kit/kyt/kyt_shg.h"

namespace kyt {

// The href of a hypergraphics hotspot's area, or empty for no area.
using ShgAreaHref = std::function<std::string(const ShgHotspot& hotspot)>;

struct KytImages {
  std::string up;  // the picture, or a button's up image
  std::string over;
  std::string down;
  bool multimedia = false;  // a file copied into Multimedia
  // A labelled button's macro list, whose one macro sets the target.
  const KytRecord* macroList = nullptr;
};

// What an import wrote beside the new project, in order: files under names
// no file had, and the folders it made. An import that stops takes back
// these, and nothing else.
struct KytWritten {
  std::vector<std::string> files;
  std::vector<std::string> folders;
};

// The program folder's folder of the buttons' symbol banks.
inline constexpr char kImportSymbolsFolder[] = "ZEP import symbols";

struct KytImageOptions {
  std::string projectFolder;  // ends in a backslash
  // The picture files this import made, by the name first wanted (lower
  // case): copies of these options share it.
  std::shared_ptr<std::map<std::string, std::string>> made = std::make_shared<std::map<std::string, std::string>>();
  std::string programFolder;  // holds kImportSymbolsFolder
  // The folders that could not be made, each as "folder" (reason): copies
  // of these options share it.
  std::shared_ptr<std::vector<std::string>> problems = std::make_shared<std::vector<std::string>>();
  // What the import wrote: copies of these options share it.
  std::shared_ptr<KytWritten> written = std::make_shared<KytWritten>();
  ShgAreaHref areaHref;
  // Why a hypergraphics picture's page of hotspots could not be written,
  // once one could not: copies of these options share it. Without its
  // page the picture's links would be lost, so the import stops.
  std::shared_ptr<std::string> pageFault = std::make_shared<std::string>();
};

// Makes the images of one block, named by the picture's number. A block of
// another kind, or whose files are missing or damaged, leaves the paths
// empty. A target this import made already is used as it is; a file it
// did not make is never taken for one.
void MakeKytImage(const KytObjectBlock& block, uint32_t number, const KytImageOptions& options, KytImages* images);

// The picture file of a background's watermark in the Images folder: a
// bitmap file (subkind 34) converted to GIF, transparent when asked, any
// other file copied. Empty when it could not be made.
std::string WatermarkPicture(const KytRecord& file, bool transparent, const KytImageOptions& options);

// A hypergraphics picture as a GIF, and beside it (its path with ".htm")
// an image-map page of the hotspots that areaHref gives an href. 1 when
// the GIF and, where it has such hotspots, their page were written. When
// the page is what failed, *pageFault (if given) names it and the reason.
[[nodiscard]] int ConvertShgPicture(const char* source, const char* gifPath, const ShgAreaHref& areaHref,
                                    std::string* pageFault = nullptr);

}  // namespace kyt
