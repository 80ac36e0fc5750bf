// The frame contents of modbase: the "<<content>>" pane that shows the
// topics and a frame showing an external HTML page, with the CSS rules
// every browser build gets.
#pragma once

#include "interfaces/modbase.h"

namespace modbase {

// EXTM_FINISH of the content pane: its source is the first topic's page.
// 0 when a second content frame answered.
int WriteContentFrameSource(BuildContext* context, char* source);
// EXTM_FINISH of an external page frame: the file becomes a page of the
// output, or a path that is not a file stays as a URL.
int WriteExternalFrameSource(BuildContext* context, char* source);
// EXTM_ADDDEFAULTCSS of the content pane: the page background, the popup
// rules and the list margins.
void AddDefaultCssRules(BuildContext* context, RecordNode* watermark);

}  // namespace modbase
