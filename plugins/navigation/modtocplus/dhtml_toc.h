// The tracking Dynamic HTML contents: DeftTOC's frame set, contents page
// and contents.js in the output's "toc" folder, with the index and the
// full-text search scripted too: the arrays index.js and find.js and two
// small search frame sets whose pages the installed TessalineToc.js fills
// at run time. No script-free pages, no drawn pictures.
#pragma once

#include <string>

#include "interfaces/modbase.h"

namespace modtocplus {

// EXTM_FINISH: writes the pages of the frame's contents; framePage (260
// bytes, may be null) receives the frame's page relative to the output
// folder. 1 when every page was written.
[[nodiscard]] int WriteDhtmlToc(BuildContext* context, RecordNode* frame, const std::string& contentsFrame,
                                char* framePage);

}  // namespace modtocplus
