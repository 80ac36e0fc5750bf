// The standard footers of modbase: a citation message, a list of related
// topics, an included HTML file and a bread-crumb trail, each chosen by a
// headfoot record and written at the end of every topic page.
#pragma once

#include <string>

#include "interfaces/modbase.h"
#include "host/pages/prop_footer_pages.h"

namespace modbase {

// The CSS class of a footer's block: the calling page style's tag and
// class name, each followed by "_" when not empty, then the base name.
std::string FooterClass(RecordNode* pageStyle, const char* base);

// The blocks (EXTM_WRITEBODY) and whether each writes anything into the
// current page (EXTM_ISINUSE).
void WriteCitation(RecordNode* pageStyle, RecordNode* headfoot, BuildContext* context);
bool RelatedListInUse(RecordNode* headfoot, BuildContext* context);
void WriteRelatedList(RecordNode* pageStyle, RecordNode* headfoot, BuildContext* context);
bool BreadCrumbTrailInUse(BuildContext* context);
void WriteBreadCrumbTrail(RecordNode* pageStyle, RecordNode* headfoot, BuildContext* context);

}  // namespace modbase
