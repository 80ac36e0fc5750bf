// The page-writer services the JavaHelp engine puts in place of the
// standard ones: the viewer shows HTML 3.2 pages without script, so links
// and collapsible blocks are written without it.
#pragma once

#include "interfaces/modbase.h"

namespace modjavahelp {

// Puts the replacements into the context's service slots.
void ReplacePageServices(BuildContext* context);

// The ResolveBookmarkLink service: a link to a bookmark of the build. Answers 1 when the bookmark
// is known and the element's href (and href buffer) were set.
int TSL_API ResolveJavaHelpBookmarkLink(BuildContext* context, RecordNode** anchor, char* href,
                                        const char* bookmark, const char* linkText);

}  // namespace modjavahelp
