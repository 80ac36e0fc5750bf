// The build services the topic writer provides: the build driver stores
// them in the context's service slots, and everybody calls them there.
#pragma once

#include "common/files/buffered_file.h"
#include "interfaces/records.h"
#include "interfaces/modbase.h"

// Slot 29: the text goes into the current topic's page (nothing is written
// in pass 1); 0 when the page could not be written.
int TSL_API WriteToHtmlFile(BuildContext* context, const char* text);
// Slot 30: the CSS rule a style goes into (css itself, or the build's
// paragraph rule of that selector, made and marked used when the build has
// none), to which the style's own CSS-rule, watermark and kit rule records
// add their declarations; null when no rule could be made.
RecordNode* TSL_API AddStyleToCss(BuildContext* context, RecordNode* css, const char* selector,
                                  RecordNode* style);
// Slot 35: the path is rewritten to the output link.
int TSL_API CopyFileToOutput(BuildContext* context, char* path, const char* subfolder);
// Slot 39: 1 when the name was free, 0 when it was changed.
int TSL_API CreateUniqueFilename(BuildContext* context, char* name);
// Slot 40: the path joins the build's list of output files (once).
void TSL_API AddToOutputFileList(BuildContext* context, const char* path);
// Slot 42: the page's document type and html start tag (XML declaration,
// linked XSL sheets, XHTML; or HTML 3.2) go into the current topic's page.
void TSL_API WriteDoctype(BuildContext* context);
