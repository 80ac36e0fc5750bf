// The build services the topic writer provides: the build driver stores
// them in the context's service slots, and everybody calls them there.
#pragma once

#include "common/files/buffered_file.h"
#include "interfaces/records.h"
#include "interfaces/modbase.h"

// Slot 29: the text goes into the current topic's page (nothing is written
// in pass 1); 0 when the page could not be written.
int TSL_API WriteToHtmlFile(BuildContext* context, const char* text);
// Slot 30.
RecordNode* TSL_API AddStyleToCss(BuildContext* context, RecordNode* css, const char* selector,
                                  RecordNode* style);
// Slot 35: the path is rewritten to the output link.
int TSL_API CopyFileToOutput(BuildContext* context, char* path, const char* subfolder);
// Slot 39: 1 when the name was free, 0 when it was changed.
int TSL_API CreateUniqueFilename(BuildContext* context, char* name);
// Slot 40.
void TSL_API AddToOutputFileList(BuildContext* context, const char* path);
// Slot 42.
void TSL_API WriteDoctype(BuildContext* context);
