// Image-map pages: the small XHTML page beside a picture (its name with
// ".htm") that shows the picture with a usemap reference and holds one
// area element per hotspot.
#pragma once

#include <windows.h>

#include "interfaces/records.h"

// The map's name, with its "#" both in usemap and in the map element.
constexpr char kImageMapName[] = "#Tessaline";

// Reads the page's hotspots onto the end of *list; the picture path
// (MAX_PATH bytes) receives the img element's src resolved against the
// page's folder. Returns 1 when the page was read, 0 when it cannot be
// opened or could not be read whole, for want of memory, because the
// picture's full path would not fit or because a name, link, text or target
// is longer than its field (nothing changes then: a part of the hotspots, or
// one cut short, must never pass for all of them).
//
// `content`, when given, receives what the page holds besides what
// WriteImageMapFile would write again, read to the page's end: a save
// replaces the whole page, so it may replace only one that holds nothing
// else (a page of the author's own named like the picture's map page, or
// one cut short, is not the map's to write over).
enum class ImageMapPageContent {
  kOnlyTheMap,  // the picture, its map and the page's frame: a save loses nothing
  kMore,        // text or elements a save would drop: a page of the author's
  kCutShort,    // the page ends inside its map
};
[[nodiscard]] int ReadImageMapPage(const char* pagePath, RecordNode** list, char* picturePath,
                                   ImageMapPageContent* content = nullptr);

// Writes the page for the picture with the hotspots from `first` on, in
// list order, replacing an existing page only once the new one is written
// whole. Returns 1 on success, 0 when the page cannot be written (an
// existing page is then left as it was).
[[nodiscard]] int WriteImageMapFile(const char* pagePath, const char* picturePath, RecordNode* first);
