// Pasting a gallery item into the open project: the item's Rich Text is
// copied with every kit field given the open project's id, and the records
// the fields name are brought over from the item's project (topics made
// anew, links, pictures, buttons, tab bars, column headers and add-ons
// moved, with their styles, targets, index terms and pictures).
#pragma once

#include <string>
#include <string_view>

#include "kit/kit_internal.h"

namespace kit {

struct GalleryMergeTarget {
  RecordNode* project;        // the open project, which receives the records
  RecordNode* document;       // the document new topics belong to; may be null
  std::string projectFolder;  // its pictures go into "Images" below it
};

// Merges the item (its Rich Text and its project, from which records are
// taken) into the target; answers kGalleryPastedTopic when a topic field
// comes before the first paragraph mark, else kGalleryPasted. Records
// moved before a failure stay in the open project.
int MergeGalleryItem(KitContext& kit, const GalleryMergeTarget& target, RecordNode* itemProject,
                     std::string_view rtf, std::string* merged);

}  // namespace kit
