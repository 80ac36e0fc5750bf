// Style candidates: the styles a scanned document uses that a contents
// entry's page, paragraph or character styles could map, as the heading
// mapping and the style selection dialog share them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "interfaces/modbase.h"

namespace press {

// A candidate has the shape of a class record, as the class handler takes
// one at RECM_CREATE; order holds its level.
struct StyleCandidate {
  RecordNode header;
  ClassData data;
};
using StyleCandidates = std::vector<std::unique_ptr<StyleCandidate>>;

// Offers each scanned style of the entry (paragraph or character tags) to
// the list, newest first, leaving out what is listed or mapped already.
// Returns the number of offers, also those not added.
int CollectDocumentStyles(StyleCandidates& list, RecordNode* entry, bool character);

// The line the selection dialog shows: the style name, or the tag followed
// by "." and the class when it has one.
std::string StyleCandidateLine(const StyleCandidate& candidate);

// The style chooser (IDD_PRESS_STYLE) at the cursor: the chosen candidate, or null (cancelled or
// nothing selected).
StyleCandidate* ChooseStyleCandidate(HWND owner, const StyleCandidates& candidates);

}  // namespace press
