// The pathway of a topic page: a one-row picture band over a paragraph that
// links every ancestor of the current topic in the contents tree and ends
// in the topic's own title.
#pragma once

#include <string>

#include "plugins/output/modtrail/modtrail.h"

namespace modtrail {

// The longest trail of links the paragraph carries; ancestors nearest the
// root are left out first when a deep trail of long titles would pass it.
constexpr size_t kTrailChars = 1535;

// "Pathway", preceded by the page style's element and class names (each
// with "_") when the footer is written for a page style.
std::string PathwayClass(const RecordNode* pageStyle);

// Writes the pathway of the build's current topic through WriteToHtmlFile.
// owner is the footer placement holding the pathway record; the first call
// for a placement in a build adds its CSS rules.
void WritePathway(RecordNode* owner, const RecordNode* pageStyle, BuildContext* context);

}  // namespace modtrail
